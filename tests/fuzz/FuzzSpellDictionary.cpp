// Main.dct and Custom.dct: any bytes are either refused as a missing file, leaving the
// store unloaded, or read into a store whose checks, suggestions, word list and (for a
// growable store) additions stay in bounds and end.
#include "editor/CSpellDictionary.h"
#include "platform/base/AfxMessageBox.h"
#include "tests/fuzz/FuzzFiles.h"

static std::string g_folder;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_folder = fuzzfiles::MakeFolder("dict");
    SetMessageBoxHandler([](const CString&, UINT, UINT) { return IDOK; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = g_folder + "/Custom.dct";
    fuzzfiles::Write(path, data, size);
    CSpellDictionary store;
    store.SetFolder(g_folder.c_str());
    const int result = store.ReadFile("Custom.dct", 64);
    if (result != SPELL_OK) {
        if (store.IsLoaded())
            std::abort(); // a refused file leaves nothing behind
        return 0;
    }
    for (const char* word : {"door", "Dog's", "runnin'", "sooooo", "'tis", "e"})
        store.CheckWord(word, 0, SPELL_POSSESSIVES | SPELL_DROPPED_G | SPELL_RUNS);
    store.GetSuggestions("dorr");
    CStringArray words;
    store.FillListBox(words);
    if (!store.IsReadOnly()) {
        const int added = store.AddWord("window");
        if (added == SPELL_OK && !store.CheckWord("window"))
            std::abort();
        store.WriteFile("Custom.dct");
    }
    ::unlink(path.c_str());
    return 0;
}
