/*
 * Turns fringes, tokens and accounts into the texts that lists and dialogs show, and checks what
 * was typed into the fringe and token forms. A form copies the edited item into public text
 * fields; Check then trims and tests these, stops at the first failure and leaves its message
 * behind. The account lists walk the chart depth-first through WalkChart and build rows of
 * formatted amounts. Totals depend on which budget is active, so the list functions activate
 * theirs before they ask an account for anything. Two of them put the former active budget back
 * through ActiveFor, while ResourceAcctRows leaves its own active.
 */
#include "budget/BudgetPageForms.h"

#include "budget/CBudget.h"
#include "budget/CBudgetAcct.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetComponentList.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CExpParser.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "budget/FRINGE.h"
#include "platform/base/CharClass.h"

#include <climits>
#include <cstdlib>

namespace budgetpages {

namespace {

// Equal names: the same length and the same letters whatever their case.
bool SameName(const CString& a, const CString& b) { return a.GetLength() == b.GetLength() && a.CompareNoCase(b) == 0; }

// An account without a number shows a dash between blanks, so the column is not left empty.
CString AccountNumber(const CBudgetAcct* account)
{
    const CString number = account->GetFullNumber();
    return number.IsEmpty() ? CString(" - ") : number;
}

// The account itself says which of its columns holds the description, so this works for the
// different account types.
CString AccountDescription(const CBudgetAcct* account) { return account->GetColumnText(account->GetStretchColumn()); }

// Depth-first over the chart in list order, into parent accounts (type 3) only.
void WalkChart(const CBudgetAcctList& list, const std::function<void(CBudgetAcct*)>& visit)
{
    // The account is still used after its visit: its type is read and the walk moves on from it. A
    // visit must therefore not remove or free the account it is given.
    for (CBudgetAcct* a = list.GetFirst(); a; a = list.GetNext(a)) {
        visit(a);
        if (a->GetType() == CBudgetAcct::TYPE_PARENT)
            WalkChart(static_cast<CBudgetParentAcct*>(a)->OwnChildren(), visit);
    }
}

// The budget is the active one while the object lives; the one before is active again after.
class ActiveFor {
public:
    // Activate hands back the budget it displaced, or null when none was active. When this budget
    // was active already, nothing is switched and nothing is undone later.
    explicit ActiveFor(CBudget& budget) : m_budget(budget), m_was(budget.IsActive())
    {
        if (!m_was)
            m_before = budget.Activate();
    }
    ~ActiveFor()
    {
        if (m_was)
            return;
        // Activating the former budget also deactivates this one, so Deactivate is called directly
        // only when no budget was active before.
        if (m_before)
            m_before->Activate();
        else
            m_budget.Deactivate();
    }

private:
    CBudget& m_budget;
    bool m_was;
    // Stays null both when the budget was active already and when none was; m_was tells the two
    // apart.
    CBudget* m_before = nullptr;
};

// The number at the start of the text (0 when it starts with none).
double LeadingNumber(const CString& text) { return std::strtod(text.GetString(), nullptr); }

// Reads leading digits only, so "12 days" gives 12 and text without a number gives 0. Values
// outside int are held at its limits: "3000000000" gives INT_MAX instead of wrapping to a negative
// ceiling.
int LeadingInteger(const CString& text)
{
    const long long v = std::strtoll(text.GetString(), nullptr, 10);
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
}

// Callers ask only when there is at least one user, so the wording needs just the singular and the
// plural.
CString RenameQuestion(const char* what, int users)
{
    return CString::Formatted("This %s is used by %d account", what, users) + (users > 1 ? "s" : "") +
           ".  Are you sure you wish to change its name?";
}

} // namespace

// %g drops trailing zeros and keeps six significant digits: 0.0765 gives "7.65%" and 0.5 gives
// "50%".
CString FormatPercent(double fraction) { return CString::Formatted("%g%%", fraction * 100); }

// The index is 0-based, so index 0 shows as "01".
std::array<CString, 5> FringeRowTexts(const FRINGE& fringe, int index)
{
    return {CString::Formatted("%02d", index + 1), fringe.name, FormatPercent(fringe.percent),
            fringe.ceiling ? CString::Formatted("%d", fringe.ceiling) : CString("-"), fringe.description};
}

// A token in the plain value state has no formula to show; its number is set by name from the
// budget's day counts.
bool IsHardwired(const CExpToken& token) { return token.GetState() == CExpToken::STATE_VALUE; }

// An error state takes over two columns: "ERR" replaces the value and the parser's text replaces
// the description. The name and formula stay, so the faulty token can still be recognised.
std::array<CString, 4> TokenRowTexts(const CExpToken& token)
{
    const bool error = token.IsError();
    return {token.GetName(), IsHardwired(token) ? CString("*") : token.GetFormula(),
            error ? CString("ERR") : CString::Formatted("%d", token.GetValue()),
            error ? CExpParser::GetErrorText(token.GetState()) : token.GetDescription()};
}

// ---- the fringe dialog

CFringeForm::CFringeForm(const CBudget& budget, const FRINGE* edited) : m_budget(budget), m_edited(edited)
{
    if (!edited) {
        percent = "0%";
        return;
    }
    name = edited->name;
    percent = FormatPercent(edited->percent);
    // A ceiling of 0 means none and leaves the field empty, which Check reads back as 0.
    if (edited->ceiling)
        ceiling = CString::Formatted("%u", unsigned(edited->ceiling));
    description = edited->description;
}

// Returns false so that a check can refuse and leave in one statement.
bool CFringeForm::Refuse(const char* message, int field)
{
    m_message = message;
    m_field = field;
    return false;
}

bool CFringeForm::Check(const ASK& ask)
{
    m_message.Empty();
    name.Trim();
    if (name.IsEmpty())
        return Refuse("Please provide a name for the fringe", FIELD_NAME);
    // A change of case alone is a rename too: the accounts show the new spelling.
    if (m_edited && name != m_edited->name) {
        // Users are counted under the old name, since that is the one the accounts still hold.
        const int users = m_budget.CountFringeUsers(m_edited->name);
        // A missing ask function counts as a No, so a fringe in use is never renamed without an
        // answer.
        if (users > 0 && !(ask && ask(RenameQuestion("fringe", users)))) {
            name = m_edited->name;
            return Refuse("", FIELD_NAME);
        }
    }
    // The edited fringe is skipped by address, not by name. The form must be given the fringe
    // object from the budget's own list; a copy would clash with its original.
    for (const FRINGE* f : m_budget.GetFringes())
        if (f != m_edited && SameName(f->name, name))
            return Refuse("Fringe name already in use", FIELD_NAME);
    // An empty or non-numeric ceiling reads as 0, that is, no ceiling.
    const int newCeiling = LeadingInteger(ceiling);
    if (newCeiling < 0)
        return Refuse("Ceiling can't be negative", FIELD_CEILING);
    // Parsing stops at the percent sign, so "7.65%" and "7.65" both give 0.0765. Exactly 100 gives
    // 1 and is accepted.
    const double fraction = LeadingNumber(percent) / 100;
    if (fraction < 0)
        return Refuse("Percent can't be negative", FIELD_PERCENT);
    if (fraction > 1)
        return Refuse("Percent can't exceed 100", FIELD_PERCENT);
    description.Trim();
    // The values are set only after the last check, so a refusal leaves them as they were. The
    // name may have been trimmed or put back by then.
    percentValue = fraction;
    ceilingValue = newCeiling;
    return true;
}

// ---- the token dialog

CTokenForm::CTokenForm(const CBudget& budget, const CExpToken* edited) : m_budget(budget), m_edited(edited)
{
    if (!edited) {
        formula = "0";
        return;
    }
    name = edited->GetName();
    description = edited->GetDescription();
    formula = edited->GetFormula();
}

bool CTokenForm::Refuse(const char* message)
{
    m_message = message;
    return false;
}

// Checks run from the rename question through the form of the name to its uniqueness. Unlike the
// fringe form, a change of case alone asks nothing here.
bool CTokenForm::Check(const ASK& ask)
{
    m_message.Empty();
    name.Trim();
    if (name.IsEmpty())
        return Refuse("Please provide a name for the token");
    if (m_edited && name.CompareNoCase(m_edited->Name()) != 0) {
        const int users = m_budget.CountTokenUsers(m_edited->Name());
        // As with fringes, no ask function means No, and the old name returns to the field with an
        // empty message.
        if (users > 0 && !(ask && ask(RenameQuestion("token", users)))) {
            name = m_edited->GetName();
            return Refuse("");
        }
    }
    if (name[0] != '@')
        return Refuse("Tokens must begin with @");
    if (name.GetLength() < 2)
        return Refuse("Token name too short");
    // Starts at 1 because the leading @ has been checked. "@Rate1" passes, while "@Rate 1" and
    // "@Rate@1" are refused with messages of their own before the general letters-and-digits test.
    for (int i = 1; i < name.GetLength(); i++) {
        const char ch = name[i];
        if (ch == '@')
            return Refuse("Invalid token name");
        if (ch == ' ')
            return Refuse("Tokens can't contain spaces");
        if (!IsCharClass(ch, CC_ALNUM))
            return Refuse("Tokens can only contain letters and digits");
    }
    const CExpTokenList* tokens = m_budget.GetTokenList();
    for (int i = 0; tokens && i < tokens->GetCount(); i++) {
        const CExpToken* t = tokens->GetAt(i);
        // Compared by address, so the edited token must be the object in the budget's list for its
        // own name not to count as taken.
        if (t != m_edited && SameName(t->Name(), name))
            return Refuse("Token name already in use");
    }
    description.Trim();
    // The formula only loses its outer blanks here; a true result does not tell whether it can be
    // evaluated.
    formula.Trim();
    return true;
}

// ---- account lists

std::vector<ACCT_ROW> FringeAcctRows(CBudget& budget, const FRINGE& fringe)
{
    std::vector<ACCT_ROW> rows;
    // Declared before the totals pass, so it is destroyed after it: the pass ends while this
    // budget is still active.
    ActiveFor active(budget);
    CBudgetAcct::TotalsPass pass;
    LONGLONG fringeable = 0, fringes = 0;
    WalkChart(*budget.GetTopLevel(), [&](CBudgetAcct* a) {
        if (!a->AppliesFringe(fringe.name))
            return;
        ACCT_ROW row{a, {AccountNumber(a), AccountDescription(a)}};
        // Excluded accounts are listed but add nothing to either sum.
        if (a->IsExcluded()) {
            row.texts.insert(row.texts.end(), {CString(), CString(), CString("Excluded")});
        } else {
            const LONGLONG base = a->GetFringeBase(fringe);
            // The share is truncated to a whole amount per account, and the sum adds the truncated
            // shares. Two accounts with a base of 1001 at 0.0765 give 76 each and a total of 152,
            // not the 153 that 2002 would give.
            const auto amount = LONGLONG(double(base) * fringe.percent);
            fringeable += base;
            fringes += amount;
            row.texts.insert(row.texts.end(), {CBudget::FormatAmount(a->GetTotal(), true),
                                               CBudget::FormatAmount(base, true), CBudget::FormatAmount(amount, true)});
        }
        rows.push_back(std::move(row));
    });
    // The closing row has a null account, so code acting on a chosen row must test for it.
    rows.push_back({nullptr,
                    {CString(), "Total " + fringe.name, CString(), CBudget::FormatAmount(fringeable, true),
                     CBudget::FormatAmount(fringes, true)}});
    return rows;
}

std::vector<ACCT_ROW> TokenAcctRows(CBudget& budget, const char* tokenName)
{
    std::vector<ACCT_ROW> rows;
    ActiveFor active(budget);
    CBudgetAcct::TotalsPass pass;
    WalkChart(*budget.GetTopLevel(), [&](CBudgetAcct* a) {
        // The type is tested before the cast, as only leaf accounts have components to search.
        if (a->GetType() == CBudgetAcct::TYPE_LEAF && static_cast<CBudgetLeafAcct*>(a)->Components().UsesToken(tokenName))
            rows.push_back({a, {AccountNumber(a), AccountDescription(a), CBudget::FormatAmount(a->GetTotal(), true)}});
    });
    return rows;
}

std::vector<ACCT_ROW> ResourceAcctRows(CBudget& budget, const CString& category, int subtype)
{
    std::vector<ACCT_ROW> rows;
    // The displaced budget that Activate returns is dropped, so a caller that needs it active
    // again must remember it beforehand.
    if (!budget.IsActive())
        budget.Activate();
    CBudgetAcct::TotalsPass pass;
    WalkChart(*budget.GetTopLevel(), [&](CBudgetAcct* a) {
        if (a->GetType() != CBudgetAcct::TYPE_RESOURCE)
            return;
        auto* r = static_cast<CBudgetResourceAcct*>(a);
        // Both the category and the subtype must match; the subtype is compared as it is, with no
        // value standing for all of them.
        if (r->GetCategoryName().CompareNoCase(category) != 0 || r->m_subtype != subtype)
            return;
        rows.push_back({a,
                        {AccountNumber(a) + (r->m_assocCost ? " *" : ""), AccountDescription(a),
                         CBudget::FormatAmount(a->GetTotal(), true)}});
    });
    return rows;
}

std::vector<CString> ResourceSubtypeNames(int category)
{
    if (category == 17 || category == 18)
        return {"All Locales", "Stage", "Local", "Remote"};
    if (category == 19)
        return {"All Player Types", "Principal Players", "Supporting Players", "Day Players"};
    return {};
}

} // namespace budgetpages
