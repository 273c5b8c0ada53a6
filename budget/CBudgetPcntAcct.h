// CBudgetPcntAcct: a percentage of the total of the sibling named by its base name.
#pragma once

#include "budget/CBudgetAcct.h"

class CBudgetPcntAcct : public CBudgetAcct {
public:
    explicit CBudgetPcntAcct(CBudget* budget);

    void Serialize(CArchive& ar) override;
    LONGLONG ComputeTotal() const override;
    bool IsCorrupt() const override;
    CString GetTotalText() const override;
    // Excluded itself, or its base account is.
    virtual bool IsPcntExcluded() const;

    // The nearest sibling above, else below, whose name matches the base name ignoring
    // case; null when none does or the match is a percent account or excluded.
    CBudgetAcct* GetBaseAcct() const;

    double m_percent = 0.0; // a fraction: 0.1 is ten percent
    CString m_baseName;

protected:
    CString GetDescriptionText() const override;
};
