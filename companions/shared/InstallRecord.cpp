/*
 * Reads and writes the installation's values in the sections "Install" and "Settings", all through
 * the one store that ProgramStore hands out. Nothing is cached here, so each getter asks the store
 * again.
 */
#include "companions/shared/InstallRecord.h"

#include "platform/base/CSettingsStore.h"

namespace {
const char* const kInstall = "Install";
const char* const kSettings = "Settings";
} // namespace

CSettingsStore& ProgramStore() { return CSettingsStore::ForKey("Software\\Korvane\\Tavistrel2"); }

void SetAppPath(const CString& folder) { ProgramStore().SetString(kInstall, "Path", folder); }

CString GetAppPathFolder()
{
    CString path;
    if (!ProgramStore().QueryString(kInstall, "Path", path) || path.GetLength() < 4)
        return CString();
    // "/opt/tavi//" loses both separators and becomes "/opt/tavi"; the length test keeps the last
    // character, so "////" ends as "/".
    while (path.GetLength() > 1 && path.GetAt(path.GetLength() - 1) == '/')
        path = path.Left(path.GetLength() - 1);
    return path;
}

void DeleteAppPath() { ProgramStore().DeleteValue(kInstall, "Path"); }

void WriteUninstallEntry(const CString& uninstaller)
{
    ProgramStore().SetString(kInstall, "UninstallString", uninstaller);
    ProgramStore().SetString(kInstall, "DisplayName", "Tavistrel (Remove Only)");
}

void DeleteUninstallEntry()
{
    ProgramStore().DeleteValue(kInstall, "UninstallString");
    ProgramStore().DeleteValue(kInstall, "DisplayName");
}

BOOL ReportsAgreed()
{
    DWORD agreed = 0;
    // Only the exact value 1 is agreement; a stored 2 gives FALSE as well.
    return ProgramStore().QueryDword(kSettings, "SendReports", agreed) && agreed == 1;
}

BOOL ReportsAnswered()
{
    DWORD agreed = 0;
    // The value's presence decides, so a stored 0, a refusal, is an answer too.
    return ProgramStore().QueryDword(kSettings, "SendReports", agreed);
}

void SetReportsAgreed(BOOL agreed) { ProgramStore().SetDword(kSettings, "SendReports", agreed ? 1 : 0); }

CString GetReportServer()
{
    CString server;
    ProgramStore().QueryString(kSettings, "ReportServer", server);
    server.Trim();
    return server;
}
