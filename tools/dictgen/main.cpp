/*
 * Runs one of the two dictionary builders, picked by the first argument, and returns its result as
 * the exit code, or 2 when the arguments fit neither form.
 */
#include "tools/dictgen/DictGen.h"

#include <cstdio>
#include <cstring>
#include <fstream>

bool WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Closing flushes the last buffered bytes, so a full disk shows in the stream state before
        // the rename can replace a good file.
        out.close();
        if (!out) {
            std::fprintf(stderr, "dictgen: cannot write %s\n", temp.c_str());
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "dictgen: cannot rename %s\n", temp.c_str());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

int main(int argc, char** argv)
{
    // argc counts the program name and the mode word too: two paths make 4.
    if (argc == 4 && std::strcmp(argv[1], "main") == 0)
        return MakeMainDictionary(argv[2], argv[3]);
    if (argc == 6 && std::strcmp(argv[1], "thes") == 0)
        return MakeThesaurus(argv[2], argv[3], argv[4], argv[5]);
    std::fprintf(stderr, "usage: tavi_dictgen main WORDLIST Main.dct\n"
                         "       tavi_dictgen thes MYTHES.dat IRREGULAR.txt WORDLIST FOLDER\n");
    return 2;
}
