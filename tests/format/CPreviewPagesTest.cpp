// The preview's paging, wheel, status text and page places, without a window.
#include "format/CPreviewPages.h"

#include <gtest/gtest.h>

namespace {

CPreviewPages Pages(UINT minPage, UINT maxPage, int shown = 2)
{
    CPreviewPages pages;
    pages.SetPageRange(minPage, maxPage);
    pages.SetPagesRequested(shown);
    return pages;
}

} // namespace

TEST(CPreviewPagesTest, Wheel_NotchesPageOnceAndSmallDeltasAddUp)
{
    struct CASE {
        std::vector<int> deltas;
        UINT page; // after the turns, from page 5 of 1-20 shown singly
    } cases[] = {
        {{-120}, 6},          // toward the user: next
        {{120}, 4},           // away: prior
        {{-60, -59}, 5},      // not yet a notch
        {{-60, -60}, 6},      // two halves make one
        {{-240}, 7},
        {{-60, 120}, 5},      // -60 + 120 leaves 60: no move
        {{120, 120, 120, 120, 120}, 1}, // stops at the first page
    };
    for (const CASE& c : cases) {
        CPreviewPages pages = Pages(1, 20, 1);
        pages.SetCurrentPage(5);
        for (int d : c.deltas)
            pages.OnMouseWheel(d);
        EXPECT_EQ(pages.GetCurrentPage(), c.page) << ::testing::PrintToString(c.deltas);
    }
}

TEST(CPreviewPagesTest, TwoPages_StepByTwoAndTheLastShowsAlone)
{
    CPreviewPages pages = Pages(0, 5);
    pages.FirstPage();
    EXPECT_EQ(pages.GetPagesShown(), 2);
    EXPECT_FALSE(pages.CanGoPrior());
    EXPECT_TRUE(pages.NextPage());
    EXPECT_EQ(pages.GetCurrentPage(), 2u);
    EXPECT_TRUE(pages.NextPage());
    EXPECT_EQ(pages.GetCurrentPage(), 4u);
    EXPECT_FALSE(pages.NextPage()); // 4 and 5 shown: nothing after
    pages.SetCurrentPage(5);
    EXPECT_EQ(pages.GetPagesShown(), 1);
    pages.LastPage();
    EXPECT_EQ(pages.GetCurrentPage(), 4u);
    // Zoomed in, one page and single steps.
    pages.ZoomIn();
    EXPECT_EQ(pages.GetPagesShown(), 1);
    EXPECT_TRUE(pages.NextPage());
    EXPECT_EQ(pages.GetCurrentPage(), 5u);
    EXPECT_FALSE(pages.ZoomIn() && pages.ZoomIn()); // two levels above the whole page
}

TEST(CPreviewPagesTest, StatusText_OneAndTwoPagesFromTheDescription)
{
    CPreviewPages pages = Pages(0, 12);
    pages.GetInfo().m_strPageDesc = "Page %u of %u\nPages %u-%u of %u (0=Title Page)";
    pages.SetCurrentPage(3);
    EXPECT_EQ(pages.GetStatusText(), CString("Pages 3-4 of 13 (0=Title Page)"));
    pages.SetPagesRequested(1);
    EXPECT_EQ(pages.GetStatusText(), CString("Page 3 of 13"));
}

TEST(CPreviewPagesTest, Range_ThePageShownStaysInsideAndAnEmptyRangeShowsNothing)
{
    CPreviewPages pages = Pages(1, 3);
    pages.SetCurrentPage(99);
    EXPECT_EQ(pages.GetCurrentPage(), 3u);
    EXPECT_FALSE(pages.IsPageInRange(0));
    EXPECT_TRUE(pages.IsPageInRange(3));
    pages.SetPageRange(1, 0);
    EXPECT_EQ(pages.GetPagesShown(), 0);
    EXPECT_TRUE(pages.PlacePages(CSize(800, 600)).empty());
}

TEST(CPreviewPagesTest, Places_PagesKeepThePaperShapeInsideTheWindow)
{
    CPreviewPages pages = Pages(1, 10);
    const CSize client(1000, 700);
    const auto places = pages.PlacePages(client);
    ASSERT_EQ(places.size(), 2u);
    for (const auto& p : places) {
        EXPECT_GE(p.rect.left, 0);
        EXPECT_LE(p.rect.right, client.cx);
        EXPECT_LE(p.rect.bottom, client.cy);
        // Letter paper: 11 by 8.5.
        EXPECT_NEAR(double(p.rect.Height()) / p.rect.Width(), 11.0 / 8.5, 0.01);
    }
    EXPECT_LT(places[0].rect.right, places[1].rect.left);
    // Landscape paper shows one page at a time.
    pages.SetPrinter(LandscapeCaps(VirtualPrinterCaps()), 1);
    EXPECT_EQ(pages.GetPagesShown(), 1);
    // Zoomed, the page is larger than the window and the area scrolls.
    pages.SetPrinter(VirtualPrinterCaps(), 0);
    pages.SetZoom(CPreviewPages::ZOOM_IN);
    EXPECT_GT(pages.GetVirtualSize(client).cy, client.cy);
}
