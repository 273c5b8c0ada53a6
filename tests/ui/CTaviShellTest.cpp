// The program's files and ends: open, the save question on every way out, SIGTERM, the
// recent files, the about box, and the idle loop run by the real event loop.
#include "app/ui/CAboutDlg.h"
#include "app/ui/CFilePasswordWnd.h"
#include "app/ui/CInputDlg.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "content/CParagraph.h"
#include "content/ElementAttributes.h"
#include "platform/base/Time.h"
#include "platform/ui/CIdleLoop.h"
#include "platform/ui/CWxView.h"
#include "platform/ui/WxStrings.h"
#include "resources/CommandIds.h"
#include "tests/support/FakeMailProgram.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UiRecorder.h"
#include "tests/ui/ShellFixture.h"

#include <gdk/gdk.h>
#include <wx/app.h>
#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <optional>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

using uitest::RunLoopFor;

TEST_F(ShellTest, Open_AFailedOpenSaysWhyAndKeepsTheScript)
{
    CTaviDoc& doc = shell->GetDocument();
    CParagraph* first = doc.GetFirstParagraph();
    const std::string path = testenv::Root() + "/draft.scp";
    testenv::WriteFile(path, {'x'});
    FILE_DIALOG_REQUEST asked;
    FileDialogRunner previous = SetFileDialogRunner([&](const FILE_DIALOG_REQUEST& r) {
        asked = r;
        return FILE_DIALOG_ANSWER{true, CString(path.c_str()), 1};
    });
    frame->ExecuteCommand(ID_FILE_OPEN);
    SetFileDialogRunner(std::move(previous));
    EXPECT_EQ(asked.title, CString("Open"));
    EXPECT_EQ(asked.filters, (std::vector<CString>{"Tavistrel File (*.scp)|*.scp", "Tavistrel Backup File (*.scb)|*.scb"}));
    ASSERT_EQ(boxes->texts.size(), 1u);
    // The document's open says why: the file is no script.
    EXPECT_EQ(boxes->texts[0].find("Unrecognized file format"), 0u) << boxes->texts[0];
    EXPECT_EQ(doc.GetFirstParagraph(), first);
    EXPECT_EQ(shell->GetDocManager().GetRecentFiles().GetCount(), 0);
}

TEST_F(ShellTest, Close_AsksAndNeverDropsAnUntitledScriptSilently)
{
    CTaviDoc& doc = shell->GetDocument();
    doc.SetModifiedFlag(TRUE);
    CString asked;
    FileDialogRunner previous = SetFileDialogRunner([&](const FILE_DIALOG_REQUEST& r) {
        asked = r.title;
        return FILE_DIALOG_ANSWER(); // the writer cancels the file dialog
    });
    struct CASE {
        int answer;
        bool closes;
    };
    // Cancel keeps the program; Yes goes to Save As, whose cancel keeps it too.
    for (CASE c : {CASE{IDCANCEL, false}, CASE{IDYES, false}}) {
        boxes->answer = c.answer;
        boxes->texts.clear();
        frame->Close();
        RunLoopFor(50);
        ASSERT_NE(shell->GetFrame(), nullptr) << "closed on answer " << c.answer;
        EXPECT_EQ(boxes->texts, std::vector<std::string>{"Save changes to the current file?"});
    }
    EXPECT_EQ(asked, CString("Save As"));
    SetFileDialogRunner(std::move(previous));
    // Quit from the menu asks the same way.
    boxes->answer = IDCANCEL;
    frame->ExecuteCommand(ID_APP_EXIT);
    RunLoopFor(50);
    ASSERT_NE(shell->GetFrame(), nullptr);
    // No: the changes are dropped on purpose and the window goes.
    boxes->answer = IDNO;
    frame->Close();
    RunLoopFor(50);
    EXPECT_EQ(shell->GetFrame(), nullptr);
}

namespace {
// The script's text, paragraphs one a line.
std::string ScriptText(CTaviDoc& doc)
{
    std::string text;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        text += std::string(p->GetText(), size_t(p->GetLength())) + "\n";
    return text;
}

// Types into the script view as the writer does (the new script's first line takes
// capitals).
void TypeIntoScript(CMainFrame* frame, const std::string& text)
{
    CWxView* view = frame->GetActiveView();
    uitest::PointAt(view);
    view->SetFocus();
    uitest::TypeText(text);
}
} // namespace

TEST_F(ShellTest, Sigterm_EndsWithoutAskingOnceTheWorkIsOnDisk)
{
    struct CASE {
        const char* name;
        int signal;
        bool titled;
    };
    for (CASE c : {CASE{"untitled, SIGTERM", SIGTERM, false}, CASE{"titled, SIGINT", SIGINT, true}}) {
        SCOPED_TRACE(c.name);
        if (!shell) {
            SetUp();
            // The start after the untitled case offers the backup it kept (declined here).
            ASSERT_EQ(boxes->texts.size(), 1u);
            EXPECT_EQ(boxes->texts[0].find("Tavistrel kept a backup of work that was not saved:"), 0u);
            boxes->texts.clear();
        }
        CTaviDoc& doc = shell->GetDocument();
        CString path;
        if (c.titled) {
            path = CString((testenv::Root() + "/sigterm.scp").c_str());
            ASSERT_TRUE(doc.SaveWithChecks(path, false, false, true));
            doc.SetPathName(path);
        }
        TypeIntoScript(frame, "joe waits");
        // Every typed key has reached the script before the signal comes: on a busy
        // machine the simulated keys can lag behind the typing call.
        ASSERT_TRUE(uitest::RunUntil([&] { return ScriptText(doc).find("JOE WAITS") != std::string::npos; }))
            << ScriptText(doc);
        ASSERT_TRUE(doc.IsModified());
        const CString kept = c.titled ? path : doc.GetBackupPath();
        std::raise(c.signal);
        ASSERT_TRUE(uitest::RunUntil([&] { return shell->GetFrame() == nullptr; })) << "the program did not end";
        EXPECT_EQ(boxes->texts, std::vector<std::string>{});
        // The kept file opens with the typed words.
        ASSERT_TRUE(shell->OpenDocument(kept)) << kept.GetString();
        EXPECT_NE(ScriptText(doc).find("JOE WAITS"), std::string::npos) << ScriptText(doc);
        TearDown();
    }
}

// SIGTERM while a dialog is open: the dialog's loop runs on the stack below the signal's
// handler, so the dialog ends as on Cancel before the frame (and the dialog with it) goes;
// the work is on disk.
TEST_F(ShellTest, Sigterm_WithADialogOpen_TheDialogEndsBeforeTheFrame)
{
    CTaviDoc& doc = shell->GetDocument();
    const CString path = CString((testenv::Root() + "/sigterm-dialog.scp").c_str());
    ASSERT_TRUE(doc.SaveWithChecks(path, false, false, true));
    doc.SetPathName(path);
    TypeIntoScript(frame, "joe waits");
    ASSERT_TRUE(uitest::RunUntil([&] { return ScriptText(doc).find("JOE WAITS") != std::string::npos; }));
    // Should the dialog stay, this ends it rather than leave the test hanging.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* about = dynamic_cast<CAboutDlg*>(top); about && about->IsModal())
                about->EndModal(wxID_OK);
    });
    guard.StartOnce(5000);
    const int shown =
        uitest::DriveModal<CAboutDlg>([](CAboutDlg&) { std::raise(SIGTERM); }, [&] { frame->ExecuteCommand(ID_APP_ABOUT); });
    EXPECT_TRUE(guard.IsRunning()) << "the dialog stayed open";
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(uitest::RunUntil([&] { return shell->GetFrame() == nullptr; })) << "the program did not end";
    EXPECT_EQ(boxes->texts, std::vector<std::string>{});
    ASSERT_TRUE(shell->OpenDocument(path));
    EXPECT_NE(ScriptText(doc).find("JOE WAITS"), std::string::npos) << ScriptText(doc);
}

TEST_F(ShellTest, Sighup_AnUntitledScriptWithChangesAsksFirst)
{
    shell->GetDocument().SetModifiedFlag(TRUE);
    boxes->answer = IDCANCEL;
    std::raise(SIGHUP);
    RunLoopFor(100);
    ASSERT_NE(shell->GetFrame(), nullptr) << "the session's end dropped unsaved work";
    EXPECT_EQ(boxes->texts, std::vector<std::string>{"Save changes to the current file?"});
    shell->GetDocument().SetModifiedFlag(FALSE);
    std::raise(SIGHUP);
    EXPECT_TRUE(uitest::RunUntil([&] { return shell->GetFrame() == nullptr; }));
}

TEST_F(ShellTest, AutoSave_TheTimedTickSavesTypedWorkThatThenReopens)
{
    CTaviDoc& doc = shell->GetDocument();
    const CString path = CString((testenv::Root() + "/auto.scp").c_str());
    ASSERT_TRUE(doc.SaveWithChecks(path, false, false, true));
    doc.SetPathName(path);
    // The writer turned auto-save on, with the shortest interval the settings allow.
    shell->GetApp().WriteSettingInt("AutoSave", 1);
    shell->GetApp().WriteSettingInt("AutoInterval", 120);
    shell->GetApp().LoadSettings();
    DWORD now = GetTickCount();
    SetTickSource([&] { return now; });
    TypeIntoScript(frame, "ann sleeps");
    ASSERT_TRUE(doc.IsModified());
    RunLoopFor(300);
    EXPECT_TRUE(doc.IsModified()) << "saved before the interval passed";
    now += 121 * 1000;
    // The frame's wake timer (every 3 seconds) starts the idle pass that saves.
    const bool saved = uitest::RunUntil([&] { return !doc.IsModified(); }, 5000);
    SetTickSource({});
    ASSERT_TRUE(saved) << "the auto-save tick never saved";
    EXPECT_EQ(boxes->texts, std::vector<std::string>{});
    ASSERT_TRUE(shell->NewDocument());
    ASSERT_TRUE(shell->OpenDocument(path));
    EXPECT_NE(ScriptText(doc).find("ANN SLEEPS"), std::string::npos) << ScriptText(doc);
}

TEST_F(ShellTest, RecentFiles_FileMenuListsThemAndAFailedEntryLeaves)
{
    CSingleDocManager& manager = shell->GetDocManager();
    manager.AddToRecentFileList("/s/one.scp");
    manager.AddToRecentFileList("/s/two.scp");
    manager.AddToRecentFileList("/s/two.scb"); // backups never join
    wxMenuItem* first = frame->GetMenuBar()->FindItem(WxId(ID_FILE_MRU_FILE1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetItemLabel(), "&1 two.scp");
    EXPECT_NE(frame->GetMenuBar()->FindItem(WxId(ID_FILE_MRU_FILE1 + 1)), nullptr);
    EXPECT_EQ(frame->GetMenuBar()->FindItem(WxId(ID_FILE_MRU_FILE1 + 2)), nullptr);
    // Stored for the next start.
    EXPECT_EQ(shell->GetApp().GetProfileString("Recent File List", "File1", ""), CString("/s/two.scp"));
    frame->ExecuteCommand(ID_FILE_MRU_FILE1); // cannot be opened: it leaves the list
    EXPECT_EQ(manager.GetRecentFiles().GetCount(), 1);
    EXPECT_EQ(frame->GetMenuBar()->FindItem(WxId(ID_FILE_MRU_FILE1 + 1)), nullptr);
    EXPECT_EQ(frame->GetMenuBar()->FindItem(WxId(ID_FILE_MRU_FILE1))->GetItemLabel(), "&1 one.scp");
}

TEST_F(ShellTest, AboutBox_ShowsNameAndVersionEscapeClosesItAndItReopensWhereItWas)
{
    wxString seenName, seenVersion;
    wxPoint openedAt;
    int shown = 0;
    auto look = [&](CAboutDlg& dlg) {
        shown++;
        seenName = static_cast<wxStaticText*>(dlg.FindWindow(1884))->GetLabel();
        seenVersion = static_cast<wxStaticText*>(dlg.FindWindow(1882))->GetLabel();
        openedAt = dlg.GetScreenPosition();
        if (shown == 1) {
            uitest::SaveScreenshot("about-box");
            dlg.Move(100, 80); // the writer drags it aside
            RunLoopFor(100);
        }
        uitest::PointAt(&dlg);
        wxUIActionSimulator().Char(WXK_ESCAPE);
    };
    uitest::DriveModal<CAboutDlg>(look, [&] { frame->ExecuteCommand(ID_APP_ABOUT); }); // modal until Escape
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(seenName, "Tavistrel Zelk Beta");
    EXPECT_TRUE(seenVersion.StartsWith("Version ")) << seenVersion;
    EXPECT_EQ(shell->GetApp().GetDisplayInt("dlg100x", 0), 100);
    EXPECT_EQ(shell->GetApp().GetDisplayInt("dlg100y", 0), 80);
    uitest::DriveModal<CAboutDlg>(look, [&] { frame->ExecuteCommand(ID_APP_ABOUT); });
    ASSERT_EQ(shown, 2);
    EXPECT_EQ(openedAt, wxPoint(100, 80));
}

TEST_F(ShellTest, IdleLoop_BurstsStartOnInputNotOnTimersAndGiveWayToWaitingEvents)
{
    std::vector<long> counts;
    shell->GetIdleLoop().SetChores([&](long count) {
        counts.push_back(count);
        return count < 20;
    });
    // The burst that start-up began ends first.
    ASSERT_TRUE(uitest::RunUntil([&] { return !shell->GetIdleLoop().IsActive(); }));
    counts.clear();
    uitest::PressKey(WXK_SHIFT);
    ASSERT_TRUE(uitest::RunUntil([&] { return !shell->GetIdleLoop().IsActive(); }));
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.front(), 0);
    EXPECT_EQ(counts.back(), 20);
    // A busy view timer keeps the toolkit's loop turning but starts no chores.
    counts.clear();
    wxTimer busy;
    busy.Bind(wxEVT_TIMER, [](wxTimerEvent&) {});
    busy.Start(20);
    RunLoopFor(300);
    EXPECT_TRUE(counts.empty()) << counts.size() << " idle calls after timer ticks alone";
    // The frame's 3-second timer queues the wake event, which starts a new burst.
    CIdleLoop::QueueWake(frame);
    ASSERT_TRUE(uitest::RunUntil([&] { return !counts.empty() && !shell->GetIdleLoop().IsActive(); }));
    EXPECT_EQ(counts.front(), 0);
    EXPECT_EQ(counts.back(), 20);
    // A burst runs in as few idle calls as nothing waits; an event that comes during a
    // count (queued to the application, or from the display) is handled before the next
    // count that works, and every count is still called once, in order.
    const long kQueued = -1;
    bool displayWaitedAt6 = true;
    shell->GetIdleLoop().SetChores([&](long count) {
        counts.push_back(count);
        if (count == 3)
            wxTheApp->CallAfter([&] { counts.push_back(kQueued); });
        if (count == 4) {
            GdkEvent* nothing = gdk_event_new(GDK_NOTHING);
            gdk_event_put(nothing);
            gdk_event_free(nothing);
        }
        if (count == 6)
            displayWaitedAt6 = gdk_events_pending();
        return count < 20;
    });
    int idleCalls = 0;
    auto countCall = [&](wxIdleEvent& e) {
        if (shell->GetIdleLoop().IsActive())
            idleCalls++;
        e.Skip();
    };
    wxTheApp->Bind(wxEVT_IDLE, countCall);
    counts.clear();
    CIdleLoop::QueueWake(frame);
    ASSERT_TRUE(uitest::RunUntil([&] { return !counts.empty() && !shell->GetIdleLoop().IsActive(); }));
    wxTheApp->Unbind(wxEVT_IDLE, countCall);
    std::vector<long> expected = {0, 1, 2, 3, kQueued};
    for (long count = 4; count <= 20; count++)
        expected.push_back(count);
    EXPECT_EQ(counts, expected);
    EXPECT_FALSE(displayWaitedAt6) << "the display's event was left waiting behind the chores";
    // The queued event and the display's event each end a call and the rest runs through
    // (three calls, or a few more if the display sends something): one call a working
    // count would be seven.
    EXPECT_LT(idleCalls, 7);
}

// A burst's quiet counts run in the idle call of the count after them: every count is
// still called once and in order, one call ends at each count that works, and input
// starts the counting again.
TEST(IdleLoopPasses, QuietCountsShareTheCallOfTheNextWorkingCount)
{
    CIdleLoop loop;
    std::vector<long> counts;
    loop.SetChores([&](long count) {
        counts.push_back(count);
        return count < 20;
    });
    loop.SetQuietCounts([](long count) { return count != 2 && count != 5 && count != 20; });
    std::vector<std::vector<long>> calls;
    for (int i = 0; i < 10 && loop.IsActive(); i++) {
        counts.clear();
        loop.OnIdle();
        calls.push_back(counts);
    }
    const std::vector<std::vector<long>> expected = {
        {0, 1, 2}, {3, 4, 5}, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(loop.OnIdle());
    // Chores that stop early end the call there, quiet or not.
    loop.SetChores([&](long count) {
        counts.push_back(count);
        return count < 1;
    });
    loop.Restart();
    counts.clear();
    EXPECT_FALSE(loop.OnIdle());
    EXPECT_EQ(counts, (std::vector<long>{0, 1}));
    EXPECT_FALSE(loop.IsActive());
}

// With a probe for waiting events, an idle call goes on through the working counts while
// nothing waits and ends at the first working count after which something does; the probe
// is asked only after counts that work, and never once the chores are done.
TEST(IdleLoopPasses, ACallRunsOnUntilAWorkingCountFindsAnEventWaiting)
{
    struct CASE {
        const char* name;
        std::vector<long> waitingAfter;
        std::vector<std::vector<long>> calls;
    };
    std::vector<long> tail;
    for (long count = 6; count <= 20; count++)
        tail.push_back(count);
    std::vector<long> all = {0, 1, 2, 3, 4, 5};
    all.insert(all.end(), tail.begin(), tail.end());
    const CASE cases[] = {
        {"nothing waits", {}, {all}},
        {"an event after count 2", {2}, {{0, 1, 2}, std::vector<long>(all.begin() + 3, all.end())}},
        {"events after every count", {2, 5}, {{0, 1, 2}, {3, 4, 5}, tail}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CIdleLoop loop;
        std::vector<long> counts, asked;
        loop.SetChores([&](long count) {
            counts.push_back(count);
            return count < 20;
        });
        loop.SetQuietCounts([](long count) { return count != 2 && count != 5 && count != 20; });
        loop.SetEventWaiting([&] {
            asked.push_back(counts.back());
            return std::find(c.waitingAfter.begin(), c.waitingAfter.end(), counts.back()) !=
                   c.waitingAfter.end();
        });
        std::vector<std::vector<long>> calls;
        for (int i = 0; i < 10 && loop.IsActive(); i++) {
            counts.clear();
            loop.OnIdle();
            calls.push_back(counts);
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(asked, (std::vector<long>{2, 5}));
        EXPECT_FALSE(loop.IsActive());
    }
}

namespace {
// Bytes a probe takes for a script: the tag and version 5, no password hash, and a check
// word that makes the XOR of all the file's DWORDs zero unless `breakCheck`; what lies
// between is no archive.
std::vector<unsigned char> ScriptLikeBytes(bool breakCheck)
{
    std::vector<unsigned char> bytes(128, 0x5A);
    std::memcpy(bytes.data(), "TaviDoc\x05\x00", 9);
    std::memset(bytes.data() + bytes.size() - 8, 0, 4);
    unsigned char check[4] = {0, 0, 0, 0};
    for (size_t i = 0; i + 4 < bytes.size(); i++)
        check[i % 4] ^= bytes[i];
    for (int i = 0; i < 4; i++)
        bytes[bytes.size() - 4 + size_t(i)] = check[i] ^ (breakCheck && i == 0 ? 1 : 0);
    return bytes;
}
} // namespace

// A start-up file that cannot be opened is named in a message and the program starts on
// a new script: a damaged "LastDoc" once ended the program with exit status 255. Only a
// command-line path of another kind ends it.
TEST(ShellStartup, AStartupFileThatCannotBeOpenedIsNamedAndANewScriptStarts)
{
    const std::string home = testenv::FreshHome();
    const std::string foreign = home + "/draft.scp", damaged = home + "/damaged.scp", inside = home + "/inside.scp";
    testenv::WriteFile(foreign, {'x'});
    testenv::WriteFile(damaged, ScriptLikeBytes(true));
    testenv::WriteFile(inside, ScriptLikeBytes(false));
    struct CASE {
        std::string arg;      // on the command line
        std::string lastDoc;  // "LastDoc" with auto-load on
        bool starts;
        const char* says;
    };
    const CASE cases[] = {
        {home + "/notes.txt", "", false, "Tavistrel opens script files (.scp)"},
        {home + "/missing.scp", "", true, "File not found"},
        {foreign, "", true, "Unrecognized file format"},
        {"", damaged, true, "Corrupted file: "},
        {"", foreign, true, "Unrecognized file format"},
        // The probe passes, the archive does not: the open's own message, then a new script.
        {"", inside, true, ""},
    };
    for (const CASE& c : cases) {
        const std::string named = c.arg.empty() ? c.lastDoc : c.arg;
        SCOPED_TRACE(named);
        testsupport::MessageRecorder boxes(IDOK);
        auto shell = std::make_unique<CTaviShell>();
        shell->installMessageBoxes = false;
        CTaviApp& app = shell->GetApp();
        app.SetRegistryNames("Korvane", "Tavistrel2");
        app.WriteSettingInt("AutoLoad", c.lastDoc.empty() ? 0 : 1);
        app.WriteSettingString("LastDoc", CString(c.lastDoc.c_str()));
        uitest::SetCurrentShell(shell.get());
        const std::vector<CString> args = c.arg.empty() ? std::vector<CString>{} : std::vector<CString>{c.arg.c_str()};
        EXPECT_EQ(shell->Start(args, wxTheApp), c.starts);
        ASSERT_EQ(boxes.texts.size(), 1u);
        if (named != inside)
            EXPECT_NE(boxes.texts[0].find(named), std::string::npos) << boxes.texts[0];
        EXPECT_NE(boxes.texts[0].find(c.says), std::string::npos) << boxes.texts[0];
        if (c.starts) {
            EXPECT_EQ(shell->GetDocument().GetPathName(), CString()) << "a new script";
            ASSERT_NE(shell->GetFrame(), nullptr);
            EXPECT_TRUE(shell->GetFrame()->IsShown());
        }
        uitest::SetCurrentShell(nullptr);
        shell.reset();
        RunLoopFor(30);
    }
}

TEST_F(ShellTest, CorruptionReport_SaysSoDropsTheDamagedChangesAndClosesWithoutAsking)
{
    shell->GetDocument().SetModifiedFlag(TRUE);
    ReportDataCorruption(1234, "detail");
    ASSERT_EQ(boxes->texts.size(), 1u);
    EXPECT_EQ(boxes->texts[0].rfind("Data Corruption Error 1234", 0), 0u) << boxes->texts[0];
    EXPECT_TRUE(uitest::RunUntil([&] { return shell->GetFrame() == nullptr; }));
    EXPECT_EQ(boxes->texts.size(), 1u) << "the close asked to save damaged work";
    EXPECT_TRUE(IsReportPending());
    SetGlobalAtom(ReportPendingAtom, FALSE);
}

namespace {
// A stand-in for the resource property sheet: a modeless window with an edit field.
struct FakeSheet : wxFrame, IResourceSheet {
    FakeSheet(wxWindow* parent, int kind, int* destroyed)
        : wxFrame(parent, wxID_ANY, "sheet", wxPoint(1000, 700), wxSize(250, 120)), kind(kind), destroyed(destroyed)
    {
        edit = new wxTextCtrl(this, wxID_ANY);
        Show();
    }
    int GetKind() const override { return kind; }
    void OnDocumentHint(const void*, int, void*) override {}
    void DestroyDocWindow() override
    {
        ++*destroyed;
        Destroy();
    }
    int kind;
    int* destroyed;
    wxTextCtrl* edit;
};
} // namespace

TEST_F(ShellTest, Escape_ClosesTheResourceSheetOnlyFromTheSheetOrAView)
{
    int destroyed = 0;
    FakeSheet* sheet = nullptr;
    frame->sheetFactory = [&](CTaviDoc*, int kind) { return sheet = new FakeSheet(frame, kind, &destroyed); };
    auto escapeIn = [&](wxWindow* window) {
        window->SetFocus();
        uitest::PointAt(window);
        window->SetFocus();
        RunLoopFor(50);
        uitest::PressKey(WXK_ESCAPE);
    };
    CTaviDoc& doc = shell->GetDocument();
    doc.OpenPropertySheet(ET_CHARACTER, false);
    ASSERT_NE(sheet, nullptr);
    RunLoopFor(100);
    // Elsewhere (another window's edit field) Escape keeps its own meaning.
    auto* other = new wxFrame(nullptr, wxID_ANY, "other", wxPoint(1000, 880), wxSize(250, 100));
    auto* otherEdit = new wxTextCtrl(other, wxID_ANY);
    other->Show();
    RunLoopFor(100);
    escapeIn(otherEdit);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(doc.GetPropertySheet(), sheet);
    escapeIn(sheet->edit);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(doc.GetPropertySheet(), nullptr);
    doc.OpenPropertySheet(ET_CHARACTER, false);
    RunLoopFor(100);
    escapeIn(frame->GetActiveView());
    EXPECT_EQ(destroyed, 2);
    other->Destroy();
    frame->sheetFactory = nullptr;
}

TEST_F(ShellTest, InputBox_ANumberIsRequiredWhenAsked)
{
    struct CASE {
        bool numeric, uppercase;
        const char* typed;
        bool accepted;
        int number;
        const char* text;
    };
    const CASE cases[] = {
        {true, false, " 42 ", true, 42, ""},
        {true, false, "4x2", false, 7, ""},
        {true, false, "99999999999", false, 7, ""},
        {false, true, "int. kitchen", true, 7, "INT. KITCHEN"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes->texts.clear();
        CInputDlg dlg(frame, shell->GetApp());
        dlg.m_numeric = c.numeric;
        dlg.m_uppercase = c.uppercase;
        dlg.m_number = 7;
        dlg.m_prompt = "Scene number:";
        bool accepted = false;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            uitest::PointAt(dlg.GetEdit());
            dlg.GetEdit()->SetValue(wxString::FromUTF8(c.typed));
            accepted = dlg.Validate() && dlg.TransferDataFromWindow();
            dlg.EndModal(wxID_CANCEL);
        });
        timer.StartOnce(300);
        dlg.ShowModal();
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(dlg.m_number, c.number);
        if (!c.numeric)
            EXPECT_EQ(dlg.m_text, CString(c.text));
        EXPECT_EQ(boxes->texts, c.accepted ? std::vector<std::string>{} : std::vector<std::string>{"Please enter an integer."});
    }
}

namespace {
// The document saved under the password "Secret12" (empty: the save failed); the
// document itself keeps no password afterwards.
CString SaveLockedScript(CTaviDoc& doc)
{
    const CString path = CString((testenv::Root() + "/locked.scp").c_str());
    doc.SetFilePassword("Secret12");
    const bool saved = doc.SaveWithChecks(path, false, false, false);
    doc.SetFilePassword(nullptr);
    return saved ? path : CString();
}
} // namespace

TEST_F(ShellTest, PasswordWindow_OpensAProtectedScriptByTypingItsPassword)
{
    CTaviDoc& doc = shell->GetDocument();
    const CString path = SaveLockedScript(doc);
    ASSERT_FALSE(path.IsEmpty());
    ASSERT_TRUE(shell->NewDocument());

    std::vector<std::string> typedStates;
    const int shown = uitest::DriveModal<CFilePasswordWnd>(
        [&](CFilePasswordWnd& wnd) {
            EXPECT_EQ(static_cast<wxStaticText*>(wnd.FindWindow(1433))->GetLabel(), "Enter password:");
            EXPECT_TRUE(wnd.GetEdit()->HasFlag(wxTE_PASSWORD));
            uitest::PointAt(wnd.GetEdit());
            wnd.GetEdit()->SetFocus();
            // Too short first: the rule's message, and the edit is emptied for a retry.
            uitest::TypeText("ab1");
            uitest::PressKey(WXK_RETURN);
            typedStates.push_back(wnd.GetEdit()->GetValue().ToStdString());
            uitest::TypeText("Secret12");
            uitest::SaveScreenshot("password-window");
            // The key that ends the modal loop is the timer's last act: a loop run
            // after it would take the loop's exit for itself.
            wxUIActionSimulator().Char(WXK_RETURN);
        },
        [&] { ASSERT_TRUE(shell->OpenDocument(path)); }); // modal until the password is typed
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(boxes->texts, std::vector<std::string>{"Passwords must be at least 4 characters long"});
    EXPECT_EQ(typedStates, std::vector<std::string>{""});
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_STREQ(CTaviDoc::GetFilePassword(), "Secret12");
}

// The installed program, not a test's shell: a floating bar's window once kept it running
// after SIGTERM had closed its frame.
TEST(Program, EndsOnSigtermWithItsWindowOpen)
{
    const std::string home = testenv::Root() + "/program-home";
    ASSERT_EQ(std::system(("mkdir -p '" + home + "'").c_str()), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
        execl(TAVI_PROGRAM, TAVI_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    // Up and idle with its window shown (a sanitized build takes longer to get there).
    EXPECT_TRUE(uitest::RunUntil([&] { return uitest::WindowOfProcess(pid) != 0; }, 60000));
    RunLoopFor(1000);
    ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the program ended by itself";
    kill(pid, SIGTERM);
    pid_t done = 0;
    for (int i = 0; i < 100 && done == 0; i++) {
        RunLoopFor(50);
        done = waitpid(pid, &status, WNOHANG);
    }
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_EQ(done, pid) << "still running 5 seconds after SIGTERM";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A script dropped on the main window opens as a double click on it does (the title and
// the recent files follow); any other file is refused with the error sound.
TEST_F(ShellTest, DroppedFile_AScriptOpensAndAnythingElseIsRefused)
{
    CTaviDoc& doc = shell->GetDocument();
    auto* first = new CParagraph("The dropped script begins.", PT_ACTION);
    doc.DeleteContents();
    doc.LinkParagraphAfter(first, doc.GetSentinel());
    doc.UndoFlushCue();
    const CString path = CString(testenv::Root().c_str()) + "/dropped.scp";
    ASSERT_TRUE(doc.SaveWithChecks(path, true, false, false));
    frame->ExecuteCommand(ID_FILE_NEW);
    ASSERT_NE(std::string(doc.GetFirstParagraph()->GetPlainText()), "The dropped script begins.");
    auto* drop = dynamic_cast<wxFileDropTarget*>(frame->GetDropTarget());
    ASSERT_NE(drop, nullptr) << "the main window takes dropped files";
    testsupport::UiRecorder ui;
    wxArrayString other;
    other.Add(ToWx(CString(testenv::Root().c_str()) + "/notes.txt"));
    EXPECT_FALSE(drop->OnDropFiles(10, 10, other));
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
    wxArrayString files;
    files.Add(ToWx(path));
    EXPECT_TRUE(drop->OnDropFiles(10, 10, files));
    EXPECT_EQ(std::string(doc.GetFirstParagraph()->GetPlainText()), "The dropped script begins.");
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(frame->GetTitle(), "Tavistrel Zelk Beta   [dropped.scp]");
    EXPECT_EQ(shell->GetDocManager().GetRecentFiles().GetCount(), 1);
}

namespace {
// The program started with the desktop's mail program (a stand-in) on PATH.
class MailShellTest : public ShellTest {
protected:
    void SetUp() override
    {
        mail.emplace();
        ShellTest::SetUp();
    }
    std::optional<testsupport::FakeMailProgram> mail;
};
} // namespace

// File > E-mail Script hands the desktop's mail program the script as an attachment named
// by its title, with the title as the subject.
TEST_F(MailShellTest, EmailScript_TheMailProgramGetsTheScriptAttached)
{
    ASSERT_NE(frame->GetMenuBar()->FindItem(WxId(ID_FILE_SEND_MAIL)), nullptr);
    ASSERT_TRUE(MenuEnabled(ID_FILE_SEND_MAIL));
    frame->ExecuteCommand(ID_FILE_SEND_MAIL);
    const std::string args = mail->Args();
    EXPECT_EQ(args.rfind("--utf8\n--subject\nUntitled.scp\n--attach\n", 0), 0u) << args;
    EXPECT_EQ(args.substr(args.size() - std::string("/Untitled.scp\n").size()), "/Untitled.scp\n");
    std::ifstream copy(mail->folder + "/attached");
    std::string head(16, '\0');
    copy.read(head.data(), 16);
    EXPECT_NE(head.find("TaviDoc"), std::string::npos) << "the attachment is the script";
    EXPECT_TRUE(boxes->texts.empty());
}
