// CBudgetWHComponent: work and hold days times a daily rate, as resource accounts
// generate them; in flat mode the rate alone.
#pragma once

#include "budget/CBudgetComponent.h"

class CBudgetWHComponent : public CBudgetComponent {
public:
    explicit CBudgetWHComponent(CBudget* budget);

    void Serialize(CArchive& ar) override;
    int GetTotal() const override;
    int GetColumnCount() const override { return 5; }
    CString GetColumnText(int column) const override;
    CString GetColumnHeader(int column) const override;
    int GetColumnWidth(int column) const override;
    int GetColumnAlign(int column) const override { return column < 3 ? 1 : 2; }
    bool IsCorrupt() const override;

    int m_work = 0;
    int m_hold = 0;
    int m_rate = 0;
    int m_flat = 0;
};
