// CBudgetTextComponent: a column of free text.
#pragma once

#include "budget/CBudgetComponent.h"

class CBudgetTextComponent : public CBudgetComponent {
public:
    explicit CBudgetTextComponent(CBudget* budget);

    void Serialize(CArchive& ar) override;
    int GetColumnCount() const override { return 1; }
    CString GetColumnText(int column) const override { return column == 0 ? m_text : CString(); }
    CString GetColumnHeader(int column) const override { return column == 0 ? m_fieldName : CString(); }
    int GetColumnWidth(int column) const override;
    int GetColumnAlign(int column) const override { return m_align; }
    bool IsCorrupt() const override;

    CString m_fieldName = "[FIELD NAME]";
    CString m_text;
    int m_width = 0; // 0 automatic, -1 the remaining width, above 0 fixed; not stored
    int m_align = 0; // not stored
};
