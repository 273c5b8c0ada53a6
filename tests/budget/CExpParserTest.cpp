/*
 * Exercises the formula parser from text to integer result. Parse turns the text into postfix code
 * in a fixed number of slots, Execute runs that code on a value stack, and Evaluate does both and
 * leaves an error code for GetError. Names starting with @ are looked up in the token list given
 * to the parser, so the fixture sets that list before any formula is parsed. Tests that declare
 * their own parser hide the fixture's and therefore work without tokens.
 */
#include "budget/CExpParser.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "tests/support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// A list with two plain values, as the budget's hardwired tokens are.
struct CExpParserTest : ::testing::Test {
    // An empty formula argument is omitted here, so each token is a plain value and needs no
    // evaluation before a formula can use it.
    CExpParserTest()
    {
        for (auto [name, value] : {std::pair("@ShootDays", 20), std::pair("@Rate", 150)}) {
            CExpToken* token = list.Create(name, "");
            token->SetValue(value);
            list.Insert(token);
        }
        parser.SetTokenList(&list);
    }
    CExpTokenList list;
    CExpParser parser;
};

std::string Repeat(const std::string& s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

} // namespace

// Results are 32-bit integers and division truncates toward zero, so -7/2 is -3. A minus sign
// directly before digits belongs to the literal, which lets -2147483648 parse while 2147483648
// overflows. 46341*46341 is 2147488281 and fails, but -65536*32768 lands exactly on INT_MIN.
// Syntax errors take precedence over unknown names: "@Nope 5" gives 66 and "(@Nope" gives 65, not
// 68. One trailing word after a number is ignored, a second is refused.
TEST_F(CExpParserTest, Evaluate_TableOfFormulas)
{
    struct Case {
        const char* formula;
        int value;
        int error;
    };
    const std::vector<Case> cases = {
        {"", 0, 0},
        {"    ", 0, 0},
        {"42", 42, 0},
        {" 3 + 4 ", 7, 0},
        {"1+2*3", 7, 0},
        {"(1+2)*3", 9, 0},
        {"3 * ( 2 + 1 ) ", 9, 0},
        {"10-4-3", 3, 0},
        {"100/10/5", 2, 0},
        {"2*-3", -6, 0},
        {"2--3", 5, 0},
        {"+5", 5, 0},
        {"7/2", 3, 0},
        {"-7/2", -3, 0},
        {"7/0", 0, 64},
        {"7/(3-3)", 0, 64},
        {"-2147483648", INT_MIN, 0},
        {"2147483647", INT_MAX, 0},
        {"2147483648", 0, 70},
        {"99999999999999999999999", 0, 70},
        {"2147483647+1", 0, 70},
        {"-2147483648-1", 0, 70},
        {"-2147483647+-2", 0, 70},
        {"0--2147483648", 0, 70},
        {"-2147483648/-1", 0, 70},
        {"65536*65536", 0, 70},
        {"46341*46341", 0, 70},
        {"-65536*32768", INT_MIN, 0},
        {"1 2", 0, 66},
        {"12.5", 0, 66},
        {"-(3)", 0, 66},
        {"- 3", 0, 66},
        {"1\t+2", 0, 66},
        {"*2", 0, 66},
        {"(1+2", 0, 65},
        {"1+2)", 0, 65},
        {")", 0, 65},
        {"5 days", 5, 0},
        {"5days", 5, 0},
        {"5 days off", 0, 66},
        {"@ShootDays*@Rate", 3000, 0},
        {"@shootdays + 1", 21, 0},
        {"@ShootDaysX", 0, 68},
        {"@", 0, 68},
        {"@Nope 5", 0, 66},
        {"(@Nope", 0, 65},
        {"@Rate*14316558", 0, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        // Starting from -1 shows that a failed evaluation overwrites the caller's value with 0.
        int value = -1;
        const bool ok = parser.Evaluate(c.formula, value);
        EXPECT_EQ(ok, c.error == 0);
        EXPECT_EQ(parser.GetError(), c.error);
        EXPECT_EQ(value, c.value);
    }
}

// A literal takes two slots, 31 and its value, and a token two, 68 and its pointer; an operator
// takes one. The closing parenthesis leaves a 21 after the group, which evaluation doesn't need
// but the workbook formula does.
TEST_F(CExpParserTest, Parse_EmitsPostfixCodeKeepingParentheses)
{
    parser.Parse("(1 + @Rate) * -2");
    ASSERT_EQ(parser.GetError(), 0);
    const EXP_CODE* code = parser.GetCode();
    ASSERT_EQ(parser.GetCodeCount(), 9);
    // The -1 at index 3 is not compared, since that slot holds the token pointer.
    const int ops[] = {31, 1, 68, -1, 3, 21, 31, -2, 5};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        if (i == 3)
            EXPECT_EQ(code[i].token, list.Find("@Rate"));
        else
            EXPECT_EQ(code[i].n, ops[i]);
    }
}

// The dangling operator is noticed only after code for 1+2 could have been emitted; that part must
// not remain to be run.
TEST_F(CExpParserTest, Parse_ErrorEmptiesTheCode)
{
    parser.Parse("1+2+");
    EXPECT_EQ(parser.GetError(), 66);
    EXPECT_EQ(parser.GetCodeCount(), 0);
}

// This parser has no list, so the name is refused with 69 as not allowed, instead of 68 as
// unknown.
TEST_F(CExpParserTest, TokenNames_WithoutATokenList_AreRefused)
{
    CExpParser parser;
    int value = 0;
    EXPECT_FALSE(parser.Evaluate("2*@ShootDays", value));
    EXPECT_EQ(parser.GetError(), 69);
}

TEST_F(CExpParserTest, Limits_CodeSlotsAndValueStack)
{
    CExpParser parser;
    int value = 0;
    // 43 literals and 42 operators fill the 128 slots exactly.
    const std::string fits = "1" + Repeat("+1", 42);
    // 43 literals at two slots plus 42 operators make 86 + 42 = 128. One more "+1" would need
    // three further slots, and Parse reports 67.
    EXPECT_TRUE(parser.Evaluate(fits.c_str(), value));
    EXPECT_EQ(parser.GetCodeCount(), 128);
    EXPECT_EQ(value, 43);
    parser.Parse((fits + "+1").c_str());
    EXPECT_EQ(parser.GetError(), 67);

    // Parses into 114 slots but keeps 33 values pending.
    const std::string deep = Repeat("1+1*(", 16) + "1" + Repeat(")", 16);
    // The 33 literals take 66 slots, the 32 operators 32 and the 16 parentheses 16. No operator
    // can run until the innermost group closes, so the values pile up and the error comes from
    // Execute although Parse succeeded.
    parser.Parse(deep.c_str());
    ASSERT_EQ(parser.GetError(), 0);
    EXPECT_EQ(parser.GetCodeCount(), 114);
    parser.Execute(value);
    EXPECT_EQ(parser.GetError(), 67);
    EXPECT_EQ(value, 0);
}

TEST_F(CExpParserTest, DeepNesting_IsRefusedWithoutExhaustingTheStack)
{
    // Guards against a stack overflow on a hostile formula read from a file.
    CExpParser parser;
    int value = 0;
    // The parentheses balance, so the refusal has to be 67 for size, not 65 for a mismatch.
    const std::string text = Repeat("(", 200000) + "1" + Repeat(")", 200000);
    EXPECT_FALSE(parser.Evaluate(text.c_str(), value));
    EXPECT_EQ(parser.GetError(), 67);
}

TEST_F(CExpParserTest, ErrorText_AndErrorBox)
{
    const std::vector<std::pair<int, const char*>> texts = {
        {63, ""},
        {64, "DIVIDE BY ZERO"},
        {65, "PARENTHESIS ERROR"},
        {66, "INVALID FORMULA"},
        {67, "FORMULA TOO LONG"},
        {68, "UNRECOGNIZED TOKEN"},
        {69, "TOKENS NOT ALLOWED"},
        {70, "OVERFLOW"},
        {71, "CIRCULAR REFERENCE"},
        {72, ""},
    };
    for (auto [code, text] : texts)
        EXPECT_EQ(CExpParser::GetErrorText(code), text) << code;

    // Collects the message boxes raised while it exists. The successful 6/3 must add none, so
    // exactly one text is expected afterwards.
    testsupport::MessageRecorder boxes;
    CExpParser parser;
    EXPECT_TRUE(parser.EvaluateAndReport("6/3"));
    EXPECT_FALSE(parser.EvaluateAndReport("6/0"));
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "DIVIDE BY ZERO:  6/0   ");
    // The mask keeps the icon bits of the box type and ignores the button bits.
    EXPECT_EQ(boxes.types[0] & 0xF0, UINT(MB_ICONERROR));
}

// The repeated call has to give the same answer from the cache. Cached code refers to token
// objects, so without being dropped on a rename "@Rate*2" would still find the renamed token and
// return 300.
TEST_F(CExpParserTest, Cache_FollowsTokenRenamesAndRemovals)
{
    parser.EnableCache(true);
    int value = 0;
    EXPECT_TRUE(parser.Evaluate("@Rate*2", value));
    EXPECT_TRUE(parser.Evaluate("@Rate*2", value));
    EXPECT_EQ(value, 300);

    CExpToken* rate = list.Find("@Rate");
    rate->SetName("@DayRate");
    EXPECT_FALSE(parser.Evaluate("@Rate*2", value));
    EXPECT_EQ(parser.GetError(), 68);
    EXPECT_TRUE(parser.Evaluate("@DayRate*2", value));
    EXPECT_EQ(value, 300);

    // A removed token is no longer named by code parsed before.
    ASSERT_TRUE(list.Remove(rate));
    EXPECT_FALSE(parser.Evaluate("@DayRate*2", value));
    EXPECT_EQ(parser.GetError(), 68);
    // Removal hands the token back to the caller, who has to delete it.
    delete rate;

    // The cached outcome of a failed parse is the same failure.
    EXPECT_FALSE(parser.Evaluate("1 2", value));
    EXPECT_FALSE(parser.Evaluate("1 2", value));
    EXPECT_EQ(parser.GetError(), 66);
}
