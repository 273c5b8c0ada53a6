// CArchive: the binary stream every stored form of the program is written through.
// All numbers are little-endian. The stored forms:
//   BYTE, WORD, DWORD, int (4 bytes), LONGLONG (8), float (4), double (8, IEEE);
//   a string: its length as one byte below 255; else 0xFF and a WORD below 65534;
//             else 0xFF, 0xFFFF and a DWORD; then the bytes (code page 1252, no zero);
//   a count:  a WORD below 0xFFFF; else 0xFFFF and a DWORD.
// Reading past the end, or a string form this program does not write (a WORD length of
// 0xFFFE marks another program's wide strings), raises CArchiveException. Every length
// and count is checked against the bytes that remain before anything is allocated.
#pragma once

#include "platform/base/CFile.h"

#include <functional>
#include <vector>

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_loading; }
    bool IsStoring() const { return !m_loading; }
    CFile* GetFile() const { return m_file; }

    // The schema number that classes test to read older forms; files set it from their
    // header. It stays until changed.
    UINT GetObjectSchema() const { return m_schema; }
    void SetObjectSchema(UINT schema) { m_schema = schema; }

    // Raw bytes. Read answers how many bytes it could read; ReadExact throws when fewer.
    void Write(const void* data, UINT count);
    UINT Read(void* data, UINT count);
    void ReadExact(void* data, UINT count);

    CArchive& operator<<(BYTE v);
    CArchive& operator<<(char v) { return *this << BYTE(v); }
    CArchive& operator<<(WORD v);
    CArchive& operator<<(SHORT v) { return *this << WORD(v); }
    CArchive& operator<<(DWORD v);
    CArchive& operator<<(int v) { return *this << DWORD(v); }
    CArchive& operator<<(LONGLONG v);
    CArchive& operator<<(ULONGLONG v) { return *this << LONGLONG(v); }
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const CString& s);
    CArchive& operator<<(const char* s) { return *this << CString(s); }
    // The platform's long is 8 bytes here: every stored number names its width.
    CArchive& operator<<(long) = delete;
    CArchive& operator<<(unsigned long) = delete;
    CArchive& operator<<(bool) = delete;

    CArchive& operator>>(BYTE& v);
    CArchive& operator>>(char& v);
    CArchive& operator>>(WORD& v);
    CArchive& operator>>(SHORT& v);
    CArchive& operator>>(DWORD& v);
    CArchive& operator>>(int& v);
    CArchive& operator>>(LONGLONG& v);
    CArchive& operator>>(ULONGLONG& v);
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(CString& s);
    CArchive& operator>>(long&) = delete;
    CArchive& operator>>(unsigned long&) = delete;
    CArchive& operator>>(bool&) = delete;

    void WriteCount(DWORD count);
    DWORD ReadCount();

    // Bytes that remain to be read (loading only).
    ULONGLONG GetRemaining() const;
    // Throws CArchiveException::endOfFile unless count items of at least itemSize bytes
    // each can still be read. Readers call it before allocating for a stored count.
    void CheckAvailable(ULONGLONG count, ULONGLONG itemSize = 1) const;
    // Where the stream stands: bytes written or read so far.
    ULONGLONG GetOffset() const { return m_offset; }

    // Raises CArchiveException with this stream's file name and offset.
    [[noreturn]] void ThrowDamage(int cause, const char* record = nullptr) const;

    void Flush();
    // Flushes a storing archive; the file stays open.
    void Close();
    // Drops unwritten data without raising anything.
    void Abort();

private:
    void FillBuffer(UINT needed);
    template <typename T>
    void WriteLE(T v);
    template <typename T>
    T ReadLE();

    CFile* m_file;
    bool m_loading;
    bool m_closed = false;
    UINT m_schema = UINT(-1);
    std::vector<BYTE> m_buffer;
    size_t m_bufPos = 0; // next byte to read, or bytes buffered for writing
    size_t m_bufLen = 0; // valid bytes when loading
    ULONGLONG m_offset = 0;
};

// Writes a whole file through an archive and replaces the file only when everything was
// written: store runs on a temporary beside the path, which is renamed over it at the
// end. Raises CFileException or CArchiveException, leaving the previous file as it was.
void StoreFileAtomically(const CString& path, const std::function<void(CArchive&)>& store, int bufferSize = 4096);
