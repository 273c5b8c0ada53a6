#include "platform/gdi/CTextPageDC.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Lines(const CTextPageDC& dc)
{
    std::vector<std::string> out;
    for (const CString& line : dc.GetLines())
        out.push_back(line.GetString());
    return out;
}

} // namespace

// Runs drawn row by row, left to right, read as one line per row; a second line of a cell
// starts where the first did and so begins a line of its own.
TEST(CTextPageDC, Lines_JoinARowAndBreakWhereTheDrawingGoesBackOrDown)
{
    CTextPageDC dc;
    CFont font;
    ASSERT_TRUE(font.CreateFont(-200, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    dc.SelectObject(&font);
    dc.TextOut(0, 0, "Day 1", -1);
    dc.TextOut(2000, 0, "Monday  ", -1);
    dc.TextOut(2000, 240, "second line", -1); // same x: a new line
    dc.TextOut(0, 1000, "Next row", -1);
    dc.TextOut(4000, 2000, "far below", -1);  // right of the last run but below it
    EXPECT_EQ(Lines(dc),
              (std::vector<std::string>{"Day 1 | Monday", "second line", "Next row", "far below"}));
}

TEST(CTextPageDC, Bounds_CoverWhatIsDrawnAsClipped)
{
    CTextPageDC dc;
    EXPECT_TRUE(dc.GetDrawnBounds().IsRectEmpty());
    CFont font;
    ASSERT_TRUE(font.CreateFont(-200, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    dc.SelectObject(&font);
    const CRect cell(100, 100, 300, 400);
    dc.ExtTextOut(100, 100, ETO_CLIPPED, &cell, "A long text that runs far out", 29, nullptr);
    EXPECT_EQ(dc.GetDrawnBounds(), CRect(100, 100, 300, 100 + dc.GetRuns()[0].box.Height()));
    EXPECT_GT(dc.GetRuns()[0].box.right, 300); // the run keeps its whole width

    CPen pen(PS_SOLID, 10, RGB(0, 0, 0));
    dc.SelectObject(&pen);
    dc.MoveTo(1000, 1000);
    dc.LineTo(2000, 1000);
    EXPECT_EQ(dc.GetDrawnBounds().right, 2005);
    EXPECT_EQ(dc.GetDrawnBounds().bottom, 1005);

    // The DC's own clipping cuts fills too.
    dc.IntersectClipRect(0, 0, 500, 500);
    dc.FillSolidRect(CRect(400, 400, 9000, 9000), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetDrawnBounds().right, 2005);
    EXPECT_EQ(dc.GetDrawnBounds().bottom, 1005);
    dc.ClearPage();
    EXPECT_TRUE(dc.GetDrawnBounds().IsRectEmpty());
    EXPECT_TRUE(dc.GetRuns().empty());
}

TEST(CTextPageDC, RotatedText_HasItsTurnedBox)
{
    CTextPageDC dc;
    CFont font;
    ASSERT_TRUE(font.CreateFont(-200, 0, 900, 900, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    dc.SelectObject(&font);
    dc.SetTextAlign(TA_LEFT | TA_BASELINE);
    dc.TextOut(1000, 3000, "Work", -1);
    const CRect box = dc.GetRuns()[0].box;
    EXPECT_EQ(box.bottom, 3000);
    EXPECT_LT(box.top, 3000 - dc.GetTextExtent("Work").cx + 2);
    EXPECT_LE(box.left, 1000 - 100);
    EXPECT_GE(box.right, 1000);
}
