/*
 * Gives the component kinds their common ground: overflow-checked arithmetic, reference counting,
 * turning a formula into an int, and the link checks behind IsCorrupt. Evaluate settles empty and
 * short numeric formulas itself and passes the rest to the budget's parser. Money and Plain take a
 * success flag beside the value and give the error text instead of an amount when it is false.
 */
#include "budget/CBudgetComponent.h"

#include "budget/CBudget.h"
#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "common/TextHelpers.h"
#include "platform/base/CArchive.h"
#include "platform/base/CharClass.h"

#include <climits>
#include <cstring>

// The product is formed in 64 bits, which two ints cannot overflow, and narrowed only when it
// fits: 50000 * 50000 = 2500000000 exceeds INT_MAX, so result is 0 and the return false.
bool BudgetMul32(int a, int b, int& result)
{
    const LONGLONG r = LONGLONG(a) * LONGLONG(b);
    result = 0;
    if (r > INT_MAX || r < INT_MIN)
        return false;
    result = int(r);
    return true;
}

bool BudgetAdd32(int a, int b, int& result)
{
    const LONGLONG r = LONGLONG(a) + LONGLONG(b);
    result = 0;
    if (r > INT_MAX || r < INT_MIN)
        return false;
    result = int(r);
    return true;
}

CBudgetComponent::CBudgetComponent(BYTE type, CBudget* budget) : m_type(type), m_budget(budget) {}

// A new component starts with no references, so releasing one that was never inserted deletes it
// too. After true the pointer is dead.
bool CBudgetComponent::Release()
{
    if (--m_refCount > 0)
        return false;
    delete this;
    return true;
}

bool CBudgetComponent::Evaluate(const CString& formula, int& value) const
{
    value = 0;
    if (formula.IsEmpty())
        return true;
    // A plain number of up to nine digits needs no parser.
    const int length = formula.GetLength();
    // Nine digits reach at most 999999999, which fits an int. A sign, space or decimal point stops
    // the scan early and leaves the formula to the parser.
    if (length <= 9) {
        int n = 0;
        int i = 0;
        for (; i < length && formula[i] >= '0' && formula[i] <= '9'; ++i)
            n = n * 10 + (formula[i] - '0');
        if (i == length) {
            value = n;
            return true;
        }
    }
    if (!m_budget)
        return false;
    return m_budget->GetParser().Evaluate(formula, value);
}

// Both "@Rate" and "Rate" are found in "2*@rate" and also in "@Rate2", since nothing after the
// name is tested. An empty name matches at the first "@".
bool CBudgetComponent::ReferencesToken(const char* formula, const char* name)
{
    if (!formula || !name)
        return false;
    // Callers hold token names with their "@" ("@Rate"); the formula's "@" is matched below.
    if (*name == '@')
        ++name;
    const size_t length = std::strlen(name);
    for (const char* p = formula; *p; ++p) {
        if (*p != '@')
            continue;
        size_t i = 0;
        while (i < length && p[1 + i] && CharToLower(p[1 + i]) == CharToLower(name[i]))
            ++i;
        if (i == length)
            return true;
    }
    return false;
}

CString CBudgetComponent::GetTypeName(bool shortForm) const
{
    CString text;
    switch (m_type) {
    case TYPE_TEXT:
        text = "Text Component";
        break;
    case TYPE_FLAT:
        text = "Flat Rate Component";
        break;
    case TYPE_QTYRATE:
    case TYPE_QR:
        text = shortForm ? "Qty/Rate Component" : "Quantity/Rate Component";
        break;
    case TYPE_WH:
        text = "Work/Hold Component";
        break;
    case TYPE_PSW:
        text = shortForm ? "PSW Component" : "Prep/Shoot/Wrap Component";
        break;
    default:
        break;
    }
    if (shortForm && !m_name.IsEmpty())
        text += " (" + m_name + ")";
    return text;
}

CString CBudgetComponent::Money(bool ok, LONGLONG value) const
{
    return ok ? CBudget::FormatAmount(value, true) : CString(BudgetErrorText);
}

CString CBudgetComponent::Plain(bool ok, LONGLONG value) const
{
    return ok ? CBudget::FormatAmount(value, false) : CString(BudgetErrorText);
}

void CBudgetComponent::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_name;
    else
        ar >> m_name;
    SerializeExtensionBlock(ar);
}

// The sentinels are judged first because they have no budget and one open end each. Other kinds
// need a budget and both neighbours, so a component outside a list fails with 600.
bool CBudgetComponent::IsCorruptBase() const
{
    TraceStep("CBudgetComponent::IsCorrupt");
    if (m_type == TYPE_HEAD) {
        if (m_prev) {
            ReportCorruptPtr(100, m_prev);
            return true;
        }
        if (!m_next) {
            ReportCorruptCode(200);
            return true;
        }
        return false;
    }
    if (m_type == TYPE_TAIL) {
        if (m_next) {
            ReportCorruptPtr(300, m_next);
            return true;
        }
        if (!m_prev) {
            ReportCorruptCode(400);
            return true;
        }
        return false;
    }
    if (!m_budget) {
        ReportCorruptCode(500);
        return true;
    }
    if (!m_next || !m_prev) {
        ReportCorruptCode(600);
        return true;
    }
    return false;
}

bool CBudgetComponent::IsCorrupt() const { return IsCorruptBase(); }
