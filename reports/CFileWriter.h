// CFileWriter: the output file of an export, with character, string and byte output and
// one overridable point (PutChar) where a format escapes characters. The file is written
// beside its target and takes its place when the writer is closed, so a failed export
// never leaves half a file over an earlier one.
#pragma once

#include "platform/base/CFile.h"
#include "platform/base/CString.h"

#include <string>

class CFileWriter {
public:
    CFileWriter();
    // Closes the file when it is open (an exception in flight discards it instead).
    virtual ~CFileWriter();
    CFileWriter(const CFileWriter&) = delete;
    CFileWriter& operator=(const CFileWriter&) = delete;

    // Creates the file (an existing one is replaced on Close); answers nonzero on success.
    virtual BOOL Open(const char* path);
    // Throws CFileException when the file cannot be completed.
    virtual void Close();
    virtual void PutChar(char ch) { WriteByte(ch); }
    virtual void PutText(const char* text);
    // The bytes unescaped; null or empty writes nothing.
    virtual void WriteRaw(const char* text);
    virtual void WriteByte(char ch);
    void PutChars(char ch, WORD count);
    DWORD GetPosition() const;
    BOOL IsOpen() const { return m_open; }

    CString m_generatorName;
    CString m_webAddress;
    CString m_title;
    CString m_documentKind;

protected:
    void FlushBuffer();

    CAtomicFile m_file;
    BOOL m_open = FALSE;
    std::string m_buffer;
};
