/*
 * Reads and writes files through POSIX descriptors, with a second kind of file held in memory and
 * a third that replaces its target in one step. An m_fd of -1 means closed, and operating system
 * errors are turned into CFileException with the path. The replacing file writes to a temporary
 * beside the target, and only Commit renames it into place; closing, aborting or destroying it
 * first deletes the temporary and leaves the target untouched.
 */
#include "platform/base/CFile.h"

#include "platform/base/Encoding.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A write past the file-size limit (RLIMIT_FSIZE) raises SIGXFSZ, whose default ends the
// process and with it the writer's unsaved work. Ignored, the write fails with EFBIG and
// the save reports it.
void FailWritesPastTheSizeLimit()
{
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

} // namespace

CFile::CFile(const char* path, UINT flags)
{
    CFileException error;
    if (!Open(path, flags, &error))
        throw error;
}

// A close error is ignored here, since a destructor must not throw; call Close to learn of it.
CFile::~CFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CFile::Open(const char* path, UINT flags, CFileException* error)
{
    if (m_fd >= 0)
        Abort();
    m_path = path ? path : "";
    int oflags = O_CLOEXEC;
    // The low two bits hold the access mode, and what is neither modeWrite nor modeReadWrite opens
    // for reading.
    switch (flags & 3) {
    case modeWrite:
        oflags |= O_WRONLY;
        break;
    case modeReadWrite:
        oflags |= O_RDWR;
        break;
    default:
        oflags |= O_RDONLY;
        break;
    }
    // modeNoTruncate counts only together with modeCreate: it keeps the contents of a file that
    // already exists.
    if (flags & modeCreate) {
        oflags |= O_CREAT;
        if (!(flags & modeNoTruncate))
            oflags |= O_TRUNC;
    }
    if (flags & (modeWrite | modeReadWrite))
        FailWritesPastTheSizeLimit();
    const int fd = ::open(OsPath(m_path).c_str(), oflags, 0666);
    if (fd < 0) {
        if (error)
            *error = CFileException(CFileException::OsErrorToCause(errno), errno, m_path);
        return false;
    }
    struct stat st{};
    // POSIX lets a folder be opened for reading and fails only at the first read, so it is refused
    // here.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (error)
            *error = CFileException(CFileException::accessDenied, EISDIR, m_path);
        return false;
    }
    m_fd = fd;
    return true;
}

void CFile::ThrowOsError(int osError) const
{
    AfxThrowFileException(CFileException::OsErrorToCause(osError), osError, m_path);
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (m_fd < 0)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_path);
    UINT done = 0;
    auto* out = static_cast<char*>(buffer);
    // One read call may deliver less than asked, so the loop goes on until count is reached or 0
    // marks the end of the file. A signal that interrupts the call (EINTR) only repeats it.
    while (done < count) {
        const ssize_t n = ::read(m_fd, out + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        if (n == 0)
            break;
        done += UINT(n);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (m_fd < 0)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_path);
    UINT done = 0;
    const auto* in = static_cast<const char*>(buffer);
    // The system may accept part of a block: if 3000 of 5000 bytes are taken, the next call starts
    // at 3000 with 2000 left.
    while (done < count) {
        const ssize_t n = ::write(m_fd, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        done += UINT(n);
    }
}

// Any origin but current or end counts from the start. On a closed file lseek fails on descriptor
// -1, which raises badSeek.
ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    const int whence = from == current ? SEEK_CUR : (from == end ? SEEK_END : SEEK_SET);
    const off_t r = ::lseek(m_fd, off_t(offset), whence);
    if (r < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_path);
    return ULONGLONG(r);
}

ULONGLONG CFile::GetLength() const
{
    struct stat st{};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        ThrowOsError(m_fd < 0 ? EBADF : errno);
    return ULONGLONG(st.st_size);
}

ULONGLONG CFile::GetPosition() const
{
    const off_t r = ::lseek(m_fd, 0, SEEK_CUR);
    if (r < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_path);
    return ULONGLONG(r);
}

// The file position does not move, even when the file becomes shorter than it.
void CFile::SetLength(ULONGLONG length)
{
    if (::ftruncate(m_fd, off_t(length)) != 0)
        ThrowOsError(errno);
}

void CFile::Flush()
{
    // EINVAL means that this kind of descriptor cannot be flushed, which is not treated as an
    // error.
    if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL)
        ThrowOsError(errno);
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    // Cleared before closing, so that if this throws, the destructor does not close the same
    // number again, which may by then belong to another file.
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        ThrowOsError(errno);
}

void CFile::Abort()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

CString CFile::GetFileName() const
{
    // The later of the two separators counts; with neither, -1 + 1 = 0 keeps the whole path.
    const int slash = std::max(m_path.ReverseFind('/'), m_path.ReverseFind('\\'));
    return m_path.Mid(slash + 1);
}

void CFile::Remove(const char* path)
{
    if (::unlink(OsPath(path).c_str()) != 0)
        AfxThrowFileException(CFileException::OsErrorToCause(errno), errno, path);
}

void CFile::Rename(const char* from, const char* to)
{
    if (::rename(OsPath(from).c_str(), OsPath(to).c_str()) != 0)
        AfxThrowFileException(CFileException::OsErrorToCause(errno), errno, from);
}

bool CFile::Exists(const char* path)
{
    struct stat st{};
    return ::stat(OsPath(path).c_str(), &st) == 0;
}

bool CFile::IsReadOnly(const char* path)
{
    const std::string os = OsPath(path);
    struct stat st{};
    if (!path || !*path || ::stat(os.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    // Tested apart from access, which grants root writing even when no write bit is set.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    // Only a refusal by permissions or by a read-only filesystem counts; other errors do not make
    // the file read-only.
    return ::access(os.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

bool CFile::ClearReadOnly(const char* path)
{
    struct stat st{};
    const std::string os = OsPath(path);
    // Adds the owner's write bit alone: 0444 becomes 0644. The answer comes from a fresh test, so
    // a file that still cannot be written gives false.
    if (::stat(os.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0)
        ::chmod(os.c_str(), (st.st_mode & 07777) | S_IWUSR);
    return !IsReadOnly(path);
}

// ---- CMemFile

UINT CMemFile::Read(void* buffer, UINT count)
{
    // Seek may leave the position past the end, where nothing is read.
    const size_t n = m_pos < m_data.size() ? std::min<size_t>(count, m_data.size() - m_pos) : 0;
    if (n)
        std::memcpy(buffer, m_data.data() + m_pos, n);
    m_pos += n;
    return UINT(n);
}

void CMemFile::Write(const void* buffer, UINT count)
{
    // Writing past the end fills the gap with zeros: 10 bytes, position 20 and a write of 5 give a
    // size of 25.
    if (m_pos + count > m_data.size())
        m_data.resize(m_pos + count);
    if (count)
        std::memcpy(m_data.data() + m_pos, buffer, count);
    m_pos += count;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    LONGLONG base = from == current ? LONGLONG(m_pos) : (from == end ? LONGLONG(m_data.size()) : 0);
    if (base + offset < 0)
        AfxThrowFileException(CFileException::badSeek, EINVAL, m_path);
    m_pos = size_t(base + offset);
    return m_pos;
}

void CMemFile::SetLength(ULONGLONG length)
{
    m_data.resize(size_t(length));
    // Unlike CFile, a position beyond the new end is pulled back to it.
    m_pos = std::min(m_pos, m_data.size());
}

// ---- CAtomicFile

namespace {

// Makes a rename durable: the folder's entry is written out like the file's data.
// Filesystems that cannot flush a folder say EINVAL; that is no failure of the save.
int FlushFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives the current folder.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return result;
}

} // namespace

CAtomicFile::~CAtomicFile() { Discard(); }

bool CAtomicFile::Open(const char* targetPath, UINT, CFileException* error)
{
    Discard();
    m_path = targetPath ? targetPath : "";
    auto fail = [&](int cause, int osError) {
        if (error)
            *error = CFileException(cause, osError, m_path);
        return false;
    };
    // A folder of that name could never be replaced: refuse now, not at Commit.
    struct stat target{};
    if (::stat(OsPath(m_path).c_str(), &target) == 0 && S_ISDIR(target.st_mode))
        return fail(CFileException::accessDenied, EISDIR);
    // The rename would replace a read-only file as easily as any other.
    if (IsReadOnly(m_path))
        return fail(CFileException::accessDenied, EACCES);
    FailWritesPastTheSizeLimit();
    // The temporary lies in the target's own folder because rename cannot cross filesystems.
    // mkostemp replaces the six X's in pattern with a unique ending.
    std::string pattern = OsPath(m_path) + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(CFileException::OsErrorToCause(errno), errno);
    // Keep the permissions of the file being replaced, else the usual ones for a new file.
    struct stat st{};
    if (::stat(OsPath(m_path).c_str(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        // The mask can only be read by setting it, so it is put back at once. mkostemp creates the
        // file for its owner alone, hence the explicit mode: a mask of 022 gives 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    m_fd = fd;
    m_tempPath = pattern;
    return true;
}

void CAtomicFile::Commit()
{
    if (m_fd < 0)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_path);
    // The data must be on disk before the rename, or a crash could leave the target's name on an
    // incomplete file. The error number is saved first, as Discard's calls may change it.
    if (::fsync(m_fd) != 0) {
        const int e = errno;
        Discard();
        AfxThrowFileException(CFileException::OsErrorToCause(e), e, m_path);
    }
    const int fd = m_fd;
    // From here Discard no longer sees an open temporary, so the failing branches below unlink it
    // themselves.
    m_fd = -1;
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(m_tempPath.c_str());
        AfxThrowFileException(CFileException::OsErrorToCause(e), e, m_path);
    }
    if (::rename(m_tempPath.c_str(), OsPath(m_path).c_str()) != 0) {
        const int e = errno;
        ::unlink(m_tempPath.c_str());
        AfxThrowFileException(CFileException::OsErrorToCause(e), e, m_path);
    }
    m_tempPath.clear();
    if (const int e = FlushFolderOf(OsPath(m_path)))
        AfxThrowFileException(CFileException::OsErrorToCause(e), e, m_path);
}

// Closing without Commit counts as giving up, so an early exit cannot replace the target with half
// a file.
void CAtomicFile::Close() { Discard(); }
void CAtomicFile::Abort() { Discard(); }

void CAtomicFile::Discard()
{
    // An open descriptor is the sign of an uncommitted temporary; after Commit, or on a second
    // call, nothing is deleted.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        ::unlink(m_tempPath.c_str());
    }
    m_tempPath.clear();
}
