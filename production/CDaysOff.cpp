#include "production/CDaysOff.h"

#include "common/ArchiveHelpers.h"
#include "platform/base/CArchive.h"
#include "platform/base/Exceptions.h"

#include <algorithm>
#include <cmath>

COleDateTime DateOnly(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return date;
    COleDateTime d;
    d.SetDate(date.GetYear(), date.GetMonth(), date.GetDay());
    return d;
}

int DaysBetween(const COleDateTime& start, const COleDateTime& date)
{
    // Midnights are whole day counts on both sides of day 0, so their difference counts days.
    return int(std::lround(DateOnly(date).m_dt - DateOnly(start).m_dt));
}

COleDateTime AddDays(const COleDateTime& start, int days)
{
    COleDateTime d = DateOnly(start);
    d.m_dt += days;
    return d;
}

bool CDaysOff::IsDayOff(const COleDateTime& date, bool& weekly) const
{
    weekly = false;
    if (date.GetStatus() != COleDateTime::valid)
        return false;
    weekly = IsWeekdayOff(date.GetDayOfWeek());
    return FindDate(date) >= 0 ? !weekly : weekly;
}

int CDaysOff::FindDate(const COleDateTime& date) const
{
    const int y = date.GetYear(), m = date.GetMonth(), d = date.GetDay();
    for (int i = 0; i < m_dates.GetSize(); ++i) {
        const COleDateTime& listed = m_dates[i];
        if (listed.GetDay() == d && listed.GetMonth() == m && listed.GetYear() == y)
            return i;
    }
    return -1;
}

bool CDaysOff::ToggleWeekday(int weekday)
{
    if (weekday < 1 || weekday > 7)
        return false;
    // The last working weekday stays one: no rule may leave a week without a working day.
    if ((m_mask ^ BYTE(1 << weekday)) == AllWeekdays)
        return false;
    m_mask ^= BYTE(1 << weekday);
    for (int i = m_dates.GetSize() - 1; i >= 0; --i)
        if (m_dates[i].GetDayOfWeek() == weekday)
            m_dates.RemoveAt(i);
    return true;
}

void CDaysOff::ToggleDate(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return;
    const int i = FindDate(date);
    if (i >= 0)
        m_dates.RemoveAt(i);
    else
        m_dates.Add(DateOnly(date));
}

void CDaysOff::Copy(const CDaysOff& other)
{
    if (this == &other)
        return;
    m_mask = (other.m_mask & AllWeekdays) == AllWeekdays ? BYTE(DefaultMask) : other.m_mask;
    m_dates.RemoveAll();
    for (const COleDateTime& d : other.m_dates)
        m_dates.Add(DateOnly(d));
}

void CDaysOff::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_mask << int(m_dates.GetSize());
        for (const COleDateTime& d : m_dates)
            ar << d;
    } else {
        BYTE mask;
        int count;
        ar >> mask >> count;
        if (count < 0)
            ar.ThrowDamage(CArchiveException::badIndex, "CDaysOff");
        ar.CheckAvailable(ULONGLONG(count), 12);
        m_dates.RemoveAll();
        for (int i = 0; i < count; ++i) {
            COleDateTime d;
            ar >> d;
            // An invalid date could never match a day; keeping it would only confuse the dialog.
            if (d.GetStatus() == COleDateTime::valid)
                m_dates.Add(DateOnly(d));
        }
        mask &= AllWeekdays;
        // No working weekday would make every walk over days endless.
        m_mask = (mask & AllWeekdays) == AllWeekdays ? BYTE(DefaultMask) : mask;
    }
    SerializeExtensionBlock(ar);
}

CDaysOffWalk::CDaysOffWalk(const CDaysOff& daysOff, const COleDateTime& start)
{
    if (start.GetStatus() != COleDateTime::valid)
        return;
    m_valid = true;
    m_mask = daysOff.GetMask();
    m_startWeekday = start.GetDayOfWeek();
    for (int i = 0; i < daysOff.GetDateCount(); ++i)
        m_reversed.Add(DaysBetween(start, daysOff.GetDate(i)));
    std::sort(m_reversed.begin(), m_reversed.end());
    // A run of days off lasts at most a week until a working weekday; each listed date
    // can turn one such working day off and so lengthen the run by up to a week.
    m_longestRun = 7 * (1 + daysOff.GetDateCount());
}

bool CDaysOffWalk::IsDayOff(int day, bool& weekly) const
{
    weekly = false;
    if (!m_valid)
        return false;
    int w = (m_startWeekday - 1 + day) % 7;
    if (w < 0)
        w += 7;
    weekly = (m_mask >> (w + 1) & 1) != 0;
    const bool listed = std::binary_search(m_reversed.begin(), m_reversed.end(), day);
    return listed ? !weekly : weekly;
}

int CDaysOffWalk::SkipDaysOff(int day) const
{
    for (int n = 0; n <= m_longestRun && IsDayOff(day); ++n)
        ++day;
    return day;
}
