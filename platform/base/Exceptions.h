// The exceptions the platform raises. The program throws none of its own: file, archive
// and memory failures come from here and are caught where a file operation or a paste
// begins, then shown with GetErrorMessage.
#pragma once

#include "platform/base/CString.h"

class CException {
public:
    virtual ~CException() = default;
    virtual CString GetErrorMessage() const = 0;
};

class CMemoryException : public CException {
public:
    CString GetErrorMessage() const override { return "Out of memory."; }
};

class CFileException : public CException {
public:
    enum Cause {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
        fileTooLarge, // past the largest file the system lets this process write (EFBIG)
    };

    CFileException(int cause = none, int osError = 0, CString fileName = CString())
        : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName))
    {
    }
    CString GetErrorMessage() const override;
    // The cause that an errno value stands for.
    static int OsErrorToCause(int osError);

    int m_cause;
    int m_lOsError;
    CString m_strFileName;
};

class CArchiveException : public CException {
public:
    enum Cause {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
    };

    CArchiveException(int cause = none, CString fileName = CString(), ULONGLONG offset = 0, CString record = CString())
        : m_cause(cause), m_strFileName(std::move(fileName)), m_offset(offset), m_strRecord(std::move(record))
    {
    }
    CString GetErrorMessage() const override;

    int m_cause;
    CString m_strFileName;
    ULONGLONG m_offset;  // where in the stream the damage was found
    CString m_strRecord; // what was being read, when known
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowFileException(int cause, int osError = 0, const CString& fileName = CString());
[[noreturn]] void AfxThrowArchiveException(int cause, const CString& fileName = CString());
