// The script view in the real window: a screenplay typed with simulated keys gives the
// paragraphs and types a writer expects, drawn where a screenplay has them.
#include "app/ui/CTaviView.h"
#include "common/SCREEN_FONT_WIDTHS.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "resources/CommandIds.h"
#include "tests/ui/ShellFixture.h"

#include <wx/uiaction.h>

#include <cstring>
#include <string>

namespace {

class TaviViewTest : public ScriptViewShellTest {
protected:
    // Keys as a writer presses them: '\n' Enter, '\t' Tab, '\b' Backspace.
    void Keys(const std::string& keys)
    {
        wxUIActionSimulator sim;
        for (char c : keys) {
            const int code = c == '\n' ? WXK_RETURN : c == '\t' ? WXK_TAB : c == '\b' ? WXK_BACK : c;
            sim.Char(code, (c >= 'A' && c <= 'Z') || std::strchr("~!@#$%^&*()_+{}|:\"<>?", c) ? wxMOD_SHIFT : 0);
            uitest::RunLoopFor(10);
        }
        uitest::RunLoopFor(150);
    }
    // After "FADE IN:", n action lines typed one after the other.
    void TypeLines(int n)
    {
        view->CaretSetPos(shell->GetDocument().GetFirstParagraph()->GetNext(), 0);
        std::string lines;
        for (int i = 0; i < n; i++)
            lines += "Line.\n";
        Keys(lines);
    }
    std::string Describe()
    {
        std::string out;
        for (CParagraph* p = shell->GetDocument().GetFirstParagraph(); p; p = p->GetNext())
            out += std::to_string(p->GetType()) + ":" + std::string(p->GetText(), size_t(p->GetLength() - 1)) + "|";
        return out;
    }
    // The leftmost inked pixel (clearly darker than the white paper, whatever the colour
    // of the paragraph type) of the screen row band of script line `line`, -1 when none.
    int LeftmostInk(const wxImage& image, int line)
    {
        const int h = view->GetLineHeight();
        for (int x = 0; x < image.GetWidth(); x++)
            for (int y = line * h; y < (line + 1) * h && y < image.GetHeight(); y++)
                if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 160)
                    return x;
        return -1;
    }

};

} // namespace

TEST_F(TaviViewTest, TypingAScreenplay_GivesItsParagraphsAndLooksLikeOne)
{
    CTaviDoc& doc = shell->GetDocument();
    // The new script's empty action paragraph, after "FADE IN:".
    view->CaretSetPos(doc.GetFirstParagraph()->GetNext(), 0);
    Keys("int. kitchen - night\nJoe opens the fridge. It is empty.\n\tjoe\nWhere is it? Who took it?\n"
         "Mary enters.\n\tmary\nI was hungry.");
    EXPECT_EQ(Describe(), "2:FADE IN:|4:INT. KITCHEN - NIGHT|0:Joe opens the fridge. It is empty.|10:JOE|"
                          "1:Where is it? Who took it?|0:Mary enters.|10:MARY|1:I was hungry.|");
    // Backspace at the start of an empty action removes it again.
    Keys("\n\b");
    EXPECT_EQ(doc.GetParagraphByIndex(8), nullptr);
    EXPECT_EQ(view->GetEditor().GetCaretPara(), doc.GetParagraphByIndex(7));

    uitest::SyncDisplay();
    const wxImage image = uitest::GrabWindow(view);
    uitest::SaveScreenshot("script_view_typed");
    // Lines: FADE IN, blank, heading, blank, action, blank, cue, dialogue ...
    auto lineOf = [&](int para) {
        DocPos pos(doc.GetParagraphByIndex(para), 0);
        return pos.GetScriptLine() - view->GetTopLine();
    };
    const int heading = LeftmostInk(image, lineOf(1));
    const int action = LeftmostInk(image, lineOf(2));
    const int cue = LeftmostInk(image, lineOf(3));
    const int dialogue = LeftmostInk(image, lineOf(4));
    ASSERT_GE(heading, 0);
    EXPECT_NEAR(heading, action, 3) << "a heading starts at the action margin";
    EXPECT_GT(dialogue, action + 40) << "dialogue is indented";
    EXPECT_GT(cue, dialogue + 40) << "the cue stands right of the dialogue";
    // A click on the heading's line puts the caret there, near the character clicked.
    const int h = view->GetLineHeight();
    uitest::ClickAt(view, heading + 10 * GetScreenFontWidths().charWidth + 2, lineOf(1) * h + h / 2);
    EXPECT_EQ(view->GetEditor().GetCaretPara(), doc.GetParagraphByIndex(1));
    EXPECT_NEAR(view->GetEditor().GetCaret().GetCharIndex(), 10, 1);
}

TEST_F(TaviViewTest, Scrolling_FollowsTheCaretDownALongScript)
{
    CTaviDoc& doc = shell->GetDocument();
    TypeLines(40);
    const int caretLine = view->GetEditor().GetCaret().GetScriptLine();
    EXPECT_GT(view->GetTopLine(), 0) << "the view scrolled along";
    EXPECT_LT(caretLine - view->GetTopLine(), view->GetLinesPerPage());
    uitest::SaveScreenshot("script_view_scrolled");
    // Ctrl+Home goes back to the top.
    uitest::PressKey(WXK_HOME, wxMOD_CONTROL);
    EXPECT_EQ(view->GetTopLine(), 0);
    EXPECT_EQ(view->GetEditor().GetCaretPara(), doc.GetFirstParagraph());
}

// Ctrl+Z and Ctrl+Y take the typing and the new paragraph back and bring them again, and
// the caret follows, so that typing goes on in the script.
TEST_F(TaviViewTest, UndoRedoKeys_TakeBackAndRepeatWhatWasTyped)
{
    CTaviDoc& doc = shell->GetDocument();
    view->CaretSetPos(doc.GetFirstParagraph()->GetNext(), 0);
    Keys("Joe waits.\nMary");
    const std::string typed = Describe();
    EXPECT_EQ(typed, "2:FADE IN:|0:Joe waits.|0:Mary|");
    uitest::PressKey('z', wxMOD_CONTROL);
    uitest::PressKey('z', wxMOD_CONTROL);
    EXPECT_EQ(Describe(), "2:FADE IN:|0:Joe waits.|");
    EXPECT_TRUE(doc.IsParagraphInScript(view->GetEditor().GetCaretPara()));
    uitest::PressKey('y', wxMOD_CONTROL);
    uitest::PressKey('y', wxMOD_CONTROL);
    EXPECT_EQ(Describe(), typed);
    EXPECT_TRUE(doc.IsParagraphInScript(view->GetEditor().GetCaretPara()));
    Keys("x");
    EXPECT_EQ(doc.GetParagraphByIndex(2)->GetLength(), 6) << "typing goes on after redo";
}

// Undo and Redo picked from the Edit menu do what the keys do, and the menu shows when each
// has something to do.
TEST_F(TaviViewTest, UndoRedoMenu_TakeBackAndRepeatWhatWasTyped)
{
    CTaviDoc& doc = shell->GetDocument();
    view->CaretSetPos(doc.GetFirstParagraph()->GetNext(), 0);
    Keys("Joe waits.\nMary");
    const std::string typed = Describe();
    auto pick = [&](UINT id) {
        wxCommandEvent event(wxEVT_MENU, WxId(id));
        frame->GetEventHandler()->ProcessEvent(event);
        uitest::RunLoopFor(100);
    };
    EXPECT_TRUE(MenuEnabled(ID_EDIT_UNDO));
    EXPECT_FALSE(MenuEnabled(ID_EDIT_REDO));
    pick(ID_EDIT_UNDO);
    pick(ID_EDIT_UNDO);
    EXPECT_EQ(Describe(), "2:FADE IN:|0:Joe waits.|");
    EXPECT_TRUE(MenuEnabled(ID_EDIT_REDO));
    pick(ID_EDIT_REDO);
    pick(ID_EDIT_REDO);
    EXPECT_EQ(Describe(), typed);
    EXPECT_FALSE(MenuEnabled(ID_EDIT_REDO));
    EXPECT_TRUE(doc.IsParagraphInScript(view->GetEditor().GetCaretPara()));
}

// The simulated mouse drags across a word and the keys type over it; Shift with the arrow
// keys and a double click select too.
TEST_F(TaviViewTest, MouseDrag_SelectsAndTypingReplacesTheSelection)
{
    CTaviDoc& doc = shell->GetDocument();
    view->CaretSetPos(doc.GetFirstParagraph()->GetNext(), 0);
    Keys("int. kitchen - night\nJoe opens the fridge. It is empty.\n\tjoe\nWhere is it?");
    CParagraph* action = doc.GetParagraphByIndex(2);
    const int h = view->GetLineHeight();
    auto point = [&](CParagraph* para, int offset) {
        DocPos pos(para, offset);
        return view->ClientToScreen(wxPoint(pos.GetLineX(CScriptEditor::GetMetrics()) + 1,
                                            (pos.GetScriptLine() - view->GetTopLine()) * h + h / 2));
    };
    wxUIActionSimulator sim;
    sim.MouseMove(point(action, 4));
    uitest::RunLoopFor(60);
    sim.MouseDown();
    uitest::RunLoopFor(60);
    sim.MouseMove(point(action, 7));
    uitest::RunLoopFor(60);
    sim.MouseMove(point(action, 9));
    uitest::RunLoopFor(60);
    sim.MouseUp();
    uitest::RunLoopFor(150);
    EXPECT_EQ(std::string(view->GetEditor().GetSelectedText()), "opens");
    uitest::SyncDisplay();
    uitest::SaveScreenshot("script_view_drag_selection");
    Keys("shuts");
    EXPECT_EQ(Describe(), "2:FADE IN:|4:INT. KITCHEN - NIGHT|0:Joe shuts the fridge. It is empty.|10:JOE|"
                          "1:Where is it?|");
    // Shift+Left three times selects back over "uts"; Backspace takes it away.
    for (int i = 0; i < 3; i++)
        uitest::PressKey(WXK_LEFT, wxMOD_SHIFT);
    EXPECT_EQ(std::string(view->GetEditor().GetSelectedText()), "uts");
    uitest::PressKey(WXK_BACK);
    EXPECT_EQ(std::string(doc.GetParagraphByIndex(2)->GetText(), 6), "Joe sh");
    // A double click on the dialogue's first word selects it with the blank after it.
    sim.MouseMove(point(doc.GetParagraphByIndex(4), 1));
    uitest::RunLoopFor(60);
    sim.MouseDblClick();
    uitest::RunLoopFor(200);
    EXPECT_EQ(std::string(view->GetEditor().GetSelectedText()), "Where ");
    uitest::SyncDisplay();
    uitest::SaveScreenshot("script_view_word_selection");
}

// Ctrl+C and Ctrl+V through the system clipboard: the copied paragraph comes back whole.
TEST_F(TaviViewTest, CopyPasteKeys_BringBackTheCopiedParagraphs)
{
    CTaviDoc& doc = shell->GetDocument();
    view->CaretSetPos(doc.GetFirstParagraph()->GetNext(), 0);
    Keys("Joe waits.\n");
    view->GetEditor().SelectParagraph(doc.GetParagraphByIndex(1));
    uitest::PressKey('c', wxMOD_CONTROL);
    view->CaretSetPos(doc.GetParagraphByIndex(2), 0);
    uitest::PressKey('v', wxMOD_CONTROL);
    uitest::RunLoopFor(200);
    EXPECT_EQ(Describe().substr(0, 35), "2:FADE IN:|0:Joe waits.|0:Joe waits");
}

// Paging far down and pressing Alt+Left returns to where the reading started; Alt+Right
// goes back down.
TEST_F(TaviViewTest, BackAndForwardKeys_ReturnToEarlierTops)
{
    TypeLines(60);
    uitest::PressKey(WXK_HOME, wxMOD_CONTROL);
    ASSERT_EQ(view->GetTopLine(), 0);
    uitest::PressKey(WXK_PAGEDOWN);
    const int middle = view->GetTopLine();
    uitest::PressKey(WXK_PAGEDOWN);
    const int far = view->GetTopLine();
    ASSERT_GT(far, middle + 10);
    // Each page was a navigation of its own: Back steps through them. A top on a blank
    // line comes back as the line of its paragraph's text.
    uitest::PressKey(WXK_LEFT, wxMOD_ALT);
    EXPECT_NEAR(view->GetTopLine(), middle, 1);
    uitest::PressKey(WXK_LEFT, wxMOD_ALT);
    EXPECT_NEAR(view->GetTopLine(), 0, 1);
    uitest::PressKey(WXK_RIGHT, wxMOD_ALT);
    EXPECT_NEAR(view->GetTopLine(), middle, 1);
}

// The scroll bar follows the top line, and its messages scroll the view.
TEST_F(TaviViewTest, ScrollBar_FollowsTheTopAndScrollsTheView)
{
    CTaviDoc& doc = shell->GetDocument();
    TypeLines(60);
    uitest::RunLoopFor(100);
    EXPECT_EQ(view->GetScrollPos(wxVERTICAL), view->GetTopLine());
    EXPECT_EQ(view->GetScrollRange(wxVERTICAL), doc.GetScriptLineCount() + view->GetLinesPerPage() + 1);
    auto send = [&](wxEventType type, int pos) {
        wxScrollWinEvent event(type, pos, wxVERTICAL);
        event.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(event);
    };
    send(wxEVT_SCROLLWIN_THUMBTRACK, 20);
    EXPECT_EQ(view->GetTopLine(), 20);
    send(wxEVT_SCROLLWIN_LINEUP, 0);
    EXPECT_EQ(view->GetTopLine(), 19);
    send(wxEVT_SCROLLWIN_PAGEDOWN, 0);
    EXPECT_EQ(view->GetTopLine(), 19 + view->GetLinesPerPage() - 2);
    uitest::SyncDisplay();
    uitest::SaveScreenshot("script_view_scroll_bar");
}
