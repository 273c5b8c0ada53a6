// The system's messages for files that cannot be opened or saved, as the file dialogs
// show them, the checked save that every "Save As..." of a file kind goes through, and
// the file-type tests of the program's file handling.
#pragma once

#include "platform/base/CString.h"

#include <functional>

class CArchive;
class CFileException;

// The text of the exception's cause ("Access denied.", "Disk is full.", ...); empty for
// causes without one.
CString FileExceptionText(const CFileException& e);

// "Unable to open the file " (open) or "Unable to create the file " (save), the path the
// user chose, ".  " and the cause's text.
CString FileFailureMessage(bool open, const CString& path, const CFileException& e);

// Writes the whole file through store atomically (StoreFileAtomically). On failure the
// previous file stays as it was and the system's message names the path (warning icon):
// a read-only file is refused before anything is written. Answers whether it saved.
BOOL SaveFileChecked(const CString& path, const std::function<void(CArchive&)>& store);

// True when the path names an existing file that is read-only: no write permission bit
// set (the read-only attribute of the program's files, which counts for the superuser
// too), or no write access for this user.
bool IsFileReadOnly(const CString& path);
// TRUE when the path has at least 5 characters and ends in ".scb" in any case.
BOOL IsBackupFile(const CString& path);
