// CBudgetQRComponent: an integer quantity times an integer rate, as resource accounts
// generate them; in flat mode the rate alone.
#pragma once

#include "budget/CBudgetComponent.h"

class CBudgetQRComponent : public CBudgetComponent {
public:
    explicit CBudgetQRComponent(CBudget* budget);

    void Serialize(CArchive& ar) override;
    int GetTotal() const override;
    int GetColumnCount() const override { return 3; }
    CString GetColumnText(int column) const override;
    CString GetColumnHeader(int column) const override;
    int GetColumnWidth(int column) const override { return column >= 0 && column < 3 ? 11 : 0; }
    int GetColumnAlign(int column) const override { return 2; }
    bool IsCorrupt() const override;

    int m_quantity = 0;
    int m_rate = 0;
    int m_flat = 0;
    CString m_rateLabel = "RATE";
};
