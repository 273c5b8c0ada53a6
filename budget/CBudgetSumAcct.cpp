/*
 * Adds up the siblings above this account. GetRange walks upward to find the first and last of
 * them, and both ComputeTotal and the range shown in the description use its result. Other sums
 * are never added, since their amounts already come from accounts in the list.
 */
#include "budget/CBudgetSumAcct.h"

#include "budget/CBudget.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetPcntAcct.h"
#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "platform/base/CArchive.h"

CBudgetSumAcct::CBudgetSumAcct(CBudget* budget) : CBudgetAcct(TYPE_SUM, budget) {}

// A percent account based on this sum is left out, so that the two never add each other.
static bool IsOwnPercent(const CBudgetAcct* account, const CBudgetSumAcct* sum)
{
    return account->GetType() == CBudgetAcct::TYPE_PCNT &&
           static_cast<const CBudgetPcntAcct*>(account)->GetBaseAcct() == sum;
}

bool CBudgetSumAcct::GetRange(CBudgetAcct*& start, CBudgetAcct*& end) const
{
    // Cleared first because GetColumnText ignores the return value and passes both pointers on,
    // null when the range is empty.
    start = end = nullptr;
    if (!m_list)
        return false;
    for (CBudgetAcct* a = m_list->GetPrev(this); a; a = m_list->GetPrev(a)) {
        if (a->IsExcluded() || IsOwnPercent(a, this))
            continue;
        if (a->GetType() == TYPE_SUM) {
            // Given A 100, a sum, B 50, C 25 and then this account, a running total passes the
            // earlier sum and gives 175; a subtotal stops there and gives 75.
            if (m_mode == MODE_RUNNING)
                continue;
            break;
        }
        // The walk goes upward, so the first account found is the end, and start moves on with
        // each later one.
        if (!end)
            end = a;
        start = a;
    }
    return start != nullptr;
}

LONGLONG CBudgetSumAcct::ComputeTotal() const
{
    CBudgetAcct* start;
    CBudgetAcct* end;
    if (!GetRange(start, end))
        return 0;
    LONGLONG total = 0;
    for (CBudgetAcct* a = start; a; a = m_list->GetNext(a)) {
        // The range is just its two ends, so sums and own percent accounts lying between them must
        // be skipped again here.
        if (a->GetType() != TYPE_SUM && !IsOwnPercent(a, this))
            total += a->GetTotal();
        if (a == end)
            break;
    }
    return total;
}

int CBudgetSumAcct::GetColumnAlign(int column) const { return column == 0 ? ALIGN_CENTER : ALIGN_RIGHT; }

CString CBudgetSumAcct::GetColumnText(int column) const
{
    switch (column) {
    case 1: {
        // A top-level subtotal shows its description as typed, without range or capitals.
        if (IsTopLevel() && m_mode == MODE_SUBTOTAL)
            return m_description;
        CBudgetAcct* start;
        CBudgetAcct* end;
        GetRange(start, end);
        CString text = m_description + CBudget::GetRangeText(start, end);
        if (IsTopLevel())
            text.MakeUpper();
        return text;
    }
    case 2:
        return GetTotalText();
    default:
        return CString();
    }
}

void CBudgetSumAcct::Serialize(CArchive& ar)
{
    CBudgetAcct::Serialize(ar);
    if (ar.IsStoring())
        ar << m_mode;
    else
        ar >> m_mode;
    SerializeExtensionBlock(ar);
}

bool CBudgetSumAcct::IsCorrupt() const
{
    if (IsCorruptBase())
        return true;
    TraceStep("CBudgetSumAcct::IsCorrupt");
    // A sum is not allowed to be excluded, so that state counts as damage.
    if (IsExcluded()) {
        ReportCorruptCode(100);
        return true;
    }
    return false;
}
