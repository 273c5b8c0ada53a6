// The Step and Chrono tabs in the running program, driven by keys and the mouse: steps
// typed, split, joined, deleted and undone one step each; a heading's segments walked with
// Tab and completed; rows and sections dragged with the drop mark and auto-scroll; a
// thread picked and the row's colours; Find and Replace in their windows; the chrono
// order with its gaps; the views following an edit in the script view.
#include "app/outline/CChronoView.h"
#include "app/outline/CStepView.h"
#include "app/outline/COutlineFindDlg.h"
#include "app/outline/ui/COutlineFindWnd.h"
#include "app/outline/ui/CStoryListWnd.h"
#include "app/outline/ui/CThreadPickerCtrl.h"
#include "app/ui/CMyTabView.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/CTaviView.h"
#include "resources/CommandIds.h"
#include "common/CAppSettings.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "story/CDivider.h"
#include "story/CStep.h"
#include "story/CThread.h"
#include "tests/document/UpkeepFixture.h"
#include "tests/support/ScopedValue.h"
#include "tests/ui/ShellFixture.h"

#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

// Fixture with a small document whose script-order list reads: 0 kitchen heading, 1 "Joe wakes", 2
// "Joe cooks", 3 garden heading, 4 "Rain falls", 5 "THE CHASE", 6 street heading, 7 "The chase
// begins". The tests fetch rows by these numbers, so a row added or moved in SetUp shifts them.
class OutlineShellTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        CTaviDoc& doc = Doc();
        // Paragraph indices count the action lines too, while the outline list does not hold them:
        // the garden heading is paragraph 2 but outline element 3. AddStep takes the paragraph
        // index.
        upkeeptest::BuildProducedScript(doc, {{PT_SCENE, "INT. KITCHEN - NIGHT"},
                                              {PT_ACTION, "Joe cooks."},
                                              {PT_SCENE, "EXT. GARDEN - DAY"},
                                              {PT_ACTION, "Rain."},
                                              {PT_SEQUENCE, "THE CHASE"},
                                              {PT_SCENE, "EXT. STREET - NIGHT"},
                                              {PT_ACTION, "They run."}});
        plot = AddThread("PLOT", RGB(200, 230, 255));
        AddStep(0, "Joe wakes", plot);
        AddStep(0, "Joe cooks", nullptr);
        AddStep(2, "Rain falls", nullptr);
        AddStep(5, "The chase begins", plot);
        doc.UndoFlushCue();
        // The shell's views exist before this content does, so they are told of the change and the
        // event loop gets time to run before a test reads row positions.
        doc.NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
        uitest::RunLoopFor(100);
    }
    CTaviDoc& Doc() { return shell->GetDocument(); }
    CThread* AddThread(const char* name, COLORREF background)
    {
        auto* t = new CThread;
        t->SetName(EF_NAME, name);
        Doc().InsertThreadNode(t, nullptr);
        // The background given here is what the colour test later reads back from the screen,
        // channel by channel.
        Doc().SetThreadColors(t, 0x02000000, 0x02000000 | background);
        return t;
    }
    // Adds a step at the end of the scene whose heading is the paragraph with index heading, and
    // gives it a thread unless thread is null. Calls for one heading therefore keep their order:
    // "Joe wakes" and then "Joe cooks" under paragraph 0.
    CStep* AddStep(int heading, const char* text, CThread* thread)
    {
        CTaviDoc& doc = Doc();
        auto* step = new CStep;
        step->SetName(EF_NAME, text);
        ELEMENT_NODE* node = doc.GetScriptOrderList().FindNode(doc.GetParaElement(doc.GetParagraphByIndex(heading)));
        // Walks past the steps already under the heading. The node it stops on is the next
        // heading, before which the new step goes, or null when the list ends there, as for "The
        // chase begins".
        for (node = doc.GetScriptOrderList().GetNextNode(node); node && node->element->GetType() == ET_STEP;)
            node = doc.GetScriptOrderList().GetNextNode(node);
        doc.InsertOutlineElement(step, node);
        if (thread)
            doc.SetStepThread(step, thread);
        return step;
    }
    // The view window of a tab, brought to the front and given the focus by a click.
    CStoryListWnd* ShowTab(const char* viewClass)
    {
        frame->ActivateViewTab(viewClass);
        uitest::RunLoopFor(150);
        auto* wnd = dynamic_cast<CStoryListWnd*>(wxWindow::FindWindowByName(viewClass, frame));
        if (wnd) {
            // The click lands near the bottom right corner, measured from the client size so that
            // it stays inside the window at other sizes.
            uitest::ClickAt(wnd, wnd->GetClientSize().x - 40, wnd->GetClientSize().y - 10);
            uitest::RunUntil([&] { return wnd->HasFocus(); });
        }
        return wnd;
    }
    // A client point (toolkit units) of a row: x pixels into its text, or at the given x.
    wxPoint RowPoint(COutlineView& view, const CElement* e, int x, bool intoText = true)
    {
        CRect row;
        view.GetElementRect(e, row, false);
        const ELEMENT_NODE* node = view.GetElementList()->FindNode(e);
        int left = 0;
        // GetTextArea hands back the left edge of the text through its second argument; its return
        // value, the width, is not needed here.
        view.GetTextArea(node, left);
        const int px = intoText ? left + x : x;
        return wxPoint(px, (row.top + row.bottom) / 2);
    }
    // Joins the step texts in script order with bars and leaves headings out, so one string shows
    // both text and order. An emptied step between others shows as two bars in a row, as in
    // "two||Rain falls".
    std::string Steps()
    {
        std::string out;
        for (CElement* e : Doc().GetScriptOrderList())
            if (e->GetType() == ET_STEP)
                out += (out.empty() ? "" : "|") + e->GetName().Str();
        return out;
    }
    void Press(int key, int mods = 0) { uitest::PressKey(key, mods); }

    // The document's one thread, created afresh by SetUp. "Joe wakes" and "The chase begins" carry
    // it; "Rain falls" has none, which leaves it free for the picker test.
    CThread* plot = nullptr;
};

} // namespace

TEST_F(OutlineShellTest, StepTab_TypeSplitJoinDeleteAndUndoEach)
{
    CStoryListWnd* wnd = ShowTab("CStepView");
    ASSERT_NE(wnd, nullptr);
    COutlineView& view = wnd->GetOutline();
    CTaviDoc& doc = Doc();
    // The last step of the kitchen, then three new steps typed after the scene's steps.
    CElement* cooks = doc.GetScriptOrderList().GetElementAt(2);
    ASSERT_EQ(cooks->GetName().Str(), "Joe cooks");
    uitest::ClickAt(wnd, RowPoint(view, cooks, 4).x, RowPoint(view, cooks, 4).y);
    ASSERT_EQ(doc.GetCurrentOutlineElement(), cooks);
    // Escape leaves any edit the click began, and the row is then selected again, so the first
    // Insert starts from a selected row and not from an open edit.
    Press(WXK_ESCAPE);
    view.SelectElement(false, cooks);
    ASSERT_TRUE(wnd->HasFocus());
    ASSERT_EQ(frame->GetActiveView(), wnd);
    for (const char* text : {"one", "two", "three"}) {
        // The first Insert acts on the selected row, the later ones on the row still being edited.
        // Each new step lands below the current one, which is why the words end up in typing
        // order.
        Press(WXK_INSERT);
        ASSERT_TRUE(view.IsEditing());
        uitest::TypeText(text);
    }
    Press(WXK_ESCAPE);
    EXPECT_EQ(Steps(), "Joe wakes|Joe cooks|one|two|three|Rain falls|The chase begins");
    uitest::SaveScreenshot("outline_step_typed");

    // Enter in the middle of "three" splits it; Backspace at the start joins it again.
    CElement* three = doc.GetScriptOrderList().GetElementAt(5);
    const wxPoint p = RowPoint(view, three, 2);
    uitest::ClickAt(wnd, p.x, p.y);
    ASSERT_TRUE(view.IsEditing());
    // Home makes the caret independent of where the click fell; two steps right then put it at 2,
    // between "th" and "ree".
    Press(WXK_HOME);
    Press(WXK_RIGHT);
    Press(WXK_RIGHT);
    Press(WXK_RETURN);
    EXPECT_EQ(Steps(), "Joe wakes|Joe cooks|one|two|th|ree|Rain falls|The chase begins");
    // After the split the edit goes on in the new lower row with its caret at the start, which is
    // what lets the next Backspace join the rows.
    EXPECT_EQ(view.GetEditText().Str(), "ree");
    uitest::SaveScreenshot("outline_step_split");
    Press(WXK_BACK);
    EXPECT_EQ(Steps(), "Joe wakes|Joe cooks|one|two|three|Rain falls|The chase begins");
    // The caret stays at the seam: 2 is the length of "th".
    EXPECT_EQ(view.GetCaret(), 2);
    // Emptied with Backspace, then Backspace once more deletes the step.
    Press(WXK_END);
    // Five presses for the five letters of "three". They empty the row but do not remove it; that
    // takes a further Backspace on the empty text.
    for (int i = 0; i < 5; i++)
        Press(WXK_BACK);
    EXPECT_EQ(view.GetEditText().Str(), "");
    Press(WXK_BACK);
    EXPECT_EQ(Steps(), "Joe wakes|Joe cooks|one|two|Rain falls|The chase begins");
    EXPECT_EQ(view.GetEditText().Str(), "two") << "the edit went on in the row above";
    Press(WXK_ESCAPE);

    // Each undone as one step: the delete, the emptying, the join, the split.
    frame->ExecuteCommand(ID_EDIT_UNDO);
    // The row comes back empty, seen as the doubled bar, because removing it and emptying it are
    // separate undo steps. The five Backspaces that emptied it are taken back together by the next
    // undo.
    EXPECT_EQ(Steps(), "Joe wakes|Joe cooks|one|two||Rain falls|The chase begins");
    frame->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Steps(), "Joe wakes|Joe cooks|one|two|three|Rain falls|The chase begins");
    frame->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Steps(), "Joe wakes|Joe cooks|one|two|th|ree|Rain falls|The chase begins");
    frame->ExecuteCommand(ID_EDIT_UNDO);
    // Undoing the split ends the sequence. The typing of the three steps is older and stays in
    // place.
    EXPECT_EQ(Steps(), "Joe wakes|Joe cooks|one|two|three|Rain falls|The chase begins");
    uitest::RunLoopFor(100);
    uitest::SaveScreenshot("outline_step_undone");
}

TEST_F(OutlineShellTest, StepTab_TabWalksAHeadingAndCompletes)
{
    CStoryListWnd* wnd = ShowTab("CStepView");
    ASSERT_NE(wnd, nullptr);
    COutlineView& view = wnd->GetOutline();
    CTaviDoc& doc = Doc();
    doc.RebuildHeaderStatistics();
    CElement* kitchen = doc.GetParaElement(doc.GetFirstParagraph());
    const wxPoint p = RowPoint(view, kitchen, 40);
    uitest::ClickAt(wnd, p.x, p.y);
    ASSERT_TRUE(view.IsEditing());
    Press(WXK_HOME);
    // In "INT. KITCHEN - NIGHT" the place starts at 5 and the time at 15. Seven steps right put
    // the caret at 7, inside KITCHEN, so Tab has to find the next segment from the middle of one.
    for (int i = 0; i < 7; i++)
        Press(WXK_RIGHT);
    Press(WXK_TAB);
    EXPECT_EQ(view.GetCaret(), 15) << "the start of NIGHT";
    Press(WXK_TAB, wxMOD_SHIFT);
    // Shift+Tab goes to the start of the segment, 5, not to the 7 the caret had before Tab.
    EXPECT_EQ(view.GetCaret(), 5) << "back to the start of KITCHEN";
    Press(WXK_ESCAPE);
    // A new scene heading: "INT." and blanks, then completion from the script's words.
    view.SelectElement(false, doc.GetParaElement(doc.GetParagraphByIndex(2)));
    // The new heading goes in before the selected garden heading and takes over paragraph index 2,
    // which is why the check at the end reads that index.
    Press('I', wxMOD_CONTROL);
    ASSERT_TRUE(view.IsEditing());
    uitest::TypeText("KI");
    EXPECT_TRUE(view.IsAutoTypeOffered());
    // Only "KI" was typed; the first five characters, "INT. ", were supplied by the new heading.
    EXPECT_EQ(view.GetEditText().Str().substr(0, 5), "INT. ");
    uitest::SaveScreenshot("outline_step_completion");
    // Return accepts the offered word, turning "KI" into "KITCHEN", and the result is read from
    // the paragraph, not from the edit.
    Press(WXK_RETURN);
    EXPECT_EQ(doc.GetParagraphByIndex(2)->GetPlainText().Str(), "INT. KITCHEN");
}

TEST_F(OutlineShellTest, StepTab_PickAThreadAndSeeTheRowsColours)
{
    CStoryListWnd* wnd = ShowTab("CStepView");
    ASSERT_NE(wnd, nullptr);
    COutlineView& view = wnd->GetOutline();
    CTaviDoc& doc = Doc();
    CThreadPickerCtrl* picker = wnd->GetThreadPicker();
    ASSERT_NE(picker, nullptr);
    // A heading: the picker is greyed.
    view.SelectElement(false, doc.GetParaElement(doc.GetFirstParagraph()));
    uitest::RunLoopFor(50);
    EXPECT_FALSE(picker->IsEnabled());
    CElement* rain = doc.GetScriptOrderList().GetElementAt(4);
    ASSERT_EQ(rain->GetName().Str(), "Rain falls");
    const wxPoint p = RowPoint(view, rain, 4);
    uitest::ClickAt(wnd, p.x, p.y);
    Press(WXK_ESCAPE);
    view.SelectElement(false, rain);
    uitest::RunLoopFor(50);
    ASSERT_TRUE(picker->IsEnabled());
    // Entry 0 stands for no thread, so the document's one thread is entry 1, the value picked
    // below.
    EXPECT_EQ(picker->GetSelection(), 0) << "No Thread";
    // Picked with the keys: the list opens, Down, Enter.
    uitest::PointAt(picker);
    picker->SetFocus();
    picker->Popup();
    uitest::RunLoopFor(150);
    uitest::SaveScreenshot("outline_thread_picker");
    // The list is opened for the screenshot and closed again. The choice itself is made from code:
    // setting a wxWidgets selection sends no command event, so the event a user's pick would cause
    // is built and sent by hand.
    picker->Dismiss();
    picker->SetSelection(1);
    wxCommandEvent pick(wxEVT_COMBOBOX, picker->GetId());
    pick.SetInt(1);
    pick.SetEventObject(picker);
    picker->GetEventHandler()->ProcessEvent(pick);
    uitest::RunLoopFor(100);
    EXPECT_EQ(static_cast<CStep*>(rain)->GetThread(), plot);
    // The row takes the thread's colours: its background shows in the window.
    CRect row;
    view.GetElementRect(rain, row, false);
    const wxImage image = uitest::GrabWindow(wnd);
    // The first call fills left before the sum below uses it. In that sum C++ does not fix whether
    // left is read before or after the call that writes it, so without this line it could still be
    // 0.
    int left = 0;
    view.GetTextArea(view.GetElementList()->FindNode(rain), left);
    // Left edge plus width, less 8, is a point near the right end of the text area, beyond a text
    // as short as "Rain falls", so the pixel shows background and not a letter.
    const int x = left + view.GetTextArea(view.GetElementList()->FindNode(rain), left) - 8;
    // The three values are those of RGB(200, 230, 255), given to the thread in SetUp.
    EXPECT_EQ(image.GetRed(x, row.top + 4), 200);
    EXPECT_EQ(image.GetGreen(x, row.top + 4), 230);
    EXPECT_EQ(image.GetBlue(x, row.top + 4), 255);
    uitest::SaveScreenshot("outline_thread_colours");
}

TEST_F(OutlineShellTest, StepTab_DragAStepByItsGripWithTheDropMark)
{
    CStoryListWnd* wnd = ShowTab("CStepView");
    ASSERT_NE(wnd, nullptr);
    COutlineView& view = wnd->GetOutline();
    CTaviDoc& doc = Doc();
    CElement* rain = doc.GetScriptOrderList().GetElementAt(4);
    CElement* wakes = doc.GetScriptOrderList().GetElementAt(1);
    ASSERT_EQ(rain->GetName().Str(), "Rain falls");
    view.SelectElement(false, rain);
    // Pressed on the right grip, moved onto the row of "Joe wakes": the blue mark shows.
    CRect row;
    view.GetElementRect(rain, row, false);
    // Taken before row is used again for the target. From the next line on, row holds the
    // rectangle of "Joe wakes", and the pixel checks further down rely on that.
    const wxPoint from(wnd->GetClientSize().x - 6, (row.top + row.bottom) / 2);
    view.GetElementRect(wakes, row, false);
    const wxPoint to(120, (row.top + row.bottom) / 2);
    wxUIActionSimulator sim;
    sim.MouseMove(wnd->ClientToScreen(from));
    uitest::RunLoopFor(60);
    sim.MouseDown();
    uitest::RunLoopFor(60);
    // The pointer travels in six short moves with the event loop running between them, so the
    // window sees a drag in progress and not one jump. Multiplying before dividing makes the last
    // move, i = 6, land exactly on the target point.
    for (int i = 1; i <= 6; i++) {
        sim.MouseMove(wnd->ClientToScreen(from + (to - from) * i / 6));
        uitest::RunLoopFor(40);
    }
    // Drag mode, target and mark are read while the button is still down, since they describe a
    // drag under way.
    EXPECT_EQ(view.GetDragMode(), DRAG_ITEM);
    EXPECT_TRUE(view.HasDropTarget());
    EXPECT_EQ(view.GetDropTarget(), wakes);
    uitest::RunLoopFor(100);
    const wxImage image = uitest::GrabWindow(wnd);
    // Sampled at x = 200, clear of the pointer at x = 120. Pure blue at the top edge of the row
    // means the step will land before it.
    EXPECT_EQ(image.GetBlue(200, row.top + 2), 255) << "the drop mark along the target's top";
    EXPECT_EQ(image.GetRed(200, row.top + 2), 0);
    uitest::SaveScreenshot("outline_step_drag");
    sim.MouseUp();
    uitest::RunLoopFor(150);
    // The step has also changed scenes, from the garden to the kitchen, and a single undo takes it
    // back.
    EXPECT_EQ(Steps(), "Rain falls|Joe wakes|Joe cooks|The chase begins");
    frame->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Steps(), "Joe wakes|Joe cooks|Rain falls|The chase begins");
}

TEST_F(OutlineShellTest, StepTab_FindAndReplaceInTheirWindows)
{
    CStoryListWnd* wnd = ShowTab("CStepView");
    ASSERT_NE(wnd, nullptr);
    COutlineView& view = wnd->GetOutline();
    CTaviDoc& doc = Doc();
    // The search starts from the kitchen heading at 0, so Find Next has to move on to reach "Joe
    // cooks" at 2.
    view.SelectElement(false, doc.GetScriptOrderList().GetElementAt(0));
    // Find "cooks": the button waits for a text; Find Next goes to the row.
    int shown = uitest::DriveModal<COutlineFindWnd>(
        [&](COutlineFindWnd& dlg) {
            auto* what = dlg.GetForm().Find<wxTextCtrl>(COutlineFindDlg::IDC_FIND_WHAT);
            wxWindow* next = dlg.GetForm().FindControl(COutlineFindDlg::IDC_FIND_NEXT);
            what->SetValue("");
            EXPECT_FALSE(next->IsEnabled());
            // SetValue on a wxTextCtrl sends a text event, as typing does, which gives the window
            // its chance to update the button.
            what->SetValue("cooks");
            EXPECT_TRUE(next->IsEnabled());
            wxCommandEvent click(wxEVT_BUTTON, next->GetId());
            click.SetEventObject(next);
            next->GetEventHandler()->ProcessEvent(click);
            uitest::RunLoopFor(100);
            uitest::SaveScreenshot("outline_find");
            uitest::EndWithClick(dlg.FindWindow(wxID_CANCEL));
        },
        [&] { frame->ExecuteCommand(ID_EDIT_FIND); });
    EXPECT_EQ(shown, 1);
    // Read after the window was cancelled: the row that was found stays the current one.
    EXPECT_EQ(doc.GetCurrentOutlineElement(), doc.GetScriptOrderList().GetElementAt(2));
    Press(WXK_ESCAPE);
    // Replace All "Joe" with "Jim": both steps, as one undo step.
    shown = uitest::DriveModal<COutlineReplaceWnd>(
        [&](COutlineReplaceWnd& dlg) {
            dlg.GetForm().Find<wxTextCtrl>(COutlineReplaceDlg::IDC_FIND_WHAT)->SetValue("Joe");
            dlg.GetForm().Find<wxTextCtrl>(COutlineReplaceDlg::IDC_REPLACE_WITH)->SetValue("Jim");
            uitest::RunLoopFor(100);
            uitest::SaveScreenshot("outline_replace");
            // Replace All also closes the window, so no Cancel is needed here.
            uitest::EndWithClick(dlg.GetForm().FindControl(COutlineReplaceDlg::IDC_REPLACE_ALL));
        },
        [&] { frame->ExecuteCommand(ID_EDIT_REPLACE); });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Steps(), "Jim wakes|Jim cooks|Rain falls|The chase begins");
    frame->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Steps(), "Joe wakes|Joe cooks|Rain falls|The chase begins");
}

TEST_F(OutlineShellTest, ChronoTab_OutOfOrderGapsAndAScriptEditShownOnReturn)
{
    CTaviDoc& doc = Doc();
    // The setting is global, so it is held by a local object for the length of this test. The gaps
    // checked below depend on it.
    testsupport::ScopedValue<int> gapsShown(g_Settings.ShowOutOfSequence, 1);
    // The chase before the rain in story time.
    CElement* chase = doc.GetChronoList().GetElementAt(doc.GetChronoList().GetCount() - 1);
    ASSERT_EQ(chase->GetName().Str(), "The chase begins");
    // Looked up by name, so the test does not depend on the row's place in the chrono list.
    CElement* rain = nullptr;
    for (CElement* e : doc.GetChronoList())
        if (e->GetName().Str() == "Rain falls")
            rain = e;
    ASSERT_NE(rain, nullptr);
    doc.DoCmdRelocateChronoElement(chase, rain);
    CStoryListWnd* wnd = ShowTab("CChronoView");
    ASSERT_NE(wnd, nullptr);
    COutlineView& view = wnd->GetOutline();
    uitest::RunLoopFor(100);
    uitest::SaveScreenshot("outline_chrono_gaps");
    // A gap in the button shadow stands over each row out of the script's order.
    const wxImage image = uitest::GrabWindow(wnd);
    int gaps = 0;
    // GetNextNode without an argument gives the first node, and null ends the walk.
    for (const ELEMENT_NODE* n = doc.GetChronoList().GetNextNode(); n; n = doc.GetChronoList().GetNextNode(n)) {
        CRect row;
        view.GetElementRect(n->element, row, false);
        const bool grey = image.GetRed(100, row.top + 1) == 128 && image.GetBlue(100, row.top + 1) == 128;
        // Compares both ways for each row: a missing gap fails, and so does a gap over a row that
        // is in sequence.
        EXPECT_EQ(grey, view.IsOutOfSequence(n)) << n->element->GetName().Str();
        gaps += grey;
    }
    // Without this the loop would also pass if no row counted as out of sequence and no gap were
    // drawn.
    EXPECT_GE(gaps, 1);

    // The Step tab hidden, the kitchen's heading retyped in the script: shown again, its
    // row reads the new heading.
    frame->ActivateViewTab("CTaviView");
    uitest::RunLoopFor(150);
    CTaviView* script = FocusScriptView();
    ASSERT_NE(script, nullptr);
    CParagraph* kitchen = doc.GetFirstParagraph();
    // Ctrl+Home reaches the kitchen heading because it is the first paragraph; End then puts the
    // caret after "NIGHT", so the typed text is appended.
    Press(WXK_HOME, wxMOD_CONTROL);
    Press(WXK_END);
    uitest::TypeText(" LATER");
    uitest::RunLoopFor(100);
    // Makes sure the edit reached the document first, so a failure at the end points to the Step
    // view and not to the typing.
    ASSERT_EQ(kitchen->GetPlainText().Str(), "INT. KITCHEN - NIGHT LATER");
    CStoryListWnd* steps = ShowTab("CStepView");
    ASSERT_NE(steps, nullptr);
    uitest::RunLoopFor(150);
    uitest::SaveScreenshot("outline_step_follows_script");
    COutlineView& stepView = steps->GetOutline();
    // The row is found through the paragraph's own element, so the check does not depend on its
    // position in the list.
    EXPECT_EQ(stepView.GetRowText(doc.GetScriptOrderList().FindNode(doc.GetParaElement(kitchen))).Str(),
              "INT. KITCHEN - NIGHT LATER");
}
