// What the budget window shows of the default chart's accounts and of components: tree
// items, number fields, type lines, button captions and the entry page's field rows.
#include "BudgetFakes.h"
#include "ChartFigures.h"

#include "budget/BudgetWindowText.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetPSWComponent.h"
#include "budget/CBudgetQtyRateComponent.h"
#include "budget/CBudgetTextComponent.h"

#include <gtest/gtest.h>

using namespace budgetwin;
using chartfigures::Child;
using chartfigures::TopLevel;

namespace {

// The document comes before the reference so that it exists when AddUnit is called. The budget is
// deactivated in the destructor body, before the document deletes it.
struct WindowTextFixture : ::testing::Test {
    WindowTextFixture() : budget(doc.AddUnit("First Unit").Budget()) { budget.Activate(); }
    ~WindowTextFixture() override { budget.Deactivate(); }
    FakeDocument doc;
    CBudget& budget;
};

// Walks the children in list order and goes into each parent before its next sibling, so the match
// nearest the top of the tree display wins. The given account itself isn't tested. With
// topLevelOnly set it looks at the direct children alone. An account without a child list, or
// without a match, gives null.
CBudgetAcct* FirstOfType(CBudgetAcct* parent, BYTE type, bool topLevelOnly = false)
{
    CBudgetAcctList* list = parent->GetChildList();
    for (CBudgetAcct* a = list ? list->GetFirst() : nullptr; a; a = list->GetNext(a)) {
        if (a->GetType() == type)
            return a;
        if (!topLevelOnly && a->GetType() == CBudgetAcct::TYPE_PARENT)
            if (CBudgetAcct* found = FirstOfType(a, type))
                return found;
    }
    return nullptr;
}

} // namespace

TEST_F(WindowTextFixture, Accounts_TreeFieldsTypeLineAndButtons)
{
    CBudgetAcct* story = TopLevel(budget, "Screenplay, Story & Rights");
    CBudgetAcct* line = Child(story, "15");
    CBudgetAcct* sum = TopLevel(budget, "TOTAL ABOVE THE LINE");
    ASSERT_TRUE(story && line && sum);

    // The text is the full number and the description. A top-level "10" is filled up to "1000",
    // and its child "15" becomes "1015".
    EXPECT_EQ(TreeItemText(story), "1000 Screenplay, Story & Rights");
    EXPECT_EQ(TreeItemText(line).Left(5), "1015 ");
    EXPECT_EQ(TreeItemImage(story), IMAGE_ACCOUNT);
    EXPECT_EQ(TreeItemImage(line), IMAGE_STANDARD);
    EXPECT_TRUE(TreeItemBold(sum));
    EXPECT_FALSE(TreeItemBold(story));
    // Exclusion takes the place of the usual image. It is undone at once, because the number
    // fields and buttons below are checked on the same account.
    line->SetExcluded(true);
    EXPECT_EQ(TreeItemImage(line), IMAGE_EXCLUDED);
    line->SetExcluded(false);

    // The number is edited in two halves. A top-level account owns the first and shows "00" in the
    // second; its child shows the parent's half locked and owns the second. A sum account has no
    // number, so both are empty and locked.
    struct CASE {
        CBudgetAcct* account;
        const char* first;
        const char* second;
        bool firstEnabled, secondEnabled;
        const char* type;
    } cases[] = {
        {story, "10", "00", true, false, "Account Type:  Parent"},
        {line, "10", "15", false, true, "Account Type:  Standard"},
        {sum, "", "", false, false, "Account Type:  Sum"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.type);
        const NUMBER_FIELDS f = GetNumberFields(c.account);
        EXPECT_EQ(f.first, c.first);
        EXPECT_EQ(f.second, c.second);
        EXPECT_EQ(f.firstEnabled, c.firstEnabled);
        EXPECT_EQ(f.secondEnabled, c.secondEnabled);
        EXPECT_EQ(GetTypeLine(c.account), c.type);
    }
    // A sum account must not offer exclusion: an excluded one counts as damage in the budget's
    // integrity check.
    EXPECT_FALSE(CanExclude(sum));
    EXPECT_TRUE(CanExclude(line));
    EXPECT_EQ(GetTypeLine(nullptr), "");

    // A parent inside another parent is called "Detail", and has its own image. These checks run
    // when the first parent found has such a child directly under it.
    if (CBudgetAcct* detail = FirstOfType(budget.GetRoot(), CBudgetAcct::TYPE_PARENT)) {
        if (CBudgetAcct* inner = FirstOfType(detail, CBudgetAcct::TYPE_PARENT, true)) {
            EXPECT_EQ(GetTypeLine(inner), "Account Type:  Detail");
            EXPECT_EQ(TreeItemImage(inner), IMAGE_DETAIL_PARENT);
            EXPECT_EQ(GetSubForm(inner), SUB_NONE);
        }
    }
    if (CBudgetAcct* resource = FirstOfType(budget.GetRoot(), CBudgetAcct::TYPE_RESOURCE)) {
        // Only the first 23 characters are compared, which end with the word "Resource"; what
        // follows depends on the account.
        EXPECT_EQ(GetTypeLine(resource).Left(23), "Account Type:  Resource");
        EXPECT_FALSE(ShowsChildren(resource));
        EXPECT_EQ(GetSubForm(resource), SUB_RESOURCE);
    }

    // The captions carry the full number, 1015, and not the account's own "15".
    const ACCOUNT_BUTTONS b = GetAccountButtons(line);
    EXPECT_EQ(b.remove, "Delete 1015");
    EXPECT_EQ(b.moveUp, "Move 1015 Up");
    EXPECT_EQ(b.moveDown, "Move 1015 Dn");
    EXPECT_EQ(b.fringes, "Fringes for 1015...");
    EXPECT_TRUE(b.fringesEnabled);
    EXPECT_EQ(b.addChild, "Add Child of 1015...");
    EXPECT_TRUE(b.addChildEnabled);
    // The first child has nothing above it to change places with, so only the move down is
    // offered.
    const ACCOUNT_BUTTONS first = GetAccountButtons(story->GetChildList()->GetFirst());
    EXPECT_FALSE(first.moveUpEnabled);
    EXPECT_TRUE(first.moveDownEnabled);
    // A sum account has no number: the plain captions, no child to add.
    const ACCOUNT_BUTTONS s = GetAccountButtons(sum);
    EXPECT_EQ(s.remove, "Delete");
    EXPECT_EQ(s.addChild, "Add Child...");
    EXPECT_FALSE(s.addChildEnabled);
    // With no account selected the captions are the plain ones and deletion is off, so the window
    // can ask without checking for null first.
    const ACCOUNT_BUTTONS none = GetAccountButtons(nullptr);
    EXPECT_FALSE(none.removeEnabled);
    EXPECT_EQ(none.moveUp, "Move Up");
}

TEST_F(WindowTextFixture, EntryRows_FollowTheKindAndTheFlatFlag)
{
    // The components live on the stack and are never put into an account's list: the rows are made
    // from the component alone.
    CBudgetQtyRateComponent qr(&budget);
    qr.m_quantity = "3";
    qr.m_rate = "@Rate";
    qr.m_unitsLabel = "DAYS";
    ENTRY_ROWS r = GetEntryRows(&qr, "ALLOW");
    EXPECT_EQ(r.count, 2);
    // The component's own units label heads the quantity, and the values are the formulas as
    // typed, so "@Rate" isn't worked out.
    EXPECT_EQ(r.labels[0], "DAYS:");
    EXPECT_EQ(r.labels[1], "RATE:");
    EXPECT_EQ(r.values[1], "@Rate");
    EXPECT_TRUE(r.flatShown);
    EXPECT_TRUE(r.enabled[0]);
    // Without a units label the first row falls back to "QTY:". The flat flag locks the quantity
    // and gives the second row the label passed in.
    qr.m_unitsLabel = "";
    qr.m_flat = 1;
    r = GetEntryRows(&qr, "ALLOW");
    EXPECT_EQ(r.labels[0], "QTY:");
    EXPECT_EQ(r.labels[1], "ALLOW:");
    EXPECT_FALSE(r.enabled[0]);
    EXPECT_EQ(r.columns[1], 2);

    CBudgetPSWComponent psw(&budget);
    // Flat locks the first three rows and leaves the fourth for the allowance. That row also moves
    // from column 4 to column 5, so its column must be read from the result and not taken from its
    // position.
    psw.m_flat = 1;
    r = GetEntryRows(&psw, "ALLOW");
    EXPECT_EQ(r.count, 4);
    EXPECT_EQ(r.labels[3], "ALLOW:");
    for (int i = 0; i < 3; i++)
        EXPECT_FALSE(r.enabled[i]);
    EXPECT_EQ(r.columns[3], 5);
    psw.m_flat = 0;
    r = GetEntryRows(&psw, "ALLOW");
    EXPECT_EQ(r.labels[3], "Daily Rate:");
    EXPECT_EQ(r.columns[3], 4);
    EXPECT_TRUE(r.enabled[1]);

    // A text component has one row and no flat choice. The label passed in isn't used for it.
    CBudgetTextComponent text(&budget);
    text.m_text = "per week";
    r = GetEntryRows(&text, "ALLOW");
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.labels[0], "Text:");
    EXPECT_FALSE(r.flatShown);
    // No component gives a count of 0, so a caller that loops up to the count shows nothing.
    EXPECT_EQ(GetEntryRows(nullptr, "ALLOW").count, 0);
}
