// The installer and the uninstaller through their windows, driven as a user drives them:
// the real payload of this build goes into a temporary prefix under a fresh HOME.
#include "companions/installer/ui/COptionsDlg.h"
#include "companions/installer/ui/CSuccessDlg.h"
#include "companions/installer/ui/CTaviInstallDlg.h"
#include "companions/installer/ui/CTaviUpdateDlg.h"
#include "companions/installer/ui/CWxInstallerUi.h"
#include "companions/shared/InstallRecord.h"
#include "companions/shared/ui/CompanionToolkit.h"
#include "companions/uninstaller/ui/CRemoveDlg.h"
#include "companions/uninstaller/ui/CWxRemoveUi.h"
#include "platform/base/CSettingsStore.h"
#include "platform/ui/UiMessageBox.h"
#include "tests/companions/CompanionFixture.h"
#include "tests/companions/ui/ScriptedWindows.h"
#include "tests/support/MessageRecorder.h"
#include "tests/ui/UiHarness.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

// X11 last: its macros would clash with the toolkit's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

using namespace testsupport;
using namespace uitest;

namespace {

std::string Prefix() { return std::string(std::getenv("HOME")) + "/opt"; }
std::string Folder() { return Prefix() + "/lib/tavistrel2"; }
std::string Data() { return Prefix() + "/share/tavistrel2"; }

const BYTES& BuiltPayload()
{
    static const BYTES block = testenv::ReadFile(TAVI_PAYLOAD_BLOCK);
    return block;
}

template <class T> T* Control(wxWindow* dialog, int id) { return dynamic_cast<T*>(dialog->FindWindow(id)); }

SCRIPT_STEP WhenShown(const std::string& name, std::function<bool()> ready, std::function<void()> act)
{
    return SCRIPT_STEP{name, std::move(ready), std::move(act)};
}

// A message box with `text` is answered with the button `label`; its text is kept.
SCRIPT_STEP Answer(const std::string& text, const std::string& label, std::string screenshot = "",
                   std::string* shown = nullptr)
{
    return SCRIPT_STEP{"message \"" + text + "\"", [text] { return FindMessageBox(text) != nullptr; },
                       [=] {
                           GtkWidget* box = FindMessageBox(text);
                           if (shown)
                               *shown = MessageBoxText(box);
                           if (!screenshot.empty()) {
                               Pump(300); // drawn, also behind a busy install
                               SaveScreenshot(screenshot);
                           }
                           EXPECT_TRUE(ClickButton(box, label)) << label;
                       }};
}

class CompanionWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(BuiltPayload().empty()) << TAVI_PAYLOAD_BLOCK;
        ASSERT_TRUE(m_payload.Parse(BuiltPayload().data(), BuiltPayload().size()));
        InstallWxMessageBoxes("Tavistrel", CompanionMessageParent);
    }

    // The installer with its windows, started with `args`; its exit status.
    int RunWindowedInstaller(const std::vector<std::string>& args, const std::vector<SCRIPT_STEP>& steps)
    {
        int status = -1;
        const std::vector<std::string> missing = RunScripted(
            [&] {
                CWxInstallerUi ui(m_payload);
                CTaviInstallApp app(m_payload, ui);
                app.ParseCommandLine(args);
                status = app.InitInstance();
            },
            steps);
        EXPECT_TRUE(missing.empty()) << "never came: " << missing.front();
        return status;
    }

    // A console install of the build's payload, as a start for the update and removal.
    void InstallQuietly()
    {
        MessageRecorder boxes(IDNO);
        RecordingInstallUi ui;
        ASSERT_EQ(RunInstaller(BuiltPayload(), ui, {"--prefix", Prefix()}), 0) << boxes.Last();
    }

    CPayload m_payload;
};

} // namespace

TEST_F(CompanionWindows, AFreshInstallRunsThroughTheInstallOptionsAndSuccessDialogs)
{
    std::string success;
    const int status = RunWindowedInstaller(
        {"--prefix", Prefix()},
        {WhenShown("install dialog", [] { return FindShown<CTaviInstallDlg>() != nullptr; },
                   [] {
                       auto* dlg = FindShown<CTaviInstallDlg>();
                       SaveScreenshot("installer-install");
                       EXPECT_EQ(dlg->GetTitle(), "Install Tavistrel Zelk Beta");
                       EXPECT_FALSE(dlg->GetOkButton()->IsEnabled()) << "Install before the licence is accepted";
                       const wxString license = Control<wxTextCtrl>(dlg, CTaviInstallDlg::ID_LICENSE)->GetValue();
                       EXPECT_TRUE(license.StartsWith("Tavistrel Zelk Edition Beta: license agreement\n")) << license;
                       EXPECT_EQ(license.Find("\\par"), wxNOT_FOUND) << "RTF shown raw";
                       Click(dlg->FindWindow(CWelcomeDlg::ID_OPTIONS));
                   }),
         WhenShown("options dialog", [] { return FindShown<COptionsDlg>() != nullptr; },
                   [] {
                       auto* dlg = FindShown<COptionsDlg>();
                       auto* folder = Control<wxTextCtrl>(dlg, COptionsDlg::ID_FOLDER);
                       auto* allUsers = Control<wxRadioButton>(dlg, COptionsDlg::ID_ALL_USERS);
                       EXPECT_EQ(folder->GetValue().utf8_string(), Prefix());
                       for (int id : {COptionsDlg::ID_START_MENU, COptionsDlg::ID_DESKTOP, COptionsDlg::ID_SAMPLE_SCRIPTS,
                                      COptionsDlg::ID_SAMPLE_BUDGETS, COptionsDlg::ID_PROGRAM_FILES,
                                      COptionsDlg::ID_DEFAULT_FORMATS})
                           EXPECT_TRUE(Control<wxCheckBox>(dlg, id)->GetValue()) << id;
                       EXPECT_TRUE(allUsers->GetValue());
                       // "Program files" off disables the location; on again enables it.
                       Click(dlg->FindWindow(COptionsDlg::ID_PROGRAM_FILES));
                       EXPECT_FALSE(folder->IsEnabled());
                       EXPECT_FALSE(dlg->FindWindow(COptionsDlg::ID_BROWSE)->IsEnabled());
                       Click(dlg->FindWindow(COptionsDlg::ID_PROGRAM_FILES));
                       EXPECT_TRUE(folder->IsEnabled());
                       // No shortcut at all disables the choice of users.
                       Click(dlg->FindWindow(COptionsDlg::ID_DESKTOP));
                       Click(dlg->FindWindow(COptionsDlg::ID_START_MENU));
                       EXPECT_FALSE(allUsers->IsEnabled());
                       Click(dlg->FindWindow(COptionsDlg::ID_START_MENU));
                       EXPECT_TRUE(allUsers->IsEnabled());
                       // Only the user's own menu gets the entry; no desktop shortcut.
                       Click(dlg->FindWindow(COptionsDlg::ID_CURRENT_USER));
                       SaveScreenshot("installer-options");
                       Click(dlg->FindWindow(wxID_OK));
                   }),
         WhenShown("install dialog again", [] { return !FindShown<COptionsDlg>() && FindShown<CTaviInstallDlg>(); },
                   [] {
                       auto* dlg = FindShown<CTaviInstallDlg>();
                       Click(dlg->FindWindow(CTaviInstallDlg::ID_ACCEPT));
                       EXPECT_TRUE(dlg->GetOkButton()->IsEnabled());
                       SaveScreenshot("installer-accepted");
                       Click(dlg->GetOkButton());
                   }),
         Answer("diagnostic report", "Yes", "installer-reports-question"),
         WhenShown("success dialog", [] { return FindShown<CSuccessDlg>() != nullptr; },
                   [&] {
                       auto* dlg = FindShown<CSuccessDlg>();
                       success = Control<wxStaticText>(dlg, CSuccessDlg::ID_TEXT)->GetLabel().utf8_string();
                       EXPECT_TRUE(dlg->RunChecked());
                       SaveScreenshot("installer-success");
                       Click(dlg->FindWindow(CSuccessDlg::ID_RUN));
                       EXPECT_FALSE(dlg->RunChecked());
                       Click(dlg->FindWindow(wxID_OK));
                   })});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(success, "Installation complete!");
    EXPECT_EQ(::access((Folder() + "/TAVISTREL2").c_str(), X_OK), 0);
    EXPECT_TRUE(FileExists(Data() + "/Main.dct"));
    EXPECT_TRUE(ReportsAgreed());
    // The options chosen: the user's own menu, no desktop shortcut.
    EXPECT_TRUE(FileExists(std::string(std::getenv("XDG_DATA_HOME")) + "/applications/tavistrel2.desktop"));
    EXPECT_FALSE(FileExists(Prefix() + "/share/applications/tavistrel2.desktop"));
    EXPECT_FALSE(FileExists(std::string(std::getenv("HOME")) + "/Desktop/tavistrel2.desktop"));
}

TEST_F(CompanionWindows, AnUpdateRefusesToMoveAsksBeforeADowngradeAndKeepsTheUsersFiles)
{
    InstallQuietly();
    ProgramStore().SetString("Settings", "TopTabs", "1");
    testenv::WriteFile(Data() + "/Mine.stp", TextBytes("my format"));
    // The installed copy claims to be newer than this build.
    testenv::WriteFile(Folder() + "/TAVISTREL2.version", TextBytes("9.9.9.9\n"));
    const BYTES program = testenv::ReadFile(Folder() + "/TAVISTREL2");

    std::string refusal;
    int status = RunWindowedInstaller(
        {}, {WhenShown("update dialog", [] { return FindShown<CTaviUpdateDlg>() != nullptr; },
                       [] {
                           auto* dlg = FindShown<CTaviUpdateDlg>();
                           SaveScreenshot("installer-update");
                           EXPECT_EQ(dlg->GetTitle(), "Update Tavistrel Zelk Beta");
                           Click(dlg->FindWindow(CWelcomeDlg::ID_OPTIONS));
                       }),
             WhenShown("options of an update", [] { return FindShown<COptionsDlg>() != nullptr; },
                       [] {
                           auto* dlg = FindShown<COptionsDlg>();
                           // An update installs no shortcuts, samples or formats by default.
                           for (int id : {COptionsDlg::ID_START_MENU, COptionsDlg::ID_DESKTOP,
                                          COptionsDlg::ID_SAMPLE_SCRIPTS, COptionsDlg::ID_SAMPLE_BUDGETS,
                                          COptionsDlg::ID_DEFAULT_FORMATS})
                               EXPECT_FALSE(Control<wxCheckBox>(dlg, id)->GetValue()) << id;
                           EXPECT_TRUE(Control<wxCheckBox>(dlg, COptionsDlg::ID_PROGRAM_FILES)->GetValue());
                           Click(dlg->FindWindow(COptionsDlg::ID_BROWSE));
                       }),
             Answer("already installed", "OK", "installer-browse-refused", &refusal),
             WhenShown("options after the refusal", [] { return FindShown<COptionsDlg>() != nullptr; },
                       [] { Click(FindShown<COptionsDlg>()->FindWindow(wxID_CANCEL)); }),
             WhenShown("update dialog again", [] { return !FindShown<COptionsDlg>() && FindShown<CTaviUpdateDlg>(); },
                       [] { Click(FindShown<CTaviUpdateDlg>()->GetOkButton()); }),
             Answer("newer than the version you're installing", "No", "installer-downgrade-question")});
    EXPECT_EQ(status, 1);
    EXPECT_NE(refusal.find("you must uninstall first"), std::string::npos) << refusal;
    EXPECT_EQ(ReadText(Folder() + "/TAVISTREL2.version"), "9.9.9.9\n");
    EXPECT_EQ(testenv::ReadFile(Folder() + "/TAVISTREL2"), program);

    // An older installed copy is updated without a question.
    testenv::WriteFile(Folder() + "/TAVISTREL2.version", TextBytes("1.0.0.0\n"));
    std::string success;
    status = RunWindowedInstaller(
        {}, {WhenShown("update dialog", [] { return FindShown<CTaviUpdateDlg>() != nullptr; },
                       [] { Click(FindShown<CTaviUpdateDlg>()->GetOkButton()); }),
             WhenShown("success dialog", [] { return FindShown<CSuccessDlg>() != nullptr; }, [&] {
                 auto* dlg = FindShown<CSuccessDlg>();
                 success = Control<wxStaticText>(dlg, CSuccessDlg::ID_TEXT)->GetLabel().utf8_string();
                 Click(dlg->FindWindow(CSuccessDlg::ID_RUN));
                 Click(dlg->FindWindow(wxID_OK));
             })});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(success, "Update complete!");
    EXPECT_NE(ReadText(Folder() + "/TAVISTREL2.version"), "1.0.0.0\n");
    CString tabs;
    ProgramStore().QueryString("Settings", "TopTabs", tabs);
    EXPECT_EQ(tabs, "1");
    EXPECT_EQ(ReadText(Data() + "/Mine.stp"), "my format");
}

TEST_F(CompanionWindows, TheRemoveDialogRemovesTheInstallationAndKeepsTheUsersFile)
{
    InstallQuietly();
    testenv::WriteFile(Folder() + "/notes.txt", TextBytes("mine"));
    std::string kept, done;
    int status = -1;
    const std::vector<std::string> missing = RunScripted(
        [&] {
            CWxRemoveUi ui;
            CTaviRemoveApp app(ui);
            status = app.InitInstance();
        },
        {WhenShown("remove dialog", [] { return FindShown<CRemoveDlg>() != nullptr; },
                   [] {
                       SaveScreenshot("uninstaller-remove");
                       Click(FindShown<CRemoveDlg>()->FindWindow(wxID_OK));
                   }),
         Answer("files of your own", "OK", "uninstaller-kept", &kept),
         Answer("has been remvoved", "OK", "uninstaller-done", &done)});
    EXPECT_TRUE(missing.empty()) << "never came: " << missing.front();
    EXPECT_EQ(status, 0);
    // Only the folder with the user's file is named; the folders above it stay unsaid.
    EXPECT_EQ(kept, "These folders hold files of your own and were left in place:\n" + Folder());
    EXPECT_FALSE(FileExists(Data())) << "the data folder stays behind for its manifest";
    EXPECT_FALSE(FileExists(Folder() + "/TAVISTREL2"));
    EXPECT_FALSE(FileExists(Data() + "/Main.dct"));
    EXPECT_EQ(ReadText(Folder() + "/notes.txt"), "mine");
    EXPECT_TRUE(GetAppPathFolder().IsEmpty());
}

namespace {

std::string WindowTitle(Display* display, Window window)
{
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False), utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, name, 0, 256, False, utf8, &type, &format, &items, &after, &data) ==
            Success &&
        data)
        title.assign(reinterpret_cast<char*>(data), items);
    if (data)
        XFree(data);
    return title;
}

} // namespace

TEST_F(CompanionWindows, TheInstalledProgramStartsItsWindowFromThePrefix)
{
    InstallQuietly();
    const std::string program = Folder() + "/TAVISTREL2";
    ASSERT_EQ(::access(program.c_str(), X_OK), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The installed program finds its data beside itself, not in the build.
        ::unsetenv("TAVI_SHARE_DIR");
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    Display* display = gdk_x11_get_default_xdisplay();
    Window window = 0;
    int raw = 0;
    pid_t ended = 0;
    for (int i = 0; i < 100 && !window && (ended = ::waitpid(pid, &raw, WNOHANG)) == 0; ++i) {
        Pump(100);
        window = Window(WindowOfProcess(pid));
    }
    EXPECT_EQ(ended, 0) << "the installed program ended: " << (WIFEXITED(raw) ? WEXITSTATUS(raw) : -1);
    EXPECT_NE(window, Window(0)) << "no window within 10 s";
    if (window) {
        Pump(1500); // its first paint
        SaveScreenshot("installed-program");
        EXPECT_NE(WindowTitle(display, window).find("Tavistrel"), std::string::npos) << WindowTitle(display, window);
    }
    // Asked to end, as a session ends; killed if it does not.
    if (ended == 0) {
        ::kill(pid, SIGTERM);
        for (int i = 0; i < 50 && ::waitpid(pid, &raw, WNOHANG) == 0; ++i)
            Pump(100);
        if (::kill(pid, 0) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &raw, 0);
        }
    }
}
