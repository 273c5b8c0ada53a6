/*
 * Keeps one code per calendar day and derives travel, holds and drops from the work marked in it.
 * The steps build on each other: days off and company travel come first, MarkWork then steps over
 * the days off, ApplyTravel fits the travel days to the work it finds, and ApplyDropHold fills the
 * idle days between the outermost engaged days. These steps change codes and leave cached values
 * stale, so Recount must follow before IsPickUp, IsDropAfter or the count getters are used.
 * IsCorrupt works the same figures out again and compares them with the cache.
 */
#include "production/CDood.h"

#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "platform/base/CArchive.h"
#include "platform/base/Exceptions.h"
#include "production/CBreakdownPage.h"
#include "production/CDaysOff.h"
#include "production/CUnit.h"

#include <algorithm>

void CDood::SetLength(int n)
{
    // A negative length becomes 0. The codes are wiped even when the length does not change, which
    // is what Clear relies on.
    m_length = std::max(n, 0);
    m_codes.assign(size_t(m_length), DOOD_NONE);
    m_first = m_last = -1;
    m_holds = m_drops = m_work = m_rehearsal = m_studio = m_location = m_holidays = m_travel = 0;
}

void CDood::Clear() { SetLength(m_length); }

void CDood::Copy(const CDood& other)
{
    if (this == &other)
        return;
    m_codes = other.m_codes;
    m_length = other.m_length;
    m_first = other.m_first;
    m_last = other.m_last;
    m_holds = other.m_holds;
    m_drops = other.m_drops;
    m_work = other.m_work;
    m_rehearsal = other.m_rehearsal;
    m_studio = other.m_studio;
    m_location = other.m_location;
    m_holidays = other.m_holidays;
    m_travel = other.m_travel;
}

bool CDood::IsEqual(const CDood& other) const { return m_length == other.m_length && m_codes == other.m_codes; }

bool CDood::IsSameWork(const CDood& other) const
{
    // Two empty calendars answer false here, though IsEqual finds them equal. Travel against hold
    // on a day passes; work against travel does not.
    if (m_length <= 0 || m_length != other.m_length || m_codes.size() != other.m_codes.size())
        return false;
    for (size_t i = 0; i < m_codes.size(); ++i) {
        const BYTE a = m_codes[i], b = other.m_codes[i];
        if (a != b && (a == DOOD_WORK || b == DOOD_WORK))
            return false;
    }
    return true;
}

bool CDood::IsPickUp(int day) const
{
    // Reads the cached m_first, so the codes must have been recounted. With codes 5 2 2 3 3 5, day
    // 5 walks back over days 4 and 3 and stops at the drop on day 2, so it is a pick-up; a hold on
    // day 2 would answer false.
    if (day <= m_first || !IsEngaged(day))
        return false;
    int d = day - 1;
    while (d >= 0 && IsDayOff(d))
        --d;
    return d >= 0 && GetCode(d) == DOOD_DROP;
}

bool CDood::IsDropAfter(int day) const
{
    if (m_last < 0 || day >= m_last || !IsEngaged(day))
        return false;
    int d = day + 1;
    while (d < m_length && IsDayOff(d))
        ++d;
    return d < m_length && GetCode(d) == DOOD_DROP;
}

void CDood::FillDaysOff(const COleDateTime& start, const CDaysOff& daysOff)
{
    const CDaysOffWalk walk(daysOff, start);
    m_holidays = 0;
    for (int i = 0; i < int(m_codes.size()); ++i) {
        bool weekly;
        BYTE code = DOOD_NONE;
        if (walk.IsDayOff(i, weekly)) {
            code = weekly ? DOOD_DAYOFF : DOOD_HOLIDAY;
            if (!weekly)
                ++m_holidays;
        }
        // Every code is overwritten, so work and travel have to be marked after this step. Of the
        // cached values, m_holidays alone is set here.
        m_codes[size_t(i)] = code;
    }
}

void CDood::MarkWork(int startDay, int n)
{
    // Start 3 and n 3 with days 5 and 6 off give work on days 3, 4 and 7. A negative start begins
    // at day 0 with the full count, and days that would run past the end of the calendar are
    // dropped.
    for (int day = std::max(startDay, 0); n > 0 && day < int(m_codes.size()); ++day) {
        BYTE& c = m_codes[size_t(day)];
        if (c == DOOD_DAYOFF || c == DOOD_HOLIDAY)
            continue;
        // A travel or rehearsal day keeps its code but still uses up one of the n days. So does a
        // day that is already work, which lets several pages share a day without pushing work
        // later.
        if (c == DOOD_NONE)
            c = DOOD_WORK;
        --n;
    }
}

void CDood::MarkWorkDays(const CUnit& unit, const CResource* resource)
{
    for (CElement* e : unit.GetSchedule()) {
        if (e->GetType() != ET_BREAKDOWN_PAGE)
            continue;
        const auto* page = static_cast<const CBreakdownPage*>(e);
        // Without the test for a negative day, MarkWork would clamp such a page to day 0 and show
        // work there.
        if (page->m_calendarDay >= 0 && page->HasResource(resource))
            MarkWork(page->m_calendarDay, page->m_daysSpanned);
    }
}

CDood::TRAVEL_RUN CDood::FindTravel(int from) const
{
    TRAVEL_RUN run;
    const int n = int(m_codes.size());
    int d = std::max(from, 0);
    while (d < n && m_codes[size_t(d)] != DOOD_TRAVEL)
        ++d;
    if (d >= n)
        return run;
    run.start = run.end = d;
    // Days off neither end the run nor extend it. From day 0, codes 6 3 3 6 0 give end 3 and multi
    // true, while 6 3 3 0 give end 0 and multi false.
    for (++d; d < n; ++d) {
        const BYTE c = m_codes[size_t(d)];
        if (c == DOOD_TRAVEL) {
            run.end = d;
            run.multi = true;
        } else if (c != DOOD_DAYOFF && c != DOOD_HOLIDAY) {
            break;
        }
    }
    return run;
}

void CDood::ClearTravelRun(int last)
{
    // Goes backwards from the run's last travel day and crosses days off as FindTravel does,
    // leaving their codes alone. The first other code stops it, so earlier runs are not touched.
    for (int d = last; d >= 0 && d < int(m_codes.size()); --d) {
        BYTE& c = m_codes[size_t(d)];
        if (c == DOOD_TRAVEL)
            c = DOOD_NONE;
        else if (c != DOOD_DAYOFF && c != DOOD_HOLIDAY)
            break;
    }
}

void CDood::ApplyTravel(bool locationOrSet, int mode)
{
    if (locationOrSet) {
        ReplaceCode(DOOD_TRAVEL, DOOD_NONE);
        return;
    }
    const int n = int(m_codes.size());
    int from = 0;
    // Travel runs are taken in pairs, out and back, with the work expected between them. The next
    // pass starts behind the second run, so no run serves in two pairs.
    while (from < n) {
        const TRAVEL_RUN first = FindTravel(from);
        if (first.start < 0)
            return;
        TRAVEL_RUN second = FindTravel(first.end + 1);
        const bool atEnd = second.start < 0;
        if (atEnd)
            second.start = second.end = n; // the end of the array stands for a single-day run
        int firstWork = -1, lastWork = -1;
        for (int d = first.end + 1; d < second.start; ++d)
            if (m_codes[size_t(d)] == DOOD_WORK) {
                if (firstWork < 0)
                    firstWork = d;
                lastWork = d;
            }
        // With no work between the two runs the trip has no purpose, so both are cleared, for run
        // of show as well.
        if (firstWork < 0) {
            ClearTravelRun(first.end);
            if (!atEnd)
                ClearTravelRun(second.end);
        } else if (mode != DOOD_MODE_RUNOFSHOW) {
            auto idle = [&](int d) { return m_codes[size_t(d)] <= DOOD_DROP; };
            // A lone outward day more than 4 days before the work moves to the latest idle day
            // ahead of it. With travel on day 0 and first work on day 10, days 9 down to 4 are
            // tried; if day 9 is idle it becomes travel and day 0 is cleared. If none is idle, the
            // old day stays.
            if (firstWork - first.end > 4 && !first.multi) {
                for (int d = firstWork - 1; d >= first.end + 4; --d)
                    if (idle(d)) {
                        ClearTravelRun(first.end);
                        m_codes[size_t(d)] = DOOD_TRAVEL;
                        break;
                    }
            }
            // The mirror case for the way back takes the earliest idle day after the last work.
            // When the end of the array is the partner, this adds a return day: length 20 and last
            // work on day 10 try days 11 to 16.
            if (second.start - lastWork > 4 && !second.multi) {
                for (int d = lastWork + 1; d <= second.start - 4; ++d)
                    if (idle(d)) {
                        if (!atEnd)
                            ClearTravelRun(second.end);
                        m_codes[size_t(d)] = DOOD_TRAVEL;
                        break;
                    }
            }
        }
        from = second.end + 1;
    }
}

void CDood::FindEngaged(int& first, int& last) const
{
    first = last = -1;
    for (int d = 0; d < int(m_codes.size()); ++d)
        if (m_codes[size_t(d)] > DOOD_HOLIDAY) {
            if (first < 0)
                first = d;
            last = d;
        }
}

int CDood::FindDropRun(int first, int last, int minDays) const
{
    last = std::min(last, int(m_codes.size()));
    int best = -1, bestHolds = 0;
    int d = std::max(first + 1, 0);
    while (d < last) {
        if (m_codes[size_t(d)] != DOOD_HOLD) {
            ++d;
            continue;
        }
        // The run reaches back over the days off just before its first hold and on to the
        // next engaged day.
        int start = d;
        // Days off count towards the length of the run. With codes 5 3 3 1 1 1 5, first 0 and last
        // 6, the first hold is day 3, start goes back to 1 and end stops at 6: 5 days, 3 holds.
        while (start - 1 > first && IsDayOff(start - 1))
            --start;
        int end = d, holds = 0;
        while (end < last && m_codes[size_t(end)] <= DOOD_HOLIDAY) {
            if (m_codes[size_t(end)] == DOOD_HOLD)
                ++holds;
            ++end;
        }
        // Length decides whether a run qualifies, holds decide which one wins. The strict
        // comparison keeps the earlier of two equal runs.
        if (end - start >= minDays && holds > bestHolds) {
            best = d;
            bestHolds = holds;
        }
        d = end;
    }
    return best;
}

void CDood::ApplyDropHold(int mode, int maxDrops, int minDropDays)
{
    if (m_codes.empty())
        return;
    // Earlier holds and drops are removed first, so the policy can be applied again with other
    // settings. For run of show nothing replaces them.
    for (BYTE& c : m_codes)
        if (c == DOOD_HOLD || c == DOOD_DROP)
            c = DOOD_NONE;
    int first, last;
    FindEngaged(first, last);
    if (mode == DOOD_MODE_RUNOFSHOW || first < 0)
        return;
    // Both ends are engaged days and stay as they are; idle days outside them remain 0.
    for (int d = first + 1; d < last; ++d)
        if (m_codes[size_t(d)] == DOOD_NONE)
            m_codes[size_t(d)] = DOOD_HOLD;
    if (mode != DOOD_MODE_AUTODROP)
        return;
    // A run turned into drops has no holds left, so the next pass finds the next best one. Days
    // off inside the run keep their codes.
    for (int k = 0; k < maxDrops; ++k) {
        int d = FindDropRun(first, last, minDropDays);
        if (d < 0)
            return;
        for (; d < last && !IsEngaged(d); ++d)
            if (m_codes[size_t(d)] == DOOD_HOLD)
                m_codes[size_t(d)] = DOOD_DROP;
    }
}

void CDood::ReplaceCode(BYTE from, BYTE to) { std::replace(m_codes.begin(), m_codes.end(), from, to); }

void CDood::Recount()
{
    FindEngaged(m_first, m_last);
    // The studio and location counters are left alone, because the codes say nothing about them.
    m_holds = m_drops = m_work = m_rehearsal = m_travel = m_holidays = 0;
    for (int d = 0; d < int(m_codes.size()); ++d) {
        BYTE& c = m_codes[size_t(d)];
        switch (c) {
        case DOOD_HOLD: ++m_holds; break;
        case DOOD_DROP: ++m_drops; break;
        case DOOD_WORK: ++m_work; break;
        case DOOD_TRAVEL: ++m_travel; break;
        case DOOD_REHEARSAL: ++m_rehearsal; break;
        case DOOD_HOLIDAY:
            // With nothing engaged there is no span to compare with, so the codes stay 4 and the
            // count stays 0.
            if (m_first < 0)
                break;
            if (d < m_first || d > m_last)
                c = DOOD_DAYOFF;
            else
                ++m_holidays;
            break;
        default: break;
        }
    }
}

void CDood::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int(m_length);
        if (m_length > 0)
            ar.Write(m_codes.data(), UINT(m_length));
    } else {
        int length;
        ar >> length;
        if (length < 0)
            ar.ThrowDamage(CArchiveException::badIndex, "CDood");
        // The length has to be checked before SetLength allocates memory for it.
        ar.CheckAvailable(ULONGLONG(length));
        SetLength(length);
        if (length > 0)
            ar.ReadExact(m_codes.data(), UINT(length));
    }
    SerializeExtensionBlock(ar);
    if (ar.IsLoading())
        Recount();
}

bool CDood::IsCorrupt() const
{
    TraceStep("CDood::IsCorrupt");
    if (!m_codes.empty() && m_length > 0) {
        const int n = std::min(m_length, int(m_codes.size()));
        for (int d = 0; d < n; ++d) {
            const BYTE c = m_codes[size_t(d)];
            const BYTE prev = d > 0 ? m_codes[size_t(d - 1)] : BYTE(0xFF);
            // ApplyDropHold converts the holds of a run together and fills the zeros between
            // engaged days, so it leaves no hold beside a drop and neither straight after a 0. For
            // day 0, prev is 0xFF, which matches none of these codes.
            if (c == DOOD_HOLD && prev == DOOD_DROP) {
                ReportCorruptValue(1300, "DAY", d);
                return true;
            }
            if (c == DOOD_HOLD && prev == DOOD_NONE) {
                ReportCorruptValue(1400, "DAY", d);
                return true;
            }
            if (c == DOOD_DROP && prev == DOOD_HOLD) {
                ReportCorruptValue(1500, "DAY", d);
                return true;
            }
            if (c == DOOD_DROP && prev == DOOD_NONE) {
                ReportCorruptValue(1600, "DAY", d);
                return true;
            }
            // This test has to finish for the whole array before the next loop, which uses the
            // code as an index into the 8 entries of counts.
            if (c > DOOD_REHEARSAL) {
                ReportCorruptValue(1700, "VAL", c);
                return true;
            }
        }
        int first = -1, last = -1, counts[8] = {}, holidays = 0;
        for (int d = 0; d < n; ++d) {
            const BYTE c = m_codes[size_t(d)];
            ++counts[c];
            if (c > DOOD_HOLIDAY) {
                if (first < 0)
                    first = d;
                last = d;
            }
        }
        for (int d = std::max(first, 0); first >= 0 && d <= last; ++d)
            if (m_codes[size_t(d)] == DOOD_HOLIDAY)
                ++holidays;
        if (m_first != first) {
            ReportCorruptValue(1800, "DAY", m_first);
            return true;
        }
        if (m_last != last) {
            ReportCorruptValue(1900, "DAY", m_last);
            return true;
        }
        const struct {
            int code, cached, actual;
        } checks[] = {
            {2000, m_holds, counts[DOOD_HOLD]},   {2100, m_drops, counts[DOOD_DROP]},
            {2200, m_work, counts[DOOD_WORK]},    {2300, m_travel, counts[DOOD_TRAVEL]},
            {2400, m_holidays, holidays},         {2500, m_rehearsal, counts[DOOD_REHEARSAL]},
        };
        for (const auto& c : checks)
            if (c.cached != c.actual) {
                ReportCorruptValues(c.code, "DAYS", c.cached, c.actual);
                return true;
            }
        return false;
    }
    if (!m_codes.empty()) {
        ReportCorruptCode(100);
        return true;
    }
    if (m_length != 0) {
        ReportCorruptValue(200, "DAYS", m_length);
        return true;
    }
    // A calendar without days must still have its starting values, so a leftover counter or first
    // day counts as damage.
    const struct {
        int code;
        const char* name;
        int value, empty;
    } empties[] = {
        {300, "DAY", m_first, -1},       {400, "DAY", m_last, -1},      {500, "DAYS", m_holds, 0},
        {600, "DAYS", m_drops, 0},       {700, "DAYS", m_work, 0},      {800, "DAYS", m_travel, 0},
        {900, "DAYS", m_rehearsal, 0},   {1000, "DAYS", m_studio, 0},   {1100, "DAYS", m_location, 0},
        {1200, "DAYS", m_holidays, 0},
    };
    for (const auto& e : empties)
        if (e.value != e.empty) {
            ReportCorruptValue(e.code, e.name, e.value);
            return true;
        }
    return false;
}
