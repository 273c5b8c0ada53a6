// The Revisions menu in the running program: revision tracking switched on from the menu
// (its check, the status bar's pane, the scene numbers, the Revisions strip), Auto-Number
// asked and switched, a scene of a locked draft omitted and restored, Next Revised Scene,
// and tracking switched off again, asked and backed up.
#include "app/ui/CTaviView.h"
#include "app/ui/CViewHost.h"
#include "app/ui/CMyToolBar.h"
#include "bench/ScriptGenerator.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "format/TPrint.h"
#include "platform/gdi/CMeasureDC.h"
#include "resources/CommandIds.h"
#include "tests/document/EditFixture.h"
#include "tests/ui/ShellFixture.h"

#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class RevisionCommandsTest : public ScriptViewShellTest {
protected:
    CTaviDoc& Doc() { return shell->GetDocument(); }
    CParagraph* Para(int i) { return Doc().GetParagraphByIndex(i); }
    std::string Numbers()
    {
        std::string out;
        for (CParagraph* p = Doc().GetFirstParagraph(); p; p = p->GetNext())
            if (p->HasSceneRecord())
                out += std::string(p->GetSceneNumber()) + (p->IsOmitted() ? "(omitted)" : "") + " ";
        return out;
    }
    // Three scenes, saved under a name: tracking needs a titled script.
    void SavedScript()
    {
        edittest::BuildScript(Doc(), {{PT_SCENE, "INT. HALL - DAY"},
                                      {PT_ACTION, "Anna hangs her coat on the hook by the mirror."},
                                      {PT_SCENE, "INT. STAIRS - DAY"},
                                      {PT_ACTION, "Anna climbs slowly, one hand on the banister."},
                                      {PT_SCENE, "INT. STUDY - DAY"},
                                      {PT_ACTION, "Papers everywhere. The window is open to the rain."}});
        AddHeadingDetails(Doc());
        path = CString(std::getenv("HOME")) + "/Revisions.scp";
        ASSERT_TRUE(Doc().SaveWithChecks(path, true, false, false));
        Doc().SetPathName(path);
        Doc().SetTitle("Revisions.scp");
        Doc().ForgetViewWidth();
        Doc().NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
        view->CaretSetPos(Doc().GetFirstParagraph(), 0);
        uitest::RunLoopFor(150);
    }
    // The first production draft printed and locked (the print itself comes with the preview).
    void LockDraft()
    {
        TPrint& print = Doc().GetPrint();
        CMeasureDC dc;
        dc.SetMapMode(MM_TWIPS);
        print.SetPrintMode(PRINT_FIRST_PRODUCTION);
        print.PrepareDevice(&dc);
        print.BuildAllPages();
        print.m_printOrigin = 1;
        ASSERT_TRUE(Doc().LockPrintedDraft(true));
        // As after a print: the job's pages go and the screen has its own layout again.
        print.ReleaseJobPages();
        print.RestoreScreenLayout();
        uitest::RunLoopFor(100);
    }
    CString path;
};

} // namespace

TEST_F(RevisionCommandsTest, RevisionsMenu_TrackingAutoNumberOmitAndBack)
{
    SavedScript();
    EXPECT_FALSE(MenuChecked(ID_REVISION_TRACKING));
    EXPECT_FALSE(MenuEnabled(ID_AUTO_NUMBER));
    EXPECT_TRUE(MenuChecked(ID_AUTO_NUMBER)) << "outside tracking every scene numbers itself";
    EXPECT_FALSE(MenuEnabled(ID_OMIT_RESTORE_SCENE));

    // Revisions > Revision Tracking Mode, picked with the keys in the open menu.
    wxTimer pick;
    pick.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        uitest::SyncDisplay();
        uitest::SaveScreenshot("revisions-menu");
        wxUIActionSimulator().Char(WXK_RETURN);
    });
    pick.StartOnce(600);
    uitest::PressKey('r', wxMOD_ALT);
    uitest::RunLoopFor(1200);
    ASSERT_TRUE(Doc().IsTrackingMode()) << "the menu's first entry switched tracking on";
    EXPECT_TRUE(MenuChecked(ID_REVISION_TRACKING));
    EXPECT_EQ(frame->GetPaneText(ID_INDICATOR_REVISION), CString("1st production draft"));
    EXPECT_EQ(Numbers(), "1 2 3 ");
    EXPECT_FALSE(Doc().IsModified()) << "the switch saved the script";
    CViewHost* host = CViewHost::OfView(view);
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->GetRevisionsBar()->IsShown()) << "the Revisions strip stands while tracking";
    uitest::SyncDisplay();
    uitest::SaveScreenshot("revisions-tracking-on");

    // Auto-Number asks before each switch.
    ASSERT_TRUE(MenuEnabled(ID_AUTO_NUMBER));
    EXPECT_TRUE(MenuChecked(ID_AUTO_NUMBER));
    boxes->texts.clear();
    frame->ExecuteCommand(ID_AUTO_NUMBER);
    EXPECT_EQ(boxes->Last().find("If you disable auto-number"), 0u) << boxes->Last();
    EXPECT_FALSE(MenuChecked(ID_AUTO_NUMBER));
    frame->ExecuteCommand(ID_AUTO_NUMBER);
    EXPECT_EQ(boxes->Last().find("Activating auto-number"), 0u) << boxes->Last();
    EXPECT_TRUE(MenuChecked(ID_AUTO_NUMBER));

    // A locked draft: the second scene is omitted from the menu and comes back.
    LockDraft();
    view->CaretSetPos(Para(2), 0);
    uitest::RunLoopFor(100);
    ASSERT_TRUE(MenuEnabled(ID_OMIT_RESTORE_SCENE));
    EXPECT_FALSE(MenuChecked(ID_OMIT_RESTORE_SCENE));
    {
        testsupport::MessageRecorder yes(IDYES);
        frame->ExecuteCommand(ID_OMIT_RESTORE_SCENE);
        EXPECT_EQ(yes.texts, std::vector<std::string>{"Omit scene 2?"});
    }
    EXPECT_EQ(Numbers(), "1 2(omitted) 3 ");
    EXPECT_TRUE(MenuChecked(ID_OMIT_RESTORE_SCENE));
    uitest::RunLoopFor(150);
    uitest::SyncDisplay();
    uitest::SaveScreenshot("revisions-scene-omitted");
    frame->ExecuteCommand(ID_OMIT_RESTORE_SCENE);
    EXPECT_EQ(Numbers(), "1 2 3 ");
    EXPECT_EQ(std::string(Para(3)->GetPlainText()), "Anna climbs slowly, one hand on the banister.");

    // A changed line makes its scene a revised scene: Next Revised Scene (Alt+PgDn) finds it.
    Doc().ReplaceParaText(Para(5), "Papers everywhere. The window is shut.", -1, true, 0, false);
    view->CaretSetPos(Para(0), 0);
    uitest::RunLoopFor(100);
    ASSERT_TRUE(MenuEnabled(ID_NEXT_REVISED_SCENE));
    uitest::PressKey(WXK_PAGEDOWN, wxMOD_ALT);
    EXPECT_EQ(view->GetEditor().GetCaretPara(), Para(4)) << "the study scene holds the change";
    EXPECT_EQ(Doc().GetCurrentPara(), Para(4));

    // Tracking off from the menu: the question, then the "TRK OFF" backup that keeps the
    // locked draft; the numbers go and the pane says so.
    {
        testsupport::MessageRecorder ok(IDOK);
        frame->ExecuteCommand(ID_REVISION_TRACKING);
        ASSERT_FALSE(ok.texts.empty());
        EXPECT_NE(ok.texts[0].find("Turning off revision tracking will discard all scene numbers"), std::string::npos)
            << ok.texts[0];
    }
    EXPECT_FALSE(Doc().IsTrackingMode());
    std::vector<std::string> backups;
    for (const auto& entry : std::filesystem::directory_iterator(Doc().GetBackupFolder().GetString()))
        if (entry.path().filename().string().find("[TRK OFF]") != std::string::npos)
            backups.push_back(entry.path().string());
    ASSERT_EQ(backups.size(), 1u) << "the tracking-off backup";
    EXPECT_NE(backups[0].find("[TRK OFF].scb"), std::string::npos) << backups[0];
    {
        CTaviDoc copy;
        ASSERT_TRUE(copy.OnOpenDocument(backups[0].c_str()));
        EXPECT_TRUE(copy.IsTrackingMode()) << "the backup keeps the draft as it was";
    }
    EXPECT_FALSE(MenuChecked(ID_REVISION_TRACKING));
    EXPECT_EQ(frame->GetPaneText(ID_INDICATOR_REVISION), CString("rev trk off"));
    EXPECT_EQ(Numbers(), "");
    EXPECT_EQ(std::string(frame->GetPaneText(ID_INDICATOR_SCENE)).rfind("scn:", 0), 0u)
        << "no scene number: " << frame->GetPaneText(ID_INDICATOR_SCENE).GetString();
    EXPECT_EQ(std::string(frame->GetPaneText(0)).find("LOCKED"), std::string::npos)
        << "nothing is locked now: " << frame->GetPaneText(0).GetString();
    EXPECT_FALSE(host->GetRevisionsBar()->IsShown());
    uitest::RunLoopFor(150);
    uitest::SyncDisplay();
    uitest::SaveScreenshot("revisions-tracking-off");
}
