/*
 * Checks two things on small charts built by hand: that the budget's integrity check finds each
 * kind of damage and names it, and that page numbers are given to the right accounts. The budgets
 * are never activated and start empty, so what a test inserts is all there is. The chart object
 * creates the accounts, and the test puts them into lists itself, which lets it break rules on
 * purpose. The setters and Insert accept the bad values; the damage shows when IsCorrupt walks the
 * budget.
 */
#include "BudgetFakes.h"

#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetChart.h"
#include "budget/CBudgetFringeAcct.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CBudgetSumAcct.h"
#include "budget/CBudgetTextComponent.h"
#include "budget/CBudgetWHComponent.h"
#include "tests/support/MessageRecorder.h"

#include <functional>
#include <gtest/gtest.h>

using testsupport::MessageRecorder;

// Each row damages a fresh budget in one way and expects one message, with the code, the class
// and, for some, the value at fault. The text is compared from its start only, so more may follow
// it.
TEST(CBudgetIntegrity, Damage_IsReportedWithItsCodeAndClass)
{
    struct CASE {
        const char* name;
        std::function<void(CBudget&, CBudgetChart&)> damage;
        const char* message;
    } cases[] = {
        {"numbers out of order",
         [](CBudget& b, CBudgetChart& c) {
             // Insert doesn't sort, so 20 stays before 10 and the list is out of order.
             b.GetTopLevel()->Insert(c.CreateLeafAcct("20", "B", CBudgetChart::LINE_FLAT));
             b.GetTopLevel()->Insert(c.CreateLeafAcct("10", "A", CBudgetChart::LINE_FLAT));
         },
         "Data Corruption Error 10000 in CBudgetAcctList"},
        {"numbers alike but for case",
         [](CBudget& b, CBudgetChart& c) {
             // Numbers are compared without regard to case, so "0A" and "0a" count as the same
             // number twice.
             b.GetTopLevel()->Insert(c.CreateLeafAcct("0A", "A", CBudgetChart::LINE_FLAT));
             b.GetTopLevel()->Insert(c.CreateLeafAcct("0a", "B", CBudgetChart::LINE_FLAT));
         },
         "Data Corruption Error 1300 in CBudgetAcctList"},
        {"excluded sum account",
         [](CBudget& b, CBudgetChart& c) {
             b.GetTopLevel()->Insert(c.CreateSumAcct("S", 0));
             b.GetTopLevel()->GetFirst()->SetExcluded(true);
         },
         "Data Corruption Error 100 in CBudgetSumAcct"},
        {"fringe account below top level",
         [](CBudget& b, CBudgetChart& c) {
             // The fringe account goes into the parent first and the parent into the top level
             // after it, so the whole branch is in place when the check runs.
             CBudgetParentAcct* p = c.CreateParentAcct("10", "P");
             p->GetChildList()->Insert(c.CreateFringeAcct("05", "F"));
             b.GetTopLevel()->Insert(p);
         },
         "Data Corruption Error 200 in CBudgetFringeAcct (TYP = 6)"},
        {"resource account at top level",
         [](CBudget& b, CBudgetChart& c) { b.GetTopLevel()->Insert(c.CreateResourceAcct("10", 0, 0, nullptr)); },
         "Data Corruption Error 200 in CBudgetResourceAcct (TYP = 4)"},
        {"named text component",
         [](CBudget& b, CBudgetChart& c) {
             CBudgetLeafAcct* leaf = c.CreateLeafAcct("10", "A", 0);
             auto* text = new CBudgetTextComponent(&b);
             // A text component must have no name. The message repeats the name so that the
             // component can be found.
             text->SetName("X");
             leaf->Components().Insert(text);
             b.GetTopLevel()->Insert(leaf);
         },
         "Data Corruption Error 100 in CBudgetTextComponent (X)"},
        {"negative hold days",
         [](CBudget& b, CBudgetChart& c) {
             CBudgetLeafAcct* leaf = c.CreateLeafAcct("10", "A", 0);
             auto* wh = new CBudgetWHComponent(&b);
             wh->m_hold = -1;
             leaf->Components().Insert(wh);
             b.GetTopLevel()->Insert(leaf);
         },
         "Data Corruption Error 100 in CBudgetWHComponent (DAYS = -1)"},
        {"two stretching columns",
         [](CBudget& b, CBudgetChart& c) {
             CBudgetLeafAcct* leaf = c.CreateLeafAcct("10", "A", 0);
             auto* text = new CBudgetTextComponent(&b);
             // A width of -1 makes the column stretch. The account has one such column already,
             // and two can't share the space that is left: hence the 2 in the message.
             text->m_width = -1;
             leaf->Components().Insert(text);
             b.GetTopLevel()->Insert(leaf);
         },
         "Data Corruption Error 100 in CBudgetLeafAcct (NUM = 2)"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // A document of its own for each row, so that damage from one can't be reported in the
        // next.
        FakeDocument doc;
        CBudget& budget = doc.AddUnit("First Unit").Budget();
        CBudgetChart chart(budget);
        c.damage(budget, chart);
        // Made after the damage and just before the check, so that the one message expected comes
        // from IsCorrupt.
        MessageRecorder recorder;
        EXPECT_TRUE(budget.IsCorrupt());
        ASSERT_EQ(recorder.texts.size(), 1u);
        // rfind with position 0 matches only at the very start, so 0 means that the text begins
        // with the expected message.
        EXPECT_EQ(recorder.texts[0].rfind(c.message, 0), 0u) << recorder.texts[0];
    }
}

// The tree is Crew with a nested Drivers, then Empty, then Post. The first argument of
// GetPageIndex says whether nested parents get pages too. Without them the order is Crew 1, Post
// 2; with them it is Crew 1, Drivers 2, Post 3.
TEST(CBudgetPages, TopLevelParentsAndTheirParentChildrenHavePages)
{
    FakeDocument doc;
    CBudget& budget = doc.AddUnit("First Unit").Budget();
    CBudgetChart chart(budget);
    CBudgetParentAcct* a = chart.CreateParentAcct("10", "Crew");
    chart.AddDetailAcct(a, "05", "Grip", CBudgetChart::LINE_FLAT);
    CBudgetParentAcct* inner = chart.AddParentAcct(a, "10", "Drivers");
    chart.AddDetailAcct(inner, "05", "Van", CBudgetChart::LINE_FLAT);
    budget.GetTopLevel()->Insert(a);
    CBudgetParentAcct* empty = chart.CreateParentAcct("11", "Empty");
    // The only child is excluded, so the account has nothing to print and takes no index: Post
    // follows directly after the others.
    chart.AddDetailAcct(empty, "05", "Gone", CBudgetChart::LINE_FLAT)->SetExcluded(true);
    budget.GetTopLevel()->Insert(empty);
    CBudgetParentAcct* b = chart.CreateParentAcct("12", "Post");
    chart.AddDetailAcct(b, "05", "Edit", CBudgetChart::LINE_FLAT);
    budget.GetTopLevel()->Insert(b);

    EXPECT_EQ(budget.GetPageIndex(false, a), 1);
    EXPECT_EQ(budget.GetPageIndex(false, empty), -1); // all its children are excluded
    EXPECT_EQ(budget.GetPageIndex(false, b), 2);
    // A nested parent has no page of its own when details are left out, which is told by -1.
    EXPECT_EQ(budget.GetPageIndex(false, inner), -1);
    EXPECT_EQ(budget.GetPageIndex(true, inner), 2);
    EXPECT_EQ(budget.GetPageIndex(true, b), 3);
    // With no account to find, the walk runs to the end and gives the number of pages: the top
    // sheet at 0 and the three accounts.
    EXPECT_EQ(budget.GetPageIndex(true, nullptr), 4);
    // There are no printed numbers until a first one is set. The first belongs to index 1, so with
    // 5 as the first, Post at index 3 gets 5 + 3 - 1 = 7.
    EXPECT_EQ(budget.GetPageNumber(true, b), -1);
    budget.SetFirstPageNumber(5);
    EXPECT_EQ(budget.GetPageNumber(true, b), 7);
    EXPECT_EQ(b->GetColumnText(2), "$$TPG  7");

    CString title, subtitle;
    // The way back from an index to its account, which also fills in the two headings. Index 0 is
    // the root, the top sheet.
    EXPECT_EQ(budget.GetPageAccount(0, true, title, subtitle), budget.GetRoot());
    EXPECT_EQ(budget.GetPageAccount(2, true, title, subtitle), inner);
    // The title is the full number, the parent's "10" and the account's own "10". The subtitle is
    // the description in capitals, and a nested parent gets "-- DETAIL" after it, which Post at
    // top level doesn't.
    EXPECT_EQ(title, "1010");
    EXPECT_EQ(subtitle, "DRIVERS -- DETAIL");
    EXPECT_EQ(budget.GetPageAccount(3, true, title, subtitle), b);
    EXPECT_EQ(title, "1200");
    EXPECT_EQ(subtitle, "POST");
    // One past the last page gives null, so a caller can count up until there is no account left.
    EXPECT_EQ(budget.GetPageAccount(4, true, title, subtitle), nullptr);
}
