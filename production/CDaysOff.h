// CDaysOff: the document's rule of the days on which no unit shoots. A weekly mask (bit n
// for weekday n, 1 Sunday to 7 Saturday) combined with listed dates that reverse it: a
// listed weekly day off becomes a working day, a listed working day a no-shoot day.
// Dates are compared by year, month and day only.
//
// At least one weekday is always a working day: toggling the last working weekday off is
// refused, and a stored mask with all seven days set is read as the default, so that
// every walk over days ends; CDaysOffWalk bounds its walks in any case.
#pragma once

#include "platform/base/Collections.h"
#include "platform/base/Time.h"

class CArchive;

class CDaysOff {
public:
    enum : BYTE { DefaultMask = 130, AllWeekdays = 0xFE };

    CDaysOff() = default;
    virtual ~CDaysOff() = default;
    CDaysOff(const CDaysOff& other) { Copy(other); }
    CDaysOff& operator=(const CDaysOff& other)
    {
        Copy(other);
        return *this;
    }

    BYTE GetMask() const { return m_mask; }
    bool IsWeekdayOff(int weekday) const { return weekday >= 1 && weekday <= 7 && (m_mask >> weekday & 1) != 0; }
    // The weekly rule, reversed for a listed date. An invalid date is no day off.
    bool IsDayOff(const COleDateTime& date, bool& weekly) const;
    bool IsDayOff(const COleDateTime& date) const
    {
        bool weekly;
        return IsDayOff(date, weekly);
    }
    // Flips the weekday's bit and drops the listed dates on that weekday; false (and
    // nothing changed) for the last working weekday.
    bool ToggleWeekday(int weekday);
    // Removes the date when it is listed, else lists it (time of day dropped).
    void ToggleDate(const COleDateTime& date);
    void ClearDates() { m_dates.RemoveAll(); }
    void Copy(const CDaysOff& other);
    // True when every weekday is a day off; no rule ever is.
    bool AreAllWeekdaysOff() const { return (m_mask & AllWeekdays) == AllWeekdays; }

    int GetDateCount() const { return m_dates.GetSize(); }
    const COleDateTime& GetDate(int i) const { return m_dates[i]; }

    // Byte mask, int32 count, each date (int32 status, 8-byte day count), extension block.
    // Throws CArchiveException on a negative or impossible count.
    void Serialize(CArchive& ar);

private:
    int FindDate(const COleDateTime& date) const;

    CArray<COleDateTime> m_dates;
    BYTE m_mask = DefaultMask;
};

// Day-off answers for day i counted from a start date, without date arithmetic per day:
// the weekday advances by one per day and the listed dates become day indexes once.
class CDaysOffWalk {
public:
    // Without a start date that is valid, no day is off.
    CDaysOffWalk(const CDaysOff& daysOff, const COleDateTime& start);

    bool IsDayOff(int day) const
    {
        bool weekly;
        return IsDayOff(day, weekly);
    }
    bool IsDayOff(int day, bool& weekly) const;
    // The first day at or after `day` that is not a day off. A rule that allows no working
    // day gives up after a bounded number of days and answers the day it stopped on.
    int SkipDaysOff(int day) const;
    // The bound of SkipDaysOff: no run of days off is longer.
    int GetLongestRun() const { return m_longestRun; }

private:
    CArray<int> m_reversed; // listed dates as day indexes, sorted
    BYTE m_mask = 0;
    int m_startWeekday = 1; // 1 Sunday to 7 Saturday
    int m_longestRun = 0;
    bool m_valid = false;
};

// Whole days from the start date's day to the date's day; the time of day is ignored.
int DaysBetween(const COleDateTime& start, const COleDateTime& date);
// The start date's day plus `days` days, at midnight.
COleDateTime AddDays(const COleDateTime& start, int days);
// The date at midnight.
COleDateTime DateOnly(const COleDateTime& date);
