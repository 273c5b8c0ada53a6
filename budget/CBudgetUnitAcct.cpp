/*
 * Presents another unit's budget as one account of this budget. The unit is found by matching its
 * name with the description, and its top-level accounts stand in for the children. Totals and
 * fringe bases are computed inside an OtherBudgetScope, which switches the active budget and puts
 * it back afterwards. The account's own m_children is still stored and checked, but not shown.
 */
#include "budget/CBudgetUnitAcct.h"

#include "budget/CBudget.h"
#include "budget/IBudgetDocument.h"
#include "budget/IBudgetUnit.h"
#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "common/TextHelpers.h"
#include "platform/base/CArchive.h"

#include <algorithm>
#include <vector>

namespace {
// The budgets whose totals are being computed through unit accounts, outermost first.
std::vector<const CBudget*> g_chain;

// Enters the other budget for a computation: makes it active and remembers the chain;
// refuses a budget already in the chain, so that units naming each other end.
class OtherBudgetScope {
public:
    OtherBudgetScope(const CBudget* own, CBudget* other) : m_other(other)
    {
        // If A names B and B names A, the chain holds A and B when A is asked for again, so the
        // second entry is refused and the recursion ends.
        if (!other || other == own || std::find(g_chain.begin(), g_chain.end(), other) != g_chain.end()) {
            m_other = nullptr;
            return;
        }
        // In a nested computation the own budget is already last in the chain, entered by the
        // outer scope, and must not be pushed twice.
        m_pushedOwn = g_chain.empty() || g_chain.back() != own;
        if (m_pushedOwn)
            g_chain.push_back(own);
        g_chain.push_back(other);
        m_wasActive = other->IsActive();
        // An already active budget is left alone; otherwise the one it displaces is kept for the
        // destructor.
        m_previous = m_wasActive ? nullptr : other->Activate();
    }
    ~OtherBudgetScope()
    {
        if (!m_other)
            return;
        // Undoes the constructor in reverse. Entries are popped from the back, so scopes must end
        // in the opposite order to their start.
        if (!m_wasActive) {
            m_other->Deactivate();
            if (m_previous)
                m_previous->Activate();
        }
        g_chain.pop_back();
        if (m_pushedOwn)
            g_chain.pop_back();
    }
    bool IsEntered() const { return m_other != nullptr; }

private:
    CBudget* m_other;
    CBudget* m_previous = nullptr;
    bool m_wasActive = false;
    bool m_pushedOwn = false;
};
} // namespace

CBudgetUnitAcct::CBudgetUnitAcct(CBudget* budget) : CBudgetParentAcct(budget, TYPE_UNIT) {}

IBudgetUnit* CBudgetUnitAcct::GetUnit() const
{
    IBudgetDocument* document = m_budget ? m_budget->GetDocument() : nullptr;
    if (!document)
        return nullptr;
    for (int i = 0; i < document->GetUnitCount(); ++i) {
        IBudgetUnit* unit = document->GetUnitAt(i);
        // The first unit with this name wins, ignoring case; a unit that uses this very budget is
        // passed over, so the account cannot show itself.
        if (unit && unit->GetUnitBudget() != m_budget && unit->GetUnitName().CompareNoCase(m_description) == 0)
            return unit;
    }
    return nullptr;
}

CBudget* CBudgetUnitAcct::GetOtherBudget() const
{
    IBudgetUnit* unit = GetUnit();
    return unit ? unit->GetUnitBudget() : nullptr;
}

LONGLONG CBudgetUnitAcct::ComputeTotal() const
{
    if (IsExcluded())
        return 0;
    // The other budget must be active while its accounts are totalled, because resource accounts
    // generate their lines only in an active budget.
    OtherBudgetScope scope(m_budget, GetOtherBudget());
    if (!scope.IsEntered())
        return 0;
    LONGLONG total = 0;
    const CBudgetAcctList* list = GetOtherBudget()->GetTopLevel();
    // Sums would count their siblings twice, and unit accounts would bring in further budgets.
    for (CBudgetAcct* a = list->GetFirst(); a; a = list->GetNext(a))
        if (!a->IsExcluded() && a->GetType() != TYPE_UNIT && a->GetType() != TYPE_SUM)
            total += a->GetTotal();
    return total;
}

void CBudgetUnitAcct::AddFringeBases(const FRINGE* const* fringes, int count, LONGLONG* bases) const
{
    OtherBudgetScope scope(m_budget, GetOtherBudget());
    // The base class reaches the children through GetChildCount and GetChild below, and so works
    // on the other budget's accounts.
    if (scope.IsEntered())
        CBudgetParentAcct::AddFringeBases(fringes, count, bases);
}

CBudgetAcctList* CBudgetUnitAcct::GetChildList()
{
    CBudget* other = GetOtherBudget();
    // Null when no unit matches, so callers must check it.
    return other ? other->GetTopLevel() : nullptr;
}

int CBudgetUnitAcct::GetChildCount(bool includeExcluded)
{
    const CBudgetAcctList* list = GetChildList();
    int count = 0;
    if (list)
        for (CBudgetAcct* a = list->GetFirst(); a; a = list->GetNext(a))
            if (!a->IsExcluded() && a->GetType() != TYPE_UNIT)
                ++count;
    return count;
}

CBudgetAcct* CBudgetUnitAcct::GetChild(int index, bool includeExcluded)
{
    const CBudgetAcctList* list = GetChildList();
    if (list && index >= 0)
        for (CBudgetAcct* a = list->GetFirst(); a; a = list->GetNext(a))
            if (!a->IsExcluded() && a->GetType() != TYPE_UNIT && index-- == 0)
                return a;
    return nullptr;
}

CString CBudgetUnitAcct::GetTotalText() const
{
    if (!GetOtherBudget())
        return BudgetErrorText;
    return CBudgetAcct::GetTotalText();
}

CString CBudgetUnitAcct::GetDescriptionText() const
{
    if (!GetOtherBudget())
        return m_description + " (INVALID UNIT)";
    return m_description;
}

void CBudgetUnitAcct::Serialize(CArchive& ar)
{
    CBudgetAcct::Serialize(ar);
    m_children.Serialize(ar, m_budget);
    SerializeExtensionBlock(ar);
    SerializeExtensionBlock(ar);
}

bool CBudgetUnitAcct::IsCorrupt() const
{
    if (IsCorruptParent())
        return true;
    TraceStep("CBudgetUnitAcct::IsCorrupt");
    // Unit accounts belong at the top level; one nested deeper is reported.
    if (!IsTopLevel()) {
        ReportCorruptValue(100, "TYP", m_type);
        return true;
    }
    return false;
}
