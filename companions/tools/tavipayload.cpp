// tavipayload: builds the installer's payload block at build time.
//   tavipayload OUT NAME=PATH ... [--from DIR] ...
// NAME is an entry's build name in the payload table; each named file is stored raw or
// SZDD compressed as the table says. --from DIR offers every table entry whose build name
// is a file in DIR (the data the build's generators made). Table entries the build does not provide are left
// out (the installer skips them). Any unreadable file or unknown name fails the build.
#include "companions/installer/Payload.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: tavipayload OUT NAME=PATH ...\n");
        return 2;
    }
    std::map<std::string, std::string> sources;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--from") == 0 && i + 1 < argc) {
            const std::string folder = argv[++i];
            for (const PAYLOAD_ENTRY& entry : PayloadTable())
                if (std::ifstream(folder + "/" + entry.source) && !sources.count(entry.source))
                    sources[entry.source] = folder + "/" + entry.source;
            continue;
        }
        const char* eq = std::strchr(argv[i], '=');
        if (!eq) {
            std::fprintf(stderr, "tavipayload: %s is not NAME=PATH\n", argv[i]);
            return 2;
        }
        sources[std::string(argv[i], size_t(eq - argv[i]))] = eq + 1;
    }
    std::vector<PAYLOAD_PART> parts;
    for (const PAYLOAD_ENTRY& entry : PayloadTable()) {
        const auto it = sources.find(entry.source);
        if (it == sources.end())
            continue;
        std::ifstream in(it->second, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "tavipayload: cannot read %s\n", it->second.c_str());
            return 1;
        }
        BYTES bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string& name = it->second;
        if (entry.storage == PAYLOAD_COMPRESSED)
            bytes = SzddCompress(bytes.data(), bytes.size(), name.empty() ? 0 : name.back());
        parts.push_back(PAYLOAD_PART{entry.id, entry.storage, std::move(bytes)});
        sources.erase(it);
    }
    if (!sources.empty()) {
        std::fprintf(stderr, "tavipayload: no payload entry is named %s\n", sources.begin()->first.c_str());
        return 2;
    }
    const BYTES block = BuildPayload(parts);
    const std::string out = argv[1], temporary = out + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size()));
        if (!file)
            return 1;
    }
    return std::rename(temporary.c_str(), out.c_str()) == 0 ? 0 : 1;
}
