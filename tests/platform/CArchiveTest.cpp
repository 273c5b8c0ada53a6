/*
 * Pins down the bytes CArchive writes, the damage it refuses on loading, and that
 * StoreFileAtomically keeps the old file when a save fails. The archive tests mostly store through
 * a lambda into memory, compare the raw bytes where the layout matters, then load them through a
 * CMemFile and compare the values. The file tests save once, take that file's bytes as the
 * baseline, make a second save fail and compare again.
 */
#include "platform/base/CArchive.h"
#include "platform/base/Collections.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/MemoryArchive.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

using testsupport::StoreWith;

namespace {

// Looks only at the folder itself, not at subfolders. A count of 1 after a failed save means the
// target stands alone, with no temporary file beside it.
int RegularFilesIn(const std::string& folder)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files += entry.is_regular_file();
    return files;
}

std::vector<BYTE> Bytes(std::initializer_list<int> b)
{
    std::vector<BYTE> v;
    for (int x : b)
        v.push_back(BYTE(x));
    return v;
}

// n must not pass v.size(), as nothing here checks it; the string test asserts the stored size
// first.
std::vector<BYTE> Prefix(const std::vector<BYTE>& v, size_t n) { return std::vector<BYTE>(v.begin(), v.begin() + n); }

} // namespace

TEST(CArchive, Numbers_AreLittleEndianOfTheirWidth)
{
    const auto bytes = StoreWith([](CArchive& ar) {
        ar << BYTE(0x12) << WORD(0x3456) << DWORD(0x789ABCDE) << int(-2) << 1.5;
    });
    // 1 + 2 + 4 + 4 + 8 = 19 bytes. -2 is FE FF FF FF in two's complement, and 1.5 is the IEEE
    // double 0x3FF8000000000000, so its six zero bytes come first and F8 3F last.
    EXPECT_EQ(bytes, Bytes({0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78, 0xFE, 0xFF, 0xFF, 0xFF,
                            0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    BYTE b;
    WORD w;
    DWORD d;
    int i;
    double x;
    ar >> b >> w >> d >> i >> x;
    EXPECT_EQ(b, 0x12);
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(d, 0x789ABCDEu);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(x, 1.5);
}

TEST(CArchive, StringLengthForms_AtEveryBoundary)
{
    struct Case {
        int length;
        std::vector<BYTE> prefix;
    };
    // Up to 254 the length is one byte. From 255 an FF is followed by a WORD, and from 65534 by
    // the WORD FFFF and a DWORD. The switch comes at 65534, not 65535, because the WORD FFFE after
    // FF marks a wide string, so a length of 65534 written that way would be misread.
    const std::vector<Case> cases = {
        {0, Bytes({0})},
        {254, Bytes({254})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {65533, Bytes({0xFF, 0xFD, 0xFF})},
        {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {65535, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {65536, Bytes({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const CString text('x', c.length);
        const auto bytes = StoreWith([&](CArchive& ar) { ar << text; });
        ASSERT_EQ(bytes.size(), c.prefix.size() + size_t(c.length));
        EXPECT_EQ(Prefix(bytes, c.prefix.size()), c.prefix);
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        CString back;
        ar >> back;
        EXPECT_EQ(back, text);
        EXPECT_EQ(ar.GetRemaining(), 0u);
    }
}

TEST(CArchive, CountForms_AtTheBoundary)
{
    struct Case {
        DWORD count;
        std::vector<BYTE> bytes;
    };
    // Counts have no one-byte form and no wide-string marker, so 65534 still fits the plain WORD.
    // From 65535 the WORD FFFF announces a DWORD: 70000 is 0x00011170, stored as 70 11 01 00.
    const std::vector<Case> cases = {
        {0, Bytes({0, 0})},
        {65534, Bytes({0xFE, 0xFF})},
        {65535, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0})},
        {70000, Bytes({0xFF, 0xFF, 0x70, 0x11, 0x01, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const auto bytes = StoreWith([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(bytes, c.bytes);
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        EXPECT_EQ(ar.ReadCount(), c.count);
    }
}

TEST(CArchive, Damage_IsRefusedBeforeAllocation)
{
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        int cause;
    };
    // In turn: FF then the WORD FFFE is the wide-string marker; a length of 5 has only two bytes
    // behind it; the DWORD length 0x7FFFFFF0 has none; and the FF needs a WORD but one byte is
    // left. Only the first is a wrong format, the others run out of data.
    const std::vector<Case> cases = {
        {"wide-string marker", Bytes({0xFF, 0xFE, 0xFF, 'a', 0}), CArchiveException::badSchema},
        {"length past the end", Bytes({5, 'a', 'b'}), CArchiveException::endOfFile},
        {"huge DWORD length", Bytes({0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F}), CArchiveException::endOfFile},
        {"truncated prefix", Bytes({0xFF, 0x10}), CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemFile file(c.bytes);
        CArchive ar(&file, CArchive::load);
        CString s;
        try {
            ar >> s;
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
    }
}

TEST(CArchive, StringArrayCount_BeyondTheDataIsRefused)
{
    // FFFF leads to the DWORD count 0x7FFFFFFF, over two billion strings, while the two bytes left
    // could hold at most two empty ones.
    CMemFile file(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0}));
    CArchive ar(&file, CArchive::load);
    CStringArray a;
    EXPECT_THROW(a.Serialize(ar), CArchiveException);
}

TEST(CArchive, CollectionsRoundTrip)
{
    CStringArray strings;
    strings.Add("one");
    // 300 characters need the three-byte length form, so the array mixes both short forms.
    strings.Add(CString('y', 300));
    CByteArray bytes;
    for (int i = 0; i < 5; ++i)
        bytes.Add(BYTE(i * 50));
    CStringList list;
    list.AddTail("INT");
    list.AddTail("EXT");
    // The three share one archive with nothing between them, so they must load in this order, and
    // one that read a byte too many would spoil the next.
    const auto stored = StoreWith([&](CArchive& ar) {
        strings.Serialize(ar);
        bytes.Serialize(ar);
        list.Serialize(ar);
    });
    CMemFile file(stored);
    CArchive ar(&file, CArchive::load);
    CStringArray s2;
    CByteArray b2;
    CStringList l2;
    s2.Serialize(ar);
    b2.Serialize(ar);
    l2.Serialize(ar);
    EXPECT_EQ(s2, strings);
    EXPECT_EQ(b2, bytes);
    EXPECT_EQ(l2, list);
    EXPECT_EQ(ar.GetRemaining(), 0u);
}

// Guards against copying from the null data of an empty byte array (undefined behaviour
// that the sanitizer build stops at).
TEST(CArchive, EmptyArrays_StoreAsACountOfZeroAndReadBack)
{
    CByteArray bytes;
    CStringArray strings;
    const auto stored = StoreWith([&](CArchive& ar) {
        bytes.Serialize(ar);
        // A write of length 0 must add nothing: the four zeros expected below are just the two
        // WORD counts.
        ar.Write(bytes.GetData(), 0);
        strings.Serialize(ar);
    });
    EXPECT_EQ(stored, Bytes({0, 0, 0, 0}));
    CByteArray b2;
    // Filled beforehand, so that reading a count of zero has to empty the array.
    b2.Add(7);
    CStringArray s2;
    s2.Add("x");
    EXPECT_EQ(testsupport::LoadWith(stored, [&](CArchive& ar) {
                  b2.Serialize(ar);
                  s2.Serialize(ar);
              }),
              0u);
    EXPECT_EQ(b2.GetSize(), 0);
    EXPECT_EQ(s2.GetSize(), 0);
}

TEST(CArchive, LargeWritesPassThroughTheBuffer)
{
    std::vector<BYTE> big(100000);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = BYTE(i * 7);
    // The first WORD may still be buffered when the large block arrives, so the WORDs around it
    // show that the order is kept.
    const auto stored = StoreWith([&](CArchive& ar) {
        ar << WORD(1);
        ar.Write(big.data(), UINT(big.size()));
        ar << WORD(2);
    });
    ASSERT_EQ(stored.size(), big.size() + 4);
    CMemFile file(stored);
    // The 1024-byte buffer is far smaller than the block, so ReadExact cannot serve it from one
    // filling.
    CArchive ar(&file, CArchive::load, 1024);
    WORD a, b;
    std::vector<BYTE> back(big.size());
    ar >> a;
    ar.ReadExact(back.data(), UINT(back.size()));
    ar >> b;
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(back, big);
}

TEST(StoreFileAtomically, AFailureMidSaveLeavesThePreviousFile)
{
    const std::string home = testenv::FreshHome();
    const CString path = CString(home.c_str()) + "/kept.dat";
    StoreFileAtomically(path, [](CArchive& ar) { ar << CString("first"); });
    const auto before = testenv::ReadFile(path.GetString());
    // Two empty reads would compare equal and prove nothing.
    ASSERT_FALSE(before.empty());
    EXPECT_THROW(StoreFileAtomically(path,
                                     [](CArchive& ar) {
                                         ar << CString(std::string(10000, 'x'));
                                         ar.ThrowDamage(CArchiveException::genericException);
                                     }),
                 CArchiveException);
    EXPECT_EQ(testenv::ReadFile(path.GetString()), before);
    // No temporary is left beside it.
    for (const auto& e : std::filesystem::directory_iterator(home))
        EXPECT_EQ(e.path().filename().string().rfind("kept.dat.", 0), std::string::npos) << e.path();
}

// Guards against an atomic save replacing a file the user marked read-only: the rename
// would have gone through in a writable folder.
TEST(StoreFileAtomically, AReadOnlyFileIsRefusedAndKept)
{
    const std::string home = testenv::FreshHome();
    const CString path = CString(home.c_str()) + "/locked.dat";
    StoreFileAtomically(path, [](CArchive& ar) { ar << CString("first"); });
    ::chmod(path.GetString(), 0444);
    const auto before = testenv::ReadFile(path.GetString());
    try {
        StoreFileAtomically(path, [](CArchive& ar) { ar << CString("second"); });
        ADD_FAILURE() << "the save went through";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
        EXPECT_EQ(e.m_strFileName, path);
    }
    EXPECT_EQ(testenv::ReadFile(path.GetString()), before);
    // The mode is checked as well as the content, since a replacement file could bring its own
    // permissions.
    struct stat st{};
    ASSERT_EQ(::stat(path.GetString(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_EQ(RegularFilesIn(home), 1);
}

// A failed write names the file being replaced, not the temporary one, and a file-size
// limit is a cause of its own.
TEST(StoreFileAtomically, AFileSizeLimitHasItsOwnCauseAndNamesTheTarget)
{
    const std::string home = testenv::FreshHome();
    const CString path = CString(home.c_str()) + "/big.dat";
    StoreFileAtomically(path, [](CArchive& ar) { ar << CString("small"); });
    const auto before = testenv::ReadFile(path.GetString());
    {
        // The first save fits in 4096 bytes; the second needs 20003, its three-byte length
        // included. The inner block ends the limit before the file is read back.
        testenv::FileSizeLimit limit(4096);
        try {
            StoreFileAtomically(path, [](CArchive& ar) { ar << CString(std::string(20000, 'x')); });
            ADD_FAILURE() << "the save went through";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::fileTooLarge);
            EXPECT_EQ(e.m_strFileName, path);
            EXPECT_EQ(e.GetErrorMessage(), path + " could not be written: it would pass the largest file size allowed.");
        }
    }
    EXPECT_EQ(testenv::ReadFile(path.GetString()), before);
    EXPECT_EQ(RegularFilesIn(home), 1);
}
