/*
 * Turns failure causes into messages for the user and gives the rest of the program functions that
 * throw them. A system error number becomes a file cause through OsErrorToCause, the cause and
 * file name travel in the exception, and GetErrorMessage picks the sentence when it is shown. The
 * throw helpers throw by value, and CException is abstract, so handlers catch by reference.
 */
#include "platform/base/Exceptions.h"

#include <cerrno>

// Causes without a sentence of their own, such as genericException and removeCurrentDir, end in
// the default text. The system error number is not part of the message.
CString CFileException::GetErrorMessage() const
{
    const char* name = m_strFileName.IsEmpty() ? "an unnamed file" : m_strFileName.GetString();
    switch (m_cause) {
    case fileNotFound:
        return CString::Formatted("%s was not found.", name);
    case badPath:
        return CString::Formatted("%s contains an invalid path.", name);
    case tooManyOpenFiles:
        return CString::Formatted("%s could not be opened because there are too many open files.", name);
    case accessDenied:
        return CString::Formatted("Access to %s was denied.", name);
    case invalidFile:
        return CString::Formatted("An invalid file handle was associated with %s.", name);
    case directoryFull:
        return CString::Formatted("%s could not be created because the directory is full.", name);
    case badSeek:
        return CString::Formatted("Seek failed on %s", name);
    case hardIO:
        return CString::Formatted("A hardware I/O error was reported while accessing %s.", name);
    case sharingViolation:
        return CString::Formatted("A sharing violation occurred while accessing %s.", name);
    case lockViolation:
        return CString::Formatted("A locking violation occurred while accessing %s.", name);
    case diskFull:
        return CString::Formatted("Disk full while accessing %s.", name);
    case endOfFile:
        return CString::Formatted("An attempt was made to access %s past its end.", name);
    case fileTooLarge:
        return CString::Formatted("%s could not be written: it would pass the largest file size allowed.", name);
    default:
        return CString::Formatted("An unexpected error occurred while accessing %s.", name);
    }
}

// Several errno values share one cause: a read-only file system (EROFS) and a directory opened as
// a file (EISDIR) both read as denied access. Unlisted values become genericException, so the
// result always has a message.
int CFileException::OsErrorToCause(int osError)
{
    switch (osError) {
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case ENOSPC:
    case EDQUOT:
        return diskFull;
    case EFBIG:
        return fileTooLarge;
    case EIO:
        return hardIO;
    case ESPIPE:
        return badSeek;
    // On Linux EAGAIN has the same value, so a separate case for it would not compile.
    case EWOULDBLOCK:
        return lockViolation;
    default:
        return genericException;
    }
}

// These causes are numbered apart from those of CFileException: endOfFile is 3 here and 14 there,
// so a cause must stay with its own class.
CString CArchiveException::GetErrorMessage() const
{
    const char* name = m_strFileName.IsEmpty() ? "an unnamed file" : m_strFileName.GetString();
    switch (m_cause) {
    case readOnly:
        return CString::Formatted("Tried to write to an archive opened for loading in %s.", name);
    case endOfFile:
        return CString::Formatted("Unexpected end of file while reading %s.", name);
    case writeOnly:
        return CString::Formatted("Tried to read from an archive opened for storing in %s.", name);
    case badIndex:
    case badClass:
    case badSchema:
        return CString::Formatted("Unexpected file format in %s.", name);
    default:
        return CString::Formatted("An unexpected error occurred while reading %s.", name);
    }
}

void AfxThrowMemoryException() { throw CMemoryException(); }

// The cause is taken as given and not derived from osError; a caller holding only an errno value
// converts it with OsErrorToCause first.
void AfxThrowFileException(int cause, int osError, const CString& fileName)
{
    throw CFileException(cause, osError, fileName);
}

// The offset and record keep their defaults, 0 and empty; code that knows them has to construct
// the exception itself.
void AfxThrowArchiveException(int cause, const CString& fileName) { throw CArchiveException(cause, fileName); }
