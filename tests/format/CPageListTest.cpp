#include "format/CPageList.h"

#include "tests/format/ScriptFixture.h"

#include <gtest/gtest.h>

using pagetest::ScriptFixture;

namespace {

// Ten pages of one eleven-line action each: a page of 12 lines holds one, and breaking
// inside the next would leave a single line.
struct TenPages : ScriptFixture {
    TenPages() : ScriptFixture(12)
    {
        for (int i = 0; i < 10; i++)
            Add(PT_ACTION, "1.\x1e" "2.\x1e" "3.\x1e" "4.\x1e" "5.\x1e" "6.\x1e" "7.\x1e" "8.\x1e" "9.\x1e" "10.\x1e" "11.");
        Paginate();
    }
    CPageList& Pages() { return print.GetPages(); }
};

} // namespace

TEST(CPageList, Build_PagesAreNumberedLinkedAndSound)
{
    TenPages f;
    CPageList& pages = f.Pages();
    ASSERT_EQ(pages.GetCount(), 10);
    EXPECT_EQ(pages.CountJobPages(), 10);
    EXPECT_FALSE(pages.IsCorrupt());
    CPage* fifth = pages.PageAt(5, true);
    EXPECT_EQ(fifth->m_number.Format(), CString("5"));
    EXPECT_EQ(pages.PositionOf(fifth, false), 5);
    EXPECT_EQ(pages.FindPageOf(f.paras[4].get(), 3), fifth);
    EXPECT_EQ(f.print.GetPageNumberText(f.paras[9].get(), 0), CString("10"));
    int offset = -1;
    EXPECT_EQ(f.print.FindPageByNumberText("7", offset), f.paras[6].get());
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(pages.GetPrev(pages.GetNext(nullptr)), nullptr);
}

TEST(CPageList, Corruption_ReportedForABrokenPage)
{
    TenPages f;
    CPageList& pages = f.Pages();
    CPage* third = pages.PageAt(3, false);
    // A page that ends where no line ends.
    third->m_endOffset = 1;
    EXPECT_TRUE(pages.IsCorrupt());
}

TEST(CPageList, Rebuild_ReusesSparePagesAndTrimsMany)
{
    TenPages f;
    CPage* first = f.Pages().GetNext(nullptr);
    f.print.ScratchBuild(true);
    EXPECT_EQ(f.Pages().GetNext(nullptr), first); // the same page objects serve again
    EXPECT_FALSE(f.Pages().IsCorrupt());
    // Cut the script to one page: nine spares stay linked for reuse.
    f.paras[0]->SetNext(nullptr);
    f.print.ScratchBuild(true);
    EXPECT_EQ(f.Pages().GetCount(), 1);
    EXPECT_FALSE(f.Pages().IsCorrupt());
}

TEST(CPageList, Range_ParseAndFormat)
{
    TenPages f;
    CPageList& pages = f.Pages();
    EXPECT_EQ(pages.FormatRange(), CString());
    EXPECT_TRUE(pages.ParseRange("5-3, 8", false));
    EXPECT_EQ(pages.GetCount(true), 4);
    EXPECT_EQ(pages.FormatRange(), CString("3-5, 8"));
    EXPECT_TRUE(pages.ParseRange("x", false));
    EXPECT_EQ(pages.FormatRange(), CString("x"));
    // A range running past the end names no page there: it is refused whole, with the
    // other parts kept.
    EXPECT_FALSE(pages.ParseRange("2, 8-99", false));
    EXPECT_EQ(pages.FormatRange(), CString("2"));
    // Nothing valid: every job page comes back.
    EXPECT_FALSE(pages.ParseRange("99", false));
    EXPECT_EQ(pages.GetCount(true), 10);
    // A page that must be printed with its predecessor cannot start a range.
    pages.PageAt(4, false)->m_flags |= PAGE_WITH_PREVIOUS;
    EXPECT_FALSE(pages.ParseRange("4-6, 9", false));
    EXPECT_EQ(pages.FormatRange(), CString("9"));
}

TEST(CPageList, UpdateContinuations_CountsPagesOfOneScene)
{
    ScriptFixture f(12);
    f.Scene("INT. A - DAY");
    for (int i = 0; i < 3; i++)
        f.Add(PT_ACTION, "1.\x1e" "2.\x1e" "3.\x1e" "4.\x1e" "5.\x1e" "6.\x1e" "7.\x1e" "8.\x1e" "9.");
    f.Scene("INT. B - DAY");
    f.Paginate();
    CPageList& pages = f.print.GetPages();
    pages.UpdateContinuations(f.print.GetSetup().m_types);
    ASSERT_GE(pages.GetCount(), 3);
    EXPECT_EQ(pages.PageAt(1, false)->m_contCount, 0);
    EXPECT_EQ(pages.PageAt(2, false)->m_contCount, 1);
    EXPECT_EQ(pages.PageAt(3, false)->m_contCount, 2);
    EXPECT_EQ(pages.PageAt(3, false)->m_contScene, f.paras[0].get());
}

TEST(CPageList, CountsAndSlugs)
{
    TenPages f;
    CPageList& pages = f.Pages();
    const PARA_FORMAT* types = f.print.GetSetup().m_types;
    CPage* third = pages.PageAt(3, false);
    // Eleven text lines under the dropped blank line.
    EXPECT_EQ(third->CountLines(types), 11);
    int continuation = -1;
    EXPECT_EQ(third->CountLinesWithContinuation(types, continuation), 11);
    EXPECT_EQ(continuation, 4); // outside scenes every page counts as continuing

    pages.PageAt(1, false)->m_draft = 1;
    pages.PageAt(1, false)->m_slug.SetText("BLUE REVISION");
    pages.PageAt(2, false)->m_draft = 2;
    pages.PageAt(3, false)->m_draft = 2;
    pages.PageAt(3, false)->m_slug.SetText("PINK REVISION");
    for (int n = 4; n <= 10; n++)
        pages.PageAt(n, false)->m_draft = 0;
    const CStringArray slugs = pages.GetAllSlugs(10);
    ASSERT_EQ(slugs.GetSize(), 2);
    EXPECT_EQ(slugs[0], CString("BLUE REVISION"));
    EXPECT_EQ(slugs[1], CString("PINK REVISION"));
    EXPECT_EQ(pages.GetAllSlugs(1).GetSize(), 1);
    EXPECT_EQ(pages.GetLatestSlug(), &pages.PageAt(2, false)->m_slug);
}

TEST(CPageList, CountLines_DualDialogueTakesTheRowsOfItsLongerColumn)
{
    ScriptFixture f;
    CParagraph* action = f.Add(PT_ACTION, "They both speak at once.");
    CParagraph* leftCue = f.Add(PT_CUE, "JOE", PARA_DUAL_LEFT);
    CParagraph* leftLine = f.Add(PT_DIALOGUE, "No.", PARA_DUAL_LEFT);
    CParagraph* rightCue = f.Add(PT_CUE, "MARY", PARA_DUAL_RIGHT);
    CParagraph* rightLine = f.Add(PT_DIALOGUE,
                                  "Yes, and I will keep on saying it until the whole street has heard me say "
                                  "it, every one of them, from the baker to the priest.",
                                  PARA_DUAL_RIGHT);
    f.Add(PT_ACTION, "Silence.");
    f.Paginate();
    CPage* page = f.print.GetPages().PageAt(1, false);
    ASSERT_EQ(f.print.GetPages().GetCount(), 1);
    const int left = leftCue->GetLineCount() + leftLine->GetLineCount();
    const int right = rightCue->GetLineCount() + rightLine->GetLineCount();
    ASSERT_GT(right, left);
    // The first paragraph's blank lines are dropped at the top of the page.
    const int first = action->GetLineCount() - page->FirstLine();
    const int last = f.paras.back()->GetLineCount();
    EXPECT_EQ(page->CountLines(f.print.GetSetup().m_types), first + right + last - 1);
}
