/*
 * Removes an installation by its manifest. InitInstance makes sure that it runs alone, asks
 * through the user interface object and calls OnRemove, which reports the result of DoRemove.
 * DoRemove unlinks the files, lets the desktop databases forget them, and then takes out the
 * folders, which must be empty by that time. Folders that still hold something are kept without
 * failing the run; other failures are written to a new manifest, and the settings stay so that a
 * second run can continue.
 */
#include "companions/uninstaller/CTaviRemoveApp.h"

#include "common/GlobalAtom.h"
#include "companions/shared/InstallManifest.h"
#include "companions/shared/InstallRecord.h"
#include "companions/shared/RunTool.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Encoding.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cerrno>

namespace {

bool IsEmptyOrMissing(const std::filesystem::path& folder)
{
    std::error_code ec;
    return !std::filesystem::exists(folder, ec) || std::filesystem::is_empty(folder, ec);
}

} // namespace

// The desktop's databases forget the removed entries. A database folder the installation
// made holds, once our entries are gone, only what the tools generated: that goes too.
void CTaviRemoveApp::ForgetDesktopEntries(const CInstallManifest& manifest, const std::vector<std::string>& made)
{
    // The caller passes the manifest's folder records as made; a database folder that is not among
    // them was there before and keeps its generated files.
    auto madeHere = [&](const std::string& path) { return std::find(made.begin(), made.end(), path) != made.end(); };
    for (const MANIFEST_RECORD& r : manifest.Records()) {
        struct stat st{};
        if (::stat(r.path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        std::error_code ec;
        if (r.kind == "mime") {
            RunTool({"update-mime-database", r.path});
            // The generated files would make the later rmdir of this folder fail. "packages"
            // itself is left to the folder pass in DoRemove.
            if (madeHere(r.path) && IsEmptyOrMissing(r.path + "/packages"))
                for (const auto& item : std::filesystem::directory_iterator(r.path, ec))
                    if (item.path().filename() != "packages")
                        std::filesystem::remove_all(item.path(), ec);
        } else if (r.kind == "apps") {
            RunTool({"update-desktop-database", r.path});
            const std::string cache = r.path + "/mimeinfo.cache";
            // The cache just rebuilt would keep an otherwise empty folder from being removed, so
            // it is deleted, and built again only if other entries remain.
            if (madeHere(r.path)) {
                ::unlink(cache.c_str());
                if (!IsEmptyOrMissing(r.path))
                    RunTool({"update-desktop-database", r.path});
            }
        } else if (r.kind == "fonts") {
            RunTool({"fc-cache", "-f", r.path});
        }
    }
}

CTaviRemoveApp::~CTaviRemoveApp()
{
    if (m_holdsAtom)
        SetGlobalAtom(UninstallerAtom, FALSE);
}

int CTaviRemoveApp::InitInstance()
{
    if (FindGlobalAtom(InstallerAtom) || !HoldSoleGlobalAtom(UninstallerAtom))
        return 0;
    // Set only after the atom was obtained, so that a run turned away above does not clear another
    // uninstaller's atom in the destructor.
    m_holdsAtom = true;
    for (;;) {
        if (!m_ui.ConfirmRemove())
            return 0;
        if (FindGlobalAtom(MainProgramAtom) &&
            AfxMessageBox("If Tavistrel is running, please shut it down and click OK to proceed.", MB_OKCANCEL) != IDOK)
            continue; // back to the dialog
        return OnRemove() ? 0 : 1;
    }
}

bool CTaviRemoveApp::OnRemove()
{
    const bool removed = DoRemove();
    AfxMessageBox(removed ? "Tavistrel has been remvoved" : "Operation aborted");
    return removed;
}

bool CTaviRemoveApp::DoRemove()
{
    notRemoved.clear();
    keptFolders.clear();
    // Waits at most 15 times 100 ms, 1.5 seconds, and then goes on even if the sender still runs.
    for (int i = 0; i < 15 && FindGlobalAtom(ReportSenderAtom); ++i)
        m_ui.Sleep(100);

    const CString folder = GetAppPathFolder();
    CInstallManifest manifest;
    const std::string manifestPath = OsPath(GetManifestPath());
    // Tested before the first deletion, so an abort here leaves the installation whole.
    if (folder.IsEmpty() || manifestPath.empty() || !manifest.Load(manifestPath)) {
        AfxMessageBox("Unable to locate application folder");
        return false;
    }

    std::vector<std::string> folders;
    for (const MANIFEST_RECORD& r : manifest.Records()) {
        // Folders are only collected here, because rmdir needs their files gone first. A file that
        // is already missing counts as removed, which lets a second run pass over it.
        if (r.kind == "folder") {
            folders.push_back(r.path);
        } else if (r.kind == "file" && ::unlink(r.path.c_str()) != 0 && errno != ENOENT) {
            notRemoved.push_back(r.path);
        }
    }
    // Runs after the files are unlinked, so the tools no longer find them, and before the folders
    // go, so generated files do not block rmdir.
    ForgetDesktopEntries(manifest, folders);
    // The manifest itself lies in the data folder, which comes out with the rest; it is
    // written again below if anything stays that a second run should still remove.
    ::unlink(manifestPath.c_str());
    // Deepest first, so a folder made for another comes out before it.
    std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) { return a > b; });
    for (const std::string& f : folders) {
        if (::rmdir(f.c_str()) == 0 || errno == ENOENT)
            continue;
        // With "/opt/t/data" already kept, "/opt/t" is not named, since "/opt/t/" begins that
        // path; "/opt/tx" would be. This relies on the deeper folders having come first.
        if (errno == ENOTEMPTY || errno == EEXIST) {
            // Only the folders that hold the user's files are named, not every folder above them.
            const bool above = std::any_of(keptFolders.begin(), keptFolders.end(),
                                           [&](const std::string& k) { return k.compare(0, f.size() + 1, f + "/") == 0; });
            if (!above)
                keptFolders.push_back(f);
        } else {
            notRemoved.push_back(f);
        }
    }

    if (!notRemoved.empty()) {
        CInstallManifest rest;
        // Everything that still exists is recorded again, kept folders included, not just the
        // paths that failed. lstat also finds a symbolic link whose target is gone.
        for (const MANIFEST_RECORD& r : manifest.Records()) {
            struct stat st{};
            if (::lstat(r.path.c_str(), &st) == 0)
                rest.Add(r.kind, r.path);
        }
        rest.Save(manifestPath);
        CString text = "These could not be removed:";
        for (const std::string& p : notRemoved)
            text += "\n" + FromOsPath(p);
        AfxMessageBox(text);
        return false;
    }
    if (!keptFolders.empty()) {
        CString text = "These folders hold files of your own and were left in place:";
        for (const std::string& p : keptFolders)
            text += "\n" + FromOsPath(p);
        AfxMessageBox(text, MB_ICONINFORMATION);
    }
    // The settings go only after success: a second run needs the folder and the manifest path from
    // them.
    DeleteAppPath();
    DeleteUninstallEntry();
    DeleteManifestPath();
    return true;
}
