#include "format/ScreenMargins.h"

#include "common/CAppSettings.h"
#include "platform/base/MulDiv.h"

#include <gtest/gtest.h>

namespace {

struct Screen {
    CPrintSetup setup;
    CAppSettings settings;
    SCREEN_MARGINS m;
    void Compute(int width, int mode, int c = 8)
    {
        ComputeScreenMargins(m, width, c, mode, setup.m_types, settings.ParaDisplay);
    }
};

} // namespace

TEST(ScreenMargins, DialogueMarginGrowsOnlyToItsCharacterLimit)
{
    Screen s;
    s.Compute(800, SCREEN_DEFAULT);
    // a = 792, n = 775: 15 % of 775 is 116, 20 characters are 160.
    EXPECT_EQ(s.m.left[FMT_DIALOGUE], 116 + 17);
    s.Compute(2000, SCREEN_DEFAULT);
    EXPECT_EQ(s.m.left[FMT_DIALOGUE], 160 + 17);
    // Below 300 pixels the view counts as 300 wide.
    Screen narrow;
    narrow.Compute(100, SCREEN_DEFAULT);
    s.Compute(300, SCREEN_DEFAULT);
    EXPECT_EQ(narrow.m.left[FMT_CUE], s.m.left[FMT_CUE]);
    EXPECT_EQ(narrow.m.right[FMT_DUAL_RIGHT], 292);
}

TEST(ScreenMargins, CompressedHalvesAllButTransitionOut)
{
    Screen s;
    s.Compute(800, SCREEN_COMPRESSED);
    const int n = 775;
    EXPECT_EQ(s.m.left[FMT_TRANS_OUT], 0); // push-left: the anchor keeps the margin
    EXPECT_EQ(s.m.formats[FMT_TRANS_OUT].pushLeftAnchor, MulDiv(n, 68, 100) + 17);
    EXPECT_EQ(s.m.left[FMT_CUE], (MulDiv(n, 30, 100) >> 1) + 17);
    EXPECT_EQ(s.m.formats[FMT_ACTION].blankBefore, 0);
    EXPECT_EQ(s.m.formats[FMT_SCENE].blankBefore, 1);
}

TEST(ScreenMargins, DualColumnsAndParenthetical)
{
    Screen s;
    s.Compute(800, SCREEN_DEFAULT);
    const int n = 775, h = n >> 1;
    EXPECT_EQ(s.m.right[FMT_PAREN_LEFT], h);
    EXPECT_EQ(s.m.right[FMT_DUAL_LEFT], h + 17);
    EXPECT_EQ(s.m.left[FMT_CUE_RIGHT], n / 8 + h + 17);
    const int w = s.m.right[FMT_DIALOGUE] - s.m.left[FMT_DIALOGUE];
    const int e = ((w >> 4) + (w >> 3)) >> 1;
    EXPECT_EQ(s.m.left[FMT_PAREN], s.m.left[FMT_DIALOGUE] + e);
    EXPECT_EQ(s.m.right[FMT_PAREN], s.m.right[FMT_DIALOGUE] - e);
    // In page layout the records stay as the format has them.
    s.setup.m_types[FMT_SCENE].blankBefore = 0;
    s.Compute(800, SCREEN_PAGE_LAYOUT);
    EXPECT_EQ(s.m.formats[FMT_SCENE].blankBefore, 0);
    EXPECT_EQ(s.m.left[FMT_TRANS_OUT], MulDiv(n, 68, 100) + 17);
}
