// The document as the budgets see it: budget ids, the units, the day span of all units,
// the category names, the undo suppression, and the default budget of the chart.
#include "document/CTaviDoc.h"

#include "budget/CBudget.h"
#include "budget/CBudgetChart.h"
#include "production/CDaysOff.h"
#include "production/CUnit.h"

#include <algorithm>

namespace {

// A chart of one budget that starts from the document's units text and leaves its own
// behind, so that a quantity/rate line takes the label set before it.
class CDocChart : public CBudgetChart {
public:
    CDocChart(CBudget& budget, CString& unitsText) : CBudgetChart(budget), m_unitsText(unitsText)
    {
        SetUnitsText(unitsText);
    }
    ~CDocChart() { m_unitsText = GetUnitsText(); }

private:
    CString& m_unitsText;
};

bool HasScheduledPage(const CUnit& unit)
{
    for (CElement* e : unit.GetSchedule())
        if (e->GetType() == ET_BREAKDOWN_PAGE)
            return true;
    return false;
}

} // namespace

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
    if (!budget)
        return nullptr;
    for (CElement* e : m_units)
        if (static_cast<CUnit*>(e)->GetBudget() == budget)
            return static_cast<CUnit*>(e);
    return nullptr;
}

int CTaviDoc::GetDaySpanAll() const
{
    bool any = false;
    COleDateTime first, end;
    for (CElement* e : m_units) {
        auto* unit = static_cast<CUnit*>(e);
        if (!HasScheduledPage(*unit))
            continue;
        const COleDateTime start = unit->GetStartDate();
        const COleDateTime last = AddDays(start, unit->GetCalendarLength());
        if (!any || start < first)
            first = start;
        if (!any || end < last)
            end = last;
        any = true;
    }
    return any ? DaysBetween(first, end) : 0;
}

CString CTaviDoc::GetCategoryName(int index) const
{
    return index >= 0 && index < m_categories.GetSize() ? m_categories[index] : CString();
}

void CTaviDoc::SuppressUndo(bool on)
{
    if (on)
        SuspendUndo();
    else
        ResumeUndo();
}

// ---- the default budget

void CTaviDoc::AddDefaultBudget(bool first, CBudget* budget)
{
    if (budget)
        CDocChart(*budget, m_unitsText).AddDefaultBudget(first);
}
