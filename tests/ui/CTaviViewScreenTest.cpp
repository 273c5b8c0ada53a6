// What the script view shows matches what it holds: a selection's highlight goes with the
// selection, the caret stands where it is after a layout switch, a key's partial paints
// leave nothing stale, typed misspellings are marked and found by F7, and the view keeps
// painting behind a modal dialog.
#include "app/CTaviApp.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CMyTabView.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/CTaviView.h"
#include "common/SCREEN_FONT_WIDTHS.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "editor/ui/CSpellErrorWindow.h"
#include "resources/CommandIds.h"
#include "tests/ui/ShellFixture.h"

#include <gtk/gtk.h>
#include <wx/popupwin.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

using uitest::PressKey;
using uitest::RunLoopFor;

namespace {

class ScriptScreenTest : public ScriptViewShellTest {
protected:
    CTaviDoc& Doc() { return shell->GetDocument(); }
    // Types a line into the new script's empty action paragraph.
    CParagraph* TypeAction(const std::string& text)
    {
        CParagraph* para = Doc().GetFirstParagraph()->GetNext();
        view->CaretSetPos(para, 0);
        uitest::TypeText(text);
        return para;
    }
    // The view as the screen shows it now.
    wxImage Shown(wxWindow* window = nullptr)
    {
        uitest::SyncDisplay();
        return uitest::GrabWindow(window ? window : view);
    }
    // Pixels by which the screen differs from a fresh paint of the whole view: anything
    // left over from an earlier paint.
    long StaleAfterRepaint(CTaviView* shown = nullptr)
    {
        CTaviView* target = shown ? shown : view;
        RunLoopFor(100);
        const wxImage before = Shown(target);
        target->Refresh(false);
        target->Update();
        RunLoopFor(100);
        return uitest::CountDifferingPixels(before, Shown(target));
    }
    static bool DrawsFromItsOwnWindow(wxWindow* window)
    {
        GdkWindow* own = gtk_widget_get_window(window->m_wxwindow);
        return own && gdk_window_has_native(own);
    }
};

} // namespace

// After Left or Escape the highlight once stayed painted though nothing was selected, and
// after Shift+Ctrl+Right, End extended the selection.
TEST_F(ScriptScreenTest, Selection_TheHighlightGoesWithTheSelection)
{
    CParagraph* para = TypeAction("joe opens the fridge");
    CScriptEditor& editor = view->GetEditor();
    const wxImage plain = Shown();
    struct CASE {
        const char* name;
        int key;
        int caret; // where the caret ends
    };
    // Left ends the selection at its start and steps back one character; Escape cancels
    // it; End goes to the line's end.
    const CASE cases[] = {{"Left", WXK_LEFT, 3}, {"Escape", WXK_ESCAPE, -1}, {"End", WXK_END, 20}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        view->CaretSetPos(para, 4);
        PressKey(WXK_RIGHT, wxMOD_SHIFT | wxMOD_CONTROL);
        PressKey(WXK_RIGHT, wxMOD_SHIFT | wxMOD_CONTROL);
        ASSERT_TRUE(editor.HasSelection());
        EXPECT_EQ(std::string(editor.GetSelectedText()), "opens the ");
        EXPECT_GT(uitest::CountDifferingPixels(plain, Shown()), 100) << "the selection is highlighted";
        if (c.key == WXK_LEFT)
            uitest::SaveScreenshot("selection-before-left");
        PressKey(c.key);
        EXPECT_FALSE(editor.HasSelection());
        if (c.caret >= 0)
            EXPECT_EQ(editor.GetCaret().GetCharIndex(), c.caret);
        EXPECT_EQ(StaleAfterRepaint(), 0) << "the highlight stayed on the screen";
        if (c.key == WXK_LEFT)
            uitest::SaveScreenshot("selection-after-left");
    }
}

// After a layout switch the caret was drawn where it had stood in the layout before, until
// it moved.
TEST_F(ScriptScreenTest, LayoutSwitch_TheCaretIsDrawnWhereItIs)
{
    CParagraph* para = TypeAction("joe opens the fridge and looks at the empty shelves for a long moment, then he "
                                  "closes it again");
    view->CaretSetPos(para, 14);
    RunLoopFor(100);
    LINE_METRICS metrics;
    metrics.regular = GetScreenFontWidths().regular;
    metrics.bold = GetScreenFontWidths().bold;
    for (UINT layout : {ID_LAYOUT_PAGE, ID_LAYOUT_COMPRESSED, ID_LAYOUT_DEFAULT}) {
        SCOPED_TRACE(layout);
        frame->ExecuteCommand(layout);
        RunLoopFor(300);
        metrics.regular = GetScreenFontWidths().regular;
        metrics.bold = GetScreenFontWidths().bold;
        DocPos caret = view->GetEditor().GetCaret();
        DocPos fresh(para, 14);
        EXPECT_EQ(caret.GetScriptLine(), fresh.GetScriptLine());
        EXPECT_EQ(caret.GetLineX(metrics), fresh.GetLineX(metrics));
        // The caret's bar on the screen: dark for the whole height of its line.
        const wxImage image = Shown();
        int x = fresh.GetLineX(metrics);
        if (Doc().GetLayoutMode() == 2)
            x = std::max(x, Doc().GetPageMargin());
        x -= view->GetScrollX();
        const int top = (fresh.GetScriptLine() - view->GetTopLine()) * view->GetLineHeight();
        int dark = 0;
        for (int y = top; y < top + view->GetLineHeight(); y++)
            dark += image.GetRed(x, y) < 60 && image.GetGreen(x, y) < 60 ? 1 : 0;
        EXPECT_EQ(dark, view->GetLineHeight()) << "no caret at " << x << "," << top;
        if (layout == ID_LAYOUT_PAGE)
            uitest::SaveScreenshot("caret-after-layout-switch");
    }
}

// A key repaints only the rows it changed: after typing that wraps the paragraph onto
// more lines, a misspelling marked as the caret leaves it, Backspace over a line's end,
// Enter and the same in the page layout, a paint of the whole view finds nothing stale.
TEST_F(ScriptScreenTest, Typing_PaintsOnlyItsRowsAndLeavesNothingStale)
{
    CParagraph* para = TypeAction("joe opens the fridge");
    EXPECT_EQ(StaleAfterRepaint(), 0) << "typing";
    uitest::TypeText(" and looks at the shelves, finding nothign there");
    EXPECT_GT(para->GetLineCount(), 1);
    EXPECT_GE(para->NextMisspellingAt(0), 0);
    EXPECT_EQ(StaleAfterRepaint(), 0) << "wrapping and a marked misspelling";
    uitest::SaveScreenshot("typing-partial-paints");
    const int lines = para->GetLineCount();
    for (int i = 0; i < 60 && para->GetLineCount() == lines; i++)
        PressKey(WXK_BACK);
    EXPECT_LT(para->GetLineCount(), lines);
    EXPECT_EQ(StaleAfterRepaint(), 0) << "Backspace taking a line away";
    PressKey(WXK_RETURN);
    uitest::TypeText("mary");
    EXPECT_EQ(StaleAfterRepaint(), 0) << "Enter and a new paragraph";
    frame->ExecuteCommand(ID_LAYOUT_PAGE);
    RunLoopFor(300);
    uitest::TypeText(" and the milk");
    PressKey(WXK_BACK);
    EXPECT_EQ(StaleAfterRepaint(), 0) << "typing in the page layout";
    frame->ExecuteCommand(ID_LAYOUT_DEFAULT);
    RunLoopFor(300);
}

// Two places far apart uncovered at once (two small windows over the view's top and
// bottom go away: an update region of two rectangles) are each drawn where they are and
// nothing of the windows is left, also in the page layout scrolled sideways.
TEST_F(ScriptScreenTest, FarApartRectangles_OnePaintLeavesNothingStale)
{
    TypeAction("joe opens the fridge");
    for (int i = 0; i < 4; i++) {
        PressKey(WXK_RETURN);
        uitest::TypeText("he waits");
    }
    for (UINT layout : {ID_LAYOUT_DEFAULT, ID_LAYOUT_PAGE}) {
        SCOPED_TRACE(layout);
        frame->ExecuteCommand(layout);
        RunLoopFor(300);
        if (layout == ID_LAYOUT_PAGE) {
            view->ScrollHorizontallyBy(40);
            EXPECT_GT(view->GetScrollX(), 0);
        }
        EXPECT_EQ(StaleAfterRepaint(), 0) << "before";
        const wxImage shown = Shown();
        const wxPoint origin = view->GetScreenPosition();
        const int h = view->GetLineHeight();
        const wxRect covers[] = {{origin.x + 30, origin.y + h, 200, h}, {origin.x + 60, origin.y + 9 * h, 200, h}};
        std::vector<wxPopupWindow*> popups;
        for (const wxRect& r : covers) {
            auto* popup = new wxPopupWindow(frame);
            popup->SetBackgroundColour(*wxRED);
            popup->SetSize(r);
            popup->Show();
            popups.push_back(popup);
        }
        RunLoopFor(200);
        EXPECT_GT(uitest::CountDifferingPixels(shown, Shown()), 0) << "the windows do not cover the view";
        if (layout == ID_LAYOUT_PAGE)
            uitest::SaveScreenshot("far-rectangles-covered");
        for (wxPopupWindow* popup : popups)
            popup->Destroy();
        RunLoopFor(200);
        if (layout == ID_LAYOUT_PAGE)
            uitest::SaveScreenshot("far-rectangles-one-paint");
        EXPECT_EQ(StaleAfterRepaint(), 0) << "two rectangles apart";
    }
    frame->ExecuteCommand(ID_LAYOUT_DEFAULT);
    RunLoopFor(300);
}

// A script view draws from a native window of its own, so that a key's rows are drawn
// without the containers above the view; the toolkit then hands its paint a context over the
// whole window, and only the exposed rows may be taken as the update. The lower row's view of
// a split is made for its row and must draw the same way.
TEST_F(ScriptScreenTest, SplitView_EachScriptViewDrawsItsOwnRowsAndLeavesNothingStale)
{
    EXPECT_TRUE(DrawsFromItsOwnWindow(view));
    CParagraph* para = TypeAction("joe opens the fridge");
    CNestedSplitter* primary = frame->GetPrimarySplitter();
    frame->ExecuteCommand(ID_SPLIT_PRIMARY);
    RunLoopFor(300);
    ASSERT_TRUE(primary->HasLowerRow());
    auto* lower = dynamic_cast<CTaviView*>(primary->GetRow(1)->GetActiveView());
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(lower, view);
    EXPECT_TRUE(DrawsFromItsOwnWindow(lower));
    EXPECT_TRUE(DrawsFromItsOwnWindow(view)) << "the upper view after the split";
    lower->SetFocus();
    lower->CaretSetPos(para, para->GetLength());
    RunLoopFor(100);
    uitest::TypeText(" and looks at the shelves");
    PressKey(WXK_BACK);
    EXPECT_EQ(StaleAfterRepaint(lower), 0) << "the lower view, typed in";
    EXPECT_EQ(StaleAfterRepaint(view), 0) << "the upper view, showing the same paragraph";
    uitest::SaveScreenshot("split-typing");
    frame->ExecuteCommand(ID_SPLIT_PRIMARY);
    RunLoopFor(300);
    EXPECT_FALSE(primary->HasLowerRow());
    EXPECT_TRUE(DrawsFromItsOwnWindow(view)) << "after the split closed";
}

// In one run typed misspellings were not marked and F7 said "Spell-check complete": the
// words typed were checked only by a context menu or the run's own paragraph.
TEST_F(ScriptScreenTest, Spelling_TypedMisspellingsAreMarkedAndF7FindsThem)
{
    ASSERT_TRUE(shell->GetApp().GetSpelling().IsReady());
    CParagraph* first = TypeAction("joe opnes the fidge.");
    PressKey(WXK_RETURN);
    uitest::TypeText("he wiats");
    PressKey(WXK_RETURN);
    EXPECT_EQ(first->NextMisspellingAt(0), 4);
    EXPECT_EQ(first->NextMisspellingAt(5), 14);
    EXPECT_EQ(first->GetNext()->NextMisspellingAt(0), 3);
    RunLoopFor(100);
    uitest::SaveScreenshot("spelling-typed-marks");
    view->CaretSetPos(first, 0);
    PressKey(WXK_F7);
    CSpellErrorWindow* window = nullptr;
    ASSERT_TRUE(uitest::RunUntil([&] {
        window = dynamic_cast<CSpellErrorWindow*>(Doc().GetSpellingDialog());
        return window && window->IsShown();
    })) << (boxes->texts.empty() ? "" : boxes->Last());
    EXPECT_EQ(static_cast<wxStaticText*>(window->FindWindow(1600))->GetLabel(), " opnes");
    EXPECT_TRUE(boxes->texts.empty()) << boxes->Last();
    window->Close(true);
    RunLoopFor(100);
}

// The script view went blank behind a modal dialog.
TEST_F(ScriptScreenTest, ModalDialog_TheViewKeepsPaintingBehindIt)
{
    TypeAction("joe opens the fridge");
    const wxImage before = Shown();
    long changed = -1;
    uitest::DriveModal<CAboutDlg>(
        [&](CAboutDlg& dlg) {
            // The dialog stands aside, then moves off the view: what it uncovers is drawn.
            dlg.Move(frame->GetScreenPosition() + wxPoint(20, 20));
            RunLoopFor(200);
            dlg.Move(wxPoint(1000, 800));
            RunLoopFor(300);
            uitest::SaveScreenshot("view-behind-modal-dialog");
            changed = uitest::CountDifferingPixels(before, Shown());
            uitest::PointAt(&dlg);
            wxUIActionSimulator().Char(WXK_ESCAPE);
        },
        [&] { frame->ExecuteCommand(ID_APP_ABOUT); });
    EXPECT_EQ(changed, 0) << "the view was not painted behind the dialog";
}
