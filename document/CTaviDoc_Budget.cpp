// The document as the budgets see it: budget ids, the units, the day span of all units,
// the category names, the undo suppression, and the default budget of the chart.
#include "document/CTaviDoc.h"

#include "budget/CBudget.h"
#include "budget/CBudgetChart.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetPcntAcct.h"
#include "budget/CBudgetResourceAcct.h"
#include "production/CDaysOff.h"
#include "production/CUnit.h"

#include <algorithm>

namespace {

// A chart of one budget that starts from the document's units text and leaves its own
// behind, so that a quantity/rate line takes the label set before it.
class CDocChart : public CBudgetChart {
public:
    // The text is held by reference, so the string must outlive the chart; the callers here pass
    // the document's own member.
    CDocChart(CBudget& budget, CString& unitsText) : CBudgetChart(budget), m_unitsText(unitsText)
    {
        SetUnitsText(unitsText);
    }
    // Hands the label back to the document, so the next chart made from it starts where this one
    // stopped.
    ~CDocChart() { m_unitsText = GetUnitsText(); }

private:
    CString& m_unitsText;
};

// Other schedule elements do not count: a unit whose schedule has no breakdown page is treated as
// unscheduled.
bool HasScheduledPage(const CUnit& unit)
{
    for (CElement* e : unit.GetSchedule())
        if (e->GetType() == ET_BREAKDOWN_PAGE)
            return true;
    return false;
}

} // namespace

// Returns the current id and moves the counter on: with 7 next, the caller gets 7 and 8 is stored.
int CTaviDoc::NewBudgetId()
{
    const int id = GetNextBudgetId();
    SetNextBudgetId(id + 1);
    return id;
}

CUnit* CTaviDoc::GetUnit(int index) const { return static_cast<CUnit*>(m_units.GetElementAt(index)); }

IBudgetUnit* CTaviDoc::GetUnitAt(int index) const { return GetUnit(index); }

CUnit* CTaviDoc::FindBudgetUnit(const CBudget* budget) const
{
    // Without this test a null budget would match the first unit that has no budget.
    if (!budget)
        return nullptr;
    for (CElement* e : m_units)
        if (static_cast<CUnit*>(e)->GetBudget() == budget)
            return static_cast<CUnit*>(e);
    return nullptr;
}

// Measures from the earliest start to the latest end, so overlaps count once and gaps between
// units count too. A unit from day 1 with 10 calendar days ends at 11, one from day 8 with 12 ends
// at 20, and the span is 19.
int CTaviDoc::GetDaySpanAll() const
{
    bool any = false;
    COleDateTime first, end;
    for (CElement* e : m_units) {
        auto* unit = static_cast<CUnit*>(e);
        if (!HasScheduledPage(*unit))
            continue;
        const COleDateTime start = unit->GetStartDate();
        // The end is the day after the last one, so a single unit of 10 days gives a span of 10.
        const COleDateTime last = AddDays(start, unit->GetCalendarLength());
        // any is tested first, so first and end are not compared before a unit has set them.
        if (!any || start < first)
            first = start;
        if (!any || end < last)
            end = last;
        any = true;
    }
    return any ? DaysBetween(first, end) : 0;
}

// An index out of range gives an empty name.
CString CTaviDoc::GetCategoryName(int index) const
{
    return index >= 0 && index < m_categories.GetSize() ? m_categories[index] : CString();
}

// Each call with true needs a later one with false, or undo recording stays suspended.
void CTaviDoc::SuppressUndo(bool on)
{
    if (on)
        SuspendUndo();
    else
        ResumeUndo();
}

// ---- account factories

CBudgetLeafAcct* CTaviDoc::CreateLeafAcct(CBudget* budget, const char* number, const char* description, int kind,
                                          const char* formula)
{
    // The chart is a temporary that lives to the end of this statement, so its destructor stores
    // the units text after the account has been made. The call goes to the chart's own
    // CreateLeafAcct, not back to this function. A null budget gives null and leaves the units
    // text as it was.
    return budget ? CDocChart(*budget, m_unitsText).CreateLeafAcct(number, description, kind, formula) : nullptr;
}

CBudgetResourceAcct* CTaviDoc::CreateResourceAcct(CBudget* budget, const char* number, int category, int subtype,
                                                  const char* assocName)
{
    return budget ? CDocChart(*budget, m_unitsText).CreateResourceAcct(number, category, subtype, assocName)
                  : nullptr;
}

CBudgetParentAcct* CTaviDoc::CreateParentAcct(CBudget* budget, const char* number, const char* description)
{
    return budget ? CDocChart(*budget, m_unitsText).CreateParentAcct(number, description) : nullptr;
}

CBudgetSumAcct* CTaviDoc::CreateSumAcct(CBudget* budget, const char* description, int mode)
{
    return budget ? CDocChart(*budget, m_unitsText).CreateSumAcct(description, mode) : nullptr;
}

CBudgetPcntAcct* CTaviDoc::CreatePcntAcct(CBudget* budget, const char* number, const char* description,
                                          const char* baseName, double percent)
{
    return budget ? CDocChart(*budget, m_unitsText).CreatePcntAcct(number, description, baseName, percent) : nullptr;
}

CBudgetFringeAcct* CTaviDoc::CreateFringeAcct(CBudget* budget, const char* number, const char* description)
{
    return budget ? CDocChart(*budget, m_unitsText).CreateFringeAcct(number, description) : nullptr;
}

CBudgetUnitAcct* CTaviDoc::CreateUnitAcct(CBudget* budget, const char* number, const char* description)
{
    return budget ? CDocChart(*budget, m_unitsText).CreateUnitAcct(number, description) : nullptr;
}

// The Add functions create the account for the parent's own budget and insert it in
// number order through the recorded insert.

CBudgetLeafAcct* CTaviDoc::AddDetailAcct(CBudgetAcct* parent, const char* number, const char* description, int kind,
                                         const char* formula)
{
    // The parent is tested before its budget is read. Without a parent the insert below is still
    // called, with null for both arguments.
    CBudgetLeafAcct* account = parent ? CreateLeafAcct(parent->GetBudget(), number, description, kind, formula) : nullptr;
    InsertAcctByNumber(parent, account);
    return account;
}

CBudgetResourceAcct* CTaviDoc::AddResourceAcct(CBudgetAcct* parent, const char* number, int category, int subtype,
                                               const char* assocName)
{
    CBudgetResourceAcct* account =
        parent ? CreateResourceAcct(parent->GetBudget(), number, category, subtype, assocName) : nullptr;
    InsertAcctByNumber(parent, account);
    return account;
}

CBudgetParentAcct* CTaviDoc::AddParentAcct(CBudgetAcct* parent, const char* number, const char* description)
{
    CBudgetParentAcct* account = parent ? CreateParentAcct(parent->GetBudget(), number, description) : nullptr;
    InsertAcctByNumber(parent, account);
    return account;
}

// The base is given by name and, like the percentage, is handed on to the chart unchanged.
CBudgetPcntAcct* CTaviDoc::AddPcntAcct(CBudgetAcct* parent, const char* number, const char* description,
                                       const char* baseName, double percent)
{
    CBudgetPcntAcct* account =
        parent ? CreatePcntAcct(parent->GetBudget(), number, description, baseName, percent) : nullptr;
    InsertAcctByNumber(parent, account);
    return account;
}

// ---- the default budget

void CTaviDoc::AddDefaultBudget(bool first, CBudget* budget)
{
    // One chart makes the whole budget, so a units label carries over from line to line within it,
    // and the last one is left in the document.
    if (budget)
        CDocChart(*budget, m_unitsText).AddDefaultBudget(first);
}
