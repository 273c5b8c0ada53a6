/*
 * Finds the covered accounts by walking back through the account list, collects the fringe bases
 * in one forward walk and multiplies each base by its rate. The total and the displayed rows both
 * start from GetFringeTotalBases and go through GetShare, so a row shows the same share that the
 * total adds. The walk is repeated on each call; the one thing kept is the template row, which
 * GetChild overwrites and hands out again.
 */
#include "budget/CBudgetFringeAcct.h"

#include "budget/CBudget.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetTextComponent.h"
#include "common/ArchiveHelpers.h"
#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "platform/base/CArchive.h"

#include <cmath>

CBudgetFringeAcct::CBudgetFringeAcct(CBudget* budget) : CBudgetParentAcct(budget, TYPE_FRINGE)
{
    m_template = new CBudgetLeafAcct(budget);
    m_template->MarkVolatileTotal();
    // Placeholder texts that must not be empty: a leaf row has no number or description column
    // while that text is empty. GetChild replaces both.
    m_template->SetNumber("X");
    m_template->SetDescription("X");
    auto* fringeable = new CBudgetTextComponent(budget);
    fringeable->m_fieldName = "FRINGEABLE";
    fringeable->m_width = 12;
    fringeable->m_align = ALIGN_RIGHT;
    auto* percent = new CBudgetTextComponent(budget);
    percent->m_fieldName = "PERCENT";
    percent->m_width = 12;
    percent->m_align = ALIGN_RIGHT;
    auto* amount = new CBudgetFlatComponent(budget);
    amount->m_fieldName = g_Settings.BdgtTotalField;
    // The order is fixed, since GetChild casts the parts by position: text at 0 and 1, flat amount
    // at 2.
    m_template->Components().Insert(fringeable);
    m_template->Components().Insert(percent);
    m_template->Components().Insert(amount);
    m_children.Insert(m_template);
}

bool CBudgetFringeAcct::GetRange(CBudgetAcct*& start, CBudgetAcct*& end) const
{
    // Both ends are cleared first, so GetDescriptionText can pass them on without testing the
    // result.
    start = end = nullptr;
    if (!m_list)
        return false;
    for (CBudgetAcct* a = m_list->GetPrev(this); a; a = m_list->GetPrev(a)) {
        // Exclusion is tested before the fringe type, so an excluded fringe account does not end
        // the range. Unit and sum accounts are passed over as ends only.
        if (a->IsExcluded() || a->GetType() == TYPE_UNIT || a->GetType() == TYPE_SUM)
            continue;
        if (a->GetType() == TYPE_FRINGE)
            break;
        // Walking backwards, the first account met is the end and the last one met is the start:
        // with A, B, C above this account, end is C and start is A.
        if (!end)
            end = a;
        start = a;
    }
    return start != nullptr;
}

// Accounts of any kind between the ends count, unit and sum accounts included.
static void AddRangeBases(const CBudgetFringeAcct& account, const FRINGE* const* fringes, int count,
                          LONGLONG* bases)
{
    CBudgetAcct* start;
    CBudgetAcct* end;
    if (!account.GetRange(start, end))
        return;
    for (CBudgetAcct* a = start; a; a = account.GetList()->GetNext(a)) {
        if (!a->IsExcluded())
            a->AddFringeBases(fringes, count, bases);
        if (a == end)
            break;
    }
}

LONGLONG CBudgetFringeAcct::GetFringeTotalBase(const FRINGE& fringe) const
{
    if (!fringe.enabled)
        return 0;
    const FRINGE* one = &fringe;
    LONGLONG base = 0;
    AddRangeBases(*this, &one, 1, &base);
    return base;
}

std::vector<LONGLONG> CBudgetFringeAcct::GetFringeTotalBases() const
{
    if (!m_budget)
        return {};
    const CFringeList& fringes = m_budget->GetFringes();
    std::vector<LONGLONG> bases(fringes.size(), 0);
    std::vector<const FRINGE*> enabled(fringes.size(), nullptr);
    // Disabled fringes leave a null in their place, so that index i means the same fringe in the
    // list, in this array and in the bases.
    for (size_t i = 0; i < fringes.size(); ++i)
        enabled[i] = fringes[i]->enabled ? fringes[i] : nullptr;
    AddRangeBases(*this, enabled.data(), int(enabled.size()), bases.data());
    return bases;
}

// The percent is a fraction: a base of 1001 at 0.185 gives 185.185 and returns 185, and a base of
// -1001 returns -185.
LONGLONG CBudgetFringeAcct::GetShare(LONGLONG base, double percent)
{
    const double share = double(base) * percent;
    // Only NaN differs from itself; it yields 0 because it cannot be converted to an integer.
    if (!(share == share))
        return 0;
    // Converting a double beyond the 64-bit range is undefined, so the share is clamped just
    // inside the limit of about 9.22e18.
    if (std::fabs(share) >= 9.2e18)
        return share > 0 ? LONGLONG(9.2e18) : -LONGLONG(9.2e18);
    return LONGLONG(std::trunc(share));
}

LONGLONG CBudgetFringeAcct::ComputeTotal() const
{
    if (IsExcluded() || !m_budget)
        return 0;
    const CFringeList& fringes = m_budget->GetFringes();
    const std::vector<LONGLONG> bases = GetFringeTotalBases();
    LONGLONG total = 0;
    // Each share is truncated before it is added, so two shares of 10.6 make 20, not 21.
    for (size_t i = 0; i < fringes.size(); ++i)
        total += GetShare(bases[i], fringes[i]->percent);
    return total;
}

int CBudgetFringeAcct::GetChildCount(bool includeExcluded)
{
    if (!m_budget)
        return 0;
    int count = 0;
    // The test must agree with the one in GetChild, or callers would ask for rows that do not
    // exist.
    for (LONGLONG base : GetFringeTotalBases())
        if (base > 0)
            ++count;
    return count;
}

CBudgetAcct* CBudgetFringeAcct::GetChild(int index, bool includeExcluded)
{
    if (!m_budget || index < 0)
        return nullptr;
    const CFringeList& fringes = m_budget->GetFringes();
    const std::vector<LONGLONG> bases = GetFringeTotalBases();
    for (size_t i = 0; i < fringes.size(); ++i) {
        const LONGLONG base = bases[i];
        // The index counts down only on fringes with a positive base. With bases 0, 500, 300 and
        // index 1, the first is skipped, the second uses up the 1, and the third is returned,
        // numbered 03 after its place in the list.
        if (base <= 0 || index-- != 0)
            continue;
        m_template->SetNumber(CString::Formatted("%02d", int(i + 1)));
        m_template->SetDescription(fringes[i]->name);
        CBudgetComponentList& parts = m_template->Components();
        static_cast<CBudgetTextComponent*>(parts.GetAt(0))->m_text = CBudget::FormatAmount(base, true);
        static_cast<CBudgetTextComponent*>(parts.GetAt(1))->m_text =
            CString::Formatted("%g%%", fringes[i]->percent * 100.0);
        static_cast<CBudgetFlatComponent*>(parts.GetAt(2))->m_amount =
            CString::Formatted("%lld", GetShare(base, fringes[i]->percent));
        return m_template;
    }
    return nullptr;
}

CString CBudgetFringeAcct::GetDescriptionText() const
{
    CBudgetAcct* start;
    CBudgetAcct* end;
    GetRange(start, end);
    return m_description + CBudget::GetRangeText(start, end);
}

// The template row is made by the constructor and never stored.
void CBudgetFringeAcct::Serialize(CArchive& ar)
{
    // Calls the account base directly, bypassing the parent class, so the child list is not
    // written through it.
    CBudgetAcct::Serialize(ar);
    SerializeExtensionBlock(ar);
}

bool CBudgetFringeAcct::IsCorrupt() const
{
    if (IsCorruptParent())
        return true;
    TraceStep("CBudgetFringeAcct::IsCorrupt");
    // Counts the real child list, which holds just the template; GetChildCount would give the
    // number of fringe rows instead.
    const int count = m_children.GetCount(true);
    if (count != 1) {
        ReportCorruptValue(100, "ACCTS", count);
        return true;
    }
    if (!IsTopLevel()) {
        ReportCorruptValue(200, "TYP", m_type);
        return true;
    }
    return false;
}
