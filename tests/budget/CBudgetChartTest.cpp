/*
 * Checks the default chart of accounts: its order and size, the components and fringes on chosen
 * lines, the ranges its fringe accounts cover, and the way amounts reach the totals. The fixture
 * makes two units in one document, because the first unit's chart has an account that takes its
 * figures from the unit named "Second Unit". Accounts are looked up by their description at top
 * level and then by number below it, so a change to either in the chart breaks these tests. The
 * expected figures of the totals test are kept with the shared chart helpers.
 */
#include "BudgetFakes.h"
#include "ChartFigures.h"

#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetChart.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetFringeAcct.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetPcntAcct.h"
#include "budget/CBudgetQtyRateComponent.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CBudgetUnitAcct.h"

#include <gtest/gtest.h>

namespace {

using chartfigures::Child;
using chartfigures::TopLevel;

// Counts the detail and resource lines under an account.
int CountLines(CBudgetAcct* account)
{
    if (account->GetType() == CBudgetAcct::TYPE_LEAF)
        return 1;
    if (account->GetType() != CBudgetAcct::TYPE_PARENT)
        return account->GetType() == CBudgetAcct::TYPE_RESOURCE ? 1 : 0;
    int lines = 0;
    const CBudgetAcctList* list = account->GetChildList();
    for (CBudgetAcct* a = list->GetFirst(); a; a = list->GetNext(a))
        lines += CountLines(a);
    return lines;
}

// The units must be added in this order, as one test reaches the second one by its index in the
// document. Only the first budget is activated here, and it is deactivated before the document
// deletes both.
struct ChartFixture : ::testing::Test {
    ChartFixture() : first(doc.AddUnit("First Unit").Budget()), second(doc.AddUnit("Second Unit").Budget())
    {
        first.Activate();
    }
    ~ChartFixture() override { first.Deactivate(); }

    FakeDocument doc;
    CBudget& first;
    CBudget& second;
};

} // namespace

TEST_F(ChartFixture, FullChart_HasEveryGroupInOrder)
{
    // These seven top-level accounts are checked by name and place. The rest of the chart is held
    // by the count of its lines below, which has to be changed along with the chart.
    const char* const expected[] = {
        "Screenplay, Story & Rights", "Producers & Staff", "Director & Staff", "Cast",
        "Above-the-Line Travel & Living", "Above-the-Line Fringes", "TOTAL ABOVE THE LINE",
    };
    const CBudgetAcctList* top = first.GetTopLevel();
    CBudgetAcct* a = top->GetFirst();
    for (const char* description : expected) {
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->GetDescription(), description);
        a = top->GetNext(a);
    }
    int lines = 0;
    for (CBudgetAcct* t = top->GetFirst(); t; t = top->GetNext(t))
        lines += CountLines(t);
    EXPECT_EQ(lines, 380);
    // Written as a sum to show its make-up: 9 lines and two sets of 24. The drivers account
    // checked further down has 24 children.
    EXPECT_EQ(CountLines(TopLevel(second, "Transportation")), 9 + 2 * 24);
}

TEST_F(ChartFixture, Lines_CarryTheirComponentsAndFringes)
{
    CBudgetAcct* writing = Child(TopLevel(first, "Screenplay, Story & Rights"), "15");
    ASSERT_NE(writing, nullptr);
    EXPECT_EQ(writing->GetFringeNames().GetCount(), 7);
    EXPECT_TRUE(writing->AppliesFringe("WGA"));

    // static_cast doesn't look at the real type, so the line must be a leaf account in the chart.
    // The same goes for the component casts below.
    auto* producer = static_cast<CBudgetLeafAcct*>(Child(TopLevel(first, "Producers & Staff"), "20"));
    ASSERT_EQ(producer->Components().GetCount(), 2);
    EXPECT_EQ(producer->Components().GetAt(0)->GetName(), "STUDIO ZONE DAYS");
    EXPECT_EQ(producer->Components().GetAt(1)->GetName(), "LOCATION DAYS");
    EXPECT_EQ(producer->GetColumnHeader(2), "P"); // two day components: no PREP heading

    auto* camera = static_cast<CBudgetLeafAcct*>(Child(TopLevel(first, "Camera Department"), "50"));
    auto* package = static_cast<CBudgetQtyRateComponent*>(camera->Components().GetFirst());
    // The quantity is kept as the text of a formula, so it follows the token when the number of
    // shooting days changes.
    EXPECT_EQ(package->m_quantity, "@ShootDays");
    EXPECT_EQ(package->m_unitsLabel, "DAYS");
    auto* reprints = static_cast<CBudgetLeafAcct*>(Child(TopLevel(first, "Post Production Film"), "05"));
    EXPECT_EQ(static_cast<CBudgetQtyRateComponent*>(reprints->Components().GetFirst())->m_unitsLabel, "FEET x100");
    auto* fee = static_cast<CBudgetLeafAcct*>(Child(TopLevel(first, "Extra Talent"), "25"));
    EXPECT_EQ(static_cast<CBudgetQtyRateComponent*>(fee->Components().GetFirst())->m_unitsLabel, "QTY");

    // The type is asserted right after the cast, before the getters that only a resource account
    // has are called.
    auto* principal = static_cast<CBudgetResourceAcct*>(Child(TopLevel(first, "Cast"), "05"));
    ASSERT_EQ(principal->GetType(), CBudgetAcct::TYPE_RESOURCE);
    EXPECT_EQ(principal->GetCategoryName(), "Cast");
    // The text is made from the category and the subtype. An account for an associated cost is
    // shown differently: the rental line below has its own description.
    EXPECT_EQ(principal->GetColumnText(1), "Cast: Principal Players");
    EXPECT_TRUE(principal->AppliesFringe("SAG"));
    auto* parking = static_cast<CBudgetResourceAcct*>(Child(TopLevel(first, "Local Site Expense"), "15"));
    EXPECT_EQ(parking->GetAssocCostName(), "Parking");
    EXPECT_EQ(parking->m_excludeNoCost, 1);
    EXPECT_EQ(Child(TopLevel(first, "Local Site Expense"), "05")->GetColumnText(1), "Local Site Rental");

    CBudgetAcct* drivers = Child(TopLevel(first, "Transportation"), "20");
    EXPECT_EQ(drivers->GetChildCount(true), 24);
    EXPECT_TRUE(drivers->AppliesFringe("Teamsters"));
    // Children are counted from 0, so 23 is the last of the 24.
    EXPECT_EQ(drivers->GetChild(23, true)->GetDescription(), "Director's Car");
}

TEST_F(ChartFixture, FringeAccounts_CoverTheirGroups)
{
    // Each fringe account covers a run of top-level accounts, given here by the numbers of the
    // first and last one. A new group at the edge of a run must be added to the table.
    struct CASE {
        const char* fringes;
        const char* start;
        const char* end;
    } cases[] = {
        {"Above-the-Line Fringes", "10", "14"},
        {"Below-the-Line Fringes", "20", "41"},
        {"Post Production Fringes", "50", "54"},
        {"Other Fringes", "60", "62"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.fringes);
        auto* fringes = static_cast<CBudgetFringeAcct*>(TopLevel(first, c.fringes));
        CBudgetAcct* start;
        CBudgetAcct* end;
        // GetRange fills in both pointers, which have no value before the call. The assertion
        // stops the test if there is no range, so they are never read unset.
        ASSERT_TRUE(fringes->GetRange(start, end));
        EXPECT_EQ(start->GetNumber(), c.start);
        EXPECT_EQ(end->GetNumber(), c.end);
    }
}

// Amounts on a few lines of the chart reach the top sheet through its subtotals,
// fringes, percent accounts and the second unit.
TEST_F(ChartFixture, Totals_FlowToTheNegativeCost)
{
    // The amounts go into both budgets, but the totals are read from the first alone, which has to
    // take in the second unit's through its unit account.
    chartfigures::PutLines(first, second);
    chartfigures::ExpectTotals(first);
}

TEST_F(ChartFixture, SecondUnitAccount_NeedsAUnitOfThatName)
{
    CBudgetAcct* unit = TopLevel(first, "Second Unit");
    EXPECT_EQ(unit->GetColumnText(1), "Second Unit");
    // The name changes after the chart was made. The account keeps the name it was given and looks
    // for the unit again when its text is asked for, so it is marked invalid at once and its last
    // column shows "ERR" instead of an amount.
    doc.units[1]->m_name = "Splinter Unit";
    EXPECT_EQ(unit->GetColumnText(1), "Second Unit (INVALID UNIT)");
    EXPECT_EQ(unit->GetColumnText(unit->GetColumnCount() - 1), "ERR");
}
