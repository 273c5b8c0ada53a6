/*
 * Maps a regular file read-only and releases it again. Open first drops an earlier mapping and
 * sets the members only once each step has succeeded, so after a failed Open the object is closed.
 * A move hands the mapping over and leaves the source closed, so munmap runs once per mapping.
 */
#include "platform/base/CMappedFile.h"

#include "platform/base/Encoding.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

CMappedFile::CMappedFile(CMappedFile&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_open(std::exchange(other.m_open, false))
{
}

CMappedFile& CMappedFile::operator=(CMappedFile&& other) noexcept
{
    if (this != &other) {
        // Our own mapping must go first, or overwriting m_data would leak it.
        Close();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_open = std::exchange(other.m_open, false);
    }
    return *this;
}

bool CMappedFile::Open(const CString& path, bool* missing)
{
    Close();
    if (missing)
        *missing = false;
    const int fd = ::open(OsPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (missing)
            *missing = errno == ENOENT;
        return false;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    void* data = nullptr;
    // mmap refuses a length of zero, so an empty file counts as open with null data and size 0.
    if (st.st_size > 0) {
        data = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data == MAP_FAILED) {
            ::close(fd);
            return false;
        }
    }
    // The mapping outlives the descriptor.
    ::close(fd);
    m_data = static_cast<const unsigned char*>(data);
    m_size = size_t(st.st_size);
    m_open = true;
    return true;
}

void CMappedFile::Close()
{
    if (m_data)
        ::munmap(const_cast<unsigned char*>(m_data), m_size);
    m_data = nullptr;
    m_size = 0;
    m_open = false;
}
