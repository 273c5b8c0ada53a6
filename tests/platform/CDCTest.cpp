/*
 * Checks device contexts that need no real device. CMeasureDC answers capabilities, coordinate
 * conversions, text extents, palette colours and clipping for a virtual printer or for a screen
 * built with ScreenCaps; CRecordingDC also writes its calls down as text. Each test builds its own
 * context, so no state passes between tests. Order matters inside a test, because point font
 * heights and text extents are taken in the mapping mode then in force.
 */
#include "platform/gdi/CMeasureDC.h"
#include "platform/gdi/DeviceCaps.h"
#include "platform/gdi/CRecordingDC.h"

#include <gtest/gtest.h>

TEST(CDC, VirtualPrinter_AnswersLetterAt1440)
{
    // At 1440 units per inch the sheet is 8.5 by 11 inches. An offset of 360 on each side leaves
    // 12240 - 720 = 11520 by 15840 - 720 = 15120 to print on. The sizes in millimetres are cut,
    // not rounded: 10.5 inches are 266.7 mm and answer 266.
    CMeasureDC dc;
    const struct {
        int index, value;
    } caps[] = {{PHYSICALWIDTH, 12240}, {PHYSICALHEIGHT, 15840}, {PHYSICALOFFSETX, 360}, {PHYSICALOFFSETY, 360},
                {HORZRES, 11520},       {VERTRES, 15120},        {LOGPIXELSX, 1440},     {LOGPIXELSY, 1440},
                {TECHNOLOGY, DT_RASPRINTER}, {NUMCOLORS, -1},    {HORZSIZE, 203},        {VERTSIZE, 266}};
    for (const auto& c : caps)
        EXPECT_EQ(dc.GetDeviceCaps(c.index), c.value) << "index " << c.index;
    EXPECT_NE(dc.GetDeviceCaps(LINECAPS), 0);
    EXPECT_NE(dc.GetDeviceCaps(POLYGONALCAPS), 0);
}

TEST(CDC, MappingModes_ConvertBothWays)
{
    // Apart from MM_TEXT, each logical point lies one inch right and half an inch down. The fixed
    // modes count y upwards, so y changes its sign: at 96 dpi -720 twips become 48 pixels.
    const struct {
        int mode;
        int dpi;
        CPoint logical, device;
    } cases[] = {
        {MM_TEXT, 96, {100, 50}, {100, 50}},
        {MM_TWIPS, 1440, {1440, -720}, {1440, 720}},
        {MM_TWIPS, 96, {1440, -720}, {96, 48}},
        {MM_LOENGLISH, 1440, {100, -50}, {1440, 720}},
        {MM_HIENGLISH, 1440, {1000, -500}, {1440, 720}},
        {MM_LOMETRIC, 1440, {254, -127}, {1440, 720}},
        {MM_HIMETRIC, 1440, {2540, -1270}, {1440, 720}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode * 10000 + c.dpi);
        CMeasureDC dc(ScreenCaps(1000, 1000, c.dpi));
        dc.SetMapMode(c.mode);
        CPoint p = c.logical;
        dc.LPtoDP(&p);
        EXPECT_EQ(p, c.device);
        dc.DPtoLP(&p);
        EXPECT_EQ(p, c.logical);
    }
}

TEST(CDC, MappingModes_OriginsAndExtents)
{
    CMeasureDC dc(ScreenCaps(1000, 1000, 96));
    // Fixed modes ignore extents.
    dc.SetMapMode(MM_TWIPS);
    dc.SetWindowExt(1, 1);
    EXPECT_EQ(dc.GetWindowExt(), CSize(1440, 1440));

    // A page printed with the viewport origin at minus the physical offsets.
    dc.SetViewportOrg(-24, -24);
    // One inch is 96 pixels, and the viewport origin is added after scaling: 96 - 24 = 72 on both
    // axes.
    CPoint p(1440, -1440);
    dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(72, 72));

    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportOrg(0, 0);
    dc.SetWindowOrg(100, 100);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(200, -50);
    // The window origin comes off before scaling: x is (150 - 100) * 200 / 100 = 100, y is (200 -
    // 100) * -50 / 100 = -50.
    CPoint q(150, 200);
    dc.LPtoDP(&q);
    EXPECT_EQ(q, CPoint(100, -50));

    // Isotropic mode shrinks the larger scale to the smaller, keeping the signs.
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowOrg(0, 0);
    // The window extent goes in first, because the viewport extent is fitted against it: 400 / 100
    // is 4 and 200 / 100 is 2, so x drops to 200.
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(400, -200);
    EXPECT_EQ(dc.GetViewportExt(), CSize(200, -200));
    CSize s(10, 10);
    dc.LPtoDP(&s);
    EXPECT_EQ(s, CSize(20, -20));
}

TEST(CDC, SelectObject_AnswersThePreviousAndSaveDCRestoresState)
{
    CMeasureDC dc;
    CFont a, b;
    ASSERT_TRUE(a.CreatePointFont(100, "Arial", &dc));
    ASSERT_TRUE(b.CreatePointFont(120, "Courier New", &dc));
    CFont* stock = dc.GetCurrentFont();
    EXPECT_EQ(dc.SelectObject(&a), stock);
    CPen pen(PS_DASH, 3, RGB(1, 2, 3));
    CPen* stockPen = dc.SelectObject(&pen);
    EXPECT_NE(stockPen, nullptr);
    EXPECT_EQ(dc.GetCurrentLogPen().lopnStyle, UINT(PS_DASH));

    const int level = dc.SaveDC();
    EXPECT_EQ(level, 1);
    dc.SelectObject(&b);
    dc.SetMapMode(MM_TWIPS);
    dc.SetTextColor(RGB(9, 9, 9));
    dc.SelectStockObject(NULL_PEN);
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetTextAlign(TA_BOTTOM);
    // A negative argument counts back from the newest save. Only the text alignment is undone;
    // Courier New was selected before that save and stays.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetTextAlign(), UINT(TA_LEFT | TA_TOP));
    EXPECT_EQ(dc.GetTextFace(), "Courier New");
    // A positive argument names a saved level, and restoring it also drops it, so the stack is
    // empty for the two failing calls below.
    EXPECT_TRUE(dc.RestoreDC(level));
    EXPECT_EQ(dc.GetTextFace(), "Arial");
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetCurrentPen(), &pen);
    EXPECT_FALSE(dc.RestoreDC(-1));
    EXPECT_FALSE(dc.RestoreDC(5));
}

TEST(CDC, DestroyedFont_LeavesTheDCMeasuring)
{
    CMeasureDC dc;
    dc.SetMapMode(MM_TWIPS);
    {
        // The font object dies at the end of this block while still selected. The context must
        // hold what it needs for measuring without going back to it: two characters at 144 twips
        // are 288.
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(120, "Courier New", &dc));
        dc.SelectObject(&font);
    }
    EXPECT_EQ(dc.GetTextExtent("AB").cx, 288);
}

// Fonts switched back and forth, and the same font at another scale, measure as they
// did when first selected.
TEST(CDC, FontsSelectedAgain_MeasureAsTheyDidAtEachScale)
{
    CMeasureDC dc(ScreenCaps());
    CFont regular, bold;
    ASSERT_TRUE(regular.CreatePointFont(100, "Arial", &dc));
    LOGFONT lf = regular.GetLogFont();
    lf.lfWeight = FW_BOLD;
    ASSERT_TRUE(bold.CreateFontIndirect(lf));
    dc.SelectObject(&regular);
    const int plain = dc.GetTextExtent("Wardrobe").cx;
    dc.SelectObject(&bold);
    const int heavy = dc.GetTextExtent("Wardrobe").cx;
    EXPECT_GT(heavy, plain);
    for (int i = 0; i < 3; ++i) {
        dc.SelectObject(&regular);
        EXPECT_EQ(dc.GetTextExtent("Wardrobe").cx, plain);
        dc.SelectObject(&bold);
        EXPECT_EQ(dc.GetTextExtent("Wardrobe").cx, heavy);
    }
    // The same lfHeight now counts twips instead of pixels. A width remembered per font without
    // its scale would fail below, where the mode changes with no new SelectObject.
    dc.SetMapMode(MM_TWIPS);
    dc.SelectObject(&regular);
    const int twips = dc.GetTextExtent("Wardrobe").cx;
    EXPECT_NE(twips, plain);
    dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(dc.GetTextExtent("Wardrobe").cx, plain);
    dc.SetMapMode(MM_TWIPS);
    EXPECT_EQ(dc.GetTextExtent("Wardrobe").cx, twips);
}

TEST(CDC, Palette_ResolvesIndexColours)
{
    CMeasureDC dc;
    std::vector<PALETTEENTRY> entries(3);
    entries[2] = PALETTEENTRY{10, 20, 30, 0};
    CPalette palette(entries);
    // An index resolves to black while no palette is selected, and again below when it lies past
    // the three entries. PALETTERGB carries its own colour.
    EXPECT_EQ(dc.ResolveColor(PALETTEINDEX(2)), RGB(0, 0, 0));
    dc.SelectPalette(&palette, FALSE);
    EXPECT_EQ(dc.ResolveColor(PALETTEINDEX(2)), RGB(10, 20, 30));
    EXPECT_EQ(dc.ResolveColor(PALETTEINDEX(7)), RGB(0, 0, 0));
    EXPECT_EQ(dc.ResolveColor(PALETTERGB(4, 5, 6)), RGB(4, 5, 6));
}

TEST(CDC, Clipping_IntersectsInDeviceUnits)
{
    CMeasureDC dc;
    dc.SetMapMode(MM_TWIPS);
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(0, 0, 11520, -15120));
    EXPECT_EQ(dc.IntersectClipRect(100, -100, 1000, -2000), SIMPLEREGION);
    // This box is cut with the first one instead of replacing it. With y counting upwards, the top
    // becomes the lower of -100 and 0 and the bottom the higher of -2000 and -1000.
    EXPECT_EQ(dc.IntersectClipRect(500, 0, 5000, -1000), SIMPLEREGION);
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(500, -100, 1000, -1000));
    EXPECT_EQ(dc.IntersectClipRect(2000, 0, 3000, -10), NULLREGION);
    dc.SelectClipRgn(nullptr);
    CRect device;
    EXPECT_FALSE(dc.GetDeviceClip(&device));
}

TEST(CDC, TextPosition_UpdateCPAndTabbedExtent)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, "Courier New", &dc));
    dc.SelectObject(&font);
    // From here the coordinates given to the text calls are ignored: text starts at the current
    // position and moves it on by its width, or by the sum of dx where that is given.
    dc.SetTextAlign(TA_UPDATECP);
    dc.MoveTo(1000, -500);
    dc.TextOut(0, 0, "ABC");
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(1000 + 3 * 144, -500));
    const int dx[] = {100, 100};
    dc.ExtTextOut(0, 0, 0, nullptr, "AB", 2, dx);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(1000 + 3 * 144 + 200, -500));

    // Default stops every 8 average widths; one stop value repeats; several are positions.
    const int step = 8 * 144;
    EXPECT_EQ(dc.GetTabbedTextExtent("A\tB", 3, 0, nullptr).cx, step + 144);
    const int every[] = {500};
    EXPECT_EQ(dc.GetTabbedTextExtent("A\tB\tC", 5, 1, every).cx, 1000 + 144);
    const int stops[] = {300, 2000};
    // The first two tabs land on 300 and 2000. The third finds no stop left and adds one character
    // width: C ends at 2144, the tab at 2288 and D at 2432.
    EXPECT_EQ(dc.GetTabbedTextExtent("A\tB\tC\tD", 7, 2, stops).cx, 2000 + 144 + 144 + 144);
    EXPECT_EQ(dc.TabbedTextOut(0, 0, "A\tB", 3, 0, nullptr, 0).cx, step + 144);
}

TEST(CRecordingDC, Calls_AreWrittenDownInTheirFormat)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, "Courier New", &dc));
    dc.SelectObject(&font);
    dc.MoveTo(10, 10);
    dc.LineTo(20, 20);
    const CRect clip(0, 0, 500, -300);
    const int dx[] = {144, 144, 144};
    dc.ExtTextOut(100, -200, ETO_CLIPPED, &clip, "H\x85'", 3, dx);
    CBrush brush(PALETTEINDEX(38));
    dc.FillRect(CRect(0, 0, 10, 10), &brush);
    dc.SetTextColor(PALETTERGB(128, 0, 0));
    const CPoint pts[] = {{0, 0}, {5, 5}, {0, 9}};
    dc.Polygon(pts, 3);
    CBrush hatch(HS_CROSS, RGB(1, 2, 3));
    dc.SelectObject(&hatch);
    dc.SetTextAlign(TA_BOTTOM | TA_CENTER);

    // The whole list is compared in order, so one more recorded call would break the test. Making
    // fonts and brushes leaves no entry, selecting them does. Palette colours are kept as indices,
    // and the quote inside the text is escaped as \x27. TA_BOTTOM 8 and TA_CENTER 6 give 0x000E.
    const std::vector<std::string> expected = {
        "SetMapMode MM_TWIPS",
        "SelectFont 'Courier New' h=-240 w=400",
        "MoveTo 10,10",
        "LineTo 20,20",
        "ExtTextOut 100,-200 clip rect 0,0,500,-300 'H\\x85\\x27' dx=144,144,144",
        "FillRect 0,0,10,10 solid pal 38",
        "SetTextColor palrgb 128,0,0",
        "Polygon 0,0 5,5 0,9",
        "SelectBrush hatch 4 rgb 1,2,3",
        "SetTextAlign 0x000E",
    };
    EXPECT_EQ(dc.GetCalls(), expected);
    EXPECT_EQ(dc.GetCalls({"MoveTo", "LineTo"}), (std::vector<std::string>{"MoveTo 10,10", "LineTo 20,20"}));
}

TEST(CRect, EdgeArithmetic)
{
    CRect r(10, 20, 30, 60);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 20))); // the right edge lies outside
    CRect up(0, 0, 100, -50);                  // a twips rectangle
    EXPECT_EQ(up.Height(), -50);
    // A bottom smaller than the top counts as empty, so a twips rectangle has to be normalised
    // before such a test.
    EXPECT_TRUE(up.IsRectEmpty());
    up.NormalizeRect();
    EXPECT_EQ(up, CRect(0, -50, 100, 0));
    CRect i;
    EXPECT_TRUE(i.IntersectRect(r, CRect(25, 0, 100, 30)));
    EXPECT_EQ(i, CRect(25, 20, 30, 30));
    EXPECT_FALSE(i.IntersectRect(r, CRect(40, 0, 50, 10)));
    EXPECT_TRUE(i.IsRectNull());
    CRect u;
    EXPECT_TRUE(u.UnionRect(r, CRect(0, 0, 5, 5)));
    EXPECT_EQ(u, CRect(0, 0, 30, 60));
    // The move gives 15, 15, 35, 55; the growth then pushes the sides out by 1 and the top and
    // bottom by 2.
    r.OffsetRect(5, -5);
    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(14, 13, 36, 57));
    EXPECT_EQ(r.CenterPoint(), CPoint(25, 35));
}
