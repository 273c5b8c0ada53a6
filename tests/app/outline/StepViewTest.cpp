// The step view without a window: its rows and what a point hits, painting into a
// recording device, scrolling, and a writer's session of keys: steps typed, split with
// Enter, joined with Backspace, deleted, each undone as one step; a heading's segments
// walked with Tab; completion; a step that turns into a scene heading.
#include "tests/app/outline/OutlineFixture.h"

#include "app/outline/CStepView.h"
#include "common/CAppSettings.h"
#include "common/SoundCodes.h"
#include "common/WordLists.h"
#include "document/UndoGroupCodes.h"
#include "resources/CommandIds.h"
#include "tests/support/ScopedValue.h"

using namespace storytest;
using namespace outlinetest;

namespace {

class StepViewTest : public StoryTest {
protected:
    void SetUp() override
    {
        StoryTest::SetUp();
        doc.SetClipboard(&clipboard);
        view = std::make_unique<ViewUnderTest<CStepView>>(doc);
    }
    void TearDown() override
    {
        view.reset();
        doc.SetClipboard(nullptr);
    }
    CStepView& V() { return **view; }
    FakeOutlineWindow& W() { return view->window; }
    ELEMENT_NODE* N(const CElement* e) { return doc.GetScriptOrderList().FindNode(e); }
    void Key(int key, bool shift = false, bool ctrl = false) { V().OnKeyDown(key, shift, ctrl); }
    // The steps of the outline by their texts.
    std::string Steps()
    {
        std::string out;
        for (CElement* e : doc.GetScriptOrderList())
            if (e->GetType() == ET_STEP)
                out += (out.empty() ? "" : " ") + (e->GetName().IsEmpty() ? std::string("-") : e->GetName().Str());
        return out;
    }

    FakeClipboard clipboard;
    ScopedOutlineDialogs outlineDialogs;
    std::unique_ptr<ViewUnderTest<CStepView>> view;
};

} // namespace

TEST_F(StepViewTest, Rows_IndentsZonesAndHits)
{
    // Scene 45, step 60, sequence 30; a scene with steps has both grips, a step the right one.
    EXPECT_EQ(V().GetItemIndent(N(Detail(0))), 45);
    EXPECT_EQ(V().GetItemIndent(N(a)), 60);
    EXPECT_EQ(V().GetItemIndent(N(Detail(6))), 30);
    EXPECT_TRUE(V().CanMoveSection(N(Detail(0))));
    EXPECT_FALSE(V().CanMoveSection(N(a)));
    EXPECT_TRUE(V().CanMoveItem(N(a)));

    CRect row;
    ASSERT_TRUE(V().GetElementRect(a, row, false));
    const int y = (row.top + row.bottom) / 2;
    const int width = W().size.cx;
    struct HIT {
        int x;
        int part;
    } const hits[] = {
        {10, OHT_MARGIN},            // left of the indent
        {60 + 5, OHT_IMAGE},         // a step's picture follows its indent directly
        {60 + 22 + 10, OHT_TEXT},    // the text
        {width - 5, OHT_RIGHT_GRIP}, // the last 19 pixels
    };
    for (const HIT& h : hits) {
        SCOPED_TRACE(h.x);
        int part = -1;
        EXPECT_EQ(V().HitTest(CPoint(h.x, y), part), N(a));
        EXPECT_EQ(part, h.part);
    }
    // A scene with steps: the left grip after its indent, the picture drags too.
    ASSERT_TRUE(V().GetElementRect(Detail(0), row, false));
    int part = -1;
    V().HitTest(CPoint(45 + 5, (row.top + row.bottom) / 2), part);
    EXPECT_EQ(part, OHT_LEFT_GRIP);
    V().HitTest(CPoint(45 + 15 + 5, (row.top + row.bottom) / 2), part);
    EXPECT_EQ(part, OHT_LEFT_GRIP);
    // Below the last row inside the window.
    EXPECT_EQ(V().HitTest(CPoint(100, W().size.cy - 2), part), nullptr);
    EXPECT_EQ(part, OHT_BELOW);
}

TEST_F(StepViewTest, Paint_RowsInTheClipOnlyAndTheFrameFollowsTheFocus)
{
    V().SelectElement(false, b);
    CRect row;
    ASSERT_TRUE(V().GetElementRect(b, row, false));
    const std::vector<std::string> all = TextsOf(Paint(V(), W().size));
    ASSERT_GE(all.size(), 8u);
    EXPECT_EQ(all.back(), "Patent Pending");
    // A clip inside b's row draws b alone.
    CRect band(0, row.top + 4, W().size.cx, row.bottom - 4);
    EXPECT_EQ(TextsOf(Paint(V(), W().size, &band)), std::vector<std::string>{"b"});
    // The current row's frame: blue with the focus, black without.
    auto frames = [&](const char* color) {
        int n = 0;
        for (const std::string& c : Paint(V(), W().size, &row))
            n += c.find("FillSolidRect") == 0 && c.find(color) != std::string::npos;
        return n;
    };
    EXPECT_EQ(frames("palrgb 0,0,255"), 4);
    W().focus = false;
    EXPECT_EQ(frames("palrgb 0,0,255"), 0);
    EXPECT_EQ(frames("palrgb 0,0,0"), 4);
}

TEST_F(StepViewTest, Paint_EmptyListShowsOnlyTheShadowAndTheFooter)
{
    CTaviDoc empty;
    upkeeptest::BuildProducedScript(empty, {{PT_ACTION, "Nothing happens."}});
    ViewUnderTest<CStepView> other(empty);
    const std::vector<std::string> calls = Paint(*other, other.window.size);
    EXPECT_EQ(TextsOf(calls), std::vector<std::string>{"Patent Pending"});
    bool footerAtTop = false;
    for (const std::string& c : calls)
        footerAtTop = footerAtTop || (c.find("'Patent Pending'") != std::string::npos && c.find(",0 ") != std::string::npos);
    EXPECT_TRUE(footerAtTop);
}

TEST_F(StepViewTest, Scrolling_MovesTheContentAndKeepsTheBarInStep)
{
    const int rows = doc.GetScriptOrderList().GetCount();
    const int h = V().GetRowHeight(N(a));
    W().size = CSize(600, h * 3);
    V().UpdateScrollBars();
    Paint(V(), W().size); // a pending full repaint would take the scroll's place
    const int last = V().GetLastScrollPosition();
    EXPECT_GE(last, rows - 4);
    EXPECT_LE(last, rows - 1);
    EXPECT_EQ(W().barMax, rows - 1);
    V().ScrollDown(1);
    ASSERT_FALSE(W().scrolled.empty());
    EXPECT_EQ(W().scrolled.back(), -V().GetRowHeight(N(Detail(0))));
    EXPECT_EQ(W().barPos, 1);
    V().OnScroll(COutlineView::SB_THUMB, 3);
    EXPECT_EQ(V().GetTopIndex(), 3);
    // Past the end is clamped, and the whole window is painted anew.
    const int before = W().allInvalid;
    V().ScrollTo(99);
    EXPECT_EQ(V().GetTopIndex(), rows - 1);
    EXPECT_GT(W().allInvalid, before);
}

TEST_F(StepViewTest, Session_TypeSplitJoinDeleteEachUndoneAsOneStep)
{
    V().SelectElement(false, d);
    // Three steps typed after d, each begun with Ins.
    for (const char* text : {"one", "two", "three"}) {
        Key(OK_INSERT);
        ASSERT_TRUE(V().IsEditing());
        Type(V(), text);
    }
    Key(OK_ESCAPE);
    EXPECT_FALSE(V().IsEditing());
    EXPECT_EQ(Steps(), "a b c d one two three");
    CheckStory(doc);
    const std::string typed = AllDump(doc);

    // Enter inside "two" splits it; editing goes on at the start of the second part.
    CElement* two = doc.GetScriptOrderList().GetElementAt(doc.GetScriptOrderList().IndexOf(d) + 2);
    ASSERT_EQ(two->GetName().Str(), "two");
    ASSERT_TRUE(V().BeginEdit(N(two), -1));
    Key(OK_LEFT);
    Key(OK_LEFT);
    EXPECT_EQ(V().GetEnterAction(), ACT_SPLIT);
    Key(OK_RETURN);
    EXPECT_EQ(Steps(), "a b c d one t wo three");
    ASSERT_TRUE(V().IsEditing());
    EXPECT_EQ(V().GetEditText().Str(), "wo");
    EXPECT_EQ(V().GetCaret(), 0);
    CheckStory(doc);
    const std::string split = AllDump(doc);

    // Backspace at the start joins it with the one above, the caret where they meet.
    EXPECT_EQ(V().GetBackspaceAction(), 28);
    Key(OK_BACK);
    EXPECT_EQ(Steps(), "a b c d one two three");
    EXPECT_EQ(V().GetEditText().Str(), "two");
    EXPECT_EQ(V().GetCaret(), 1);
    CheckStory(doc);

    const std::string joined = AllDump(doc);

    // A new step goes after the scene's steps; empty, it goes with Backspace and the edit
    // goes on at the end of the row above.
    Key(OK_ESCAPE);
    V().SelectElement(false, two);
    Key(OK_INSERT);
    EXPECT_EQ(Steps(), "a b c d one two three -");
    EXPECT_EQ(V().GetBackspaceAction(), 29);
    Key(OK_BACK);
    EXPECT_EQ(Steps(), "a b c d one two three");
    EXPECT_EQ(V().GetEditText().Str(), "three");
    EXPECT_EQ(V().GetCaret(), 5);
    Key(OK_ESCAPE);
    CheckStory(doc);

    // One undo each: the delete, the insert, the join, the split.
    doc.OnEditUndo();
    EXPECT_EQ(Steps(), "a b c d one two three -");
    doc.OnEditUndo();
    EXPECT_EQ(AllDump(doc), joined);
    doc.OnEditUndo();
    EXPECT_EQ(AllDump(doc), split) << "the join was one step";
    doc.OnEditUndo();
    EXPECT_EQ(AllDump(doc), typed) << "the split was one step";
    // Typing each step was two steps: its insertion and its text.
    doc.OnEditUndo();
    EXPECT_EQ(Steps(), "a b c d one two -");
    CheckStory(doc);
}

TEST_F(StepViewTest, Tab_WalksTheSegmentsOfASceneHeading)
{
    // INT. KITCHEN - NIGHT: the prefix, then KITCHEN at 5 and NIGHT at 15.
    ASSERT_TRUE(V().BeginEdit(N(Detail(0)), 0));
    for (int i = 0; i < 7; i++)
        Key(OK_RIGHT);
    EXPECT_EQ(V().GetStatusText().Str(), "  ENTER=Split  TAB=Segment right  SHIFT+TAB=Segment left");
    Key(OK_TAB);
    EXPECT_EQ(V().GetCaret(), 15);
    Key(OK_TAB);
    EXPECT_EQ(V().GetEditText().Str(), "INT. KITCHEN - NIGHT - ");
    EXPECT_EQ(V().GetCaret(), 23);
    Key(OK_TAB, true);
    EXPECT_EQ(V().GetCaret(), 15);
    Key(OK_TAB, true);
    EXPECT_EQ(V().GetCaret(), 5);
    // Tab in a step plays the error sound and changes nothing.
    Key(OK_ESCAPE);
    EXPECT_EQ(Para(0)->GetPlainText().Str(), "INT. KITCHEN - NIGHT -") << "stored with its blanks trimmed";
    ASSERT_TRUE(V().BeginEdit(N(a), -1));
    ui.sounds.clear();
    Key(OK_TAB);
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
}

TEST_F(StepViewTest, HeadingEdit_CommitsThroughTheParagraphAsOneTypingStep)
{
    ASSERT_TRUE(V().BeginEdit(N(Detail(4)), -1));
    Type(V(), " LATER");
    EXPECT_EQ(V().GetEditText().Str(), "EXT. GARDEN - DAY LATER");
    Key(OK_ESCAPE);
    EXPECT_EQ(Para(4)->GetPlainText().Str(), "EXT. GARDEN - DAY LATER");
    EXPECT_EQ(UndoName(), "Undo Typing");
    CheckStory(doc);
    doc.OnEditUndo();
    EXPECT_EQ(AllDump(doc), start);

    // Typed lower case in a scene heading is upper case.
    ASSERT_TRUE(V().BeginEdit(N(Detail(4)), -1));
    Type(V(), "x");
    EXPECT_EQ(V().GetEditText().Right(1).Str(), "X");
    Key(OK_ESCAPE);
}

TEST_F(StepViewTest, Completion_OfferedInGreyAcceptedWithEnter)
{
    doc.RebuildHeaderStatistics();
    V().SelectElement(false, Detail(4));
    V().RunCommand(ID_INSERT_INT);
    ASSERT_TRUE(V().IsEditing());
    ASSERT_EQ(V().GetEditedElement()->GetType(), ET_SCENE_DETAIL);
    Type(V(), "KI");
    ASSERT_TRUE(V().IsAutoTypeOffered()) << V().GetEditText().Str();
    EXPECT_EQ(V().GetEditText().Left(V().GetCaret()).Str(), "INT. KI");
    EXPECT_EQ(V().GetEditText().Str(), "INT. KITCHEN");
    EXPECT_EQ(V().GetEnterAction(), 27);
    EXPECT_EQ(V().GetEscAction(), ACT_CLEAR_AUTO_TYPE);
    CElement* heading = V().GetEditedElement();
    Key(OK_RETURN);
    EXPECT_NE(V().GetEditedElement(), heading) << "the edit went on to the next row";
    EXPECT_EQ(static_cast<CMappedElement*>(heading)->GetParagraph()->GetPlainText().Str(), "INT. KITCHEN");
    CheckStory(doc);
}

TEST_F(StepViewTest, StepTypedAsScenePrefix_BecomesASceneHeading)
{
    DefaultConvWords(g_Settings.ConvWords);
    V().SelectElement(false, c);
    Key(OK_INSERT);
    Type(V(), "int.");
    ASSERT_TRUE(V().IsEditing());
    EXPECT_EQ(V().GetEditedElement()->GetType(), ET_SCENE_DETAIL);
    EXPECT_EQ(V().GetEditText().Str(), "INT.");
    Key(OK_ESCAPE);
    CheckStory(doc);
}

TEST_F(StepViewTest, Selection_ShiftKeysBackspaceAndClipboard)
{
    ASSERT_TRUE(V().BeginEdit(N(d), 0));
    Type(V(), "abc");
    // "bc" selected by Shift+Left twice, copied, then cut with Backspace.
    Key(OK_SHIFT);
    Key(OK_LEFT, true);
    Key(OK_LEFT, true);
    ASSERT_TRUE(V().IsSelectionShown());
    EXPECT_TRUE(V().Copy());
    EXPECT_EQ(clipboard.text.Str(), "bc");
    EXPECT_EQ(V().GetStatusText().Str(), " ESC=Cancel selection    DEL=Delete selection");
    Key(OK_BACK);
    EXPECT_EQ(V().GetEditText().Str(), "ad");
    V().OnKeyUp(OK_SHIFT);
    // Up and Down do not carry a selection being made.
    Key(OK_SHIFT);
    Key(OK_RIGHT, true);
    ui.sounds.clear();
    Key(OK_UP, true);
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
    V().OnKeyUp(OK_SHIFT);
    // Paste turns line breaks into blanks and is one undo step of its own.
    Key(OK_END);
    clipboard.text = "x\r\ny";
    ASSERT_TRUE(V().Paste());
    EXPECT_EQ(V().GetEditText().Str(), "adx  y");
    Key(OK_ESCAPE);
    EXPECT_EQ(d->GetName().Str(), "adx  y");
    doc.OnEditUndo();
    EXPECT_EQ(d->GetName().Str(), "ad");
}

TEST_F(StepViewTest, Keys_UpDownMoveTheCurrentRowAndEscapeClearsIt)
{
    V().SelectElement(false, a);
    Key(OK_DOWN);
    EXPECT_EQ(doc.GetCurrentOutlineElement(), b);
    Key(OK_UP);
    Key(OK_UP);
    EXPECT_EQ(doc.GetCurrentOutlineElement(), Detail(0));
    ui.sounds.clear();
    Key(OK_UP);
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR}) << "no row above the first";
    EXPECT_EQ(V().GetStatusText().Str(), "INS=Insert Step  Ctrl+E=EXT.  Ctrl+I=INT.  DEL=Delete Header");
    Key(OK_ESCAPE);
    EXPECT_EQ(doc.GetCurrentOutlineElement(), nullptr);
    EXPECT_EQ(V().GetStatusText().Str(), "");
}

TEST_F(StepViewTest, FindAndReplace_CaseLockedHeadingsAndReplaceAll)
{
    // Without case DOOR, Door and door match; the selection covers the find text.
    doc.SetItemString(c, EF_NAME, "Open the DOOR");
    ASSERT_TRUE(V().FindNext("door", false));
    EXPECT_EQ(V().GetEditedElement(), c);
    EXPECT_EQ(V().GetAnchor(), 9);
    EXPECT_EQ(V().GetCaret(), 13);
    EXPECT_FALSE(V().FindNext("door", true));

    // A locked heading is neither found nor replaced.
    Para(4)->SetFlags(Para(4)->GetFlags() | PARA_SCENE_LOCKED);
    V().SetFindPosition(nullptr, -1);
    EXPECT_FALSE(V().FindNext("GARDEN", false));
    const int groups = doc.GetUndoGroupCount();
    EXPECT_FALSE(V().ReplaceAll("GARDEN", "PARK", false));
    EXPECT_EQ(Para(4)->GetPlainText().Str(), "EXT. GARDEN - DAY");
    EXPECT_EQ(doc.GetUndoGroupCount(), groups) << "nothing replaced leaves no group";
    Para(4)->SetFlags(Para(4)->GetFlags() & ~PARA_SCENE_LOCKED);

    // aa with a -> ba: baba, two occurrences, one undo step.
    doc.SetItemString(a, EF_NAME, "aa");
    doc.SetItemString(b, EF_NAME, "zz");
    ui.boxes.texts.clear();
    EXPECT_TRUE(V().ReplaceAll("a", "ba", true));
    EXPECT_EQ(a->GetName().Str(), "baba");
    EXPECT_EQ(ui.boxes.Last(), "2 occurrences replaced");
    EXPECT_EQ(UndoName(), "Undo Replace All");
    EXPECT_FALSE(V().ReplaceAll("a", "a", true)) << "the find text equals the replacement";

    // After a click on a row, Find Prior starts in the row above it.
    doc.SetItemString(b, EF_NAME, "the knot");
    V().SelectElement(false, b);
    ASSERT_TRUE(V().FindPrior("ba", false));
    EXPECT_EQ(V().GetEditedElement(), a);
    EXPECT_EQ(V().GetCaret(), 4);
    // Replacing the shown match searches on after it: nothing more here.
    EXPECT_FALSE(V().ReplaceSelection("ba", "X", false));
    EXPECT_EQ(a->GetName().Str(), "baX");
    CheckStory(doc);
}

TEST_F(StepViewTest, FindDialog_TakesAndHandsBackItsTexts)
{
    V().m_findText = "rain";
    std::string shown;
    outlineDialogs.fake.find = [&](COutlineFindDlg& dlg) {
        shown = dlg.findWhat.Str();
        dlg.findWhat = "";
        EXPECT_FALSE(dlg.CanFind());
        dlg.findWhat = "b";
        dlg.matchCase = true;
        EXPECT_TRUE(dlg.FindNext());
    };
    V().RunCommand(ID_EDIT_FIND);
    EXPECT_EQ(shown, "rain");
    EXPECT_EQ(V().m_findText.Str(), "b");
    EXPECT_TRUE(V().m_findCase);
    // F3 searches on with the kept text; an empty text only plays the error sound.
    V().m_findText.Empty();
    ui.sounds.clear();
    V().RunCommand(ID_FIND_NEXT);
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
}

TEST_F(StepViewTest, Drag_AStepAndASectionWithTheDropMark)
{
    // The right grip of c drags it alone; dropped on b's row it goes before b.
    V().SelectElement(false, c);
    CRect row;
    ASSERT_TRUE(V().GetElementRect(c, row, false));
    V().OnLButtonDown(CPoint(W().size.cx - 5, (row.top + row.bottom) / 2), false);
    EXPECT_EQ(V().GetDragMode(), DRAG_ITEM);
    EXPECT_TRUE(W().capture);
    ASSERT_TRUE(V().GetElementRect(b, row, false));
    V().OnMouseMove(CPoint(200, row.top + 1), true);
    ASSERT_TRUE(V().HasDropTarget());
    EXPECT_EQ(V().GetDropTarget(), b);
    EXPECT_EQ(W().cursor, OUTLINE_CURSOR_DROP);
    // Its own place is no drop place.
    ASSERT_TRUE(V().GetElementRect(c, row, false));
    V().OnMouseMove(CPoint(200, row.top + 1), true);
    EXPECT_FALSE(V().HasDropTarget());
    EXPECT_EQ(W().cursor, OUTLINE_CURSOR_NO_DROP);
    ASSERT_TRUE(V().GetElementRect(b, row, false));
    V().OnMouseMove(CPoint(200, row.top + 1), true);
    V().OnLButtonUp(CPoint(200, row.top + 1));
    EXPECT_FALSE(W().capture);
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 a c b @4 @6 @7 d");
    CheckStory(doc);
    doc.OnEditUndo();
    EXPECT_EQ(Order(doc.GetScriptOrderList()), "@0 a b @4 c @6 @7 d");

    // The scene at 4 dragged by its section grip to the end of the list.
    V().SelectElement(false, Detail(4));
    ASSERT_TRUE(V().GetElementRect(Detail(4), row, false));
    ASSERT_TRUE(V().CanMoveSection(N(Detail(4))));
    V().OnLButtonDown(CPoint(45 + 5, (row.top + row.bottom) / 2), false);
    ASSERT_EQ(V().GetDragMode(), DRAG_SECTION);
    // Onto a step: no place for a section.
    ASSERT_TRUE(V().GetElementRect(d, row, false));
    V().OnMouseMove(CPoint(200, row.top + 1), true);
    EXPECT_FALSE(V().HasDropTarget());
    V().OnMouseMove(CPoint(200, W().size.cy - 30), true);
    EXPECT_TRUE(V().HasDropTarget());
    EXPECT_EQ(V().GetDropTarget(), nullptr) << "the end of the list";
    V().OnLButtonUp(CPoint(200, W().size.cy - 30));
    EXPECT_EQ(Para(0)->GetPlainText().Str(), "INT. KITCHEN - NIGHT");
    EXPECT_EQ(doc.GetLastParagraph()->GetPlainText().Str(), "Rain.") << "the scene's paragraphs moved to the end";
    CheckStory(doc);
    doc.OnEditUndo();
    EXPECT_EQ(AllDump(doc), start);
}

TEST_F(StepViewTest, Drag_AutoScrollsNearTheEdgesWithoutADropMark)
{
    V().SelectElement(false, a);
    CRect row;
    ASSERT_TRUE(V().GetElementRect(a, row, false));
    V().OnLButtonDown(CPoint(W().size.cx - 5, (row.top + row.bottom) / 2), false);
    const int height = W().size.cy;
    struct SPEED {
        int y;
        int speed;
    } const speeds[] = {{-25, 3}, {-5, 1}, {height + 15, -1}, {height + 25, -3}, {height / 2, 0}};
    for (const SPEED& s : speeds) {
        SCOPED_TRACE(s.y);
        V().OnMouseMove(CPoint(100, s.y), true);
        EXPECT_EQ(V().GetAutoScrollSpeed(), s.speed);
        if (s.speed != 0)
            EXPECT_FALSE(V().HasDropTarget());
    }
    // The 100 ms tick scrolls by the speed.
    W().size.cy = 2 * V().GetRowHeight(N(a));
    V().OnMouseMove(CPoint(100, W().size.cy + 15), true);
    const int top = V().GetTopIndex();
    V().OnAutoScrollTimer();
    EXPECT_EQ(V().GetTopIndex(), top + 1);
    V().CancelDrag();
    EXPECT_FALSE(W().capture);
}

TEST_F(StepViewTest, ImageClick_TogglesTheStepsMark)
{
    CRect row;
    ASSERT_TRUE(V().GetElementRect(c, row, false));
    V().OnLButtonDown(CPoint(60 + 5, (row.top + row.bottom) / 2), false);
    EXPECT_TRUE(c->GetImplemented());
    EXPECT_FALSE(V().CanMoveItem(N(c))) << "an implemented step stays where it is";
    EXPECT_FALSE(V().CanMoveItem(N(Detail(4)))) << "nor can its scene be dragged alone";
    doc.OnEditUndo();
    EXPECT_FALSE(c->GetImplemented());
}

TEST_F(StepViewTest, ContextMenu_OnTheCurrentRowHoldsTheViewsItems)
{
    CRect row;
    ASSERT_TRUE(V().GetElementRect(Detail(6), row, false));
    V().OnRButtonDown(CPoint(200, (row.top + row.bottom) / 2));
    std::vector<std::string> texts;
    for (const MENU_ITEM& m : V().BuildContextMenu(CPoint(200, (row.top + row.bottom) / 2)))
        texts.push_back(m.id ? m.text.Str() : "-");
    EXPECT_EQ(texts, (std::vector<std::string>{"Toggle Bookmark   \tAlt+F2", "Act / Sequence Toggle", "-",
                                               "Insert Step    \tIns", "Insert Sequence Header    \tCtrl+Q",
                                               "Insert Act Header    \tCtrl+A", "Insert Scene Header    ",
                                               "Delete Sequence    \tDel", "-", "Split View    \tF10",
                                               "Breakdown View    \tShift+F10", "Detail View    \tCtrl+F10", "-",
                                               "Font..."}));
}

TEST_F(StepViewTest, Headings_InsertedAfterTheRowBeingTypedAndDeletedThroughTheQuery)
{
    testsupport::ScopedValue spacing(g_Settings.AutoSep, 1);
    V().SelectElement(false, Detail(4));
    V().RunCommand(ID_INSERT_EXT);
    ASSERT_TRUE(V().IsEditing());
    const std::string text = V().GetEditText().Str();
    EXPECT_EQ(text.substr(0, 4), "EXT.");
    EXPECT_EQ(text.find_first_not_of(' ', 4), std::string::npos) << "blanks after the prefix";
    Type(V(), "YARD - DAY");
    Key(OK_ESCAPE);
    CheckStory(doc);
    // Delete: a heading goes through the document's command; the next row becomes current.
    CElement* yard = doc.GetCurrentOutlineElement();
    ASSERT_NE(yard, nullptr);
    ASSERT_EQ(yard->GetType(), ET_SCENE_DETAIL);
    V().RunCommand(ID_DELETE_ITEM);
    EXPECT_FALSE(N(yard));
    CheckStory(doc);
}
