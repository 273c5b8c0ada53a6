/*
 * Checks how a unit's schedule is laid out over calendar dates. Slots turns a short text into
 * schedule slots and DaysOff builds the days off; Compute combines them with a start date, writes
 * the day numbers back into the slots and fills the calendar that the getters read. One test runs
 * a table of precomputed cases, and the others use small schedules for dates without a number, day
 * ranges and invalidation.
 */
#include "production/CUnitCalendar.h"

#include "production/CDaysOff.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

struct YMD {
    int y, m, d;
};
// Calendar days count from 0 at the start date and include days off: with a start on 4 March, 5
// March is day 1.
struct PAGE_DAY {
    int calendarDay, shootDay, span;
};
struct LABEL {
    int calendarDay;
    const char* label;
    const char* date;
};
// One unit calendar as tools/make_calendar_fixture.py computed it with Python's datetime.
struct CALENDAR_CASE {
    const char* name;
    YMD start;
    // Bit w stands for weekday w from 1 to 7 and bit 0 is unused; 130 would mark weekdays 1 and 7.
    int mask;
    // Dates that go against the weekday rule: a listed Wednesday becomes a day off, a listed
    // Saturday a working day.
    std::vector<YMD> listed;
    const char* schedule; // P<locale> page, E end of day, T company travel day
    int length;
    const char* codes;
    int studio, location, holidays, travel;
    // One entry for each P in the schedule, in the same order.
    std::vector<PAGE_DAY> pages;
    std::vector<LABEL> labels;
};

// The included rows fill the fields by position, so the field order above must match what the
// generator writes.
const CALENDAR_CASE kCases[] = {
#include "tests/production/CalendarFixture.inc"
};

COleDateTime Date(const YMD& d) { return COleDateTime(d.y, d.m, d.d); }

std::vector<SCHEDULE_SLOT> Slots(const char* schedule)
{
    std::vector<SCHEDULE_SLOT> slots;
    std::istringstream in(schedule);
    std::string token;
    while (in >> token) {
        SCHEDULE_SLOT s;
        // A token that starts with neither P nor E counts as travel. The locale is the single
        // digit after the P, so "P3" gives 3.
        s.kind = token[0] == 'P' ? SLOT_PAGE : token[0] == 'E' ? SLOT_END_OF_DAY : SLOT_TRAVEL;
        if (s.kind == SLOT_PAGE)
            s.locale = BYTE(token[1] - '0');
        slots.push_back(s);
    }
    return slots;
}

CDaysOff DaysOff(const CALENDAR_CASE& c)
{
    CDaysOff off;
    // A new CDaysOff already has weekdays turned off, so only those that differ from the mask are
    // toggled.
    for (int w = 1; w <= 7; ++w)
        if (off.IsWeekdayOff(w) != ((c.mask >> w & 1) != 0))
            off.ToggleWeekday(w);
    for (const YMD& d : c.listed)
        off.ToggleDate(Date(d));
    return off;
}

} // namespace

TEST(CUnitCalendar, Fixtures_AgreeWithAnIndependentDateComputation)
{
    for (const CALENDAR_CASE& c : kCases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because Compute writes its results into the slots.
        std::vector<SCHEDULE_SLOT> slots = Slots(c.schedule);
        CUnitCalendar calendar;
        EXPECT_EQ(calendar.Compute(Date(c.start), DaysOff(c), slots), c.length > 0);
        // Stops the test on a mismatch, since the loop below reads a code for each of the expected
        // days.
        ASSERT_EQ(calendar.GetLength(), c.length);
        std::string codes;
        for (int d = 0; d < c.length; ++d)
            codes += char('0' + calendar.GetDood().GetCode(d));
        EXPECT_EQ(codes, c.codes);
        const CDood& dood = calendar.GetDood();
        EXPECT_EQ(dood.GetStudioDays(), c.studio);
        EXPECT_EQ(dood.GetLocationDays(), c.location);
        EXPECT_EQ(dood.GetHolidays(), c.holidays);
        EXPECT_EQ(dood.GetTravelDays(), c.travel);
        size_t page = 0;
        for (const SCHEDULE_SLOT& s : slots) {
            if (s.kind != SLOT_PAGE)
                continue;
            ASSERT_LT(page, c.pages.size());
            EXPECT_EQ(s.calendarDay, c.pages[page].calendarDay) << "page " << page;
            EXPECT_EQ(s.shootDay, c.pages[page].shootDay) << "page " << page;
            EXPECT_EQ(s.span, c.pages[page].span) << "page " << page;
            ++page;
        }
        for (const LABEL& l : c.labels) {
            CString label, date;
            calendar.GetDayLabel(l.calendarDay, true, label, date);
            EXPECT_EQ(label, l.label) << "day " << l.calendarDay;
            EXPECT_EQ(date, l.date) << "day " << l.calendarDay;
            // Every working day's date maps back to its day number.
            EXPECT_EQ(calendar.GetShootDayOfDate(calendar.GetDateOfDay(l.calendarDay)),
                      calendar.GetShootDay(l.calendarDay));
            EXPECT_EQ(calendar.GetDayIndexOfShootDay(calendar.GetShootDay(l.calendarDay)), l.calendarDay);
        }
    }
}

TEST(CUnitCalendar, DatesOutsideOrOff_HaveNoDayNumber)
{
    const CALENDAR_CASE& c = kCases[0]; // starts Monday 4 March 2024
    std::vector<SCHEDULE_SLOT> slots = Slots(c.schedule);
    CUnitCalendar calendar;
    ASSERT_TRUE(calendar.Compute(Date(c.start), DaysOff(c), slots));
    EXPECT_EQ(calendar.GetShootDayOfDate(COleDateTime(2024, 3, 3)), -1);  // before the start
    EXPECT_EQ(calendar.GetShootDayOfDate(COleDateTime(2024, 3, 6)), -1);  // listed no-shoot Wednesday
    EXPECT_EQ(calendar.GetShootDayOfDate(COleDateTime(2024, 3, 10)), -1); // Sunday
    EXPECT_EQ(calendar.GetShootDayOfDate(COleDateTime(2024, 3, 14)), -1); // after the last day
    // The time of day is ignored. The working days are 4, 5, 7, 8 and 9 March, so the Saturday is
    // number 5.
    EXPECT_EQ(calendar.GetShootDayOfDate(COleDateTime(2024, 3, 9, 18, 0, 0)), 5); // the listed Saturday works
    EXPECT_EQ(calendar.GetShootDay(-1), -1);
    // A number past the end gives the last day, whereas the date lookups above answer -1.
    EXPECT_EQ(calendar.GetDayIndexOfShootDay(99), c.length - 1);
    // Counted in plain dates, so a date before the start gives a negative index: 1 March is three
    // days before 4 March.
    EXPECT_EQ(calendar.GetDayIndex(COleDateTime(2024, 3, 1)), -3);

    CString label, date;
    calendar.GetDayLabel(1, false, label, date); // without the span
    EXPECT_EQ(label, "Day 2");
    EXPECT_EQ(date, "Tue, 03/05/24");
}

TEST(CUnitCalendar, DayRanges_SpannedDaysShareTheirPagesTravelAndShotDaysHaveNone)
{
    // Shoot day 1 is slot 0, and the double E spreads slots 2 and 3 over days 2 and 3. Day 4 is
    // the travel slot 6, day 5 slot 7 and day 6 slot 9.
    std::vector<SCHEDULE_SLOT> slots = Slots("P1 E P2 P2 E E T P1 E P1");
    // Slot 7 is the only page of day 5, so marking it shot leaves that day without a range.
    slots[7].shot = true;
    CUnitCalendar calendar;
    ASSERT_TRUE(calendar.Compute(COleDateTime(2024, 3, 4), CDaysOff(), slots));
    int first, last;
    EXPECT_TRUE(GetDayRangeOfSlots(slots, 2, first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 3);
    EXPECT_TRUE(GetDayRangeOfSlots(slots, 3, first, last));
    EXPECT_EQ(first, 2);
    EXPECT_FALSE(GetDayRangeOfSlots(slots, 4, first, last)); // the travel day
    EXPECT_FALSE(GetDayRangeOfSlots(slots, 5, first, last)); // every page shot
    EXPECT_TRUE(GetDayRangeOfSlots(slots, 6, first, last));
    EXPECT_EQ(first, 9);
    // There is no seventh day. As with the other refusals, first and last are not read afterwards.
    EXPECT_FALSE(GetDayRangeOfSlots(slots, 7, first, last));
}

TEST(CUnitCalendar, Invalidate_EmptiesTheCalendarUntilRecomputed)
{
    std::vector<SCHEDULE_SLOT> slots = Slots("P1 E P1");
    CUnitCalendar calendar;
    ASSERT_TRUE(calendar.Compute(COleDateTime(2024, 3, 4), CDaysOff(), slots));
    EXPECT_TRUE(calendar.IsCurrent());
    calendar.Invalidate();
    EXPECT_FALSE(calendar.IsCurrent());
    EXPECT_EQ(calendar.GetLength(), 0);
    // An emptied calendar must still pass its own consistency check.
    EXPECT_FALSE(calendar.GetDood().IsCorrupt());
}
