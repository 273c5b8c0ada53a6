// The folders and initial folders every program of the system finds the same way.
// Paths are code page 1252 and carry no trailing separator.
#pragma once

#include "platform/base/CString.h"

// Shipped data (dictionaries, thesaurus, preset formats and schemes, fonts, the report
// sender). Not created here.
CString GetCommonDataFolder();
// The user's own data (custom dictionary, word lists); created when missing, else the
// scripts folder's "data" subfolder (not created).
CString GetDataFolderOrFallback();
// Creates the last level of the path; true when it exists afterwards. A failure shows
// "Could not create folder: " and the path.
BOOL CreateFolder(const CString& path);

CString GetScriptsInitialDir();
CString GetImportInitialDir();
CString GetExportInitialDir();
CString GetBudgetInitialDir();
void SetScriptsInitialDir(const CString& path);
void SetImportInitialDir(const CString& path);
void SetExportInitialDir(const CString& path);
void SetBudgetInitialDir(const CString& path);

BOOL ValidateFolder(const CString& path, BOOL show);
