// CBudgetLeafAcct: a detail account; its row is its number and description, the columns
// of its components and, with more than one amount, a total column.
#pragma once

#include "budget/CBudgetAcct.h"
#include "budget/CBudgetComponentList.h"

class CBudgetLeafAcct : public CBudgetAcct {
public:
    explicit CBudgetLeafAcct(CBudget* budget);

    void Serialize(CArchive& ar) override;
    LONGLONG ComputeTotal() const override;
    int GetColumnWidth(int units, int column) const override;
    int GetColumnAlign(int column) const override;
    int GetColumnCount() const override;
    CString GetColumnText(int column) const override;
    CString GetColumnHeader(int column) const override;
    bool HasSameHeaders(const CBudgetAcct* previous, int pageColumns) const override;
    bool HasNamedComponents() const override { return m_components.HasNamedComponent(); }
    bool HasEntries() const override { return m_components.GetTotal() != 0; }
    int GetStretchColumn() const override;
    bool IsCorrupt() const override;

    CBudgetComponentList& Components() { return m_components; }
    const CBudgetComponentList& Components() const { return m_components; }

    // Where the component columns begin: after the number and description when present.
    int GetFirstComponentColumn() const;

private:
    CBudgetComponentList m_components;
};
