#include "platform/base/GlobalAtoms.h"

#include "platform/base/Encoding.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

namespace {

// A folder fit for markers: a real directory (no symlink) of this user that nobody else
// may write to.
bool IsPrivateFolder(const std::string& path)
{
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 022) == 0;
}

std::string MakePrivateFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    return IsPrivateFolder(path) ? path : std::string();
}

std::string AtomFolderOs()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && IsPrivateFolder(runtime)) {
        std::string folder = MakePrivateFolder(std::string(runtime) + "/tavistrel2");
        if (!folder.empty())
            return folder;
    }
    return MakePrivateFolder("/tmp/tavistrel2-" + std::to_string(::getuid()));
}

// Letters, digits, '-' and '_' stay; every other byte becomes %HH, so no name can leave
// the folder or hide as a dot file.
std::string AtomPath(const char* name, const char* suffix)
{
    const std::string folder = AtomFolderOs();
    if (folder.empty() || !name || !*name)
        return std::string();
    static const char hex[] = "0123456789ABCDEF";
    std::string file;
    for (const char* p = name; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            file += char(c);
        } else {
            file += '%';
            file += hex[c >> 4];
            file += hex[c & 15];
        }
    }
    if (file.size() > 200)
        return std::string();
    return folder + "/" + file + suffix;
}

std::mutex g_mutex;
std::map<std::string, int>& HeldFds()
{
    static std::map<std::string, int> fds;
    return fds;
}

} // namespace

CString GetAtomFolder() { return FromOsPath(AtomFolderOs()); }

namespace {

// Opens the atom's file and locks it with `operation`; a lock that is refused at once
// (LOCK_NB) means another process holds it.
BOOL HoldAtom(const char* name, int operation)
{
    const std::string path = AtomPath(name, ".held");
    if (path.empty())
        return FALSE;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (HeldFds().count(path))
        return (operation & LOCK_EX) ? FALSE : TRUE;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return FALSE;
    while (::flock(fd, operation) != 0) {
        if (errno != EINTR) {
            ::close(fd);
            return FALSE;
        }
    }
    HeldFds()[path] = fd;
    return TRUE;
}

} // namespace

// Shared, so that a second instance holds it too; a tester's exclusive probe is brief.
BOOL AddHeldAtom(const char* name) { return HoldAtom(name, LOCK_SH); }

BOOL AddSoleHeldAtom(const char* name) { return HoldAtom(name, LOCK_EX | LOCK_NB); }

BOOL DeleteHeldAtom(const char* name)
{
    const std::string path = AtomPath(name, ".held");
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = HeldFds().find(path);
    if (path.empty() || it == HeldFds().end())
        return FALSE;
    // The file stays: another holder may still lock it, and a new file would hide that.
    ::close(it->second);
    HeldFds().erase(it);
    return TRUE;
}

BOOL FindHeldAtom(const char* name)
{
    const std::string path = AtomPath(name, ".held");
    if (path.empty())
        return FALSE;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (HeldFds().count(path))
            return TRUE;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return FALSE;
    BOOL held = FALSE;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::flock(fd, LOCK_UN);
    else
        held = errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

int AddMarkerAtom(const char* name)
{
    const std::string path = AtomPath(name, ".mark");
    if (path.empty())
        return MARKER_FAILED;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return errno == EEXIST ? MARKER_EXISTED : MARKER_FAILED;
    ::close(fd);
    return MARKER_CREATED;
}

BOOL DeleteMarkerAtom(const char* name)
{
    const std::string path = AtomPath(name, ".mark");
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

BOOL FindMarkerAtom(const char* name)
{
    const std::string path = AtomPath(name, ".mark");
    struct stat st{};
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}
