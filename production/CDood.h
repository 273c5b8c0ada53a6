// CDood: a day-out-of-days, one code per calendar day counted from a unit's start date.
// It is a unit's calendar (days off, company travel days and the unit's day counts) or
// one resource's engagement in one unit (work, travel, rehearsal, holds and drops).
//
// Codes: 0 nothing, 1 hold, 2 drop, 3 weekly day off, 4 dated no-shoot day, 5 work,
// 6 travel, 7 rehearsal. A day is off when its code is 3 or 4, engaged above 4.
// The cached first/last engaged day and counters follow the codes after Recount; the
// studio and location counters are a unit calendar's alone.
#pragma once

#include "platform/base/Types.h"

#include <vector>

class CArchive;
class CDaysOff;
class COleDateTime;
class CResource;
class CUnit;

enum : BYTE {
    DOOD_NONE = 0,
    DOOD_HOLD = 1,
    DOOD_DROP = 2,
    DOOD_DAYOFF = 3,
    DOOD_HOLIDAY = 4,
    DOOD_WORK = 5,
    DOOD_TRAVEL = 6,
    DOOD_REHEARSAL = 7,
};

// Day-out-of-days policies of a resource.
enum : int { DOOD_MODE_AUTODROP = 1, DOOD_MODE_HOLD = 2, DOOD_MODE_RUNOFSHOW = 3 };

class CDood {
public:
    CDood() = default;
    explicit CDood(int length) { SetLength(length); }
    CDood(const CDood& other) { Copy(other); }
    CDood& operator=(const CDood& other)
    {
        Copy(other);
        return *this;
    }
    virtual ~CDood() = default;

    // n zero days; first/last -1 and every counter 0.
    void SetLength(int n);
    // Every code 0, first/last -1, counters 0; the length stays.
    void Clear();
    void Copy(const CDood& other);
    // Same length and the same codes.
    bool IsEqual(const CDood& other) const;
    // Same length above 0 and no day on which the codes differ while one of them is work.
    bool IsSameWork(const CDood& other) const;

    int GetLength() const { return m_length; }
    BYTE GetCode(int day) const { return day >= 0 && day < int(m_codes.size()) ? m_codes[size_t(day)] : BYTE(0); }
    void SetCode(int day, BYTE code)
    {
        if (day >= 0 && day < int(m_codes.size()))
            m_codes[size_t(day)] = code;
    }
    const BYTE* GetCodes() const { return m_codes.data(); }

    bool IsDayOff(int day) const
    {
        const BYTE c = GetCode(day);
        return c == DOOD_DAYOFF || c == DOOD_HOLIDAY;
    }
    bool IsEngaged(int day) const { return GetCode(day) > DOOD_HOLIDAY; }
    bool IsFirstDay(int day) const { return day >= 0 && day == m_first; }
    bool IsLastDay(int day) const { return day >= 0 && day == m_last; }
    // Engaged after the first engaged day, and the nearest earlier day not off is a drop.
    bool IsPickUp(int day) const;
    // Engaged before the last engaged day, and the nearest later day not off is a drop.
    bool IsDropAfter(int day) const;

    int GetFirst() const { return m_first; }
    int GetLast() const { return m_last; }
    int GetHolds() const { return m_holds; }
    int GetDrops() const { return m_drops; }
    int GetWorkDays() const { return m_work; }
    int GetRehearsalDays() const { return m_rehearsal; }
    int GetTravelDays() const { return m_travel; }
    int GetHolidays() const { return m_holidays; }
    int GetStudioDays() const { return m_studio; }
    int GetLocationDays() const { return m_location; }

    // A unit calendar's counters, kept by the unit as it walks its schedule.
    void ResetUnitCounts() { m_studio = m_location = m_travel = 0; }
    void AddStudioDays(int n) { m_studio += n; }
    void AddLocationDays(int n) { m_location += n; }
    void AddTravelDay() { ++m_travel; }

    // Day i gets 3 for a weekly day off, 4 (counted as holiday) for a listed no-shoot date,
    // else 0, for the start date plus i days.
    void FillDaysOff(const COleDateTime& start, const CDaysOff& daysOff);
    // Marks n days from the start day: days off are stepped over without counting; every
    // other day counts and becomes work when it is 0.
    void MarkWork(int startDay, int n);
    // MarkWork for every page of the unit's schedule that lists the resource, from the
    // page's calendar day for its span; the unit's calendar must be current.
    void MarkWorkDays(const CUnit& unit, const CResource* resource);
    // Moves or clears the company travel days around the engagement. Locations and sets
    // lose all of them; run of show keeps them next to work.
    void ApplyTravel(bool locationOrSet, int mode);
    // Holds between engagements, then for auto drop up to maxDrops runs of at least
    // minDropDays days become drops.
    void ApplyDropHold(int mode, int maxDrops, int minDropDays);
    // The first hold of the idle run with the most holds among those of at least minDays
    // days strictly between the two engaged days; -1 when none. Linear in the length.
    int FindDropRun(int first, int last, int minDays) const;
    void ReplaceCode(BYTE from, BYTE to);
    // First, last and the counters of codes 1, 2, 5, 6, 7 from the codes; code-4 days
    // outside first..last become 3, those inside are the holidays.
    void Recount();

    // int32 length, one byte per day, extension block; loading recounts. Throws
    // CArchiveException for a negative or impossible length.
    void Serialize(CArchive& ar);
    // Reports the first damage found (codes 100-2500) and answers true.
    virtual bool IsCorrupt() const;

private:
    friend struct CDoodTestAccess;

    struct TRAVEL_RUN {
        int start = -1;
        int end = -1; // last travel day of the run
        bool multi = false;
    };
    // The next run of travel days (days off may lie between them) from `from`; a run whose
    // start is -1 when none is left.
    TRAVEL_RUN FindTravel(int from) const;
    void ClearTravelRun(int last);
    void FindEngaged(int& first, int& last) const;

    std::vector<BYTE> m_codes;
    int m_length = 0;
    int m_first = -1;
    int m_last = -1;
    int m_holds = 0;
    int m_drops = 0;
    int m_work = 0;
    int m_rehearsal = 0;
    int m_studio = 0;
    int m_location = 0;
    int m_holidays = 0;
    int m_travel = 0;
};
