// CUnitCalendar: a production unit's day calendar and the arithmetic over it. The unit
// hands in its schedule as a row of slots (pages and dividers in strip order); Compute
// writes each page's calendar day, day number and span into its slot and builds the
// calendar (a CDood: days off 3/4, company travel days 6, and the unit's studio,
// location, holiday and travel counts).
//
// The calendar is derived data with one owner: whoever changes what it is derived from
// (the schedule, the start date, the days off, a set's locale) calls Invalidate, and
// readers call the unit's ComputeDays when IsCurrent is false. An invalidated calendar
// is empty, so no check ever compares a stale calendar with the schedule.
#pragma once

#include "platform/base/Time.h"
#include "production/CDood.h"

#include <vector>

class CDaysOff;
class CDaysOffWalk;

enum : BYTE {
    SLOT_PAGE = 9,
    SLOT_END_OF_DAY = 7,
    SLOT_TRAVEL = 8,
};

struct SCHEDULE_SLOT {
    BYTE kind = SLOT_PAGE;
    BYTE locale = 0;  // a page's set locale: 0 no set, 1 stage, 2 local, 3 remote
    bool shot = false;
    int calendarDay = -1; // written by Compute: index into the calendar
    int shootDay = 0;     // written by Compute: dividers before the page, from 0
    int span = 1;         // written by ComputeDaySpans: days the page's shooting day lasts
    const void* element = nullptr; // the page or divider it stands for; not owned
};

class CUnitCalendar {
public:
    // Gives every page the number of days its shooting day lasts: k end-of-day dividers
    // in a row close a day of k days; pages after the last divider have span 1.
    static void ComputeDaySpans(std::vector<SCHEDULE_SLOT>& slots);
    // Days from the start date to the end of the last day of the schedule: leading days
    // off and days off between shooting days count, those after the last day do not.
    static int GetCalendarLength(const std::vector<SCHEDULE_SLOT>& slots, const CDaysOffWalk& walk);

    // Builds the calendar; false (and an empty calendar) when the schedule has no day.
    bool Compute(const COleDateTime& start, const CDaysOff& daysOff, std::vector<SCHEDULE_SLOT>& slots);
    void Invalidate();
    bool IsCurrent() const { return m_current; }

    const CDood& GetDood() const { return m_dood; }
    int GetLength() const { return m_dood.GetLength(); }
    const COleDateTime& GetStartDate() const { return m_start; }

    // 1-based day number of a calendar day: day + 1 minus the days off up to and
    // including it; -1 outside the calendar.
    int GetShootDay(int calendarDay) const;
    // The calendar day of the n-th (1-based) day that is not a day off; the last calendar
    // day when n lies beyond, -1 for an empty calendar.
    int GetDayIndexOfShootDay(int n) const;
    COleDateTime GetDateOfDay(int calendarDay) const { return AddDaysTo(calendarDay); }
    int GetDayIndex(const COleDateTime& date) const;
    // -1 before the start date, on a day off, or after the last day.
    int GetShootDayOfDate(const COleDateTime& date) const;
    // "Day %d" and "%a, %m/%d/%y"; with wantSpan and a first page spanning k > 1 days,
    // "Days %d-%d" and both dates joined by " - "; travel days get
    // "   (Company Travel Day)".
    void GetDayLabel(int calendarDay, bool wantSpan, CString& label, CString& dateText) const;
    // The span of the first page on a calendar day; 0 when no page starts there.
    int GetFirstPageSpan(int calendarDay) const;

private:
    COleDateTime AddDaysTo(int days) const;

    CDood m_dood;
    COleDateTime m_start;
    std::vector<int> m_offThrough;    // days off up to and including each day
    std::vector<int> m_firstPageSpan; // per calendar day
    bool m_current = false;
};

// The first and last slot index of the pages of day n (1-based), false when the day has
// no page to shoot (a travel day, a day past the end, or every page marked as shot).
bool GetDayRangeOfSlots(const std::vector<SCHEDULE_SLOT>& slots, int n, int& first, int& last);
