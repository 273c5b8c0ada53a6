// Opening and saving the document file, its password and its backups.
#include "document/CTaviDoc.h"

#include "common/ArchiveHelpers.h"
#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "common/FileChecks.h"
#include "common/Folders.h"
#include "document/IDocumentApp.h"
#include "document/CFilePasswordDlg.h"
#include "document/PasswordVerifier.h"
#include "document/ScriptFile.h"
#include "platform/base/CArchive.h"
#include "platform/base/Time.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

IPasswordPrompt* s_passwordPrompt = nullptr;
CTaviDoc::SaveAsPrompt s_saveAsPrompt;

// The verifier of the current file password: read from the file it was opened from, or
// made for it before the first save. It belongs to the password it was made for.
PASSWORD_VERIFIER s_verifier;
CString s_verifierPassword;
// The verifier the open checked before reading, so that reading need not derive again.
PASSWORD_VERIFIER s_checkedVerifier;

// The memory image of a file, named after it for the archive's messages.
class CScriptImageFile : public CMemFile {
public:
    CScriptImageFile(std::vector<BYTE> bytes, const CString& path) : CMemFile(std::move(bytes)) { m_path = path; }
};

enum { ArchiveBuffer = 65536 };
// Wrong passwords the open takes before it gives up.
enum { PasswordAttempts = 3 };

// Reads the verifier of the extension block at the archive's position; false when the
// block holds none of ours.
bool ReadVerifierBlock(CArchive& ar, PASSWORD_VERIFIER& out)
{
    int intCount = 0, stringCount = 0;
    const auto ints = ReadIntArray(intCount, ar);
    const auto strings = ReadStringArray(stringCount, ar);
    if (intCount < 2 || stringCount < 2 || ints[0] != PASSWORD_VERIFIER::Kind || ints[1] <= 0 ||
        ints[1] > PASSWORD_VERIFIER::MaxIterations ||
        !ParseHexBytes(strings[0], out.salt, PASSWORD_VERIFIER::SaltBytes) ||
        !ParseHexBytes(strings[1], out.key, PASSWORD_VERIFIER::KeyBytes))
        return false;
    out.iterations = ints[1];
    return true;
}

// Steps over a paragraph list's records (the layout of CParagraph::Serialize) without
// decoding their text.
void SkipParagraphList(CArchive& ar)
{
    DWORD count = 0;
    ar >> count;
    ar.CheckAvailable(count, 8);
    std::vector<BYTE> text;
    for (DWORD i = 0; i < count; i++) {
        BYTE flags, flags2, type;
        WORD bookmarks, length;
        ar >> flags >> flags2 >> type >> bookmarks >> length;
        if (flags & PARA_SCENE_RECORD) {
            CString number, extension;
            BYTE level;
            WORD reserved1, reserved2, omitId;
            ar >> number >> extension >> level >> reserved1 >> reserved2 >> omitId;
        }
        if (length == 0 || length >= DamagedLength)
            ar.ThrowDamage(CArchiveException::badSchema, "paragraph");
        text.resize(length);
        ar.ReadExact(text.data(), length);
        SerializeExtensionBlock(ar);
    }
}

// The verifier of a file's bytes, found by walking the parts before it (the header, the
// paragraphs, the title page, the omitted scenes and the collection names) without
// decoding any text: a wrong password is refused before anything is read.
bool FindVerifier(const std::vector<BYTE>& bytes, PASSWORD_VERIFIER& out)
{
    try {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        char tag[7];
        WORD version = 0;
        ar.ReadExact(tag, 7);
        ar >> version;
        if (version <= 3)
            return false;
        ar.SetObjectSchema(version);
        BYTE skip[22];
        ar.ReadExact(skip, sizeof skip); // bookmark state, seed, view tops
        SkipParagraphList(ar);
        CString text;
        ar >> text;
        for (int i = 0; i < 5; i++)
            ar >> text;
        BYTE titleNumbers[5 * 2 + 5 * 4 + 1];
        ar.ReadExact(titleNumbers, sizeof titleNumbers);
        SerializeExtensionBlock(ar);
        WORD nextId = 0, entries = 0;
        ar >> nextId >> entries;
        for (WORD i = 0; i < entries; i++) {
            ar >> nextId;
            SkipParagraphList(ar);
        }
        for (int i = 0; i < BookmarkCollectionCount; i++)
            ar >> text;
        return ReadVerifierBlock(ar, out);
    } catch (const CException&) {
        return false;
    }
}

CString FileNameOf(const CString& path) { return path.Mid(path.ReverseFind('/') + 1); }

bool EndsWithUntitled(const CString& path)
{
    const char* tail = "Untitled.scp";
    return path.GetLength() >= 12 && path.Right(12) == tail;
}

} // namespace

void CTaviDoc::SetPasswordPrompt(IPasswordPrompt* prompt) { s_passwordPrompt = prompt; }
IPasswordPrompt* CTaviDoc::GetPasswordPrompt() { return s_passwordPrompt; }
void CTaviDoc::SetSaveAsPrompt(SaveAsPrompt prompt) { s_saveAsPrompt = std::move(prompt); }

DWORD CTaviDoc::HashPassword(const char* text)
{
    if (!text)
        text = GetFilePassword();
    if (!text || !*text)
        return 0;
    DWORD hash = 0;
    for (int i = 0; text[i]; i++)
        hash ^= DWORD(int(static_cast<signed char>(text[i]))) << (8 * (i % 4));
    return hash ? hash : 1;
}

// ---- the verifier in the bookmark collections' extension block: int array {kind,
// iterations}, string array {salt, key} in hex; empty without a password

void CTaviDoc::SerializeVerifier(CArchive& ar)
{
    const char* password = GetFilePassword();
    if (ar.IsStoring()) {
        if (!*password) {
            SerializeExtensionBlock(ar);
            return;
        }
        if (!s_verifier.IsSet() || s_verifierPassword != password) {
            if (!s_verifier.Make(password))
                AfxThrowMemoryException();
            s_verifierPassword = password;
        }
        const int ints[2] = {PASSWORD_VERIFIER::Kind, s_verifier.iterations};
        const CString strings[2] = {HexBytes(s_verifier.salt, PASSWORD_VERIFIER::SaltBytes),
                                    HexBytes(s_verifier.key, PASSWORD_VERIFIER::KeyBytes)};
        WriteIntArray(2, ints, ar);
        WriteStringArray(2, strings, ar);
        return;
    }
    if (ar.GetObjectSchema() <= 3)
        return;
    PASSWORD_VERIFIER stored;
    if (!ReadVerifierBlock(ar, stored) || !*password)
        return; // no verifier of ours: the 32-bit hash is all there is
    // The open has checked this very verifier against the password already.
    const bool checked = s_checkedVerifier.IsSet() && s_checkedVerifier.iterations == stored.iterations &&
                         std::memcmp(s_checkedVerifier.salt, stored.salt, sizeof stored.salt) == 0 &&
                         std::memcmp(s_checkedVerifier.key, stored.key, sizeof stored.key) == 0;
    if (!checked && !stored.Accepts(password)) {
        m_passwordRefused = true;
        ar.ThrowDamage(CArchiveException::badClass, "password");
    }
    s_verifier = stored;
    s_verifierPassword = password;
}

// ---- opening

BOOL CTaviDoc::OnOpenDocument(const char* path)
{
    const CString pathName = path ? path : "";
    CloseAuxWindows();
    std::vector<BYTE> bytes;
    int osError = 0;
    DWORD storedHash = 0;
    int version = PROBE_UNREADABLE;
    if (ReadScriptFileBytes(pathName, bytes, &osError)) {
        version = ProbeScriptImage(bytes.data(), bytes.size(), storedHash);
    } else if (osError == EBUSY || osError == ETXTBSY || osError == EAGAIN) {
        version = ProbeScriptFileRetry(pathName, storedHash, &osError);
        if (version != PROBE_UNREADABLE && !ReadScriptFileBytes(pathName, bytes, &osError))
            version = PROBE_UNREADABLE;
    }
    if (version <= 0) {
        AfxMessageBox(ScriptProbeMessage(version, osError, pathName), MB_ICONERROR);
        return FALSE;
    }

    // A protected file asks for its password until it is given, and again after a wrong
    // one; cancelling leaves the current script as it is. After a few wrong passwords
    // the open ends as a cancel does: the user may try again from File Open.
    CString password;
    if (version >= 2 && storedHash != 0) {
        PASSWORD_VERIFIER stored;
        const bool hasVerifier = FindVerifier(bytes, stored);
        s_checkedVerifier = PASSWORD_VERIFIER{};
        for (int attempt = 1;; attempt++) {
            CFilePasswordDlg dlg;
            dlg.m_prompt = "Enter password:";
            if (!s_passwordPrompt || s_passwordPrompt->DoModal(dlg) != IDOK || dlg.m_password.IsEmpty())
                return FALSE;
            // The 32-bit hash first; the salted verifier refuses what merely collides with it.
            if (HashPassword(dlg.m_password) == storedHash && (!hasVerifier || stored.Accepts(dlg.m_password))) {
                password = dlg.m_password;
                if (hasVerifier)
                    s_checkedVerifier = stored;
                break;
            }
            AfxMessageBox("Incorrect password -- please try again.", MB_ICONEXCLAMATION);
            if (attempt == PasswordAttempts)
                return FALSE;
        }
    }
    SetFilePassword(password);
    if (IDocFrame* frame = GetFrame())
        frame->ShowMessagePane("Loading...");

    // The framework's open: empty the document, then read it.
    DeleteContents();
    SetModifiedFlag(FALSE);
    m_passwordRefused = false;
    bool loaded = false;
    try {
        CScriptImageFile file(std::move(bytes), pathName);
        CArchive ar(&file, CArchive::load, ArchiveBuffer);
        Serialize(ar);
        loaded = true;
    } catch (const CArchiveException& e) {
        // A damaged paragraph has said so already; a refused verifier ends as a wrong
        // password does.
        if (!m_passwordRefused && e.m_strRecord != "paragraph")
            AfxMessageBox(e.GetErrorMessage(), MB_ICONERROR);
    } catch (const CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_ICONERROR);
    }
    if (!loaded) {
        DeleteContents();
        SetFilePassword(nullptr);
        if (m_passwordRefused) {
            m_passwordRefused = false;
            AfxMessageBox("Incorrect password", MB_ICONEXCLAMATION);
        }
        return FALSE;
    }
    SetPathName(pathName);
    SetTitle(FileNameOf(pathName));
    SetModifiedFlag(FALSE);
    NormalizeScriptAttributes();
    if (IDocumentApp* app = GetDocumentApp()) {
        app->UpdateDefaultFolder(0, pathName);
        app->SetLastDoc(pathName);
    }
    if (IDocFrame* frame = GetFrame())
        frame->PostCommand(ID_DOCUMENT_OPENED);
    DocumentChanged();
    // The twins are pointers, which no file keeps: the idle pass pairs the script with
    // the locked draft afresh.
    RequestMatch(MATCH_ALL);
    return TRUE;
}

// ---- saving

std::vector<BYTE> CTaviDoc::MakeFileImage()
{
    // The image is made at the size of the last one, with room for some growth and the
    // trailer, so that a save copies its bytes once.
    CMemFile image;
    image.Reserve(m_imageSize + m_imageSize / 8 + ScriptTrailerRoom);
    {
        CArchive ar(&image, CArchive::store, ArchiveBuffer);
        Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes = image.Detach();
    AppendScriptTrailer(bytes, HashPassword(nullptr));
    m_imageSize = bytes.size();
    return bytes;
}

BOOL CTaviDoc::OnSaveDocument(const char* path)
{
    const CString pathName = path ? path : "";
    if (IDocFrame* frame = GetFrame())
        frame->CapturePreset(m_viewPreset);
    if (IDocumentApp* app = GetDocumentApp())
        app->m_keystrokes = 0;
    // The whole file is made in memory (the trailer's check word covers every byte), then
    // written to a temporary beside the file, synced and renamed over it.
    std::vector<BYTE> bytes;
    try {
        bytes = MakeFileImage();
    } catch (const CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_ICONERROR);
        return FALSE;
    }
    if (!SaveFileChecked(pathName, [&](CArchive& ar) { ar.Write(bytes.data(), UINT(bytes.size())); }))
        return FALSE;
    m_fileVersion = ScriptFileVersion;
    return TRUE;
}

bool CTaviDoc::DoSave(const CString& path, bool replace)
{
    if (!OnSaveDocument(path))
        return false;
    if (replace) {
        SetPathName(path);
        SetTitle(FileNameOf(path));
    }
    SetModifiedFlag(FALSE);
    return true;
}

bool CTaviDoc::SaveWithChecks(const CString& path, bool replace, bool keepModified, bool updateFolder)
{
    if (CheckIntegrity(true))
        return false;
    if (replace && m_fileVersion > ScriptFileVersion) {
        const int answer = AfxMessageBox(
            CString::Formatted("The current file was last saved using a more recent version of Tavistrel. If you "
                               "proceed, the file (version %d) will be overwritten by the older version (%d). Any "
                               "data unique to version %d will be lost.",
                               int(m_fileVersion), int(ScriptFileVersion), int(m_fileVersion)),
            MB_OKCANCEL | MB_DEFBUTTON2);
        if (answer != IDOK) {
            AfxMessageBox("Save aborted");
            return false;
        }
    }
    const BOOL wasModified = IsModified();
    const bool saved = DoSave(path, replace);
    if (keepModified || !saved)
        SetModifiedFlag(wasModified);
    if (IDocumentApp* app = GetDocumentApp(); app && saved) {
        if (updateFolder)
            app->UpdateDefaultFolder(0, path);
        if (keepModified && wasModified)
            app->NoteUnsavedBackup(path);
        else if (!keepModified && path == GetPathName())
            app->NoteUnsavedBackup(CString());
    }
    return saved;
}

bool CTaviDoc::DoFileSave()
{
    const CString path = GetPathName();
    if (path.IsEmpty() || EndsWithUntitled(path))
        return DoSaveAs();
    if (IsFileReadOnly(path)) {
        AfxMessageBox("Unable to save. The current file is read-only.");
        return false;
    }
    return SaveWithChecks(path, true, false, true);
}

bool CTaviDoc::DoSaveAs()
{
    if (GetPathName().IsEmpty() && !m_pendingPath.IsEmpty())
        SetPathName(m_pendingPath);
    const CString name = s_saveAsPrompt ? s_saveAsPrompt("Save As", GetPathName()) : CString();
    if (name.IsEmpty())
        return false;
    const bool saved = SaveWithChecks(name, true, false, true);
    if (saved)
        if (IDocumentApp* app = GetDocumentApp())
            app->SetLastDoc(name);
    return saved;
}

BOOL CTaviDoc::SaveModified()
{
    if (!IsModified() || m_corrupt)
        return TRUE;
    switch (AfxMessageBox("Save changes to the current file?", MB_YESNOCANCEL, 61699)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave() ? TRUE : FALSE;
    default: return TRUE;
    }
}

// ---- passwords

bool CTaviDoc::OnUpdateRemovePassword() const { return *GetFilePassword() != 0; }

void CTaviDoc::OnAssignPassword()
{
    const CString title = GetDocumentBaseName();
    if (GetPathName().IsEmpty() || EndsWithUntitled(GetPathName())) {
        AfxMessageBox("A password can't be assigned to an untitled script.  Use the Save As command to name your "
                      "script, then try again.");
        return;
    }
    const CString old = GetFilePassword();
    const bool hadPassword = !old.IsEmpty();
    if (!hadPassword &&
        AfxMessageBox("WARNING:  This operation will add password protection to the current script (" + title +
                          "). If you forget the password, there will be no way to recover your script.",
                      MB_OKCANCEL) != IDOK)
        return;
    CFilePasswordDlg first;
    first.m_prompt = (hadPassword ? "New password for " : "Password for ") + title + ":";
    if (!s_passwordPrompt || s_passwordPrompt->DoModal(first) != IDOK)
        return;
    CFilePasswordDlg second;
    second.m_prompt = "Enter again to confirm:";
    if (s_passwordPrompt->DoModal(second) != IDOK)
        return;
    if (first.m_password != second.m_password) {
        AfxMessageBox("Entered passwords don't match -- operation aborted.");
        return;
    }
    SetFilePassword(first.m_password);
    // Success only once the file on disk holds the new password; otherwise the old one
    // stays, so that memory and disk agree.
    if (!ForceSave()) {
        SetFilePassword(old);
        return;
    }
    AfxMessageBox(hadPassword ? "Password changed successfully" : "Your script is now protected");
}

void CTaviDoc::OnRemovePassword()
{
    const CString title = GetDocumentBaseName();
    if (AfxMessageBox("Remove password protection for " + title + "?", MB_YESNO) != IDYES)
        return;
    const CString old = GetFilePassword();
    SetFilePassword(nullptr);
    if (!ForceSave()) {
        SetFilePassword(old);
        return;
    }
    AfxMessageBox("Password protection removed for " + title);
}

// ---- backups

CString CTaviDoc::GetBackupFolder()
{
    // Before the settings are loaded the scripts folder is the user's default one, never
    // the working folder.
    CString scripts = g_Settings.ScriptsInitialDir;
    if (scripts.IsEmpty())
        scripts = GetScriptsInitialDir();
    CString folder = scripts;
    if (folder.Right(1) != "/")
        folder += "/";
    folder += "backups";
    struct stat st{};
    if (::stat(folder.GetString(), &st) != 0)
        ::mkdir(folder.GetString(), 0777);
    if (!ValidateFolder(folder, FALSE))
        return scripts;
    return folder;
}

CString CTaviDoc::GetBackupPath()
{
    CString folder = GetBackupFolder();
    if (folder.Right(1) != "/")
        folder += "/";
    return folder + GetDocumentBaseName() + CTime::GetCurrentTime().Format("%y%m") + ".scb";
}

void CTaviDoc::DoBackup()
{
    TraceStep("DoBackup");
    if (m_fileVersion <= 4 || IsBackupFile(GetPathName()))
        return;
    const CString path = GetBackupPath();
    if (CFile::Exists(path) && IsFileReadOnly(path)) {
        AfxMessageBox("Unable to backup. " + path + " is a read-only file.", MB_ICONWARNING);
        return;
    }
    if (!SaveWithChecks(path, false, true, false))
        AfxMessageBox("Auto-backup failed for " + path, MB_ICONWARNING);
}

bool CTaviDoc::DoLockBackup(bool postLock, const char* text)
{
    const time_t now = CTime::GetCurrentTime().GetTime();
    std::tm t{};
    gmtime_r(&now, &t);
    const long long seconds =
        ((((long long)(t.tm_year) * 365 + (t.tm_yday + 1) - 32850) * 24 + t.tm_hour) * 60 + t.tm_min) * 60 + t.tm_sec +
        (postLock ? 1 : 0);
    CString name = CString::Formatted("[T%010d]", int(seconds));
    name += postLock ? "[POST LOCK" : "[PRE LOCK";
    name += CString::Formatted(" %03d]", m_print.m_draftNumber);
    if (text && *text)
        name += CString("[") + text + "]";
    name += ".scb";
    CString folder = GetBackupFolder();
    if (folder.Right(1) != "/")
        folder += "/";
    return SaveWithChecks(folder + name, false, true, false);
}

void CTaviDoc::DoAutoSave()
{
    TraceStep("DoAutoSave");
    if (m_fileVersion <= 4)
        return;
    const CString path = GetPathName();
    if (!path.IsEmpty() && !EndsWithUntitled(path)) {
        if (IsBackupFile(path))
            return;
        if (IsFileReadOnly(path)) {
            AfxMessageBox("Unable to auto-save. The current file is a read-only file.", MB_ICONWARNING);
            return;
        }
        if (!SaveWithChecks(path, false, false, true))
            AfxMessageBox("Auto-save failed for " + path, MB_ICONWARNING);
        return;
    }
    if (!m_untitledWarned) {
        AfxMessageBox("Unable to auto-save: document is still untitled. Use 'Save As' to assign a title to the "
                      "document.");
        m_untitledWarned = 1;
    }
}

bool CTaviDoc::ForceSave()
{
    TraceStep("ForceSave");
    const CString path = GetPathName();
    if (path.IsEmpty() || IsFileReadOnly(path))
        return false;
    return SaveWithChecks(path, false, false, false);
}

void CTaviDoc::AutoSaveTick(bool inputWaiting)
{
    IDocumentApp* app = GetDocumentApp();
    if (!app || !IsModified() || app->m_autoSaveBusy)
        return;
    bool fired = false;
    if (app->m_keystrokes >= g_Settings.AutoKeys) {
        app->m_keystrokes = 0;
        fired = true;
    }
    DWORD now = GetTickCount();
    if (now < app->m_lastAutoSaveTick)
        app->m_lastAutoSaveTick = now;
    bool timed = false;
    if (now - app->m_lastAutoSaveTick > DWORD(g_Settings.AutoInterval) * 1000u) {
        app->m_lastAutoSaveTick = now;
        fired = timed = true;
    }
    if (!fired || m_undoSuspend != 0 || m_selectionLock != 0 || inputWaiting)
        return;
    app->m_autoSaveBusy = 1;
    if (g_Settings.AutoBackup)
        DoBackup();
    if (g_Settings.AutoSave)
        DoAutoSave();
    if (timed)
        app->m_lastAutoSaveTick = GetTickCount();
    app->m_autoSaveBusy = 0;
}
