// CBudgetFringeAcct: charges each fringe of the budget on the fringeable amounts of the
// accounts above it, back to the previous fringe account. Its children as shown are one
// row per fringe with a base: a single template row refilled at each GetChild, so a
// caller may hold one filled child at a time.
#pragma once

#include "budget/CBudgetParentAcct.h"

#include <vector>

class CBudgetLeafAcct;

class CBudgetFringeAcct : public CBudgetParentAcct {
public:
    explicit CBudgetFringeAcct(CBudget* budget);

    void Serialize(CArchive& ar) override;
    LONGLONG ComputeTotal() const override;
    bool IsCorrupt() const override;
    int GetChildCount(bool includeExcluded) override;
    CBudgetAcct* GetChild(int index, bool includeExcluded) override;

    // The accounts it covers; false when there is none.
    bool GetRange(CBudgetAcct*& start, CBudgetAcct*& end) const;
    // Base of one fringe over the range.
    LONGLONG GetFringeTotalBase(const FRINGE& fringe) const;
    // Bases of every fringe of the budget, in list order, in one walk over the range.
    std::vector<LONGLONG> GetFringeTotalBases() const;
    // The fringe's share: base times percent, truncated toward zero.
    static LONGLONG GetShare(LONGLONG base, double percent);

protected:
    CString GetDescriptionText() const override;

private:
    CBudgetLeafAcct* m_template = nullptr; // owned through the child list
};
