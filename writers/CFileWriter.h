// CFileWriter: the output file of every text export, with character, string and byte
// output and one overridable point (PutChar) where a format escapes characters.
//
// The file is written atomically: Open creates a temporary file beside the target and
// Close renames it over the target, so an export that fails half way never destroys an
// existing file of that name. Only Close puts the file in place: a writer destroyed while
// still open (an export that ended early or threw) discards its temporary file and
// leaves the target as it was. A target marked read-only is refused at Open.
//
// Write failures raise CFileException from the platform (possibly only at the next
// buffer flush or at Close). Writing to a writer that is not open raises it too.
#pragma once

#include "platform/base/CFile.h"
#include "platform/base/CString.h"

#include <cstring>
#include <memory>

class CFileWriter {
public:
    CFileWriter();
    virtual ~CFileWriter();
    CFileWriter(const CFileWriter&) = delete;
    CFileWriter& operator=(const CFileWriter&) = delete;

    // Creates the file (replacing any file of that name at Close). Nonzero on success;
    // shows no message of its own.
    virtual BOOL Open(const char* path);
    // Writes out what is buffered and puts the file in place; clears the open flag first,
    // so a throwing Close leaves the writer closed and the target untouched.
    virtual void Close();
    // One byte of text: formats escape here; the base writes it unchanged.
    virtual void PutChar(BYTE c);
    // PutChar for every byte up to the NUL.
    virtual void PutText(const char* text);
    // The bytes up to the NUL, unescaped and copied straight into the buffer (not through
    // WriteByte: a format that changes WriteByte overrides this too); null or empty
    // writes nothing.
    virtual void WriteRaw(const char* text);
    virtual void WriteByte(BYTE c);

    // Drops the file being written and keeps any earlier file of that name.
    void Discard();
    // PutChar count times.
    void PutChars(BYTE c, WORD count);
    // Bytes written since Open (PDF cross-reference offsets).
    DWORD GetPosition() const;
    BOOL IsOpen() const { return m_bOpen; }

    const CString& GetGeneratorName() const { return m_strGenerator; }
    const CString& GetWebAddress() const { return m_strWebAddress; }
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const CString& title) { m_strTitle = title; }
    const CString& GetDocKind() const { return m_strDocKind; }
    void SetDocKind(const CString& kind) { m_strDocKind = kind; }

protected:
    // What WriteRaw and WriteByte do, without the virtual call, for formats that write
    // many short pieces and change neither (HTML): the bytes go straight to the buffer.
    void AppendRaw(const char* bytes, size_t count)
    {
        if (m_bOpen && count <= BUFFER_SIZE - m_buffered) {
            std::memcpy(m_buffer.get() + m_buffered, bytes, count);
            m_buffered += UINT(count);
        } else {
            AppendSlow(bytes, count);
        }
    }
    template <size_t N> void AppendRaw(const char (&text)[N]) { AppendRaw(text, N - 1); }
    void AppendByte(BYTE c)
    {
        if (m_bOpen && m_buffered < BUFFER_SIZE)
            m_buffer[m_buffered++] = c;
        else
            CFileWriter::WriteByte(c);
    }

    CString m_strGenerator;  // product name
    CString m_strWebAddress; // maker's web address (none configured)
    CString m_strTitle;      // document title, used by HTML and PDF
    CString m_strDocKind;    // short name of what is exported, used by PDF

private:
    void FlushBuffer();
    void AppendSlow(const char* bytes, size_t count);

    enum { BUFFER_SIZE = 64 * 1024 };
    CAtomicFile m_file;
    BOOL m_bOpen = FALSE;
    std::unique_ptr<BYTE[]> m_buffer;
    UINT m_buffered = 0;
    DWORD m_flushed = 0; // bytes already handed to the file
};
