// The page snapshot of the document file: stored and read back, and refused when damaged.
#include "tests/format/ScriptFixture.h"

#include "tests/support/MemoryArchive.h"

#include <gtest/gtest.h>

#include <memory>

using pagetest::ScriptFixture;
using testsupport::LoadWith;
using testsupport::StoreWith;

namespace {

// A stand-in for the document's paragraph-list form: types and texts; read paragraphs
// are laid out again with the format so that their line tables match.
struct TestChain {
    CParagraph sentinel;
    CPrintSetup* setup = nullptr;
    TestChain() { sentinel.SetType(PT_SENTINEL); }
    void operator()(CArchive& ar, CPageList& list)
    {
        if (ar.IsStoring()) {
            int n = 0;
            for (CParagraph* p = list.GetAnchor(); p; p = p->GetNext())
                n++;
            ar << n;
            for (CParagraph* p = list.GetAnchor(); p; p = p->GetNext())
                ar << p->GetType() << CString(p->GetText(), p->GetLength() - 1);
            return;
        }
        int n = 0;
        ar >> n;
        ar.CheckAvailable(ULONGLONG(std::max(n, 0)), 5);
        // Owned until the whole chain is read, so that a cut file leaves nothing behind.
        std::vector<std::unique_ptr<CParagraph>> read;
        for (int i = 0; i < n; i++) {
            BYTE type = 0;
            CString text;
            ar >> type >> text;
            read.push_back(std::make_unique<CParagraph>(text, type));
        }
        CParagraph* last = &sentinel;
        sentinel.SetNext(nullptr);
        for (auto& p : read) {
            p->InsertAfter(last);
            setup->LayoutParagraph(p.get());
            last = p.release();
        }
        list.SetParagraphs(sentinel.GetNext(), true);
    }
};

std::vector<BYTE> Store(TPrint& print, TestChain& chain)
{
    return StoreWith([&](CArchive& ar) { print.SerializeSnapshot(ar, std::ref(chain)); });
}

void Load(const std::vector<BYTE>& bytes, TPrint& print, TestChain& chain)
{
    LoadWith(bytes, [&](CArchive& ar) { print.SerializeSnapshot(ar, std::ref(chain)); });
}

// A paginated script in revision tracking, draft 3.
struct Locked : ScriptFixture {
    TestChain chain;
    Locked() : ScriptFixture(12)
    {
        for (int i = 0; i < 4; i++) {
            Scene("INT. ROOM - DAY");
            Add(PT_ACTION, "1.\x1e" "2.\x1e" "3.\x1e" "4.\x1e" "5.\x1e" "6.\x1e" "7.\x1e" "8.\x1e" "9.");
        }
        Paginate();
        chain.setup = &print.GetSetup();
        print.m_revisionTracking = 1;
        print.m_draftNumber = 3;
    }
    // The page-list form of the live pages.
    std::vector<BYTE> StorePages()
    {
        return StoreWith([this](CArchive& ar) {
            chain(ar, print.GetPages());
            print.GetPages().SerializePages(ar);
        });
    }
};

} // namespace

TEST(TPrintSnapshot, StoreAndLoad_GivesTheSamePagesWithoutJobFlags)
{
    Locked f;
    // The page-list form of the live pages, read back into a list that owns its chain.
    const std::vector<BYTE> pageBytes = f.StorePages();

    TestChain chain;
    chain.setup = &f.print.GetSetup();
    CPageList copy;
    LoadWith(pageBytes, [&](CArchive& ar) {
        chain(ar, copy);
        copy.SerializePages(ar);
    });
    ASSERT_EQ(copy.GetCount(), f.print.GetPages().GetCount());
    EXPECT_FALSE(copy.IsCorrupt());
    for (int n = 1; n <= copy.GetCount(); n++) {
        const CPage* a = f.print.GetPages().PageAt(n, false);
        const CPage* b = copy.PageAt(n, false);
        EXPECT_EQ(a->m_number, b->m_number);
        EXPECT_EQ(a->m_firstOffset, b->m_firstOffset);
        EXPECT_EQ(a->m_endOffset, b->m_endOffset);
        EXPECT_EQ(b->m_flags & (PAGE_JOB | PAGE_EXCLUDED | PAGE_WITH_PREVIOUS | PAGE_REBUILD), 0);
    }
}

TEST(TPrintSnapshot, WholeSnapshot_RoundTripsAndRefusesDamage)
{
    Locked f;
    f.print.GetSetup().m_lockedWidths[65] = 150;
    // A snapshot with an empty locked list, then the live pages spliced in as the locked
    // list: the tables, an extension block, tracking, draft and the reserved words come
    // first; the empty list's chain count and page count are its last 8 bytes but one
    // extension block.
    const std::vector<BYTE> empty = Store(f.print, f.chain);
    f.print.GetPages().SetFlags(false, PAGE_JOB); // a load clears them
    const std::vector<BYTE> list = f.StorePages();
    const size_t extension = 8;
    const size_t emptyList = 4 + 4 + extension;
    std::vector<BYTE> bytes(empty.begin(), empty.end() - long(emptyList + extension));
    bytes.insert(bytes.end(), list.begin(), list.end());
    bytes.insert(bytes.end(), empty.end() - long(extension), empty.end());

    TPrint loaded;
    TestChain chain;
    chain.setup = &f.print.GetSetup();
    Load(bytes, loaded, chain);
    EXPECT_EQ(loaded.m_revisionTracking, 1);
    EXPECT_EQ(loaded.m_draftNumber, 3);
    EXPECT_EQ(loaded.GetSetup().m_lockedWidths[65], 150);
    EXPECT_EQ(loaded.GetLockedPages().GetCount(), f.print.GetPages().GetCount());
    EXPECT_FALSE(loaded.GetLockedPages().IsCorrupt());
    // Stored again, the bytes are the same.
    EXPECT_EQ(Store(loaded, chain), bytes);
    // The outstanding draft prints the locked pages as they are, every page numbered.
    loaded.SetPrintMode(PRINT_OUTSTANDING);
    loaded.PrepareDevice(&f.dc);
    loaded.GetSetup().m_linesPerPage = 12;
    loaded.BuildAllPages();
    ASSERT_EQ(loaded.GetPages().GetCount(), f.print.GetPages().GetCount());
    EXPECT_EQ(loaded.GetPages().GetCount(true), loaded.GetPages().GetCount());
    std::string expected = "                                                                    1.\n\n\n"
                           "        INT. ROOM - DAY\n\n";
    for (int i = 1; i <= 9; i++)
        expected += "        " + std::to_string(i) + ".\n";
    EXPECT_EQ(pagetest::PageText(loaded, 1), expected);
    loaded.ReleaseScratchPages();
    EXPECT_EQ(loaded.GetLockedPages().CountJobPages(), 0);

    // Truncated in the tables or anywhere from the locked chain on (where paragraphs and
    // pages are made): refused, the locked tables and pages untouched, nothing left behind.
    std::vector<size_t> cuts = {100};
    for (size_t cut = bytes.size() - list.size() - extension; cut < bytes.size(); cut++)
        cuts.push_back(cut);
    for (size_t cut : cuts) {
        SCOPED_TRACE(cut);
        TPrint damaged;
        TestChain chain2;
        chain2.setup = &f.print.GetSetup();
        std::vector<BYTE> part(bytes.begin(), bytes.begin() + long(cut));
        EXPECT_THROW(Load(part, damaged, chain2), CArchiveException);
        EXPECT_EQ(damaged.GetSetup().m_lockedWidths[65], 144);
        EXPECT_EQ(damaged.GetLockedPages().GetCount(), 0);
    }
    // A page count no file can hold is refused before anything is allocated.
    const std::vector<BYTE> hugeList = StoreWith([&](CArchive& ar) {
        f.chain(ar, f.print.GetPages());
        ar << 0x7FFFFFFF;
    });
    std::vector<BYTE> huge(empty.begin(), empty.end() - long(emptyList + extension));
    huge.insert(huge.end(), hugeList.begin(), hugeList.end());
    TPrint refused;
    TestChain chain3;
    chain3.setup = &f.print.GetSetup();
    EXPECT_THROW(Load(huge, refused, chain3), CArchiveException);
    EXPECT_EQ(refused.GetLockedPages().GetCount(), 0);
}
