// taviinstall: installs or updates TAVISTREL2 from the payload linked into it. Questions
// and messages go through AfxMessageBox; the install and update dialogs and the success
// dialog through IInstallerUi, so the whole sequence runs and is tested without a window.
//
// On Linux an installation under a prefix P is: the program and the two other companions
// in P/lib/tavistrel2 (the install folder), its data in P/share/tavistrel2 (the data
// folder), a desktop entry, MIME types and an icon for the desktop (under P/share for all
// users, else the user's XDG_DATA_HOME), the fonts in the user's font folder, and the
// record of all of it in the uninstall manifest. The sample scripts and budgets copied
// into the user's folders are the user's from then on: they are recorded apart (in
// samples.list beside the manifest), never overwritten by a later install, and never
// removed by the uninstaller.
#pragma once

#include "companions/installer/Payload.h"
#include "companions/shared/InstallManifest.h"
#include "common/FileVersion.h"

#include <string>

struct INSTALL_OPTIONS {
    bool startMenu = true, desktop = true, allUsers = true, sampleScripts = true, sampleBudgets = true,
         defaultFormats = true, programFiles = true;
};

class CTaviInstallApp;

class IInstallerUi {
public:
    virtual ~IInstallerUi() = default;
    // The install dialog (licence, " I accept", "Options...") or the update dialog; TRUE
    // when the user pressed "Install" / "Update", FALSE for "Cancel". Shown again when the
    // user cancels the running-program prompt that follows.
    virtual bool ConfirmInstall(CTaviInstallApp& app, bool update) = 0;
    // The success dialog with "Run Tavistrel now"; TRUE to start the program.
    virtual bool ShowSuccess(const CString& text) = 0;
};

class CTaviInstallApp {
public:
    CTaviInstallApp(const CPayload& payload, IInstallerUi& ui);
    ~CTaviInstallApp();

    // "/p" or "-p": the silent update; "--prefix DIR" chooses where a fresh install goes.
    void ParseCommandLine(const std::vector<std::string>& args);
    // The whole program; its exit status (0 installed or nothing to do, 1 failed).
    int InitInstance();
    void SetDefaults();
    // A fresh install's location (the options dialog's "Install to:").
    void SetPrefix(const std::string& path);
    const CPayload& Payload() const { return m_payload; }
    bool FindInstalledCopy();
    bool DoInstall();

    // The install steps, in order.
    bool InstallProgramFiles();
    bool InstallShortcuts();
    bool InstallSamples();
    bool InstallDataFiles();
    bool InstallFonts();

    INSTALL_OPTIONS options;
    std::string prefix;        // P
    std::string installFolder; // P/lib/tavistrel2
    std::string dataFolder;    // P/share/tavistrel2
    std::string scriptsFolder, budgetFolder;
    bool installed = false;
    bool updateMode = false;
    // The desktop's MIME, entry and font databases are brought up to date after the
    // files are in place (benchmarks time the install without them).
    bool updateDesktopDatabases = true;
    FILE_VERSION installedVersion, newVersion;

    // The prefix's install and data folders.
    static std::string InstallFolderOf(const std::string& prefix);
    static std::string DataFolderOf(const std::string& prefix);
    // The prefix of an install folder (its grandparent).
    static std::string PrefixOf(const std::string& installFolder);
    // The desktop entry written for an install folder.
    static std::string DesktopEntry(const std::string& installFolder);
    static std::string MimePackage();

private:
    int Run();
    // sample: a file for the user's folders, which an existing file of that name keeps,
    // and which goes into the samples' record instead of the manifest.
    bool WriteEntry(WORD id, const std::string& path, bool sample = false);
    bool WriteBytes(const BYTES& bytes, const std::string& path, bool readOnly, bool executable,
                    bool sample = false);
    // The record of the samples, beside the manifest (the record itself is the install's).
    bool SaveSamplesRecord();
    bool MakeFolders(const std::string& path);
    std::string DesktopDataFolder() const;
    void UpdateDatabase(const std::vector<std::string>& args) const;
    const char* FailedText() const;

    const CPayload& m_payload;
    IInstallerUi& m_ui;
    std::string m_tempFolder; // private, made with mkdtemp
    std::string m_prefixArgument;
    bool m_holdsAtom = false;
    bool m_keptNewer = false; // the user kept the newer installed program
    CInstallManifest m_manifest;
    CInstallManifest m_samples;
};

// Desktop entry values: a string value escaped, and an Exec argument quoted, as the
// desktop entry rules ask.
std::string DesktopQuoteExecArgument(const std::string& argument);
