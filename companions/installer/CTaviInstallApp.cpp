/*
 * Installs or updates the program: it finds an existing copy, settles folders and options, writes
 * the payload and records what it wrote. InitInstance guards against a second installer and calls
 * Run, which sets the defaults, asks through IInstallerUi unless updating silently, and calls
 * DoInstall. DoInstall does the program files first, then shortcuts, samples, data and fonts, and
 * saves the records last. MakeFolders and WriteBytes add to those records as they go, so the steps
 * must run between loading and saving them.
 */
#include "companions/installer/CTaviInstallApp.h"

#include "common/Folders.h"
#include "common/GlobalAtom.h"
#include "common/SafeBk0.h"
#include "companions/shared/InstallRecord.h"
#include "companions/shared/RunTool.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Encoding.h"
#include "platform/base/SpecialFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

const char* const kDesktopFile = "tavistrel2.desktop";
const char* const kRunningText = "If Tavistrel is running, please shut it down and click OK to proceed.";

// One row feeds both the MIME package and the desktop entry, so the type names in the two cannot
// drift apart.
struct MIME_TYPE {
    const char* type;
    const char* comment;
    const char* pattern;
};
const MIME_TYPE kMimeTypes[] = {
    {"application/x-tavistrel-script", "Tavistrel script", "*.scp"},
    {"application/x-tavistrel-script-backup", "Tavistrel script backup", "*.scb"},
    {"application/x-tavistrel-format", "Tavistrel script format", "*.stp"},
    {"application/x-tavistrel-breakdown", "Tavistrel breakdown grid", "*.bdn"},
    {"application/x-tavistrel-budget", "Tavistrel budget accounts", "*.bgt"},
    {"application/x-tavistrel-budget-table", "Tavistrel budget table", "*.btb"},
    {"application/x-tavistrel-budget-tokens", "Tavistrel budget tokens", "*.btk"},
    {"application/x-tavistrel-budget-fringes", "Tavistrel budget fringes", "*.bfr"},
    {"application/x-tavistrel-resource-costs", "Tavistrel resource costs", "*.rsc"},
};

bool IsFolder(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path)
{
    struct stat st{};
    // Looks at the link itself, so a link whose target is gone still counts as existing.
    return ::lstat(path.c_str(), &st) == 0;
}

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    // A relative value counts as unset, because MakeFolders refuses paths that are not absolute.
    return v && v[0] == '/' ? std::string(v) : std::string();
}

std::string Os(const CString& path) { return OsPath(path); }

std::string EscapeDesktopValue(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

} // namespace

// Applies two layers of escaping, the Exec quoting and then the entry's string escaping. The path
// /a$b becomes "/a\$b" and then "/a\\$b". A percent sign is doubled because Exec reads a single
// one as the start of a field code.
std::string DesktopQuoteExecArgument(const std::string& argument)
{
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    // The entry's own string escaping comes on top of the quoting.
    return EscapeDesktopValue(quoted);
}

CTaviInstallApp::CTaviInstallApp(const CPayload& payload, IInstallerUi& ui) : m_payload(payload), m_ui(ui) {}

CTaviInstallApp::~CTaviInstallApp()
{
    if (!m_tempFolder.empty()) {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_tempFolder, ec);
    }
    // Cleared only when this object took it, so an installer that was turned away does not release
    // the mark of the one running.
    if (m_holdsAtom)
        SetGlobalAtom(InstallerAtom, FALSE);
}

std::string CTaviInstallApp::InstallFolderOf(const std::string& prefix) { return prefix + "/lib/tavistrel2"; }
std::string CTaviInstallApp::DataFolderOf(const std::string& prefix) { return prefix + "/share/tavistrel2"; }

std::string CTaviInstallApp::PrefixOf(const std::string& installFolder)
{
    // Undoes InstallFolderOf: /opt/x/lib/tavistrel2 loses two levels and gives /opt/x.
    std::filesystem::path path(installFolder);
    return path.parent_path().parent_path().string();
}

void CTaviInstallApp::ParseCommandLine(const std::vector<std::string>& args)
{
    // A --prefix at the end without a value is ignored. Otherwise its value is consumed here and
    // made absolute against the current folder, since later steps need a full path.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "/p" || args[i] == "-p")
            updateMode = true;
        else if (args[i] == "--prefix" && i + 1 < args.size())
            m_prefixArgument = std::filesystem::absolute(args[++i]).lexically_normal().string();
    }
}

int CTaviInstallApp::InitInstance()
{
    // The uninstaller is checked first, so its presence ends the run before the installer's own
    // atom is taken. Being turned away gives exit code 0, not a failure.
    if (FindGlobalAtom(UninstallerAtom) || !HoldSoleGlobalAtom(InstallerAtom))
        return 0;
    m_holdsAtom = true;
    // The silent update asks nothing.
    if (!updateMode && FindGlobalAtom(MainProgramAtom) && AfxMessageBox(kRunningText, MB_OKCANCEL) != IDOK)
        return 0;
    return Run();
}

int CTaviInstallApp::Run()
{
    GetSafeBk0();
    // Must come before the questions: it sets installed, which ConfirmInstall receives and a
    // silent update requires.
    SetDefaults();
    if (!updateMode) {
        // Cancelling the running-program prompt asks the user interface to confirm again. The loop
        // ends when the interface refuses, or when the program is not running or the user clicks
        // OK. The check is repeated because the program may have been started since InitInstance.
        for (;;) {
            if (!m_ui.ConfirmInstall(*this, installed))
                return 0;
            // Cancel here goes back to the dialog.
            if (!FindGlobalAtom(MainProgramAtom) ||
                AfxMessageBox("If Tavistrel is running, please shut it down and click OK to proceed with the installation.",
                              MB_OKCANCEL) == IDOK)
                break;
        }
        // Asked once; the answer is kept, and the silent update never asks.
        if (!ReportsAnswered())
            SetReportsAgreed(AfxMessageBox("When Tavistrel meets an internal error it can send a diagnostic report (the "
                                           "program's recent steps and commands) to its maker. Send such reports?",
                                           MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES);
        return DoInstall() ? 0 : 1;
    }
    if (!installed) {
        AfxMessageBox("Could not locate install folder");
        return 1;
    }
    if (!DoInstall()) {
        AfxMessageBox("Update failed");
        return 1;
    }
    return 0;
}

void CTaviInstallApp::SetDefaults()
{
    // The form's "Defaults" runs this method again, so the temporary folder is made once and kept.
    // If mkdtemp fails the name stays empty, which InstallProgramFiles checks when it needs the
    // folder.
    if (m_tempFolder.empty()) {
        std::string base = Env("TMPDIR");
        if (base.empty())
            base = "/tmp";
        std::string pattern = base + "/taviinstall.XXXXXX";
        if (::mkdtemp(pattern.data()))
            m_tempFolder = pattern;
    }
    // A found copy fixes the prefix and overrides --prefix, so an update stays where the program
    // is.
    installed = FindInstalledCopy();
    if (installed)
        prefix = PrefixOf(Os(GetAppPathFolder()));
    else if (!m_prefixArgument.empty())
        prefix = m_prefixArgument;
    else
        prefix = Os(GetHomeFolder()) + "/.local";
    while (prefix.size() > 1 && prefix.back() == '/')
        prefix.pop_back();
    installFolder = installed ? Os(GetAppPathFolder()) : InstallFolderOf(prefix);
    dataFolder = DataFolderOf(prefix);
    scriptsFolder = Os(GetScriptsInitialDir());
    budgetFolder = Os(GetBudgetInitialDir());
    // Shortcuts, samples and default formats are on for a first install. An update starts with
    // them off, so it does not bring back things the user may have removed.
    const bool fresh = !installed && !updateMode;
    options = INSTALL_OPTIONS{};
    options.startMenu = options.desktop = options.sampleScripts = options.sampleBudgets = options.defaultFormats = fresh;
    options.allUsers = options.programFiles = true;
}

void CTaviInstallApp::SetPrefix(const std::string& path)
{
    // An empty path or an installed copy leaves the folders as they are. Otherwise the prefix and
    // both folders derived from it change together, as later steps read them separately.
    if (path.empty() || installed)
        return;
    prefix = std::filesystem::absolute(path).lexically_normal().string();
    while (prefix.size() > 1 && prefix.back() == '/')
        prefix.pop_back();
    installFolder = InstallFolderOf(prefix);
    dataFolder = DataFolderOf(prefix);
}

bool CTaviInstallApp::FindInstalledCopy()
{
    const CString folder = GetAppPathFolder();
    // Zeroed first, so a failed lookup leaves no version from an earlier call. A recorded folder
    // alone is not enough; a version must also be found for the program in it.
    installedVersion = FILE_VERSION{};
    return !folder.IsEmpty() && GetFileVersion(folder + "/TAVISTREL2", installedVersion);
}

bool CTaviInstallApp::MakeFolders(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return false;
    // For /a/b/c this tries /a, /a/b and /a/b/c in turn. Just the folders made here enter the
    // manifest, so ones that existed before are not listed as the installer's. After a failure,
    // those already made stay in place and listed.
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/')
            continue;
        const std::string part = path.substr(0, pos);
        if (::mkdir(part.c_str(), 0755) == 0)
            m_manifest.Add("folder", part);
        else if (errno != EEXIST || !IsFolder(part))
            return false;
    }
    return true;
}

// Replaces the file through a temporary one and records it after success: samples in m_samples,
// the rest in m_manifest. A sample that already exists gives true without being recorded, so the
// installer claims just what it wrote.
bool CTaviInstallApp::WriteBytes(const BYTES& bytes, const std::string& path, bool readOnly, bool executable,
                                 bool sample)
{
    // A sample in the user's folder is theirs, edited or not: it stays as it is.
    if (sample && Exists(path))
        return true;
    // A read-only copy of an earlier install stays as it is.
    if (Exists(path) && ::access(path.c_str(), W_OK) != 0)
        return false;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // The temporary file lies in the target's own folder because rename works only within one file
    // system. It swaps the file in one step, so a reader sees the old file or the new one, not a
    // part.
    std::string temporary = folder + "/.tavi.XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = bytes.empty() || ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    // The test of ok stands last here and on the next line, so that the sync and the close run
    // even after a failed write.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // mkostemp makes the file private to its owner, so the final mode is set before the rename.
    // Read-only wins over executable.
    const mode_t mode = readOnly ? 0444 : executable ? 0755 : 0644;
    ok = ok && ::chmod(temporary.c_str(), mode) == 0 && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    (sample ? m_samples : m_manifest).Add("file", path);
    return true;
}

bool CTaviInstallApp::WriteEntry(WORD id, const std::string& path, bool sample)
{
    const PAYLOAD_ENTRY* entry = FindPayloadEntry(id);
    BYTES bytes;
    if (!entry || !m_payload.Contents(id, bytes))
        return false;
    // A new program in the payload must be added here, or it is written without the execute
    // permission.
    const bool executable = id == RES_PROGRAM || id == RES_REPORTER || id == RES_UNINSTALLER;
    return WriteBytes(bytes, path, entry->readOnly, executable, sample);
}

bool CTaviInstallApp::SaveSamplesRecord()
{
    if (m_samples.Records().empty())
        return true;
    const std::string path = dataFolder + "/samples.list";
    // An update adds to the record of the installation it updates.
    CInstallManifest record;
    record.Load(path);
    for (const MANIFEST_RECORD& r : m_samples.Records())
        record.Add(r.kind, r.path);
    if (!record.Save(path))
        return false;
    // The list itself goes into the manifest, while the samples are named in the list alone.
    m_manifest.Add("file", path);
    return true;
}

bool CTaviInstallApp::InstallProgramFiles()
{
    if (!options.programFiles)
        return true;
    if (!MakeFolders(installFolder) || !CreateFolder(FromOsPath(installFolder)))
        return false;
    const std::string program = installFolder + "/TAVISTREL2";
    if (installed) {
        // The new program is unpacked into the private temporary folder first; it is only
        // compared there, never run.
        const std::string staged = m_tempFolder + "/TAVISTREL2";
        BYTES bytes, version;
        if (m_tempFolder.empty() || !m_payload.Contents(RES_PROGRAM, bytes)) {
            AfxMessageBox("Unable to extract executable to temp folder.");
            return false;
        }
        newVersion = FILE_VERSION{};
        // Only the version data goes to the temporary folder, next to the staged name; the
        // program's bytes stay in memory for WriteBytes.
        if (m_payload.Contents(RES_PROGRAM_VERSION, version)) {
            FILE* f = std::fopen((staged + ".version").c_str(), "wb");
            if (f) {
                std::fwrite(version.data(), 1, version.size(), f);
                std::fclose(f);
            }
        }
        // The high part decides and the low part breaks a tie: with equal high parts, a low part
        // of 3 is older than an installed 5. If no version can be read, the check is passed over
        // and the install goes on.
        if (GetFileVersion(FromOsPath(staged), newVersion) &&
            (newVersion.dwFileVersionMS < installedVersion.dwFileVersionMS ||
             (newVersion.dwFileVersionMS == installedVersion.dwFileVersionMS &&
              newVersion.dwFileVersionLS < installedVersion.dwFileVersionLS))) {
            // A silent update never goes back to an older version.
            if (updateMode ||
                AfxMessageBox("Your current Tavistrel installation is newer than the version you're installing now. "
                              "Do you wish to revert to this older version?",
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
                m_keptNewer = true;
                return false;
            }
        }
        if (!WriteBytes(bytes, program, false, true)) {
            AfxMessageBox("Unable to copy executable from temp folder to installation folder.");
            return false;
        }
    } else if (!WriteEntry(RES_PROGRAM, program)) {
        AfxMessageBox("Unable to extract executable to installation folder.");
        return false;
    }
    SetAppPath(FromOsPath(installFolder));
    bool ok = true;
    // WriteEntry stands before ok, so one failure does not keep the other files from being
    // written.
    for (WORD id : {RES_PROGRAM_VERSION, RES_HELP, RES_LICENSE})
        if (m_payload.Has(id))
            ok = WriteEntry(id, installFolder + "/" + FindPayloadEntry(id)->name) && ok;
    return ok;
}

std::string CTaviInstallApp::DesktopDataFolder() const
{
    if (options.allUsers)
        return prefix + "/share";
    std::string data = Env("XDG_DATA_HOME");
    return data.empty() ? Os(GetHomeFolder()) + "/.local/share" : data;
}

void CTaviInstallApp::UpdateDatabase(const std::vector<std::string>& args) const
{
    // The tool's result is not used, so its failure does not fail the install.
    if (updateDesktopDatabases)
        RunTool(args);
}

std::string CTaviInstallApp::DesktopEntry(const std::string& installFolder)
{
    std::string types;
    for (const MIME_TYPE& m : kMimeTypes)
        types += std::string(m.type) + ";";
    // Exec is a command line and needs the argument quoting; Path is a plain string and takes the
    // string escaping alone.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Tavistrel Zelk\n"
           "GenericName=Screenwriting\n"
           "Comment=Launches Tavistrel Zelk Edition Beta\n"
           "Exec=" + DesktopQuoteExecArgument(installFolder + "/TAVISTREL2") + " %f\n"
           "Path=" + EscapeDesktopValue(installFolder) + "\n"
           "Icon=tavistrel2\n"
           "Terminal=false\n"
           "Categories=Office;WordProcessor;\n"
           "MimeType=" + types + "\n";
}

std::string CTaviInstallApp::MimePackage()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const MIME_TYPE& m : kMimeTypes)
        xml += std::string("  <mime-type type=\"") + m.type + "\">\n    <comment>" + m.comment +
               "</comment>\n    <icon name=\"tavistrel2\"/>\n    <glob pattern=\"" + m.pattern + "\"/>\n  </mime-type>\n";
    return xml + "</mime-info>\n";
}

// A line break in the path would end the entry's line early, so such a path is refused before
// anything is written. File types are registered with the program files, even when no shortcut is
// chosen.
bool CTaviInstallApp::InstallShortcuts()
{
    // Only files we own are written: for all users under the prefix, else in the user's
    // data folder; a desktop with a path that cannot be written into an entry gets none.
    if (installFolder.find_first_of("\r\n") != std::string::npos)
        return false;
    const std::string share = DesktopDataFolder();
    bool ok = true;
    if (options.programFiles) {
        const std::string mime = share + "/mime", icons = share + "/icons/hicolor/scalable/apps";
        const std::string xml = MimePackage();
        const bool mimeOk = MakeFolders(mime + "/packages") &&
                            WriteBytes(BYTES(xml.begin(), xml.end()), mime + "/packages/tavistrel2.xml", false, false);
        if (mimeOk) {
            m_manifest.Add("mime", mime);
            UpdateDatabase({"update-mime-database", mime});
        }
        const bool iconOk = !m_payload.Has(RES_ICON) || (MakeFolders(icons) && WriteEntry(RES_ICON, icons + "/tavistrel2.svg"));
        if (!mimeOk || !iconOk) {
            AfxMessageBox("Unable to register the Tavistrel file types.");
            ok = false;
        }
    }
    if (!options.desktop && !options.startMenu)
        return ok;
    const std::string entry = DesktopEntry(installFolder);
    const BYTES bytes(entry.begin(), entry.end());
    bool desktopOk = true, menuOk = true;
    if (options.startMenu) {
        const std::string apps = share + "/applications";
        menuOk = MakeFolders(apps) && WriteBytes(bytes, apps + "/" + kDesktopFile, false, false);
        if (menuOk) {
            m_manifest.Add("apps", apps);
            UpdateDatabase({"update-desktop-database", apps});
            // One call names the desktop file and then the whole type table, making the program
            // the default handler for its own files.
            std::vector<std::string> args = {"xdg-mime", "default", kDesktopFile};
            for (const MIME_TYPE& m : kMimeTypes)
                args.push_back(m.type);
            UpdateDatabase(args);
        }
    }
    if (options.desktop) {
        std::string desktop = Env("XDG_DESKTOP_DIR");
        if (desktop.empty())
            desktop = Os(GetHomeFolder()) + "/Desktop";
        // The desktop copy gets the execute permission, which desktops commonly require before
        // they start an entry from there; the menu copy is written without it.
        desktopOk = MakeFolders(desktop) && WriteBytes(bytes, desktop + "/" + kDesktopFile, false, true);
    }
    if (!desktopOk)
        AfxMessageBox(!menuOk ? "Failed to create shortcuts" : "Failed to create desktop shortcut");
    else if (!menuOk)
        AfxMessageBox("Failed to create start-menu shortcut");
    return ok && desktopOk && menuOk;
}

bool CTaviInstallApp::InstallSamples()
{
    if (!options.sampleScripts && !options.sampleBudgets)
        return true;
    bool ok = true;
    // Passes sample as true, so files the user already has are kept. A failure clears ok without
    // stopping the loop.
    auto writeAll = [&](PAYLOAD_FOLDER folder, const std::string& target) {
        for (const PAYLOAD_ENTRY& e : PayloadTable())
            if (e.folder == folder && m_payload.Has(e.id))
                ok = WriteEntry(e.id, target + "/" + e.name, true) && ok;
    };
    if (options.sampleScripts) {
        if (!MakeFolders(scriptsFolder))
            return false;
        writeAll(FOLDER_SCRIPTS, scriptsFolder);
    }
    if (options.sampleBudgets) {
        if (!MakeFolders(budgetFolder))
            return false;
        writeAll(FOLDER_BUDGET, budgetFolder);
    }
    return ok;
}

bool CTaviInstallApp::InstallDataFiles()
{
    if (!MakeFolders(dataFolder))
        return false;
    bool ok = true;
    for (const PAYLOAD_ENTRY& e : PayloadTable()) {
        // The data, and the two companion programs, which go beside the main program.
        const bool companion = e.id == RES_REPORTER || e.id == RES_UNINSTALLER;
        if ((e.folder != FOLDER_DATA && !companion) || !m_payload.Has(e.id))
            continue;
        if ((e.option == WHEN_PROGRAM_FILES && !options.programFiles) ||
            (e.option == WHEN_DEFAULT_FORMATS && !options.defaultFormats))
            continue;
        const std::string path = (e.folder == FOLDER_INSTALL ? installFolder : dataFolder) + "/" + e.name;
        const bool written = WriteEntry(e.id, path);
        // The uninstall entry is made only after its program was written, so it does not point at
        // a file that failed to arrive.
        if (e.id == RES_UNINSTALLER) {
            if (written)
                WriteUninstallEntry(FromOsPath(path));
            else
                AfxMessageBox("Unable to install the uninstall program.");
        }
        ok = written && ok;
    }
    return ok;
}

bool CTaviInstallApp::InstallFonts()
{
    // Fonts go to the user's own data folder, whatever the prefix or the all-users choice says.
    std::string data = Env("XDG_DATA_HOME");
    if (data.empty())
        data = Os(GetHomeFolder()) + "/.local/share";
    const std::string fonts = data + "/fonts/tavistrel2";
    bool any = false, ok = MakeFolders(fonts);
    for (const PAYLOAD_ENTRY& e : PayloadTable()) {
        // After the first failure, the folder's included, the remaining fonts are skipped, unlike
        // the data files, which are each tried.
        if (!ok || e.folder != FOLDER_FONTS || !m_payload.Has(e.id))
            continue;
        ok = WriteEntry(e.id, fonts + "/" + e.name);
        any = true;
    }
    if (!ok) {
        AfxMessageBox("Unable to install the Tavistrel fonts.");
        return false;
    }
    if (any) {
        m_manifest.Add("fonts", fonts);
        UpdateDatabase({"fc-cache", "-f", fonts});
    }
    return true;
}

const char* CTaviInstallApp::FailedText() const { return installed ? "Update failed" : "Installation failed"; }

bool CTaviInstallApp::DoInstall()
{
    // An update adds to the manifest of the installation it updates.
    const std::string manifestPath = dataFolder + "/uninstall.manifest";
    m_manifest = CInstallManifest();
    m_samples = CInstallManifest();
    // Loading prefers the recorded manifest path and falls back to the default place, while saving
    // below uses the default place.
    if (installed)
        m_manifest.Load(Os(GetManifestPath()).empty() ? manifestPath : Os(GetManifestPath()));

    m_keptNewer = false;
    // A failed program step ends the install before shortcuts or data are written and before the
    // manifest is saved.
    if (!InstallProgramFiles()) {
        // Said once: by Run for the silent update; not at all when the user kept the newer copy.
        if (!updateMode && !m_keptNewer)
            AfxMessageBox(FailedText());
        return false;
    }
    // From here on each step runs even if an earlier one failed, and ok gathers the failures.
    bool ok = InstallShortcuts();
    ok = InstallSamples() && ok;
    ok = InstallDataFiles() && ok;
    ok = InstallFonts() && ok;
    // Must come before the manifest is saved, since it adds samples.list to it.
    ok = (!IsFolder(dataFolder) || SaveSamplesRecord()) && ok;
    SetScriptsInitialDir(FromOsPath(scriptsFolder));
    SetBudgetInitialDir(FromOsPath(budgetFolder));

    // Saved even after failed steps, so that what was written is on record.
    if (IsFolder(dataFolder) && m_manifest.Save(manifestPath))
        SetManifestPath(FromOsPath(manifestPath));
    else
        ok = false;
    if (!ok) {
        // A silent update says so once, in Run.
        if (!updateMode)
            AfxMessageBox(FailedText());
        return false;
    }
    // The interface shows the text, and its answer decides whether the program starts.
    if (m_ui.ShowSuccess(installed ? "Update complete!" : "Installation complete!"))
        StartProgram(installFolder + "/TAVISTREL2", installFolder);
    return true;
}
