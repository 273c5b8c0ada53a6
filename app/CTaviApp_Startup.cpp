// The start-up document and the recent-file rule of the application object.
#include "app/CTaviApp.h"

#include "common/FileChecks.h"

bool CTaviApp::IsBackupFile(const CString& path)
{
    return ::IsBackupFile(path) != FALSE;
}

bool CTaviApp::MayAddToRecentFiles(const CString& path) const
{
    return !IsBackupFile(path) && !m_openingAtStartup;
}

static CString UpperExtension(const CString& path)
{
    // A path of four characters or fewer gives an empty text, which matches no extension; "a.scp"
    // gives ".SCP".
    CString ext = path.GetLength() > 4 ? path.Right(4) : CString();
    ext.MakeUpper();
    return ext;
}

CTaviApp::STARTUP_CHOICE CTaviApp::ChooseStartupDocument(const CString& commandLinePath, bool autoLoad,
                                                          ScriptProbe probe)
{
    STARTUP_CHOICE choice;
    CString candidate = commandLinePath;
    bool open = !candidate.IsEmpty();
    if (!open) {
        if (!autoLoad)
            return choice;
        candidate = GetSettingString("LastDoc", "");
        open = true;
        choice.fromLastDoc = true;
    }
    CString ext = UpperExtension(candidate);
    if (ext != ".SCP") {
        if (choice.fromLastDoc) {
            // A remembered path that does not end in .SCP, be it empty or a backup, is forgotten,
            // so a .SCB can come only from the command line.
            WriteSettingString("LastDoc", CString());
            return choice;
        }
        if (ext != ".SCB") {
            choice.kind = STARTUP_CHOICE::REFUSE;
            choice.path = candidate;
            return choice;
        }
        choice.backup = true;
    }
    // Without a probe the file cannot be checked, so the flags set above are cleared again and
    // kind keeps its initial value.
    if (candidate.IsEmpty() || !probe) {
        choice.fromLastDoc = false;
        choice.backup = false;
        return choice;
    }
    DWORD hash = 0;
    int osError = 0;
    const int version = probe(candidate, hash, &osError);
    // Here kind also keeps its initial value, while fromLastDoc stays as set and tells a
    // remembered file from a named one.
    if (version <= 0) {
        choice.refusedPath = candidate;
        choice.probe = version;
        choice.osError = osError;
        choice.backup = false;
        return choice;
    }
    choice.kind = STARTUP_CHOICE::OPEN_FILE;
    choice.path = candidate;
    // A version 1 file never counts as protected, whatever its hash.
    choice.protectedFile = version >= 2 && hash != 0;
    return choice;
}
