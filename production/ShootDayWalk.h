// The shooting day of every page and company travel day of a unit's schedule, as the
// exports place them: a day counter from 1 that an end-of-day divider advances; a travel
// day stands on the current day and then advances it; a page stands on the current day.
// The date of day n is the calendar's date of shoot day n, so the unit's calendar must be
// current (ComputeDays) while the walk runs.
#pragma once

#include "content/ElementAttributes.h"
#include "production/CUnit.h"

// Called as f(element, day number, date of the day) for each page (type 9) and travel day
// (type 8) in schedule order.
template <typename F>
void WalkShootDays(const CUnit& unit, F f)
{
    int day = 1;
    for (CElement* element : unit.GetSchedule()) {
        const BYTE type = element->GetType();
        if (type == ET_END_OF_DAY) {
            ++day;
        } else if (type == ET_TRAVEL_DAY) {
            f(element, day, unit.GetDateOfDay(unit.GetDayIndexOfShootDay(day)));
            ++day;
        } else if (type == ET_BREAKDOWN_PAGE) {
            f(element, day, unit.GetDateOfDay(unit.GetDayIndexOfShootDay(day)));
        }
    }
}

// The time of day added to a date at midnight.
inline COleDateTime AtHour(const COleDateTime& date, int hour)
{
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), hour, 0, 0);
}
