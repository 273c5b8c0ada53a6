/*
 * Finds the home, configuration, data and documents folders from the environment, with fallbacks
 * when a variable is unset or unusable. Internally paths are std::string in the system's encoding,
 * and the public functions convert them to CString on return. An empty string means "not found"
 * throughout, so each step tries the next source when the previous one came back empty. Nothing is
 * created here, and a returned folder need not exist.
 */
#include "platform/base/SpecialFolders.h"

#include "platform/base/Encoding.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#ifndef TAVI_SHARE_DIR
#define TAVI_SHARE_DIR "/usr/local/share/tavistrel2"
#endif

namespace {

// XDG variables count only when they hold an absolute path.
std::string AbsoluteEnv(const char* name)
{
    const char* v = std::getenv(name);
    return v && v[0] == '/' ? std::string(v) : std::string();
}

// A lone "/" stays, because stripping it would turn the root into "not found".
std::string StripTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string HomeOs()
{
    std::string home = AbsoluteEnv("HOME");
    if (home.empty()) {
        // The account database is asked only when HOME is unset or not absolute.
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
            home = pw->pw_dir;
    }
    return StripTrailingSlash(home);
}

// XDG_DOCUMENTS_DIR as user-dirs.dirs gives it: XDG_DOCUMENTS_DIR="$HOME/Documents".
std::string DocumentsFromUserDirs(const std::string& home)
{
    std::string config = AbsoluteEnv("XDG_CONFIG_HOME");
    if (config.empty())
        config = home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    while (std::getline(in, line)) {
        // The key ends with the opening quote, so the length check keeps that quote from also
        // counting as the closing one.
        if (line.compare(0, key.size(), key) != 0 || line.size() < key.size() + 1 || line.back() != '"')
            continue;
        // With home /home/u, the line XDG_DOCUMENTS_DIR="$HOME/Documents" gives $HOME/Documents
        // here and /home/u/Documents after the replacement below. The first absolute result wins.
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        if (!value.empty() && value[0] == '/')
            return value;
    }
    return std::string();
}

bool IsFolderOs(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// An installed program finds its data beside it: the programs of P/lib/tavistrel2 use
// P/share/tavistrel2, and the companions installed in P/share/tavistrel2 their own folder.
std::string InstalledDataFolder()
{
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return std::string();
    // readlink does not terminate the buffer, so the length must come from its result.
    std::string folder(buffer, size_t(n));
    folder = folder.substr(0, folder.rfind('/'));
    if (EndsWith(folder, "/share/tavistrel2"))
        return folder;
    if (EndsWith(folder, "/lib/tavistrel2")) {
        // 15 is the length of "/lib/tavistrel2": /opt/x/lib/tavistrel2 becomes
        // /opt/x/share/tavistrel2.
        const std::string data = folder.substr(0, folder.size() - 15) + "/share/tavistrel2";
        if (IsFolderOs(data))
            return data;
    }
    return std::string();
}

} // namespace

CString GetHomeFolder() { return FromOsPath(HomeOs()); }

CString GetConfigHome()
{
    std::string config = AbsoluteEnv("XDG_CONFIG_HOME");
    if (config.empty()) {
        const std::string home = HomeOs();
        if (home.empty())
            return CString();
        config = home + "/.config";
    }
    return FromOsPath(StripTrailingSlash(config));
}

CString GetSpecialFolderPath(int csidl)
{
    std::string path;
    switch (csidl) {
    case CSIDL_COMMON_APPDATA: {
        const char* v = std::getenv("TAVI_SHARE_DIR");
        // The environment variable wins over the folder found beside the program, and the built-in
        // path comes last. Unlike the XDG variables, this one is accepted even when it is
        // relative.
        path = v && *v ? std::string(v) : InstalledDataFolder();
        if (path.empty())
            path = TAVI_SHARE_DIR;
        break;
    }
    case CSIDL_APPDATA:
        path = AbsoluteEnv("XDG_DATA_HOME");
        if (path.empty()) {
            const std::string home = HomeOs();
            if (!home.empty())
                path = home + "/.local/share";
        }
        break;
    case CSIDL_PERSONAL: {
        path = AbsoluteEnv("XDG_DOCUMENTS_DIR");
        if (path.empty()) {
            const std::string home = HomeOs();
            if (!home.empty()) {
                // The user's own setting goes first; home plus "/Documents" is used when the file
                // is missing or has no usable entry.
                path = DocumentsFromUserDirs(home);
                if (path.empty())
                    path = home + "/Documents";
            }
        }
        break;
    }
    default:
        break;
    }
    // An unknown csidl or a missing home arrives here with an empty path and is answered as an
    // empty string.
    return FromOsPath(StripTrailingSlash(path));
}
