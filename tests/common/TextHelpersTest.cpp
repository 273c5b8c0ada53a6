/*
 * Checks helpers for capitals, quotes, numbers, column letters, rounding and paths, largely
 * through tables of input and expected result. Many helpers change their argument in place, so the
 * loops copy the table's text into a local string, call the helper and compare that string. Column
 * letters are also read back into numbers, and the extremes of int check that lengths and values
 * stay bounded.
 */
#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

} // namespace

TEST(TextHelpers, TitleCase_FollowsLettersDigitsAndApostrophes)
{
    // A letter after a digit stays small ("2nd"); one after a hyphen or bracket rises. After an
    // apostrophe it rises in "o'neil" alone, but not when other words come before. Accented bytes
    // change too: 0xE9 becomes 0xC9.
    const TextCase cases[] = {
        {"mcdonald's 2nd o'neil", "Mcdonald's 2nd O'neil"},
        {"o'neil", "O'Neil"},
        {"JOHN SMITH-JONES", "John Smith-Jones"},
        {"(int.) \xE9t\xC9", "(Int.) \xC9t\xE9"},
        // The division and multiplication signs and the sharp s keep their code.
        {"a\xF7 \xD7x \xDF", "A\xF7 \xD7x \xDF"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        CString text(c.input);
        TitleCase(text);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(TextHelpers, CopyCasePattern_TakesThePatternsCapitalisation)
{
    const struct {
        const char* pattern;
        const char* text;
        const char* expected;
    } cases[] = {
        {"Act One", "second act", "Second Act"},
        {"ACT ONE", "second act", "SECOND ACT"},
        {"Act one", "second act", "Second act"},
        {"act one", "SECOND Act", "second act"},
        {"aCt", "second act", "second act"}, // fits no pattern
        // A pattern without letters leaves the text alone.
        {"12 - 3", "SeCoNd", "SeCoNd"},
        {"", "SeCoNd", "SeCoNd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.text);
        CString text(c.text);
        CopyCasePattern(c.pattern, text);
        EXPECT_EQ(text, c.expected);
    }
}

// A one-letter capital pattern once gave "Second" or "SECOND" by the text's own case.
TEST(TextHelpers, CopyCasePattern_OneCapitalGivesTitleCaseWhateverTheTextsCase)
{
    for (const char* text : {"second act", "SECOND ACT", "sEcOnD aCt"}) {
        SCOPED_TRACE(text);
        CString t(text);
        CopyCasePattern("A", t);
        EXPECT_EQ(t, "Second Act");
    }
}

TEST(TextHelpers, TrimAndQuoteHelpers)
{
    CString t("HELLO, World!?. ");
    TrimTrailingNonLetters(t);
    EXPECT_EQ(t, "HELLO, World");
    // Digits are not letters, so nothing stops the trimming and the text ends up empty.
    t = "123 .";
    TrimTrailingNonLetters(t);
    EXPECT_EQ(t, "");

    // In Windows-1252, curly double quotes become 34, curly single ones and the backtick 39, the
    // en dash 45 and the no-break space 32. The low single quote 130 and the guillemet 171 stay.
    const struct {
        int in, out;
    } quotes[] = {{147, 34}, {148, 34}, {132, 34}, {145, 39}, {146, 39}, {96, 39}, {150, 45},
                  {160, 32}, {34, 34},  {39, 39},  {130, 130}, {'a', 'a'}, {171, 171}};
    for (const auto& q : quotes) {
        SCOPED_TRACE(q.in);
        char ch = char(q.in);
        NormalizeQuoteChar(ch);
        // Where char is signed, 130 is held as -126; the BYTE cast restores it for the comparison.
        EXPECT_EQ(BYTE(ch), q.out);
    }
}

TEST(TextHelpers, SetStringCompact_ReleasesALargeSparePart)
{
    CString s;
    s.Str().reserve(4000);
    SetStringCompact(s, "short");
    EXPECT_EQ(s, "short");
    EXPECT_LT(s.Str().capacity(), 4000u);
}

TEST(TextHelpers, NumbersAsText)
{
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(IntToString(42), "42");
    // A negative number gives a run of the letter A as long as its absolute value.
    EXPECT_EQ(IntToString(-3), "AAA");
    EXPECT_EQ(RomanNumeral(1994), "MCMXCIV");
    EXPECT_EQ(RomanNumeral(0), "");
    EXPECT_EQ(RomanNumeral(-5), "");
    EXPECT_EQ(RomanNumeral(3888), "MMMDCCCLXXXVIII");
    // Uncut, 100000 would be a hundred Ms; the result stops at 50.
    EXPECT_EQ(RomanNumeral(100000).GetLength(), 50);
    EXPECT_EQ(GetPadFormat(9), CString("%d"));
    EXPECT_EQ(GetPadFormat(10), CString("%.2d"));
    EXPECT_EQ(GetPadFormat(99), CString("%.2d"));
    EXPECT_EQ(GetPadFormat(100), CString("%.3d"));
    // The third argument sets the width: 12 has two digits, so 3 becomes "03". A value of 1 adds
    // no number, and a dot in a folder name starts no extension.
    EXPECT_EQ(NumberedFileName("c:\\out\\page.wmf", 3, 12), "c:\\out\\page03.wmf");
    EXPECT_EQ(NumberedFileName("c:\\out\\page.wmf", 3, 1), "c:\\out\\page.wmf");
    EXPECT_EQ(NumberedFileName("/out.d/page", 7, 120), "/out.d/page007");
}

// Huge negative values once asked for billions of letters.
TEST(TextHelpers, LetterRuns_AreCappedForHugeNegativeValues)
{
    EXPECT_EQ(IntToString(INT_MIN).GetLength(), MaxLetterRun);
    EXPECT_EQ(ColumnLettersPadded(INT_MIN).GetLength(), MaxLetterRun);
    EXPECT_EQ(IntToString(-MaxLetterRun), CString('A', MaxLetterRun));
}

TEST(TextHelpers, ColumnLetters_RoundTripInBothAlphabets)
{
    const struct {
        int n;
        BOOL skip;
        const char* letters;
    } cases[] = {{1, FALSE, "A"},   {26, FALSE, "Z"},  {27, FALSE, "AA"}, {52, FALSE, "AZ"}, {703, FALSE, "AAA"},
                 {9, TRUE, "J"},    {14, TRUE, "P"},   {24, TRUE, "Z"},   {25, TRUE, "AA"},
                 {INT_MAX, FALSE, "FXSHRXW"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(ColumnLetters(c.n, c.skip), c.letters);
        EXPECT_EQ(LettersToNumber(c.letters, c.skip), c.n);
    }
    for (BOOL skip : {FALSE, TRUE})
        for (int n = 1; n < 2000; ++n)
            ASSERT_EQ(LettersToNumber(ColumnLetters(n, skip), skip), n) << n;
    EXPECT_EQ(ColumnLetters(0), "");
    EXPECT_EQ(ColumnLetters(-7), "");
    EXPECT_EQ(ColumnLettersPadded(1), "A");
    EXPECT_EQ(ColumnLettersPadded(0), "AA");
    // From 0 downwards the run has 2 - n letters, so -1 gives three.
    EXPECT_EQ(ColumnLettersPadded(-1), "AAA");
}

TEST(TextHelpers, LettersToNumber_ReadsTheTrailingCapitals)
{
    // Empty text counts as 1, unlike text that merely lacks trailing capitals, which gives 0.
    EXPECT_EQ(LettersToNumber(""), 1);
    EXPECT_EQ(LettersToNumber("12B"), 2);
    EXPECT_EQ(LettersToNumber("12"), 0);
    EXPECT_EQ(LettersToNumber("12b"), 0);
    EXPECT_EQ(LettersToNumber("A\xC0"), 0); // accented capitals are no column letters
    // Forty letters go far past the range of int, so the value stops at INT_MAX instead of
    // wrapping.
    EXPECT_EQ(LettersToNumber(CString('Z', 40)), INT_MAX);
}

TEST(TextHelpers, Rounding)
{
    EXPECT_DOUBLE_EQ(RoundToStep(1.25, 2), 1.5);  // tie rounds up
    // -1.25 * 2 is -2.5, and the tie goes up to -2, not away from zero to -3.
    EXPECT_DOUBLE_EQ(RoundToStep(-1.25, 2), -1.0);
    EXPECT_DOUBLE_EQ(RoundToStep(0.337, 100), 0.34);
    // 0.3125 is 5/16 exactly: nearer than 0.31.
    EXPECT_DOUBLE_EQ(NearestRounding(0.3125, 100, 16), 0.3125);
    EXPECT_DOUBLE_EQ(NearestRounding(0.30, 100, 16), 0.30);
    // A tie between the two goes to the first.
    EXPECT_DOUBLE_EQ(NearestRounding(0.25, 2, 1), 0.5);
    // Whole numbers give 0.0 and halves 0.5, both 0.25 away, so swapping the steps swaps the
    // result.
    EXPECT_DOUBLE_EQ(NearestRounding(0.25, 1, 2), 0.0);
}

TEST(TextHelpers, PathHelpers)
{
    CString p("/home/me/scripts");
    AppendPath(p, "a.scp");
    EXPECT_EQ(p, "/home/me/scripts/a.scp");
    p = "c:\\scripts\\";
    AppendPath(p, "a.scp");
    EXPECT_EQ(p, "c:\\scripts\\a.scp");
    p = "/home/me/";
    AppendPath(p, "x");
    EXPECT_EQ(p, "/home/me/x");
    p = "";
    // An empty path stays empty, since a slash would turn it into the root.
    AddTrailingSlash(p);
    EXPECT_EQ(p, "");

    p = "/a/b//\\";
    RemoveTrailingSlashes(p);
    EXPECT_EQ(p, "/a/b");
    p = "///";
    RemoveTrailingSlashes(p);
    // One slash is kept, because without it the root would become an empty path.
    EXPECT_EQ(p, "/");

    const TextCase folders[] = {
        {"c:\\dir\\file.txt", "c:\\dir"}, {"c:\\file.txt", "c:"}, {"/home/me/file", "/home/me"},
        {"/file", "/"},                    {"file", ""},          {"\\\\srv\\share\\f", "\\\\srv\\share"},
    };
    for (const auto& c : folders) {
        SCOPED_TRACE(c.input);
        CString path(c.input);
        RemoveFileName(path);
        EXPECT_EQ(path, c.expected);
    }

    // The last dot of the file name divides it. A dot in a folder name or at the very start
    // doesn't count, and a closing dot is dropped with an empty extension.
    const struct {
        const char* path;
        const char* rest;
        const char* ext;
    } exts[] = {{"a/b.c/page.wmf", "a/b.c/page", "wmf"}, {"a/b.c/page", "a/b.c/page", ""},
                {".profile", ".profile", ""},            {"x.tar.gz", "x.tar", "gz"},
                {"dir\\name.", "dir\\name", ""}};
    for (const auto& c : exts) {
        SCOPED_TRACE(c.path);
        CString path(c.path);
        EXPECT_EQ(SplitExtension(path), c.ext);
        EXPECT_EQ(path, c.rest);
    }
    EXPECT_TRUE(IsPathSeparator('/'));
    EXPECT_TRUE(IsPathSeparator('\\'));
    EXPECT_FALSE(IsPathSeparator(':'));
    EXPECT_STREQ(BudgetErrorText, "ERR");
}
