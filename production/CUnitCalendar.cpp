/*
 * Turns a row of schedule slots and the days off into a day calendar, then answers day numbers,
 * dates and labels from it. Compute needs the spans and the length first, then places the pages
 * and counts the days in one forward pass, and last sums the days off that GetShootDay subtracts.
 * The day number lookups answer -1 once Invalidate has emptied that state. GetDayRangeOfSlots
 * reads the slots alone, but relies on the values Compute wrote into them.
 */
#include "production/CUnitCalendar.h"

#include "production/CDaysOff.h"

void CUnitCalendar::ComputeDaySpans(std::vector<SCHEDULE_SLOT>& slots)
{
    // Walking backwards meets the dividers before the pages they close. For page A, two end-of-day
    // dividers and page B, B gets 1 and A gets 2; a travel divider puts the counter back to 1.
    int counter = 1;
    for (int i = int(slots.size()) - 1; i >= 0;) {
        SCHEDULE_SLOT& slot = slots[size_t(i)];
        if (slot.kind == SLOT_END_OF_DAY) {
            // The whole run of end-of-day dividers closes one day of that many days.
            int run = 0;
            while (i >= 0 && slots[size_t(i)].kind == SLOT_END_OF_DAY) {
                ++run;
                --i;
            }
            counter = run;
            continue;
        }
        if (slot.kind == SLOT_PAGE)
            slot.span = counter;
        else
            counter = 1;
        --i;
    }
}

int CUnitCalendar::GetCalendarLength(const std::vector<SCHEDULE_SLOT>& slots, const CDaysOffWalk& walk)
{
    int count = walk.SkipDaysOff(0);
    int result = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        // A page fills no day by itself; its divider does, unless the page is the last slot and
        // leaves its day open. Page, divider, page with one day off between gives 1, skips to 2
        // and ends at 3.
        if (slots[i].kind == SLOT_PAGE && i + 1 < slots.size())
            continue;
        ++count;
        result = count;
        count = walk.SkipDaysOff(count);
    }
    return result;
}

void CUnitCalendar::Invalidate()
{
    m_dood.SetLength(0);
    m_offThrough.clear();
    m_firstPageSpan.clear();
    m_current = false;
}

bool CUnitCalendar::Compute(const COleDateTime& start, const CDaysOff& daysOff, std::vector<SCHEDULE_SLOT>& slots)
{
    Invalidate();
    m_start = DateOnly(start);
    // Set even when there is no day to lay out, so an empty schedule counts as computed.
    m_current = true;
    for (SCHEDULE_SLOT& slot : slots) {
        slot.calendarDay = -1;
        slot.shootDay = 0;
    }
    ComputeDaySpans(slots);
    const CDaysOffWalk walk(daysOff, m_start);
    const int length = GetCalendarLength(slots, walk);
    if (length < 1)
        return false;
    m_dood.SetLength(length);
    m_dood.FillDaysOff(m_start, daysOff);
    m_firstPageSpan.assign(size_t(length), 0);

    int i = walk.SkipDaysOff(0);
    int dayNumber = 0;
    const SCHEDULE_SLOT* lastPage = nullptr;
    int largestLocale = 0;
    // Adds the whole span at the first divider after the pages. Clearing lastPage makes the other
    // dividers of a run add nothing: a page before two dividers counts 2 days once, not twice.
    auto closeDay = [&] {
        if (!lastPage)
            return;
        if (largestLocale == 3)
            m_dood.AddLocationDays(lastPage->span);
        else
            m_dood.AddStudioDays(lastPage->span);
        lastPage = nullptr;
        largestLocale = 0;
    };
    for (SCHEDULE_SLOT& slot : slots) {
        if (i >= length)
            break;
        if (slot.kind == SLOT_PAGE) {
            slot.shootDay = dayNumber;
            slot.calendarDay = i;
            if (m_firstPageSpan[size_t(i)] == 0)
                m_firstPageSpan[size_t(i)] = slot.span;
            if (slot.locale > largestLocale)
                largestLocale = slot.locale;
            lastPage = &slot;
            continue;
        }
        closeDay();
        if (slot.kind == SLOT_TRAVEL) {
            m_dood.SetCode(i, DOOD_TRAVEL);
            m_dood.AddTravelDay();
        }
        ++dayNumber;
        i = walk.SkipDaysOff(i + 1);
    }
    closeDay();

    m_offThrough.resize(size_t(length));
    int off = 0;
    for (int d = 0; d < length; ++d) {
        if (m_dood.IsDayOff(d))
            ++off;
        m_offThrough[size_t(d)] = off;
    }
    return true;
}

int CUnitCalendar::GetShootDay(int calendarDay) const
{
    if (calendarDay < 0 || calendarDay >= GetLength())
        return -1;
    // With days 5 and 6 off, index 7 gives 7 + 1 - 2 = 6. A day off repeats the number of the
    // working day before it, 5 for index 5.
    return calendarDay + 1 - m_offThrough[size_t(calendarDay)];
}

int CUnitCalendar::GetDayIndexOfShootDay(int n) const
{
    const int length = GetLength();
    if (length == 0)
        return -1;
    int count = 0;
    for (int d = 0; d < length; ++d)
        if (!m_dood.IsDayOff(d) && ++count >= n)
            return d;
    return length - 1;
}

COleDateTime CUnitCalendar::AddDaysTo(int days) const { return AddDays(m_start, days); }

int CUnitCalendar::GetDayIndex(const COleDateTime& date) const { return DaysBetween(m_start, date); }

int CUnitCalendar::GetShootDayOfDate(const COleDateTime& date) const
{
    if (date.GetStatus() != COleDateTime::valid)
        return -1;
    const int d = GetDayIndex(date);
    if (d < 0 || d >= GetLength() || m_dood.IsDayOff(d))
        return -1;
    return GetShootDay(d);
}

int CUnitCalendar::GetFirstPageSpan(int calendarDay) const
{
    return calendarDay >= 0 && calendarDay < int(m_firstPageSpan.size()) ? m_firstPageSpan[size_t(calendarDay)] : 0;
}

void CUnitCalendar::GetDayLabel(int calendarDay, bool wantSpan, CString& label, CString& dateText) const
{
    const int n = GetShootDay(calendarDay);
    const int span = GetFirstPageSpan(calendarDay);
    dateText = GetDateOfDay(calendarDay).Format("%a, %m/%d/%y");
    if (wantSpan && span > 1) {
        const int lastDay = n + span - 1;
        label.Format("Days %d-%d", n, lastDay);
        // The last date is found through its shoot day number, so days off inside the span move it
        // later.
        dateText += " - " + GetDateOfDay(GetDayIndexOfShootDay(lastDay)).Format("%a, %m/%d/%y");
    } else {
        label.Format("Day %d", n);
    }
    if (m_dood.GetCode(calendarDay) == DOOD_TRAVEL)
        label += "   (Company Travel Day)";
}

bool GetDayRangeOfSlots(const std::vector<SCHEDULE_SLOT>& slots, int n, int& first, int& last)
{
    first = last = -1;
    bool toShoot = false;
    for (int i = 0; i < int(slots.size()); ++i) {
        const SCHEDULE_SLOT& s = slots[size_t(i)];
        // shootDay counts from 0 and n from 1: shootDay 2 with span 2 matches n = 3 and n = 4.
        if (s.kind != SLOT_PAGE || s.calendarDay < 0 || n < s.shootDay + 1 || n > s.shootDay + s.span)
            continue;
        if (first < 0)
            first = i;
        last = i;
        // One unshot page is enough; pages already shot still widen the range.
        toShoot = toShoot || !s.shot;
    }
    if (!toShoot)
        first = last = -1;
    return toShoot;
}
