// CBudgetSumAcct: a subtotal (mode 0: back to the previous sum account) or running total
// (mode 1: back to the head) of the siblings above it.
#pragma once

#include "budget/CBudgetAcct.h"

class CBudgetSumAcct : public CBudgetAcct {
public:
    enum { MODE_SUBTOTAL = 0, MODE_RUNNING = 1 };

    explicit CBudgetSumAcct(CBudget* budget);

    void Serialize(CArchive& ar) override;
    LONGLONG ComputeTotal() const override;
    int GetColumnAlign(int column) const override;
    int GetColumnCount() const override { return 3; }
    CString GetColumnText(int column) const override;
    bool IsCorrupt() const override;

    // The first and last sibling it adds up; false when there is none.
    bool GetRange(CBudgetAcct*& start, CBudgetAcct*& end) const;

    int m_mode = MODE_SUBTOTAL;
};
