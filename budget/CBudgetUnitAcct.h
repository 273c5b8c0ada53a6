// CBudgetUnitAcct: carries the budget total of the unit whose name is its description.
// Computing it makes that unit's budget active for the time and restores the previous
// one. Unit accounts that lead back to a budget already being totalled count 0, so two
// units that name each other cannot recurse without end.
#pragma once

#include "budget/CBudgetParentAcct.h"

class IBudgetUnit;

class CBudgetUnitAcct : public CBudgetParentAcct {
public:
    explicit CBudgetUnitAcct(CBudget* budget);

    void Serialize(CArchive& ar) override;
    LONGLONG ComputeTotal() const override;
    void AddFringeBases(const FRINGE* const* fringes, int count, LONGLONG* bases) const override;
    bool IsCorrupt() const override;
    CBudgetAcctList* GetChildList() override;
    int GetChildCount(bool includeExcluded) override;
    CBudgetAcct* GetChild(int index, bool includeExcluded) override;
    CString GetTotalText() const override;

    // The first other unit whose name equals the description ignoring case.
    IBudgetUnit* GetUnit() const;
    CBudget* GetOtherBudget() const;

protected:
    CString GetDescriptionText() const override;
};
