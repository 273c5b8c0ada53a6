/*
 * Exercises how a document turns a search result into a unit's schedule, and the schedule services
 * around that. Most tests build a small production in ScheduleWorld, run one document command and
 * compare the strip order as text, where a number is a page, E an end of day and T a travel day.
 * Order reaches the schedule either from a CGenePool handed straight to the apply command or from
 * a CAutoScheduleRun that Begin starts and End applies or drops. The rest covers stored copies of
 * a schedule, the timing and section answers the scheduler reads, and availability violations.
 */
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "document/CLoadScheduleList.h"
#include "production/ResourceCategories.h"
#include "production/schedule/AvailabilityViolation.h"
#include "production/schedule/CAutoScheduleRun.h"
#include "story/CStep.h"
#include "tests/document/ScriptViewFake.h"
#include "tests/production/ProductionTestSupport.h"
#include "tests/production/schedule/ScheduleWorld.h"
#include "tests/support/ProductionGenerator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Stage scenes 0 (night) and 2 (day), desert scenes 1 and 4, scene 3 at the stage marked
// as shot, scheduled "0 E 1 2 3 4 E". The grouped order is the stage by day, the stage by
// night, a travel day, the desert.
class ApplySchedule : public ::testing::Test {
protected:
    // The pool is built last because it captures the schedule as it stands at that moment. A page
    // changed afterwards makes the apply command refuse the pool.
    void SetUp() override
    {
        CSetResource* stage = world.Set("STAGE", world.Location("STUDIO", CLocationResource::LOCALE_STAGE));
        CSetResource* dunes = world.Set("DUNES", world.Location("DESERT", CLocationResource::LOCALE_REMOTE));
        world.Scene(stage, HF_INT | HF_NIGHT, 3500);
        world.Divider(ET_END_OF_DAY);
        world.Scene(dunes, HF_EXT | HF_DAY, 3500);
        world.Scene(stage, HF_INT | HF_DAY, 3500);
        world.Scene(stage, HF_INT | HF_DAY, 3500)->SetShot(1);
        world.Scene(dunes, HF_EXT | HF_DAY, 3500);
        world.Divider(ET_END_OF_DAY);
        world.doc.UndoFlushCue();
        world.Build(pool);
        // Ending the pool without a search leaves the grouped order as its result, so the expected
        // strips are fixed and do not depend on how a search goes.
        ASSERT_TRUE(pool.FinishWithoutSearch());
    }

    // Declared before the pool, so it is destroyed after it and the pages the pool was built from
    // outlive the pool.
    ScheduleWorld world;
    CGenePool pool;
};

} // namespace

TEST_F(ApplySchedule, WithDividers_OrdersTheStripsAndDividesTheirDaysInOneUndoGroup)
{
    const int groups = world.doc.GetUndoGroupCount();
    ASSERT_TRUE(world.doc.DoCmdApplyAutoSchedule(world.unit, pool, true));
    // Day 1 by day then night at the stage; the move to the desert ends it with a travel
    // day; the desert's day; the shot page after the last day; the desert at the end asks
    // for a travel day home.
    EXPECT_EQ(ScheduleText(world), "2 0 E T 1 4 E 3 T");
    // Reordering the strips, removing the old dividers and adding the new ones together cost one
    // undo group, so a single undo has to bring back the whole former schedule.
    EXPECT_EQ(world.doc.GetUndoGroupCount(), groups + 1);
    EXPECT_TRUE(world.doc.IsModified());
    world.unit->ComputeDays();
    // Shoot days count from 0: scenes 2 and 0 are on day 0, the travel day takes day 1, and scene
    // 1 falls on day 2.
    EXPECT_EQ(world.pages[1]->m_shootDay, 2); // after the end of day 1 and the travel day

    // Undo, redo and undo again, because the second undo works on entries the redo has put back.
    // The unit's lists must still be consistent after that.
    world.doc.OnEditUndo();
    EXPECT_EQ(ScheduleText(world), "0 E 1 2 3 4 E");
    world.doc.OnEditRedo();
    EXPECT_EQ(ScheduleText(world), "2 0 E T 1 4 E 3 T");
    world.doc.OnEditUndo();
    EXPECT_EQ(ScheduleText(world), "0 E 1 2 3 4 E");
    EXPECT_FALSE(world.unit->IsCorrupt());
}

TEST_F(ApplySchedule, WithoutDividers_RemovesThemAndAgainChangesNothing)
{
    // Both end-of-day dividers go and no travel day is added. Scene 3, already shot, still goes
    // behind the pages left to shoot.
    ASSERT_TRUE(world.doc.DoCmdApplyAutoSchedule(world.unit, pool, false));
    EXPECT_EQ(ScheduleText(world), "2 0 1 4 3");
    const int groups = world.doc.GetUndoGroupCount();
    // The schedule already has the pool's order, so the command reports false and must not leave
    // an empty undo group behind.
    EXPECT_FALSE(world.doc.DoCmdApplyAutoSchedule(world.unit, pool, false));
    EXPECT_EQ(world.doc.GetUndoGroupCount(), groups);
}

TEST_F(ApplySchedule, ScheduleChangedSinceThePoolWasBuilt_IsRefused)
{
    // The pool was built with scenes 0, 1, 2 and 4 still to shoot. Marking scene 4 as shot leaves
    // three, so the pool's order no longer fits, and the refusal must come before any strip moves.
    world.pages[4]->SetShot(1);
    EXPECT_FALSE(world.doc.DoCmdApplyAutoSchedule(world.unit, pool, true));
    EXPECT_EQ(ScheduleText(world), "0 E 1 2 3 4 E");
}

// ---- the command with its worker

namespace {

class AutoScheduleCommand : public ::testing::Test {
protected:
    // The two sets alternate, even scenes at the stage and odd ones in the street. Script order
    // therefore changes place at each scene, and grouping has an obvious result: 0 2 4, then 1 3
    // 5.
    void SetUp() override
    {
        CSetResource* stage = world.Set("STAGE", world.Location("STUDIO", 1));
        CSetResource* street = world.Set("MAIN STREET", world.Location("TOWN", 2));
        for (int i = 0; i < 6; ++i)
            world.Scene(i % 2 ? street : stage, HF_INT | HF_DAY, 7000);
        world.Divider(ET_END_OF_DAY);
        world.doc.UndoFlushCue();
    }
    ScheduleWorld world;
    UiRecorder ui;
};

} // namespace

TEST_F(AutoScheduleCommand, RefusedWithFewerThanTwoPagesToShoot)
{
    // Starts at 1, so exactly one page is left to shoot, the largest number that is still refused.
    for (size_t i = 1; i < world.pages.size(); ++i)
        world.pages[i]->SetShot(1);
    EXPECT_EQ(world.doc.BeginAutoSchedule(world.unit, AUTO_SCHEDULE_SETTINGS()), AUTO_SCHEDULE_REFUSED);
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
    EXPECT_EQ(world.doc.GetAutoScheduleRun(), nullptr);
}

TEST_F(AutoScheduleCommand, Superficial_GroupsAtOnceWithoutDividers)
{
    AUTO_SCHEDULE_SETTINGS settings;
    settings.depth = AUTO_SCHEDULE_SETTINGS::SUPERFICIAL;
    // This depth needs no worker. The result is in the schedule when Begin returns, so the answer
    // is APPLIED instead of STARTED and there is no run to end.
    EXPECT_EQ(world.doc.BeginAutoSchedule(world.unit, settings), AUTO_SCHEDULE_APPLIED) << ui.boxes.Last();
    // The end of day that closed the schedule is gone as well. The undo below has to restore it
    // along with the order.
    EXPECT_EQ(ScheduleText(world), "0 2 4 1 3 5");
    EXPECT_EQ(world.doc.GetAutoScheduleRun(), nullptr);
    world.doc.OnEditUndo();
    EXPECT_EQ(ScheduleText(world), "0 1 2 3 4 5 E");
}

TEST_F(AutoScheduleCommand, Finished_AppliesTheBestOrderAsOneGroup)
{
    AUTO_SCHEDULE_SETTINGS settings;
    // Atomic because the progress callback may run on the worker's thread while the test reads the
    // count.
    std::atomic<int> reports{0};
    ASSERT_EQ(world.doc.BeginAutoSchedule(world.unit, settings, [&](const GENE_PROGRESS&) { ++reports; }, 2),
              AUTO_SCHEDULE_STARTED);
    CAutoScheduleRun* run = world.doc.GetAutoScheduleRun();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetProgressText(), "Generating schedule for First Unit...");
    // The pool may be read only once the worker has ended, since until then the search is still
    // changing it.
    run->Join();
    ASSERT_TRUE(run->IsFinished());
    // A copy, because EndAutoSchedule lets go of the run and its pool goes with it.
    const std::vector<WORD> best = run->GetPool().GetBestOrder();
    const int groups = world.doc.GetUndoGroupCount();
    // Cancel pressed after the search has finished still applies the result.
    EXPECT_TRUE(world.doc.EndAutoSchedule(true));
    EXPECT_GT(reports.load(), 0);
    EXPECT_EQ(world.doc.GetUndoGroupCount(), groups + 1);
    int k = 0;
    // Dividers are passed over and only the pages are compared with the best order. No page here
    // is shot, so the numbers in that order serve directly as indexes into world.pages.
    for (CElement* e : world.unit->GetSchedule()) {
        if (e->GetType() == ET_BREAKDOWN_PAGE) {
            EXPECT_EQ(e, world.pages[best[size_t(k++)]]);
        }
    }
    // Without this count, a schedule that had lost pages would still pass the loop.
    EXPECT_EQ(k, 6);
    world.doc.OnEditUndo();
    EXPECT_EQ(ScheduleText(world), "0 1 2 3 4 5 E");
}

TEST(AutoScheduleWorker, CancelAppliesNothingAndClosingJoinsTheWorker)
{
    CTaviDoc doc;
    const GENERATED_PRODUCTION production = GenerateProduction(doc, {150, 40, 3});
    AUTO_SCHEDULE_SETTINGS settings;
    // The deepest setting keeps the search busy long enough for the cancel and the close below to
    // meet a worker that is still running.
    settings.depth = AUTO_SCHEDULE_SETTINGS::VERY_DEEP;
    // Takes the schedule as element pointers, dividers included, so the comparison notices a
    // replaced element as well as a moved one.
    auto entries = [&] {
        std::vector<CElement*> all;
        for (CElement* e : production.unit->GetSchedule())
            all.push_back(e);
        return all;
    };
    const std::vector<CElement*> before = entries();

    std::atomic<int> generations{0};
    ASSERT_EQ(doc.BeginAutoSchedule(production.unit, settings, [&](const GENE_PROGRESS&) { ++generations; }, 1),
              AUTO_SCHEDULE_STARTED);
    // Waits for two reports, so the cancel arrives in the middle of the search. Cancelling a
    // finished search would apply its result, as the test before this one shows.
    while (generations.load() < 2)
        std::this_thread::yield();
    EXPECT_FALSE(doc.EndAutoSchedule(true));
    EXPECT_EQ(doc.GetAutoScheduleRun(), nullptr);
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(doc.GetUndoGroupCount(), 0);
    EXPECT_FALSE(doc.IsModified());

    // Closing the document while the worker runs: the worker ends before anything goes.
    generations = 0;
    // The counter can be reset before this call because the cancelled worker has already been
    // joined. That a second run starts also shows the cancel left the document ready for one.
    ASSERT_EQ(doc.BeginAutoSchedule(production.unit, settings, [&](const GENE_PROGRESS&) { ++generations; }, 2),
              AUTO_SCHEDULE_STARTED);
    while (generations.load() < 1)
        std::this_thread::yield();
    doc.DeleteContents();
    EXPECT_EQ(doc.GetAutoScheduleRun(), nullptr);
}

TEST(AutoScheduleWorker, GeneratedProduction_ResultKeepsTheHardRules)
{
    CTaviDoc doc;
    const GENERATED_PRODUCTION production = GenerateProduction(doc, {60, 20, 5});
    CUnit& unit = *production.unit;
    AUTO_SCHEDULE_SETTINGS settings;
    ASSERT_EQ(doc.BeginAutoSchedule(&unit, settings, {}, 2), AUTO_SCHEDULE_STARTED);
    CAutoScheduleRun& run = *doc.GetAutoScheduleRun();
    run.Join();
    const CGenePool& pool = run.GetPool();
    // Fitness is the cost with its sign turned, so that higher is better. Negating it gives a cost
    // that can be compared with those of the script order and the grouped order.
    const int64_t script = pool.Cost(pool.GetScriptOrder()), result = -pool.GetBestFitness();
    // The search must save more than 30 percent: a script order costing 1000 needs a result below
    // 700.
    EXPECT_LT(result, script * 7 / 10);
    EXPECT_LE(result, pool.Cost(pool.GetGroupedOrder()));
    // Strip numbers mean something only together with the pool, so the page of each strip is noted
    // here while the pool still exists.
    std::vector<const CBreakdownPage*> strips;
    for (int i = 0; i < pool.GetStripCount(); ++i)
        strips.push_back(pool.GetStrip(i).page);
    // Gives the strip number of a page. It must be one of the pool's pages: for any other the
    // result equals the strip count, which is outside the transition table.
    auto stripOf = [&](const CElement* page) {
        return int(std::find(strips.begin(), strips.end(), page) - strips.begin());
    };
    // The pool goes with the run; its transitions are kept.
    std::vector<int> transition;
    // Stored row by row, so the move from strip a to strip b is at a * n + b. With 60 strips, the
    // move from 2 to 5 is at 125.
    for (int a = 0; a < pool.GetStripCount(); ++a)
        for (int b = 0; b < pool.GetStripCount(); ++b)
            transition.push_back(pool.GetTransition(a, b));
    const size_t n = strips.size();
    ASSERT_TRUE(doc.EndAutoSchedule(false));

    // The days of the pages are worked out here. The loop reads m_calendarDay, so this has to come
    // after the new order is applied.
    ASSERT_TRUE(unit.ComputeDays());
    const CDood& calendar = unit.GetCalendarDood();
    const CElement* previous = nullptr;
    // Set when a travel day has been seen since the last page and cleared at each page, so one
    // travel day cannot serve two moves.
    bool travel = false;
    int pages = 0, violations = 0;
    for (CElement* e : unit.GetSchedule()) {
        if (e->GetType() == ET_TRAVEL_DAY)
            travel = true;
        if (e->GetType() != ET_BREAKDOWN_PAGE)
            continue;
        auto* page = static_cast<CBreakdownPage*>(e);
        ++pages;
        // No strip on a day off.
        EXPECT_FALSE(calendar.IsDayOff(page->m_calendarDay));
        // A move too far for one day has its travel day.
        if (previous && transition[size_t(stripOf(previous)) * n + size_t(stripOf(page))] > 32) {
            EXPECT_TRUE(travel) << "no travel day before page " << pages;
        }
        // Every violation is listed.
        AVAILABILITY_VIOLATION v;
        if (doc.GetAvailabilityViolation(&unit, page, v)) {
            ++violations;
            EXPECT_FALSE(v.text.IsEmpty());
        }
        previous = page;
        travel = false;
    }
    EXPECT_EQ(pages, 60);
    // Some violations may be unavoidable in a generated production, so the test only asks that not
    // all the pages have one.
    EXPECT_LT(violations, pages);
}

// ---- stored schedules

namespace {

class StoredSchedules : public ::testing::Test {
protected:
    // Leaves the schedule "0 1 2 E", with the undo groups flushed and the modified flag cleared,
    // so that what a test finds there comes from its own commands.
    void SetUp() override
    {
        CSetResource* stage = world.Set("STAGE", world.Location("STUDIO", 1));
        for (int i = 0; i < 3; ++i)
            world.Scene(stage, HF_INT | HF_DAY, 7000);
        world.Divider(ET_END_OF_DAY);
        world.doc.UndoFlushCue();
        world.doc.SetModifiedFlag(FALSE);
    }
    // Swapping the first and third of three pages reverses them, giving "2 1 0 E". Undo is
    // suspended meanwhile so the swap adds no group of its own; each suspend needs its resume.
    void Reverse()
    {
        CElementList& schedule = world.unit->GetSchedule();
        world.doc.SuspendUndo();
        world.doc.SwapScheduleNodes(world.unit, schedule.GetNodeAt(0), schedule.GetNodeAt(2));
        world.doc.ResumeUndo();
    }

    ScheduleWorld world;
    UiRecorder ui;
};

} // namespace

TEST_F(StoredSchedules, Store_EmptiesTheUndoRingAndKeepsTheStartDate)
{
    // Any undoable command would do here. It puts one group in the ring so that the store has
    // something to empty.
    world.doc.DoCmdAddUnit();
    ASSERT_EQ(world.doc.GetUndoGroupCount(), 1);
    world.doc.DoCmdStoreCurrentSchedule(world.unit, "Draft");
    EXPECT_EQ(world.doc.GetUndoGroupCount(), 0);
    EXPECT_TRUE(world.doc.IsModified());
    ASSERT_EQ(world.unit->GetStoredScheduleCount(), 1);
    EXPECT_EQ(world.unit->GetStoredScheduleStartDate(0), COleDateTime(2024, 3, 4));
}

TEST_F(StoredSchedules, Load_RestoresOrderAndStartDateInOneGroup)
{
    world.doc.DoCmdStoreCurrentSchedule(world.unit, "Script order");
    Reverse();
    // Order and start date are both changed after storing, so the load has to bring back both, and
    // the single undo has to reverse both.
    world.unit->SetStartDate(COleDateTime(2024, 5, 1));
    CLoadScheduleList list(world.doc, *world.unit);
    EXPECT_EQ(list.GetCaption(), "Load Schedule: First Unit");
    EXPECT_EQ(list.GetItems(), std::vector<CString>{"Script order"});
    EXPECT_EQ(list.GetNote(), "");
    // Nothing is selected in a new list, so its actions stay disabled until Select is called.
    EXPECT_FALSE(list.AreActionsEnabled());
    list.Select(0);
    ASSERT_TRUE(list.Load());
    EXPECT_EQ(ScheduleText(world), "0 1 2 E");
    EXPECT_EQ(world.unit->GetStartDate(), COleDateTime(2024, 3, 4));
    // The copy holds the same pages as the unit, so loading it asks no question.
    EXPECT_TRUE(ui.boxes.texts.empty());
    world.doc.OnEditUndo();
    EXPECT_EQ(ScheduleText(world), "2 1 0 E");
    EXPECT_EQ(world.unit->GetStartDate(), COleDateTime(2024, 5, 1));
}

TEST_F(StoredSchedules, ScenesAddedSinceStoring_MarkTheCopyAndAskBeforeLoading)
{
    world.doc.DoCmdStoreCurrentSchedule(world.unit, "Draft");
    // A page that joins the unit joins its stored copies too, before the page after it.
    auto* header = new CParagraph("EXT. NEW - DAY", PT_SCENE);
    world.doc.LinkParagraphAfter(header, world.doc.GetLastParagraph());
    auto* page = new CBreakdownPage(header, &world.doc.GetResourceList());
    CElementList& schedule = world.unit->GetSchedule();
    // The page goes in before the node at index 1. The same call also adds it to the breakdown
    // pages, the stored copy and the paragraph map, which the checks below look at one by one.
    world.doc.InsertScheduleEntry(world.unit, page, schedule.GetNodeAt(1), false, false);
    EXPECT_EQ(world.doc.GetBreakdownPageList().IndexOf(page), 3);
    const CElementList& stored = *world.unit->GetStoredSchedule(0);
    EXPECT_EQ(stored.IndexOf(page), 1);
    CElement* mapped = nullptr;
    EXPECT_TRUE(world.doc.GetParaToUnitMap().Lookup(header, mapped));

    CLoadScheduleList list(world.doc, *world.unit);
    // The star marks a copy whose pages have changed since it was stored, and the note explains
    // the star. Loading the copy clears both.
    EXPECT_EQ(list.GetItems(), std::vector<CString>{"Draft *"});
    EXPECT_EQ(list.GetNote(), CLoadScheduleList::Note);
    list.Select(0);
    // Cancelling the notice must make Load return false, and the mark must survive for the second
    // attempt.
    ui.boxes.answer = IDCANCEL;
    EXPECT_FALSE(list.Load());
    EXPECT_EQ(ui.boxes.Last(), "NOTICE: Scenes have been added and/or removed since this schedule was last active.");
    ui.boxes.answer = IDOK;
    EXPECT_TRUE(list.Load());
    EXPECT_EQ(list.GetItems(), std::vector<CString>{"Draft"});
    EXPECT_EQ(list.GetNote(), "");
}

TEST_F(StoredSchedules, Load_LeavesOutThePagesOfOmittedScenes)
{
    world.doc.DoCmdStoreCurrentSchedule(world.unit, "Draft");
    // A nonzero omitId makes the scene an omitted one. Its page is still in the stored copy, but
    // loading passes over it.
    world.pages[1]->GetParagraph()->AddSceneRecord()->omitId = 7;
    ASSERT_TRUE(world.doc.DoCmdLoadStoredSchedule(world.unit, 0));
    EXPECT_EQ(ScheduleText(world), "0 2 E");
}

TEST_F(StoredSchedules, DeleteRenameAndReorder)
{
    world.doc.DoCmdStoreCurrentSchedule(world.unit, "First");
    world.doc.DoCmdStoreCurrentSchedule(world.unit, "Second");
    world.doc.SetModifiedFlag(FALSE);
    CLoadScheduleList list(world.doc, *world.unit);
    list.Select(0);
    // The first item cannot move up: the error sounds and the document stays unmodified. Moving it
    // down works, and the selection follows the item to index 1.
    list.MoveUp();
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
    EXPECT_FALSE(world.doc.IsModified());
    list.MoveDown();
    EXPECT_EQ(list.GetItems(), (std::vector<CString>{"Second", "First"}));
    EXPECT_EQ(list.GetSelection(), 1);
    EXPECT_TRUE(world.doc.IsModified());

    // A name of blanks alone is ignored and the old one stays. Otherwise the blanks at both ends
    // are cut off, and a name another copy already has is accepted.
    list.Rename("   ");
    EXPECT_EQ(list.GetItems()[1], "First");
    list.Rename("  Second ");
    EXPECT_EQ(list.GetItems(), (std::vector<CString>{"Second", "Second"}));

    // Deleting a stored schedule asks first and cannot be undone, so the group count must stay as
    // it is. The selection goes with the deleted item, which disables the actions.
    const int groups = world.doc.GetUndoGroupCount();
    ui.boxes.answer = IDNO;
    list.Delete();
    EXPECT_EQ(list.GetItems().size(), 2u);
    ui.boxes.answer = IDYES;
    list.Delete();
    EXPECT_EQ(ui.boxes.Last(), "Are you sure you wish to delete Second?");
    EXPECT_EQ(list.GetItems().size(), 1u);
    EXPECT_EQ(world.doc.GetUndoGroupCount(), groups);
    EXPECT_FALSE(list.AreActionsEnabled());
    EXPECT_EQ(world.unit->GetStoredScheduleCount(), 1);
}

TEST_F(StoredSchedules, StoredForm_KeepsNamesOrderDatesDividersAndTheChangedMark)
{
    world.doc.DoCmdStoreCurrentSchedule(world.unit, "Draft");
    Reverse();
    world.unit->SetStartDate(COleDateTime(2024, 5, 1));
    world.doc.DoCmdStoreCurrentSchedule(world.unit, "Reversed");
    // Only the first copy gets the changed mark, so the loaded values show that each copy keeps
    // its own.
    world.unit->GetStoredSchedule(0)->SetListValue(1);
    const std::vector<BYTE> bytes = StoreObject(*world.unit);
    // Made for the same document, so the loaded entries resolve to the very pages in world.pages
    // and can be compared by pointer.
    CUnit back(&world.doc);
    EXPECT_EQ(LoadObject(back, bytes), 0u);
    ASSERT_EQ(back.GetStoredScheduleCount(), 2);
    const char* const names[] = {"Draft", "Reversed"};
    const COleDateTime dates[] = {COleDateTime(2024, 3, 4), COleDateTime(2024, 5, 1)};
    const int pageOrder[2][3] = {{0, 1, 2}, {2, 1, 0}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CElementList& stored = *back.GetStoredSchedule(i);
        EXPECT_EQ(stored.GetName(), names[i]);
        EXPECT_EQ(stored.GetListValue(), i == 0 ? 1 : 0);
        EXPECT_EQ(back.GetStoredScheduleStartDate(i), dates[i]);
        ASSERT_EQ(stored.GetCount(), 4);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(stored.GetElementAt(k), world.pages[size_t(pageOrder[i][k])]);
        EXPECT_EQ(stored.GetElementAt(3)->GetType(), ET_END_OF_DAY);
    }
    // Storing the loaded unit again must give the same bytes, which also covers fields the loop
    // does not look at.
    EXPECT_EQ(StoreObject(back), bytes);
}

TEST(CTaviDocCallDate, PickedDate_IsKeptWithoutItsTime)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    // A new document has no call date, which is told by the status of the date and not by some
    // default day.
    EXPECT_EQ(doc.GetCallSheetDate().GetStatus(), COleDateTime::null);
    doc.SetCallDate(COleDateTime(2024, 6, 3, 17, 45, 0));
    EXPECT_EQ(doc.GetCallSheetDate(), COleDateTime(2024, 6, 3));
}

// ---- what the scheduler asks of the document

TEST(CTaviDocScheduleDocument, AnswersOrderTimingSectionsAndQuantities)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    doc.DeleteContents();
    // Appends at the end of the script, so the order of the calls is the order of the paragraphs.
    auto add = [&](const char* text, BYTE type) {
        auto* p = new CParagraph(text, type);
        doc.LinkParagraphAfter(p, doc.GetLastParagraph());
        return p;
    };
    CParagraph* first = add("INT. KITCHEN - DAY", PT_SCENE);
    add("Joe cooks.", PT_ACTION);
    add("JOE", PT_CUE);
    add("Dinner!", PT_DIALOGUE);
    CParagraph* second = add("EXT. YARD - NIGHT", PT_SCENE);
    add("Rain.", PT_ACTION);
    CBreakdownPage* pages[2];
    CElement* details[2];
    CParagraph* headers[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        details[i] = new CDetail(headers[i]);
        doc.AddStoryElement(details[i]);
        doc.InsertOutlineNode(details[i], nullptr);
        pages[i] = new CBreakdownPage(headers[i], &doc.GetResourceList());
        doc.GetBreakdownPageList().AddElement(pages[i]);
    }
    // Steps: two in the first scene, one in the second; a chronological divider between
    // the first scene's steps.
    CStep* steps[3];
    for (int i = 0; i < 3; ++i) {
        steps[i] = new CStep;
        doc.AddStoryElement(steps[i]);
        // The first two steps go in before the second scene's detail and the third at the end. The
        // outline becomes detail, step, step, detail, step, which puts the scenes at indexes 0 and
        // 3.
        doc.InsertOutlineNode(steps[i], i < 2 ? doc.GetScriptOrderList().FindNode(details[1]) : nullptr);
    }
    doc.InsertChronoNode(steps[0], nullptr);
    auto* divider = new CDivider(ET_CHRONO_DIVIDER);
    doc.AddStoryElement(divider);
    doc.InsertChronoNode(divider, nullptr);
    doc.InsertChronoNode(steps[1], nullptr);
    doc.InsertChronoNode(steps[2], nullptr);

    EXPECT_EQ(doc.GetSceneOutlineIndex(*pages[0]), 0);
    EXPECT_EQ(doc.GetSceneOutlineIndex(*pages[1]), 3);
    int from, to;
    // Sections count the dividers passed. The first scene has a step on each side of the divider
    // and spans 0 to 1; the second has its one step after it and spans 1 to 1.
    doc.GetSceneSections(*pages[0], from, to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 1);
    doc.GetSceneSections(*pages[1], from, to);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 1);

    doc.TimingCalc(true);
    // Scene 2000; action 1000 + 1500 x 10 / 50 = 1300; cue 2000 + 2400 x 7 / 50 = 2336.
    EXPECT_EQ(doc.GetSectionDuration(first), 2000 + 1300 + 2336);
    // The second scene adds 2000 for its heading and 1000 + 150 for the five characters of its
    // action: 5636 + 3150 = 8786.
    EXPECT_EQ(doc.GetTotalTime(), 2000 + 1300 + 2336 + 2000 + 1000 + 1500 * 5 / 50);
    int sectionMs, actionMs;
    doc.GetSceneTiming(*pages[0], sectionMs, actionMs);
    EXPECT_EQ(sectionMs, 5636);
    // The action part follows a rule of its own: it is 600 here, while the same action takes 1300
    // of the running time.
    EXPECT_EQ(actionMs, (10 + 50) * 10);

    auto* extras = new CResource(CAT_EXTRAS_ATMOS);
    doc.GetResourceList().AddElement(extras);
    pages[0]->GetResources().AddElement(extras)->value = 12;
    pages[1]->GetResources().AddElement(extras)->value = 40;
    // The largest quantity in a single scene, 40, and not the sum of 52.
    EXPECT_EQ(doc.GetMaxSceneQuantity(*extras), 40);
}

TEST(CTaviDocScheduleDocument, TimingCalc_OmittedSceneTakesNoTimeAndCueWithoutDialogueItsBase)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    doc.DeleteContents();
    auto* scene = new CParagraph("INT. HALL", PT_SCENE);
    doc.LinkParagraphAfter(scene, doc.GetSentinel());
    auto* cue = new CParagraph("ANN", PT_CUE);
    doc.LinkParagraphAfter(cue, scene);
    scene->AddSceneRecord()->omitId = 3;
    doc.TimingCalc(true);
    // The timing of a paragraph is the running time at which it starts. The omitted heading takes
    // nothing, so the cue starts at 0, and the total is the cue's base of 2000 alone.
    EXPECT_EQ(cue->GetTiming(), 0);
    EXPECT_EQ(doc.GetTotalTime(), 2000);
    // Nothing pending and not forced: nothing done.
    EXPECT_EQ(doc.TimingCalc(false), 0);
}

// ---- availability violations

TEST(CTaviDocAvailability, Violation_NamesThePageItsDateAndTheWindows)
{
    ScheduleWorld world;
    CSetResource* stage = world.Set("STAGE", world.Location("STUDIO", 1));
    CCharacterResource* ann = world.Cast("ANN");
    CCharacterResource* bob = world.Cast("BOB");
    // The position -1 appends, so the windows stay in the order they are added, and the violation
    // text lists them in that order.
    ann->InsertAvailabilityWindow(new DATEWIN{COleDateTime(2024, 4, 1), COleDateTime(2024, 4, 5)}, -1);
    ann->InsertAvailabilityWindow(new DATEWIN{COleDateTime(2024, 5, 1), COleDateTime(2024, 5, 2)}, -1);
    bob->InsertAvailabilityWindow(new DATEWIN{COleDateTime(2024, 3, 1), COleDateTime(2024, 3, 31)}, -1);
    world.Scene(stage, HF_DAY, 7000, {bob});
    // Puts the second page on the second shooting day, March 5, which is the date in the heading.
    world.Divider(ET_END_OF_DAY);
    CBreakdownPage* page = world.Scene(stage, HF_DAY, 7000, {ann, bob});
    AVAILABILITY_VIOLATION v;
    EXPECT_FALSE(world.doc.GetAvailabilityViolation(world.unit, world.pages[0], v));
    ASSERT_TRUE(world.doc.GetAvailabilityViolation(world.unit, page, v));
    // Pages are numbered from 1 in the heading, so the page at index 1 is #2.
    EXPECT_EQ(v.heading, "Breakdown page #2, scheduled for 03/05/2024, contains the following availability violation(s):");
    // Bob is on the page too but is available in March, so only Ann is named. Her two windows are
    // joined by "and".
    EXPECT_EQ(v.text, "ANN  (available 04/01/2024 to 04/05/2024 and 05/01/2024 to 05/02/2024)\r\n\r\n");
}

// Ann is free only in June, long after the shoot; Bob only on its third and fourth days.
// The applied result keeps Bob inside his window and lists Ann's page, the one violation
// no order can avoid, and nothing else.
TEST(CTaviDocAvailability, AppliedResult_ListsOnlyTheViolationNoOrderAvoids)
{
    ScheduleWorld world;
    CSetResource* stage = world.Set("STAGE", world.Location("STUDIO", 1));
    CCharacterResource* ann = world.Cast("ANN");
    CCharacterResource* bob = world.Cast("BOB");
    ann->InsertAvailabilityWindow(new DATEWIN{COleDateTime(2024, 6, 3), COleDateTime(2024, 6, 28)}, -1);
    bob->InsertAvailabilityWindow(new DATEWIN{COleDateTime(2024, 3, 6), COleDateTime(2024, 3, 7)}, -1);
    world.Scene(stage, HF_INT | HF_DAY, 21000, {ann});
    world.Scene(stage, HF_INT | HF_DAY, 21000, {bob});
    world.Scene(stage, HF_INT | HF_DAY, 21000);
    world.Scene(stage, HF_INT | HF_DAY, 21000);
    world.Scene(stage, HF_INT | HF_DAY, 21000, {bob});
    world.Scene(stage, HF_INT | HF_DAY, 21000);
    CGenePool pool;
    world.Build(pool, 100, 50);
    // Runs on the calling thread, so the pool is finished when the call returns and no join is
    // needed before applying it.
    pool.Search();
    ASSERT_EQ(pool.GetState(), GENE_FINISHED);
    ASSERT_TRUE(world.doc.DoCmdApplyAutoSchedule(world.unit, pool, true));
    ASSERT_TRUE(world.unit->ComputeDays());
    for (size_t i = 0; i < world.pages.size(); ++i) {
        SCOPED_TRACE(i);
        AVAILABILITY_VIOLATION v;
        const bool listed = world.doc.GetAvailabilityViolation(world.unit, world.pages[i], v);
        // Only the page at index 0 has Ann in it, and her window opens in June whatever the order.
        EXPECT_EQ(listed, i == 0);
        if (i == 0) {
            EXPECT_EQ(v.text, "ANN  (available 06/03/2024 to 06/28/2024)\r\n\r\n");
        }
        if (i == 1 || i == 4) {
            // The page holds a day number. The unit turns it into a date, which must be one of the
            // two days of Bob's window.
            const COleDateTime date = world.unit->GetDateOfDay(world.pages[i]->m_calendarDay);
            EXPECT_TRUE(date == COleDateTime(2024, 3, 6) || date == COleDateTime(2024, 3, 7));
        }
    }
}
