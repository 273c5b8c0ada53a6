/*
 * Compares the character class table and the two case conversions with separately written
 * expectations, over all 256 byte values. Classes are bits that can combine, and a character
 * missing from the expected map must have none.
 */
#include "platform/base/CharClass.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The class table written out by hand, one entry per character that has any class.
std::map<int, WORD> ExpectedClasses()
{
    std::map<int, WORD> t;
    // Bits are ORed in because groups overlap: 'A' ends up as 0x0401 and the comma, 44, as 0x0090.
    auto add = [&](int from, int to, WORD bits) {
        for (int c = from; c <= to; ++c)
            t[c] |= bits;
    };
    add(65, 90, 0x0001 | 0x0400);
    add(192, 221, 0x0001);
    add(97, 122, 0x0002);
    add(224, 255, 0x0002);
    add(48, 57, 0x0004);
    for (int c : {46, 33, 63, 161, 191, 133})
        t[c] |= 0x0008;
    for (int c : {44, 59, 58, 45, 150, 130})
        t[c] |= 0x0010;
    for (int c : {34, 147, 148, 132})
        t[c] |= 0x0020;
    for (int c : {39, 145, 146, 96})
        t[c] |= 0x0040;
    for (int c : {32, 44, 45, 46, 47, 58, 59, 92, 150})
        t[c] |= 0x0080;
    for (int c : {40, 91, 123, 60, 139, 171})
        t[c] |= 0x0100;
    for (int c : {41, 93, 125, 62, 155, 187})
        t[c] |= 0x0200;
    return t;
}

} // namespace

TEST(CharClass, EveryCodePoint_CarriesExactlyItsClasses)
{
    const auto expected = ExpectedClasses();
    for (int c = 0; c < 256; ++c) {
        const auto it = expected.find(c);
        EXPECT_EQ(g_CharClass[c], it == expected.end() ? 0 : it->second) << "character " << c;
    }
}

TEST(CharClass, CaseChanges_OnlyPairLettersOfOppositeClasses)
{
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        const char ch = char(c);
        const bool pairedUpper = (c >= 'A' && c <= 'Z') || (c >= 192 && c <= 221 && c != 215);
        // 254 and 255 carry the lower-case bit too, but 32 below them lie 222 and 223, which have
        // no upper-case bit, so both must stay unchanged.
        const bool pairedLower = (c >= 'a' && c <= 'z') || (c >= 224 && c <= 253 && c != 247);
        EXPECT_EQ(BYTE(CharToLower(ch)), pairedUpper ? c + 32 : c);
        EXPECT_EQ(BYTE(CharToUpper(ch)), pairedLower ? c - 32 : c);
    }
}
