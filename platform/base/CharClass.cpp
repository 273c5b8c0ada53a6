/*
 * Builds the class bits of all 256 byte values at compile time and bases the case changes on them.
 * BuildCharClasses fills the table, g_CharClass publishes it as a plain array, and CharToUpper and
 * CharToLower consult it before moving a letter by 32. A byte without a partner comes back
 * unchanged.
 */
#include "platform/base/CharClass.h"

#include <array>

namespace {

constexpr std::array<WORD, 256> BuildCharClasses()
{
    std::array<WORD, 256> t{};
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] |= CC_UPPER | CC_PLAIN_UPPER;
    // The range takes in 215, which is no letter; HasCasePartner keeps it out of case changes.
    for (int c = 192; c <= 221; ++c)
        t[c] |= CC_UPPER;
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] |= CC_LOWER;
    for (int c = 224; c <= 255; ++c)
        t[c] |= CC_LOWER;
    for (int c = '0'; c <= '9'; ++c)
        t[c] |= CC_DIGIT;
    for (int c : {46, 33, 63, 161, 191, 133})
        t[c] |= CC_SENTENCE_END;
    for (int c : {44, 59, 58, 45, 150, 130})
        t[c] |= CC_CLAUSE;
    for (int c : {34, 147, 148, 132})
        t[c] |= CC_DQUOTE;
    for (int c : {39, 145, 146, 96})
        t[c] |= CC_SQUOTE;
    // Bits add up across the lists: 44 is both CC_CLAUSE and CC_WORD_SEP.
    for (int c : {32, 44, 45, 46, 47, 58, 59, 92, 150})
        t[c] |= CC_WORD_SEP;
    for (int c : {40, 91, 123, 60, 139, 171})
        t[c] |= CC_OPEN;
    for (int c : {41, 93, 125, 62, 155, 187})
        t[c] |= CC_CLOSE;
    return t;
}

constexpr std::array<WORD, 256> kClasses = BuildCharClasses();

constexpr bool HasCasePartner(int c)
{
    return c != 215 && c != 247 && c != 223 && c != 255;
}

} // namespace

const WORD g_CharClass[256] = {
#define ROW(i) kClasses[i], kClasses[i + 1], kClasses[i + 2], kClasses[i + 3], kClasses[i + 4], kClasses[i + 5], kClasses[i + 6], kClasses[i + 7]
    ROW(0), ROW(8), ROW(16), ROW(24), ROW(32), ROW(40), ROW(48), ROW(56),
    ROW(64), ROW(72), ROW(80), ROW(88), ROW(96), ROW(104), ROW(112), ROW(120),
    ROW(128), ROW(136), ROW(144), ROW(152), ROW(160), ROW(168), ROW(176), ROW(184),
    ROW(192), ROW(200), ROW(208), ROW(216), ROW(224), ROW(232), ROW(240), ROW(248),
#undef ROW
};

char CharToUpper(char ch)
{
    // A plain char may be negative, so it is made unsigned before it serves as an index.
    const int c = BYTE(ch);
    // For example 233 becomes 201. Lower-case codes start at 97, so c - 32 stays inside the table.
    if ((g_CharClass[c] & CC_LOWER) && HasCasePartner(c) && (g_CharClass[c - 32] & CC_UPPER))
        return char(c - 32);
    return ch;
}

char CharToLower(char ch)
{
    const int c = BYTE(ch);
    if ((g_CharClass[c] & CC_UPPER) && HasCasePartner(c) && c + 32 < 256 && (g_CharClass[c + 32] & CC_LOWER))
        return char(c + 32);
    return ch;
}
