// The settings file: any text is read without harm, and what was read writes back.
#include "platform/base/CSettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

static std::string g_folder;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/tmp/tavi-fuzz-settings-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    g_folder = pattern;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = g_folder + "/Tavistrel2.ini";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    {
        CSettingsStore store(path);
        DWORD value = 0;
        CString text;
        store.QueryDword("Settings", "AutoSave", value);
        store.QueryString("Settings", "LastDoc", text);
        store.SectionExists("report");
        store.SetString("Settings", "FuzzProbe", "x");
        store.Flush();
    }
    ::unlink(path.c_str());
    return 0;
}
