// CBudgetAcctList: the ordered children of a parent-kind account, between a head and a
// tail sentinel. The list holds one reference on each account.
#pragma once

#include "platform/base/Collections.h"
#include "platform/base/CString.h"

#include <memory>

class CArchive;
class CBudget;
class CBudgetAcct;
class IBudgetDocument;

class CBudgetAcctList {
public:
    CBudgetAcctList(CBudgetAcct* owner, IBudgetDocument* document);
    virtual ~CBudgetAcctList();
    CBudgetAcctList(const CBudgetAcctList&) = delete;
    CBudgetAcctList& operator=(const CBudgetAcctList&) = delete;

    // Count, then each account's type code and body; then the extension block. Loading
    // appends accounts of codes 3 to 9 for the budget and refuses any other code.
    virtual void Serialize(CArchive& ar, CBudget* budget);
    virtual bool IsCorrupt() const;

    CBudgetAcct* GetOwner() const { return m_owner; }
    CBudgetAcct* GetHead() const { return m_head.get(); }
    CBudgetAcct* GetTail() const { return m_tail.get(); }

    // Takes a reference and links the account before `before` (at the end when null);
    // the account's top-level flag follows whether this is the root's list.
    void Insert(CBudgetAcct* account, CBudgetAcct* before = nullptr);
    // Drops the list's reference and unlinks the account without deleting it.
    bool Remove(CBudgetAcct* account);
    // Drops every reference, deleting the accounts that no one else holds.
    void Clear();

    int GetCount(bool includeExcluded) const;
    CBudgetAcct* GetAt(int index, bool includeExcluded) const;
    CBudgetAcct* GetFirst() const { return GetNext(nullptr); }
    // The neighbour, null at a sentinel; GetNext(null) is the first account.
    CBudgetAcct* GetNext(const CBudgetAcct* account) const;
    CBudgetAcct* GetPrev(const CBudgetAcct* account) const;
    bool IsEmpty() const;

    // Every account's total but those of sum accounts.
    LONGLONG GetTotal() const;

    // First account whose number equals the text ignoring case.
    CBudgetAcct* FindByNumber(const char* number) const;
    // First account whose number is greater (byte-wise) than the text; null for an empty
    // text or when none is.
    CBudgetAcct* FindInsertPoint(const char* number) const;
    bool IsInOrder(const CBudgetAcct* account) const;
    // Where a renumbered account goes (insert before the answer, at the end for null):
    // its own place when that suits the number, else right after the last other numbered
    // account below the number.
    CBudgetAcct* FindRenumberPoint(const CBudgetAcct* account, const char* number) const;
    // Whether that move would carry the account across a sum account, out of the
    // subtotal it stands in; renumbering asks before doing so.
    bool MoveCrossesSumAcct(const CBudgetAcct* account, const char* number) const;
    // Changes places with the previous sibling; numbered pairs exchange their numbers.
    bool MoveUp(CBudgetAcct* account);
    bool MoveDown(CBudgetAcct* account);

    CBudgetAcct* GetWidestAcct() const;
    int GetColumnCount() const;
    void ComputeColumnWidths(int units);
    int GetColumnWidth(int column) const;
    void FreeColumnWidths() { m_widths.RemoveAll(); }
    int GetColumnWidthCount() const { return m_widths.GetSize(); }

    // An account of a stored type code for the budget; null for codes outside 3 to 9.
    static CBudgetAcct* CreateOfType(BYTE type, CBudget* budget);

private:
    bool IsRootList() const;
    // Whether the number suits the account's place between its numbered neighbours.
    bool FitsAt(const CBudgetAcct* account, const char* number) const;

    CBudgetAcct* m_owner;
    CArray<int> m_widths;
    std::unique_ptr<CBudgetAcct> m_head;
    std::unique_ptr<CBudgetAcct> m_tail;
};
