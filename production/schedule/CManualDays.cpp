/*
 * Edits the day codes of one resource against the calendar of one unit. Open loads the codes into
 * m_dood, and from then on m_dood is the state that every edit changes. The lists of idle periods
 * and manual days are derived from it by Refill, so an index into them holds only until the next
 * Refill. Commit finally hands the edited codes to the resource.
 */
#include "production/schedule/CManualDays.h"

#include "platform/base/AfxMessageBox.h"
#include "production/CResource.h"
#include "production/CUnit.h"
#include "production/schedule/AvailabilityViolation.h"

#include <algorithm>

bool CManualDays::Open()
{
    // The days must be computed first, because both the calendar length and the codes loaded below
    // depend on them.
    if (!m_unit.ComputeDays()) {
        AfxMessageBox("No schedule has been implemented for the selected unit", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_dood.SetLength(m_unit.GetCalendarLength());
    m_resource.BuildDood(m_unit, m_dood);
    Refill();
    return true;
}

CString CManualDays::GetCaption() const
{
    return "Manual Days: " + m_resource.GetName() + " / " + m_unit.GetName();
}

COleDateTime CManualDays::GetFirstDate() const { return m_unit.GetDateOfDay(0); }

// The lower bound of 0 makes an empty calendar answer with the date of day 0 instead of day -1.
COleDateTime CManualDays::GetLastDate() const { return m_unit.GetDateOfDay(std::max(m_dood.GetLength() - 1, 0)); }

void CManualDays::Refill()
{
    FillIdlePeriods();
    FillManualDays();
}

void CManualDays::FillIdlePeriods()
{
    m_idle.clear();
    const int length = m_dood.GetLength();
    for (int day = 0; day < length;) {
        const BYTE code = m_dood.GetCode(day);
        if (code != DOOD_HOLD && code != DOOD_DROP) {
            ++day;
            continue;
        }
        // A run of one code; days off may stand inside it.
        int last = day, end = day + 1;
        // last stops at the final day that carries the code, while end runs on across days off.
        // Days off behind the run thus do not lengthen the shoot day range.
        while (end < length && (m_dood.GetCode(end) == code || m_dood.IsDayOff(end))) {
            if (m_dood.GetCode(end) == code)
                last = end;
            ++end;
        }
        // For the calendar day count the period also takes in the days off that touch it: a hold
        // on day 4 with days 5 and 6 off reads as 3 calendar days.
        int from = day, to = last;
        while (from > 0 && m_dood.IsDayOff(from - 1))
            --from;
        while (to + 1 < length && m_dood.IsDayOff(to + 1))
            ++to;
        IDLE_PERIOD period;
        const int first = m_unit.GetShootDay(day), final = m_unit.GetShootDay(last);
        period.text = first == final ? CString::Formatted("Shoot day %d", first)
                                     : CString::Formatted("Shoot days %d-%d", first, final);
        if (to > from)
            period.text += CString::Formatted(" (%d calendar days)", to - from + 1);
        // SetIdlePeriodChecked finds the period's days again through this first day.
        period.firstDay = day;
        period.checked = code == DOOD_DROP;
        m_idle.push_back(period);
        // Resumes right behind the run, so a hold followed directly by a drop gives two periods.
        day = last + 1;
    }
}

void CManualDays::FillManualDays()
{
    m_manual.clear();
    for (int day = 0; day < m_dood.GetLength(); ++day) {
        const BYTE code = m_dood.GetCode(day);
        if (code != DOOD_TRAVEL && code != DOOD_REHEARSAL)
            continue;
        MANUAL_DAY item;
        item.day = day;
        item.text = FormatDateOnly(m_unit.GetDateOfDay(day)) + " - " +
                    (code == DOOD_TRAVEL ? "Travel Day" : "Rehearsal Day");
        m_manual.push_back(item);
    }
}

bool CManualDays::AddDay(const COleDateTime& date, BYTE code)
{
    // Work, hold and drop codes cannot be entered by hand.
    if (code != DOOD_TRAVEL && code != DOOD_REHEARSAL)
        return false;
    const int day = m_unit.GetDayIndex(date);
    if (day < 0 || day >= m_dood.GetLength())
        return false;
    const BYTE old = m_dood.GetCode(day);
    const CString when = FormatDateOnly(m_unit.GetDateOfDay(day));
    if (old == DOOD_WORK) {
        AfxMessageBox(when + " is already scheduled as a shooting day for " + m_resource.GetName() + ".",
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (old == DOOD_TRAVEL || old == DOOD_REHEARSAL) {
        AfxMessageBox(when + " is already scheduled as a " + (old == DOOD_TRAVEL ? "travel day." : "rehearsal day."),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // An unavailable date is only a question to the user; any answer but yes leaves the codes
    // unchanged.
    if (!m_resource.IsAvailable(m_unit.GetDateOfDay(day)) &&
        AfxMessageBox(m_resource.GetName() + " is not a available on " + when + ".\r\n\r\nAdd this day anyway?",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // Read before the new code is set, since the loops below need the old bounds of the
    // engagement. With an engagement on days 10 to 14 and a new day 7, days 8 and 9 become holds;
    // a day inside the engagement makes neither loop run. first is negative when there is no
    // engagement to connect to.
    const int first = m_dood.GetFirst(), last = m_dood.GetLast();
    if (m_resource.Info().doodMode != DOOD_MODE_RUNOFSHOW && first >= 0) {
        // The days between the new day and the engagement are held (days off stay).
        for (int d = day + 1; d < first; ++d)
            if (m_dood.GetCode(d) == DOOD_NONE)
                m_dood.SetCode(d, DOOD_HOLD);
        for (int d = last + 1; d < day; ++d)
            if (m_dood.GetCode(d) == DOOD_NONE)
                m_dood.SetCode(d, DOOD_HOLD);
    }
    m_dood.SetCode(day, code);
    m_dood.Recount();
    Refill();
    return true;
}

void CManualDays::RemoveDay(int index)
{
    if (index < 0 || index >= int(m_manual.size()))
        return;
    // The old bounds are kept because the final loop still needs them after the codes have
    // changed.
    const int d = m_manual[size_t(index)].day, first = m_dood.GetFirst(), last = m_dood.GetLast();
    const int length = m_dood.GetLength();
    // Removing an outer day also shortens the engagement: with travel on 7, holds on 8 and 9 and
    // work on 10, removing 7 clears 8 and 9 as well.
    if (d == first) {
        m_dood.SetCode(d, DOOD_NONE);
        for (int k = d + 1; k < length && !m_dood.IsEngaged(k); ++k)
            if (IsIdle(k))
                m_dood.SetCode(k, DOOD_NONE);
    } else if (d == last) {
        m_dood.SetCode(d, DOOD_NONE);
        for (int k = d - 1; k >= 0 && !m_dood.IsEngaged(k); --k)
            if (IsIdle(k))
                m_dood.SetCode(k, DOOD_NONE);
    } else {
        // The gap takes the code of the idle days beside it: a drop on either side makes
        // it a drop, else what comes before (the default when an engaged day does).
        const BYTE fallback = m_resource.Info().doodMode == DOOD_MODE_RUNOFSHOW ? DOOD_NONE : DOOD_HOLD;
        // Looks in one direction for the nearest idle day and returns its code; an engaged day or
        // the end of the calendar met first gives the fallback.
        auto neighbour = [&](int step) {
            for (int k = d + step; k >= 0 && k < length; k += step) {
                if (m_dood.IsEngaged(k))
                    return fallback;
                if (IsIdle(k))
                    return m_dood.GetCode(k);
            }
            return fallback;
        };
        BYTE code = neighbour(-1);
        if (code != DOOD_DROP)
            code = neighbour(+1);
        // The removed day and the idle days on both sides, up to the next engaged days, get one
        // code and so form one gap. With work on 4 and 8, a drop on 5, a rehearsal on 6 and a hold
        // on 7, removing day 6 makes 5 to 7 a drop.
        m_dood.SetCode(d, code);
        for (int k = d - 1; k >= 0 && !m_dood.IsEngaged(k); --k)
            if (IsIdle(k))
                m_dood.SetCode(k, code);
        for (int k = d + 1; k < length && !m_dood.IsEngaged(k); ++k)
            if (IsIdle(k))
                m_dood.SetCode(k, code);
    }
    // Days off between the first and the last engaged day get their calendar code back.
    const CDood& calendar = m_unit.GetCalendarDood();
    // first can be negative without an engagement, hence the lower bound.
    for (int k = std::max(first, 0); k <= last && k < length; ++k)
        if (IsIdle(k) && calendar.IsDayOff(k))
            m_dood.SetCode(k, calendar.GetCode(k));
    m_dood.Recount();
    Refill();
}

void CManualDays::SetIdlePeriodChecked(int index, bool checked)
{
    if (index < 0 || index >= int(m_idle.size()))
        return;
    m_idle[size_t(index)].checked = checked;
    for (const IDLE_PERIOD& period : m_idle) {
        const BYTE code = m_dood.GetCode(period.firstDay);
        // A period whose mark already agrees with its code needs no change, so setting the same
        // state twice does nothing.
        if (period.checked == (code == DOOD_DROP))
            continue;
        const BYTE to = period.checked ? DOOD_DROP : DOOD_HOLD;
        for (int k = period.firstDay; k < m_dood.GetLength(); ++k) {
            // Days off are passed over and keep their code, but do not end the run; the first
            // other code does.
            if (m_dood.IsDayOff(k))
                continue;
            if (m_dood.GetCode(k) != code)
                break;
            m_dood.SetCode(k, to);
        }
        m_dood.Recount();
        break;
    }
}

// Replaces the edited codes, including manual days, in m_dood; the resource is told of the result
// by Commit.
void CManualDays::Default()
{
    m_resource.BuildDefaultDood(m_unit, m_dood);
    Refill();
}

bool CManualDays::Commit() { return m_resource.RememberDood(m_dood); }
