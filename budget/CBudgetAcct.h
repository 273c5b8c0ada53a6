// CBudgetAcct: one node of a budget's chart of accounts, shown as one row of columns.
// The kinds (type codes): 1 and 2 the head and tail sentinels of a sibling list, 3 parent,
// 4 resource, 5 unit, 6 fringe, 7 detail, 8 sum, 9 percent. Totals are signed 64-bit and
// recomputed at every call.
//
// Reference counted: every sibling list and every undo entry that keeps the account holds
// one reference; CBudgetAcctList::Clear (or whoever drops the last one) deletes it.
#pragma once

#include "platform/base/Collections.h"
#include "platform/base/CString.h"

class CArchive;
class CBudget;
class CBudgetAcctList;
class IBudgetDocument;
struct FRINGE;

class CBudgetAcct {
public:
    enum : BYTE {
        TYPE_HEAD = 1,
        TYPE_TAIL = 2,
        TYPE_PARENT = 3,
        TYPE_RESOURCE = 4,
        TYPE_UNIT = 5,
        TYPE_FRINGE = 6,
        TYPE_LEAF = 7,
        TYPE_SUM = 8,
        TYPE_PCNT = 9,
    };
    enum : DWORD {
        FLAG_EXCLUDED = 0x01,
        FLAG_PARENT_KIND = 0x02,
        FLAG_TOP_LEVEL = 0x04,
        FLAG_HIDDEN = 0x08,
        // Kept as the constructor and the list set them, never taken from a file.
        FLAGS_COMPUTED = FLAG_PARENT_KIND | FLAG_TOP_LEVEL | FLAG_HIDDEN,
    };
    enum { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };

    // A sentinel has no budget and takes its id from the document.
    CBudgetAcct(BYTE type, CBudget* budget, IBudgetDocument* document = nullptr);
    virtual ~CBudgetAcct();
    CBudgetAcct(const CBudgetAcct&) = delete;
    CBudgetAcct& operator=(const CBudgetAcct&) = delete;

    virtual void Serialize(CArchive& ar);
    // The account's total. While one total is being computed, the totals of the accounts
    // it reads are kept for the rest of that computation only (sum, percent and fringe
    // accounts read the same accounts many times); nothing is kept once it returns.
    LONGLONG GetTotal() const;
    // Opens one computation over several totals (a whole top sheet, a page): totals read
    // inside it are kept until it closes. Nothing may change the budget while it is open.
    class TotalsPass {
    public:
        TotalsPass();
        ~TotalsPass();
        TotalsPass(const TotalsPass&) = delete;
        TotalsPass& operator=(const TotalsPass&) = delete;
    };
    // The part of the total that the fringe applies to.
    LONGLONG GetFringeBase(const FRINGE& fringe) const;
    // Adds the fringeable part of the total for each of count fringes to bases; null
    // fringes are skipped. One walk serves every fringe, so that each line's total is
    // computed once however many fringes there are.
    virtual void AddFringeBases(const FRINGE* const* fringes, int count, LONGLONG* bases) const;
    // Width in characters of a column, for a row of `units` characters.
    virtual int GetColumnWidth(int units, int column) const;
    virtual int GetColumnAlign(int column) const;
    virtual int GetColumnCount() const;
    virtual CString GetColumnText(int column) const;
    virtual CString GetColumnHeader(int column) const;
    // Whether the heading row may be left out before this row.
    virtual bool HasSameHeaders(const CBudgetAcct* previous, int pageColumns) const;
    virtual bool HasNamedComponents() const { return false; }
    virtual bool HasEntries() const { return false; }
    virtual int GetStretchColumn() const;
    virtual void SetHidden(bool on);
    virtual bool IsCorrupt() const;
    // Parent kinds only.
    virtual CBudgetAcctList* GetChildList() { return nullptr; }
    virtual int GetChildCount(bool includeExcluded) { return 0; }
    virtual CBudgetAcct* GetChild(int index, bool includeExcluded) { return nullptr; }

    BYTE GetType() const { return m_type; }
    SHORT GetRefCount() const { return m_refCount; }
    void AddRef() { ++m_refCount; }
    // Drops one reference; deletes the account and answers true when none is left.
    bool Release();

    DWORD GetFlags() const { return m_flags; }
    void SetFlags(DWORD flags) { m_flags = flags; }
    bool IsExcluded() const { return (m_flags & FLAG_EXCLUDED) != 0; }
    void SetExcluded(bool on);
    bool IsParentKind() const { return (m_flags & FLAG_PARENT_KIND) != 0; }
    bool IsTopLevel() const { return (m_flags & FLAG_TOP_LEVEL) != 0; }
    bool IsHidden() const { return (m_flags & FLAG_HIDDEN) != 0; }
    int GetSerialId() const { return m_serialId; }
    void SetStretchColumn(int column) { m_stretchColumn = column; }
    void MarkVolatileTotal() { m_volatileTotal = true; }

    CBudget* GetBudget() const { return m_budget; }
    CBudgetAcctList* GetList() const { return m_list; }
    CBudgetAcct* GetParent() const { return m_parent; }
    CBudgetAcct* GetNextAcct() const { return m_next; }
    CBudgetAcct* GetPrevAcct() const { return m_prev; }
    bool IsSentinel() const { return m_type == TYPE_HEAD || m_type == TYPE_TAIL; }

    const CString& GetNumber() const { return m_number; }
    void SetNumber(const char* text) { m_number = text ? text : ""; }
    const CString& GetDescription() const { return m_description; }
    void SetDescription(const char* text) { m_description = text ? text : ""; }
    // The name a percent account's base name is compared with.
    virtual CString GetAcctName() const { return m_description; }

    // Fringe names compare ignoring case, as the budget's fringe names are unique that way:
    // a fringe renamed only in letter case keeps its accounts.
    const CStringList& GetFringeNames() const { return m_fringeNames; }
    bool AppliesFringe(const char* name) const;
    bool AppliesFringe(const CString& name) const;
    // At a position of the list (at the end for -1), so that an undo puts a name back where it was.
    void AddFringeName(const char* name, int at = -1);
    // The position the name had, -1 when the account did not apply it.
    int RemoveFringeName(const char* name);

    // The number with its parent's ("1105"), "00" after a top-level number; empty
    // without a number.
    CString GetFullNumber() const;
    bool HasPageColumn() const;
    // Columns after the stretch column move right so that the last column of every row
    // falls in the page's last column.
    int MapColumn(int column, int pageColumns) const;
    int UnmapColumn(int pageColumn, int pageColumns) const;
    // A detail total as a fringe counts it: capped at a positive ceiling.
    static LONGLONG CapByCeiling(LONGLONG total, const FRINGE& fringe);
    // The total as money, "ERR" where the kind cannot compute it.
    virtual CString GetTotalText() const;

protected:
    friend class CBudgetAcctList;

    // The number column's text: the number, "00" after it at top level when not hidden.
    CString GetNumberText() const;
    // Width of the number and page columns.
    static int GetNumberWidth();
    // Each kind's own total; the base has none.
    virtual LONGLONG ComputeTotal() const { return 0; }
    // Column 1 of the base model; kinds put their own text there.
    virtual CString GetDescriptionText() const { return m_description; }
    bool IsCorruptBase() const;

    BYTE m_type;
    SHORT m_refCount = 0;
    int m_stretchColumn = -1;
    DWORD m_flags = 0;
    int m_serialId = 0;
    CBudgetAcct* m_next = nullptr;
    CBudgetAcct* m_prev = nullptr;
    CBudget* m_budget;
    CBudgetAcctList* m_list = nullptr;
    CBudgetAcct* m_parent = nullptr;
    CString m_number;
    CString m_description;
    CStringList m_fringeNames;
    // A row refilled between reads (the fringe account's template): never kept.
    bool m_volatileTotal = false;
};
