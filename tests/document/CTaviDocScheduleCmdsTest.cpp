// The strip board's commands on a small produced script: each one group, undone back
// through every step and redone; the refusals with their messages.
#include "tests/document/UpkeepFixture.h"

#include "common/SoundCodes.h"
#include "production/ResourceCategories.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/UiRecorder.h"

using namespace upkeeptest;
using testsupport::MessageRecorder;
using testsupport::UiRecorder;

namespace {

// Fixture with a script of four scenes, whose headings are paragraphs 0, 3, 5 and 8 and whose
// pages start out in the first unit's schedule. Tests name pages by those indexes. Step is for
// commands that must change the document, ExpectRefused for those that must not.
class ScheduleCmdsTest : public testing::Test {
public:
    void SetUp() override
    {
        BuildProducedScript(doc, FourScenes());
        unit = doc.GetUnit(0);
    }
    CParagraph* Para(int i) { return doc.GetParagraphByIndex(i); }
    // Gives a page only for the index of a scene heading, here 0, 3, 5 or 8.
    CBreakdownPage* Page(int i) { return doc.GetBreakdownPage(Para(i)); }
    // The schedule as paragraph indexes of its pages and D7 / D8 for dividers.
    std::string Order(CUnit* u)
    {
        std::string out;
        // A schedule holds pages and dividers in one list, so the type is checked before the cast.
        // "0 3 D7 5 8" reads as scenes 0 and 3, an end of day, then scenes 5 and 8.
        for (CElement* e : u->GetSchedule())
            out += (out.empty() ? "" : " ") +
                   (e->GetType() == ET_BREAKDOWN_PAGE
                        ? std::to_string(doc.GetParagraphIndex(static_cast<CBreakdownPage*>(e)->GetParagraph()))
                        : "D" + std::to_string(e->GetType()));
        return out;
    }
    // The index counts dividers as well as pages: in "0 D7 5", entry 1 is the divider.
    CElement* Entry(CUnit* u, int index) { return u->GetSchedule().GetElementAt(index); }
    void ExpectRefused(const std::function<void()>& command) { ExpectUnchanged(doc, command); }
    // Runs a command that must add exactly one undo group, then lets the session record the state
    // it led to. The session has to be created first; only the test that undoes everything does
    // so.
    void Step(const std::function<void()>& command)
    {
        const int groups = doc.GetUndoGroupCount();
        command();
        EXPECT_EQ(doc.GetUndoGroupCount(), groups + 1);
        session->Step();
    }

    CTaviDoc doc;
    CUnit* unit = nullptr;
    // Declared after doc, on which it is built, and so destroyed before it.
    std::unique_ptr<SessionStates> session;
};

COleDateTime Day(int year, int month, int day) { return COleDateTime(year, month, day, 0, 0, 0); }

} // namespace

// One long editing session in which each command builds on the last. The order strings checked on
// the way show where things stand, and at the end all steps are undone and redone against the
// recorded states.
TEST_F(ScheduleCmdsTest, Session_UnitsDaysAndMoves)
{
    session = std::make_unique<SessionStates>(doc);
    ASSERT_EQ(Order(unit), "0 3 5 8");
    // Set inside the lambda, since Step itself returns nothing; the steps that follow need the new
    // unit.
    CUnit* second = nullptr;
    Step([&] { second = doc.DoCmdAddUnit(); });
    ASSERT_NE(second, nullptr);
    // The page keeps its strip flags and goes before the next scene the unit holds.
    unit->GetSchedule().FindNode(Page(8))->wordValue = 0x0003;
    Step([&] { EXPECT_EQ(doc.DoCmdSetUnit(Page(8), second), 1); });
    // The last index is the unit just added. Page 3 arrives after page 8 but is placed before it,
    // giving "3 8" and leaving "0 5" in the first unit.
    Step([&] { EXPECT_EQ(doc.DoCmdSetUnitByIndex(Page(3), doc.GetUnitCount() - 1), 1); });
    EXPECT_EQ(Order(second), "3 8");
    EXPECT_EQ(second->GetSchedule().FindNode(Page(8))->wordValue, 0x0003);
    Step([&] { EXPECT_TRUE(doc.DoCmdSetAsShot(1, Page(5))); });
    // The resource commands work on the scene of the current paragraph, so it has to be set before
    // them.
    doc.UpdateCurrentPara(nullptr, Para(0));
    Step([&] { EXPECT_TRUE(doc.DoCmdAddSceneResource(CAT_PROPS, "TORCH", 1)); });
    // 9999 is the largest quantity accepted; the test of refusals tries 10000.
    Step([&] { EXPECT_TRUE(doc.DoCmdSetResourceQuantity(nullptr, doc.FindResource(CAT_PROPS, "TORCH"), 9999)); });
    // Days: 0 | 5 on the first unit.
    doc.SelectBreakdownPage(nullptr, Page(5));
    Step([&] { EXPECT_TRUE(doc.DoCmdInsertScheduleDivider(unit, ET_END_OF_DAY)); });
    Step([&] { EXPECT_TRUE(doc.DoCmdInsertScheduleDivider(unit, ET_END_OF_DAY)); });
    EXPECT_EQ(Order(unit), "0 D7 D7 5");
    // Removal takes the selected entry and leaves the second divider, so one is still there for
    // the moves below.
    doc.SelectBreakdownPage(nullptr, Entry(unit, 1));
    Step([&] { EXPECT_TRUE(doc.DoCmdRemoveScheduleDivider(unit)); });
    EXPECT_EQ(Order(unit), "0 D7 5");
    // The day of 0 moves after 5, then 5 moves back to the front on its own.
    Step([&] { EXPECT_EQ(doc.DoCmdRelocateSchedule(unit, Entry(unit, 1), nullptr, false), 0); });
    EXPECT_EQ(Order(unit), "5 0 D7");
    // Moves just the one page, with no day attached, and here too null means the end. The step
    // after next puts it before page 0 again, so that the revert has both an order to mend and a
    // divider to remove.
    Step([&] { EXPECT_TRUE(doc.DoCmdRelocateScheduleElement(unit, Page(5), nullptr)); });
    EXPECT_EQ(Order(unit), "0 D7 5");
    Step([&] { EXPECT_TRUE(doc.DoCmdRelocateScheduleElement(unit, Page(5), Page(0))); });
    {
        // Answers OK to the question, without which the revert would not go ahead. The scope keeps
        // this answer away from the later commands.
        MessageRecorder boxes(IDOK);
        Step([&] { EXPECT_TRUE(doc.DoCmdRevertSchedule(unit)); });
        EXPECT_EQ(boxes.texts, std::vector<std::string>{"This operation will remove all end-of-day and travel day dividers"});
    }
    EXPECT_EQ(Order(unit), "0 5");
    Step([&] { EXPECT_TRUE(doc.DoCmdInsertScheduleDivider(unit, ET_TRAVEL_DAY)); });
    Step([&] { EXPECT_EQ(doc.DoCmdRemoveSchedDividers(unit), 1); });
    // The time of 15:30 is cut off before the date is stored. That is why 9:00 on the same day,
    // tried next, is no change and must add no undo group.
    Step([&] { EXPECT_TRUE(doc.DoCmdSetStartDate(unit, COleDateTime(2027, 6, 7, 15, 30, 0))); });
    EXPECT_EQ(unit->GetStartDate().GetHour(), 0) << "cut to the whole day";
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdSetStartDate(unit, COleDateTime(2027, 6, 7, 9, 0, 0))); });
    session->UndoAndRedoEachStep();
}

// Commands that have nothing to do or may not go ahead must leave the document and its undo groups
// alone. Each is checked for that and, where it speaks or beeps, for its message or sound.
TEST_F(ScheduleCmdsTest, Refusals)
{
    MessageRecorder boxes(IDCANCEL);
    UiRecorder ui;
    doc.UpdateCurrentPara(nullptr, Para(0));
    ASSERT_TRUE(doc.DoCmdAddSceneResource(CAT_PROPS, "TORCH", 1));
    CElement* torch = doc.FindResource(CAT_PROPS, "TORCH");
    // The values just outside the range of 1 to 9999.
    for (int quantity : {0, 10000}) {
        ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdSetResourceQuantity(nullptr, torch, quantity)); });
        EXPECT_EQ(ui.boxes.Last(), "Invalid quantity");
    }
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdSetResourceQuantity(nullptr, torch, 1)); }); // unchanged
    ExpectRefused([&] { EXPECT_EQ(doc.DoCmdRemoveSchedDividers(unit), 0); });
    EXPECT_EQ(ui.boxes.Last(), "No dividers present");
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdRevertSchedule(unit)); });
    EXPECT_EQ(ui.boxes.Last(), "The schedule is already in script order");
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdRevertSchedule(doc.GetUnit(1))); });
    EXPECT_EQ(ui.boxes.Last(), "The schedule is empty");

    // Already in script order, the dividers stay even with OK.
    doc.SelectBreakdownPage(nullptr, Page(5));
    ASSERT_TRUE(doc.DoCmdInsertScheduleDivider(unit, ET_END_OF_DAY));
    // OK is set so that the refusal can't come from the answer: the pages are already in order,
    // and a divider alone is no reason to revert.
    ui.boxes.answer = IDOK;
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdRevertSchedule(unit)); });
    EXPECT_EQ(Order(unit), "0 3 D7 5 8");

    // A day can't go into itself; test mode only answers.
    CElement* divider = Entry(unit, 2);
    ExpectRefused([&] { EXPECT_EQ(doc.DoCmdRelocateSchedule(unit, divider, Page(3), true), 0); });
    // In test mode the answer is only the return value. The box must not have appeared yet; the
    // same call without test mode then shows it.
    EXPECT_NE(ui.boxes.Last(), "An item can't be inserted into its own contents");
    ExpectRefused([&] { EXPECT_EQ(doc.DoCmdRelocateSchedule(unit, divider, Page(3), false), 0); });
    EXPECT_EQ(ui.boxes.Last(), "An item can't be inserted into its own contents");
    // Page 5 comes right after the divider, so the day already stands before it; the answer is 1,
    // yet nothing changes.
    ExpectRefused([&] { EXPECT_EQ(doc.DoCmdRelocateSchedule(unit, divider, Page(5), false), 1); }); // in place
    ExpectRefused([&] { EXPECT_EQ(doc.DoCmdRelocateSchedule(unit, divider, nullptr, true), 1); });
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdRelocateScheduleElement(unit, Page(5), Page(8))); }); // adjacent

    // A shot page asks before it changes unit; the same unit is nothing to do.
    doc.SetPageShot(Page(3), 1);
    CUnit* second = doc.DoCmdAddUnit();
    ui.boxes.answer = IDNO;
    ExpectRefused([&] { EXPECT_EQ(doc.DoCmdSetUnit(Page(3), second), 0); });
    EXPECT_EQ(ui.boxes.Last(), "The scene has already been shot. Change unit anyway?");
    // Returns 1 although nothing changes: the page is already where it was asked to go.
    ExpectRefused([&] { EXPECT_EQ(doc.DoCmdSetUnit(Page(0), unit), 1); });
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdSetAsShot(1, Page(3))); });

    // Cleared so that the list at the end holds just the three silent refusals that follow: an
    // index one past the last unit, a selected page in place of a divider, and no unit at all.
    ui.sounds.clear();
    ExpectRefused([&] { EXPECT_EQ(doc.DoCmdSetUnitByIndex(Page(0), doc.GetUnitCount()), 0); });
    doc.SelectBreakdownPage(nullptr, Page(8));
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdRemoveScheduleDivider(unit)); }); // not a divider
    ExpectRefused([&] { EXPECT_FALSE(doc.DoCmdInsertScheduleDivider(nullptr, ET_END_OF_DAY)); });
    EXPECT_EQ(ui.sounds, (std::vector<int>{SOUND_ERROR, SOUND_ERROR, SOUND_ERROR}));
}

// A schedule counts as prepared once it has day dividers; pages alone aren't enough. A successful
// check also stores the unit, day and date for the call sheet.
TEST_F(ScheduleCmdsTest, SchedulePreparedQueries)
{
    MessageRecorder boxes(IDCANCEL);
    EXPECT_EQ(doc.CheckSchedulePrepared(Day(2027, 1, 4), unit, 2, true), 0);
    EXPECT_EQ(boxes.Last(), "A schedule has not been prepared for the selected unit.");
    // Null asks about all units, so the text is a note about one or more of them and not about the
    // selected one.
    EXPECT_EQ(doc.CheckSchedulePrepared(Day(2027, 1, 4), nullptr, 2, true), 0);
    EXPECT_EQ(boxes.Last(), "Note: A schedule has not been prepared for one or more units.");
    EXPECT_FALSE(doc.HasScheduleDays(unit));
    doc.SelectBreakdownPage(nullptr, Page(5));
    // One end of day splits the schedule into two days, "0 3 D7 5 8", so that day 2, asked for
    // below, exists.
    ASSERT_TRUE(doc.DoCmdInsertScheduleDivider(unit, ET_END_OF_DAY));
    EXPECT_TRUE(doc.HasScheduleDays(unit));
    EXPECT_EQ(doc.CheckSchedulePrepared(Day(2027, 1, 4), unit, 2, true), 1);
    EXPECT_EQ(doc.GetCallSheetUnit(), unit);
    EXPECT_EQ(doc.GetCallSheetDay(), 2);
    EXPECT_EQ(GetDayNumber(doc.GetCallSheetDate()), GetDayNumber(Day(2027, 1, 4)));

    EXPECT_EQ(doc.GetFirstUnitOf(nullptr), unit);
    EXPECT_EQ(doc.GetFirstUnitOf(doc.FindResource(CAT_CAST, "ANNA")), unit);
    // Once page 5 has changed unit, ANNA's first unit changes with it. The answer is worked out
    // from the schedules at the time of the call.
    CUnit* second = doc.DoCmdAddUnit();
    ASSERT_EQ(doc.DoCmdSetUnit(Page(5), second), 1);
    EXPECT_EQ(doc.GetFirstUnitOf(doc.FindResource(CAT_CAST, "ANNA")), second);
}
