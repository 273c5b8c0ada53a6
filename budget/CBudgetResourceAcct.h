// CBudgetResourceAcct: a parent whose detail lines are generated from the document's
// resources of one category for the active budget's unit. The lines are never stored;
// they are rebuilt on the first use after each invalidation.
#pragma once

#include "budget/CBudgetParentAcct.h"

class CBudgetResourceAcct : public CBudgetParentAcct {
public:
    explicit CBudgetResourceAcct(CBudget* budget);

    void Serialize(CArchive& ar) override;
    LONGLONG ComputeTotal() const override;
    void AddFringeBases(const FRINGE* const* fringes, int count, LONGLONG* bases) const override;
    bool IsCorrupt() const override;
    CBudgetAcctList* GetChildList() override;
    int GetChildCount(bool includeExcluded) override;
    CBudgetAcct* GetChild(int index, bool includeExcluded) override;
    CString GetTotalText() const override;
    CString GetAcctName() const override;

    void Invalidate();
    bool IsBuilt() const { return m_built != 0; }
    const CString& GetCategoryName() const { return m_category; }
    // A new category: the lines are drawn again on next use.
    void SetCategoryName(const char* name)
    {
        m_category = name ? name : "";
        Invalidate();
    }
    int GetCategoryIndex() const;
    CString GetAssocCostName() const { return m_assocCost ? m_description : CString(); }

    int m_built = 0;
    int m_paidHolidays = 0;
    int m_excludeNoCost = 0;
    int m_assocCost = 0;
    CString m_category;
    int m_subtype = 0;

protected:
    CString GetDescriptionText() const override;

private:
    void Rebuild() const;
};
