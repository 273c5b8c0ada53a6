// CBudgetQtyRateComponent: a quantity times a rate, both formulas; in flat mode the rate
// alone.
#pragma once

#include "budget/CBudgetComponent.h"

class CBudgetQtyRateComponent : public CBudgetComponent {
public:
    explicit CBudgetQtyRateComponent(CBudget* budget);

    void Serialize(CArchive& ar) override;
    int GetTotal() const override;
    int GetColumnCount() const override { return 3; }
    CString GetColumnText(int column) const override;
    CString GetColumnHeader(int column) const override;
    int GetColumnWidth(int column) const override;
    int GetColumnAlign(int column) const override { return 2; }
    bool UsesToken(const char* name) const override;
    bool IsCorrupt() const override;

    // Formula text, kept as typed and evaluated on each use; tokens are marked by '@'.
    CString m_quantity;
    CString m_rate;
    // Heads column 0 and sets its width; IsCorrupt rejects an empty label.
    CString m_unitsLabel = "QTY";
    // Nonzero makes the evaluated rate the amount; the quantity is kept and stored.
    int m_flat = 0;
};
