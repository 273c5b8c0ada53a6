#include "platform/base/CFile.h"

#include "platform/base/Encoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFile::CFile(const char* path, UINT flags)
{
    CFileException error;
    if (!Open(path, flags, &error))
        throw error;
}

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
    if (flags & modeCreate) {
        oflags |= O_CREAT;
        if (!(flags & modeNoTruncate))
            oflags |= O_TRUNC;
    }
    const int fd = ::open(OsPath(m_path).c_str(), oflags, 0666);
    if (fd < 0) {
        if (error)
            *error = CFileException(CFileException::OsErrorToCause(errno), errno, m_path);
        return false;
    }
    struct stat st{};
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

void CFile::SetLength(ULONGLONG length)
{
    if (::ftruncate(m_fd, off_t(length)) != 0)
        ThrowOsError(errno);
}

void CFile::Flush()
{
    if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL)
        ThrowOsError(errno);
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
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

// ---- CMemFile

UINT CMemFile::Read(void* buffer, UINT count)
{
    const size_t n = m_pos < m_data.size() ? std::min<size_t>(count, m_data.size() - m_pos) : 0;
    if (n)
        std::memcpy(buffer, m_data.data() + m_pos, n);
    m_pos += n;
    return UINT(n);
}

void CMemFile::Write(const void* buffer, UINT count)
{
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
    m_pos = std::min(m_pos, m_data.size());
}

// ---- CAtomicFile

CAtomicFile::~CAtomicFile() { Discard(); }

bool CAtomicFile::Open(const char* targetPath, UINT, CFileException* error)
{
    Discard();
    m_target = targetPath ? targetPath : "";
    // A folder of that name could never be replaced: refuse now, not at Commit.
    struct stat target{};
    if (::stat(OsPath(m_target).c_str(), &target) == 0 && S_ISDIR(target.st_mode)) {
        if (error)
            *error = CFileException(CFileException::accessDenied, EISDIR, m_target);
        return false;
    }
    std::string pattern = OsPath(m_target) + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = CFileException(CFileException::OsErrorToCause(errno), errno, m_target);
        return false;
    }
    // Keep the permissions of the file being replaced, else the usual ones for a new file.
    struct stat st{};
    if (::stat(OsPath(m_target).c_str(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    m_fd = fd;
    m_path = FromOsPath(pattern);
    return true;
}

void CAtomicFile::Commit()
{
    if (m_fd < 0)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_target);
    if (::fsync(m_fd) != 0) {
        const int e = errno;
        Discard();
        AfxThrowFileException(CFileException::OsErrorToCause(e), e, m_target);
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(OsPath(m_path).c_str());
        AfxThrowFileException(CFileException::OsErrorToCause(e), e, m_target);
    }
    if (::rename(OsPath(m_path).c_str(), OsPath(m_target).c_str()) != 0) {
        const int e = errno;
        ::unlink(OsPath(m_path).c_str());
        AfxThrowFileException(CFileException::OsErrorToCause(e), e, m_target);
    }
    m_path = m_target;
}

void CAtomicFile::Close() { Discard(); }
void CAtomicFile::Abort() { Discard(); }

void CAtomicFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        ::unlink(OsPath(m_path).c_str());
    }
}
