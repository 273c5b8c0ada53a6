/*
 * Checks a couplet of one or two CPgNum values: the text it prints and accepts, which couplet may
 * come next, which pairs count as corrupt, and its stored bytes. The bytes are first pinned
 * against a literal array, then fed back through a load. Each test builds its own couplets, so the
 * tests do not depend on their order.
 */
#include "format/CPgNumCouplet.h"

#include "tests/support/MemoryArchive.h"

#include <gtest/gtest.h>

using testsupport::LoadObject;
using testsupport::StoreObject;

TEST(CPgNumCouplet, FormatMatchAndFollow)
{
    const CPgNumCouplet single(CPgNum(12, 1));
    const CPgNumCouplet range(CPgNum(14), CPgNum(16));
    EXPECT_EQ(single.Format(), "12A");
    EXPECT_EQ(range.Format(), "14-16");
    EXPECT_TRUE(single.MatchesText("12a"));
    EXPECT_TRUE(range.MatchesText("14"));
    EXPECT_TRUE(range.MatchesText("16"));
    EXPECT_TRUE(range.MatchesText("14-16"));
    // A range matches either end or its whole text; 15 lies inside 14-16 and still does not match.
    EXPECT_FALSE(range.MatchesText("15"));
    EXPECT_FALSE(range.MatchesText(""));
    EXPECT_TRUE(CPgNumCouplet().MatchesText(""));

    // The earlier couplet's last number decides: 17 comes after 16, while 15 would only follow 14.
    EXPECT_TRUE(CPgNumCouplet(CPgNum(17)).FollowsFrom(range));
    EXPECT_FALSE(CPgNumCouplet(CPgNum(15)).FollowsFrom(range));
    EXPECT_TRUE(CPgNumCouplet(CPgNum(12, 2)).FollowsFrom(single));
}

TEST(CPgNumCouplet, IsCorrupt_LastNotAboveFirstOrWithoutFirst)
{
    EXPECT_FALSE(CPgNumCouplet(CPgNum(12)).IsCorrupt());
    EXPECT_FALSE(CPgNumCouplet(CPgNum(12), CPgNum(13)).IsCorrupt());
    EXPECT_FALSE(CPgNumCouplet().IsCorrupt());
    EXPECT_TRUE(CPgNumCouplet(CPgNum(12), CPgNum(12)).IsCorrupt());
    EXPECT_TRUE(CPgNumCouplet(CPgNum(12, 1), CPgNum(12)).IsCorrupt());
    EXPECT_TRUE(CPgNumCouplet(CPgNum(), CPgNum(3)).IsCorrupt());
}

TEST(CPgNumCouplet, Serialize_StoredForm)
{
    CPgNumCouplet couplet(CPgNum(12, 1, 3, 2), CPgNum(0x1234));
    const std::vector<BYTE> v5 = StoreObject(couplet, 5);
    const std::vector<BYTE> expected = {
        12, 0, 3, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,       // level 2 | level 0, level 3 | level 1, block
        0x34, 0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    };
    EXPECT_EQ(v5, expected);

    for (UINT schema : {3u, 5u}) {
        SCOPED_TRACE(schema);
        std::vector<BYTE> bytes = StoreObject(couplet, schema);
        if (schema <= 3) {
            // Files of version 3 carry no extension blocks.
            bytes.erase(bytes.begin() + 24, bytes.end());
            // The block at 24 is cut first so that offsets 8 to 16 still mark the other one; 32
            // bytes become 16.
            bytes.erase(bytes.begin() + 8, bytes.begin() + 16);
        }
        CPgNumCouplet loaded;
        EXPECT_EQ(LoadObject(loaded, bytes, schema), 0u);
        EXPECT_EQ(loaded, couplet);
    }
}
