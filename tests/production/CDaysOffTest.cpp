#include "production/CDaysOff.h"

#include "tests/production/ProductionTestSupport.h"

#include <gtest/gtest.h>

namespace {

COleDateTime Date(int y, int m, int d) { return COleDateTime(y, m, d); }

} // namespace

TEST(CDaysOff, Default_WeekendsOffListedDatesReverseTheRule)
{
    CDaysOff off;
    EXPECT_EQ(off.GetMask(), 130);
    struct {
        COleDateTime date;
        bool off;
        bool weekly;
    } cases[] = {
        {Date(2024, 3, 9), true, true},   // Saturday
        {Date(2024, 3, 10), true, true},  // Sunday
        {Date(2024, 3, 6), false, false}, // Wednesday
    };
    for (const auto& c : cases) {
        bool weekly = !c.weekly;
        EXPECT_EQ(off.IsDayOff(c.date, weekly), c.off);
        EXPECT_EQ(weekly, c.weekly);
    }
    off.ToggleDate(COleDateTime(2024, 3, 9, 15, 30, 0)); // a listed Saturday works
    off.ToggleDate(Date(2024, 3, 6));                    // a listed Wednesday is off
    bool weekly;
    EXPECT_FALSE(off.IsDayOff(Date(2024, 3, 9), weekly));
    EXPECT_TRUE(weekly);
    EXPECT_TRUE(off.IsDayOff(COleDateTime(2024, 3, 6, 23, 59, 0), weekly));
    EXPECT_FALSE(weekly);
    EXPECT_TRUE(off.IsDayOff(Date(2024, 3, 16))); // other Saturdays stay off
    off.ToggleDate(Date(2024, 3, 6));
    EXPECT_FALSE(off.IsDayOff(Date(2024, 3, 6)));
}

TEST(CDaysOff, ToggleWeekday_DropsListedDatesOfThatWeekday)
{
    CDaysOff off;
    off.ToggleDate(Date(2024, 3, 9));  // Saturday
    off.ToggleDate(Date(2024, 3, 13)); // Wednesday
    off.ToggleWeekday(7);
    EXPECT_FALSE(off.IsWeekdayOff(7));
    off.ToggleWeekday(7);
    EXPECT_TRUE(off.IsWeekdayOff(7));
    EXPECT_EQ(off.GetDateCount(), 1);
    EXPECT_TRUE(off.IsDayOff(Date(2024, 3, 9)));
    EXPECT_TRUE(off.IsDayOff(Date(2024, 3, 13)));
}

TEST(CDaysOff, StoredForm_ByteForByteBothWays)
{
    CDaysOff off;
    off.ToggleWeekday(1); // Sunday works: mask 128
    off.ToggleDate(Date(2024, 1, 1));
    const COleDateTime jan1 = Date(2024, 1, 1);
    std::vector<BYTE> expected{128};
    expected += Int32(1);
    expected += Int32(0);
    const BYTE* dt = reinterpret_cast<const BYTE*>(&jan1.m_dt);
    expected.insert(expected.end(), dt, dt + 8);
    expected += Int32(0); // extension block: no ints
    expected += Int32(0); // and no strings
    EXPECT_EQ(StoreObject(off), expected);

    CDaysOff back;
    LoadObject(back, expected);
    EXPECT_EQ(back.GetMask(), 128);
    ASSERT_EQ(back.GetDateCount(), 1);
    EXPECT_EQ(back.GetDate(0), jan1);
    EXPECT_EQ(StoreObject(back), expected);
}

TEST(CDaysOff, Loading_AllSevenDaysOffIsRepairedAndWalksEnd)
{
    // Guards against a stored rule with no working weekday hanging every day walk.
    std::vector<BYTE> bytes{0xFF};
    bytes += Int32(0);
    bytes += Int32(0);
    bytes += Int32(0);
    CDaysOff off;
    LoadObject(off, bytes);
    EXPECT_EQ(off.GetMask(), CDaysOff::DefaultMask);

    // The model refuses the rule too: the last working weekday cannot be toggled off.
    CDaysOff all;
    for (int w = 2; w <= 5; ++w)
        EXPECT_TRUE(all.ToggleWeekday(w));
    EXPECT_FALSE(all.ToggleWeekday(6));
    EXPECT_FALSE(all.AreAllWeekdaysOff());
    EXPECT_FALSE(all.IsWeekdayOff(6));
    // Listing five Fridays off as well makes a run of 39 days from Monday 4 March, which
    // a walk sees to its end (each listed date may lengthen a run by a week, not a day).
    for (int week = 0; week < 5; ++week)
        all.ToggleDate(AddDays(Date(2024, 3, 8), 7 * week));
    const CDaysOffWalk walk(all, Date(2024, 3, 4));
    EXPECT_EQ(walk.SkipDaysOff(0), 4 + 7 * 5);
    EXPECT_LE(walk.SkipDaysOff(0), walk.GetLongestRun() + 1);
}

TEST(CDaysOff, Loading_DamagedCountsAreRefused)
{
    for (int count : {-1, 1000000}) {
        SCOPED_TRACE(count);
        std::vector<BYTE> bytes{130};
        bytes += Int32(count);
        CDaysOff off;
        off.ToggleDate(Date(2024, 3, 6));
        EXPECT_THROW(LoadObject(off, bytes), CArchiveException);
    }
}
