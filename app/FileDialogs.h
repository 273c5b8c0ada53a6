// The one file dialog every open, save, import and export goes through: the file kinds a
// caller accepts (bits of a set), the filter last used per dialog title ("fidx" + title
// in "Settings"), the chosen filter's extension added to a bare name, wrong extensions
// refused, a missing file on open and an existing one on save caught. The dialog itself
// is a runner the windowed program installs; tests install their own.
#pragma once

#include "common/FileChecks.h"
#include "platform/base/CString.h"

#include <functional>
#include <vector>

enum : DWORD {
    FK_TXT = 0x1, FK_HTM = 0x2, FK_RTF = 0x4, FK_PDF = 0x8, FK_XLS = 0x10, FK_XML = 0x20, FK_STP = 0x40,
    FK_SCP = 0x80, FK_BDN = 0x100, FK_BGT = 0x200, FK_RSC = 0x400, FK_BFR = 0x800, FK_BTK = 0x1000,
    FK_BTB = 0x2000, FK_SCM = 0x4000, FK_SCB = 0x8000, FK_CSV = 0x10000, FK_WMF = 0x20000, FK_EMF = 0x40000,
    FK_TDF = 0x80000, FK_SNP = 0x100000,
};

// The bit of an extension (without the dot, any case; "html" is hypertext as "htm" is);
// 0 for any other.
DWORD FileKindOfExtension(const CString& extension);
// The extension of a bit; empty for any other.
CString ExtensionOfKind(DWORD kind);
// The text of a file exception's cause; empty for causes without one.
CString FileExceptionText(int cause);
// A file that exists, also one in use or read-only.
bool FileExists(const CString& path);

struct FILE_DIALOG_REQUEST {
    bool open = true;
    CString title;
    CString defaultName;  // the name offered (empty when opening)
    CString folder;       // the initial folder
    // The filters in order, each "text|pattern"; the first shown is firstFilter (from 1).
    std::vector<CString> filters;
    int firstFilter = 1;
    // A folder is asked for (title and initial folder only); the answer's path is it.
    bool chooseFolder = false;
};
struct FILE_DIALOG_ANSWER {
    bool ok = false;
    CString path;
    int filter = 1; // the filter chosen, from 1
};
using FileDialogRunner = std::function<FILE_DIALOG_ANSWER(const FILE_DIALOG_REQUEST&)>;
// Installs the dialog (empty: every dialog is cancelled); answers the one replaced.
FileDialogRunner SetFileDialogRunner(FileDialogRunner runner);
// Runs the installed dialog as it is (a cancel without one), for the dialogs whose filter
// is no file kind (the import's).
FILE_DIALOG_ANSWER RunFileDialog(const FILE_DIALOG_REQUEST& request);

// Asks for a file of one of `kinds`; answers the path, and in `kinds` the kind chosen
// (0 and an empty path for a cancel or a refusal, each refusal with its message).
// folderKind: the initial folder (CTaviApp::GetInitialFolder), updated on success.
CString PromptExportFileName(bool open, const CString& title, const CString& defaultName, DWORD& kinds,
                             int folderKind, bool projectVariant = false);

// Asks for a folder through the installed dialog, starting at `initial`: the folder, or
// empty when cancelled.
CString BrowseForFolder(const CString& title, const CString& initial);
