// Files: CFile over an OS file descriptor, CMemFile in memory, and CAtomicFile, which
// writes beside its target and replaces it only on Commit, so a failed save never
// destroys the previous file. Paths are code page 1252; errors raise CFileException.
#pragma once

#include "platform/base/Exceptions.h"

#include <string>
#include <vector>

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens or throws CFileException.
    CFile(const char* path, UINT flags);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Answers false and fills *error (when given) instead of throwing.
    virtual bool Open(const char* path, UINT flags, CFileException* error = nullptr);
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    ULONGLONG SeekToBegin() { return Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual ULONGLONG GetPosition() const;
    virtual void SetLength(ULONGLONG length);
    virtual void Flush();
    virtual void Close();
    // Closes without raising anything.
    virtual void Abort();
    virtual bool IsOpen() const { return m_fd >= 0; }

    const CString& GetFilePath() const { return m_path; }
    CString GetFileName() const;

    static void Remove(const char* path);
    static void Rename(const char* from, const char* to);
    static bool Exists(const char* path);
    // A file marked read-only: one this process may not write, or one without any write
    // permission (which the superuser could write, but the user marked it not to be).
    static bool IsReadOnly(const char* path);
    // Gives the owner write permission again (the read-only flag removed); true when the
    // file is not read-only afterwards.
    static bool ClearReadOnly(const char* path);

protected:
    [[noreturn]] void ThrowOsError(int osError) const;

    int m_fd = -1;
    CString m_path;
};

// A file in memory: reads and writes a byte vector; its length is the vector's size.
class CMemFile : public CFile {
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<BYTE> data) : m_data(std::move(data)) {}

    bool Open(const char*, UINT, CFileException* = nullptr) override { return true; }
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override { return m_data.size(); }
    ULONGLONG GetPosition() const override { return m_pos; }
    void SetLength(ULONGLONG length) override;
    void Flush() override {}
    void Close() override {}
    void Abort() override {}
    bool IsOpen() const override { return true; }

    const std::vector<BYTE>& GetData() const { return m_data; }
    // Room for bytes in all, so that writing up to it moves nothing.
    void Reserve(size_t bytes) { m_data.reserve(bytes); }
    std::vector<BYTE> Detach()
    {
        m_pos = 0;
        return std::move(m_data);
    }

private:
    std::vector<BYTE> m_data;
    size_t m_pos = 0;
};

// Writes a temporary file in the target's folder; Commit flushes it to disk, renames it
// over the target and flushes the folder, so the new name survives a crash too. Closing
// or destroying it without Commit removes the temporary and leaves the target as it was.
// A target marked read-only is refused at Open: the user marked it so that it would not
// be overwritten. Errors name the target, never the temporary file (GetFilePath too).
class CAtomicFile : public CFile {
public:
    CAtomicFile() = default;
    ~CAtomicFile() override;

    // Only write access makes sense; the flags beyond that are ignored.
    bool Open(const char* targetPath, UINT flags = modeCreate | modeWrite, CFileException* error = nullptr) override;
    // Throws CFileException when the data cannot be made durable or renamed.
    void Commit();
    void Close() override;
    void Abort() override;
    const CString& GetTargetPath() const { return m_path; }

private:
    void Discard();

    std::string m_tempPath; // the file being written, in the OS's form
};
