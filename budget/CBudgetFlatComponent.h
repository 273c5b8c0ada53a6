// CBudgetFlatComponent: one amount given by a formula.
#pragma once

#include "budget/CBudgetComponent.h"

class CBudgetFlatComponent : public CBudgetComponent {
public:
    explicit CBudgetFlatComponent(CBudget* budget);

    void Serialize(CArchive& ar) override;
    int GetTotal() const override;
    int GetColumnCount() const override { return 1; }
    CString GetColumnText(int column) const override;
    CString GetColumnHeader(int column) const override { return column == 0 ? m_fieldName : CString(); }
    int GetColumnWidth(int column) const override;
    int GetColumnAlign(int column) const override { return 2; }
    // The formula is the only place a token can occur here; the field name is not searched.
    bool UsesToken(const char* name) const override { return ReferencesToken(m_amount, name); }
    bool IsCorrupt() const override;

    // Formula text rather than a number; it is stored as typed and evaluated on demand.
    CString m_amount;
    // Header of the only column; its length also sets the column's width.
    CString m_fieldName = "AMT";
};
