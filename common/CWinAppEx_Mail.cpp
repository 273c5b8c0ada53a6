// Sending a file by mail through the desktop's mail program (xdg-email), started with an
// argument vector, never through a shell.
#include "common/CWinAppEx.h"

#include "platform/base/AfxMessageBox.h"
#include "platform/base/Encoding.h"
#include "platform/base/Process.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// MakeMailFolder names new folders with this prefix and RemoveOldMailFolders finds old ones by it,
// so both must use the same text. After a change, folders made under the old prefix would no
// longer be cleared away.
const char kMailFolderPrefix[] = "tavi-mail-";

// Trailing slashes are cut so that callers can add "/" and a name: "/var/tmp//" becomes
// "/var/tmp". The size test keeps a lone "/" from being cut to nothing. An unset or empty TMPDIR
// gives "/tmp".
std::string TempFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp && *tmp ? tmp : "/tmp";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// Removes the program's mail folders (and the files in them) that are a day old or older.
void RemoveOldMailFolders(const std::string& temp)
{
    DIR* dir = ::opendir(temp.c_str());
    if (!dir)
        return;
    const time_t dayAgo = std::time(nullptr) - 24 * 60 * 60;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // With a start position of 0, rfind matches at the front of the name and nowhere else.
        if (name.rfind(kMailFolderPrefix, 0) != 0)
            continue;
        const std::string folder = temp + "/" + name;
        struct stat st {};
        // lstat looks at the entry itself, so a symbolic link is not a directory here and is
        // passed over, as are folders of other users and those changed within the last 24 hours.
        if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
            st.st_mtime > dayAgo)
            continue;
        if (DIR* inner = ::opendir(folder.c_str())) {
            // unlink removes files but no subfolders. If one is left inside, the rmdir below fails
            // and the folder stays.
            while (dirent* file = ::readdir(inner))
                if (std::string(file->d_name) != "." && std::string(file->d_name) != "..")
                    ::unlink((folder + "/" + file->d_name).c_str());
            ::closedir(inner);
        }
        ::rmdir(folder.c_str());
    }
    ::closedir(dir);
}

} // namespace

// A program named in the setting decides alone: when it is relative or not executable the result
// is empty, and PATH is not searched. With the setting empty, the first PATH folder holding an
// executable xdg-email wins.
CString CWinAppEx::FindMailProgram() const
{
    const CString chosen = GetSettingString("MailProgram", "");
    if (!chosen.IsEmpty())
        return chosen.Left(1) == "/" && ::access(OsPath(chosen).c_str(), X_OK) == 0 ? chosen : CString();
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    size_t start = 0;
    // The test is <= so that the last entry is handled too; start then becomes size + 1 and ends
    // the loop.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        // Only absolute folders: an empty or relative entry would name the current folder.
        if (!dir.empty() && dir[0] == '/') {
            const std::string program = dir + "/xdg-email";
            if (::access(program.c_str(), X_OK) == 0)
                return FromOsPath(program);
        }
        start = end + 1;
    }
    return CString();
}

BOOL CWinAppEx::CanSendMail()
{
    // The answer is kept for the life of the object, while SendMail looks the program up again at
    // each call.
    if (m_mailAvailable < 0)
        m_mailAvailable = FindMailProgram().IsEmpty() ? 0 : 1;
    return m_mailAvailable;
}

int CWinAppEx::SendMail(const CString& path, const CString& fileName, const CString& subject, const CString& note)
{
    (void)fileName;
    const CString program = FindMailProgram();
    if (program.IsEmpty()) {
        AfxMessageBox("Unable to load mail system support.");
        return 2;
    }
    // Options and their values go in as separate arguments, so spaces or quotes in the subject and
    // note need no quoting.
    CStringArray args;
    args.Add("--utf8");
    if (!subject.IsEmpty()) {
        args.Add("--subject");
        args.Add(subject);
    }
    if (!note.IsEmpty()) {
        args.Add("--body");
        args.Add(note);
    }
    if (!path.IsEmpty()) {
        args.Add("--attach");
        args.Add(path);
    }
    const int pid = StartProcess(program, args);
    if (pid < 0) {
        AfxMessageBox("Unable to load mail system support.");
        return 2;
    }
    // Blocks until the started program ends; an exit result other than 0 counts as a failed send.
    if (WaitForProcess(pid) != 0) {
        AfxMessageBox("Failed to send message.");
        return 2;
    }
    return 0;
}

CString CWinAppEx::MakeMailFolder()
{
    const std::string temp = TempFolder();
    RemoveOldMailFolders(temp);
    std::string pattern = temp + "/" + kMailFolderPrefix + "XXXXXX";
    // mkdtemp replaces the six X characters in pattern itself and creates the folder for the
    // current user alone, so pattern holds the real name afterwards.
    if (!::mkdtemp(pattern.data()))
        return CString();
    return FromOsPath(pattern);
}
