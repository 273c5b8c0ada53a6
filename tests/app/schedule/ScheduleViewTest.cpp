// The strip board without a window: the strips' nine columns, the dividers' day labels
// and warnings, the colours of shot pages and of unavailable resources, the drop rules of
// a day, the commands with their messages, two panes with two units, and the hover tip.
#include "tests/app/outline/OutlineFixture.h"

#include "app/schedule/CScheduleView.h"
#include "common/CAppSettings.h"
#include "common/SoundCodes.h"
#include "document/CLoadScheduleList.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CUnit.h"
#include "resources/CommandIds.h"

using namespace storytest;
using namespace outlinetest;

namespace {

class ScheduleViewTest : public StoryTest {
protected:
    void SetUp() override
    {
        StoryTest::SetUp();
        unit = static_cast<CUnit*>(doc.GetUnitList().GetElementAt(0));
        unit->SetStartDate(COleDateTime(2026, 3, 16)); // a Monday
        board = std::make_unique<ViewUnderTest<CScheduleView>>(doc);
        B().ChooseUnit();
        ASSERT_EQ(B().GetUnit(), unit);
        kitchen = doc.GetBreakdownPage(Para(0));
        garden = doc.GetBreakdownPage(Para(4));
        street = doc.GetBreakdownPage(Para(7));
        doc.UndoFlushCue();
        begin = upkeeptest::FullDump(doc);
    }
    void TearDown() override { board.reset(); }
    CScheduleView& B() { return **board; }
    FakeOutlineWindow& W() { return board->window; }
    // The unit's schedule: pages by their scene's paragraph, E and T for the dividers.
    std::string Schedule(CUnit* u = nullptr)
    {
        std::string out;
        for (CElement* e : (u ? u : unit)->GetSchedule()) {
            if (!out.empty())
                out += " ";
            if (e->GetType() == ET_END_OF_DAY)
                out += "E";
            else if (e->GetType() == ET_TRAVEL_DAY)
                out += "T";
            else
                out += std::to_string(doc.GetParagraphIndex(static_cast<CBreakdownPage*>(e)->GetParagraph()));
        }
        return out;
    }
    // A divider of the type before the page (null: at the end), through the command.
    CElement* Divider(CElement* before, BYTE type)
    {
        B().SelectElement(true, before);
        if (!before)
            doc.SelectBreakdownPage(nullptr, nullptr);
        B().RunCommand(type == ET_END_OF_DAY ? ID_INSERT_END_OF_DAY : ID_INSERT_TRAVEL_DAY);
        const ELEMENT_NODE* node = before ? unit->GetSchedule().FindNode(before) : nullptr;
        return node ? unit->GetSchedule().GetPrevNode(node)->element : unit->GetSchedule().GetPrevNode()->element;
    }

    ScopedOutlineDialogs outlineDialogs;
    std::unique_ptr<ViewUnderTest<CScheduleView>> board;
    CUnit* unit = nullptr;
    CBreakdownPage *kitchen = nullptr, *garden = nullptr, *street = nullptr;
    std::string begin;
};

} // namespace

TEST_F(ScheduleViewTest, Strip_TheNineColumnsOfAPage)
{
    B().PrepareDraw();
    CString texts[CScheduleView::ColumnCount];
    B().FillStrip(kitchen, texts);
    EXPECT_EQ(texts[0].Str(), "Bp 1");
    EXPECT_EQ(texts[1].Str(), "") << "no scene number without revision tracking";
    EXPECT_EQ(texts[3].Str(), "KITCHEN");
    EXPECT_EQ(texts[4].Str(), "I");
    EXPECT_EQ(texts[5].Str(), "N");
    EXPECT_FALSE(texts[6].IsEmpty());
    EXPECT_EQ(texts[7].Str(), "1 ") << "JOE, the first of the cast";
    B().FillStrip(garden, texts);
    EXPECT_EQ(texts[0].Str(), "Bp 2");
    EXPECT_EQ(texts[4].Str() + texts[5].Str(), "ED");
    EXPECT_EQ(texts[7].Str(), "  ") << "a blank for each member the scene lacks";

    // Twelve cast members all in a scene read 1 to 12, each followed by a blank.
    for (int i = 2; i <= 12; i++) {
        auto* member = new CCharacterResource;
        member->SetName(EF_NAME, CString::Formatted("EXTRA%d", i));
        doc.GetResourceList().AddElement(member);
        kitchen->GetResources().AddElement(member)->value = 1;
    }
    B().FillStrip(kitchen, texts);
    EXPECT_EQ(texts[7].Str(), "1 2 3 4 5 6 7 8 9 10 11 12 ");
    // Categories: a prop and a vehicle (shown on strips by default) add their codes.
    doc.UpdateCurrentPara(nullptr, Para(4));
    ASSERT_TRUE(doc.DoCmdAddSceneResource(3, "TRUCK", 1));
    ASSERT_TRUE(doc.DoCmdAddSceneResource(0, "UMBRELLA", 1));
    B().FillStrip(garden, texts);
    EXPECT_EQ(texts[8].Str(), "P, V");
    // Painting lays the columns out itself: a new board paints as it does once prepared.
    ViewUnderTest<CScheduleView> fresh(doc);
    fresh->ChooseUnit();
    const std::vector<std::string> painted = Paint(*fresh, W().size);
    fresh->PrepareDraw();
    EXPECT_EQ(painted, Paint(*fresh, W().size));
}

TEST_F(ScheduleViewTest, Dividers_DayLabelsMinutesAndTheTravelWarning)
{
    CElement* eod = Divider(garden, ET_END_OF_DAY);
    EXPECT_EQ(Schedule(), "0 E 4 7");
    CString text, minutes;
    bool warn = true;
    B().PrepareDraw();
    B().GetDividerText(eod, text, minutes, warn);
    EXPECT_EQ(text.Str(), "END OF DAY 1  (Monday, 03/16/2026)");
    EXPECT_FALSE(warn);
    // A travel day right under a page warns; at the top it does not.
    CElement* travel = Divider(street, ET_TRAVEL_DAY);
    EXPECT_EQ(Schedule(), "0 E 4 T 7");
    B().PrepareDraw();
    B().GetDividerText(travel, text, minutes, warn);
    EXPECT_TRUE(warn);
    EXPECT_EQ(text.Str(), "DAY 2 -- COMPANY TRAVEL DAY  This travel day should have an end-of-day divider or another "
                          "travel day above it.");
    CElement* top = Divider(kitchen, ET_TRAVEL_DAY);
    B().PrepareDraw();
    B().GetDividerText(top, text, minutes, warn);
    EXPECT_FALSE(warn);
    EXPECT_EQ(text.Str(), "DAY 1 -- COMPANY TRAVEL DAY  (Monday, 03/16/2026)");
    // Painted white on black, the travel warning on dark red.
    const std::vector<std::string> calls = Paint(B(), W().size);
    bool darkRed = false;
    for (const std::string& c : calls)
        darkRed = darkRed || (c.find("FillSolidRect") == 0 && c.find("rgb 128,0,0") != std::string::npos);
    EXPECT_TRUE(darkRed);
    CheckStory(doc);
    // Each insertion is one undo step.
    doc.OnEditUndo();
    doc.OnEditUndo();
    doc.OnEditUndo();
    EXPECT_EQ(upkeeptest::FullDump(doc), begin);
}

TEST_F(ScheduleViewTest, Colours_ShotPagesAndUnavailableResources)
{
    B().PrepareDraw();
    COLORREF text = 0, back = 0;
    const ELEMENT_NODE* node = unit->GetSchedule().FindNode(kitchen);
    B().GetItemColors(node, text, back);
    EXPECT_EQ(back, PALETTEINDEX(16)) << "INT night";
    doc.DoCmdSetAsShot(1, kitchen);
    B().GetItemColors(node, text, back);
    EXPECT_EQ(back, GetOutlineSysColors().buttonFace);
    EXPECT_EQ(text, GetOutlineSysColors().grayText);
    doc.OnEditUndo();
    // JOE is away on the day the kitchen is shot.
    CElement* joe = doc.FindCastMember("JOE");
    ASSERT_NE(joe, nullptr);
    ASSERT_TRUE(doc.DoCmdAddAvailabilityWin(joe, COleDateTime(2027, 1, 1), COleDateTime(2027, 2, 1)));
    B().PrepareDraw();
    B().GetItemColors(node, text, back);
    EXPECT_EQ(back, PALETTEINDEX(33));
    // Its context menu offers the violations, which the dialog shows.
    doc.SelectBreakdownPage(nullptr, kitchen);
    CRect row;
    ASSERT_TRUE(B().GetElementRect(kitchen, row, false));
    std::vector<std::string> texts;
    for (const MENU_ITEM& m : B().BuildContextMenu(CPoint(200, (row.top + row.bottom) / 2)))
        texts.push_back(m.text.Str());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "Show Availability Violations...    ");
    EXPECT_EQ(texts[1], "Assign to Unit    ");
    EXPECT_EQ(texts[2], "First Unit     ");
    B().RunCommand(ID_SHOW_AVAILABILITY);
    ASSERT_EQ(outlineDialogs.fake.violations.size(), 1u);
    EXPECT_EQ(outlineDialogs.fake.violations[0].substr(0, 37), "Breakdown page #1, scheduled for 03/1");
}

TEST_F(ScheduleViewTest, DragADay_OnlyToTheStartOrAfterADivider)
{
    CElement* eod = Divider(garden, ET_END_OF_DAY);
    ASSERT_EQ(Schedule(), "0 E 4 7");
    B().SelectElement(true, eod);
    const ELEMENT_NODE* node = unit->GetSchedule().FindNode(eod);
    ASSERT_TRUE(B().CanMoveSection(node));
    EXPECT_EQ(unit->GetSchedule().GetSectionEnd(node)->element, kitchen);
    // Before 7 (after a page): refused; at the end (after a page): refused too.
    B().SetDropTarget(street, true, DRAG_SECTION);
    EXPECT_FALSE(B().HasDropTarget());
    // A second divider makes a place after it.
    CElement* eod2 = Divider(street, ET_END_OF_DAY);
    ASSERT_EQ(Schedule(), "0 E 4 E 7");
    B().SelectElement(true, eod);
    B().SetDropTarget(street, true, DRAG_SECTION);
    ASSERT_TRUE(B().HasDropTarget());
    B().MoveElement(eod, street, DRAG_SECTION);
    EXPECT_EQ(Schedule(), "4 E 0 E 7") << "the day moved with its page";
    CheckStory(doc);
    doc.OnEditUndo();
    EXPECT_EQ(Schedule(), "0 E 4 E 7");
    (void)eod2;
    // A single strip goes anywhere.
    B().SelectElement(true, street);
    B().SetDropTarget(kitchen, true, DRAG_ITEM);
    ASSERT_TRUE(B().HasDropTarget());
    B().MoveElement(street, kitchen, DRAG_ITEM);
    EXPECT_EQ(Schedule(), "7 0 E 4 E");
    doc.OnEditUndo();
    EXPECT_EQ(Schedule(), "0 E 4 E 7");
}

TEST_F(ScheduleViewTest, Keys_InsertAndDeleteDividers)
{
    B().SelectElement(true, garden);
    EXPECT_EQ(B().GetStatusText().Str(), "INS=Insert End-of-Day Divider");
    COMMAND_STATE state;
    B().GetCommandState(ID_DELETE_ITEM, state, nullptr);
    EXPECT_FALSE(state.enabled);
    ui.sounds.clear();
    B().OnKeyDown(OK_DELETE, false, false);
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR}) << "a page is no divider";
    // Ins puts a divider before the current strip and makes it current; Del takes it out.
    B().OnKeyDown(OK_INSERT, false, false);
    EXPECT_EQ(Schedule(), "0 E 4 7");
    EXPECT_EQ(doc.GetCurrentBreakdownPage(), unit->GetSchedule().GetElementAt(1));
    EXPECT_EQ(B().GetStatusText().Str(), "INS=Insert End-of-Day Divider  DEL=Delete Divider");
    B().OnKeyDown(OK_DELETE, false, false);
    EXPECT_EQ(Schedule(), "0 4 7");
}

TEST_F(ScheduleViewTest, StoreAndLoad_NamesAndMessages)
{
    auto& dialogs = outlineDialogs.fake;
    dialogs.answers = {"  Week one  "};
    B().RunCommand(ID_STORE_SCHEDULE);
    ASSERT_EQ(dialogs.asked, std::vector<std::string>{"Store Schedule: First Unit|Enter a name for the schedule:"});
    ASSERT_EQ(unit->GetStoredScheduleCount(), 1);
    EXPECT_EQ(unit->GetStoredSchedule(0)->GetName().Str(), "Week one");
    dialogs.answers = {"WEEK ONE"};
    B().RunCommand(ID_STORE_SCHEDULE);
    EXPECT_EQ(ui.boxes.Last(), "That name is already in use by another stored schedule");
    EXPECT_EQ(unit->GetStoredScheduleCount(), 1);
    // Load: the dialog gets the unit's list.
    std::string caption;
    dialogs.load = [&](CLoadScheduleList& list) { caption = list.GetCaption().Str(); };
    B().RunCommand(ID_LOAD_SCHEDULE);
    EXPECT_EQ(caption, "Load Schedule: First Unit");
    // The second unit: nothing to store, nothing to load.
    CUnit* second = static_cast<CUnit*>(doc.GetUnitList().GetElementAt(1));
    B().SetUnit(second);
    COMMAND_STATE state;
    B().GetCommandState(ID_STORE_SCHEDULE, state, nullptr);
    EXPECT_FALSE(state.enabled);
    B().LoadSchedule();
    EXPECT_EQ(ui.boxes.Last(), "The selected unit contains no scenes.");
}

TEST_F(ScheduleViewTest, AssignToUnit_TheBoardFollowsItsScene)
{
    CUnit* second = static_cast<CUnit*>(doc.GetUnitList().GetElementAt(1));
    B().SelectElement(false, garden);
    B().RunCommand(ID_ASSIGN_UNIT_FIRST + 1);
    EXPECT_EQ(Schedule(), "0 7");
    EXPECT_EQ(Schedule(second), "4");
    // Making it current again shows the unit that shoots it.
    B().SelectElement(false, kitchen);
    B().SelectElement(false, garden);
    EXPECT_EQ(B().GetUnit(), second);
    doc.OnEditUndo();
    EXPECT_EQ(Schedule(), "0 4 7");
    ui.sounds.clear();
    B().SelectElement(false, garden);
    B().RunCommand(ID_ASSIGN_UNIT_FIRST + 5);
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR}) << "no sixth unit";
}

TEST_F(ScheduleViewTest, Panes_TwoBoardsShowTwoUnitsAndKeepTheirRows)
{
    // The other pane takes the first unit with scenes that this board does not show.
    CUnit* second = static_cast<CUnit*>(doc.GetUnitList().GetElementAt(1));
    ASSERT_TRUE(doc.DoCmdSetUnit(street, second));
    ViewUnderTest<CScheduleView> other(doc);
    other.window.pane = 1;
    other->ChooseUnit();
    EXPECT_EQ(other->GetUnit(), second);
    EXPECT_EQ(doc.ScheduleUnitSlot(0), 0);
    EXPECT_EQ(doc.ScheduleUnitSlot(1), 1);
    // The top rows are kept by unit and pane when the document is stored.
    B().SetTopIndex(1);
    other->SetTopIndex(0);
    doc.NotifyViews(nullptr, HINT_DOCUMENT_STORING);
    EXPECT_EQ(unit->m_topRow[0], 1);
    EXPECT_EQ(second->m_topRow[1], 0);
}

TEST_F(ScheduleViewTest, Tip_ShownOnTheSixthTickOverAStripsText)
{
    kitchen->SetName(PF_SYNOPSIS, "Joe cooks dinner for nobody in particular, and the soup boils over while he "
                                  "waits for a call that never comes");
    B().PrepareDraw();
    const CPoint at = TextPoint(B(), kitchen, 40);
    B().OnHoverMove(at);
    for (int tick = 0; tick < 5; tick++)
        B().OnHoverTimer();
    EXPECT_FALSE(W().tipShown);
    B().OnHoverTimer();
    ASSERT_TRUE(W().tipShown);
    EXPECT_EQ(W().tipTitle, "INT. KITCHEN - NIGHT");
    EXPECT_NE(W().tipBody.find('\n'), std::string::npos) << "wrapped after 60 characters";
    EXPECT_LE(W().tipBody.find('\n'), 75u);
    // A move of more than 4 pixels hides it.
    B().OnHoverMove(CPoint(at.x + 6, at.y));
    EXPECT_FALSE(W().tipShown);
}
