#include "app/FrameGeometry.h"

#include <gtest/gtest.h>

#include <climits>

TEST(FrameGeometry, Placement_DefaultsAndStoredRectsComeBackOntoTheScreen)
{
    const CRect screen(0, 0, 1280, 1024);
    struct CASE {
        const char* name;
        int x, y, cx, cy;
        CRect expected;
    };
    const CASE cases[] = {
        // Two thirds of the width (853) and of the height (682), an eighth of the room off.
        {"defaults", INT_MIN, INT_MIN, INT_MIN, INT_MIN, CRect(53, 42, 53 + 853, 42 + 682)},
        {"stored inside", 100, 50, 800, 600, CRect(100, 50, 900, 650)},
        // At most 50 pixels beyond the right and bottom edges, and the left and top ones.
        {"far right and down", 5000, 4000, 800, 600, CRect(530, 474, 1330, 1074)},
        {"far left and up", -3000, -2000, 800, 600, CRect(-50, -50, 750, 550)},
        // A size from a larger monitor layout shrinks to the screen instead of hanging off it.
        {"larger than the screen", 0, 0, 4000, 3000, CRect(0, 0, 1280, 1024)},
        {"nonsense size", 10, 10, -5, 0, CRect(10, 10, 10 + 853, 10 + 682)},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CRect r = ComputeFramePlacement({1280, 1024, screen, c.x, c.y, c.cx, c.cy});
        EXPECT_EQ(r, c.expected);
    }
}

TEST(FrameGeometry, ExplorerWidth_DefaultClampAndStoredForm)
{
    EXPECT_EQ(ClampExplorerWidth(-1, 1280), 448);   // 35 %
    EXPECT_EQ(ClampExplorerWidth(10, 1280), 200);   // at least max(W / 20, 200)
    EXPECT_EQ(ClampExplorerWidth(5000, 1280), 880); // at most W - 400
    EXPECT_EQ(ClampExplorerWidth(5000, 4000), 3600); // at most W - 2 x (W / 20)
    // The default leaves room for a whole page where the screen has it; a stored width
    // stays the user's.
    const int room = PageLayoutRoom(748, 15, 5); // a Letter page in the page layout's font
    EXPECT_EQ(room, 808);
    EXPECT_EQ(ClampExplorerWidth(-1, 1024, room), 216);
    EXPECT_EQ(ClampExplorerWidth(-1, 800, room), 200);
    EXPECT_EQ(ClampExplorerWidth(-1, 1280, room), 448);
    EXPECT_EQ(ClampExplorerWidth(358, 1024, room), 358);
    EXPECT_EQ(StoredExplorerWidth(446), 448);
    EXPECT_EQ(StoredExplorerWidth(445), 440);
}

TEST(FrameGeometry, LowerRowHeight_BoundsEvenWhenTheyCross)
{
    struct CASE {
        int stored, height, expected;
    };
    const CASE cases[] = {
        {-1, 600, 300}, {10, 600, 150}, {500, 600, 450}, {400, 600, 400},
        // A 250-pixel column: lo 150, hi 100.
        {10, 250, 150}, {120, 250, 125}, {200, 250, 100},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " in " << c.height);
        EXPECT_EQ(ClampLowerRowHeight(c.stored, c.height), c.expected);
    }
}
