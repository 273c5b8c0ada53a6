/*
 * Packs the regular files of one folder, without its subfolders, into a zip archive held in
 * memory. The files are listed, sorted and read whole, then laid out one after another behind
 * their local headers, while a second buffer collects the central directory that closes the
 * archive. An empty result means failure.
 */
#include "tools/payloadgen/HelpBook.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

uint32_t Crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial goes in without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Put16(std::vector<unsigned char>& out, uint32_t v)
{
    out.push_back((unsigned char)v);
    out.push_back((unsigned char)(v >> 8));
}

void Put32(std::vector<unsigned char>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

std::vector<unsigned char> StoredZip(const std::vector<std::pair<std::string, std::string>>& members)
{
    // A fixed date (1 January 2000) keeps the build reproducible.
    const uint32_t dosTime = 0, dosDate = (20u << 9) | (1u << 5) | 1u;
    std::vector<unsigned char> out, directory;
    for (const auto& [name, data] : members) {
        // The offset is taken before the local header is appended. With a first member of a 5-byte
        // name and 10 bytes of data, the second starts at 30 + 5 + 10 = 45.
        const uint32_t offset = uint32_t(out.size()), crc = Crc32(data), size = uint32_t(data.size());
        auto header = [&](std::vector<unsigned char>& to, bool central) {
            Put32(to, central ? 0x02014b50u : 0x04034b50u);
            if (central)
                Put16(to, 20); // made by
            Put16(to, 20);     // needed to extract
            Put16(to, 0);      // flags
            Put16(to, 0);      // stored
            Put16(to, dosTime);
            Put16(to, dosDate);
            Put32(to, crc);
            // Stored data has equal compressed and uncompressed sizes, hence the same value twice.
            Put32(to, size);
            Put32(to, size);
            Put16(to, uint32_t(name.size()));
            Put16(to, 0); // extra
            if (central) {
                Put16(to, 0); // comment
                Put16(to, 0); // disk
                Put16(to, 0); // internal attributes
                Put32(to, 0); // external attributes
                Put32(to, offset);
            }
            to.insert(to.end(), name.begin(), name.end());
        };
        header(out, false);
        out.insert(out.end(), data.begin(), data.end());
        header(directory, true);
    }
    // Must be read before the directory is appended, as the end record points to the directory's
    // first byte.
    const uint32_t directoryOffset = uint32_t(out.size());
    out.insert(out.end(), directory.begin(), directory.end());
    Put32(out, 0x06054b50u);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, uint32_t(members.size()));
    Put16(out, uint32_t(members.size()));
    Put32(out, uint32_t(directory.size()));
    Put32(out, directoryOffset);
    Put16(out, 0);
    return out;
}

std::vector<unsigned char> BuildHelpBook(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order; sorting keeps the archive the same from build to
    // build.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const bool projectA = a.size() > 4 && a.compare(a.size() - 4, 4, ".hhp") == 0;
        const bool projectB = b.size() > 4 && b.compare(b.size() - 4, 4, ".hhp") == 0;
        return projectA != projectB ? projectA : a < b;
    });
    // The sort puts a project file first, so looking at the front name is enough.
    if (error || names.empty() || names.front().find(".hhp") == std::string::npos)
        return {};
    std::vector<std::pair<std::string, std::string>> members;
    for (const std::string& name : names) {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // A file that did not open gives up the whole book; an empty file passes and becomes an
        // empty member.
        if (!in.good() && !in.eof())
            return {};
        members.emplace_back(name, bytes.str());
    }
    return StoredZip(members);
}
