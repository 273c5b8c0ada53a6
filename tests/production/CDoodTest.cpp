/*
 * Checks how CDood, a row of one-byte day codes with totals cached beside it, applies drops,
 * holds, travel and work, and how it is stored and checked for damage. Make turns a digit string
 * into a row and Codes turns it back, so tests state rows as text. There 5 is work, 1 hold, 2
 * drop, 3 a day off, 4 a holiday, 6 travel and 0 idle. Tests that change codes through SetCode or
 * ApplyDropHold and then read totals call Recount first.
 */
#include "production/CDood.h"

#include "production/CDaysOff.h"
#include "tests/production/ProductionTestSupport.h"

#include <gtest/gtest.h>

#include <string>

// Seeds the cached values that only damage can make disagree with the codes.
struct CDoodTestAccess {
    static int& First(CDood& d) { return d.m_first; }
    static int& Holds(CDood& d) { return d.m_holds; }
    static int& Work(CDood& d) { return d.m_work; }
    static int& Holidays(CDood& d) { return d.m_holidays; }
    static int& Studio(CDood& d) { return d.m_studio; }
    static int& Length(CDood& d) { return d.m_length; }
    static std::vector<BYTE>& Codes(CDood& d) { return d.m_codes; }
};

namespace {

// One digit per day.
CDood Make(const std::string& codes)
{
    // No Recount happens here, so a caller that reads totals has to ask for one. Digits are not
    // checked: '9' becomes code 9, which the damage test relies on.
    CDood d(int(codes.size()));
    for (size_t i = 0; i < codes.size(); ++i)
        d.SetCode(int(i), BYTE(codes[i] - '0'));
    return d;
}

std::string Codes(const CDood& d)
{
    std::string s;
    for (int i = 0; i < d.GetLength(); ++i)
        s += char('0' + d.GetCode(i));
    return s;
}

} // namespace

TEST(CDood, DropHold_ModesOverIdleRuns)
{
    // In the third row the idle runs are days 1 to 5 and 7 to 9. With one drop allowed the first
    // becomes 2s and the second 1s, while days 11 and 12, after the last work day, stay idle. In
    // "5330005" the two days off count towards the minimum of five, yet only the three idle days
    // become drops.
    struct {
        const char* name;
        const char* before;
        int mode, maxDrops, minDays;
        const char* after;
    } cases[] = {
        // work on 2 and 9 with a weekend on 5 and 6: the weekend stays off
        {"always hold", "0050033005", DOOD_MODE_HOLD, 99, 1, "0051133115"},
        {"run of show", "0050033005", DOOD_MODE_RUNOFSHOW, 99, 1, "0050033005"},
        // of two idle runs (5 and 3 days) only the longer is dropped with one drop allowed
        {"auto drop, one drop", "5000005000500", DOOD_MODE_AUTODROP, 1, 3, "5222225111500"},
        {"auto drop, short run stays held", "500500", DOOD_MODE_AUTODROP, 9, 3, "511500"},
        {"auto drop, equal runs: the earlier", "5005005", DOOD_MODE_AUTODROP, 1, 1, "5225115"},
        {"auto drop reaches back over days off", "5330005", DOOD_MODE_AUTODROP, 1, 5, "5332225"},
        {"old holds and drops are redone", "5221215", DOOD_MODE_HOLD, 1, 1, "5111115"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDood d = Make(c.before);
        d.ApplyDropHold(c.mode, c.maxDrops, c.minDays);
        EXPECT_EQ(Codes(d), c.after);
        d.Recount();
        EXPECT_FALSE(d.IsCorrupt());
    }
}

TEST(CDood, PickUpAndDropAfter_AroundADropRun)
{
    CDood d = Make("5000005000500");
    d.ApplyDropHold(DOOD_MODE_AUTODROP, 1, 3);
    // The row is now "5222225111500": a drop follows day 0, day 6 is the first work after it, and
    // day 10 comes after holds, so it is no pick-up.
    d.Recount();
    EXPECT_TRUE(d.IsDropAfter(0));
    EXPECT_TRUE(d.IsPickUp(6));
    EXPECT_FALSE(d.IsPickUp(10));
    EXPECT_FALSE(d.IsDropAfter(6));
    EXPECT_TRUE(d.IsFirstDay(0));
    EXPECT_TRUE(d.IsLastDay(10));
    EXPECT_EQ(d.GetDrops(), 5);
    EXPECT_EQ(d.GetHolds(), 3);
    EXPECT_EQ(d.GetWorkDays(), 3);
}

TEST(CDood, FindDropRun_MostHoldsAmongLongEnoughRuns)
{
    // Hold runs start on days 1, 4 and 10, with two, five and one holds. Day 4 wins until the
    // minimum reaches six days; then -1 says no run qualifies.
    CDood d = Make("51151111151335");
    EXPECT_EQ(d.FindDropRun(0, 13, 1), 4);
    EXPECT_EQ(d.FindDropRun(0, 13, 6), -1);
    EXPECT_EQ(d.FindDropRun(0, 13, 5), 4);
    // the days off just before the first hold belong to its run
    EXPECT_EQ(Make("5331115").FindDropRun(0, 6, 5), 3);
    EXPECT_EQ(Make("5331115").FindDropRun(0, 6, 6), -1);
    EXPECT_EQ(Make("5335").FindDropRun(0, 3, 1), -1);
}

TEST(CDood, Travel_MovesNextToWorkOrGoes)
{
    // In the first row the travel on day 0 is seven days ahead of work on day 7 and moves to day
    // 6; the one on day 14 moves back to day 9, just after the work.
    struct {
        const char* name;
        const char* before;
        bool locationOrSet;
        int mode;
        const char* after;
    } cases[] = {
        {"single travel 7 days before work moves up", "600000055000006", false, DOOD_MODE_AUTODROP,
         "000000655600000"},
        {"two-day run stays", "660000055000066", false, DOOD_MODE_AUTODROP, "660000055000066"},
        {"no work between: both go", "6000600055", false, DOOD_MODE_AUTODROP, "0000000055"},
        {"run of show keeps them", "600000055000006", false, DOOD_MODE_RUNOFSHOW, "600000055000006"},
        {"locations lose all", "6500006", true, DOOD_MODE_AUTODROP, "0500000"},
        {"near work stays", "0605506", false, DOOD_MODE_AUTODROP, "0605506"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDood d = Make(c.before);
        d.ApplyTravel(c.locationOrSet, c.mode);
        EXPECT_EQ(Codes(d), c.after);
    }
}

TEST(CDood, MarkWork_StepsOverDaysOffAndKeepsCodes)
{
    CDood d = Make("0533006000");
    // Day 1 uses up the first of the four days, the days off on 2 and 3 use none, 4 and 5 become
    // work, and travel on day 6 uses the fourth but keeps its code.
    d.MarkWork(1, 4); // a multi-day scene whose first day is already work
    EXPECT_EQ(Codes(d), "0533556000");
    d.MarkWork(8, 5); // runs off the end without harm
    EXPECT_EQ(Codes(d), "0533556055");
}

TEST(CDood, FillDaysOffAndRecount_HolidaysOnlyInsideTheEngagement)
{
    CDaysOff off;
    off.ToggleDate(COleDateTime(2024, 3, 5)); // Tuesday no-shoot
    off.ToggleDate(COleDateTime(2024, 3, 7)); // Thursday no-shoot
    CDood d(8);
    d.FillDaysOff(COleDateTime(2024, 3, 4), off); // from a Monday
    EXPECT_EQ(Codes(d), "04040330");
    EXPECT_EQ(d.GetHolidays(), 2);
    d.SetCode(2, DOOD_WORK);
    d.SetCode(7, DOOD_WORK);
    d.Recount();
    EXPECT_EQ(Codes(d), "03540335"); // the holiday before the first work day is a plain day off
    EXPECT_EQ(d.GetHolidays(), 1);
    EXPECT_EQ(d.GetFirst(), 2);
    EXPECT_EQ(d.GetLast(), 7);

    // Without work there is no engagement, so the 4 stays in the row but is not counted.
    CDood idle = Make("040");
    idle.Recount();
    EXPECT_EQ(Codes(idle), "040");
    EXPECT_EQ(idle.GetHolidays(), 0);
}

TEST(CDood, Comparisons_EqualAndSameWork)
{
    EXPECT_TRUE(Make("5105").IsEqual(Make("5105")));
    EXPECT_FALSE(Make("5105").IsEqual(Make("5205")));
    EXPECT_TRUE(Make("5105").IsSameWork(Make("5225")));
    EXPECT_FALSE(Make("5105").IsSameWork(Make("5100")));
    EXPECT_FALSE(CDood().IsSameWork(CDood()));
}

TEST(CDood, StoredForm_ByteForByteAndRecountedOnLoad)
{
    CDood d = Make("5115");
    // The form is the length, one byte per day and two zero counts. Totals are not stored, so
    // loading has to work them out again.
    std::vector<BYTE> expected = Int32(4);
    expected.insert(expected.end(), {5, 1, 1, 5});
    expected += Int32(0);
    expected += Int32(0);
    EXPECT_EQ(StoreObject(d), expected);
    CDood back;
    LoadObject(back, expected);
    EXPECT_EQ(Codes(back), "5115");
    EXPECT_EQ(back.GetHolds(), 2);
    EXPECT_EQ(back.GetLast(), 3);
    EXPECT_EQ(StoreObject(back), expected);

    CDood empty;
    std::vector<BYTE> zero = Int32(0);
    zero += Int32(0);
    zero += Int32(0);
    EXPECT_EQ(StoreObject(empty), zero);

    for (int length : {-3, 1 << 30}) {
        CDood hostile;
        EXPECT_THROW(LoadObject(hostile, Int32(length)), CArchiveException);
    }
}

TEST(CDood, IsCorrupt_ReportsEachKindOfDamage)
{
    using A = CDoodTestAccess;
    // The first five rows are wrong in their codes, such as a hold straight after a drop. The next
    // four spoil one cached value after Recount, and the last four make an empty row or its length
    // contradict itself.
    struct {
        int code;
        std::function<CDood()> make;
    } cases[] = {
        {1300, [] { return Make("5215"); }},
        {1400, [] { return Make("5015"); }},
        {1500, [] { return Make("5125"); }},
        {1600, [] { return Make("5025"); }},
        {1700, [] { return Make("59"); }},
        {1800, [] { CDood d = Make("05"); d.Recount(); A::First(d) = 0; return d; }},
        {2000, [] { CDood d = Make("5115"); d.Recount(); A::Holds(d) = 1; return d; }},
        {2200, [] { CDood d = Make("55"); d.Recount(); A::Work(d) = 3; return d; }},
        {2400, [] { CDood d = Make("545"); d.Recount(); A::Holidays(d) = 0; return d; }},
        {100, [] { CDood d = Make("5"); A::Length(d) = 0; return d; }},
        {200, [] { CDood d; A::Length(d) = 4; return d; }},
        {300, [] { CDood d; A::First(d) = 2; return d; }},
        {1000, [] { CDood d; A::Studio(d) = 1; return d; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        MessageRecorder messages;
        CDood d = c.make();
        EXPECT_TRUE(d.IsCorrupt());
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.Last().find(CString::Formatted("Data Corruption Error %d in CDood", c.code).Str()), 0u)
            << messages.Last();
    }
    CDood sound = Make("5115045");
    sound.Recount();
    EXPECT_FALSE(sound.IsCorrupt());
    EXPECT_FALSE(CDood().IsCorrupt());
}
