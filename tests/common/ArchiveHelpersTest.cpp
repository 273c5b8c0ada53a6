#include "common/ArchiveHelpers.h"
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

namespace {
std::vector<BYTE> Bytes(std::initializer_list<int> b) { return std::vector<BYTE>(b.begin(), b.end()); }
} // namespace

TEST(ArchiveHelpers, ExtensionBlock_WrittenEmptyAndReadOverWhenFilled)
{
    CMemFile out;
    {
        CArchive ar(&out, CArchive::store);
        WriteExtensionBlock(ar);
        ar.Close();
    }
    EXPECT_EQ(out.Detach(), Bytes({0, 0, 0, 0, 0, 0, 0, 0}));

    // A later version's block: two ints and one string, then the next field.
    const std::vector<BYTE> filled = Bytes({2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2, 'h', 'i', 0x2A});
    CMemFile in(filled);
    CArchive ar(&in, CArchive::load);
    ar.SetObjectSchema(4);
    ReadExtensionBlock(ar);
    BYTE next = 0;
    ar >> next;
    EXPECT_EQ(next, 0x2A);

    // Schema 3 has no block: nothing is read.
    CMemFile old(Bytes({0x2A}));
    CArchive oldAr(&old, CArchive::load);
    oldAr.SetObjectSchema(3);
    ReadExtensionBlock(oldAr);
    oldAr >> next;
    EXPECT_EQ(next, 0x2A);
}

TEST(ArchiveHelpers, ExtensionBlock_CountBeyondTheStreamIsRefused)
{
    CMemFile in(Bytes({0xFF, 0xFF, 0xFF, 0x0F, 0, 0}));
    CArchive ar(&in, CArchive::load);
    EXPECT_THROW(ReadExtensionBlock(ar), CArchiveException);
}
