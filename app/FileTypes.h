// File-type tests of the application's file handling.
#pragma once

#include "platform/base/CString.h"

// TRUE when the path names an existing file that nobody may write (no write permission
// bit set): the read-only attribute of the program's files.
BOOL IsFileReadOnly(const CString& path);
// TRUE when the path has at least 5 characters and ends in ".scb" in any case.
BOOL IsBackupFile(const CString& path);
