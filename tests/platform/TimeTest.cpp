/*
 * Checks date arithmetic, the archive form of dates, the replaceable tick counter and MulDiv
 * rounding. Dates are doubles counting days from 30 December 1899, and a status beside the double
 * tells valid, invalid and null apart.
 */
#include "platform/base/CArchive.h"
#include "platform/base/MulDiv.h"
#include "platform/base/Time.h"
#include "tests/support/MemoryArchive.h"

#include <gtest/gtest.h>

#include <climits>

TEST(COleDateTime, KnownDayCountsAndFields)
{
    struct Case {
        int y, m, d;
        double dt;
        int dayOfWeek, dayOfYear;
    };
    // Day of week runs from 1 for Sunday to 7 for Saturday, so day 0, a Saturday, gives 7.
    const Case cases[] = {
        {1899, 12, 30, 0, 7, 364},
        {1900, 1, 1, 2, 2, 1},
        {2000, 2, 29, 36585, 3, 60},
        {2026, 12, 21, 46377, 2, 355},
        {1899, 12, 29, -1, 6, 363},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        COleDateTime t(c.y, c.m, c.d);
        ASSERT_EQ(t.GetStatus(), COleDateTime::valid);
        EXPECT_DOUBLE_EQ(t.m_dt, c.dt);
        EXPECT_EQ(t.GetYear(), c.y);
        EXPECT_EQ(t.GetMonth(), c.m);
        EXPECT_EQ(t.GetDay(), c.d);
        EXPECT_EQ(t.GetDayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(t.GetDayOfYear(), c.dayOfYear);
    }
}

TEST(COleDateTime, NegativeDatesKeepAPositiveTimeOfDay)
{
    COleDateTime t(1899, 12, 29, 6, 0, 0);
    // Before day 0 the whole part carries the sign and the fraction is still added as time of day:
    // day -1 at 06:00 is -1.25, not -0.75. Adding a span must go through a linear count, which
    // gives 0.25 one day later.
    EXPECT_DOUBLE_EQ(t.m_dt, -1.25);
    EXPECT_EQ(t.GetHour(), 6);
    const COleDateTime next = t + COleDateTimeSpan(1.0);
    EXPECT_DOUBLE_EQ(next.m_dt, 0.25);
    EXPECT_TRUE(t < next);
}

TEST(COleDateTime, InvalidDatesAreMarked)
{
    COleDateTime t;
    EXPECT_NE(t.SetDate(2023, 2, 29), 0);
    EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(t.GetYear(), -1);
    EXPECT_NE(t.SetDate(99, 1, 1), 0);
    EXPECT_EQ(GetDayNumber(t), -1);
}

TEST(COleDateTime, DayNumbersOrderAcrossYears)
{
    EXPECT_EQ(GetDayNumber(COleDateTime(2026, 1, 1)), 2026 * 368 + 1);
    EXPECT_EQ(GetDayNumber(COleDateTime(2024, 12, 31)), 2024 * 368 + 366);
    // The factor 368 exceeds the longest year, so numbers never overlap: 2024 * 368 + 366 is 3
    // below 2025 * 368 + 1.
    EXPECT_LT(GetDayNumber(COleDateTime(2024, 12, 31)), GetDayNumber(COleDateTime(2025, 1, 1)));
}

TEST(COleDateTime, StoredFormIsStatusThenDouble)
{
    const std::vector<BYTE> bytes = testsupport::StoreWith([](CArchive& ar) {
        COleDateTime null;
        null.SetStatus(COleDateTime::null);
        ar << COleDateTime(2000, 1, 1) << null;
    });
    // Each date takes 12 bytes, a 4-byte status and an 8-byte double, so the second status starts
    // at byte 12.
    ASSERT_EQ(bytes.size(), 24u);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[12], 2);
    COleDateTime a, b;
    EXPECT_EQ(testsupport::LoadWith(bytes, [&](CArchive& ar) { ar >> a >> b; }), 0u);
    EXPECT_EQ(a, COleDateTime(2000, 1, 1));
    EXPECT_EQ(b.GetStatus(), COleDateTime::null);
}

TEST(TickCount, InjectableAndWrapping)
{
    DWORD now = 0xFFFFFFF0u;
    SetTickSource([&] { return now; });
    const DWORD start = GetTickCount();
    now += 0x20;
    EXPECT_EQ(GetTickCount() - start, 0x20u); // unsigned difference survives the wrap
    // The lambda refers to a local variable, so it has to be removed before the test returns.
    SetTickSource(nullptr);
    EXPECT_NE(GetTickCount(), now);
}

TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    struct Case {
        int a, b, c, result;
    };
    // A zero divisor and a result beyond int both give -1. INT_MAX * INT_MAX / INT_MAX still
    // succeeds, so the product has to be formed in a wider type.
    const Case cases[] = {
        {5, 1, 2, 3},   {-5, 1, 2, -3},  {5, 1, -2, -3}, {-5, -1, -2, -3}, {7, 3, 2, 11},
        {1, 1, 3, 0},   {2, 1, 3, 1},    {10, 0, 7, 0},  {1, 1, 0, -1},    {INT_MAX, 2, 1, -1},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {100000, 100000, 100, 100000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "*" << c.b << "/" << c.c);
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result);
    }
}
