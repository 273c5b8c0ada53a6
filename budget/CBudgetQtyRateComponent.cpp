/*
 * Evaluates a quantity formula and a rate formula on demand and multiplies the results. GetTotal
 * turns a failed evaluation or multiplication into 0, whereas GetColumnText passes the failure on
 * to the display. No result is cached, so a changed formula or token value shows at the next call.
 */
#include "budget/CBudgetQtyRateComponent.h"

#include "common/ArchiveHelpers.h"
#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "common/TextHelpers.h"
#include "platform/base/CArchive.h"

CBudgetQtyRateComponent::CBudgetQtyRateComponent(CBudget* budget) : CBudgetComponent(TYPE_QTYRATE, budget) {}

int CBudgetQtyRateComponent::GetTotal() const
{
    // The rate comes first because flat mode needs nothing else; a bad quantity formula then does
    // not spoil the total.
    int rate = 0;
    if (!Evaluate(m_rate, rate))
        return 0;
    if (m_flat)
        return rate;
    int quantity = 0;
    int total = 0;
    if (!Evaluate(m_quantity, quantity) || !BudgetMul32(quantity, rate, total))
        return 0;
    return total;
}

CString CBudgetQtyRateComponent::GetColumnText(int column) const
{
    int rate = 0;
    const bool rateOk = Evaluate(m_rate, rate);
    if (m_flat) {
        if (column == 1)
            return g_Settings.BdgtAllow;
        if (column == 2)
            return Money(rateOk, rate);
        return CString();
    }
    int quantity = 0;
    const bool quantityOk = Evaluate(m_quantity, quantity);
    switch (column) {
    case 0:
        if (!quantityOk)
            return BudgetErrorText;
        // A quantity without tokens shows as typed ("4*10"); with tokens, its value.
        if (m_quantity.Find('@') < 0) {
            // An empty quantity beside a rate shows as "0"; if both are empty, the cell stays
            // blank.
            if (m_quantity.IsEmpty() && !m_rate.IsEmpty())
                return "0";
            return m_quantity;
        }
        return Plain(true, quantity);
    case 1:
        return Money(rateOk, rate);
    case 2: {
        int total = 0;
        // The multiplication runs only when both formulas evaluated, so a failure in either one
        // marks the amount as failed.
        const bool ok = quantityOk && rateOk && BudgetMul32(quantity, rate, total);
        return Money(ok, total);
    }
    default:
        return CString();
    }
}

CString CBudgetQtyRateComponent::GetColumnHeader(int column) const
{
    switch (column) {
    case 0:
        return m_unitsLabel;
    case 1:
        return "RATE";
    case 2:
        return "AMT";
    default:
        return CString();
    }
}

int CBudgetQtyRateComponent::GetColumnWidth(int column) const
{
    // Leaves one character beyond a long label: 12 characters give 13, while 9 or 10 give 11.
    if (column == 0)
        return m_unitsLabel.GetLength() >= 10 ? m_unitsLabel.GetLength() + 1 : 11;
    return column > 0 && column < 3 ? 11 : 0;
}

bool CBudgetQtyRateComponent::UsesToken(const char* name) const
{
    // Flat mode is not considered, so a token in the unused quantity still counts as used.
    return ReferencesToken(m_quantity, name) || ReferencesToken(m_rate, name);
}

void CBudgetQtyRateComponent::Serialize(CArchive& ar)
{
    CBudgetComponent::Serialize(ar);
    if (ar.IsStoring())
        ar << m_quantity << m_rate << m_flat << m_unitsLabel;
    else
        ar >> m_quantity >> m_rate >> m_flat >> m_unitsLabel;
    SerializeExtensionBlock(ar);
}

bool CBudgetQtyRateComponent::IsCorrupt() const
{
    if (IsCorruptBase())
        return true;
    TraceStep("CBudgetQtyRateComponent::IsCorrupt");
    // The label heads column 0, and an empty one is treated as damage.
    if (m_unitsLabel.IsEmpty()) {
        ReportCorruptCode(100);
        return true;
    }
    return false;
}
