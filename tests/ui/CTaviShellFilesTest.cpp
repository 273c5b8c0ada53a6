// The shell's files as the writer meets them: the title bar after Save As and Import, a
// wrong password on File Open and at start-up, and the backups of unsaved work offered
// at the next start. The message boxes here are the toolkit's own, shown and answered on
// the screen, so that the screenshots show what the writer sees.
#include "app/ui/CFilePasswordWnd.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "resources/CommandIds.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/ProgramProcess.h"
#include "tests/ui/ShellFixture.h"

#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

using uitest::RunLoopFor;

namespace {

// The file dialog answers this path (with the first filter) and keeps what it was asked.
struct AnsweredFileDialog {
    explicit AnsweredFileDialog(const std::string& path)
    {
        m_previous = SetFileDialogRunner([this, path](const FILE_DIALOG_REQUEST& r) {
            asked.push_back(r);
            return FILE_DIALOG_ANSWER{true, CString(path.c_str()), 1};
        });
    }
    ~AnsweredFileDialog() { SetFileDialogRunner(std::move(m_previous)); }
    std::vector<FILE_DIALOG_REQUEST> asked;

private:
    FileDialogRunner m_previous;
};

// Drives each password window as it comes up with the next step; a step's last act is
// the key or click that closes the window.
class PasswordWindows {
public:
    using STEP = std::function<void(CFilePasswordWnd&)>;
    explicit PasswordWindows(std::vector<STEP> steps) : m_steps(std::move(steps))
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
        m_timer.StartOnce(200);
    }
    size_t driven = 0;

private:
    void Poll()
    {
        // A window driven already carries a name of its own: the next one may come up at
        // once, in the same place.
        CFilePasswordWnd* shown = nullptr;
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* wnd = dynamic_cast<CFilePasswordWnd*>(top); wnd && wnd->IsShown() && wnd->GetName() != kDriven)
                shown = wnd;
        if (shown && driven < m_steps.size()) {
            shown->SetName(kDriven);
            RunLoopFor(150);
            STEP& step = m_steps[driven++];
            m_timer.StartOnce(100);
            step(*shown);
            return;
        }
        m_timer.StartOnce(100);
    }
    static constexpr const char* kDriven = "driven by the test";
    std::vector<STEP> m_steps;
    wxTimer m_timer;
};

// Types into the password window and presses Return (a screenshot first when named).
PasswordWindows::STEP TypePassword(const std::string& password, const std::string& screenshot = std::string())
{
    return [password, screenshot](CFilePasswordWnd& wnd) {
        uitest::PointAt(wnd.GetEdit());
        wnd.GetEdit()->SetFocus();
        uitest::TypeText(password);
        if (!screenshot.empty())
            uitest::SaveScreenshot(screenshot);
        wxUIActionSimulator().Char(WXK_RETURN);
    };
}

PasswordWindows::STEP CancelPassword(const std::string& screenshot = std::string())
{
    return [screenshot](CFilePasswordWnd& wnd) {
        uitest::PointAt(wnd.GetEdit());
        if (!screenshot.empty())
            uitest::SaveScreenshot(screenshot);
        wxUIActionSimulator().Char(WXK_ESCAPE);
    };
}

// The document saved under the password "Secret12"; the document keeps none afterwards.
CString SaveLockedScript(CTaviDoc& doc, const std::string& name)
{
    const CString path = CString((testenv::Root() + "/" + name).c_str());
    doc.SetFilePassword("Secret12");
    const bool saved = doc.SaveWithChecks(path, false, false, false);
    doc.SetFilePassword(nullptr);
    return saved ? path : CString();
}

std::string ScriptText(CTaviDoc& doc)
{
    std::string text;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        text += std::string(p->GetText(), size_t(p->GetLength())) + "\n";
    return text;
}

} // namespace

// The title bar once kept the old name after Save As from an untitled script and after
// Import over a titled one, inviting a save over the wrong file. A window manager draws
// the title bar for the screenshots (Xvfb alone draws none).
TEST_F(ShellTest, TitleBar_NamesTheDocumentAfterSaveAsAndAfterImport)
{
    uitest::ProgramProcess wm;
    // The C locale: the server of the tests has no fonts for the others.
    ASSERT_TRUE(wm.Start({"twm", "-f", testenv::DataPath("ui/twmrc")}, "", "", {"LC_ALL=C"}));
    ASSERT_TRUE(uitest::RunUntil([&] { return uitest::IsFramedByWindowManager(frame); }, 5000));
    frame->SetSize(40, 40, 900, 600);
    RunLoopFor(300);
    EXPECT_EQ(frame->GetTitle(), "Tavistrel Zelk Beta   [Untitled]");

    const std::string home = testenv::Root() + "/titles";
    ASSERT_EQ(std::system(("mkdir -p '" + home + "'").c_str()), 0);
    {
        AnsweredFileDialog dialog(home + "/Night Bus.scp");
        frame->ExecuteCommand(ID_FILE_SAVE_AS);
        ASSERT_EQ(dialog.asked.size(), 1u);
    }
    EXPECT_EQ(shell->GetDocument().GetPathName(), CString((home + "/Night Bus.scp").c_str()));
    EXPECT_EQ(frame->GetTitle(), "Tavistrel Zelk Beta   [Night Bus.scp]");
    RunLoopFor(300);
    uitest::SaveScreenshot("title-after-save-as");

    const std::string text = home + "/other.txt";
    std::ofstream(text, std::ios::binary) << "INT. HOUSE - DAY\n\nShe waits by the window.\n";
    {
        AnsweredFileDialog dialog(text);
        frame->ExecuteCommand(ID_TOOLS_IMPORT);
        ASSERT_EQ(dialog.asked.size(), 1u);
    }
    ASSERT_NE(ScriptText(shell->GetDocument()).find("She waits"), std::string::npos);
    EXPECT_EQ(shell->GetDocument().GetPathName(), CString());
    EXPECT_EQ(frame->GetTitle(), "Tavistrel Zelk Beta   [Untitled]");
    RunLoopFor(300);
    uitest::SaveScreenshot("title-after-import");
    EXPECT_TRUE(wm.End());
}

// A wrong password once ended the whole program and dropped the script that was open.
TEST_F(ShellTest, Open_AWrongPasswordSaysSoAndAsksAgainAndCancelKeepsTheScript)
{
    CTaviDoc& doc = shell->GetDocument();
    const CString path = SaveLockedScript(doc, "locked.scp");
    ASSERT_FALSE(path.IsEmpty());
    ASSERT_TRUE(shell->NewDocument());
    CParagraph* current = doc.GetFirstParagraph();
    RealMessageBoxes boxes([this]() -> wxWindow* { return frame; });
    AnsweredFileDialog dialog(path.Str());
    {
        PasswordWindows windows({TypePassword("Wrong999", "password-typed-wrong"), CancelPassword("password-retry")});
        const int answered =
            uitest::AnswerNativeBoxes("password-wrong", WXK_RETURN, [&] { frame->ExecuteCommand(ID_FILE_OPEN); });
        EXPECT_EQ(answered, 1);
        EXPECT_EQ(windows.driven, 2u) << "the password was asked for again";
    }
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Incorrect password -- please try again."});
    ASSERT_NE(shell->GetFrame(), nullptr) << "the program ended";
    ASSERT_TRUE(uitest::RunUntil([&] { return shell->GetFrame() && frame->IsShown(); }, 500));
    EXPECT_EQ(doc.GetFirstParagraph(), current) << "the script that was open went";
    EXPECT_EQ(doc.GetPathName(), CString());
    EXPECT_EQ(frame->GetTitle(), "Tavistrel Zelk Beta   [Untitled]");

    // Wrong, then right: the script opens.
    boxes.texts.clear();
    {
        PasswordWindows windows({TypePassword("Wrong999"), TypePassword("Secret12")});
        uitest::AnswerNativeBoxes("password-wrong-again", WXK_RETURN, [&] { frame->ExecuteCommand(ID_FILE_OPEN); });
        EXPECT_EQ(windows.driven, 2u);
    }
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Incorrect password -- please try again."});
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(frame->GetTitle(), "Tavistrel Zelk Beta   [locked.scp]");
    EXPECT_STREQ(CTaviDoc::GetFilePassword(), "Secret12");
}

namespace {
// A shell started as the program starts, with "LastDoc" and auto-load set first.
std::unique_ptr<CTaviShell> StartWithLastDoc(const CString& lastDoc, bool& started)
{
    auto shell = std::make_unique<CTaviShell>();
    shell->installMessageBoxes = false;
    CTaviApp& app = shell->GetApp();
    app.SetRegistryNames("Korvane", "Tavistrel2");
    app.WriteSettingInt("AutoLoad", 1);
    app.WriteSettingString("LastDoc", lastDoc);
    uitest::SetCurrentShell(shell.get());
    started = shell->Start({}, wxTheApp);
    return shell;
}
} // namespace

// A protected "LastDoc" asks for its password at start-up; refusing it starts a new
// script and keeps "LastDoc" for the next start, never ending the program.
TEST_F(ShellTest, Startup_AProtectedLastDocAsksForItsPasswordAndARefusalStartsANewScript)
{
    const CString path = SaveLockedScript(shell->GetDocument(), "last.scp");
    ASSERT_FALSE(path.IsEmpty());
    TearDown();
    struct CASE {
        const char* name;
        std::vector<PasswordWindows::STEP> steps;
        bool opens;
    };
    const CASE cases[] = {
        {"refused", {CancelPassword()}, false},
        {"wrong, then right", {TypePassword("Wrong999"), TypePassword("Secret12")}, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::MessageRecorder recorded(IDOK);
        bool started = false;
        std::unique_ptr<CTaviShell> started_shell;
        {
            PasswordWindows windows(c.steps);
            started_shell = StartWithLastDoc(path, started);
            EXPECT_EQ(windows.driven, c.steps.size());
        }
        EXPECT_TRUE(started) << "the program ended";
        ASSERT_NE(started_shell->GetFrame(), nullptr);
        EXPECT_EQ(started_shell->GetDocument().GetPathName(), c.opens ? path : CString());
        EXPECT_EQ(started_shell->GetApp().GetSettingString("LastDoc", ""), path);
        uitest::SetCurrentShell(nullptr);
        started_shell.reset();
        RunLoopFor(30);
    }
}

// A backup written at SIGTERM (or by the auto-backup before a crash) was never offered
// back. At the next start the writer is told of it, and Yes opens it as an untitled copy
// in the backups folder, so that no save overwrites the backup.
TEST_F(ShellTest, Backups_TheBackupOfUnsavedWorkIsOfferedAtTheNextStartAndOpensAsAnUntitledCopy)
{
    CTaviDoc& doc = shell->GetDocument();
    CWxView* view = frame->GetActiveView();
    uitest::PointAt(view);
    view->SetFocus();
    uitest::TypeText("joe waits");
    ASSERT_TRUE(uitest::RunUntil([&] { return ScriptText(doc).find("JOE WAITS") != std::string::npos; }));
    const CString backup = doc.GetBackupPath();
    std::raise(SIGTERM);
    ASSERT_TRUE(uitest::RunUntil([&] { return shell->GetFrame() == nullptr; }));
    ASSERT_TRUE(FileExists(backup));
    TearDown();

    const CString backups = backup.Left(backup.ReverseFind('/') + 1);
    for (int start = 0; start < 2; start++) {
        SCOPED_TRACE(start == 0 ? "the start after" : "the start after that");
        auto next = std::make_unique<CTaviShell>();
        next->installMessageBoxes = false;
        uitest::SetCurrentShell(next.get());
        int answered = 0;
        {
            RealMessageBoxes boxes([&]() -> wxWindow* { return next->GetFrame(); });
            answered = uitest::AnswerNativeBoxes("backup-offer", WXK_RETURN, [&] { ASSERT_TRUE(next->Start({}, wxTheApp)); });
            if (start == 0) {
                ASSERT_EQ(boxes.texts.size(), 1u);
                EXPECT_NE(boxes.texts[0].find(backup.Str()), std::string::npos) << boxes.texts[0];
            } else {
                EXPECT_TRUE(boxes.texts.empty()) << "told once";
            }
        }
        CTaviDoc& opened = next->GetDocument();
        if (start == 0) {
            EXPECT_EQ(answered, 1);
            EXPECT_NE(ScriptText(opened).find("JOE WAITS"), std::string::npos) << ScriptText(opened);
            EXPECT_EQ(opened.GetPathName(), backups + "Untitled.scp");
            EXPECT_EQ(next->GetFrame()->GetTitle(), "Tavistrel Zelk Beta   [Untitled.scp]");
        }
        next->GetDocument().SetModifiedFlag(FALSE);
        uitest::SetCurrentShell(nullptr);
        next.reset();
        RunLoopFor(30);
    }

    // The same from the command line and from File Open, whose filters offer backups.
    SetUp();
    {
        AnsweredFileDialog dialog(backup.Str());
        frame->ExecuteCommand(ID_FILE_OPEN);
        ASSERT_EQ(dialog.asked.size(), 1u);
        EXPECT_EQ(dialog.asked[0].filters,
                  (std::vector<CString>{"Tavistrel File (*.scp)|*.scp", "Tavistrel Backup File (*.scb)|*.scb"}));
    }
    EXPECT_EQ(shell->GetDocument().GetPathName(), backups + "Untitled.scp");
    EXPECT_NE(ScriptText(shell->GetDocument()).find("JOE WAITS"), std::string::npos);
    TearDown();
    auto fromCommandLine = std::make_unique<CTaviShell>();
    fromCommandLine->installMessageBoxes = false;
    uitest::SetCurrentShell(fromCommandLine.get());
    testsupport::MessageRecorder none(IDNO);
    ASSERT_TRUE(fromCommandLine->Start({backup}, wxTheApp));
    EXPECT_EQ(fromCommandLine->GetDocument().GetPathName(), backups + "Untitled.scp");
    EXPECT_EQ(fromCommandLine->GetFrame()->GetTitle(), "Tavistrel Zelk Beta   [Untitled.scp]");
    EXPECT_TRUE(none.texts.empty());
    uitest::SetCurrentShell(nullptr);
    fromCommandLine.reset();
    RunLoopFor(30);
}
