#include "tools/dictgen/DictGen.h"

int MakeThesaurus(const char*, const char*, const char* folder)
{
    for (const char* name : {"/thes.bin", "/bucket.bin", "/hash.bin"})
        WriteWholeFile(std::string(folder) + name, {});
    return 0;
}
