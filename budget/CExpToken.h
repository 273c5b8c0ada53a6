// CExpToken: a named value of a budget ("@ShootDays"). A token either holds a plain value
// (the hardwired day counts the budget sets) or a formula that the parser evaluates.
// Reference counted: every token list and every undo entry that keeps the token holds one
// reference; whoever drops the last one deletes it.
#pragma once

#include "platform/base/CString.h"

class CArchive;
class CExpParser;
class CExpTokenList;

class CExpToken {
public:
    // States; 64-71 are the parser's error codes of the last evaluation.
    enum : BYTE {
        STATE_VALUE = 0,      // plain value, no formula
        STATE_DIRTY = 1,      // to be evaluated
        STATE_EVALUATING = 2, // its formula is being evaluated
        STATE_VALID = 3,
        STATE_FIRST_ERROR = 64,
    };

    CExpToken() = default;
    virtual ~CExpToken();
    CExpToken(const CExpToken&) = delete;
    CExpToken& operator=(const CExpToken&) = delete;

    CString GetName() const { return m_name; }
    CString GetDescription() const { return m_description; }
    CString GetFormula() const { return m_formula; }
    const CString& Name() const { return m_name; }
    // A null text sets the empty string.
    void SetName(const char* text);
    void SetDescription(const char* text);
    // Sets the formula and marks the token dirty, whatever the text.
    void SetFormula(const char* text);
    // Makes the token a plain value: no formula, state 0.
    void SetValue(int value);

    BYTE GetState() const { return m_state; }
    bool IsError() const { return m_state >= STATE_FIRST_ERROR; }
    int GetValue() const { return m_value; }
    void MarkDirty() { m_state = STATE_DIRTY; }

    // Evaluates the formula with the parser; the state becomes 3 or the error code and
    // the value 0 on failure. A formula that leads back here fails with 71.
    bool Evaluate(CExpParser& parser);

    // A non-null list takes a reference and becomes the owner; null drops one.
    void SetOwner(CExpTokenList* list);
    CExpTokenList* GetOwner() const { return m_owner; }
    WORD GetRefCount() const { return m_refCount; }
    // An undo entry's reference; Release deletes the token when none is left.
    void AddRef() { ++m_refCount; }
    bool Release()
    {
        if (m_refCount > 0)
            --m_refCount;
        if (m_refCount != 0)
            return false;
        delete this;
        return true;
    }

    // Name, formula, description, state and value; not the references or the owner.
    void CopyFrom(const CExpToken& other);

    // Name, description, formula, extension block. Loading makes the token dirty.
    void Serialize(CArchive& ar);

private:
    WORD m_refCount = 0;
    CString m_description;
    CString m_name;
    CString m_formula;
    BYTE m_state = STATE_VALUE;
    int m_value = 0;
    CExpTokenList* m_owner = nullptr;
};
