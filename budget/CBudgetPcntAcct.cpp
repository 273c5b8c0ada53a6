/*
 * Computes a fraction of a sibling's total, finding that sibling by name each time it is asked.
 * GetBaseAcct is the shared lookup: the total, its text and the description all depend on it, so
 * renaming, moving or excluding the base takes effect without a stored link to update.
 */
#include "budget/CBudgetPcntAcct.h"

#include "budget/CBudget.h"
#include "budget/CBudgetAcctList.h"
#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "common/TextHelpers.h"
#include "platform/base/CArchive.h"

#include <cmath>

CBudgetPcntAcct::CBudgetPcntAcct(CBudget* budget) : CBudgetAcct(TYPE_PCNT, budget) {}

CBudgetAcct* CBudgetPcntAcct::GetBaseAcct() const
{
    if (!m_list)
        return nullptr;
    // The first name match ends both loops, even if it is then refused. A percent account of that
    // name just above therefore hides a usable one further up.
    CBudgetAcct* match = nullptr;
    for (CBudgetAcct* a = m_list->GetPrev(this); a && !match; a = m_list->GetPrev(a))
        if (a->GetAcctName().CompareNoCase(m_baseName) == 0)
            match = a;
    for (CBudgetAcct* a = m_list->GetNext(this); a && !match; a = m_list->GetNext(a))
        if (a->GetAcctName().CompareNoCase(m_baseName) == 0)
            match = a;
    // Refusing percent accounts as a base keeps two of them from computing each other without end.
    if (!match || match->GetType() == TYPE_PCNT || match->IsExcluded())
        return nullptr;
    return match;
}

bool CBudgetPcntAcct::IsPcntExcluded() const
{
    // GetBaseAcct cannot answer this, since it gives null for an excluded base and a missing one
    // alike.
    if (IsExcluded())
        return true;
    if (!m_list)
        return false;
    for (CBudgetAcct* a = m_list->GetFirst(); a; a = m_list->GetNext(a))
        if (a != this && a->GetAcctName().CompareNoCase(m_baseName) == 0)
            return a->IsExcluded();
    return false;
}

// Truncated toward zero; a product beyond the 64-bit range is held at its limit.
static LONGLONG TruncateProduct(double value)
{
    // NaN is the one value unequal to itself. It and out-of-range values must be caught before the
    // cast, whose result would be undefined.
    if (!(value == value))
        return 0;
    if (value >= 9.2e18)
        return LONGLONG(9.2e18);
    if (value <= -9.2e18)
        return -LONGLONG(9.2e18);
    return LONGLONG(std::trunc(value));
}

LONGLONG CBudgetPcntAcct::ComputeTotal() const
{
    if (IsExcluded())
        return 0;
    const CBudgetAcct* base = GetBaseAcct();
    if (!base)
        return 0;
    // With m_percent 0.1 and a base total of 12345, the product 1234.5 becomes 1234; for -12345 it
    // becomes -1234.
    return TruncateProduct(m_percent * double(base->GetTotal()));
}

CString CBudgetPcntAcct::GetTotalText() const
{
    if (!GetBaseAcct())
        return BudgetErrorText;
    return CBudgetAcct::GetTotalText();
}

CString CBudgetPcntAcct::GetDescriptionText() const
{
    CString text = m_description;
    // A fraction of 0.075 prints as "7.5%"; a base without a number is named by its description.
    text.AppendFormat("  (%g%% of ", m_percent * 100.0);
    if (const CBudgetAcct* base = GetBaseAcct()) {
        const CString number = base->GetFullNumber();
        text += "acct " + (number.IsEmpty() ? base->GetDescription() : number);
    } else {
        text += "????";
    }
    return text + ")";
}

void CBudgetPcntAcct::Serialize(CArchive& ar)
{
    CBudgetAcct::Serialize(ar);
    if (ar.IsStoring())
        ar << m_baseName << m_percent;
    else
        ar >> m_baseName >> m_percent;
    SerializeExtensionBlock(ar);
}

bool CBudgetPcntAcct::IsCorrupt() const
{
    if (IsCorruptBase())
        return true;
    TraceStep("CBudgetPcntAcct::IsCorrupt");
    return false;
}
