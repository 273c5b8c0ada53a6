// CBudgetComponentList: the components of a detail account in order, between a head and
// a tail sentinel, with the counts the row layout needs. Holds one reference on each.
#pragma once

#include "platform/base/CString.h"

#include <memory>

class CArchive;
class CBudget;
class CBudgetComponent;

class CBudgetComponentList {
public:
    CBudgetComponentList();
    virtual ~CBudgetComponentList();
    CBudgetComponentList(const CBudgetComponentList&) = delete;
    CBudgetComponentList& operator=(const CBudgetComponentList&) = delete;

    // A 32-bit count, each component's type byte and body, the extension block. Loading
    // appends components of types 3 to 8 for the budget and refuses any other type.
    virtual void Serialize(CArchive& ar, CBudget* budget);
    virtual bool IsCorrupt() const;

    void Insert(CBudgetComponent* component, CBudgetComponent* before = nullptr);
    bool Remove(CBudgetComponent* component);
    void Clear();

    int GetCount() const { return m_count; }
    int GetTotalColumnCount() const { return m_columnCount; }
    int GetNonTextCount() const { return m_nonTextCount; }
    CBudgetComponent* GetAt(int index) const;
    int IndexOf(const CBudgetComponent* component) const;
    CBudgetComponent* GetFirst() const;
    CBudgetComponent* GetNext(const CBudgetComponent* component) const;
    CBudgetComponent* GetLast() const;
    bool MoveUp(CBudgetComponent* component);
    bool MoveDown(CBudgetComponent* component);

    LONGLONG GetTotal() const;
    bool UsesToken(const char* name) const;
    bool HasTotalColumn() const;
    bool HasNamedComponent() const;

    // Over the columns of all components in order.
    int GetColumnWidth(int column) const;
    int GetColumnAlign(int column) const;
    CString GetColumnText(int column) const;
    CString GetColumnHeader(int column) const;
    // The component that shows a column and the column within it; null out of range.
    CBudgetComponent* FindColumn(int column, int& inner) const;

    // Appends a fresh component of the same kind and labels for each text, flat,
    // quantity/rate and prep/shoot/wrap component; values are not copied.
    void CopyLayout(CBudgetComponentList& target, CBudget* budget) const;

    static CBudgetComponent* CreateOfType(BYTE type, CBudget* budget);

private:
    std::unique_ptr<CBudgetComponent> m_head;
    std::unique_ptr<CBudgetComponent> m_tail;
    int m_count = 0;
    int m_columnCount = 0;
    int m_nonTextCount = 0;
};
