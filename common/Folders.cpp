#include "common/Folders.h"

#include "common/CRegistryKey.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Encoding.h"
#include "platform/base/SpecialFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

const char* const kProduct = "Tavistrel2";

bool IsFolder(const CString& path)
{
    struct stat st{};
    return ::stat(OsPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The XDG base folders may be missing on a fresh account; they are made quietly, as
// the XDG rules ask, before the program's own folder is made below them.
void MakeBaseFolders(const CString& path)
{
    const std::string os = OsPath(path);
    for (size_t pos = 1; pos <= os.size(); ++pos)
        if (pos == os.size() || os[pos] == '/')
            ::mkdir(os.substr(0, pos).c_str(), 0700);
}

CString ReadSetting(const char* name)
{
    CRegistryKey key;
    CString text;
    if (OpenSettingsKey(key))
        key.QueryString(name, text);
    return text;
}

void WriteSetting(const char* name, const CString& path)
{
    CRegistryKey key;
    if (OpenSettingsKey(key))
        key.SetString(name, path);
}

CString WithoutTrailingSeparator(CString path)
{
    while (path.GetLength() > 1 && path.GetAt(path.GetLength() - 1) == '/')
        path = path.Left(path.GetLength() - 1);
    return path;
}

// A stored folder, else the default; then the folder is made (a failure is reported).
CString InitialDir(const char* name, const CString& fallback)
{
    CString path = WithoutTrailingSeparator(ReadSetting(name));
    if (path.IsEmpty())
        path = fallback;
    CreateFolder(path);
    return path;
}

} // namespace

CString GetCommonDataFolder()
{
    // The shared data folder of an installation is already the product's own.
    return GetSpecialFolderPath(CSIDL_COMMON_APPDATA);
}

CString GetDataFolderOrFallback()
{
    const CString appData = GetSpecialFolderPath(CSIDL_APPDATA);
    if (!appData.IsEmpty()) {
        MakeBaseFolders(appData);
        const CString folder = appData + "/" + kProduct;
        if (CreateFolder(folder))
            return folder;
    }
    // The word lists and the custom dictionary are saved here, so it must exist.
    const CString fallback = GetScriptsInitialDir() + "/data";
    CreateFolder(fallback);
    return fallback;
}

BOOL CreateFolder(const CString& path)
{
    if (!path.IsEmpty() && (::mkdir(OsPath(path).c_str(), 0777) == 0 || (errno == EEXIST && IsFolder(path))))
        return TRUE;
    AfxMessageBox("Could not create folder: " + path);
    return FALSE;
}

CString GetScriptsInitialDir()
{
    CString path = WithoutTrailingSeparator(ReadSetting("ScriptsInitialDir"));
    if (path.IsEmpty()) {
        const CString documents = GetSpecialFolderPath(CSIDL_PERSONAL);
        MakeBaseFolders(documents);
        path = documents + "/Tavistrel Files";
    }
    CreateFolder(path);
    return path;
}

CString GetImportInitialDir() { return InitialDir("ImportInitialDir", GetScriptsInitialDir()); }
CString GetExportInitialDir() { return InitialDir("ptfInitialDir", GetScriptsInitialDir() + "/export"); }
CString GetBudgetInitialDir() { return InitialDir("BdgtInitialDir", GetScriptsInitialDir() + "/budget"); }

void SetScriptsInitialDir(const CString& path) { WriteSetting("ScriptsInitialDir", path); }
void SetImportInitialDir(const CString& path) { WriteSetting("ImportInitialDir", path); }
void SetExportInitialDir(const CString& path) { WriteSetting("ptfInitialDir", path); }
void SetBudgetInitialDir(const CString& path) { WriteSetting("BdgtInitialDir", path); }

BOOL ValidateFolder(const CString& path, BOOL show)
{
    CString failure;
    struct stat st{};
    if (path.GetLength() < 4 || ::stat(OsPath(path).c_str(), &st) != 0) {
        failure = "Invalid folder";
    } else if (!S_ISDIR(st.st_mode)) {
        failure = "Invalid folder: not a directory";
    } else {
        // A probe of our own, uniquely named, so no file of the user is ever touched.
        std::string probe = OsPath(WithoutTrailingSeparator(path)) + "/rwtest.XXXXXX";
        const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
        if (fd < 0) {
            failure = "Invalid folder: No read/write access";
        } else {
            ::close(fd);
            ::unlink(probe.c_str());
        }
    }
    if (failure.IsEmpty())
        return TRUE;
    if (show)
        AfxMessageBox(failure);
    return FALSE;
}
