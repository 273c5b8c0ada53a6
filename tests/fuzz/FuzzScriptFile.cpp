// The ".scp" reader: any bytes, read as the document's archive (the trailer's check is
// left out, so that the reader itself meets the damage), either load or are refused
// with the archive's exception; a loaded model passes through the integrity checks and
// stores again.
#include "document/CTaviDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/CArchive.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Corruption reports write the settings: keep them out of the user's own.
    char pattern[] = "/tmp/tavi-fuzz-scp-XXXXXX";
    if (mkdtemp(pattern))
        setenv("XDG_CONFIG_HOME", pattern, 1);
    SetMessageBoxHandler([](const CString&, UINT, UINT) { return int(IDOK); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CTaviDoc doc;
    doc.DeleteContents();
    CMemFile file(std::vector<BYTE>(data, data + size));
    try {
        CArchive ar(&file, CArchive::load);
        doc.Serialize(ar);
    } catch (const CException&) {
        doc.DeleteContents();
        return 0;
    }
    doc.ElementsCorrupt() || doc.UnitsCorrupt() || doc.ScriptCorrupt() || doc.CuesCorrupt();
    try {
        CMemFile out;
        CArchive ar(&out, CArchive::store);
        doc.Serialize(ar);
        ar.Close();
    } catch (const CException&) {
    }
    return 0;
}
