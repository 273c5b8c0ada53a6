/*
 * Holds one budget's fringes, tokens, expression parser and account tree, and controls which
 * budget is the active one. Activation deactivates the former budget, recomputes the unit's days,
 * feeds them to the hardwired tokens and then re-evaluates the token formulas, in that order.
 * Deactivation frees the unit's resource days and invalidates the resource accounts. The rest
 * walks the account tree to count users, collect totals and check integrity, formats amounts, and
 * stores the budget's parts in a fixed sequence.
 */
#include "budget/CBudget.h"

#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "budget/IBudgetDocument.h"
#include "budget/IBudgetUnit.h"
#include "common/ArchiveHelpers.h"
#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "platform/base/CArchive.h"

#include <climits>
#include <cmath>


// At most one budget is active at a time; null means none. It is a plain pointer, so a budget has
// to clear it before it goes away, which the destructor does through Deactivate.
CBudget* CBudget::s_active = nullptr;
// Raised and lowered together with s_active, so switching budgets leaves it unchanged.
int CBudget::s_activations = 0;

// The order is shared by position with the descriptions in AddHardwiredTokens and the values in
// SetHardwiredTokenValues. Adding or moving a name means changing all three alike.
const char* const CBudget::HardwiredTokenNames[HARDWIRED_TOKENS] = {
    "@ShootDays", "@StudioDays", "@LocDays", "@Holidays", "@TravelDays",
    "@Weekdays",  "@DaysOff",    "@DaySpan", "@DaySpanAll",
};

CBudget::CBudget(IBudgetUnit* unit, IBudgetDocument* document)
    : m_tokens(std::make_unique<CExpTokenList>()), m_document(document), m_unit(unit)
{
    // The parser only borrows the token list, so it is pointed at it after the list has been made
    // and filled. Day values are not set here; they come with Activate.
    m_root = std::make_unique<CBudgetParentAcct>(this);
    AddHardwiredTokens();
    m_parser.SetTokenList(m_tokens.get());
    m_parser.EnableCache(true);
}

CBudget::~CBudget()
{
    // Must come first: deactivation still walks the account tree to invalidate resource accounts.
    // The parser is then detached before the token list it points to is destroyed.
    Deactivate();
    ReleaseFringeList(m_fringes);
    m_root.reset();
    m_parser.SetTokenList(nullptr);
    m_tokens.reset();
}

// The root is a hidden parent whose children are the top-level accounts; the list belongs to it
// and lives as long as it does.
CBudgetAcctList* CBudget::GetTopLevel() const { return &m_root->OwnChildren(); }

// Without a document there is no source of ids, and the result is 0.
int CBudget::NewBudgetId() const { return m_document ? m_document->NewBudgetId() : 0; }

// The caller becomes owner of the old list, which allows it to be put back later. A null list
// changes nothing and returns null. The parser must be redirected here, or it would go on using a
// list the caller may free. Formulas are not re-evaluated by this call.
std::unique_ptr<CExpTokenList> CBudget::ReplaceTokenList(std::unique_ptr<CExpTokenList> list)
{
    if (!list)
        return nullptr;
    std::unique_ptr<CExpTokenList> old = std::move(m_tokens);
    m_tokens = std::move(list);
    m_parser.SetTokenList(m_tokens.get());
    CExpTokenList::TouchNames();
    return old;
}

// ---- activation

CBudget* CBudget::Activate()
{
    // Null when no other budget was active, and also when this one already was.
    CBudget* previous = nullptr;
    if (s_active != this) {
        if (s_active) {
            previous = s_active;
            previous->Deactivate();
        }
        ++s_activations;
        s_active = this;
    }
    // From here on the steps run even if the budget was active already, so a repeated call
    // refreshes days, hardwired values and token results.
    if (m_document)
        m_document->EnsureDefaultBudgets();
    InvalidateResourceAccts();
    if (m_unit) {
        m_unit->ComputeDays();
        m_unit->BuildResourceDays();
    }
    // Needs the days computed just above, and must precede re-evaluation because formulas may
    // refer to the hardwired tokens.
    SetHardwiredTokenValues();
    ReevaluateTokens();
    return previous;
}

void CBudget::Deactivate()
{
    // A budget that is not active must not clear another's activation, so calling this at any time
    // is harmless to the active one.
    if (s_active != this)
        return;
    s_active = nullptr;
    --s_activations;
    if (m_unit)
        m_unit->FreeResourceDays();
    InvalidateResourceAccts();
}

// ---- tokens

void CBudget::AddHardwiredTokens()
{
    static const char* const descriptions[HARDWIRED_TOKENS] = {
        "Number of shooting days for this unit.",
        "Number of shooting days in the studio zone for this unit.",
        "Number of shooting days on location for this unit.",
        "Number of holidays for this unit (excludes weekends).",
        "Number of travel days for this unit.",
        "@ShootDays+@Holidays+@TravelDays",
        "Holidays plus weekend days for this unit.",
        "Total span of days for this unit, including weekends.",
        "Total span of days for all units.",
    };
    for (int i = 0; i < HARDWIRED_TOKENS; ++i)
        if (CExpToken* token = m_tokens->Create(HardwiredTokenNames[i], descriptions[i]))
            m_tokens->Insert(token);
}

void CBudget::SetHardwiredTokenValues()
{
    BUDGET_DAYS d;
    if (m_unit)
        d = m_unit->GetBudgetDays();
    // Day counts are small; the sums are formed wide and held within range all the same.
    auto clamp = [](LONGLONG v) { return int(std::max<LONGLONG>(INT_MIN, std::min<LONGLONG>(INT_MAX, v))); };
    // Widened before adding, so two large int counts cannot overflow.
    const LONGLONG shoot = LONGLONG(d.location) + d.studio;
    // With 12 location, 8 studio, 1 holiday and 2 travel days over a span of 31, shooting days are
    // 20, weekdays 1 + 2 + 20 = 23, and days off 31 - 2 - 20 = 9.
    const int values[HARDWIRED_TOKENS] = {
        clamp(shoot),
        d.studio,
        d.location,
        d.holidays,
        d.travel,
        clamp(LONGLONG(d.holidays) + d.travel + shoot),
        clamp(LONGLONG(d.span) - d.travel - shoot),
        d.span,
        m_document ? m_document->GetDaySpanAll() : 0,
    };
    // Set by name, so the tokens need not keep their positions in the list.
    for (int i = 0; i < HARDWIRED_TOKENS; ++i)
        m_tokens->SetValueOf(HardwiredTokenNames[i], values[i]);
}

void CBudget::ReevaluateTokens() { m_tokens->ReevaluateAll(m_parser); }

// Silent for a null token and for one that evaluated without error.
void CBudget::ShowTokenError(const CExpToken* token) const
{
    if (token && token->IsError())
        CExpParser::ShowError(token->GetState(), token->GetFormula());
}

// Counts accounts, not uses: a leaf with three components naming the token adds 1. Parents only
// pass the search on to their children.
static int CountTokenUsersIn(const CBudgetAcctList& list, const char* name)
{
    int count = 0;
    for (CBudgetAcct* a = list.GetFirst(); a; a = list.GetNext(a)) {
        if (a->GetType() == CBudgetAcct::TYPE_LEAF) {
            if (static_cast<CBudgetLeafAcct*>(a)->Components().UsesToken(name))
                ++count;
        } else if (a->GetType() == CBudgetAcct::TYPE_PARENT) {
            count += CountTokenUsersIn(static_cast<CBudgetParentAcct*>(a)->OwnChildren(), name);
        }
    }
    return count;
}

int CBudget::CountTokenUsers(const char* tokenName) const { return CountTokenUsersIn(*GetTopLevel(), tokenName); }

static int CountFringeUsersIn(const CBudgetAcctList& list, const char* name)
{
    int count = 0;
    for (CBudgetAcct* a = list.GetFirst(); a; a = list.GetNext(a)) {
        // Any account type may apply a fringe, so a parent can count itself as well as the
        // children searched below.
        if (a->AppliesFringe(name))
            ++count;
        if (a->GetType() == CBudgetAcct::TYPE_PARENT)
            count += CountFringeUsersIn(static_cast<CBudgetParentAcct*>(a)->OwnChildren(), name);
    }
    return count;
}

int CBudget::CountFringeUsers(const char* fringeName) const { return CountFringeUsersIn(*GetTopLevel(), fringeName); }

// A negative category matches every resource account reached; otherwise the category must match,
// and the associated cost's name too when one is given. Only direct children of top-level parents
// are visited.
void CBudget::InvalidateResourceAccts(int category, const char* assocName)
{
    const CBudgetAcctList* top = GetTopLevel();
    for (CBudgetAcct* a = top->GetFirst(); a; a = top->GetNext(a)) {
        if (a->GetType() != CBudgetAcct::TYPE_PARENT)
            continue;
        const CBudgetAcctList& children = static_cast<CBudgetParentAcct*>(a)->OwnChildren();
        for (CBudgetAcct* c = children.GetFirst(); c; c = children.GetNext(c)) {
            if (c->GetType() != CBudgetAcct::TYPE_RESOURCE)
                continue;
            auto* resource = static_cast<CBudgetResourceAcct*>(c);
            if (category >= 0 && (resource->GetCategoryIndex() != category ||
                                  (assocName && resource->GetAssocCostName() != assocName)))
                continue;
            resource->Invalidate();
        }
    }
}

// One total per top-level account in list order, sums and other computed types included, so adding
// them up can count amounts twice.
std::vector<LONGLONG> CBudget::GetTopSheetTotals() const
{
    CBudgetAcct::TotalsPass pass;
    std::vector<LONGLONG> totals;
    const CBudgetAcctList* top = GetTopLevel();
    for (CBudgetAcct* a = top->GetFirst(); a; a = top->GetNext(a))
        totals.push_back(a->GetTotal());
    return totals;
}

bool CBudget::HoldsAmounts() const
{
    CBudgetAcct::TotalsPass pass;
    const CBudgetAcctList* top = GetTopLevel();
    // Production units are left out, and the search stops at the first total that is not 0.
    // Accounts of 500 and -500 therefore still count as holding amounts.
    for (CBudgetAcct* a = top->GetFirst(); a; a = top->GetNext(a))
        if (a->GetType() != CBudgetAcct::TYPE_UNIT && a->GetTotal() != 0)
            return true;
    return false;
}

// ---- texts

CString CBudget::FormatAmount(LONGLONG amount, bool money)
{
    // Decided on the amount before scaling: 0 gives an empty text, while 1 at a scalar of 0.5
    // truncates to 0 and still shows a digit.
    if (amount == 0)
        return CString();
    LONGLONG value = amount;
    if (money) {
        // Scaled in double precision and truncated toward zero; held within 64 bits.
        const double scaled = std::trunc(double(amount) * g_Settings.CrncyScalar);
        // Only NaN differs from itself. The bound of 9.2e18 lies just under the 64-bit limit, so
        // the conversion to an integer stays defined.
        if (!(scaled == scaled))
            value = 0;
        else if (scaled >= 9.2e18)
            value = LONGLONG(9.2e18);
        else if (scaled <= -9.2e18)
            value = -LONGLONG(9.2e18);
        else
            value = LONGLONG(scaled);
    }
    CString text = CString::Formatted("%lld", value);
    if (value > 999)
        for (int i = text.GetLength() - 3; i > 0; i -= 3)
            text.Insert(i, ',');
    // A symbol of 0 or a blank means that no symbol is shown.
    const int symbol = BYTE(g_Settings.CrncySymb);
    if (money && symbol != 0 && symbol != ' ' && !text.IsEmpty())
        text.Insert(0, char(symbol));
    return text;
}

CString CBudget::GetRangeText(const CBudgetAcct* first, const CBudgetAcct* last)
{
    if (!first || !last)
        return " (EMPTY RANGE!)";
    const CString a = first->GetColumnText(0);
    const CString b = last->GetColumnText(0);
    // Accounts 1100 and 1300 give " (Accts 1100-1300)"; equal column texts give the singular form.
    // The leading blank lets the result follow other text directly.
    if (a != b)
        return " (Accts " + a + "-" + b + ")";
    return " (Acct " + a + ")";
}

// ---- stored form and checks

void CBudget::Serialize(CArchive& ar)
{
    // The sequence is the file layout and serves both loading and storing; changing it would make
    // existing files unreadable.
    SerializeFringes(ar);
    m_tokens->Serialize(ar);
    m_root->Serialize(ar);
    SerializeExtensionBlock(ar);
}

// The tree's own check runs first, then each top-level account's, then the test of its type. The
// first problem found ends the check.
bool CBudget::IsCorrupt() const
{
    TraceStep("CBudget::IsCorrupt");
    if (m_root->IsCorrupt())
        return true;
    const CBudgetAcctList* top = GetTopLevel();
    for (CBudgetAcct* a = top->GetFirst(); a; a = top->GetNext(a)) {
        if (a->IsCorrupt())
            return true;
        switch (a->GetType()) {
        case CBudgetAcct::TYPE_PARENT:
        case CBudgetAcct::TYPE_UNIT:
        case CBudgetAcct::TYPE_FRINGE:
        case CBudgetAcct::TYPE_LEAF:
        case CBudgetAcct::TYPE_SUM:
        case CBudgetAcct::TYPE_PCNT:
            break;
        // A resource account is not allowed at top level, so its type lands here with the unknown
        // ones and is reported with its value.
        default:
            TraceStep("CBudget::IsCorrupt");
            ReportCorruptValue(100, "TYP", a->GetType());
            return true;
        }
    }
    return false;
}
