// thes.bin, bucket.bin and hash.bin: any bytes either fail the open or give data whose
// lookups, inflections and tree expansions stay in bounds and end. The input holds all
// three files: a flag byte (bit 0: hash.bin is there, else it is rebuilt), the sizes of
// thes.bin and bucket.bin (16 bits each), then thes.bin, bucket.bin and hash.bin.
#include "editor/CThesDlg.h"
#include "platform/base/AfxMessageBox.h"
#include "tests/fuzz/FuzzFiles.h"

#include <algorithm>

static std::string g_folder;

static void Write(const std::string& name, const uint8_t* data, size_t size)
{
    fuzzfiles::Write(g_folder + "/" + name, data, size);
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_folder = fuzzfiles::MakeFolder("thes");
    SetMessageBoxHandler([](const CString&, UINT, UINT) { return IDOK; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    const bool withHash = data[0] & 1;
    size_t thes = std::min<size_t>(size_t(data[1] | data[2] << 8), size - 5);
    size_t pool = std::min<size_t>(size_t(data[3] | data[4] << 8), size - 5 - thes);
    const uint8_t* p = data + 5;
    Write("thes.bin", p, thes);
    Write("bucket.bin", p + thes, pool);
    ::unlink((g_folder + "/hash.bin").c_str());
    if (withHash)
        Write("hash.bin", p + thes + pool, size - 5 - thes - pool);

    CThesDlg dlg(g_folder.c_str(), "running");
    if (dlg.OnInitDialog()) {
        const CThesaurus& t = dlg.GetData();
        for (const char* word : {"wolves", "cities", "stopped", "happiest", "cacti", "'", "a"}) {
            t.FindInflected(word);
            dlg.SetComboText(word);
            dlg.OnLookUp();
        }
        for (int w = 0; w < t.GetWordCount() && w < 64; w++)
            t.GetWordText(WORD(w));
        // Every list item, and the first nodes of its tree opened one by one.
        for (int item = 0; item < int(dlg.GetListItems().size()) && item < 16; item++) {
            dlg.OnListSelChange(item);
            for (int node = 0; node < 256 && !dlg.GetTreeRoots().empty(); node++) {
                dlg.OnItemExpanding(node);
                dlg.OnTreeSelChanged(node);
            }
        }
        dlg.OnReplace();
    }
    return 0;
}
