// IBudgetUnit: what a budget reads of the production unit that owns it. The unit
// implements it; tests use a fake.
#pragma once

#include "platform/base/CString.h"

class CBudget;

// The unit's day counters as its calendar gives them.
struct BUDGET_DAYS {
    int studio = 0;   // shooting days in the studio zone
    int location = 0; // shooting days on location
    int holidays = 0; // holidays, weekends excluded
    int travel = 0;   // travel days
    int span = 0;     // calendar span in days, weekends included
};

class IBudgetUnit {
public:
    virtual ~IBudgetUnit() = default;

    virtual CString GetUnitName() const = 0;
    virtual CBudget* GetUnitBudget() const = 0;
    // Recomputes the calendar and the day counters (when the budget becomes active);
    // false when the schedule yields no day.
    virtual bool ComputeDays() = 0;
    virtual BUDGET_DAYS GetBudgetDays() const = 0;
    // Builds, for every resource of the document, its working day-out-of-days for this
    // unit; frees them and the calendar again. Resource accounts read them while active.
    virtual void BuildResourceDays() {}
    virtual void FreeResourceDays() {}
};
