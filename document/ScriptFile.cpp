/*
 * Builds the trailer that closes a saved script image, and examines an image or a file without
 * loading the document. ProbeScriptFileRetry calls ProbeScriptFile, which reads the whole file
 * through ReadScriptFileBytes and hands the bytes to ProbeScriptImage. The trailer writer and the
 * probe share XorDwords, so both use the same byte order and check. ScriptProbeMessage turns a
 * refusal into text for the user.
 */
#include "document/ScriptFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

DWORD ReadDword(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }

void AppendDword(std::vector<BYTE>& image, DWORD v)
{
    for (int i = 0; i < 4; i++)
        image.push_back(BYTE(v >> (8 * i)));
}

enum { ProbeHeadBytes = 64 };

} // namespace

DWORD XorDwords(const BYTE* bytes, size_t length)
{
    if (length % 4 != 0)
        return 1;
    DWORD x = 0;
    for (size_t i = 0; i < length; i += 4)
        x ^= ReadDword(bytes + i);
    return x;
}

void AppendScriptTrailer(std::vector<BYTE>& image, DWORD passwordHash)
{
    // A length of 10 takes 2 pad bytes, while 12 takes 4 rather than none.
    const size_t pad = 4 - image.size() % 4;
    image.insert(image.end(), pad, BYTE(0));
    AppendDword(image, passwordHash);
    // The pad and the hash must already be in the image: the pad makes the length a multiple of 4,
    // and the check word covers the hash.
    AppendDword(image, XorDwords(image.data(), image.size()));
}

int ProbeScriptImage(const BYTE* bytes, size_t length, DWORD& passwordHash)
{
    passwordHash = 0;
    if (length < ProbeHeadBytes || std::memcmp(bytes, "TaviDoc", 7) != 0)
        return PROBE_NOT_SCRIPT;
    // The version is byte 7, or byte 8 when byte 7 is 0; the minimum length tested above keeps
    // both in range.
    const int version = bytes[7] ? bytes[7] : bytes[8];
    if (version == 1)
        return 1;
    if (XorDwords(bytes, length) != 0)
        return PROBE_DAMAGED;
    passwordHash = ReadDword(bytes + length - 8);
    return version;
}

bool ReadScriptFileBytes(const char* path, std::vector<BYTE>& bytes, int* osError)
{
    bytes.clear();
    if (osError)
        *osError = 0;
    const int fd = ::open(path ? path : "", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (osError)
            *osError = errno;
        return false;
    }
    struct stat st{};
    bool failed = ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode);
    int error = failed ? (errno ? errno : EISDIR) : 0;
    if (!failed) {
        bytes.resize(size_t(st.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            // A read of 0 means the file ended before the size fstat gave; it is reported as EIO,
            // and the partial bytes are dropped below.
            if (n <= 0) {
                error = n < 0 ? errno : EIO;
                break;
            }
            done += size_t(n);
        }
        failed = done != bytes.size();
    }
    ::close(fd);
    if (failed) {
        bytes.clear();
        if (osError)
            *osError = error;
    }
    return !failed;
}

int ProbeScriptFile(const char* path, DWORD& passwordHash, int* osError)
{
    passwordHash = 0;
    std::vector<BYTE> bytes;
    if (!ReadScriptFileBytes(path, bytes, osError))
        return PROBE_UNREADABLE;
    return ProbeScriptImage(bytes.data(), bytes.size(), passwordHash);
}

int ProbeScriptFileRetry(const char* path, DWORD& passwordHash, int* osError)
{
    // Held locally so that the retry can be decided even when the caller passes no osError.
    int error = 0;
    int result = ProbeScriptFile(path, passwordHash, &error);
    if (result == PROBE_UNREADABLE && (error == EBUSY || error == ETXTBSY || error == EAGAIN)) {
        // This blocks the calling thread for the whole wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        result = ProbeScriptFile(path, passwordHash, &error);
    }
    if (osError)
        *osError = error;
    return result;
}

CString ScriptProbeMessage(int probe, int osError, const CString& path)
{
    switch (probe) {
    case PROBE_DAMAGED: return "Corrupted file: " + path;
    case PROBE_UNREADABLE:
        if (osError == ENOENT)
            return "File not found";
        return CString::Formatted("Could not open file: Error F%u", unsigned(osError));
    default:
        return "Unrecognized file format\r\n\r\nIf you wish to import a file, use the 'Import Script' command on "
               "the 'Tools' menu.";
    }
}
