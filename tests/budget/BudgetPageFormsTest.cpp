// The fringe and token dialogs' checks in their order, and the account lists of the fringe,
// token and resource-account pages, on the default chart of a fake unit.
#include "BudgetFakes.h"
#include "ChartFigures.h"

#include "budget/BudgetPageForms.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "budget/FRINGE.h"

#include <gtest/gtest.h>

using namespace budgetpages;
using chartfigures::Child;
using chartfigures::SetFlat;
using chartfigures::TopLevel;

namespace {

// Two units, so that a test can make the other budget the active one. The document is declared
// before the references because members are initialised in that order, and both references come
// from its AddUnit. The second Activate leaves `budget` as the one the tests start with.
struct PageFormsFixture : ::testing::Test {
    PageFormsFixture() : budget(doc.AddUnit("First Unit").Budget()), other(doc.AddUnit("Second Unit").Budget())
    {
        other.Activate();
        budget.Activate();
    }
    ~PageFormsFixture() override { budget.Deactivate(); }
    FRINGE* Fringe(const char* name) { return budget.FindFringe(name); }
    // Builds a token with new and hands it to the budget's token list; the tests never delete it.
    // The tokens are evaluated again after the insertion, so that formulas and row texts see the
    // new one.
    CExpToken* AddToken(const char* name, const char* formula)
    {
        auto* token = new CExpToken;
        token->SetName(name);
        token->SetFormula(formula);
        budget.GetTokenList()->Insert(token);
        budget.ReevaluateTokens();
        return token;
    }
    FakeDocument doc;
    CBudget& budget;
    CBudget& other;
};

// Answers every question with `answer` and keeps what it was asked.
struct Asker {
    bool answer = false;
    std::vector<CString> asked;
    ASK Ask()
    {
        // The function holds a pointer to this Asker, which must outlive it. It reads `answer` at
        // the time of the question, so a test can change the reply between two checks of the same
        // form.
        return [this](const CString& q) {
            asked.push_back(q);
            return answer;
        };
    }
};

} // namespace

// Each row is a fresh Add form with one set of entries; a null message marks a row that must pass.
// Where two entries are bad, the row shows which is reported: "-1" with a ceiling of "-5" gives
// the ceiling's message.
TEST_F(PageFormsFixture, FringeForm_ChecksInOrder)
{
    struct Case {
        const char* name;
        const char* percent;
        const char* ceiling;
        const char* message;
        int field;
    } cases[] = {
        {"  ", "5%", "", "Please provide a name for the fringe", CFringeForm::FIELD_NAME},
        {"fica", "5%", "", "Fringe name already in use", CFringeForm::FIELD_NAME},
        {"Bonus", "5%", "-100", "Ceiling can't be negative", CFringeForm::FIELD_CEILING},
        {"Bonus", "-1", "", "Percent can't be negative", CFringeForm::FIELD_PERCENT},
        {"Bonus", "100.5%", "", "Percent can't exceed 100", CFringeForm::FIELD_PERCENT},
        // The ceiling is looked at before the percent.
        {"Bonus", "-1", "-5", "Ceiling can't be negative", CFringeForm::FIELD_CEILING},
        {"Bonus", "100", "", nullptr, 0},
        {" Bonus ", "abc", "2500", nullptr, 0},
    };
    for (const Case& c : cases) {
        // The three entries joined by bars name the failing row in the test output.
        SCOPED_TRACE(CString(c.name) + "|" + c.percent + "|" + c.ceiling);
        CFringeForm form(budget, nullptr);
        EXPECT_EQ(form.GetCaption(), "Add Fringe");
        EXPECT_EQ(form.percent, "0%");
        form.name = c.name;
        form.percent = c.percent;
        form.ceiling = c.ceiling;
        // No question function is needed here: a new fringe has no old name to change, so nothing
        // is asked.
        const bool ok = form.Check(nullptr);
        EXPECT_EQ(ok, c.message == nullptr);
        // The message and field are compared for refused rows alone; the field tells which entry
        // the message is about.
        if (c.message) {
            EXPECT_EQ(form.GetMessage(), c.message);
            EXPECT_EQ(form.GetField(), c.field);
        }
    }
    // The percent is typed as a number of percent and kept as a fraction, so "100" without its
    // sign becomes 1.0. An empty ceiling becomes 0.
    CFringeForm full(budget, nullptr);
    full.name = "Bonus";
    full.percent = "100";
    ASSERT_TRUE(full.Check(nullptr));
    EXPECT_DOUBLE_EQ(full.percentValue, 1.0);
    EXPECT_EQ(full.ceilingValue, 0);
    // A passed check writes the trimmed name back into the form. A percent that isn't a number is
    // taken as 0 and not refused, so "abc" passes with 0.0.
    CFringeForm trimmed(budget, nullptr);
    trimmed.name = " Bonus ";
    trimmed.percent = "abc";
    trimmed.ceiling = "2500";
    ASSERT_TRUE(trimmed.Check(nullptr));
    EXPECT_EQ(trimmed.name, "Bonus");
    EXPECT_DOUBLE_EQ(trimmed.percentValue, 0.0);
    EXPECT_EQ(trimmed.ceilingValue, 2500);
}

TEST_F(PageFormsFixture, FringeForm_EditShowsValuesAndAsksBeforeARename)
{
    FRINGE* fica = Fringe("FICA");
    ASSERT_TRUE(fica);
    const int users = budget.CountFringeUsers("FICA");
    // More than one user is required because the question below is expected with the plural
    // "accounts".
    ASSERT_GT(users, 1);
    CFringeForm form(budget, fica);
    EXPECT_EQ(form.GetCaption(), "Edit Fringe");
    EXPECT_EQ(form.name, "FICA");
    EXPECT_EQ(form.percent, "7.65%");
    EXPECT_EQ(form.ceiling, "64500");
    // A fringe with no ceiling shows an empty field here, while its row in the fringe list shows
    // "-".
    EXPECT_EQ(CFringeForm(budget, Fringe("IATSE")).ceiling, "");

    // A rename asks; No puts the old name back.
    Asker asker;
    form.name = "Social Security";
    EXPECT_FALSE(form.Check(asker.Ask()));
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0], CString::Formatted("This fringe is used by %d accounts.  Are you sure you wish to "
                                                 "change its name?",
                                                 users));
    // A declined rename fails the check without a message, so a caller has to tell it from a
    // refusal by the empty text.
    EXPECT_EQ(form.name, "FICA");
    EXPECT_EQ(form.GetMessage(), "");
    // Only the case changes: it asks like any rename and is no clash with itself.
    form.name = "fica";
    EXPECT_FALSE(form.Check(asker.Ask()));
    EXPECT_EQ(asker.asked.size(), 2u);
    // The same asker now says Yes. The name is typed again first, because the No before it has put
    // "FICA" back.
    asker.answer = true;
    form.name = "fica";
    EXPECT_TRUE(form.Check(asker.Ask()));
    // Unchanged asks nothing.
    CFringeForm same(budget, fica);
    // The null question function shows that an untouched name never gets as far as asking.
    EXPECT_TRUE(same.Check(nullptr));

    form.name = "FUI"; // Yes, then the clash with another fringe still refuses it.
    EXPECT_FALSE(form.Check(asker.Ask()));
    EXPECT_EQ(form.GetMessage(), "Fringe name already in use");
}

// Each name breaks one rule, and the last two pass. "@RATE" clashes with the token added here and
// "@shootdays" with one that the budget already has, so names are compared without regard to case.
TEST_F(PageFormsFixture, TokenForm_RefusesBadNames)
{
    AddToken("@Rate", "100");
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"", "Please provide a name for the token"},
        {"Rate", "Tokens must begin with @"},
        {"@", "Token name too short"},
        {"@a@b", "Invalid token name"},
        {"@Day Rate", "Tokens can't contain spaces"},
        {"@Day_Rate", "Tokens can only contain letters and digits"},
        {"@shootdays", "Token name already in use"},
        {"@RATE", "Token name already in use"},
        {" @Day2 ", nullptr},
        {"@Caf\xe9", nullptr}, // a letter of the code page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTokenForm form(budget, nullptr);
        EXPECT_EQ(form.formula, "0");
        form.name = c.name;
        EXPECT_EQ(form.Check(nullptr), c.message == nullptr);
        // A passed check leaves the message empty, so both outcomes are compared in one line.
        EXPECT_EQ(form.GetMessage(), c.message ? c.message : "");
    }
}

TEST_F(PageFormsFixture, TokenForm_RenameOfAUsedTokenAsks)
{
    CExpToken* rate = AddToken("@Rate", "100");
    CBudgetAcct* line = Child(TopLevel(budget, "Screenplay, Story & Rights"), "15");
    // The formula makes this account the one user of @Rate, with an amount of 100 * 2 = 200, which
    // the account row at the end shows.
    SetFlat(line, "@Rate*2");
    // The token's own name, "@" and all, finds its users (the delete and rename questions,
    // "View Accounts").
    EXPECT_EQ(budget.CountTokenUsers("@Rate"), 1);
    EXPECT_EQ(budget.CountTokenUsers("@Fee"), 0);
    CTokenForm form(budget, rate);
    EXPECT_EQ(form.GetCaption(), "Edit Token");
    EXPECT_EQ(form.formula, "100");
    Asker asker;
    // Unlike the fringe form, the token form asks nothing when only the case changes.
    form.name = "@rate";
    EXPECT_TRUE(form.Check(asker.Ask()));
    EXPECT_TRUE(asker.asked.empty());
    form.name = "@Fee";
    EXPECT_FALSE(form.Check(asker.Ask()));
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0], "This token is used by 1 account.  Are you sure you wish to change its name?");
    // No brings back the token's own name, "@Rate", and not "@rate", which the form held after the
    // check before.
    EXPECT_EQ(form.name, "@Rate");

    // The one user gives one row: the token's rows have no total line after them, as those of a
    // fringe do. The row points back to its account and carries the full number and the formatted
    // amount.
    const std::vector<ACCT_ROW> rows = TokenAcctRows(budget, "@Rate");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].account, line);
    EXPECT_EQ(rows[0].texts[0], line->GetFullNumber());
    EXPECT_EQ(rows[0].texts[2], CBudget::FormatAmount(200, true));
}

TEST_F(PageFormsFixture, RowTexts_FringesAndTokens)
{
    // The second argument is a position counted from 0; the row shows it counted from 1 and padded
    // to two digits, so 0 gives "01".
    const auto fica = FringeRowTexts(*Fringe("FICA"), 0);
    EXPECT_EQ(fica[0], "01");
    EXPECT_EQ(fica[2], "7.65%");
    EXPECT_EQ(fica[3], "64500");
    EXPECT_EQ(FringeRowTexts(*Fringe("IATSE"), 9)[3], "-");

    CExpTokenList* tokens = budget.GetTokenList();
    // The first token of the list shows "*" where the token added below shows its formula.
    const auto shoot = TokenRowTexts(*tokens->GetAt(0));
    EXPECT_EQ(shoot[1], "*");
    // A token that names itself can't be worked out. Its row still shows the formula, with "ERR"
    // for the value and the reason in the last text.
    CExpToken* loop = AddToken("@Loop", "@Loop+1");
    const auto looped = TokenRowTexts(*loop);
    EXPECT_EQ(looped[1], "@Loop+1");
    EXPECT_EQ(looped[2], "ERR");
    EXPECT_EQ(looped[3], "CIRCULAR REFERENCE");
}

TEST_F(PageFormsFixture, FringeAcctRows_AmountsExcludedAndTotals)
{
    CBudgetAcct* story = TopLevel(budget, "Screenplay, Story & Rights");
    CBudgetAcct* line = Child(story, "15");
    SetFlat(line, "100000");
    // The other budget is made active so that FringeAcctRows has to work on a budget that isn't,
    // and must put the active one back afterwards.
    budget.Deactivate();
    other.Activate();

    FRINGE* wga = Fringe("WGA");
    std::vector<ACCT_ROW> rows = FringeAcctRows(budget, *wga);
    EXPECT_TRUE(other.IsActive()); // the budget active before is active again
    // At least the changed account's row and the total row after it.
    ASSERT_GE(rows.size(), 2u);
    const ACCT_ROW* found = nullptr;
    for (const ACCT_ROW& r : rows)
        found = r.account == line ? &r : found;
    // Stops here if the account has no row, since the lines below read through the pointer.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->texts[2], CBudget::FormatAmount(100000, true));
    EXPECT_EQ(found->texts[3], CBudget::FormatAmount(100000, true));
    // 12500 is 12.5% of the 100000 put on the line. The same two amounts come back in the total,
    // so no other account adds to it.
    EXPECT_EQ(found->texts[4], CBudget::FormatAmount(12500, true));
    // The total is the last row and has no account, so code that walks the rows must allow for a
    // null pointer.
    const ACCT_ROW& total = rows.back();
    EXPECT_EQ(total.account, nullptr);
    EXPECT_EQ(total.texts[1], "Total WGA");
    EXPECT_EQ(total.texts[3], CBudget::FormatAmount(100000, true));
    EXPECT_EQ(total.texts[4], CBudget::FormatAmount(12500, true));

    // Excluding the line clears its amount and puts "Excluded" in place of the fringe. The total
    // falls to 0, as this was the one line with an amount. The rows have to be fetched again,
    // because they are copies of the texts at the time of the call.
    line->SetExcluded(true);
    rows = FringeAcctRows(budget, *wga);
    for (const ACCT_ROW& r : rows)
        if (r.account == line) {
            EXPECT_EQ(r.texts[2], "");
            EXPECT_EQ(r.texts[4], "Excluded");
        }
    EXPECT_EQ(rows.back().texts[4], CBudget::FormatAmount(0, true));
}

TEST_F(PageFormsFixture, ResourceAcctRows_ByCategoryAndSubtype)
{
    // The cast accounts of principal players; the location accounts are associated costs.
    const std::vector<ACCT_ROW> cast = ResourceAcctRows(budget, "cast", 1);
    ASSERT_FALSE(cast.empty());
    for (const ACCT_ROW& r : cast)
        EXPECT_EQ(r.texts[0].Find('*'), -1);
    const std::vector<ACCT_ROW> locations = ResourceAcctRows(budget, "Location", 0);
    ASSERT_FALSE(locations.empty());
    // The " *" after the number marks an account of associated costs; the cast rows above must not
    // have it.
    EXPECT_EQ(locations[0].texts[0].Right(2), " *");
    // Props has accounts under 0 but none under 2, so a subtype without accounts gives an empty
    // list, without a total row.
    EXPECT_TRUE(ResourceAcctRows(budget, "Props", 2).empty());
    EXPECT_FALSE(ResourceAcctRows(budget, "Props", 0).empty());

    EXPECT_EQ(ResourceSubtypeNames(18)[1], "Stage");
    EXPECT_EQ(ResourceSubtypeNames(19)[3], "Day Players");
    // A kind without subtypes gives an empty list, so callers must check the size before they
    // index it.
    EXPECT_TRUE(ResourceSubtypeNames(0).empty());
}
