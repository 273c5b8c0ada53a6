/*
 * Holds one column of text under a field name, sized to the text unless a width is set.
 */
#include "budget/CBudgetTextComponent.h"

#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "platform/base/CArchive.h"

CBudgetTextComponent::CBudgetTextComponent(CBudget* budget) : CBudgetComponent(TYPE_TEXT, budget) {}

int CBudgetTextComponent::GetColumnWidth(int column) const
{
    if (column != 0)
        return 0;
    // Any nonzero width is returned as is, including -1.
    if (m_width != 0)
        return m_width;
    // Text of 12 characters gives 13; below 10, the width stays 11.
    return m_text.GetLength() >= 10 ? m_text.GetLength() + 1 : 11;
}

void CBudgetTextComponent::Serialize(CArchive& ar)
{
    CBudgetComponent::Serialize(ar);
    if (ar.IsStoring())
        ar << m_text << m_fieldName;
    else
        ar >> m_text >> m_fieldName;
    SerializeExtensionBlock(ar);
}

bool CBudgetTextComponent::IsCorrupt() const
{
    if (IsCorruptBase())
        return true;
    TraceStep("CBudgetTextComponent::IsCorrupt");
    // A text component must have no m_name.
    if (!m_name.IsEmpty()) {
        ReportCorruptText(100, m_name);
        return true;
    }
    return false;
}
