#include "companions/installer/Payload.h"

#include "tests/support/Random15.h"

#include <gtest/gtest.h>

#include <string>

namespace {

BYTES Bytes(const std::string& text) { return BYTES(text.begin(), text.end()); }

BYTES Header(size_t length)
{
    BYTES out = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, 'A', 0};
    for (int i = 0; i < 4; ++i)
        out.push_back((unsigned char)(length >> (8 * i)));
    return out;
}

} // namespace

TEST(Szdd, ExpandsAHandMadeStreamWithOverlappingAndWindowPairs)
{
    // A literal 'A' at window position 4080, a pair repeating it from there (the copy
    // overlaps its own output), a pair from position 0 of the space-filled window.
    BYTES stream = Header(7);
    for (unsigned char b : {0x01, 0x41, 0xF0, 0xF0, 0x00, 0x00})
        stream.push_back(b);
    BYTES out;
    ASSERT_TRUE(SzddExpand(stream.data(), stream.size(), out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "AAAA   ");
}

TEST(Szdd, CompressedFilesExpandToTheirBytes)
{
    testsupport::Random15 random(7);
    BYTES noise(100000);
    for (auto& b : noise)
        b = (unsigned char)random.Next();
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "INT. KITCHEN - NIGHT " + std::to_string(i % 37) + "\n";
    const BYTES cases[] = {BYTES(), Bytes("a"), Bytes("abcabcabcabcabcabcabcabcabc"), BYTES(9000, ' '), Bytes(text), noise};
    for (const BYTES& original : cases) {
        const BYTES packed = SzddCompress(original.data(), original.size(), 'e');
        BYTES out;
        ASSERT_TRUE(SzddExpand(packed.data(), packed.size(), out)) << original.size();
        EXPECT_EQ(out, original) << original.size();
        if (original.size() > 1000 && original.size() != noise.size())
            EXPECT_LT(packed.size(), original.size() / 4);
    }
}

TEST(Szdd, RefusesDamagedStreams)
{
    const BYTES good = SzddCompress(reinterpret_cast<const unsigned char*>("screenplay screenplay"), 21);
    BYTES badMagic = good;
    badMagic[0] = 'X';
    BYTES truncated(good.begin(), good.end() - 3);
    BYTES tooLong = Header(3);
    for (unsigned char b : {0x00, 0x00, 0x0F}) // a pair of 18 bytes for a 3-byte file
        tooLong.push_back(b);
    BYTES out;
    for (const BYTES* bad : {&badMagic, &truncated, &tooLong})
        EXPECT_FALSE(SzddExpand(bad->data(), bad->size(), out));
    EXPECT_FALSE(SzddExpand(good.data(), good.size(), out, 20)) << "longer than the limit";
    EXPECT_FALSE(SzddExpand(good.data(), 5, out));
}

TEST(Payload, EntriesComeBackAsStoredAndExpanded)
{
    const BYTES program = Bytes("#!/bin/sh\nexit 0\n# padding padding padding padding\n");
    const BYTES block = BuildPayload({{RES_PROGRAM, PAYLOAD_COMPRESSED, SzddCompress(program.data(), program.size())},
                                      {RES_LICENSE, PAYLOAD_RAW, Bytes("{\\rtf1 ok}")}});
    CPayload payload;
    ASSERT_TRUE(payload.Parse(block.data(), block.size()));
    BYTES out;
    ASSERT_TRUE(payload.Contents(RES_PROGRAM, out));
    EXPECT_EQ(out, program);
    ASSERT_TRUE(payload.Contents(RES_LICENSE, out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "{\\rtf1 ok}");
    EXPECT_FALSE(payload.Has(RES_HELP));

    // A range past the end, a count larger than the block, a doubled number.
    BYTES pastEnd = block;
    pastEnd[20 + 8] = 0xFF;
    BYTES counted = block;
    counted[16] = 200;
    BYTES doubled = BuildPayload({{RES_LICENSE, PAYLOAD_RAW, Bytes("a")}, {RES_LICENSE, PAYLOAD_RAW, Bytes("b")}});
    for (const BYTES* bad : {&pastEnd, &counted, &doubled}) {
        EXPECT_FALSE(payload.Parse(bad->data(), bad->size()));
        EXPECT_FALSE(payload.Has(RES_LICENSE));
    }
}
