#include "format/CPgNumCouplet.h"

#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"

#include <gtest/gtest.h>

namespace {

std::vector<BYTE> Stored(CPgNumCouplet& couplet, UINT schema)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.SetObjectSchema(schema);
        couplet.Serialize(ar);
        ar.Close();
    }
    return file.Detach();
}

} // namespace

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
    EXPECT_FALSE(range.MatchesText("15"));
    EXPECT_FALSE(range.MatchesText(""));
    EXPECT_TRUE(CPgNumCouplet().MatchesText(""));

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
    const std::vector<BYTE> v5 = Stored(couplet, 5);
    const std::vector<BYTE> expected = {
        12, 0, 3, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,       // level 2 | level 0, level 3 | level 1, block
        0x34, 0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    };
    EXPECT_EQ(v5, expected);

    for (UINT schema : {3u, 5u}) {
        SCOPED_TRACE(schema);
        std::vector<BYTE> bytes = Stored(couplet, schema);
        if (schema <= 3) {
            // Files of version 3 carry no extension blocks.
            bytes.erase(bytes.begin() + 24, bytes.end());
            bytes.erase(bytes.begin() + 8, bytes.begin() + 16);
        }
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        ar.SetObjectSchema(schema);
        CPgNumCouplet loaded;
        loaded.Serialize(ar);
        EXPECT_EQ(loaded, couplet);
        EXPECT_EQ(ar.GetRemaining(), 0u);
    }
}
