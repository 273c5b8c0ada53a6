/*
 * Fixes the bytes that the archive helpers write and accept, by storing into memory and loading
 * the result back. A marker byte of 0x5A written behind the data shows where a reader stopped. The
 * array readers also get hand-made counts that are huge or negative.
 */
#include "common/ArchiveHelpers.h"

#include "platform/base/CArchive.h"
#include "platform/base/Exceptions.h"
#include "tests/support/MemoryArchive.h"

#include <gtest/gtest.h>

namespace {

std::vector<BYTE> StoreBlock()
{
    return testsupport::StoreWith([](CArchive& ar) {
        SerializeExtensionBlock(ar);
        ar << BYTE(0x5A);
    });
}

} // namespace

TEST(ArchiveHelpers, ExtensionBlock_IsTwoZeroCounts)
{
    // Each of the two counts takes four bytes, which puts the marker at offset 8.
    EXPECT_EQ(StoreBlock(), (std::vector<BYTE>{0, 0, 0, 0, 0, 0, 0, 0, 0x5A}));
}

TEST(ArchiveHelpers, ExtensionBlock_ReadOnlyFromSchema4)
{
    struct Case {
        UINT schema;
        BYTE expectedNext;
    };
    // The block is 8 zero bytes then 0x5A: a version 3 reader must stop before it.
    for (Case c : {Case{3, 0}, Case{4, 0x5A}, Case{5, 0x5A}}) {
        SCOPED_TRACE(c.schema);
        CMemFile file(StoreBlock());
        CArchive ar(&file, CArchive::load);
        ar.SetObjectSchema(c.schema);
        SerializeExtensionBlock(ar);
        // 0xEE is not among the stored bytes, so a read that leaves next unchanged fails.
        BYTE next = 0xEE;
        ar >> next;
        EXPECT_EQ(next, c.expectedNext);
    }
}

TEST(ArchiveHelpers, ExtensionBlock_NonEmptyIsReadOverCompletely)
{
    const std::vector<BYTE> bytes = testsupport::StoreWith([](CArchive& ar) {
        // With counts above zero the reader has to step over the elements too before it reaches
        // the marker.
        const int ints[] = {7, -1};
        const CString strings[] = {"later", ""};
        WriteIntArray(2, ints, ar);
        WriteStringArray(2, strings, ar);
        ar << BYTE(0x5A);
    });
    BYTE next = 0;
    EXPECT_EQ(testsupport::LoadWith(bytes, [&next](CArchive& ar) {
                  SerializeExtensionBlock(ar);
                  ar >> next;
              }),
              0u);
    EXPECT_EQ(next, 0x5A);
}

TEST(ArchiveHelpers, ReadArrays_HugeCountIsRefusedBeforeAllocating)
{
    // Low byte first this is 0x7FFFFFFF, the largest int, with only three bytes behind it.
    CMemFile file(std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3});
    CArchive ar(&file, CArchive::load);
    int count = 0;
    EXPECT_THROW(ReadIntArray(count, ar), CArchiveException);
    CMemFile file2(std::vector<BYTE>{0x00, 0x00, 0x00, 0x10, 1, 2, 3});
    CArchive ar2(&file2, CArchive::load);
    EXPECT_THROW(ReadStringArray(count, ar2), CArchiveException);
}

TEST(ArchiveHelpers, ReadArrays_NegativeCountGivesNull)
{
    // The count is -2; starting count at 5 shows that it is reset to 0.
    CMemFile file(std::vector<BYTE>{0xFE, 0xFF, 0xFF, 0xFF});
    CArchive ar(&file, CArchive::load);
    int count = 5;
    EXPECT_EQ(ReadIntArray(count, ar), nullptr);
    EXPECT_EQ(count, 0);
}
