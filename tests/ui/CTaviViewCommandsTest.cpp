// The script view's commands in the real window: the context menu opened by the mouse and
// the menu key and its entries picked with keys, the Format menu's keys, the margin's
// double click, dragging a selection with its drop caret, and the page layout scrolled
// sideways on a narrow pane.
#include "app/ui/CTaviView.h"
#include "common/SCREEN_FONT_WIDTHS.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "format/ScreenMargins.h"
#include "resources/CommandIds.h"
#include "tests/document/EditFixture.h"
#include "tests/ui/ShellFixture.h"

#include <wx/timer.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

namespace {

class TaviViewCommandsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        view = FocusScriptView();
        ASSERT_NE(view, nullptr);
    }
    CTaviDoc& Doc() { return shell->GetDocument(); }
    void Build(const std::vector<edittest::PARA_SPEC>& specs)
    {
        edittest::BuildScript(Doc(), specs);
        Doc().ForgetViewWidth();
        view->CaretSetPos(Doc().GetFirstParagraph(), 0);
        view->Refresh(false);
        uitest::RunLoopFor(200);
    }
    std::string Describe()
    {
        std::string out;
        for (CParagraph* p = Doc().GetFirstParagraph(); p; p = p->GetNext())
            out += std::to_string(p->GetType()) + ":" + std::string(p->GetText(), size_t(p->GetLength() - 1)) + "|";
        return out;
    }
    // The client point of a character (its left edge, the line's middle).
    wxPoint PointOf(int para, int offset)
    {
        DocPos pos(Doc().GetParagraphByIndex(para), offset);
        const int h = view->GetLineHeight();
        return wxPoint(pos.GetLineX(CScriptEditor::GetMetrics()) - view->GetScrollX() + 1,
                       (pos.GetScriptLine() - view->GetTopLine()) * h + h / 2);
    }
    // Opens the context menu with the right button at the point; while it is open the
    // screenshot is taken and the keys are pressed in it.
    void RightClickMenu(const wxPoint& client, const std::vector<int>& keys, const std::string& shot)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(view->ClientToScreen(client));
        uitest::RunLoopFor(80);
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            uitest::SyncDisplay();
            uitest::SaveScreenshot(shot);
            wxUIActionSimulator keysSim;
            for (int key : keys)
                keysSim.Char(key);
        });
        timer.StartOnce(500);
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        uitest::RunLoopFor(1200);
    }

    CTaviView* view = nullptr;
};

std::string Ids(const std::vector<MENU_ITEM>& menu)
{
    std::string out;
    for (const MENU_ITEM& item : menu)
        if (item.level == 0)
            out += item.submenu ? "[" + std::string(item.text) + "] " : item.id ? std::to_string(item.id) + " " : "- ";
    return out;
}

} // namespace

// Right click on a word of action, the Convert to submenu, Cue: the paragraph becomes a
// cue. With a selection the menu offers the text commands and Make Uppercase works.
TEST_F(TaviViewCommandsTest, ContextMenu_PickedEntriesChangeTheScript)
{
    Build({{PT_SCENE, "INT. KITCHEN - NIGHT"}, {PT_ACTION, "Joe opens the fridge."}, {PT_ACTION, "mary"}});
    RightClickMenu(PointOf(2, 2), {WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_RIGHT, WXK_DOWN, WXK_RETURN},
                   "script_view_context_menu");
    EXPECT_EQ(Ids(view->GetLastContextMenu()), "57637 [&Insert] [Con&vert to] - 32796 32895 32777 - 33230 32775 33231 - 32876 33014 33015 - 32780 33185 ");
    EXPECT_EQ(view->GetEditor().GetCaretPara(), Doc().GetParagraphByIndex(2)) << "the right click placed the caret";
    EXPECT_EQ(Describe(), "4:INT. KITCHEN - NIGHT|0:Joe opens the fridge.|10:MARY|");

    // A selected word: Make Uppercase is the fourth entry.
    view->GetEditor().SelectRange(DocPos(Doc().GetParagraphByIndex(1), 4), DocPos(Doc().GetParagraphByIndex(1), 9));
    view->Refresh(false);
    uitest::RunLoopFor(100);
    RightClickMenu(PointOf(1, 6), {WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_RETURN}, "script_view_context_menu_selection");
    EXPECT_EQ(Ids(view->GetLastContextMenu()), "57635 57634 - 32865 32866 32795 32845 33009 - 33230 32775 33231 - 32876 33014 33015 - 32780 33185 ");
    EXPECT_EQ(Describe(), "4:INT. KITCHEN - NIGHT|0:Joe OPENS the fridge.|10:MARY|");
    EXPECT_TRUE(view->GetEditor().HasSelection()) << "the right click kept the selection";

    // The menu key opens the menu at the caret; Escape closes it and nothing changes.
    view->CaretSetPos(Doc().GetParagraphByIndex(2), 1);
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxUIActionSimulator().Char(WXK_ESCAPE); });
    timer.StartOnce(400);
    uitest::PressKey(WXK_MENU);
    uitest::RunLoopFor(800);
    EXPECT_EQ(Ids(view->GetLastContextMenu()),
              "57637 [&Insert] [Con&vert to] - 32777 - 113 106 107 - 33138 154 158 - 33230 32775 33231 - 32876 33014 33015 - 32780 33185 ");
    bool named = false;
    for (const MENU_ITEM& item : view->GetLastContextMenu())
        named |= item.id == ID_BOOKMARK_CHARACTER && std::string(item.text) == "Bookmark \"MARY\" Cues";
    EXPECT_TRUE(named) << "the cue's character is named";
    EXPECT_EQ(Describe(), "4:INT. KITCHEN - NIGHT|0:Joe OPENS the fridge.|10:MARY|");
}

// The Format menu's keys on a selection and on the caret paragraph; undo from the menu
// takes the last back.
TEST_F(TaviViewCommandsTest, FormatKeys_ActOnTheSelectionAndParagraph)
{
    Build({{PT_ACTION, "Joe opens the fridge."}, {PT_ACTION, "It is empty."}});
    view->GetEditor().SelectRange(DocPos(Doc().GetFirstParagraph(), 4), DocPos(Doc().GetFirstParagraph(), 9));
    uitest::PressKey('b', wxMOD_CONTROL);
    EXPECT_EQ(Describe(), "0:Joe \2opens\5 the fridge.|0:It is empty.|");
    EXPECT_TRUE(MenuChecked(ID_TEXT_BOLD));
    EXPECT_FALSE(MenuEnabled(ID_PARA_ISOLATE) && !MenuEnabled(ID_TEXT_BOLD));
    view->CaretSetPos(Doc().GetParagraphByIndex(1), 3);
    uitest::PressKey('c', wxMOD_ALT);
    EXPECT_NE(Doc().GetParagraphByIndex(1)->GetFlags() & PARA_CENTRED, 0) << "Alt+C centres";
    EXPECT_TRUE(MenuChecked(ID_PARA_CENTER));
    uitest::PressKey('3', wxMOD_CONTROL);
    EXPECT_EQ(Doc().GetParagraphByIndex(1)->GetType(), PT_CUE) << "Ctrl+3 converts to a cue";
    EXPECT_FALSE(MenuEnabled(ID_CONVERT_CUE));
    uitest::PressKey('t', wxMOD_CONTROL);
    EXPECT_NE(Describe().find("3:CUT TO:|"), std::string::npos) << Describe();
    uitest::SyncDisplay();
    uitest::SaveScreenshot("script_view_format_keys");
    uitest::PressKey('z', wxMOD_CONTROL);
    EXPECT_EQ(Describe().find("CUT TO"), std::string::npos);
}

// A double click in the margin opens the paragraph's form view; on the text it selects
// the word.
TEST_F(TaviViewCommandsTest, MarginDoubleClick_OpensTheParagraphsFormView)
{
    Build({{PT_SCENE, "INT. KITCHEN - NIGHT"}, {PT_ACTION, "Joe waits."}, {PT_CUE, "JOE"}, {PT_DIALOGUE, "Hello."}});
    ASSERT_EQ(frame->CountPaneViews("CCharacterFormView"), 0);
    wxUIActionSimulator sim;
    sim.MouseMove(view->ClientToScreen(wxPoint(6, PointOf(3, 0).y)));
    uitest::RunLoopFor(80);
    sim.MouseDblClick();
    uitest::RunLoopFor(400);
    EXPECT_GT(frame->CountPaneViews("CCharacterFormView"), 0) << "the dialogue's character form";
    uitest::SyncDisplay();
    uitest::SaveScreenshot("script_view_margin_double_click");
}

// Pressing on a selection and moving drags it: the grey drop caret follows the pointer,
// and letting go moves the text there.
TEST_F(TaviViewCommandsTest, DragSelection_ShowsTheDropCaretAndMovesTheText)
{
    Build({{PT_ACTION, "Joe opens the fridge."}, {PT_ACTION, "It is empty now."}});
    view->GetEditor().SelectRange(DocPos(Doc().GetFirstParagraph(), 4), DocPos(Doc().GetFirstParagraph(), 10));
    view->Refresh(false);
    uitest::RunLoopFor(100);
    wxUIActionSimulator sim;
    sim.MouseMove(view->ClientToScreen(PointOf(0, 6)));
    uitest::RunLoopFor(100);
    sim.MouseDown();
    uitest::RunLoopFor(100);
    EXPECT_TRUE(view->IsDragging());
    sim.MouseMove(view->ClientToScreen(PointOf(1, 3) + wxPoint(0, 2)));
    uitest::RunLoopFor(100);
    sim.MouseMove(view->ClientToScreen(PointOf(1, 6) + wxPoint(0, 2)));
    uitest::RunLoopFor(150);
    EXPECT_TRUE(view->IsDropShown());
    EXPECT_EQ(view->GetDropPosition().GetParagraph(), Doc().GetParagraphByIndex(1));
    uitest::SyncDisplay();
    uitest::SaveScreenshot("script_view_drag_drop_caret");
    sim.MouseUp();
    uitest::RunLoopFor(200);
    EXPECT_FALSE(view->IsDragging());
    EXPECT_EQ(Describe(), "0:Joe the fridge.|0:It is opens empty now.|");
}

// On a pane narrower than the page the page layout scrolls sideways: the scroll bar spans
// the page and its margins, and scrolling brings the page's right side into sight.
TEST_F(TaviViewCommandsTest, PageLayoutOnANarrowPane_ScrollsSideways)
{
    Build({{PT_SCENE, "INT. KITCHEN - NIGHT"},
           {PT_ACTION, "Joe opens the fridge. It is empty. He stares at the shelves for a long moment, then "
                       "closes the door and turns to the window."},
           {PT_CUE, "JOE"},
           {PT_DIALOGUE, "Where is it?"},
           {PT_TRANS_OUT, "CUT TO:"}});
    Doc().SetLayoutModeQuietly(SCREEN_PAGE_LAYOUT, 0);
    GetScreenFontWidths().measured = false;
    frame->SetSize(20, 20, 700, 600);
    uitest::RunLoopFor(300);
    view->Refresh(false);
    uitest::RunLoopFor(200);
    const int client = view->GetClientSize().GetWidth();
    ASSERT_GT(view->GetScrollWidth(), client) << "the page is wider than the pane";
    EXPECT_EQ(Doc().GetPageMargin(), 20);
    EXPECT_EQ(view->GetScrollRange(wxHORIZONTAL), view->GetScrollWidth());
    EXPECT_EQ(view->GetScrollThumb(wxHORIZONTAL), client);
    uitest::SyncDisplay();
    uitest::SaveScreenshot("script_view_narrow_page_left");

    wxScrollWinEvent event(wxEVT_SCROLLWIN_BOTTOM, 0, wxHORIZONTAL);
    event.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(event);
    uitest::RunLoopFor(200);
    EXPECT_EQ(view->GetScrollX(), view->GetScrollWidth() - client);
    // The transition's right end now lies inside the pane.
    CParagraph* cut = Doc().GetParagraphByIndex(4);
    const PARA_LINE* line = cut->GetLineRecord(cut->GetLeadingBlankLines());
    EXPECT_GT(line->x + 7 * GetScreenFontWidths().charWidth, client) << "it was cut off before the scroll";
    EXPECT_LT(line->x + 7 * GetScreenFontWidths().charWidth - view->GetScrollX(), client);
    uitest::SyncDisplay();
    uitest::SaveScreenshot("script_view_narrow_page_right");
    // A click still lands where the text is drawn.
    const wxPoint o = PointOf(4, 5);
    ASSERT_GT(o.x, 0);
    uitest::ClickAt(view, o.x, o.y);
    EXPECT_EQ(view->GetEditor().GetCaretPara(), cut);
    EXPECT_EQ(view->GetEditor().GetCaret().GetCharIndex(), 5);
}
