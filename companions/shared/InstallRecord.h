// What an installation leaves in the settings for the companions and the main program:
// the install folder (in place of the App Paths entry and the program's machine key), the
// uninstall entry, and the user's answer about diagnostic reports.
#pragma once

#include "platform/base/CString.h"

class CSettingsStore;

// The settings file of every program of the system.
CSettingsStore& ProgramStore();

// "Path" of section "Install": the install folder.
void SetAppPath(const CString& folder);
// The install folder; empty when the value is missing or shorter than 4 characters. A
// trailing separator is removed.
CString GetAppPathFolder();
void DeleteAppPath();

// "UninstallString" and "DisplayName" of section "Install".
void WriteUninstallEntry(const CString& uninstaller);
void DeleteUninstallEntry();

// "SendReports" of section "Settings": 1 once the user agreed that diagnostic reports
// leave the machine; missing or 0 means no.
BOOL ReportsAgreed();
void SetReportsAgreed(BOOL agreed);
// TRUE once the user answered (the value exists).
BOOL ReportsAnswered();
// "ReportServer" of section "Settings": where reports go, a host name (plain HTTP) or an
// http:// or https:// address. Empty: no server, nothing is sent.
CString GetReportServer();
