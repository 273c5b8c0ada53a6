// The add-account dialog's kinds, choice box and checks, and the fields of the forms below
// the accounts page's fields, on the default chart.
#include "BudgetFakes.h"
#include "ChartFigures.h"

#include "budget/BudgetAccountForms.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetComponentList.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetSumAcct.h"

#include <gtest/gtest.h>

using namespace budgetwin;
using chartfigures::Child;
using chartfigures::TopLevel;

namespace {

struct AccountFormsFixture : ::testing::Test {
    // The budget stays active for the whole test and is deactivated in the destructor, while the
    // document that owns the unit still exists.
    AccountFormsFixture() : budget(doc.AddUnit("First Unit").Budget()) { budget.Activate(); }
    ~AccountFormsFixture() override { budget.Deactivate(); }
    // The document must be declared before the budget reference: members are initialized in order
    // of declaration, and the reference is bound to a unit added to this document.
    FakeDocument doc;
    CBudget& budget;
    CBudgetAcct* Story() { return TopLevel(budget, "Screenplay, Story & Rights"); }
    // Kinds are found by type because their positions depend on where the account is to go. The
    // result is -1 when the kind is not offered.
    int KindIndex(const CInsertAcctModel& model, int type)
    {
        for (size_t i = 0; i < model.GetKinds().size(); i++)
            if (model.GetKinds()[i].type == type)
                return int(i);
        return -1;
    }
};

} // namespace

TEST_F(AccountFormsFixture, InsertAcct_ChecksNumberAndDescriptionInOrder)
{
    CBudgetAcct* story = Story();
    ASSERT_NE(story, nullptr);
    // The empty first category is deliberate: it is left out of the choice box, so positions in
    // the box and in this list differ by one.
    CInsertAcctModel child(false, story, nullptr, {"", "Cast", "Props"}, {});
    // The parent's number is the fixed first part and the user types the last two digits: 10 and
    // 05 make 1005.
    EXPECT_EQ(child.GetFixedNumber(), story->GetNumber());
    EXPECT_EQ(child.GetKinds().front().type, CBudgetAcct::TYPE_LEAF);
    CString number;
    // The account type is checked first, so a good number and description do not help until a kind
    // is selected.
    EXPECT_EQ(child.Check("07", "x", number), "Please select an account type");
    child.SelectKind(KindIndex(child, CBudgetAcct::TYPE_LEAF));

    struct CASE {
        const char* number;
        const char* description;
        const char* message;
        const char* result;
    } cases[] = {
        {"7", "New", "", "07"},
        {" 5 ", "New", "Account number already in use", "05"}, // the chart holds 1005
        {" 9 ", "New", "", "09"},
        {"123", "New", "Please enter a two digit account number", ""},
        {"  ", "New", "Please enter a two digit account number", ""},
        {"15", "New", "Account number already in use", "15"},
        {"88", "   ", "Please enter a description for the account", "88"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.number);
        // The number is trimmed and padded before it is compared: " 5 " becomes "05" and is found
        // in use. The number is checked before the description, so the row with 88 reaches the
        // description message only because 88 is free.
        EXPECT_EQ(child.Check(c.number, c.description, number), c.message);
        if (!*c.message) {
            EXPECT_EQ(number, c.result);
        }
    }
    ASSERT_NE(Child(story, "05"), nullptr);
    // A number another parent uses (1150) is free here.
    ASSERT_NE(Child(TopLevel(budget, "Producers & Staff"), "50"), nullptr);
    // A number needs to be unique only under its own parent.
    EXPECT_EQ(child.Check("50", "New", number), "");

    // Sum accounts take no number; resource accounts no description.
    const CInsertAcctModel::FORM sum = child.SelectKind(KindIndex(child, CBudgetAcct::TYPE_SUM));
    EXPECT_FALSE(sum.numberShown);
    // The empty number passes because the sum kind hides that field; the description is still
    // required.
    EXPECT_EQ(child.Check("", "Subtotal", number), "");
    EXPECT_EQ(child.Check("", "", number), "Please enter a description for the account");
    const CInsertAcctModel::FORM resource = child.SelectKind(KindIndex(child, CBudgetAcct::TYPE_RESOURCE));
    EXPECT_FALSE(resource.descriptionShown);
    EXPECT_EQ(resource.choiceLabel, "Resource Category:");
    EXPECT_EQ(resource.choices, (std::vector<CString>{"Cast", "Props"}));
    child.Choose(1);
    // "Props" is choice 1 in the box but category 2 in the list given to the constructor, since
    // the empty entry counts there.
    EXPECT_EQ(child.GetCategoryIndex(), 2);
    EXPECT_EQ(child.Check("44", "", number), "");
}

TEST_F(AccountFormsFixture, InsertAcct_UnitAndPercentChoices)
{
    CInsertAcctModel top(true, nullptr, nullptr, {}, {});
    EXPECT_EQ(top.GetFixedNumber(), "00");
    const CInsertAcctModel::FORM unit = top.SelectKind(KindIndex(top, CBudgetAcct::TYPE_UNIT));
    EXPECT_TRUE(unit.choiceShown);
    EXPECT_TRUE(unit.descriptionReadOnly);
    CString number;
    // The number 70 is well formed, but with no other unit to refer to the account cannot be made.
    EXPECT_EQ(top.Check("70", "", number), "No units exist apart from the current one");
    // Leaving the unit kind empties the description it wrote.
    EXPECT_TRUE(top.SelectKind(KindIndex(top, CBudgetAcct::TYPE_PARENT)).clearDescription);
    // Going from parent to fringe keeps the description, since there it is the user's own text and
    // was not written by the unit kind.
    EXPECT_FALSE(top.SelectKind(KindIndex(top, CBudgetAcct::TYPE_FRINGE)).clearDescription);

    CInsertAcctModel two(true, nullptr, nullptr, {}, {"Second Unit", "Third Unit"});
    const CInsertAcctModel::FORM first = two.SelectKind(KindIndex(two, CBudgetAcct::TYPE_UNIT));
    EXPECT_EQ(first.description, "Second Unit");
    EXPECT_EQ(first.choiceSelected, 0);
    two.Choose(1);
    // The choice survives selecting the kind again, and the description follows it.
    EXPECT_EQ(two.SelectKind(KindIndex(two, CBudgetAcct::TYPE_UNIT)).description, "Third Unit");

    CBudgetAcct* story = Story();
    CInsertAcctModel pcnt(false, story, Child(story, "15"), {}, {});
    const CInsertAcctModel::FORM p = pcnt.SelectKind(KindIndex(pcnt, CBudgetAcct::TYPE_PCNT));
    ASSERT_FALSE(p.choices.empty());
    EXPECT_EQ(p.choiceLabel, "Reference Acct:");
    // The first reference account is taken without a call to Choose.
    EXPECT_EQ(pcnt.GetReferenceName(), p.choices.front());
    EXPECT_EQ(pcnt.GetSumPlace(), Child(story, "15"));
}

TEST_F(AccountFormsFixture, AssocCostName)
{
    CString name, message;
    // With the cost switched off the name is not checked, and the result is emptied so that the
    // ignored text is not passed on.
    EXPECT_TRUE(CheckAssocCostName(false, "ignored", name, message));
    EXPECT_EQ(name, "");
    EXPECT_TRUE(CheckAssocCostName(true, "  Overtime ", name, message));
    EXPECT_EQ(name, "Overtime");
    EXPECT_FALSE(CheckAssocCostName(true, "   ", name, message));
    EXPECT_EQ(message, "Please enter a name for the associated cost");
}

TEST_F(AccountFormsFixture, LeafFields_FlatFieldNamedOnlyWithATotalColumn)
{
    auto* line = static_cast<CBudgetLeafAcct*>(Child(Story(), "15"));
    ASSERT_NE(line, nullptr);
    CBudgetComponentList& list = line->Components();
    // The line is cut down to its first component, which must be the flat one, so that the fields
    // can be watched as components are added.
    while (list.GetCount() > 1)
        list.Remove(list.GetLast());
    CBudgetComponent* flat = list.GetFirst();
    ASSERT_EQ(flat->GetType(), CBudgetComponent::TYPE_FLAT);
    LEAF_FIELDS f = GetLeafFields(line, flat);
    // A single flat amount needs no field name, and it has no neighbour to trade places with. It
    // can still be deleted, although it is the last component.
    EXPECT_FALSE(f.fieldEnabled);
    EXPECT_FALSE(f.nameEnabled);
    EXPECT_FALSE(f.upEnabled);
    EXPECT_FALSE(f.downEnabled);
    EXPECT_TRUE(f.deleteEnabled);

    // Even a text component is enough to open the flat amount's field, and it gives the amount
    // something to move below.
    list.Insert(CBudgetComponentList::CreateOfType(CBudgetComponent::TYPE_TEXT, &budget));
    f = GetLeafFields(line, flat);
    EXPECT_TRUE(f.fieldEnabled);
    EXPECT_EQ(f.field, "AMT");
    EXPECT_TRUE(f.downEnabled);

    list.Insert(CBudgetComponentList::CreateOfType(CBudgetComponent::TYPE_QTYRATE, &budget));
    // The new component went to the end of the list, so it can move up but not down.
    f = GetLeafFields(line, list.GetLast());
    EXPECT_EQ(f.fieldLabel, "Units:");
    EXPECT_EQ(f.field, "QTY");
    EXPECT_TRUE(f.nameEnabled);
    EXPECT_TRUE(f.upEnabled);
    EXPECT_FALSE(f.downEnabled);
    EXPECT_FALSE(GetLeafFields(line, nullptr).deleteEnabled);
}

TEST_F(AccountFormsFixture, PercentSubtypesAndSumRange)
{
    struct CASE {
        // Percentages become fractions: "12.5" gives 0.125. A percent sign or a leading space is
        // accepted, and text without a number gives 0.
        const char* text;
        double fraction;
    } cases[] = {{"12.5", 0.125}, {"15%", 0.15}, {"abc", 0}, {"", 0}, {" 7", 0.07}};
    for (const CASE& c : cases)
        EXPECT_DOUBLE_EQ(ParsePercent(c.text), c.fraction) << c.text;
    EXPECT_EQ(FormatPercent(0.15), "15");
    EXPECT_EQ(FormatPercent(0.125), "12.5");
    // 0.57 * 100 is slightly below 57 in a double, so cutting off the decimals would show 56.
    EXPECT_EQ(FormatPercent(0.57), "57");

    EXPECT_EQ(GetSubtypeNames(19).size(), 4u);
    EXPECT_EQ(GetSubtypeNames(17).front(), "All Locales");
    // A number without subtypes gives an empty list.
    EXPECT_TRUE(GetSubtypeNames(25).empty());

    auto* sum = static_cast<CBudgetSumAcct*>(TopLevel(budget, "TOTAL ABOVE THE LINE"));
    ASSERT_NE(sum, nullptr);
    CBudgetAcct* start = nullptr;
    CBudgetAcct* end = nullptr;
    ASSERT_TRUE(sum->GetRange(start, end));
    // The expected text is built from the range itself, so it does not depend on the account
    // numbers of the default chart.
    EXPECT_EQ(GetSumRangeLine(sum), "Sum Range:  " + start->GetFullNumber() + "-" + end->GetFullNumber());
    EXPECT_EQ(GetSumRangeLine(nullptr), "Sum Range:  Empty");

    const std::vector<CString> refs = GetReferenceChoices(Child(Story(), "15"));
    EXPECT_FALSE(refs.empty());
    // An account must not be offered as its own reference, as its percentage would then depend on
    // itself.
    for (const CString& r : refs)
        EXPECT_NE(r, Child(Story(), "15")->GetDescription());
}
