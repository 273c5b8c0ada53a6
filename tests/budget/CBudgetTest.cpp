/*
 * Tests a budget as a whole: its hardwired tokens, activation, default charts, fringe list, amount
 * formatting and the accounts that show another unit's budget. Each test builds a fake document
 * with one or more units and works on the budgets those units own. At most one budget is active at
 * a time and that state is static, so a test that activates a budget also deactivates it before
 * its document goes away. Activation fills empty budgets with a default chart, which is why tests
 * of exact totals insert accounts first.
 */
#include "BudgetFakes.h"

#include "budget/BudgetPercent.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetPcntAcct.h"
#include "budget/CBudgetSumAcct.h"
#include "budget/CBudgetUnitAcct.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "common/CAppSettings.h"
#include "tests/support/ScopedValue.h"

#include <gtest/gtest.h>

using testsupport::ScopedValue;

namespace {

// Makes a detail account with a single flat amount. The number doubles as description, so an
// account can be told by either, and the amount is formula text such as "@ShootDays*2", not a
// number. The list holds the account afterwards; the returned pointer is only for further changes.
CBudgetLeafAcct* AddFlat(CBudget& budget, CBudgetAcctList& list, const char* number, const char* amount)
{
    auto* leaf = new CBudgetLeafAcct(&budget);
    leaf->SetNumber(number);
    leaf->SetDescription(number);
    auto* flat = new CBudgetFlatComponent(&budget);
    flat->m_amount = amount;
    leaf->Components().Insert(flat);
    list.Insert(leaf);
    return leaf;
}

} // namespace

TEST(CBudget, NewBudget_HasTheNineHardwiredTokensOnly)
{
    FakeDocument doc;
    CBudget& budget = doc.AddUnit("First Unit").Budget();
    const CExpTokenList* tokens = budget.GetTokenList();
    ASSERT_EQ(tokens->GetCount(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(tokens->GetAt(i)->GetName(), CBudget::HardwiredTokenNames[i]);
    // This token is a formula over three others, so its value follows from theirs and is not
    // supplied by the unit.
    EXPECT_EQ(tokens->GetAt(5)->GetDescription(), "@ShootDays+@Holidays+@TravelDays");
    EXPECT_TRUE(budget.GetFringes().empty());
    EXPECT_TRUE(budget.GetTopLevel()->IsEmpty());
    EXPECT_FALSE(budget.IsActive());
    EXPECT_EQ(budget.GetFirstPageNumber(), -1);
}

TEST(CBudget, Activate_SetsTheDayCountsFromTheUnit)
{
    FakeDocument doc;
    FakeUnit& unit = doc.AddUnit("First Unit");
    unit.days = {4, 6, 2, 1, 30}; // studio, location, holidays, travel, span
    doc.daySpanAll = 45;
    CBudget& budget = unit.Budget();
    // Inserted before activation, so that its value can be worked out from the day counts set
    // there: 10 shooting days / 5 = 2.
    budget.GetTokenList()->Insert(budget.GetTokenList()->Create("@Weeks", "", "@ShootDays/5"));
    budget.Activate();

    // Shooting days are studio plus location, 4 + 6 = 10, and the sixth value adds holidays and
    // travel, 10 + 2 + 1 = 13. The last value, 45, comes from the document and not from the unit.
    const int expected[] = {10, 4, 6, 2, 1, 13, 19, 30, 45};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(budget.GetTokenList()->GetAt(i)->GetValue(), expected[i]) << CBudget::HardwiredTokenNames[i];
    EXPECT_EQ(budget.GetTokenList()->Find("@Weeks")->GetValue(), 2);
    EXPECT_EQ(unit.computeCalls, 1);
    EXPECT_EQ(unit.builds, 1);
    budget.Deactivate();
}

TEST(CBudget, Activate_DeactivatesThePreviousBudget)
{
    FakeDocument doc;
    FakeUnit& a = doc.AddUnit("A");
    FakeUnit& b = doc.AddUnit("B");
    // Activate returns the budget that was active before. The null expected here also requires
    // that no earlier test left one active.
    EXPECT_EQ(a.Budget().Activate(), nullptr);
    EXPECT_EQ(CBudget::GetActivationCount(), 1);
    EXPECT_EQ(b.Budget().Activate(), &a.Budget());
    EXPECT_FALSE(a.Budget().IsActive());
    EXPECT_TRUE(b.Budget().IsActive());
    EXPECT_EQ(a.frees, 1);
    // Still 1, since the hand-over ends the activation of the first budget before the second one
    // counts.
    EXPECT_EQ(CBudget::GetActivationCount(), 1);
    b.Budget().Deactivate();
    EXPECT_EQ(CBudget::GetActive(), nullptr);
    EXPECT_EQ(CBudget::GetActivationCount(), 0);
}

TEST(CBudget, Activate_GivesEveryEmptyBudgetTheDefaultBudget)
{
    FakeDocument doc;
    CBudget& first = doc.AddUnit("First Unit").Budget();
    CBudget& second = doc.AddUnit("Second Unit").Budget();
    // Activating one budget serves the whole document: the other unit's empty budget is filled as
    // well.
    second.Activate();

    for (CBudget* budget : {&first, &second}) {
        ASSERT_EQ(budget->GetFringes().size(), 12u);
        EXPECT_EQ(budget->GetFringes().front()->name, "FICA");
        EXPECT_EQ(budget->GetFringes().back()->name, "Teamsters");
    }
    // The position of the unit decides the chart: the first gets the long one from the story
    // rights on, the second a shorter one that begins with the director and ends below the line.
    const CBudgetAcctList* a = first.GetTopLevel();
    EXPECT_EQ(a->GetCount(true), 51);
    EXPECT_EQ(a->GetFirst()->GetDescription(), "Screenplay, Story & Rights");
    // GetPrev with null starts from the end and so gives the last account.
    EXPECT_EQ(a->GetPrev(nullptr)->GetDescription(), "TOTAL NEGATIVE COSTS");
    const CBudgetAcctList* b = second.GetTopLevel();
    EXPECT_EQ(b->GetCount(true), 29);
    EXPECT_EQ(b->GetFirst()->GetDescription(), "Director & Staff");
    EXPECT_EQ(b->GetPrev(nullptr)->GetDescription(), "TOTAL BELOW THE LINE");
    // Building the charts must leave undo recording as it was, or later edits would go unrecorded.
    EXPECT_FALSE(doc.suppressed);
    EXPECT_FALSE(first.IsCorrupt());
    EXPECT_FALSE(second.IsCorrupt());
    second.Deactivate();
}

TEST(CBudget, EnsureDefaultBudgets_KeepsExcludedAccountsAndWaitsWhileUndoIsSuppressed)
{
    FakeDocument doc;
    CBudget& first = doc.AddUnit("First Unit").Budget();
    CBudget& second = doc.AddUnit("Second Unit").Budget();
    // One excluded account is enough for the budget to count as filled, although it adds nothing
    // to the total.
    AddFlat(first, *first.GetTopLevel(), "10", "5")->SetExcluded(true);

    // While the flag is set the call does nothing, and the budget stays empty until a later call
    // finds the flag cleared.
    doc.suppressed = true;
    doc.EnsureDefaultBudgets();
    EXPECT_TRUE(second.GetTopLevel()->IsEmpty());

    doc.suppressed = false;
    doc.EnsureDefaultBudgets();
    EXPECT_EQ(first.GetTopLevel()->GetCount(true), 1);
    // A budget with accounts gets no default fringes either, so the chart and the fringes come
    // together or not at all.
    EXPECT_TRUE(first.GetFringes().empty());
    EXPECT_EQ(second.GetTopLevel()->GetCount(true), 29);
}

TEST(CBudget, FormatAmount_WholeUnitsWithCommasScaleAndSymbol)
{
    // Formatting reads the global settings; these guards put the old values back when the test
    // ends, so that other tests are not affected.
    ScopedValue symbol(g_Settings.CrncySymb, '$');
    ScopedValue scalar(g_Settings.CrncyScalar, 1.0);
    struct CASE {
        LONGLONG amount;
        bool money;
        char symbol;
        double scalar;
        const char* text;
    } cases[] = {
        {1234567, true, '$', 1.0, "$1,234,567"},
        {999, true, '$', 1.0, "$999"},
        {1000, true, '$', 1.0, "$1,000"},
        {0, true, '$', 1.0, ""},
        {1001, true, '$', 0.5, "$500"},
        {1234567, false, '$', 1.0, "1,234,567"},
        {-1234, true, '$', 1.0, "$-1234"},
        {1000, true, 0, 1.0, "1,000"},
        {1000, true, ' ', 1.0, "1,000"},
        // Beyond 32 bits: shown as they are, not wrapped.
        {5000000000LL, true, '$', 1.0, "$5,000,000,000"},
        {3000000000LL, false, '$', 1.0, "3,000,000,000"},
        {2000000000LL, true, '$', 2.0, "$4,000,000,000"},
    };
    // The cases fix several rules: a money amount of zero is blank, a scaled amount loses its
    // fraction (1001 x 0.5 = 500.5 gives 500), a negative one gets no commas, and a symbol of 0 or
    // a space is left out.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        symbol.Set(c.symbol);
        scalar.Set(c.scalar);
        EXPECT_EQ(CBudget::FormatAmount(c.amount, c.money), c.text);
    }
}

TEST(CBudget, GetRangeText_NamesOneOrTwoAccounts)
{
    FakeDocument doc;
    CBudget& budget = doc.AddUnit("First Unit").Budget();
    CBudgetAcct* a = AddFlat(budget, *budget.GetTopLevel(), "11", "1");
    CBudgetAcct* b = AddFlat(budget, *budget.GetTopLevel(), "19", "1");
    // Two-digit numbers at top level are shown with four digits, 11 as 1100. The same account at
    // both ends gives the singular form.
    EXPECT_EQ(CBudget::GetRangeText(a, a), " (Acct 1100)");
    EXPECT_EQ(CBudget::GetRangeText(a, b), " (Accts 1100-1900)");
    EXPECT_EQ(CBudget::GetRangeText(nullptr, b), " (EMPTY RANGE!)");
}

TEST(CBudget, CountUsers_OfTokensAndFringes)
{
    FakeDocument doc;
    CBudget& budget = doc.AddUnit("First Unit").Budget();
    auto* parent = new CBudgetParentAcct(&budget);
    parent->SetNumber("10");
    budget.GetTopLevel()->Insert(parent);
    parent->AddFringeName("FICA");
    // This account will use the token in two components and in different letter case, yet it must
    // count as one user.
    CBudgetLeafAcct* a = AddFlat(budget, *parent->GetChildList(), "05", "@ShootDays*2");
    auto* second = new CBudgetFlatComponent(&budget);
    second->m_amount = "@shootdays";
    a->Components().Insert(second);
    a->AddFringeName("fica");
    AddFlat(budget, *budget.GetTopLevel(), "20", "@Holidays");

    EXPECT_EQ(budget.CountTokenUsers("ShootDays"), 1); // once per account
    EXPECT_EQ(budget.CountTokenUsers("Shoot"), 1);     // a prefix matches
    EXPECT_EQ(budget.CountTokenUsers("Holidays"), 1);
    EXPECT_EQ(budget.CountTokenUsers("Weekdays"), 0);
    // The parent and the detail line below it both count, and "fica" matches "FICA".
    EXPECT_EQ(budget.CountFringeUsers("FICA"), 2);
}

TEST(CBudget, FringeList_CreateInsertMoveRemove)
{
    FakeDocument doc;
    CBudget& budget = doc.AddUnit("First Unit").Budget();
    // Creating a record does not put it into the list; its reference count stays 0 until
    // InsertFringe.
    FRINGE* fica = budget.CreateFringe("FICA", nullptr, 0.0765, 64500);
    ASSERT_NE(fica, nullptr);
    EXPECT_EQ(fica->enabled, 1);
    EXPECT_EQ(fica->refCount, 0);
    budget.InsertFringe(fica);
    FRINGE* fui = budget.CreateFringe("FUI", "federal", 0.008, 7000);
    // The second argument is the record to insert in front of, which puts FUI at index 0.
    budget.InsertFringe(fui, fica);
    // A name already in the list is refused with null, whatever its letter case.
    EXPECT_EQ(budget.CreateFringe("fica", nullptr, 0.1, 0), nullptr);
    EXPECT_EQ(budget.IndexOfFringe("fui"), 0);
    EXPECT_EQ(budget.FindFringe("Fica"), fica);
    // Fringe names must match in full, unlike token names, where a prefix is enough.
    EXPECT_EQ(budget.FindFringe("FIC"), nullptr);
    EXPECT_EQ(budget.GetNextFringe(fui), fica);
    // The first record cannot move further up, and the call reports this by returning false.
    EXPECT_FALSE(budget.MoveFringeUp(fui));
    EXPECT_TRUE(budget.MoveFringeDown(fui));
    EXPECT_EQ(budget.IndexOfFringe("FICA"), 0);

    // Removal unlinks the record without deleting it and hands it to the caller; a second removal
    // finds nothing and returns false.
    EXPECT_TRUE(budget.RemoveFringe(fica));
    EXPECT_FALSE(budget.RemoveFringe(fica));
    EXPECT_EQ(fica->refCount, 0);
    EXPECT_EQ(fica->list, nullptr);
    delete fica; // the undo entry's part

    fui->enabled = 0;
    CFringeList copy;
    CBudget::CopyFringes(copy, budget.GetFringes());
    ASSERT_EQ(copy.size(), 1u);
    // The copy is enabled although its source was just disabled, so that state does not travel
    // with a copy. The description does.
    EXPECT_EQ(copy[0]->enabled, 1);
    EXPECT_EQ(copy[0]->refCount, 1);
    EXPECT_EQ(copy[0]->description, "federal");
    // Drops the references the copied list holds and empties it, so the list must not be used to
    // reach its records afterwards.
    CBudget::ReleaseFringeList(copy);
    EXPECT_TRUE(copy.empty());
}

TEST(BudgetPercent, UndoForm_KeepsTwoDecimalsOfPercentExact)
{
    // 0.57 x 10000 is 5699.999...: truncated it would come back as 0.5699.
    const double exact[] = {0.57, 0.0765, 0.008, 0.054, 0.0398, 0.0145, 0.125, 0.132, 0.133, 0.1172, 0.13, 0.1, 0.035, 0.0, 1.0};
    // The comparison is exact on purpose: a value must survive the trip through an integer without
    // changing in its last bit, or an undo would leave a slightly different percentage.
    for (double p : exact)
        EXPECT_EQ(PercentFromTenThousandths(PercentToTenThousandths(p)), p) << p;
    // Finer values come back rounded to the nearest hundredth of a percent.
    EXPECT_EQ(PercentFromTenThousandths(PercentToTenThousandths(0.07654)), 0.0765);
    // 0.07656 is 765.6 ten-thousandths and goes up to 766, while 0.07654 above is 765.4 and goes
    // down to 765.
    EXPECT_EQ(PercentFromTenThousandths(PercentToTenThousandths(0.07656)), 0.0766);
    EXPECT_EQ(PercentToTenThousandths(-0.0765), -765);
    // Converting a double outside the range of int is undefined in C++, so the value has to be
    // limited before the cast.
    EXPECT_EQ(PercentToTenThousandths(1e300), INT_MAX);
}

// Two units whose unit accounts name each other: the totals end, the inner reference
// counts nothing, and the active budget is the one that was active before.
TEST(CBudgetUnitAcct, UnitsNamingEachOther_TotalWithoutEndlessRecursion)
{
    FakeDocument doc;
    CBudget& first = doc.AddUnit("First").Budget();
    CBudget& second = doc.AddUnit("Second").Budget();

    AddFlat(first, *first.GetTopLevel(), "10", "100");
    auto* toSecond = new CBudgetUnitAcct(&first);
    toSecond->SetNumber("80");
    // Written in lower case although the unit is called "Second": units are found by name without
    // regard to case.
    toSecond->SetDescription("second");
    first.GetTopLevel()->Insert(toSecond);

    AddFlat(second, *second.GetTopLevel(), "10", "50");
    auto* toFirst = new CBudgetUnitAcct(&second);
    toFirst->SetNumber("80");
    toFirst->SetDescription("First");
    second.GetTopLevel()->Insert(toFirst);
    auto* all = new CBudgetSumAcct(&second);
    all->SetDescription("ALL");
    all->m_mode = CBudgetSumAcct::MODE_RUNNING;
    second.GetTopLevel()->Insert(all);
    auto* share = new CBudgetPcntAcct(&second);
    share->SetNumber("90");
    share->m_baseName = "ALL";
    share->m_percent = 0.1;
    second.GetTopLevel()->Insert(share);

    // Both budgets have accounts by now, so activation adds no default chart that would change the
    // totals.
    first.Activate();
    // Second's own lines: 50 and 10 % of its running total, whose unit account leads
    // back into First and counts 0 there.
    EXPECT_EQ(toSecond->GetTotal(), 55);
    EXPECT_TRUE(first.IsActive());
    // 100 of its own plus the 55 from the other unit.
    EXPECT_EQ(first.GetRoot()->GetTotal(), 155);
    EXPECT_EQ(toSecond->GetChildCount(false), 3);
    first.Deactivate();
}

TEST(CBudgetUnitAcct, NoOtherUnit_TotalsZeroAndShowsErr)
{
    FakeDocument doc;
    CBudget& budget = doc.AddUnit("First Unit").Budget();
    auto* own = new CBudgetUnitAcct(&budget);
    own->SetNumber("80");
    // The name is that of the unit the account itself belongs to, which is not accepted as a
    // target.
    own->SetDescription("First Unit");
    budget.GetTopLevel()->Insert(own);
    EXPECT_EQ(own->GetTotal(), 0);
    EXPECT_EQ(own->GetColumnText(own->GetColumnCount() - 1), "ERR");
    EXPECT_EQ(own->GetColumnText(1), "First Unit (INVALID UNIT)");
}

// A budget holds amounts through its own accounts only: one whose only account shows
// another unit's budget holds none (asked before a unit is removed).
TEST(CBudget, HoldsAmounts_OwnAccountsOnly)
{
    FakeDocument doc;
    CBudget& first = doc.AddUnit("First").Budget();
    CBudget& second = doc.AddUnit("Second").Budget();
    EXPECT_FALSE(first.HoldsAmounts());
    // An account whose amount comes to 0 does not count as holding an amount.
    AddFlat(second, *second.GetTopLevel(), "10", "0");
    EXPECT_FALSE(second.HoldsAmounts());
    AddFlat(second, *second.GetTopLevel(), "20", "50");
    EXPECT_TRUE(second.HoldsAmounts());

    auto* toSecond = new CBudgetUnitAcct(&first);
    toSecond->SetNumber("80");
    toSecond->SetDescription("Second");
    first.GetTopLevel()->Insert(toSecond);
    // Activated so that the unit account really shows 50, which proves that the answer below
    // leaves it out and is not just false for want of a total.
    first.Activate();
    ASSERT_EQ(toSecond->GetTotal(), 50);
    EXPECT_FALSE(first.HoldsAmounts());
    first.Deactivate();
}
