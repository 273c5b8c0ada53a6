/*
 * Keeps the installed items as an ordered list without duplicates and moves it to and from a text
 * file. Load passes each line through Add, so the checks that guard new records also filter what
 * is read, and it adds to the records already held. The functions at the end keep the manifest's
 * location in the settings store.
 */
#include "companions/shared/InstallManifest.h"

#include "companions/shared/InstallRecord.h"
#include "platform/base/CSettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace {

bool KnownKind(const std::string& kind)
{
    return kind == "file" || kind == "folder" || kind == "mime" || kind == "apps" || kind == "fonts";
}

} // namespace

bool CInstallManifest::Add(const std::string& kind, const std::string& path)
{
    // Save ends a record with a line break, so one inside a path would split the record in two.
    if (!KnownKind(kind) || path.empty() || path[0] != '/' || path.find_first_of("\r\n") != std::string::npos)
        return false;
    const MANIFEST_RECORD record{kind, path};
    for (const MANIFEST_RECORD& r : m_records)
        if (r == record)
            return true;
    m_records.push_back(record);
    return true;
}

bool CInstallManifest::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    for (int lines = 0; lines < 100000 && std::getline(in, line); ++lines) {
        // The first space ends the kind, so a path may hold spaces: "file /opt/a b" gives "file"
        // and "/opt/a b".
        const size_t space = line.find(' ');
        if (space != std::string::npos)
            Add(line.substr(0, space), line.substr(space + 1));
    }
    return true;
}

bool CInstallManifest::Save(const std::string& path) const
{
    std::string text;
    for (const MANIFEST_RECORD& r : m_records)
        text += r.kind + " " + r.path + "\n";
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // The rename comes last, after write, fsync and close succeeded, so a failure before it leaves
    // the old manifest untouched.
    if (ok)
        ok = ::chmod(temporary.c_str(), 0644) == 0 && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

void SetManifestPath(const CString& path) { ProgramStore().SetString("Install", "Manifest", path); }

CString GetManifestPath()
{
    CString path;
    ProgramStore().QueryString("Install", "Manifest", path);
    return path;
}

void DeleteManifestPath() { ProgramStore().DeleteValue("Install", "Manifest"); }
