// CBudgetPSWComponent: prep, shoot and wrap days times a rate, all formulas; in flat
// mode the rate alone.
#pragma once

#include "budget/CBudgetComponent.h"

class CBudgetPSWComponent : public CBudgetComponent {
public:
    explicit CBudgetPSWComponent(CBudget* budget);

    void Serialize(CArchive& ar) override;
    int GetTotal() const override;
    int GetColumnCount() const override { return 6; }
    CString GetColumnText(int column) const override;
    CString GetColumnHeader(int column) const override;
    int GetColumnWidth(int column) const override;
    int GetColumnAlign(int column) const override { return column < 4 ? 1 : 2; }
    bool UsesToken(const char* name) const override;
    bool IsCorrupt() const override;

    CString m_prep;
    CString m_shoot;
    CString m_wrap;
    CString m_rate;
    int m_flat = 0;

private:
    // The day sum; false when a day formula fails or the sum overflows.
    bool GetDays(int& days, bool& okPrep, bool& okShoot, bool& okWrap, int values[3]) const;
};
