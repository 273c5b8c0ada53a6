/*
 * Converts text between code page 1252 and UTF-8 and checks the round trip, known pairs and input
 * without a counterpart.
 */
#include "platform/base/Encoding.h"

#include <gtest/gtest.h>

TEST(Encoding, EveryCp1252ByteRoundTrips)
{
    std::string all;
    for (int c = 1; c < 256; ++c)
        all += char(c);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_EQ(Utf8ToCp1252(utf8).Str(), all);
}

TEST(Encoding, KnownCharacters)
{
    EXPECT_EQ(Cp1252ToUtf8("\x80\x85\x93\xE9"), "\xE2\x82\xAC\xE2\x80\xA6\xE2\x80\x9C\xC3\xA9");
    EXPECT_EQ(Utf8ToCp1252("\xE2\x80\x94").Str(), "\x97");
}

TEST(Encoding, UnmappableAndInvalidBecomeTheReplacement)
{
    EXPECT_EQ(Utf8ToCp1252("a\xD0\x96z").Str(), "a?z");          // Cyrillic
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80").Str(), "?");        // emoji
    EXPECT_EQ(Utf8ToCp1252("\xC3").Str(), "?");                    // truncated
    // Each byte of a malformed sequence gets its own replacement, whereas the well-formed emoji
    // above yields one for all four bytes.
    EXPECT_EQ(Utf8ToCp1252("\xC0\xAF").Str(), "??");               // overlong
    EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80", '_').Str(), "___");     // surrogate
}
