/*
 * Checks how an account list keeps its accounts: insertion and removal, the search for a place by
 * number, moves and renumbering around sum accounts, and column widths. The tests work on a budget
 * that is never activated, whose top-level list starts empty, so the accounts they add are the
 * whole content. Insert without a position puts an account at the end whatever its number, so the
 * tests add numbers in ascending order. Several tests end by asking the budget whether it is
 * corrupt, which shows that the list's rules still hold after the changes.
 */
#include "BudgetFakes.h"

#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetSumAcct.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AcctListFixture : ::testing::Test {
    AcctListFixture() : budget(doc.AddUnit("First Unit").Budget()) {}

    // The number is set before the insertion, and the list holds the account from then on. The
    // tests never delete one themselves.
    CBudgetAcct* Add(CBudgetAcctList& list, const char* number)
    {
        auto* a = new CBudgetLeafAcct(&budget);
        a->SetNumber(number);
        a->SetDescription(CString("Line ") + number);
        list.Insert(a);
        return a;
    }
    CBudgetAcct* AddSum(CBudgetAcctList& list)
    {
        auto* s = new CBudgetSumAcct(&budget);
        s->SetDescription("SUB");
        list.Insert(s);
        return s;
    }
    // Gives the numbers in list order with a space between them and "-" for an account without
    // one, so a whole order can be compared as one text.
    static std::string Numbers(const CBudgetAcctList& list)
    {
        std::string text;
        for (CBudgetAcct* a = list.GetFirst(); a; a = list.GetNext(a))
            text += (text.empty() ? "" : " ") + std::string(a->GetNumber().IsEmpty() ? "-" : a->GetNumber().GetString());
        return text;
    }

    FakeDocument doc;
    CBudget& budget;
};

} // namespace

TEST_F(AcctListFixture, Insert_SetsTheTopLevelFlagOnlyInTheRootList)
{
    auto* parent = new CBudgetParentAcct(&budget);
    parent->SetNumber("11");
    budget.GetTopLevel()->Insert(parent);
    CBudgetAcct* a = Add(*budget.GetTopLevel(), "20");
    EXPECT_TRUE(a->IsTopLevel());
    EXPECT_EQ(a->GetRefCount(), 1);
    // Remove lets go of the account but doesn't delete it: the count falls to 0 and the same
    // account goes into another list next.
    budget.GetTopLevel()->Remove(a);
    EXPECT_EQ(a->GetRefCount(), 0);
    parent->GetChildList()->Insert(a);
    EXPECT_FALSE(a->IsTopLevel());
    EXPECT_EQ(a->GetParent(), parent);
    a->SetNumber("05");
    // The full number is put together from the parent's "11" and the account's "05". A parent at
    // top level is filled up with "00" and shows the full number in its first column, while the
    // child shows only its own part.
    EXPECT_EQ(a->GetFullNumber(), "1105");
    EXPECT_EQ(a->GetColumnText(0), "05");
    EXPECT_EQ(parent->GetFullNumber(), "1100");
    EXPECT_EQ(parent->GetColumnText(0), "1100");
    EXPECT_EQ(parent->GetColumnCount(), 4); // with its page column
    EXPECT_EQ(parent->GetColumnHeader(2), "PAGE");
    EXPECT_FALSE(budget.IsCorrupt());
}

TEST_F(AcctListFixture, FindInsertPointAndMoves_KeepNumbersInOrder)
{
    CBudgetAcctList& list = *budget.GetTopLevel();
    CBudgetAcct* a05 = Add(list, "05");
    CBudgetAcct* a10 = Add(list, "10");
    Add(list, "15");
    // The result is the account to insert before: 07 belongs before 10. Null means the end of the
    // list, both for an empty number and for one above the last.
    EXPECT_EQ(list.FindInsertPoint("07"), a10);
    EXPECT_EQ(list.FindInsertPoint(""), nullptr);
    EXPECT_EQ(list.FindInsertPoint("20"), nullptr);
    EXPECT_EQ(list.FindByNumber("10"), a10);

    // Moving exchanges the numbers, so they stay ascending.
    EXPECT_TRUE(list.MoveUp(a10));
    // The text is the same as before the move because the numbers stay with the places: the
    // account that was 10 is now first and has become 05.
    EXPECT_EQ(Numbers(list), "05 10 15");
    EXPECT_EQ(list.GetFirst(), a10);
    EXPECT_EQ(a10->GetNumber(), "05");
    EXPECT_FALSE(list.MoveUp(a10));
    EXPECT_TRUE(list.MoveDown(a10));
    EXPECT_EQ(list.GetFirst(), a05);

    // An unnumbered sum account changes places only.
    CBudgetAcct* sum = AddSum(list);
    EXPECT_TRUE(list.MoveUp(sum));
    EXPECT_EQ(Numbers(list), "05 10 - 15");
    EXPECT_FALSE(list.MoveDown(list.GetPrev(nullptr)));
    EXPECT_FALSE(budget.IsCorrupt());
}

// A renumbered account that still suits its place stays there, even when a sum account
// follows it; a number that belongs beyond a sum account is reported as crossing it.
TEST_F(AcctListFixture, Renumber_NeverCrossesASumAccountSilently)
{
    // The list becomes 10, 11, sum, 20, 21, sum. The two sum accounts have no number and close a
    // group each, so a number alone doesn't tell which side of a sum an account belongs on.
    CBudgetAcctList& list = *budget.GetTopLevel();
    Add(list, "10");
    CBudgetAcct* a11 = Add(list, "11");
    AddSum(list);
    CBudgetAcct* a20 = Add(list, "20");
    CBudgetAcct* a21 = Add(list, "21");
    CBudgetAcct* sum2 = AddSum(list);

    struct CASE {
        CBudgetAcct* account;
        const char* number;
        CBudgetAcct* point; // where it goes: before this account
        bool crosses;
    } cases[] = {
        {a11, "12", list.GetNext(a11), false},
        {a11, "19", list.GetNext(a11), false},
        {a11, "25", sum2, true},  // joins 21's group, beyond the first subtotal
        {a11, "05", list.GetFirst(), false},
        {a20, "15", list.GetNext(a20), false}, // still between the sum and 21: no move
        {a21, "12", list.GetNext(a11), true},
    };
    // The calls only ask; nothing is renumbered until after the loop, so all rows see the same
    // list. For 21 renumbered to 12, the place is after 11 and before the first sum, so the move
    // would cross that sum upwards.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(list.FindRenumberPoint(c.account, c.number), c.point);
        EXPECT_EQ(list.MoveCrossesSumAcct(c.account, c.number), c.crosses);
    }

    a11->SetNumber("12");
    EXPECT_TRUE(list.IsInOrder(a11));
    // The sum account right after it has no number to compare, but 20 beyond the sum does: 25
    // would stand before 20, so the order is broken.
    a11->SetNumber("25");
    EXPECT_FALSE(list.IsInOrder(a11));
}

TEST_F(AcctListFixture, Columns_WidestAccountSetsTheWidths)
{
    CBudgetAcctList& list = *budget.GetTopLevel();
    EXPECT_EQ(list.GetColumnCount(), 3);
    Add(list, "10");
    auto* parent = new CBudgetParentAcct(&budget);
    parent->SetNumber("20");
    list.Insert(parent);
    // The parent is the widest because of its page column, which raises the list from three
    // columns to four.
    EXPECT_EQ(list.GetWidestAcct(), parent);
    list.ComputeColumnWidths(80);
    ASSERT_EQ(list.GetColumnWidthCount(), 4);
    EXPECT_EQ(list.GetColumnWidth(0), 5);
    // The description takes what the others leave: 80 - 5 - 5 - 15 = 55. The widths must therefore
    // be computed again when the total changes.
    EXPECT_EQ(list.GetColumnWidth(1), 80 - 5 - 5 - 15);
    EXPECT_EQ(list.GetColumnWidth(3), 15);
    // An index beyond the four columns gives a width of 1 and not an error.
    EXPECT_EQ(list.GetColumnWidth(9), 1);
    EXPECT_FALSE(budget.IsCorrupt());
}
