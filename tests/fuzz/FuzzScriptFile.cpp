// The ".scp" readers. The first byte chooses the way in:
//   even: the rest read as the document's archive (the trailer's check is left out, so
//         that the reader itself meets the damage); a loaded model passes through the
//         integrity checks and stores again;
//   odd:  the rest sealed with a trailer, written to a file and opened as the user opens
//         a script or a backup: the probe and the load; with bit 1 set the trailer holds
//         a password's hash, so the password prompt (answered with that password) and
//         the salted verifier come first.
// Either way the probe also reads the bytes as they are.
#include "document/CFilePasswordDlg.h"
#include "document/CTaviDoc.h"
#include "document/ScriptFile.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/CArchive.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* const Password = "Fuzz1234";
std::string g_path;

struct FuzzPrompt : IPasswordPrompt {
    int DoModal(CFilePasswordDlg& dlg) override
    {
        dlg.m_password = Password;
        return dlg.OnOK() ? IDOK : IDCANCEL;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Corruption reports write the settings: keep them out of the user's own.
    char pattern[] = "/tmp/tavi-fuzz-scp-XXXXXX";
    if (mkdtemp(pattern)) {
        setenv("XDG_CONFIG_HOME", pattern, 1);
        setenv("HOME", pattern, 1);
        g_path = std::string(pattern) + "/input.scp";
    }
    SetMessageBoxHandler([](const CString&, UINT, UINT) { return int(IDOK); });
    static FuzzPrompt prompt;
    CTaviDoc::SetPasswordPrompt(&prompt);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool open = data[0] & 1;
    std::vector<BYTE> bytes(data + 1, data + size);
    DWORD hash = 0;
    ProbeScriptImage(bytes.data(), bytes.size(), hash);

    static CTaviDoc doc;
    doc.DeleteContents();
    if (open) {
        AppendScriptTrailer(bytes, (data[0] & 2) ? CTaviDoc::HashPassword(Password) : 0);
        if (FILE* f = std::fopen(g_path.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
            doc.OnOpenDocument(g_path.c_str());
        }
        doc.SetFilePassword(nullptr);
        return 0;
    }
    CMemFile file(std::move(bytes));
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
