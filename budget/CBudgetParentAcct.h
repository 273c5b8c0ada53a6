// CBudgetParentAcct: an account with child accounts; its total is its children's,
// sum accounts left out. The budget's invisible root is one.
#pragma once

#include "budget/CBudgetAcct.h"
#include "budget/CBudgetAcctList.h"

class CBudgetParentAcct : public CBudgetAcct {
public:
    explicit CBudgetParentAcct(CBudget* budget, BYTE type = TYPE_PARENT);
    ~CBudgetParentAcct() override;

    void Serialize(CArchive& ar) override;
    LONGLONG ComputeTotal() const override;
    void AddFringeBases(const FRINGE* const* fringes, int count, LONGLONG* bases) const override;
    bool HasEntries() const override;
    void SetHidden(bool on) override;
    bool IsCorrupt() const override;
    CBudgetAcctList* GetChildList() override { return &m_children; }
    int GetChildCount(bool includeExcluded) override;
    CBudgetAcct* GetChild(int index, bool includeExcluded) override;

    int CountChildrenOfType(BYTE type);
    bool HasChild(const CBudgetAcct* account);

    // The stored child list itself (a unit account shows another budget's instead).
    CBudgetAcctList& OwnChildren() { return m_children; }
    const CBudgetAcctList& OwnChildren() const { return m_children; }

protected:
    void SerializeParent(CArchive& ar);
    bool IsCorruptParent() const;

    CBudgetAcctList m_children;
};
