/*
 * Evaluates one formula into an amount and shows it as a single money column; GetTotal and
 * GetColumnText each evaluate it afresh, so the component keeps no result.
 */
#include "budget/CBudgetFlatComponent.h"

#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "platform/base/CArchive.h"

CBudgetFlatComponent::CBudgetFlatComponent(CBudget* budget) : CBudgetComponent(TYPE_FLAT, budget) {}

int CBudgetFlatComponent::GetTotal() const
{
    int value = 0;
    Evaluate(m_amount, value);
    return value;
}

CString CBudgetFlatComponent::GetColumnText(int column) const
{
    if (column != 0)
        return CString();
    int value = 0;
    const bool ok = Evaluate(m_amount, value);
    return Money(ok, value);
}

int CBudgetFlatComponent::GetColumnWidth(int column) const
{
    if (column != 0)
        return 0;
    // From ten characters on the width is the name's length plus one, so 10 gives 11 and 14 gives
    // 15; shorter names also get 11.
    return m_fieldName.GetLength() >= 10 ? m_fieldName.GetLength() + 1 : 11;
}

void CBudgetFlatComponent::Serialize(CArchive& ar)
{
    CBudgetComponent::Serialize(ar);
    if (ar.IsStoring())
        ar << m_fieldName << m_amount;
    else
        ar >> m_fieldName >> m_amount;
    SerializeExtensionBlock(ar);
}

bool CBudgetFlatComponent::IsCorrupt() const
{
    if (IsCorruptBase())
        return true;
    TraceStep("CBudgetFlatComponent::IsCorrupt");
    // The label belongs in m_fieldName, so any text in m_name marks the component as corrupt.
    if (!m_name.IsEmpty()) {
        ReportCorruptText(100, m_name);
        return true;
    }
    return false;
}
