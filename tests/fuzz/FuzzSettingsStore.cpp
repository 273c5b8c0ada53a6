// The settings file: any text is read without harm, and what was read writes back.
#include "platform/base/CSettingsStore.h"
#include "tests/fuzz/FuzzFiles.h"

static std::string g_folder;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_folder = fuzzfiles::MakeFolder("settings");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = g_folder + "/Tavistrel2.ini";
    fuzzfiles::Write(path, data, size);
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
