/*
 * Turns a set of accepted file kinds into a dialog request, hands it to the installed runner and
 * checks the answer before a path goes back to the caller. One table, kKinds, drives the filter
 * list, the extension lookups and the extension added to a bare name, so these can't disagree. The
 * runner is one function object for the whole process. PromptExportFileName remembers the filter
 * as soon as the dialog succeeds, but updates the folder and the caller's kinds only after the
 * file has passed the checks.
 */
#include "app/FileDialogs.h"

#include "app/CTaviApp.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Encoding.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FILE_KIND {
    DWORD bit;
    const char* extension;
    const char* filter;
};

// In the order the filter list shows them.
const FILE_KIND kKinds[] = {
    {FK_PDF, "pdf", "Portable Document Format (*.pdf)|*.pdf"},
    {FK_XML, "xml", "Extended Markup Language (*.xml)|*.xml"},
    {FK_XLS, "xls", "MS Excel Spreadsheet (*.xls)|*.xls"},
    {FK_WMF, "wmf", "Windows Meta File (*.wmf)|*.wmf"},
    {FK_TXT, "txt", "Plain Text (*.txt)|*.txt"},
    {FK_RTF, "rtf", "Rich Text Format (*.rtf)|*.rtf"},
    {FK_EMF, "emf", "Enhanced Meta File (*.emf)|*.emf"},
    {FK_HTM, "htm", "Hypertext Markup (*.htm)|*.htm"},
    {FK_TDF, "tdf", "Tab Delimited Text (*.tdf)|*.tdf"},
    {FK_CSV, "csv", "Comma Separated Values (*.csv)|*.csv"},
    {FK_STP, "stp", "Tavistrel Script Formatting (*.stp)|*.stp"},
    {FK_SCP, "scp", "Tavistrel File (*.scp)|*.scp"},
    {FK_SCB, "scb", "Tavistrel Backup File (*.scb)|*.scb"},
    {FK_BDN, "bdn", "Breakdown Grid (*.bdn)|*.bdn"},
    {FK_BGT, "bgt", "Budget (*.bgt)|*.bgt"},
    {FK_RSC, "rsc", "Resource Costs (*.rsc)|*.rsc"},
    {FK_BFR, "bfr", "Budget Fringes (*.bfr)|*.bfr"},
    {FK_BTK, "btk", "Budget Tokens (*.btk)|*.btk"},
    {FK_BTB, "btb", "Budget Table (*.btb)|*.btb"},
    {FK_SCM, "scm", "Tavistrel Color Scheme (*.scm)|*.scm"},
    {FK_SNP, "snp", "Tavistrel Snapshot (*.snp)|*.snp"},
};

// A function-local static, so the runner exists from the first call on, even one made during
// static initialisation, and starts empty.
FileDialogRunner& Runner()
{
    static FileDialogRunner runner;
    return runner;
}

// Only '/' separates folders. A path without one is returned whole, and one ending in '/' gives an
// empty name.
CString FileNameOf(const CString& path)
{
    int slash = path.ReverseFind('/');
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

// The extension of a file name (after its last dot, when the dot is not first); empty for none.
CString ExtensionOf(const CString& name)
{
    // Position 0 doesn't count: ".profile" has no extension, while "a.b.scb" gives "scb".
    int dot = name.ReverseFind('.');
    return dot > 0 ? name.Mid(dot + 1) : CString();
}

} // namespace

DWORD FileKindOfExtension(const CString& extension)
{
    for (const FILE_KIND& k : kKinds)
        if (extension.CompareNoCase(k.extension) == 0)
            return k.bit;
    // Hypertext is as often named ".html" as ".htm" (and Import reads both).
    if (extension.CompareNoCase("html") == 0)
        return FK_HTM;
    return 0;
}

CString ExtensionOfKind(DWORD kind)
{
    for (const FILE_KIND& k : kKinds)
        if (k.bit == kind)
            return k.extension;
    return CString();
}

CString FileExceptionText(int cause)
{
    static const char* const texts[] = {"File not found.",      "Bad folder name.",
                                        "Too many open files.", "Access denied.",
                                        "Invalide file handle.", "Can't remove current directory.",
                                        "Directory full.",      "Seek error.",
                                        "Hardware error.",      "Sharing violation.",
                                        "Lock violation",       "Disk is full.",
                                        "End of file."};
    // The texts begin at cause 2, so cause 2 reads texts[0] and cause 14 reads texts[12]; 0, 1 and
    // other values outside that range give an empty string.
    return cause >= 2 && cause <= 14 ? CString(texts[cause - 2]) : CString();
}

bool FileExists(const CString& path)
{
    const std::string os = OsPath(path);
    // Without O_CREAT the test never creates the file it asks about.
    int fd = open(os.c_str(), O_RDWR);
    if (fd >= 0) {
        close(fd);
        return true;
    }
    // Only a missing name, or a path that runs through something that is no folder, means absent.
    // Other failures, such as EACCES on a read-only file or EISDIR on a folder, count as existing.
    return errno != ENOENT && errno != ENOTDIR;
}

FileDialogRunner SetFileDialogRunner(FileDialogRunner runner)
{
    FileDialogRunner previous = std::move(Runner());
    Runner() = std::move(runner);
    return previous;
}

FILE_DIALOG_ANSWER RunFileDialog(const FILE_DIALOG_REQUEST& request)
{
    // Calling an empty std::function would throw. The default answer has ok false, which the
    // callers take as a cancel.
    return Runner() ? Runner()(request) : FILE_DIALOG_ANSWER();
}

CString PromptExportFileName(bool open, const CString& title, const CString& defaultName, DWORD& kinds,
                             int folderKind, bool projectVariant)
{
    const DWORD asked = kinds;
    // Cleared before the first return, so that each early exit leaves 0 with the caller; the set
    // asked for lives on in `asked`.
    kinds = 0;
    FILE_DIALOG_REQUEST request;
    request.open = open;
    request.title = title;
    // Runs parallel to request.filters, because kinds not asked for leave no gap: with FK_XLS |
    // FK_TXT, filter 1 is xls and filter 2 is txt, whatever their places in kKinds.
    std::vector<DWORD> kindOfFilter;
    for (const FILE_KIND& k : kKinds)
        if (asked & k.bit) {
            request.filters.push_back(projectVariant && k.bit == FK_XML ? CString("MS Project (*.xml)|*.xml")
                                                                        : CString(k.filter));
            kindOfFilter.push_back(k.bit);
        }
    // An exact match: a wider set that merely includes scripts gets the refusal without the hint
    // about importing or exporting.
    const bool scriptDialog = asked == FK_SCP || asked == (FK_SCP | FK_SCB);
    const bool backups = (asked & FK_SCB) != 0;
    if (!open) {
        CString name = FileNameOf(defaultName).Left(260);
        request.defaultName = name.IsEmpty() ? CString("Untitled") : name;
    }
    CTaviApp* app = GetTaviApp();
    if (app)
        request.folder = app->GetInitialFolder(folderKind);
    // The title is part of the key, so dialogs with the same title share one remembered filter,
    // and renaming a dialog loses it.
    const CString key = "fidx" + title;
    const int count = int(request.filters.size());
    // The stored value is a position, not a kind, so it may not fit the present list: 5 with three
    // filters falls back to 1. A set with backups starts at 1 whatever is stored.
    int first = app ? app->GetSettingInt(key, 1) : 1;
    // Every filter can be remembered, the last one too.
    if (first < 1 || first > count || backups)
        first = 1;
    request.firstFilter = first;

    FILE_DIALOG_ANSWER answer = RunFileDialog(request);
    if (!answer.ok || answer.path.IsEmpty())
        return CString();
    // An answer outside the list counts as the first filter, which keeps the index into
    // kindOfFilter in range.
    const int chosen = answer.filter >= 1 && answer.filter <= count ? answer.filter : 1;
    // Remembered here, before the file is checked, so a refused file doesn't lose the choice of
    // filter.
    if (!backups && app)
        app->WriteSettingInt(key, chosen);

    CString path = answer.path;
    CString name = FileNameOf(path);
    const CString ext = ExtensionOf(name);
    DWORD kind;
    if (!ext.IsEmpty()) {
        // A typed extension outranks the chosen filter, but only within the set: "x.pdf" in an
        // FK_STP dialog gives 0x8 & 0x40 = 0 and is refused.
        kind = FileKindOfExtension(ext) & asked;
        if (!kind) {
            CString text = "Invalid file extension: " + ext;
            if (scriptDialog)
                text += open ? "\r\n\r\nUse the Import command on the Tools menu to import a script that's not in SCP "
                               "format."
                             : "\r\n\r\nUse the Export button inside the Script Preview Window to export your script to "
                               "a different file format.";
            AfxMessageBox(text);
            return CString();
        }
    } else {
        kind = kindOfFilter[size_t(chosen - 1)];
        // path and name grow together, because the messages below show name while the checks use
        // path.
        path += "." + ExtensionOfKind(kind);
        name += "." + ExtensionOfKind(kind);
    }
    if (open && !FileExists(path)) {
        AfxMessageBox("'" + name + "' was not found in the selected folder.");
        return CString();
    }
    if (!open && FileExists(path)) {
        // Tested before the overwrite question, so that nobody confirms an overwrite that would
        // then be refused.
        if (IsFileReadOnly(path)) {
            AfxMessageBox(name + " is a read-only file and can't be overwritten.");
            return CString();
        }
        // No is the default button, and any answer other than yes counts as a cancel.
        if (AfxMessageBox("'" + name + "' already exists in the selected folder.\r\nDo you want to overwrite it?",
                          MB_YESNO | MB_DEFBUTTON2) != IDYES)
            return CString();
    }
    if (app)
        app->UpdateDefaultFolder(folderKind, path);
    kinds = kind;
    return path;
}

// Unlike PromptExportFileName, this neither checks the answer's folder nor remembers it.
CString BrowseForFolder(const CString& title, const CString& initial)
{
    FILE_DIALOG_REQUEST request;
    request.title = title;
    request.chooseFolder = true;
    request.folder = initial;
    const FILE_DIALOG_ANSWER answer = RunFileDialog(request);
    return answer.ok ? answer.path : CString();
}
