#include "platform/base/CharClass.h"

#include <gtest/gtest.h>

TEST(CharClass, ClassesOfTellingCharacters)
{
    const struct {
        int ch;
        WORD bits;
    } cases[] = {
        {0, 0},
        {1, 0},
        {6, 0},
        {30, 0},
        {'A', CC_UPPER | CC_PLAIN_UPPER},
        {'z', CC_LOWER},
        {192, CC_UPPER},
        {215, CC_UPPER},     // multiplication sign lies in the upper-case range
        {223, 0},            // sharp s has no letter bit
        {247, CC_LOWER},     // division sign lies in the lower-case range
        {'.', CC_SENTENCE_END | CC_WORD_SEP},
        {',', CC_CLAUSE | CC_WORD_SEP},
        {'-', CC_CLAUSE | CC_WORD_SEP},
        {150, CC_CLAUSE | CC_WORD_SEP},
        {'/', CC_WORD_SEP},
        {'\\', CC_WORD_SEP},
        {130, CC_CLAUSE},
        {133, CC_SENTENCE_END},
        {'"', CC_DQUOTE},
        {'`', CC_SQUOTE},
        {171, CC_OPEN},
        {187, CC_CLOSE},
        {'5', CC_DIGIT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ch);
        EXPECT_EQ(g_CharClass[c.ch], c.bits);
    }
}

TEST(CharClass, CaseChanges_KeepSignsAndUnpairedLetters)
{
    EXPECT_EQ(CharToUpper('a'), 'A');
    EXPECT_EQ(CharToLower(char(0xC9)), char(0xE9));
    for (int ch : {215, 247, 223, 255, int('1'), int('-')}) {
        SCOPED_TRACE(ch);
        EXPECT_EQ(CharToUpper(char(ch)), char(ch));
        EXPECT_EQ(CharToLower(char(ch)), char(ch));
    }
}
