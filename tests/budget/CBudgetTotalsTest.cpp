/*
 * Checks the arithmetic of accounts and components against figures worked out by hand. Small
 * builder functions assemble components into detail accounts and accounts into lists, and a
 * fixture supplies an active budget with fixed day counts and one extra token. Totals are asked
 * for directly after accounts are built or changed, so the tests also show that a change takes
 * effect without a separate recalculation. Fractions are cut off and not rounded, and results that
 * do not fit 32 bits show ERR and count 0.
 */
#include "BudgetFakes.h"

#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetChart.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetFringeAcct.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetPSWComponent.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetPcntAcct.h"
#include "budget/CBudgetQRComponent.h"
#include "budget/CBudgetQtyRateComponent.h"
#include "budget/CBudgetSumAcct.h"
#include "budget/CBudgetTextComponent.h"
#include "budget/CBudgetWHComponent.h"
#include "budget/CExpTokenList.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

CBudgetFlatComponent* Flat(CBudget& b, const char* amount)
{
    auto* c = new CBudgetFlatComponent(&b);
    c->m_amount = amount;
    return c;
}

// Quantity and rate are formula texts. With flat set to 1 the quantity is ignored and the rate
// alone is the amount.
CBudgetQtyRateComponent* QtyRate(CBudget& b, const char* quantity, const char* rate, int flat = 0)
{
    auto* c = new CBudgetQtyRateComponent(&b);
    c->m_quantity = quantity;
    c->m_rate = rate;
    c->m_flat = flat;
    return c;
}

// The three day counts are added and the sum is multiplied by the rate. All four are formula
// texts, so each may use tokens or stay empty.
CBudgetPSWComponent* PSW(CBudget& b, const char* prep, const char* shoot, const char* wrap, const char* rate)
{
    auto* c = new CBudgetPSWComponent(&b);
    c->m_prep = prep;
    c->m_shoot = shoot;
    c->m_wrap = wrap;
    c->m_rate = rate;
    return c;
}

// Amount is (work + hold) x rate, or the rate alone when flat is set. The values are plain
// integers, so no token can appear in them.
CBudgetWHComponent* WH(CBudget& b, int work, int hold, int rate, int flat = 0)
{
    auto* c = new CBudgetWHComponent(&b);
    c->m_work = work;
    c->m_hold = hold;
    c->m_rate = rate;
    c->m_flat = flat;
    return c;
}

CBudgetQRComponent* QR(CBudget& b, int quantity, int rate)
{
    auto* c = new CBudgetQRComponent(&b);
    c->m_quantity = quantity;
    c->m_rate = rate;
    return c;
}

// Components keep the order given, which is also the order of their columns. They belong to the
// account once inserted, so a caller must not delete them.
CBudgetLeafAcct* Leaf(CBudget& b, CBudgetAcctList& list, const char* number, std::initializer_list<CBudgetComponent*> parts)
{
    auto* leaf = new CBudgetLeafAcct(&b);
    leaf->SetNumber(number);
    leaf->SetDescription(CString("Line ") + number);
    for (CBudgetComponent* c : parts)
        leaf->Components().Insert(c);
    list.Insert(leaf);
    return leaf;
}

// The parent goes to the end of the top level while still empty; children are added afterwards
// through its own list.
CBudgetParentAcct* Parent(CBudget& b, const char* number, const char* description)
{
    auto* parent = new CBudgetParentAcct(&b);
    parent->SetNumber(number);
    parent->SetDescription(description);
    b.GetTopLevel()->Insert(parent);
    return parent;
}

// Position matters: a sum account adds up what stands before it in its list, so it must be created
// after the accounts it is to cover.
CBudgetSumAcct* Sum(CBudget& b, CBudgetAcctList& list, const char* description, int mode)
{
    auto* sum = new CBudgetSumAcct(&b);
    sum->SetDescription(description);
    sum->m_mode = mode;
    list.Insert(sum);
    return sum;
}

// A budget of one unit with ten shooting days (4 studio, 6 location) and "@Crew" = 3.
struct BudgetFixture : ::testing::Test {
    BudgetFixture() : unit(doc.AddUnit("First Unit")), budget(unit.Budget())
    {
        // The day counts and the extra token are in place before Activate, which is when the token
        // values are worked out.
        unit.days = {4, 6, 0, 0, 14};
        budget.GetTokenList()->Insert(budget.GetTokenList()->Create("@Crew", "", "3"));
        // An account at top level while activating, so that no default chart is built.
        keep = new CBudgetLeafAcct(&budget);
        budget.GetTopLevel()->Insert(keep);
        budget.Activate();
        // Taken out again so that it does not appear in any total or range; from here on the
        // fixture owns it.
        budget.GetTopLevel()->Remove(keep);
    }
    ~BudgetFixture() override
    {
        // Runs before the members are destroyed, so the document and its unit still exist while
        // the budget is deactivated and the removed account is deleted.
        budget.Deactivate();
        delete keep;
    }

    // The document is declared before the two references because members are initialised in
    // declaration order and the references are taken from it.
    FakeDocument doc;
    FakeUnit& unit;
    CBudget& budget;
    CBudgetAcct* keep = nullptr;
};

} // namespace

// Hand-computed top sheet: every component kind, a fringe with a ceiling, a fringe
// applied below a parent, a percent account and sum accounts.
TEST_F(BudgetFixture, TopSheet_TotalsAddUpToHandComputedFigures)
{
    budget.InsertFringe(budget.CreateFringe("FICA", nullptr, 0.0765, 64500));
    // A ceiling of 0 means none: the full 3000 of the truck counts.
    budget.InsertFringe(budget.CreateFringe("UNION", nullptr, 0.10, 0));

    CBudgetParentAcct* labor = Parent(budget, "10", "Labor");
    // The fringe is set on the parent only and still reaches its detail lines, each with a ceiling
    // of its own.
    labor->AddFringeName("FICA");
    CBudgetAcctList& l = *labor->GetChildList();
    CBudgetLeafAcct* star = Leaf(budget, l, "05", {Flat(budget, "80000")});                    // over the ceiling
    CBudgetLeafAcct* crew = Leaf(budget, l, "10", {QtyRate(budget, "2*@ShootDays", "250")});  // 20 x 250
    // A text component adds a column but no amount, so this line stays at (2 + 10 + 1) x 100 =
    // 1300.
    auto* note = new CBudgetTextComponent(&budget);
    note->m_text = "per day";
    CBudgetLeafAcct* days = Leaf(budget, l, "15", {PSW(budget, "2", "@ShootDays", "1", "100"), note}); // 13 x 100

    CBudgetParentAcct* gear = Parent(budget, "11", "Gear");
    CBudgetAcctList& g = *gear->GetChildList();
    CBudgetLeafAcct* truck = Leaf(budget, g, "05", {Flat(budget, "@Crew*1000")});
    truck->AddFringeName("UNION");
    CBudgetLeafAcct* rented = Leaf(budget, g, "10", {WH(budget, 3, 2, 200), QR(budget, 4, 50)}); // 1000 + 200

    auto* fringes = new CBudgetFringeAcct(&budget);
    fringes->SetNumber("19");
    fringes->SetDescription("Fringes");
    budget.GetTopLevel()->Insert(fringes);
    CBudgetSumAcct* above = Sum(budget, *budget.GetTopLevel(), "TOTAL ABOVE", CBudgetSumAcct::MODE_SUBTOTAL);
    CBudgetLeafAcct* post = Leaf(budget, *budget.GetTopLevel(), "20", {Flat(budget, "10000")});
    auto* contingency = new CBudgetPcntAcct(&budget);
    contingency->SetNumber("70");
    contingency->SetDescription("Contingency");
    // The base is found by description, and the lower case here still matches "TOTAL ABOVE".
    contingency->m_baseName = "total above";
    contingency->m_percent = 0.1;
    budget.GetTopLevel()->Insert(contingency);
    CBudgetSumAcct* grand = Sum(budget, *budget.GetTopLevel(), "GRAND TOTAL", CBudgetSumAcct::MODE_RUNNING);

    EXPECT_EQ(star->GetTotal(), 80000);
    EXPECT_EQ(crew->GetTotal(), 5000);
    EXPECT_EQ(days->GetTotal(), 1300);
    EXPECT_EQ(labor->GetTotal(), 86300);
    EXPECT_EQ(truck->GetTotal(), 3000);
    EXPECT_EQ(rented->GetTotal(), 1200);
    EXPECT_EQ(gear->GetTotal(), 4200);
    // FICA: 64500 (capped) + 5000 + 1300 = 70800, share 5416; UNION: the truck's 3000, 300.
    EXPECT_EQ(labor->GetFringeBase(*budget.FindFringe("FICA")), 70800);
    EXPECT_EQ(gear->GetFringeBase(*budget.FindFringe("FICA")), 0);
    // Each fringe is cut to whole units before they are added: 70800 x 0.0765 = 5416.2 gives 5416.
    EXPECT_EQ(fringes->GetTotal(), 5416 + 300);
    // The fringe account stands before the subtotal and is part of it: 86300 + 4200 + 5716 =
    // 96216.
    EXPECT_EQ(above->GetTotal(), 86300 + 4200 + 5716);
    EXPECT_EQ(contingency->GetTotal(), 9621); // 10 % of 96216, truncated
    // The running total skips the earlier subtotal; counting it too would add the 96216 twice.
    EXPECT_EQ(grand->GetTotal(), 96216 + 10000 + 9621);
    // Equal to the grand total, as the root leaves out both sum accounts.
    EXPECT_EQ(budget.GetRoot()->GetTotal(), 115837);
    EXPECT_EQ(post->GetTotal(), 10000);

    // The fringe rows as shown.
    ASSERT_EQ(fringes->GetChildCount(false), 2);
    CBudgetAcct* row = fringes->GetChild(0, false);
    EXPECT_EQ(row->GetNumber(), "01");
    EXPECT_EQ(row->GetDescription(), "FICA");
    // The base column shows the amount after the ceiling has been applied, not the 86300 of the
    // parent.
    EXPECT_EQ(row->GetColumnText(2), "$70,800");
    EXPECT_EQ(row->GetColumnText(3), "7.65%");
    EXPECT_EQ(row->GetTotal(), 5416);
    EXPECT_EQ(fringes->GetChild(1, false)->GetTotal(), 300);
    // The range names the accounts the fringes were collected from, which ends at the account
    // before this one.
    EXPECT_EQ(fringes->GetColumnText(1), "Fringes (Accts 1000-1100)");
    // The text shows the base account's own spelling, not the one typed in the percent account.
    EXPECT_EQ(contingency->GetColumnText(1), "Contingency  (10% of acct TOTAL ABOVE)");
    EXPECT_EQ(above->GetColumnText(1), "TOTAL ABOVE");
    // Only a running total names its range; the subtotal above shows its bare description.
    EXPECT_EQ(grand->GetColumnText(1), "GRAND TOTAL (ACCTS 1000-7000)");
    EXPECT_FALSE(budget.IsCorrupt());

    // A fringe renamed only in letter case keeps its accounts.
    budget.FindFringe("FICA")->name = "Fica";
    EXPECT_EQ(fringes->GetTotal(), 5716);
    // Disabling removes its row and its share.
    budget.FindFringe("UNION")->enabled = 0;
    // The account still names the disabled fringe; the fringe account simply leaves it out.
    EXPECT_EQ(fringes->GetChildCount(false), 1);
    EXPECT_EQ(fringes->GetTotal(), 5416);
}

// Each case lists the text of every column and the total. A quantity with a token shows its value
// (2*@ShootDays as 20), while a plain formula stays as typed. 65536 x 65536 is 2^32, which would
// wrap to 0 in 32 bits; since an error also totals 0, only the ERR text tells the two apart. In
// the last case -2147483648 / -1 gives 2147483648, one more than an int can hold.
TEST_F(BudgetFixture, Components_ShowAndTotalTheirValues)
{
    struct CASE {
        const char* name;
        CBudgetComponent* component;
        std::vector<const char*> texts;
        int total;
    } cases[] = {
        {"quantity x rate", QtyRate(budget, "3", "250"), {"3", "$250", "$750"}, 750},
        {"flat allowance", QtyRate(budget, "3", "250", 1), {"", "ALLOW", "$250"}, 250},
        {"quantity with a token", QtyRate(budget, "2*@ShootDays", "1"), {"20", "$1", "$20"}, 20},
        {"quantity as typed", QtyRate(budget, "4*10", "1"), {"4*10", "$1", "$40"}, 40},
        {"empty quantity", QtyRate(budget, "", "5"), {"0", "$5", ""}, 0},
        {"unknown token", QtyRate(budget, "@Nobody", "5"), {"ERR", "$5", "ERR"}, 0},
        {"product beyond 32 bits", QtyRate(budget, "65536", "65536"), {"65536", "$65,536", "ERR"}, 0},
        {"PSW days", PSW(budget, "1", "@ShootDays", "2", "10"), {"1", "10", "2", "13", "$10", "$130"}, 130},
        {"PSW no days", PSW(budget, "", "", "", "500"), {"", "", "", "0", "$500", "$0"}, 0},
        {"PSW nothing", PSW(budget, "", "", "", ""), {"", "", "", "", "", ""}, 0},
        {"PSW day sum beyond 32 bits", PSW(budget, "2147483647", "1", "", "1"), {"2,147,483,647", "1", "", "ERR", "$1", "ERR"}, 0},
        {"work/hold", WH(budget, 12, 3, 1000), {"12", "3", "15", "$1,000", "$15,000"}, 15000},
        {"work/hold zero", WH(budget, 0, 0, 1000), {"0", "0", "0", "$1,000", ""}, 0},
        {"work/hold flat", WH(budget, 5, 5, 700, 1), {"", "", "", "ALLOW", "$700"}, 700},
        {"work/hold beyond 32 bits", WH(budget, INT_MAX, 1, 2), {"2,147,483,647", "1", "ERR", "$2", "ERR"}, 0},
        {"QR", QR(budget, 2, 50), {"2", "$50", "$100"}, 100},
        {"QR beyond 32 bits", QR(budget, 100000, 100000), {"100,000", "$100,000", "ERR"}, 0},
        {"flat", Flat(budget, "1500"), {"$1,500"}, 1500},
        {"flat overflow", Flat(budget, "2147483647+1"), {"ERR"}, 0},
        {"flat minimum over minus one", Flat(budget, "(0-2147483647-1)/(0-1)"), {"ERR"}, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // These components were never inserted into an account, so the loop takes ownership and
        // deletes them.
        std::unique_ptr<CBudgetComponent> owned(c.component);
        ASSERT_EQ(c.component->GetColumnCount(), int(c.texts.size()));
        for (int i = 0; i < int(c.texts.size()); ++i)
            EXPECT_EQ(c.component->GetColumnText(i), c.texts[size_t(i)]) << "column " << i;
        EXPECT_EQ(c.component->GetTotal(), c.total);
    }
}

TEST_F(BudgetFixture, Components_TokenUseIsAPrefixMatchIgnoringCase)
{
    // The token is asked for without its "@". "Shoot" matches because it begins the name, while
    // "LocDays" does not occur at all.
    std::unique_ptr<CBudgetComponent> q(QtyRate(budget, "2*@ShootDays", "1"));
    EXPECT_TRUE(q->UsesToken("Shoot"));
    EXPECT_TRUE(q->UsesToken("SHOOTDAYS"));
    EXPECT_FALSE(q->UsesToken("LocDays"));
    // The rate is searched as well as the day counts, here with nothing in the other three fields.
    std::unique_ptr<CBudgetComponent> p(PSW(budget, "", "", "", "@Crew"));
    EXPECT_TRUE(p->UsesToken("crew"));
    EXPECT_EQ(p->GetTypeName(true), "PSW Component");
    p->SetName("LOCATION DAYS");
    // The short form appends the name once one is set; the long form below leaves it out.
    EXPECT_EQ(p->GetTypeName(true), "PSW Component (LOCATION DAYS)");
    EXPECT_EQ(p->GetTypeName(false), "Prep/Shoot/Wrap Component");
}

TEST_F(BudgetFixture, DetailAccount_AddsATotalColumnForMoreThanOneAmount)
{
    CBudgetParentAcct* parent = Parent(budget, "10", "P");
    CBudgetAcctList& list = *parent->GetChildList();
    CBudgetLeafAcct* one = Leaf(budget, list, "05", {Flat(budget, "1")});
    CBudgetLeafAcct* two = Leaf(budget, list, "10", {Flat(budget, "1"), Flat(budget, "2")});
    CBudgetLeafAcct* withText = Leaf(budget, list, "15", {Flat(budget, "1"), new CBudgetTextComponent(&budget)});
    // Number, description and one amount column. A second component brings its own column and the
    // total column, 2 + 2 + 1 = 5.
    EXPECT_EQ(one->GetColumnCount(), 3);
    EXPECT_EQ(two->GetColumnCount(), 5);
    EXPECT_EQ(two->GetColumnText(4), "$3");
    // A text beside an amount is enough for the total column, even though only one component has a
    // value.
    EXPECT_EQ(withText->GetColumnCount(), 5);
    EXPECT_EQ(withText->GetColumnHeader(4), "TOTAL");
    EXPECT_EQ(one->GetColumnText(0), "05");

    // Removing the only amount before a text changes whether a total column shows.
    CBudgetComponent* amount = withText->Components().GetFirst();
    withText->Components().Remove(amount);
    // Remove only unlinks the component, so it has to be deleted here.
    delete amount;
    EXPECT_EQ(withText->GetColumnCount(), 3);
}

TEST_F(BudgetFixture, SumAccounts_SubtotalsAndRunningTotals)
{
    CBudgetAcctList& top = *budget.GetTopLevel();
    Leaf(budget, top, "10", {Flat(budget, "100")});
    Leaf(budget, top, "11", {Flat(budget, "200")});
    CBudgetSumAcct* s1 = Sum(budget, top, "S1", CBudgetSumAcct::MODE_SUBTOTAL);
    Leaf(budget, top, "12", {Flat(budget, "50")});
    CBudgetSumAcct* s2 = Sum(budget, top, "S2", CBudgetSumAcct::MODE_SUBTOTAL);
    CBudgetSumAcct* r = Sum(budget, top, "R", CBudgetSumAcct::MODE_RUNNING);
    CBudgetSumAcct* empty = Sum(budget, top, "E", CBudgetSumAcct::MODE_SUBTOTAL);
    EXPECT_EQ(s1->GetTotal(), 300);
    // Counts from the previous sum account on, so the 300 before S1 are not included.
    EXPECT_EQ(s2->GetTotal(), 50);
    // A running total goes back to the start of the list and passes over the subtotals: 100 + 200
    // + 50.
    EXPECT_EQ(r->GetTotal(), 350);
    // Nothing stands between R and E. A running total ends the reach of a subtotal just as another
    // subtotal does.
    EXPECT_EQ(empty->GetTotal(), 0);
    EXPECT_EQ(budget.GetRoot()->GetTotal(), 350);
    r->m_mode = CBudgetSumAcct::MODE_SUBTOTAL;
    EXPECT_EQ(empty->GetColumnText(1), "E");
    empty->m_mode = CBudgetSumAcct::MODE_RUNNING;
    // The range runs from the first to the last ordinary account, 10 to 12; the sum accounts in
    // between have no number to show.
    EXPECT_EQ(empty->GetColumnText(1), "E (ACCTS 1000-1200)");
}

TEST_F(BudgetFixture, PercentAccounts_FindTheirBaseAndSkipTheirOwnSubtotal)
{
    CBudgetAcctList& top = *budget.GetTopLevel();
    CBudgetLeafAcct* a = Leaf(budget, top, "10", {Flat(budget, "1005")});
    a->SetDescription("Base");
    auto* pcnt = new CBudgetPcntAcct(&budget);
    pcnt->SetNumber("20");
    // Base and percent would depend on each other here, because the subtotal further down also
    // covers this account.
    pcnt->m_baseName = "SUBTOTAL";
    pcnt->m_percent = 0.1;
    top.Insert(pcnt);
    CBudgetSumAcct* sum = Sum(budget, top, "Subtotal", CBudgetSumAcct::MODE_SUBTOTAL);
    CBudgetLeafAcct* later = Leaf(budget, top, "30", {Flat(budget, "7")});
    later->SetDescription("Base");

    // The percent stands inside the subtotal it is based on and is left out of it.
    EXPECT_EQ(sum->GetTotal(), 1005);
    // 10 % of 1005 is 100.5, cut to 100.
    EXPECT_EQ(pcnt->GetTotal(), 100);
    EXPECT_EQ(pcnt->GetColumnText(pcnt->GetColumnCount() - 1), "$100");

    pcnt->m_baseName = "base"; // the earlier sibling wins
    EXPECT_EQ(pcnt->GetBaseAcct(), a);
    a->SetExcluded(true); // an excluded match leaves no base at all
    // The later account is also called "Base" but is not tried: the search stops at the first
    // match, excluded or not.
    EXPECT_EQ(pcnt->GetBaseAcct(), nullptr);
    EXPECT_EQ(pcnt->GetTotal(), 0);
    EXPECT_EQ(pcnt->GetColumnText(pcnt->GetColumnCount() - 1), "ERR");
    EXPECT_TRUE(pcnt->IsPcntExcluded());
}

TEST_F(BudgetFixture, ParentAccount_LeavesOutSumsAndExcludedChildren)
{
    CBudgetParentAcct* parent = Parent(budget, "10", "P");
    CBudgetAcctList& list = *parent->GetChildList();
    Leaf(budget, list, "05", {Flat(budget, "100")});
    CBudgetLeafAcct* b = Leaf(budget, list, "10", {Flat(budget, "200")});
    // The subtotal of 300 stands among the children but is not added to the parent, which would
    // otherwise come to 600.
    Sum(budget, list, "S", CBudgetSumAcct::MODE_SUBTOTAL);
    EXPECT_EQ(parent->GetTotal(), 300);
    b->SetExcluded(true);
    EXPECT_EQ(parent->GetTotal(), 100);
    EXPECT_TRUE(b->HasEntries()); // entries do not look at exclusion
    // Excluding the parent itself brings its total to 0, although one child still has an amount.
    parent->SetExcluded(true);
    EXPECT_EQ(parent->GetTotal(), 0);
}

TEST_F(BudgetFixture, Fringes_CeilingPerAccountAndDeeperLevelsOnlyWhereApplied)
{
    budget.InsertFringe(budget.CreateFringe("SAG", nullptr, 0.133, 200000));
    budget.InsertFringe(budget.CreateFringe("FUI", nullptr, 0.008, 7000));
    CBudgetParentAcct* cast = Parent(budget, "13", "Cast");
    cast->AddFringeName("SAG");
    cast->AddFringeName("FUI");
    Leaf(budget, *cast->GetChildList(), "05", {Flat(budget, "150000")});
    Leaf(budget, *cast->GetChildList(), "10", {Flat(budget, "300000")});
    auto* inner = new CBudgetParentAcct(&budget);
    inner->SetNumber("15");
    // This inner parent names no fringe. The outer parent's fringes reach its direct detail lines
    // only, so the 5000 below are not charged.
    cast->GetChildList()->Insert(inner);
    CBudgetLeafAcct* deep = Leaf(budget, *inner->GetChildList(), "05", {Flat(budget, "5000")});
    auto* fringes = new CBudgetFringeAcct(&budget);
    fringes->SetNumber("19");
    budget.GetTopLevel()->Insert(fringes);

    const FRINGE& sag = *budget.FindFringe("SAG");
    const FRINGE& fui = *budget.FindFringe("FUI");
    EXPECT_EQ(fringes->GetFringeTotalBase(sag), 350000); // 150000 + 200000
    // Both direct lines exceed the ceiling of 7000 and count 7000 each.
    EXPECT_EQ(fringes->GetFringeTotalBase(fui), 14000);  // the grandchild does not apply it
    deep->AddFringeName("FUI");
    // Once the deep line names the fringe itself, its 5000 are below the ceiling and count in
    // full: 14000 + 5000.
    EXPECT_EQ(fringes->GetFringeTotalBase(fui), 19000);
    // 350000 x 0.133 = 46550 and 19000 x 0.008 = 152.
    EXPECT_EQ(fringes->GetTotal(), 46550 + 152);
}

TEST_F(BudgetFixture, FringeAccounts_TheSecondStopsAtTheFirst)
{
    budget.InsertFringe(budget.CreateFringe("FICA", nullptr, 0.0765, 64500));
    CBudgetAcctList& top = *budget.GetTopLevel();
    Leaf(budget, top, "10", {Flat(budget, "80000")})->AddFringeName("FICA");
    auto* first = new CBudgetFringeAcct(&budget);
    first->SetNumber("19");
    top.Insert(first);
    // Stands between the two fringe accounts so that the range below has to step over it.
    Sum(budget, top, "S", CBudgetSumAcct::MODE_SUBTOTAL);
    Leaf(budget, top, "20", {Flat(budget, "1000")})->AddFringeName("FICA");
    auto* second = new CBudgetFringeAcct(&budget);
    second->SetNumber("29");
    top.Insert(second);
    EXPECT_EQ(first->GetTotal(), 4934); // trunc(64500 x 0.0765)
    // Only the 1000 after the first fringe account count: 76.5, cut to 76. Reaching back to
    // account 10 would charge its fringe a second time.
    EXPECT_EQ(second->GetTotal(), 76);
    CBudgetAcct* start;
    CBudgetAcct* end;
    // The two pointers are not initialised, so the test has to stop here if no range is found.
    ASSERT_TRUE(second->GetRange(start, end));
    EXPECT_EQ(start->GetNumber(), "20");
    // Start and end are the same account when the range holds just one; the end is included in the
    // range.
    EXPECT_EQ(end, start);
}
