#include "platform/gdi/CCairoDC.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

bool IsInk(COLORREF c) { return c != kWhite; }

// Whether any pixel of the box (right and bottom excluded) is not white.
bool AnyInk(const CCairoDC& dc, int left, int top, int right, int bottom)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (IsInk(dc.GetPixel(x, y)))
                return true;
    return false;
}

// The columns that hold ink in a band of rows.
std::string InkColumns(const CCairoDC& dc, int left, int right, int top, int bottom)
{
    std::string s;
    for (int x = left; x < right; ++x)
        s += AnyInk(dc, x, top, x + 1, bottom) ? '#' : '.';
    return s;
}

CFont MakeFont(const char* face, int height, int escapement = 0)
{
    CFont font;
    EXPECT_TRUE(font.CreateFont(height, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                face));
    return font;
}

} // namespace

TEST(CCairoDC, Surface_IsThePaperAtTheScaleWithThePrintableAreaAtTheOffsets)
{
    CCairoDC dc(VirtualPrinterCaps(), 0.1);
    EXPECT_EQ(dc.GetPixelWidth(), 1224);
    EXPECT_EQ(dc.GetPixelHeight(), 1584);
    // Device units 1440..2880 start 360 units (a quarter inch) into the paper.
    dc.FillSolidRect(CRect(1440, 1440, 2880, 2880), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(180, 180), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(323, 323), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(179, 200), kWhite);
    EXPECT_EQ(dc.GetPixel(324, 200), kWhite);

    CCairoDC screen(ScreenCaps(200, 100, 96));
    EXPECT_EQ(screen.GetPixelWidth(), 200);
    EXPECT_EQ(screen.GetPixelHeight(), 100);
}

TEST(CCairoDC, Fills_LeaveTheRightAndBottomEdgeAndResolvePaletteColours)
{
    CCairoDC dc(ScreenCaps(100, 100, 96));
    CPalette palette({PALETTEENTRY{10, 20, 30, 0}, PALETTEENTRY{200, 100, 50, 0}});
    dc.SelectPalette(&palette, FALSE);
    CBrush brush(PALETTEINDEX(1));
    dc.FillRect(CRect(10, 10, 20, 20), &brush);
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(200, 100, 50));
    EXPECT_EQ(dc.GetPixel(19, 19), RGB(200, 100, 50));
    EXPECT_EQ(dc.GetPixel(20, 15), kWhite);
    EXPECT_EQ(dc.GetPixel(15, 20), kWhite);

    // A null brush fills nothing; a rectangle's outline is the pen's, its inside the brush's.
    CBrush none;
    none.CreateBrushIndirect(LOGBRUSH{BS_NULL, 0, 0});
    dc.FillRect(CRect(30, 30, 40, 40), &none);
    EXPECT_FALSE(AnyInk(dc, 30, 30, 40, 40));
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush green(RGB(0, 255, 0));
    dc.SelectObject(&red);
    dc.SelectObject(&green);
    dc.Rectangle(50, 50, 60, 60);
    EXPECT_EQ(dc.GetPixel(50, 55), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(59, 55), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(55, 55), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(60, 55), kWhite);
}

TEST(CCairoDC, Clipping_IntersectsAndExcludesRectangles)
{
    CCairoDC dc(ScreenCaps(100, 100, 96));
    dc.IntersectClipRect(10, 10, 90, 90);
    dc.ExcludeClipRect(20, 20, 40, 40);
    dc.ExcludeClipRect(30, 30, 50, 50); // overlapping holes stay holes
    dc.FillSolidRect(CRect(0, 0, 100, 100), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(5, 50), kWhite);   // outside the clip
    EXPECT_EQ(dc.GetPixel(15, 15), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(25, 25), kWhite);  // first hole
    EXPECT_EQ(dc.GetPixel(35, 35), kWhite);  // both holes
    EXPECT_EQ(dc.GetPixel(45, 45), kWhite);  // second hole
    EXPECT_EQ(dc.GetPixel(60, 60), RGB(0, 0, 0));

    // Restoring the state gives the whole surface back.
    dc.SaveDC();
    dc.SelectClipRgn(nullptr);
    dc.FillSolidRect(CRect(0, 0, 10, 10), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 0, 0));
}

TEST(CCairoDC, Lines_FollowThePenAndANullPenDrawsNothing)
{
    CCairoDC dc(ScreenCaps(100, 100, 96));
    CPen thick(PS_SOLID, 5, RGB(0, 0, 0));
    dc.SelectObject(&thick);
    dc.MoveTo(10, 50);
    dc.LineTo(90, 50);
    EXPECT_TRUE(IsInk(dc.GetPixel(50, 48)));
    EXPECT_TRUE(IsInk(dc.GetPixel(50, 52)));
    EXPECT_FALSE(IsInk(dc.GetPixel(50, 56)));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(90, 50));

    CPen none(PS_NULL, 1, RGB(0, 0, 0));
    dc.SelectObject(&none);
    dc.MoveTo(10, 20);
    dc.LineTo(90, 20);
    EXPECT_FALSE(AnyInk(dc, 0, 15, 100, 25));
}

// Text goes where the DC's advances say, not where the face's own widths would put it:
// two I's with a wide advance between them leave an empty gap of the advance's width.
TEST(CCairoDC, Text_StandsAtTheAdvancesGivenAndInsideItsCell)
{
    CCairoDC dc(ScreenCaps(300, 100, 96));
    CFont font = MakeFont("Arial", -40);
    dc.SelectObject(&font);
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    const int dx[2] = {150, 20};
    dc.ExtTextOut(10, 10, 0, nullptr, "II", 2, dx);
    const std::string ink = InkColumns(dc, 0, 300, 10, 10 + tm.tmHeight);
    const size_t first = ink.find('#');
    const size_t second = ink.find('#', ink.find('.', first));
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_NEAR(int(first), 10 + 3, 3);        // the stem a little right of the origin
    EXPECT_NEAR(int(second - first), 150, 1);  // the second glyph one advance further
    // Nothing above the cell top or below its bottom.
    EXPECT_FALSE(AnyInk(dc, 0, 0, 300, 10));
    EXPECT_FALSE(AnyInk(dc, 0, 10 + tm.tmHeight, 300, 100));
}

TEST(CCairoDC, Text_AlignsRightAndOnTheBaselineAndIsClipped)
{
    CCairoDC dc(ScreenCaps(300, 200, 96));
    CFont font = MakeFont("Arial", -40);
    dc.SelectObject(&font);
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));

    dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
    dc.TextOut(200, 100, "HH", 2);
    EXPECT_FALSE(AnyInk(dc, 201, 0, 300, 200));
    EXPECT_TRUE(AnyInk(dc, 190, 100 - tm.tmAscent / 2, 200, 100));
    EXPECT_FALSE(AnyInk(dc, 0, 101, 300, 200)); // H has no descender

    CCairoDC clipped(ScreenCaps(300, 200, 96));
    clipped.SelectObject(&font);
    const CRect box(10, 10, 30, 100);
    clipped.ExtTextOut(10, 10, ETO_CLIPPED, &box, "HHHH", 4, nullptr);
    EXPECT_TRUE(AnyInk(clipped, 10, 10, 30, 100));
    EXPECT_FALSE(AnyInk(clipped, 30, 0, 300, 200));

    // An opaque rectangle is painted in the background colour behind the text.
    CCairoDC opaque(ScreenCaps(300, 200, 96));
    opaque.SelectObject(&font);
    opaque.SetBkColor(RGB(0, 0, 255));
    const CRect back(100, 100, 150, 150);
    opaque.ExtTextOut(100, 100, ETO_OPAQUE, &back, "", 0, nullptr);
    EXPECT_EQ(opaque.GetPixel(120, 140), RGB(0, 0, 255));
}

TEST(CCairoDC, Text_TurnsCounterClockwiseByTheEscapement)
{
    CCairoDC dc(ScreenCaps(200, 300, 96));
    CFont font = MakeFont("Arial", -40, 900);
    dc.SelectObject(&font);
    dc.SetTextAlign(TA_LEFT | TA_BASELINE);
    dc.TextOut(100, 250, "HHHH", 4);
    // The text runs up the page from the reference point, left of it.
    EXPECT_TRUE(AnyInk(dc, 70, 100, 100, 250));
    EXPECT_FALSE(AnyInk(dc, 0, 251, 200, 300));
    EXPECT_FALSE(AnyInk(dc, 101, 0, 200, 300));
}

TEST(CCairoDC, WritePng_WritesAPngFile)
{
    CCairoDC dc(ScreenCaps(20, 10, 96));
    const std::string path = testenv::FreshHome() + "/page.png";
    ASSERT_TRUE(dc.WritePng(path.c_str()));
    const std::vector<unsigned char> bytes = testenv::ReadFile(path);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    EXPECT_FALSE(dc.WritePng("/nonexistent-folder/page.png"));
}
