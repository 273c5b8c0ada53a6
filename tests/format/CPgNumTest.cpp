/*
 * Checks a four-level number: its text in both directions, its ordering, and the steps from one
 * number to the next. Most tests run a table of cases and put the numbers in SCOPED_TRACE, so a
 * failure names its row. NextBetween builds on the rest, since it must find a number that sorts
 * between two given ones.
 */
#include "format/CPgNum.h"

#include <gtest/gtest.h>

TEST(CPgNum, Format_FourLevels)
{
    struct CASE {
        WORD l0, l1, l2, l3;
        const char* text;
    };
    // A skipped level before a set one leaves a colon, and the level after it turns to lower case:
    // (12, 1, 1) is 12A1, but (12, 0, 1) is 12:i. Letters run on past Z, so 27 is AA.
    const CASE cases[] = {
        {0, 0, 0, 0, ""},       {12, 0, 0, 0, "12"},       {12, 1, 0, 0, "12A"},     {12, 1, 1, 0, "12A1"},
        {12, 1, 1, 2, "12A1B"}, {12, 0, 1, 0, "12:i"},     {12, 0, 4, 0, "12:iv"},   {12, 0, 0, 1, "12::a"},
        {0, 1, 0, 0, ":a"},     {12, 27, 0, 0, "12AA"},    {12, 26, 10, 0, "12Z10"}, {12, 1, 0, 3, "12A:c"},
        {0, 0, 2, 0, "::ii"},   {65535, 0, 0, 0, "65535"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        const CPgNum number(c.l0, c.l1, c.l2, c.l3);
        EXPECT_EQ(number.Format(), c.text);
        EXPECT_TRUE(number.MatchesText(c.text));
        CString lower(c.text);
        EXPECT_TRUE(number.MatchesText(lower.MakeLower()));
    }
    EXPECT_FALSE(CPgNum(12).MatchesText(""));
    EXPECT_FALSE(CPgNum(12).MatchesText("12A"));
}

TEST(CPgNum, Compare_LevelByLevelUnsigned)
{
    // The list is in ascending order, so comparing indexes gives the expected answer for each
    // pair. 40000 does not fit a signed 16-bit value and would sort first if read as one.
    const CPgNum ordered[] = {CPgNum(0, 1), CPgNum(12), CPgNum(12, 0, 1), CPgNum(12, 1), CPgNum(12, 1, 1),
                              CPgNum(12, 1, 1, 1), CPgNum(12, 2), CPgNum(13), CPgNum(40000)};
    const int count = int(std::size(ordered));
    for (int i = 0; i < count; i++)
        for (int j = 0; j < count; j++) {
            SCOPED_TRACE(ordered[i].Format() + " vs " + ordered[j].Format());
            EXPECT_EQ(ordered[i] < ordered[j], i < j);
            EXPECT_EQ(ordered[i] == ordered[j], i == j);
            EXPECT_EQ(ordered[i] >= ordered[j], i >= j);
        }
}

TEST(CPgNum, IsSuccessorOf)
{
    struct CASE {
        CPgNum next, previous;
        bool follows;
    };
    // A successor raises one level by exactly one and drops the levels below it: 13 follows 12A,
    // but 12B does not follow 12 because 12A lies between.
    const CASE cases[] = {
        {CPgNum(12), CPgNum(11), true},          {CPgNum(12, 1), CPgNum(12), true},
        {CPgNum(13), CPgNum(12, 1), true},       {CPgNum(12, 1, 1), CPgNum(12, 1), true},
        {CPgNum(12, 2), CPgNum(12, 1, 1), true}, {CPgNum(14), CPgNum(12), false},
        {CPgNum(12), CPgNum(12), false},         {CPgNum(11), CPgNum(12), false},
        {CPgNum(12, 2), CPgNum(12), false},      {CPgNum(1), CPgNum(), true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.next.Format() + " after " + c.previous.Format());
        EXPECT_EQ(c.next.IsSuccessorOf(c.previous), c.follows);
    }
}

TEST(CPgNum, Increment_LastNonZeroLevel)
{
    CPgNum a(12);
    a.Increment();
    EXPECT_EQ(a.Format(), "13");
    CPgNum b(12, 1, 0, 0);
    b.Increment();
    EXPECT_EQ(b.Format(), "12B");
    CPgNum c(12, 0, 1);
    c.Increment();
    EXPECT_EQ(c.Format(), "12:ii");
    // With no level set, the first one is raised.
    CPgNum none;
    none.Increment();
    EXPECT_EQ(none.Format(), "1");
}

TEST(CPgNum, NextBetween_RevisionNumbering)
{
    struct CASE {
        CPgNum previous, nextLocked;
        int depth, preSub;
        const char* result;
        bool fits;
    };
    const CASE cases[] = {
        {CPgNum(12), CPgNum(13), 2, 1, "12A", true},
        {CPgNum(12, 1), CPgNum(12, 2), 2, 1, "12A1", true},
        {CPgNum(12), CPgNum(12, 1), 2, 0, "12A", false},
        {CPgNum(12), CPgNum(12, 1), 2, 1, "12:i", true},
        {CPgNum(12), CPgNum(15), 2, 1, "13", true},
        {CPgNum(12, 1), CPgNum(13), 2, 1, "12B", true},
        {CPgNum(12, 1), CPgNum(12, 2), 1, 1, "12B", false},     // deeper than the depth
        {CPgNum(12, 1, 1), CPgNum(12, 1, 2), 3, 1, "12A1A", true},
        {CPgNum(12), CPgNum(12), 2, 1, "12:i", false},          // nothing fits: made at the depth
        {CPgNum(12, 1), CPgNum(12, 1), 1, 1, "12B", false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.previous.Format() + " before " + c.nextLocked.Format());
        // NextBetween changes the number in place, even when it returns false. Between 12 and 12A
        // it makes 12:i if preSub is 1; with preSub 0 it ends on 12A, the locked number itself,
        // and reports false.
        CPgNum number = c.previous;
        EXPECT_EQ(number.NextBetween(c.nextLocked, c.depth, c.preSub), c.fits);
        EXPECT_EQ(number.Format(), c.result);
    }
}
