// CBudgetComponent: one entry line group of a detail account, a run of adjacent columns
// of its row. Kinds (type codes): 1 and 2 list sentinels, 3 text, 4 flat, 5 quantity/rate,
// 6 work/hold, 7 QR, 8 prep/shoot/wrap. Formulas are evaluated by the budget's parser at
// every use; a formula that fails, or a product beyond 32 bits, counts 0 and shows "ERR".
// Reference counted like accounts: the list and undo entries hold one reference each.
#pragma once

#include "platform/base/CString.h"

class CArchive;
class CBudget;
class CBudgetComponentList;

class CBudgetComponent {
public:
    enum : BYTE {
        TYPE_HEAD = 1,
        TYPE_TAIL = 2,
        TYPE_TEXT = 3,
        TYPE_FLAT = 4,
        TYPE_QTYRATE = 5,
        TYPE_WH = 6,
        TYPE_QR = 7,
        TYPE_PSW = 8,
    };

    CBudgetComponent(BYTE type, CBudget* budget);
    virtual ~CBudgetComponent() = default;
    CBudgetComponent(const CBudgetComponent&) = delete;
    CBudgetComponent& operator=(const CBudgetComponent&) = delete;

    virtual void Serialize(CArchive& ar);
    // 32-bit total; 0 when a formula fails or the product overflows.
    virtual int GetTotal() const { return 0; }
    virtual int GetColumnCount() const { return 0; }
    virtual CString GetColumnText(int column) const { return CString(); }
    virtual CString GetColumnHeader(int column) const { return CString(); }
    // Width in characters; -1 takes the remaining width of the row.
    virtual int GetColumnWidth(int column) const { return 0; }
    virtual int GetColumnAlign(int column) const { return 0; }
    virtual bool UsesToken(const char* name) const { return false; }
    virtual bool IsCorrupt() const;

    BYTE GetType() const { return m_type; }
    SHORT GetRefCount() const { return m_refCount; }
    void AddRef() { ++m_refCount; }
    bool Release();
    CBudget* GetBudget() const { return m_budget; }
    CBudgetComponentList* GetList() const { return m_list; }
    CBudgetComponent* GetNextComponent() const { return m_next; }
    CBudgetComponent* GetPrevComponent() const { return m_prev; }
    const CString& GetName() const { return m_name; }
    void SetName(const char* text) { m_name = text ? text : ""; }

    // Evaluates a formula with the budget's parser; value 0 and false on failure. An
    // empty formula is 0 without error.
    bool Evaluate(const CString& formula, int& value) const;
    // Whether "@" followed by the name (over the name's length, ignoring case) occurs.
    static bool ReferencesToken(const char* formula, const char* name);
    CString GetTypeName(bool shortForm) const;

    // Money text of a value, "ERR" when ok is false.
    CString Money(bool ok, LONGLONG value) const;
    CString Plain(bool ok, LONGLONG value) const;

protected:
    friend class CBudgetComponentList;

    bool IsCorruptBase() const;

    BYTE m_type;
    SHORT m_refCount = 0;
    CBudget* m_budget;
    CBudgetComponentList* m_list = nullptr;
    CBudgetComponent* m_next = nullptr;
    CBudgetComponent* m_prev = nullptr;
    CString m_name;
};

// Checked 32-bit arithmetic of component totals: false on overflow.
bool BudgetMul32(int a, int b, int& result);
bool BudgetAdd32(int a, int b, int& result);
