/*
 * Turns work days, hold days and a rate into one amount and into the five columns that show it.
 * The amount is (work + hold) * rate, so 10 and 2 days at 500 give 6000. GetColumnText repeats the
 * checked arithmetic of GetTotal, so a change to the rule has to be made in both. In flat mode the
 * days are ignored and only the last two columns have text.
 */
#include "budget/CBudgetWHComponent.h"

#include "common/ArchiveHelpers.h"
#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "platform/base/CArchive.h"

CBudgetWHComponent::CBudgetWHComponent(CBudget* budget) : CBudgetComponent(TYPE_WH, budget) {}

int CBudgetWHComponent::GetTotal() const
{
    if (m_flat)
        return m_rate;
    int days = 0;
    int total = 0;
    // A sum or product beyond 32 bits makes the whole amount 0 rather than a wrapped number.
    if (!BudgetAdd32(m_work, m_hold, days) || !BudgetMul32(days, m_rate, total))
        return 0;
    return total;
}

CString CBudgetWHComponent::GetColumnText(int column) const
{
    if (m_flat) {
        if (column == 3)
            return g_Settings.BdgtAllow;
        if (column == 4)
            return Money(true, m_rate);
        return CString();
    }
    int days = 0;
    const bool daysOk = BudgetAdd32(m_work, m_hold, days);
    switch (column) {
    case 0:
        return m_work == 0 ? CString("0") : Plain(true, m_work);
    case 1:
        return m_hold == 0 ? CString("0") : Plain(true, m_hold);
    case 2:
        return daysOk && days == 0 ? CString("0") : Plain(daysOk, days);
    case 3:
        return Money(true, m_rate);
    case 4: {
        int total = 0;
        const bool ok = daysOk && BudgetMul32(days, m_rate, total);
        return Money(ok, total);
    }
    default:
        return CString();
    }
}

CString CBudgetWHComponent::GetColumnHeader(int column) const
{
    static const char* const headers[] = {"WORK", "HOLD", "TTL", "RATE", "AMT"};
    return column >= 0 && column < 5 ? CString(headers[column]) : CString();
}

int CBudgetWHComponent::GetColumnWidth(int column) const
{
    static const int widths[] = {7, 7, 7, 11, 11};
    return column >= 0 && column < 5 ? widths[column] : 0;
}

void CBudgetWHComponent::Serialize(CArchive& ar)
{
    CBudgetComponent::Serialize(ar);
    // Loading must take the four fields in the order they are stored, after the base data and
    // before the extension block.
    if (ar.IsStoring())
        ar << m_work << m_hold << m_rate << m_flat;
    else
        ar >> m_work >> m_hold >> m_rate >> m_flat;
    SerializeExtensionBlock(ar);
}

bool CBudgetWHComponent::IsCorrupt() const
{
    if (IsCorruptBase())
        return true;
    TraceStep("CBudgetWHComponent::IsCorrupt");
    // Both checks report the same label, so the codes 100 and 200 tell hold from work. With both
    // negative, only hold is reported.
    if (m_hold < 0) {
        ReportCorruptValue(100, "DAYS", m_hold);
        return true;
    }
    if (m_work < 0) {
        ReportCorruptValue(200, "DAYS", m_work);
        return true;
    }
    return false;
}
