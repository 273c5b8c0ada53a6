/*
 * Multiplies two plain integers and lays the result out in three columns: quantity, rate and
 * amount. A nonzero m_flat bypasses the multiplication in both GetTotal and GetColumnText, so the
 * two must be changed together.
 */
#include "budget/CBudgetQRComponent.h"

#include "common/ArchiveHelpers.h"
#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "platform/base/CArchive.h"

CBudgetQRComponent::CBudgetQRComponent(CBudget* budget) : CBudgetComponent(TYPE_QR, budget) {}

int CBudgetQRComponent::GetTotal() const
{
    // With quantity 3 and rate 250 the total is 750; in flat mode it is 250, whatever the
    // quantity.
    if (m_flat)
        return m_rate;
    int total = 0;
    BudgetMul32(m_quantity, m_rate, total);
    return total;
}

CString CBudgetQRComponent::GetColumnText(int column) const
{
    if (m_flat) {
        if (column == 1)
            return g_Settings.BdgtAllow;
        if (column == 2)
            return Money(true, m_rate);
        return CString();
    }
    switch (column) {
    case 0:
        return Plain(true, m_quantity);
    case 1:
        return Money(true, m_rate);
    case 2: {
        int total = 0;
        // The success flag goes to Money along with the product, so the text can tell a failed
        // multiplication from a real amount.
        const bool ok = BudgetMul32(m_quantity, m_rate, total);
        return Money(ok, total);
    }
    default:
        return CString();
    }
}

CString CBudgetQRComponent::GetColumnHeader(int column) const
{
    switch (column) {
    case 0:
        return "QTY";
    case 1:
        return m_rateLabel;
    case 2:
        return "AMT";
    default:
        return CString();
    }
}

void CBudgetQRComponent::Serialize(CArchive& ar)
{
    CBudgetComponent::Serialize(ar);
    // Both branches must keep the same field order, because the archive holds no names.
    if (ar.IsStoring())
        ar << m_quantity << m_rate << m_flat << m_rateLabel;
    else
        ar >> m_quantity >> m_rate >> m_flat >> m_rateLabel;
    SerializeExtensionBlock(ar);
}

bool CBudgetQRComponent::IsCorrupt() const
{
    if (IsCorruptBase())
        return true;
    TraceStep("CBudgetQRComponent::IsCorrupt");
    // Just the quantity has a lower bound here; a negative rate is not reported.
    if (m_quantity < 0) {
        ReportCorruptValue(100, "QTY", m_quantity);
        return true;
    }
    return false;
}
