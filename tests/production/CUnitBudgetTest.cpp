/*
 * Exercises the budget that a unit carries, from the default accounts built on first activation
 * through storing, damage checks, replacement, undo and release. The NewDocument fixture supplies
 * a document with two units, and small helpers reduce budgets and unit lists to strings or bytes
 * that can be compared whole. Activating one unit's budget fills the budgets of both units and
 * passes the unit's day counts on to the tokens and resources. The active budget is static state
 * shared between documents, so a test that activates one must end with it deactivated or freed.
 */
#include "production/CUnit.h"

#include "budget/CBudget.h"
#include "budget/CBudgetChart.h"
#include "budget/CBudgetPcntAcct.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CBudgetUnitAcct.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "document/CTaviDoc.h"
#include "platform/base/Exceptions.h"
#include "production/CBreakdownPage.h"
#include "production/CLocationResource.h"
#include "story/CDivider.h"
#include "tests/budget/BudgetFakes.h"
#include "tests/budget/ChartFigures.h"
#include "tests/document/EditFixture.h"
#include "tests/production/ProductionTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using chartfigures::Child;
using chartfigures::SetFlat;
using chartfigures::TopLevel;

namespace {

// The top-level accounts of a budget (description and number of children) and its
// fringe names, in order.
std::vector<std::string> Outline(CBudget& budget)
{
    std::vector<std::string> out;
    const CBudgetAcctList* top = budget.GetTopLevel();
    for (CBudgetAcct* a = top->GetFirst(); a; a = top->GetNext(a)) {
        // A unit account is listed with 0 children whatever the budget it names contains, because
        // its child list is not asked for.
        const CBudgetAcctList* children = a->GetType() == CBudgetAcct::TYPE_UNIT ? nullptr : a->GetChildList();
        out.push_back(std::string(a->GetDescription()) + "/" + std::to_string(children ? children->GetCount(true) : 0));
    }
    for (const FRINGE* f : budget.GetFringes())
        out.push_back("fringe " + std::string(f->name));
    return out;
}

std::vector<BYTE> Double(double value)
{
    // Takes the double's bytes as they lie in memory, so the expected bytes follow the machine's
    // own byte order.
    std::vector<BYTE> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

std::vector<BYTE> Text(const char* text)
{
    std::vector<BYTE> bytes;
    // The length must fit in one byte. "Schedule" becomes 8 followed by its eight characters, nine
    // bytes in all, and an empty text is a single 0.
    bytes.push_back(BYTE(std::strlen(text)));
    for (const char* c = text; *c; ++c)
        bytes.push_back(BYTE(*c));
    return bytes;
}

std::vector<BYTE> Slice(const std::vector<BYTE>& bytes, size_t from, size_t count)
{
    // Both ends are clamped, so a stored form that is too short fails a comparison instead of
    // being read past its end: from 10, count 5 on 12 bytes gives the last 2.
    from = std::min(from, bytes.size());
    return std::vector<BYTE>(bytes.begin() + long(from), bytes.begin() + long(std::min(bytes.size(), from + count)));
}

// The document's unit list as the file stores it.
std::vector<BYTE> UnitListBytes(CTaviDoc& doc)
{
    return StoreWith([&doc](CArchive& ar) { doc.GetUnitList().Serialize(ar, &doc); });
}

// Each test gets its own document, so accounts, dates and schedule changes do not carry over. The
// unit pointers are borrowed from the document.
struct NewDocument : ::testing::Test {
    NewDocument()
    {
        // The units exist only once this has run, so it has to come before the two lookups.
        doc.OnNewDocument();
        first = doc.GetUnit(0);
        second = doc.GetUnit(1);
    }

    CTaviDoc doc;
    CUnit* first = nullptr;
    CUnit* second = nullptr;
};

} // namespace

TEST_F(NewDocument, Budgets_GetTheDefaultBudgetsOnFirstActivation)
{
    // Before any activation a budget already has its unit, its document and its nine tokens, but
    // no accounts yet.
    for (CUnit* unit : {first, second}) {
        CBudget* budget = unit->GetBudget();
        ASSERT_NE(budget, nullptr);
        EXPECT_EQ(budget->GetUnit(), unit);
        EXPECT_EQ(budget->GetDocument(), &doc);
        EXPECT_EQ(budget->GetTokenList()->GetCount(), 9);
        EXPECT_TRUE(budget->GetTopLevel()->IsEmpty());
    }

    // What the budget model builds for two units of the same names.
    std::vector<std::string> expected[2];
    {
        // The fake document lives in a block of its own so that it and its active budget are gone
        // before the real budgets are activated.
        FakeDocument fake;
        fake.AddUnit("First Unit");
        fake.AddUnit("Second Unit");
        // Only the first budget is activated, yet both outlines are taken: one activation has to
        // build the accounts of the second unit too.
        fake.units[0]->Budget().Activate();
        expected[0] = Outline(fake.units[0]->Budget());
        expected[1] = Outline(fake.units[1]->Budget());
    }
    ASSERT_EQ(CBudget::GetActive(), nullptr);

    const int undoCursor = doc.GetUndoCursor();
    // Read before the activation, because building the accounts uses up ids; the first top-level
    // account must get exactly this one.
    const int firstId = CTaviDoc::GetNextBudgetId();
    CBudget& budget1 = *first->GetBudget();
    CBudget& budget2 = *second->GetBudget();
    EXPECT_EQ(budget1.Activate(), nullptr);
    EXPECT_EQ(Outline(budget1), expected[0]);
    EXPECT_EQ(Outline(budget2), expected[1]);
    EXPECT_EQ(budget1.GetFringes().size(), 12u);
    EXPECT_EQ(budget2.GetFringes().size(), 12u);
    EXPECT_EQ(doc.GetUndoCursor(), undoCursor) << "the default budgets are built unrecorded";
    EXPECT_EQ(budget1.GetTopLevel()->GetFirst()->GetSerialId(), firstId) << "ids come from the document";

    // Figures go into both budgets although only the first one's totals are checked, since a
    // budget can draw on the other unit's.
    chartfigures::PutLines(budget1, budget2);
    chartfigures::ExpectTotals(budget1);
    EXPECT_FALSE(first->IsCorrupt());
    EXPECT_FALSE(second->IsCorrupt());
    budget1.Deactivate();
}

// A unit account in each unit naming the other, and a percent of each unit account: the
// computation comes back to the budget it started from and counts it 0.
TEST_F(NewDocument, UnitAccounts_NamingEachOtherEndWhereTheyStarted)
{
    CBudget& budget1 = *first->GetBudget();
    CBudget& budget2 = *second->GetBudget();
    // Builds the default accounts in both budgets; the lookups by description below depend on
    // them.
    budget1.Activate();
    SetFlat(TopLevel(budget1, "Overhead"), "5000");
    SetFlat(Child(TopLevel(budget2, "Production Department"), "80"), "1000");
    CBudgetAcct* percent1 =
        CBudgetChart(budget1).AddPcntAcct(budget1.GetRoot(), "90", "Share of Second", "Second Unit", 0.1);
    // The name is given in lower case on purpose: the account must still find "First Unit", which
    // the check on GetOtherBudget confirms.
    CBudgetUnitAcct* back = CBudgetChart(budget2).CreateUnitAcct("85", "first unit");
    CBudgetChart::InsertAcctByNumber(budget2.GetRoot(), back);
    CBudgetAcct* percent2 =
        CBudgetChart(budget2).AddPcntAcct(budget2.GetRoot(), "90", "Share of First", "First Unit", 0.1);
    ASSERT_NE(percent1, nullptr);
    ASSERT_NE(percent2, nullptr);
    EXPECT_EQ(back->GetOtherBudget(), &budget1);

    // Seen from the first budget, the second holds its flat 1000 plus 10% of the first, which
    // counts 0 because the computation started there. That leaves 1000, and the 10% share of it is
    // 100.
    CBudgetAcct* toSecond = TopLevel(budget1, "Second Unit");
    EXPECT_EQ(toSecond->GetTotal(), 1000); // the second's share of the first counts 0 here
    EXPECT_EQ(percent1->GetTotal(), 100);
    EXPECT_EQ(CBudget::GetActive(), &budget1);

    // The same loop entered from the other side: 5000 plus a share of the second that now counts
    // 0, so the total is 5000 and its 10% is 500. The first budget is still active here and gives
    // way without a Deactivate call.
    budget2.Activate();
    EXPECT_EQ(back->GetTotal(), 5000); // the first's share of the second counts 0 here
    EXPECT_EQ(percent2->GetTotal(), 500);
    EXPECT_EQ(CBudget::GetActive(), &budget2);
    EXPECT_FALSE(second->IsCorrupt());
    budget2.Deactivate();
}

TEST_F(NewDocument, StoredForm_TheBudgetFollowsTheScheduleBlock)
{
    // The activation fills the budget with accounts, so that the stored form checked below has a
    // budget of real size in its middle.
    first->GetBudget()->Activate();
    chartfigures::PutLines(*first->GetBudget(), *second->GetBudget());
    first->GetBudget()->Deactivate();
    // The time of day is set so that the test can show it is dropped when the unit is stored.
    first->SetStartDate(COleDateTime(2024, 3, 4, 9, 30, 0));
    const std::vector<BYTE> bytes = StoreObject(*first);

    // Name, extension block, id; the empty schedule, no stored schedules, the trailer.
    std::vector<BYTE> prefix = Text("First Unit");
    prefix += Int32(0);
    prefix += Int32(0);
    prefix += Int32(first->GetId());
    prefix += Text("Schedule");
    prefix += Int32(0);
    prefix += Int32(0);
    prefix += Int32(0);
    prefix += Int32(0);
    prefix += Int32(0);
    // The budget's bytes come from storing it alone, so this test fixes where the budget stands
    // within the unit, not what its own format is.
    const std::vector<BYTE> budget = StoreObject(*first->GetBudget());
    // The four crew names, the start date without its time, the top rows, the trailer.
    std::vector<BYTE> tail = {0, 0, 0, 0};
    tail += Int32(0);
    // The date is stored as a count of whole days; 45355 is 4 March 2024, and keeping 9:30 would
    // have added about 0.396.
    tail += Double(45355.0);
    tail += Int32(0);
    tail += Int32(0);
    tail += Int32(0);
    tail += Int32(0);
    // The sizes are compared first, and the test stops if they differ, because the slices below
    // would otherwise be cut at the wrong places.
    ASSERT_EQ(bytes.size(), prefix.size() + budget.size() + tail.size());
    EXPECT_EQ(Slice(bytes, 0, prefix.size()), prefix);
    EXPECT_EQ(Slice(bytes, prefix.size(), budget.size()), budget);
    EXPECT_EQ(Slice(bytes, prefix.size() + budget.size(), tail.size()), tail);

    CUnit loaded(&doc);
    LoadObject(loaded, bytes);
    // Storing the loaded unit again must give the same bytes, which also covers fields that have
    // no check of their own.
    EXPECT_EQ(StoreObject(loaded), bytes);
    EXPECT_EQ(Outline(*loaded.GetBudget()), Outline(*first->GetBudget()));
    EXPECT_FALSE(loaded.IsCorrupt());

    // The document's unit list reads its units with their budgets.
    const std::vector<BYTE> list = UnitListBytes(doc);
    CElementList units;
    LoadWith(list, [&](CArchive& ar) { units.Serialize(ar, &doc); });
    ASSERT_EQ(units.GetCount(), 2);
    EXPECT_EQ(StoreObject(*static_cast<CUnit*>(units.GetElementAt(0))), bytes);

    // A unit cut off inside its budget is refused.
    CUnit cut(&doc);
    // The cut keeps the whole prefix and half of the budget, so reading gets past the schedule
    // block and runs out of data within the budget.
    EXPECT_THROW(LoadObject(cut, Slice(bytes, 0, prefix.size() + budget.size() / 2)), CArchiveException);
}

TEST_F(NewDocument, IsCorrupt_ReportsTheBudgetsDamageAndAMissingBudget)
{
    MessageRecorder messages;
    CBudget& budget = *first->GetBudget();
    // A resource account directly at the top level is the damage here; the unit has to pass on
    // what its budget finds.
    CBudgetResourceAcct* misplaced = CBudgetChart(budget).CreateResourceAcct("05", 19, 0, nullptr);
    budget.GetTopLevel()->Insert(misplaced);
    EXPECT_TRUE(first->IsCorrupt());
    EXPECT_EQ(messages.Last(), "Data Corruption Error 200 in CBudgetResourceAcct (TYP = 4)");
    // The account must leave the list before it is deleted, or the list would keep a pointer to
    // freed memory.
    budget.GetTopLevel()->Remove(misplaced);
    delete misplaced;
    EXPECT_FALSE(first->IsCorrupt());

    // SetBudget hands the former budget back to the caller, so the reference taken above stays
    // valid while kept owns it.
    std::unique_ptr<CBudget> kept = first->SetBudget(nullptr);
    EXPECT_EQ(kept.get(), &budget);
    EXPECT_TRUE(first->IsCorrupt());
    // With no budget the report names CUnit itself, whereas the misplaced account was reported
    // under the account's class.
    EXPECT_EQ(messages.Last(), "Data Corruption Error 200 in CUnit");
    first->SetBudget(std::move(kept));
    EXPECT_FALSE(first->IsCorrupt());
}

TEST_F(NewDocument, SetBudget_MovesTheActivationToTheNewBudget)
{
    CBudget* old = first->GetBudget();
    old->Activate();
    auto replacement = std::make_unique<CBudget>(first, &doc);
    // The plain pointer is taken before the move, since replacement is empty afterwards.
    CBudget* added = replacement.get();
    std::unique_ptr<CBudget> kept = first->SetBudget(std::move(replacement));
    EXPECT_EQ(kept.get(), old);
    EXPECT_FALSE(old->IsActive());
    EXPECT_TRUE(added->IsActive());
    EXPECT_EQ(first->GetBudget(), added);

    // An inactive budget is swapped without activating anything.
    added->Deactivate();
    // The argument is moved out of kept before the result is assigned to it, so the first budget
    // returns to the unit and kept takes over the other; neither is freed by the swap.
    kept = first->SetBudget(std::move(kept));
    EXPECT_EQ(kept.get(), added);
    EXPECT_EQ(CBudget::GetActive(), nullptr);
}

// The first unit shoots "P1 E P3 E T P1" (P<locale> a page at a set of that locale, E end
// of day, T company travel day) from Monday 4 March 2024 with Tuesday a no-shoot day; the
// second shoots one page on Monday 11 March.
TEST_F(NewDocument, Activation_GivesTheTokensTheUnitsDaysAndTheResourcesTheirDays)
{
    // Indexed by locale, so only entries 1 and 3 are filled.
    CSetResource* sets[4] = {};
    for (int locale : {1, 3}) {
        auto* location = new CLocationResource;
        location->SetName(EF_NAME, CString::Formatted("PLACE %d", locale));
        location->SetLocale(locale);
        auto* set = new CSetResource;
        set->SetName(EF_NAME, CString::Formatted("SET %d", locale));
        // Only the location is given a locale; a page at the set counts as a studio or location
        // day through this parent.
        set->SetParent(location);
        doc.GetResourceList().AddElement(location);
        doc.GetResourceList().AddElement(set);
        sets[locale] = set;
    }
    // The page goes into the document's page list as well as the unit's schedule, where it takes
    // its place in the order of shooting.
    auto addPage = [&](CUnit* unit, int locale) {
        auto* page = new CBreakdownPage(nullptr, &doc.GetResourceList());
        page->GetResources().AddElement(sets[locale]);
        doc.GetBreakdownPageList().AddElement(page);
        unit->GetSchedule().AddElement(page);
    };
    addPage(first, 1);
    first->GetSchedule().AddElement(new CDivider(ET_END_OF_DAY));
    addPage(first, 3);
    first->GetSchedule().AddElement(new CDivider(ET_END_OF_DAY));
    // The travel day takes a day of its own without an end of day after it, so the next page falls
    // on the day that follows.
    first->GetSchedule().AddElement(new CDivider(ET_TRAVEL_DAY));
    addPage(first, 1);
    first->SetStartDate(COleDateTime(2024, 3, 4));
    // Tuesday is normally a working day, so toggling its date turns it off.
    doc.GetDaysOff().ToggleDate(COleDateTime(2024, 3, 5));
    addPage(second, 1);
    second->SetStartDate(COleDateTime(2024, 3, 11));
    EXPECT_EQ(doc.GetDaySpanAll(), 8); // 4 March to the end of 11 March

    CBudget& budget = *first->GetBudget();
    budget.Activate();
    // The days run Monday P1, Tuesday off, Wednesday P3, Thursday travel, Friday P1. That is a
    // span of 5 with 3 shoot days, 2 at locale 1 and 1 at locale 3; the span over all units
    // reaches 11 March and is 8.
    const struct {
        const char* token;
        int value;
    } expected[] = {
        {"@ShootDays", 3}, {"@StudioDays", 2}, {"@LocDays", 1}, {"@Holidays", 1}, {"@TravelDays", 1},
        {"@Weekdays", 5},  {"@DaysOff", 1},    {"@DaySpan", 5}, {"@DaySpanAll", 8},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.token);
        const CExpToken* token = budget.GetTokenList()->Find(e.token);
        ASSERT_NE(token, nullptr);
        EXPECT_EQ(token->GetValue(), e.value);
    }
    // Locations and sets alike get a row as long as the unit's own span of 5, not the 8 of all
    // units.
    for (CElement* e : doc.GetResourceList()) {
        const CDood* days = static_cast<CResource*>(e)->GetWorkingDood();
        ASSERT_NE(days, nullptr);
        EXPECT_EQ(days->GetLength(), 5);
    }
    // The set of locale 1 is used on Monday and Friday.
    EXPECT_EQ(sets[1]->GetWorkingDood()->GetWorkDays(), 2);

    // Deactivating takes back what the activation lent: the resources lose their rows and the
    // unit's calendar is emptied.
    budget.Deactivate();
    for (CElement* e : doc.GetResourceList())
        EXPECT_EQ(static_cast<CResource*>(e)->GetWorkingDood(), nullptr);
    EXPECT_EQ(first->GetCalendar().GetLength(), 0);
}

TEST(CTaviDocUnits, NewDocument_LeavesNoUnitGroupToUndo)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    EXPECT_EQ(doc.GetUnitList().GetCount(), 2);
    // The two units are already in the list, so a count of 0 shows that putting them there was not
    // recorded.
    EXPECT_EQ(doc.GetUndoGroupCount(), 0);
}

// Adding a unit and removing one in a group: each undone gives the unit list back byte for
// byte, each redone gives the changed list, with the unit hints.
TEST(CTaviDocUnits, UnitEntries_UndoAndRedoGiveBackTheUnitList)
{
    struct CASE {
        const char* name;
        std::function<void(CTaviDoc&)> command;
        const char* groupName;
        int doneHint, undoneHint;
    };
    const CASE cases[] = {
        {"add", [](CTaviDoc& doc) { ASSERT_NE(doc.DoCmdAddUnit(), nullptr); }, "Add Unit", HINT_UNIT_INSERTED,
         HINT_UNIT_REMOVED},
        {"remove",
         [](CTaviDoc& doc) {
             // RemoveUnitNode is called directly here, so the group that gives the undo its title
             // has to be opened first; DoCmdAddUnit needs no such step.
             doc.UndoAddHeadAtPara(UG_REMOVE_UNIT, nullptr);
             doc.RemoveUnitNode(doc.GetUnitList().GetNodeAt(1));
         },
         "Remove Unit", HINT_UNIT_REMOVED, HINT_UNIT_INSERTED},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CTaviDoc doc;
        doc.OnNewDocument();
        // With a third unit, the removal at index 1 takes one from the middle, and undo has to
        // restore its position too.
        doc.DoCmdAddUnit();
        // Drops the entry of the setup's own unit, so that the command under test is the only
        // thing left to undo.
        doc.UndoFlushCue();
        edittest::HintRecorder view;
        doc.AddView(&view);
        const std::vector<BYTE> before = UnitListBytes(doc);

        c.command(doc);
        const std::vector<BYTE> after = UnitListBytes(doc);
        EXPECT_NE(after, before);
        EXPECT_EQ(view.hints, std::vector<int>{c.doneHint});
        CString text;
        doc.GetUndoText(text);
        EXPECT_EQ(text, CString("Undo ") + c.groupName);

        view.Clear();
        doc.OnEditUndo();
        EXPECT_EQ(UnitListBytes(doc), before);
        // Undo may send other hints as well, so the unit hint is counted instead of comparing the
        // whole list.
        EXPECT_EQ(std::count(view.hints.begin(), view.hints.end(), c.undoneHint), 1);
        EXPECT_EQ(std::count(view.hints.begin(), view.hints.end(), c.doneHint), 0);

        view.Clear();
        doc.OnEditRedo();
        EXPECT_EQ(UnitListBytes(doc), after);
        EXPECT_EQ(std::count(view.hints.begin(), view.hints.end(), c.doneHint), 1);
        EXPECT_EQ(std::count(view.hints.begin(), view.hints.end(), c.undoneHint), 0);
        for (CElement* unit : doc.GetUnitList())
            EXPECT_FALSE(unit->IsCorrupt());
        // The view is declared after the document and so destroyed first; it has to be taken off
        // before that.
        doc.RemoveView(&view);
    }
}

// A unit that only an undone entry still holds goes with the entry, and its budget, the
// active one, leaves no active budget behind.
TEST(CTaviDocUnits, UndoneUnit_IsFreedWithItsEntry)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    CUnit* third = doc.DoCmdAddUnit();
    third->GetBudget()->Activate();
    EXPECT_EQ(third->GetBudget()->GetTopLevel()->GetCount(true) > 0, true);
    // The activation was not recorded, so the latest entry is still the added unit.
    doc.OnEditUndo();
    EXPECT_EQ(doc.GetUnitList().GetCount(), 2);
    // No list holds the unit any more, but the undone entry keeps one reference, so the pointer is
    // still good here.
    EXPECT_EQ(third->GetListRefs(), 0);
    EXPECT_EQ(third->GetUndoRefs(), 1);
    // Frees the entry and the unit with it; third must not be used after this.
    doc.UndoFlushCue();
    EXPECT_EQ(CBudget::GetActive(), nullptr);
}
