/*
 * Keeps one named budget value that is either a plain number or the result of a formula, with the
 * state byte telling which. Setting a formula just stores it and marks the token dirty; Evaluate
 * later hands it to the parser and records the value and outcome. Name changes and destruction
 * advance the shared names generation, which outdates formulas parsed earlier.
 */
#include "budget/CExpToken.h"

#include "budget/CExpParser.h"
#include "budget/CExpTokenList.h"
#include "common/ArchiveHelpers.h"
#include "platform/base/CArchive.h"

// Parsed formulas point at tokens: a token that goes away must drop them.
CExpToken::~CExpToken() { CExpTokenList::TouchNames(); }

void CExpToken::SetName(const char* text)
{
    m_name = text ? text : "";
    CExpTokenList::TouchNames();
}

void CExpToken::SetDescription(const char* text) { m_description = text ? text : ""; }

void CExpToken::SetFormula(const char* text)
{
    m_formula = text ? text : "";
    m_state = STATE_DIRTY;
}

void CExpToken::SetValue(int value)
{
    m_formula.Empty();
    m_state = STATE_VALUE;
    m_value = value;
}

bool CExpToken::Evaluate(CExpParser& parser)
{
    // The state is set before the parser runs, so that a formula leading back to this token can be
    // recognised by it.
    m_value = 0;
    m_state = STATE_EVALUATING;
    int value = 0;
    const bool ok = parser.Evaluate(m_formula, value);
    m_value = value;
    m_state = ok ? BYTE(STATE_VALID) : parser.GetError();
    return ok;
}

void CExpToken::SetOwner(CExpTokenList* list)
{
    if (list) {
        ++m_refCount;
        m_owner = list;
    } else {
        // The count is unsigned: dropping below 0 would wrap to 65535. Nothing is deleted here;
        // the caller must look at the count.
        if (m_refCount > 0)
            --m_refCount;
        m_owner = nullptr;
    }
}

void CExpToken::CopyFrom(const CExpToken& other)
{
    if (&other == this)
        return;
    // The name goes through SetName so that the generation advances; the other fields play no part
    // in lookup by name.
    SetName(other.m_name);
    m_formula = other.m_formula;
    m_description = other.m_description;
    m_state = other.m_state;
    m_value = other.m_value;
}

void CExpToken::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_name << m_description << m_formula;
    } else {
        // Read into a local, because storing straight into m_name would leave the generation
        // unchanged.
        CString name;
        ar >> name >> m_description >> m_formula;
        SetName(name);
        m_state = STATE_DIRTY;
        m_value = 0;
    }
    SerializeExtensionBlock(ar);
}
