/*
 * Turns file exceptions into messages for the user, saves files with failures shown in a message
 * box, and tests paths for being read-only or a backup. SaveFileChecked words its file errors
 * through FileFailureMessage, which takes the cause from FileExceptionText. Its callers get FALSE
 * instead of a CException.
 */
#include "common/FileChecks.h"

#include "common/Diagnostics.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/CArchive.h"
#include "platform/base/Encoding.h"
#include "platform/base/Exceptions.h"

#include <sys/stat.h>
#include <unistd.h>

CString FileExceptionText(const CFileException& e)
{
    switch (e.m_cause) {
    case CFileException::fileNotFound: return "File not found.";
    case CFileException::badPath: return "Bad folder name.";
    case CFileException::tooManyOpenFiles: return "Too many open files.";
    case CFileException::accessDenied: return "Access denied.";
    case CFileException::invalidFile: return "Invalide file handle.";
    case CFileException::removeCurrentDir: return "Can't remove current directory.";
    case CFileException::directoryFull: return "Directory full.";
    case CFileException::badSeek: return "Seek error.";
    case CFileException::hardIO: return "Hardware error.";
    case CFileException::sharingViolation: return "Sharing violation.";
    case CFileException::lockViolation: return "Lock violation";
    case CFileException::diskFull: return "Disk is full.";
    case CFileException::endOfFile: return "End of file.";
    case CFileException::fileTooLarge: return "File too large.";
    default: return CString();
    }
}

// A cause without text leaves the message ending after the path's full stop and two blanks.
CString FileFailureMessage(bool open, const CString& path, const CFileException& e)
{
    return CString(open ? "Unable to open the file " : "Unable to create the file ") + path + ".  " + FileExceptionText(e);
}

BOOL SaveFileChecked(const CString& path, const std::function<void(CArchive&)>& store)
{
    try {
        StoreFileAtomically(path, store);
    } catch (const CFileException& e) {
        // The exception may name the temporary file; the user chose the path.
        AfxMessageBox(FileFailureMessage(false, path, e), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    } catch (const CException& e) {
        // This handler has to follow the CFileException one, or it would take file errors too; it
        // shows the exception's own text without adding the path.
        AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

bool IsFileReadOnly(const CString& path)
{
    const std::string os = OsPath(path);
    // An empty path or a failed stat answers false, so false does not prove that the file exists.
    struct stat st{};
    if (path.IsEmpty() || ::stat(os.c_str(), &st) != 0)
        return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(os.c_str(), W_OK) != 0;
}

BOOL IsBackupFile(const CString& path)
{
    TraceStep("CTaviApp::IsBackupFile()");
    // Five characters leave at least one before the extension: ".scb" alone fails, "a.SCB" passes.
    if (path.GetLength() < 5)
        return FALSE;
    CString tail = path.Right(4);
    tail.MakeLower();
    return tail == ".scb";
}
