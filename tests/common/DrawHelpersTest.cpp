/*
 * Checks the drawing helpers against device contexts that record their calls as text, so a wrong
 * coordinate, colour or order shows as a different list. The helpers run on a plain recorder, on
 * one that answers as a PDF device, and on a printer-like one whose fixed-pitch font lets text
 * positions be worked out by hand. Changed device capabilities, such as the number of colours,
 * lead the helpers into their other branches. The tests of palette, margins and character widths
 * compare values instead of calls.
 */
#include "common/CProgramPalette.h"
#include "common/Diagnostics.h"
#include "common/DrawHelpers.h"
#include "platform/gdi/CPdfDrawing.h"
#include "platform/gdi/CRecordingDC.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Calls = std::vector<std::string>;

// A recording DC that answers as the PDF device context.
class FakePdfDC : public CRecordingDC, public CPdfDrawing {
public:
    // Answering with itself makes the helpers use the Pdf calls below, which go into the same list
    // as the ordinary drawing calls.
    CPdfDrawing* AsPdfDC() override { return this; }
    void PdfLine(int x1, int y1, int x2, int y2) override { Record(Line("PdfLine", x1, y1, x2, y2)); }
    void PdfRectangle(int l, int t, int r, int b) override { Record(Line("PdfRectangle", l, t, r, b)); }
    void PdfEllipse(int l, int t, int r, int b) override { Record(Line("PdfEllipse", l, t, r, b)); }
    void PdfPie(int cx, int cy, int radius, double start, double sweep) override
    {
        char buffer[128];
        // Four decimals make the angles, which are in radians, comparable as text.
        std::snprintf(buffer, sizeof(buffer), "PdfPie %d,%d r=%d %.4f %.4f", cx, cy, radius, start, sweep);
        Record(buffer);
    }
    void PdfFillRectColor(const CRect& r, COLORREF color) override
    {
        Record(Line("PdfFillRectColor", r.left, r.top, r.right, r.bottom) + " " + ColorText(color));
    }
    void PdfFillRect(const CRect& r, const CBrush* brush) override
    {
        Record(Line("PdfFillRect", r.left, r.top, r.right, r.bottom) + " " + BrushText(brush));
    }
    void PdfAddOutlineEntry(const char*, int, double) override {}

private:
    static std::string Line(const char* name, int a, int b, int c, int d)
    {
        return std::string(name) + " " + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," +
               std::to_string(d);
    }
};

// A printer-like DC in twips with 12-point Courier New: 144 twips a character, lines of
// 272 twips (ascent 200, descent 72, internal leading 32).
class ScriptDC : public CRecordingDC {
public:
    explicit ScriptDC(const DEVICE_CAPS& caps = VirtualPrinterCaps()) : CRecordingDC(caps)
    {
        // The map mode has to be set before the font is made, because CreatePointFont turns points
        // into the logical units of the DC: 120 tenths of a point are 12 points, or 240 twips.
        SetMapMode(MM_TWIPS);
        EXPECT_TRUE(m_font.CreatePointFont(120, "Courier New", this));
        SelectObject(&m_font);
        // Drops the calls of this setup, so a test sees only what the helper did.
        ClearCalls();
    }

private:
    // A member and not a local of the constructor, since a font has to exist while it is selected.
    CFont m_font;
};

DEVICE_CAPS FewColors(int colors)
{
    // Only the colour count differs from the virtual printer, so a different fill comes from that
    // count.
    DEVICE_CAPS caps = VirtualPrinterCaps();
    caps.numColors = colors;
    return caps;
}

} // namespace

TEST(DrawHelpers, DcDrawLine_ContinuesFromEitherEnd)
{
    // With the pen already on one end, the line is drawn to the other end without a MoveTo,
    // backwards if need be; from elsewhere it starts at the first point.
    const struct {
        CPoint at;
        Calls expected;
    } cases[] = {
        {{20, 20}, {"LineTo 10,10"}},
        {{10, 10}, {"LineTo 20,20"}},
        {{0, 0}, {"MoveTo 10,10", "LineTo 20,20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.x);
        CRecordingDC dc;
        dc.MoveTo(c.at);
        // Removes the MoveTo that only placed the pen.
        dc.ClearCalls();
        DcDrawLine(&dc, 10, 10, 20, 20);
        EXPECT_EQ(dc.GetCalls(), c.expected);
    }
    CRecordingDC dc;
    dc.MoveTo(20, 20);
    DcDrawLine(&dc, 10, 10, 20, 20);
    // The line was drawn backwards, so the pen rests on the first point: a caller can't count on
    // it being at the second.
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(10, 10));
}

TEST(DrawHelpers, ShapesAndFrames_OnTheDCAndOnPdf)
{
    CRecordingDC dc;
    // DcFrameBox takes both x values and then both y values: 10, 50, 20, 80 is the box from
    // (10,20) to (50,80). The rectangle and ellipse calls take left, top, right, bottom.
    DcFrameBox(&dc, 10, 50, 20, 80);
    DcRectangleRect(&dc, CRect(1, 2, 3, 4));
    DcEllipse(&dc, 5, 6, 7, 8);
    // The centre is (50,60) and the radius 50, half the width, so the quarter circle is bounded by
    // (50,110) and (100,60), each 50 away from the centre.
    DcPie(&dc, CRect(0, 0, 100, 120), 0, M_PI / 2);
    DcFillSolidRect(&dc, CRect(0, 0, 5, 5), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetCalls(), (Calls{"MoveTo 10,20", "LineTo 50,20", "LineTo 50,80", "LineTo 10,80", "LineTo 10,20",
                                    "Rectangle 1,2,3,4", "Ellipse 5,6,7,8", "Pie 0,0,100,120 50,110 100,60",
                                    "FillSolidRect 0,0,5,5 rgb 1,2,3"}));

    FakePdfDC pdf;
    // On PDF the frame is four separate lines, each with both of its ends, as PdfLine does not go
    // on from a pen position.
    DcFrameBoxRect(&pdf, CRect(10, 20, 50, 80));
    DcRectangle(&pdf, 1, 2, 3, 4);
    DcEllipseRect(&pdf, CRect(5, 6, 7, 8));
    // The PDF start angle is a quarter turn further on, 0.5 + 1.5708 = 2.0708, while the sweep
    // stays 1.0.
    DcPie(&pdf, CRect(0, 0, 100, 120), 0.5, 1.0);
    CBrush brush(RGB(9, 9, 9));
    DcFillRect(&pdf, CRect(0, 0, 5, 5), &brush);
    DcFillShade(&pdf, CRect(0, 0, 5, 5), 1);
    EXPECT_EQ(pdf.GetCalls(), (Calls{"PdfLine 10,20,50,20", "PdfLine 50,20,50,80", "PdfLine 50,80,10,80",
                                     "PdfLine 10,80,10,20", "PdfRectangle 1,2,3,4", "PdfEllipse 5,6,7,8",
                                     "PdfPie 50,60 r=50 2.0708 1.0000", "PdfFillRect 0,0,5,5 solid rgb 9,9,9",
                                     "PdfFillRectColor 0,0,5,5 pal 38"}));
}

TEST(DrawHelpers, DcFillShade_ByKindAndDevice)
{
    // TrueColor, Printer and Preview are all set to printing, and Screen is not. All but TrueColor
    // have two colours; Preview also takes its attributes from a second, two-colour printer.
    enum Device { TrueColor, Printer, Screen, Preview };
    // On a true-colour device kind 20 serves as the palette index itself, and 0x105 fills like 5.
    // With two colours the printer turns kinds 1 and 6 into a pattern, which the preview shows as
    // palette colour 37 and as black.
    const struct {
        Device device;
        int kind;
        const char* fill; // null: nothing drawn
    } cases[] = {
        {TrueColor, 0, nullptr},           {TrueColor, 1, "solid pal 38"},  {TrueColor, 2, "solid pal 39"},
        {TrueColor, 3, "solid rgb 0,0,0"}, {TrueColor, 4, "solid pal 40"},  {TrueColor, 5, "solid pal 40"},
        {TrueColor, 9, "solid pal 39"},    {TrueColor, 20, "solid pal 20"}, {TrueColor, 0x105, "solid pal 40"},
        {Printer, 1, "pattern 8x8"},       {Printer, 2, "solid rgb 0,0,0"}, {Printer, 3, "solid rgb 0,0,0"},
        {Printer, 4, nullptr},             {Printer, 6, "pattern 8x8"},     {Printer, 20, nullptr},
        {Screen, 1, "solid pal 37"},       {Screen, 5, "solid pal 37"},     {Screen, 2, "solid rgb 0,0,0"},
        {Screen, 4, nullptr},              {Preview, 1, "solid pal 37"},    {Preview, 6, "solid rgb 0,0,0"},
    };
    // Declared outside the loop because the preview DCs refer to it.
    CRecordingDC printer(FewColors(2));
    printer.SetPrinting(TRUE);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.device)) + " kind " + std::to_string(c.kind));
        CRecordingDC dc(c.device == TrueColor ? VirtualPrinterCaps() : FewColors(2));
        dc.SetPrinting(c.device != Screen);
        if (c.device == Preview)
            dc.SetAttribDC(&printer);
        DcFillShade(&dc, CRect(0, 0, 10, 10), c.kind);
        EXPECT_EQ(dc.GetCalls(), c.fill ? Calls{std::string("FillRect 0,0,10,10 ") + c.fill} : Calls{});
    }
}

TEST(DrawHelpers, PaletteColours)
{
    EXPECT_EQ(ShadeColor(0, FALSE), RGB(255, 255, 255));
    EXPECT_EQ(ShadeColor(2, FALSE), PALETTEINDEX(39));
    // TRUE asks for the plain RGB value, FALSE for a palette index where the shade has one.
    EXPECT_EQ(ShadeColor(1, TRUE), RGB(254, 204, 92));
    EXPECT_EQ(ResolvePaletteColor(PALETTEINDEX(16)), RGB(204, 232, 255));
    EXPECT_EQ(ResolvePaletteColor(PALETTEINDEX(4)), RGB(138, 0, 0)); // scene header default
    // An index past the end of the palette gives black.
    EXPECT_EQ(ResolvePaletteColor(PALETTEINDEX(999)), RGB(0, 0, 0));
    EXPECT_EQ(ResolvePaletteColor(PALETTERGB(1, 2, 3)), RGB(1, 2, 3));
    COLORREF c = PALETTEINDEX(39);
    // The index is resolved to its colour first; then 200 is added to each part and red stops at
    // 255.
    LightenColor(c, 200);
    EXPECT_EQ(c, RGB(255, 200, 200));
    c = PALETTERGB(100, 5, 60);
    // A negative amount darkens and stops at 0: 100, 5, 60 less 50 gives 50, 0, 10.
    LightenColor(c, -50);
    EXPECT_EQ(c, RGB(50, 0, 10));
}

TEST(CProgramPalette, Build_SchemeFixedAndTwoPerThread)
{
    CProgramPalette palette;
    // Entries 0 to 15 are the scheme and 16 to 40 the fixed colours.
    EXPECT_EQ(palette.GetEntryCount(), 41);
    EXPECT_EQ(CProgramPalette::DefaultSchemeColor(1), PALETTERGB(0, 62, 3));
    EXPECT_EQ(CProgramPalette::FixedColor(40), RGB(255, 255, 178));

    COLORREF scheme[16];
    for (int i = 0; i < 16; ++i)
        scheme[i] = PALETTERGB(i, i, i);
    // Six thread colours, two for each of three threads, go behind the 41 entries and make 47.
    palette.Build(scheme, {RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3), RGB(4, 4, 4), RGB(5, 5, 5), RGB(6, 6, 6)});
    EXPECT_EQ(palette.GetEntryCount(), 47);
    PALETTEENTRY e[3];
    ASSERT_EQ(palette.GetPaletteEntries(15, 1, e), 1u);
    EXPECT_EQ(e[0].peRed, 15);
    EXPECT_EQ(e[0].peFlags, 0); // the scheme's top byte is no flag
    // Only 44, 45 and 46 are left, so three entries come back for the five asked for and fit into
    // e; e[2] is the last thread colour.
    ASSERT_EQ(palette.GetPaletteEntries(44, 5, e), 3u);
    EXPECT_EQ(e[2].peBlue, 6);
}

TEST(DrawHelpers, GetPrinterMargins_AtLeastAnEighthInch)
{
    CRecordingDC printer;
    CRect m;
    GetPrinterMargins(&printer, m, FALSE);
    EXPECT_EQ(m, CRect(360, 360, 360, 360));
    // TRUE doubles the bottom margin and leaves the other three alone.
    GetPrinterMargins(&printer, m, TRUE);
    EXPECT_EQ(m, CRect(360, 360, 360, 720));

    // A letter page at 600 dots an inch that can be printed to its very edge. Its own margins are
    // 0, so the minimum applies: 600 / 8 = 75.
    DEVICE_CAPS borderless = VirtualPrinterCaps();
    borderless.logPixelsX = borderless.logPixelsY = 600;
    borderless.physicalWidth = borderless.horzRes = 5100;
    borderless.physicalHeight = borderless.vertRes = 6600;
    borderless.physicalOffsetX = borderless.physicalOffsetY = 0;
    CRecordingDC dc(borderless);
    GetPrinterMargins(&dc, m, FALSE);
    EXPECT_EQ(m, CRect(75, 75, 75, 75));
    GetPrinterMargins(&dc, m, TRUE);
    EXPECT_EQ(m.bottom, 150);
}

TEST(DrawHelpers, GetCharWidthsChecked_ReportsWhenBothCallsFail)
{
    ScriptDC dc;
    int widths[3] = {7, 7, 7};
    EXPECT_TRUE(GetCharWidthsChecked(&dc, widths, 'A', 'C'));
    EXPECT_EQ(widths[2], 144);

    dc.SetFailCharWidths(true);
    // The sevens show that a failed call leaves the caller's table as it was.
    int kept[3] = {7, 7, 7};
    EXPECT_FALSE(GetCharWidthsChecked(&dc, kept, 'A', 'C'));
    EXPECT_EQ(kept[0], 7);
    EXPECT_STREQ(GetTraceEntry(0), "GETCHARWIDTH");
    EXPECT_STREQ(GetCommandEntry(0), "COMMAND LOG");
}

TEST(DrawHelpers, TextWidthSum_AddsTheTable)
{
    int widths[256] = {};
    widths['A'] = 10;
    widths[0xE9] = 7;
    // The sum is 10 + 10 + 7 + 0 = 27. The byte 0xE9 must index the table as 233; taken as a
    // signed char it would be -23 and read before the table.
    EXPECT_EQ(TextWidthSum("AA\xE9x", 4, widths), 27);
    EXPECT_EQ(TextWidthSum("AA", 0, widths), 0);
}

TEST(DrawHelpers, DrawTextAligned_FlagTable)
{
    // A twips rectangle (bottom above top numerically below): 10 characters, 3 lines.
    const CRect box(1000, -1000, 2440, -1816);
    const char* clip = " clip rect 1000,-1000,2440,-1816 ";
    const std::string dx2 = " dx=144,144";
    const std::string dx5 = " dx=144,144,144,144,144";
    // HELLO is 5 x 144 = 720 wide in a box of 1440: at the right it starts at 1000 + 720 = 1720,
    // centred at 1360. One line of 272 in a height of 816 starts 272 down when centred, at -1272,
    // and 544 down at the bottom, at -1544.
    const struct {
        // With DT_WORDBREAK "AAAA BBBB" takes nine of the ten characters a line holds, so CCCC
        // goes to the next line and the space between them is not drawn. With DT_SINGLELINE a line
        // break is drawn as two ordinary characters.
        const char* text;
        CRect rect;
        // DT_VCENTER and DT_BOTTOM work without DT_SINGLELINE and on several lines, which the
        // Windows DrawText does not offer.
        UINT flags;
        // The dx list has one advance for each character. A tab reaches to the next multiple of
        // eight characters: after one character it takes 8 x 144 - 144 = 1008.
        Calls expected;
        // Empty lines count, so two texts with an empty line between them give 3 x 272 = 816.
        // Lines that do not fit are left out: four lines also give 816.
        int height;
    } cases[] = {
        {"HELLO", box, 0, {"ExtTextOut 1000,-1000" + std::string(clip) + "'HELLO'" + dx5}, 272},
        {"HELLO", box, DT_CENTER, {"ExtTextOut 1360,-1000" + std::string(clip) + "'HELLO'" + dx5}, 272},
        {"HELLO", box, DT_RIGHT, {"ExtTextOut 1720,-1000" + std::string(clip) + "'HELLO'" + dx5}, 272},
        {"HELLO", box, DT_NOCLIP, {"ExtTextOut 1000,-1000 'HELLO'" + dx5}, 272},
        {"HELLO", box, DT_SINGLELINE | DT_VCENTER, {"ExtTextOut 1000,-1272" + std::string(clip) + "'HELLO'" + dx5}, 272},
        {"HELLO", box, DT_SINGLELINE | DT_BOTTOM, {"ExtTextOut 1000,-1544" + std::string(clip) + "'HELLO'" + dx5}, 272},
        {"HELLO", box, DT_VCENTER, {"ExtTextOut 1000,-1272" + std::string(clip) + "'HELLO'" + dx5}, 272},
        {"AB\nCD", box, DT_BOTTOM | DT_NOCLIP, {"ExtTextOut 1000,-1272 'AB'" + dx2, "ExtTextOut 1000,-1544 'CD'" + dx2}, 544},
        {"AB CD\r\nEF", box, DT_NOCLIP,
         {"ExtTextOut 1000,-1000 'AB CD'" + dx5, "ExtTextOut 1000,-1272 'EF'" + dx2}, 544},
        // An empty line between two line breaks is a line of its own.
        {"AB\r\n\r\nEF", box, DT_NOCLIP, {"ExtTextOut 1000,-1000 'AB'" + dx2, "ExtTextOut 1000,-1544 'EF'" + dx2}, 816},
        {"AB\r\nEF", box, DT_NOCLIP | DT_SINGLELINE, {"ExtTextOut 1000,-1000 'AB\\x0D\\x0AEF'" + dx5 + ",144"}, 272},
        {"AAAA BBBB CCCC", box, DT_WORDBREAK | DT_NOCLIP,
         {"ExtTextOut 1000,-1000 'AAAA BBBB' dx=144,144,144,144,144,144,144,144,144",
          "ExtTextOut 1000,-1272 'CCCC' dx=144,144,144,144"},
         544},
        {"AAAA BBBB CCCC", box, DT_WORDBREAK | DT_CALCRECT, {}, 544},
        {"A\tB", box, DT_EXPANDTABS | DT_NOCLIP, {"ExtTextOut 1000,-1000 'A\\x09B' dx=144,1008,144"}, 272},
        // Only lines that fit are drawn; the last one shown ends in an ellipsis.
        {"L1\nL2\nL3\nL4", box, DT_NOCLIP,
         {"ExtTextOut 1000,-1000 'L1'" + dx2, "ExtTextOut 1000,-1272 'L2'" + dx2, "ExtTextOut 1000,-1544 'L3'" + dx2},
         816},
        {"L1\nL2\nLONG3\nL4", box, DT_NOCLIP | DT_END_ELLIPSIS,
         {"ExtTextOut 1000,-1000 'L1'" + dx2, "ExtTextOut 1000,-1272 'L2'" + dx2,
          "ExtTextOut 1000,-1544 'LON\\x85' dx=144,144,144,144"},
         816},
        {"L1\nL2\nL3\nL4", box, DT_NOCLIP | DT_END_ELLIPSIS,
         {"ExtTextOut 1000,-1000 'L1'" + dx2, "ExtTextOut 1000,-1272 'L2'" + dx2, "ExtTextOut 1000,-1544 'L\\x85'" + dx2},
         816},
        // A rectangle whose y axis points down.
        {"AB\nCD", CRect(0, 0, 1440, 816), DT_VCENTER | DT_NOCLIP,
         {"ExtTextOut 0,136 'AB'" + dx2, "ExtTextOut 0,408 'CD'" + dx2}, 544},
        {"", box, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " flags " + std::to_string(c.flags));
        ScriptDC dc;
        // A copy, because DT_CALCRECT changes the rectangle.
        CRect rect = c.rect;
        const int height = DrawTextAligned(&dc, c.text, -1, rect, c.flags);
        EXPECT_EQ(dc.GetCalls({"ExtTextOut"}), c.expected);
        EXPECT_EQ(height, c.height);
        // The absolute value covers both directions of the y axis. A measured rectangle must have
        // grown or shrunk to hold the text, and an unchanged one is already high enough.
        EXPECT_EQ(std::abs(rect.bottom - c.rect.top) >= height, true);
    }
}

TEST(DrawHelpers, DrawTextAligned_MeasuresWithoutDrawingAndRestoresAlignment)
{
    ScriptDC dc;
    dc.SetTextAlign(TA_BOTTOM);
    dc.ClearCalls();
    // In twips y grows upwards, so the bottom is negative.
    CRect rect(0, 0, 1440, -10000);
    const int height = DrawTextLine(&dc, "one two three four five", rect, DT_WORDBREAK | DT_CALCRECT);
    // A line holds ten characters: "one two", then "three four", which fills it exactly, then
    // "five".
    EXPECT_EQ(height, 3 * 272);
    EXPECT_EQ(rect.bottom, -3 * 272);
    EXPECT_EQ(dc.GetTextAlign(), UINT(TA_BOTTOM));
    EXPECT_TRUE(dc.GetCalls({"ExtTextOut"}).empty());
    // Alignment goes to top left for the measuring and then back to the caller's TA_BOTTOM, which
    // is 0x0008.
    EXPECT_EQ(dc.GetCalls({"SetTextAlign"}), (Calls{"SetTextAlign 0x0000", "SetTextAlign 0x0008"}));
}

TEST(DrawHelpers, DrawPageLogo_CreditAtTheFootOfThePage)
{
    ScriptDC dc;
    DrawPageLogo(&dc, 1440);
    const Calls texts = dc.GetCalls({"ExtTextOut"});
    ASSERT_EQ(texts.size(), 2u);
    // Without a real "Symbol" face no mark is drawn, and the credit starts at x.
    EXPECT_EQ(texts[0].rfind("ExtTextOut 1440,", 0), 0u) << texts[0];
    EXPECT_NE(texts[0].find("'Korvane'"), std::string::npos);
    EXPECT_NE(texts[1].find("'TAVISTREL2'"), std::string::npos);
    // Both lines stand about the 13 points above the lowest printable line.
    for (const std::string& t : texts) {
        // The y value follows the first comma, and stoi stops at the blank behind it.
        const int y = std::stoi(t.substr(t.find(',') + 1));
        // 13 points are 260 twips, so both lines must start in the last 520 twips of the 15120
        // printable ones, between -14600 and -15120.
        EXPECT_LE(y, -(15120 - 2 * 260));
        EXPECT_GE(y, -15120);
    }
    // The credit is grey, and the text colour and font that were set before are back afterwards.
    EXPECT_EQ(dc.GetCalls({"SetTextColor"}), (Calls{"SetTextColor rgb 128,128,128", "SetTextColor rgb 0,0,0"}));
    EXPECT_EQ(dc.GetTextFace(), "Courier New");

    DEVICE_CAPS lineless = VirtualPrinterCaps();
    lineless.lineCaps = LC_NONE;
    // Two devices that can't take the logo: one without line support and one that prints
    // characters only.
    for (const DEVICE_CAPS& caps : {lineless, [] {
             DEVICE_CAPS c = VirtualPrinterCaps();
             c.technology = DT_CHARSTREAM;
             return c;
         }()}) {
        ScriptDC none(caps);
        DrawPageLogo(&none, 1440);
        // Not even a change of colour or font may be recorded, so the check for the device has to
        // come first.
        EXPECT_TRUE(none.GetCalls().empty());
    }
}
