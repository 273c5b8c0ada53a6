/*
 * Checks the string class at the edges of its contract: positions out of range, empty search text,
 * bytes above 0x7F and results of a thousand characters. Each test works on strings of its own.
 * Within a test the order matters where one string is changed step by step, because each
 * expectation builds on the text the previous call left.
 */
#include "platform/base/CString.h"

#include <gtest/gtest.h>

TEST(CString, SubstringsClampToTheText)
{
    const CString s("FADE IN:");
    EXPECT_EQ(s.Left(4), "FADE");
    EXPECT_EQ(s.Left(99), "FADE IN:");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Mid(5), "IN:");
    EXPECT_EQ(s.Mid(5, 2), "IN");
    EXPECT_EQ(s.Mid(20), "");
    // A negative start becomes 0 and the count is then applied in full, so four characters come
    // back, not one.
    EXPECT_EQ(s.Mid(-3, 4), "FADE");
    EXPECT_EQ(s.Right(3), "IN:");
    EXPECT_EQ(s.Right(50), "FADE IN:");
}

TEST(CString, FindAndReplace)
{
    CString s("CUT TO: CUT TO:");
    EXPECT_EQ(s.Find("TO"), 4);
    // The search starts past the match at 4, and the result still counts from the start of the
    // text: 12, not 7.
    EXPECT_EQ(s.Find("TO", 5), 12);
    EXPECT_EQ(s.Find('X'), -1);
    EXPECT_EQ(s.Find('C', 99), -1);
    EXPECT_EQ(s.ReverseFind('C'), 8);
    EXPECT_EQ(s.Replace("CUT", "DISSOLVE"), 2);
    EXPECT_EQ(s, "DISSOLVE TO: DISSOLVE TO:");
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Replace(':', '.'), 2);
    EXPECT_EQ(s.Remove(' '), 3);
    EXPECT_EQ(s, "DISSOLVETO.DISSOLVETO.");
}

TEST(CString, TrimRemovesBlanksOnly)
{
    CString s(" \t INT. HOUSE \r\n");
    s.Trim();
    EXPECT_EQ(s, "INT. HOUSE");
    CString t("...x..");
    t.Trim('.');
    EXPECT_EQ(t, "x");
}

TEST(CString, CaseFollowsTheCharacterClasses)
{
    // Letters of both halves of the code page change; the signs and the letters without
    // a partner of the other case stay.
    CString s("abc\xE9\xF7\xFF\xDF\xFE");
    s.MakeUpper();
    EXPECT_EQ(s, "ABC\xC9\xF7\xFF\xDF\xFE");
    CString t("XYZ\xC0\xD7\xDE");
    t.MakeLower();
    EXPECT_EQ(t, "xyz\xE0\xD7\xDE");
}

TEST(CString, ComparisonsExactAndCaseBlind)
{
    EXPECT_LT(CString("ABC").Compare("abc"), 0);
    EXPECT_EQ(CString("\xC9t\xE9").CompareNoCase("\xE9T\xC9"), 0);
    EXPECT_GT(CString("\xE9").Compare("z"), 0); // bytes compare unsigned
    EXPECT_LT(CString("ab").CompareNoCase("ABC"), 0);
    EXPECT_TRUE(CString("x") == "x");
    EXPECT_TRUE("y" != CString("x"));
}

TEST(CString, FormatGrowsBeyondItsFirstBuffer)
{
    CString s;
    s.Format("%s-%d", CString('a', 1000).GetString(), 42);
    EXPECT_EQ(s.GetLength(), 1003);
    EXPECT_EQ(s.Right(3), "-42");
    s.AppendFormat("%02d", 7);
    EXPECT_EQ(s.Right(5), "-4207");
}

TEST(CString, BufferAccess)
{
    CString s;
    char* p = s.GetBuffer(10);
    // Writing through the pointer does not update the stored length; ReleaseBuffer without an
    // argument measures up to the terminator, here 3.
    std::snprintf(p, 10, "abc");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(s.GetLength(), 3);
}
