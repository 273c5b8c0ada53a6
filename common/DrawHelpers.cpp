/*
 * Draws lines, shapes, fills and text on a device context that may be a screen, a printer, a
 * preview or a PDF. The Dc functions ask AsPdfDC first and hand the work to the PDF drawing when
 * there is one, else they use the ordinary calls. Shades go through ShadeColor, which maps a kind
 * to a palette entry or a fixed color. Text goes through DrawTextAligned, which breaks, aligns and
 * places the lines itself from the font's character widths and also serves the page logo.
 */
#include "common/DrawHelpers.h"

#include "common/CProgramPalette.h"
#include "common/Diagnostics.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CPdfDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

// The CR LF makes DrawTextAligned set this as two lines, as long as DT_SINGLELINE is not given.
const char* const PageLogoCredit = "Korvane\r\nTAVISTREL2";

namespace {

constexpr BYTE kEllipsis = 133;

// The hatch that stands in for grey on printers of few colours: one dot in four.
const BYTE kShadeHatch[8 * 2] = {0x88, 0, 0x00, 0, 0x22, 0, 0x00, 0, 0x88, 0, 0x00, 0, 0x22, 0, 0x00, 0};

bool IsBreakChar(char ch) { return BYTE(ch) <= 32; }

} // namespace

// ---- primitives

void DcDrawLine(CDC* dc, int x1, int y1, int x2, int y2)
{
    if (CPdfDrawing* pdf = dc->AsPdfDC()) {
        pdf->PdfLine(x1, y1, x2, y2);
        return;
    }
    // Starts from whichever end the pen already stands on, which saves a MoveTo when lines are
    // chained. The line may therefore be drawn backwards, and the current position afterwards can
    // be either end.
    const CPoint at = dc->GetCurrentPosition();
    if (at == CPoint(x1, y1)) {
        dc->LineTo(x2, y2);
    } else if (at == CPoint(x2, y2)) {
        dc->LineTo(x1, y1);
    } else {
        dc->MoveTo(x1, y1);
        dc->LineTo(x2, y2);
    }
}

void DcRectangle(CDC* dc, int left, int top, int right, int bottom)
{
    if (CPdfDrawing* pdf = dc->AsPdfDC())
        pdf->PdfRectangle(left, top, right, bottom);
    else
        dc->Rectangle(left, top, right, bottom);
}

void DcRectangleRect(CDC* dc, const CRect& rect) { DcRectangle(dc, rect.left, rect.top, rect.right, rect.bottom); }

void DcEllipse(CDC* dc, int left, int top, int right, int bottom)
{
    if (CPdfDrawing* pdf = dc->AsPdfDC())
        pdf->PdfEllipse(left, top, right, bottom);
    else
        dc->Ellipse(left, top, right, bottom);
}

void DcEllipseRect(CDC* dc, const CRect& rect) { DcEllipse(dc, rect.left, rect.top, rect.right, rect.bottom); }

// The pie is centred in the rectangle, with the radius taken from its shorter side. Angles are in
// radians.
void DcPie(CDC* dc, const CRect& rect, double start, double sweep)
{
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    const int radius = std::min(std::abs(rect.Width()), std::abs(rect.Height())) / 2;
    if (CPdfDrawing* pdf = dc->AsPdfDC()) {
        pdf->PdfPie(cx, cy, radius, start + M_PI / 2, sweep);
        return;
    }
    // The arc runs counter-clockwise from the first radial, so it starts at the far end.
    const double end = start + sweep;
    // With centre 100,100, radius 50, start 0 and a sweep of a quarter turn, first is 100,150 and
    // second 150,100. Where y points down, the counter-clockwise way from below the centre to its
    // right is that quarter.
    const CPoint first(int(cx + radius * std::cos(end)), int(cy + radius * std::sin(end)));
    const CPoint second(int(cx + radius * std::cos(start)), int(cy + radius * std::sin(start)));
    dc->Pie(rect, first, second);
}

// The arguments come as left, right, top, bottom, unlike those of DcRectangle. Just the outline is
// drawn; the inside is left alone.
void DcFrameBox(CDC* dc, int left, int right, int top, int bottom)
{
    if (dc->AsPdfDC()) {
        DcDrawLine(dc, left, top, right, top);
        DcDrawLine(dc, right, top, right, bottom);
        DcDrawLine(dc, right, bottom, left, bottom);
        DcDrawLine(dc, left, bottom, left, top);
        return;
    }
    dc->MoveTo(left, top);
    dc->LineTo(right, top);
    dc->LineTo(right, bottom);
    dc->LineTo(left, bottom);
    dc->LineTo(left, top);
}

void DcFrameBoxRect(CDC* dc, const CRect& rect) { DcFrameBox(dc, rect.left, rect.right, rect.top, rect.bottom); }

void DcFillRect(CDC* dc, const CRect& rect, CBrush* brush)
{
    if (CPdfDrawing* pdf = dc->AsPdfDC())
        pdf->PdfFillRect(rect, brush);
    else
        dc->FillRect(rect, brush);
}

void DcFillSolidRect(CDC* dc, const CRect& rect, COLORREF color)
{
    if (CPdfDrawing* pdf = dc->AsPdfDC())
        pdf->PdfFillRectColor(rect, color);
    else
        dc->FillSolidRect(rect, color);
}

// Kind 0 draws nothing, so what lies beneath stays visible. PDF output and devices with more than
// 7 colors get the solid ShadeColor. With fewer colors, kind 3 stays solid, kinds 4 and above 15
// are left out, and the rest become a substitute color on screen or in a preview, and black or a
// hatch on a printer.
void DcFillShade(CDC* dc, const CRect& rect, int kind)
{
    kind &= 0xFF;
    if (kind == 0)
        return;
    if (CPdfDrawing* pdf = dc->AsPdfDC()) {
        pdf->PdfFillRectColor(rect, ShadeColor(kind, FALSE));
        return;
    }
    // Compared unsigned, so that -1 of true-colour devices counts as many colours.
    const UINT colors = UINT(dc->GetDeviceCaps(NUMCOLORS));
    if (kind == 3 || colors > 7) {
        CBrush brush(ShadeColor(kind, FALSE));
        dc->FillRect(rect, &brush);
        return;
    }
    if (kind > 15 || kind == 4)
        return;
    // A preview draws on one device while asking another for its properties, so its attribute
    // context differs from dc. A real print job uses the same one for both.
    const bool screenOrPreview = dc->GetAttribDC() != dc || !dc->IsPrinting();
    if (screenOrPreview) {
        CBrush brush(kind == 1 || kind == 5 ? PALETTEINDEX(37) : RGB(0, 0, 0));
        dc->FillRect(rect, &brush);
    } else if (kind == 2) {
        CBrush brush(RGB(0, 0, 0));
        dc->FillRect(rect, &brush);
    } else {
        CBitmap hatch;
        hatch.CreateBitmap(8, 8, 1, 1, kShadeHatch);
        CBrush brush;
        brush.CreatePatternBrush(&hatch);
        dc->FillRect(rect, &brush);
    }
}

// ---- colours

COLORREF ShadeColor(int kind, BOOL resolve)
{
    kind &= 0xFF;
    COLORREF color;
    if (kind == 0)
        color = RGB(255, 255, 255);
    else if (kind == 1)
        color = PALETTEINDEX(38);
    else if (kind == 3)
        color = RGB(0, 0, 0);
    else if (kind == 4 || kind == 5)
        color = PALETTEINDEX(40);
    else if (kind >= 16)
        color = PALETTEINDEX(kind);
    else
        color = PALETTEINDEX(39); // 2 and 6 to 15
    return resolve ? ResolvePaletteColor(color) : color;
}

COLORREF ResolvePaletteColor(COLORREF color)
{
    // A top byte of 1 marks a palette index: PALETTEINDEX(38) is 0x01000026, and its low word
    // gives entry 38. Other colors just lose their top byte. An entry the palette lacks becomes
    // black.
    if ((color >> 24) != 0x01)
        return color & 0x00FFFFFF;
    PALETTEENTRY entry;
    if (GetProgramPalette().GetPaletteEntries(color & 0xFFFF, 1, &entry) != 1)
        return RGB(0, 0, 0);
    return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}

// Palette references are resolved first, since adding to an index would pick another entry instead
// of a lighter color. Adding 20 to 250,100,0 gives 255,120,20; a negative amount darkens.
void LightenColor(COLORREF& color, int amount)
{
    const COLORREF c = ResolvePaletteColor(color);
    auto lift = [amount](int v) { return std::clamp(v + amount, 0, 255); };
    color = RGB(lift(GetRValue(c)), lift(GetGValue(c)), lift(GetBValue(c)));
}

// ---- printer pages

void GetPrinterMargins(CDC* dc, CRect& margins, BOOL extraBottom)
{
    margins.left = dc->GetDeviceCaps(PHYSICALOFFSETX);
    margins.top = dc->GetDeviceCaps(PHYSICALOFFSETY);
    // The right and bottom margins are what remains of the sheet after the offset and the
    // printable area: 5100 - 150 - 4800 = 150. They must be worked out before the minimum below is
    // applied, because a raised left or top would make them too small.
    margins.right = dc->GetDeviceCaps(PHYSICALWIDTH) - margins.left - dc->GetDeviceCaps(HORZRES);
    margins.bottom = dc->GetDeviceCaps(PHYSICALHEIGHT) - margins.top - dc->GetDeviceCaps(VERTRES);
    const int perInch = dc->GetDeviceCaps(LOGPIXELSY);
    if (extraBottom)
        margins.bottom += perInch / 4;
    // No margin falls below an eighth of an inch: 75 units at 600 an inch.
    const int least = perInch / 8;
    margins.left = std::max(margins.left, least);
    margins.top = std::max(margins.top, least);
    margins.right = std::max(margins.right, least);
    margins.bottom = std::max(margins.bottom, least);
}

// Draws a symbol mark and the credit text beside it near the bottom of the page, and nothing on
// devices that cannot draw lines or polygons. Positions are worked out in device units and turned
// back into logical ones just before drawing.
void DrawPageLogo(CDC* dc, int x)
{
    if (dc->GetDeviceCaps(TECHNOLOGY) == DT_CHARSTREAM || dc->GetDeviceCaps(LINECAPS) == LC_NONE ||
        dc->GetDeviceCaps(POLYGONALCAPS) == PC_NONE)
        return;
    LOGFONT lf;
    lf.lfHeight = 130;
    lf.lfCharSet = SYMBOL_CHARSET;
    lf.SetFaceName("Symbol");
    CFont symbol;
    symbol.CreatePointFontIndirect(lf, dc);
    CFont credit;
    credit.CreatePointFont(60, "Arial", dc);

    // The mark stands 13 points above the lowest line the device prints.
    const int dpiX = dc->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    // 13 points at 600 dots an inch are 108 dots. The symbol font's height of 130 is the same size
    // in tenths of a point.
    const int mark = MulDiv(13, dpiY, 72);
    CPoint at(x, 0);
    dc->LPtoDP(&at);
    at.x = std::max(at.x, 0);
    at.y = std::min(dc->GetDeviceCaps(VERTRES), dc->GetDeviceCaps(PHYSICALHEIGHT) - dpiY / 8) - mark;

    // The unsigned cast lets a color count of -1 pass as many colors.
    const bool fewColors = UINT(dc->GetDeviceCaps(NUMCOLORS)) <= 31;
    const COLORREF oldColor = dc->GetTextColor();
    CFont* oldFont = dc->GetCurrentFont();

    // The box of one mark, from device units back to logical ones.
    auto box = [&](int width) {
        CRect r(at.x, at.y, at.x + width, at.y + mark);
        dc->DPtoLP(&r);
        return r;
    };
    // The device may select a substitute font, in which "S" would be an ordinary letter. The mark
    // is then left out and the credit starts at x.
    if (dc->SelectObject(&symbol) && dc->GetTextFace().CompareNoCase("Symbol") == 0) {
        dc->SetTextColor(fewColors ? RGB(0, 0, 0) : RGB(128, 0, 0));
        CRect r = box(mark);
        DrawTextLine(dc, "S", r, DT_NOCLIP | DT_VCENTER);
        at.x += mark;
    }
    if (dc->SelectObject(&credit)) {
        dc->SetTextColor(fewColors ? RGB(0, 0, 0) : RGB(128, 128, 128));
        CRect r = box(4 * dpiX);
        DrawTextLine(dc, PageLogoCredit, r, DT_NOCLIP | DT_WORDBREAK | DT_VCENTER);
    }
    dc->SetTextColor(oldColor);
    // The old font must be back in place before symbol and credit are destroyed at the end of the
    // function, as a font still selected cannot be deleted.
    if (oldFont)
        dc->SelectObject(oldFont);
}

// ---- text

BOOL GetCharWidthsChecked(CDC* dc, int* widths, UINT first, UINT last)
{
    // GetCharWidth is tried when GetCharWidth32 fails. If both fail, the failure goes to the crash
    // log and the caller gets FALSE.
    if (dc->GetCharWidth32(first, last, widths) || dc->GetCharWidth(first, last, widths))
        return TRUE;
    ReportWithCommandLog("GETCHARWIDTH");
    return FALSE;
}

int TextWidthSum(const char* text, int length, const int* widths)
{
    int sum = 0;
    // The cast to BYTE keeps characters above 127 from becoming negative indices. widths must
    // therefore start at character 0 and cover the codes in the text, up to 255.
    for (int i = 0; i < length; ++i)
        sum += widths[BYTE(text[i])];
    return sum;
}

// Takes one line of text at a time, shortens it if needed, draws it and moves y on. It returns the
// height used as a positive number and leaves rect.bottom just past the last line, also when it
// draws. With DT_CALCRECT nothing is drawn and the rectangle's height sets no limit. A negative
// length means zero-terminated text, and a null text has no lines.
int DrawTextAligned(CDC* dc, const char* text, int length, CRect& rect, UINT flags)
{
    if (!text)
        length = 0;
    else if (length < 0)
        length = int(std::strlen(text));
    const bool single = flags & DT_SINGLELINE;
    const bool measure = flags & DT_CALCRECT;
    const bool inverted = rect.bottom < rect.top; // y points up, as in MM_TWIPS
    TEXTMETRIC tm;
    if (!dc->GetTextMetrics(&tm))
        tm = TEXTMETRIC();
    int lineHeight = tm.tmHeight + (flags & DT_EXTERNALLEADING ? tm.tmExternalLeading : 0);
    // A negative step lets the same loop move down the page when y points up.
    if (inverted)
        lineHeight = -lineHeight;

    int y = rect.top;
    if (!single && (flags & (DT_VCENTER | DT_BOTTOM))) {
        CRect copy = rect;
        // Several lines must be measured before they can be centred or set at the bottom. The
        // inner call works on a copy and without the two alignment flags, so it does not call
        // itself again. For top 0, bottom 100 and a height of 40, centring starts at 30 and
        // DT_BOTTOM at 60; with bottom -100 these are -30 and -60.
        const int h = DrawTextAligned(dc, text, length, copy, (flags & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
        if (flags & DT_VCENTER)
            y = (rect.top + rect.bottom) / 2 + (inverted ? h / 2 : -h / 2);
        else
            y = inverted ? rect.bottom + h : rect.bottom - h;
    } else if (single && (flags & DT_VCENTER)) {
        y = (rect.top + rect.bottom) / 2 + (inverted ? tm.tmHeight / 2 : -tm.tmHeight / 2);
    } else if (single && (flags & DT_BOTTOM)) {
        y = rect.bottom - lineHeight;
    }

    const UINT oldAlign = dc->SetTextAlign(TA_LEFT);
    int widths[256] = {};
    GetCharWidthsChecked(dc, widths, 0, 255);
    const int tabStep = std::max(1, 8 * tm.tmAveCharWidth);
    const int maxWidth = std::max(1, rect.Width());
    // The lowest y a further line may start at, in the drawing direction.
    const int room = tm.tmHeight - tm.tmInternalLeading - 1;
    const int limit = inverted ? rect.bottom + room : rect.bottom - room;

    const int firstY = y;
    std::vector<char> line;
    std::vector<int> dx;
    int pos = 0;
    while (pos < length) {
        // Take the line's characters.
        int end = pos;
        int width = 0;
        int lastBreak = -1, widthAtBreak = 0;
        dx.clear();
        while (end < length) {
            const char ch = text[end];
            if (!single && (ch == '\r' || ch == '\n'))
                break;
            if (IsBreakChar(ch)) {
                lastBreak = end;
                widthAtBreak = width;
            }
            // A tab runs to the next stop: with stops every 48 and a width of 50 it advances 46,
            // to 96. Exactly on a stop it takes a whole step.
            const int advance = ch == '\t' && (flags & DT_EXPANDTABS) ? (width / tabStep + 1) * tabStep - width
                                                                      : widths[BYTE(ch)];
            width += advance;
            // dx holds one advance for each character of the line; ExtTextOut reads as many as it
            // is given characters, so both must shrink together.
            dx.push_back(advance);
            ++end;
            // Goes back to the last blank of this line. For "ab cd" with 10 a character and room
            // for 35, the c reaches 40, so the line ends before the blank with width 20. A word
            // without a blank before it is not split and runs on to the next blank.
            if ((flags & DT_WORDBREAK) && width >= maxWidth && lastBreak >= pos) {
                end = lastBreak;
                width = widthAtBreak;
                dx.resize(size_t(end - pos));
                break;
            }
        }
        // A line break ends the line: one CR, LF or CR LF is used up, so that an empty line
        // stays a line. A wrapped line's next line starts after its blanks.
        int next = end;
        if (next < length && (text[next] == '\r' || text[next] == '\n')) {
            next += text[next] == '\r' && next + 1 < length && text[next + 1] == '\n' ? 2 : 1;
        } else {
            while (next < length && IsBreakChar(text[next]) && text[next] != '\r' && text[next] != '\n')
                ++next;
        }
        if (next == pos)
            next = pos + 1; // never stand still

        // Decides whether this is the last line, by asking if another one would still start within
        // limit. Measuring goes on to the end of the text.
        const bool last = single || (!measure && (inverted ? y + lineHeight < limit : y + lineHeight > limit));
        line.assign(text + pos, text + end);
        // Applies when text is left over after the last line. Of more than two characters one is
        // dropped and the next one replaced, so "abcdef" becomes "abcd" and the ellipsis; shorter
        // lines just have their last character replaced.
        if ((flags & DT_END_ELLIPSIS) && last && next < length && !line.empty()) {
            if (line.size() > 2) {
                line.pop_back();
                dx.pop_back();
            }
            line.back() = char(kEllipsis);
            dx.back() = widths[kEllipsis];
        }
        if (!measure && !line.empty()) {
            int x = rect.left;
            if (flags & DT_RIGHT)
                x = rect.right - width;
            else if (flags & DT_CENTER)
                x = (rect.left + rect.right) / 2 - width / 2;
            const bool clip = !(flags & DT_NOCLIP);
            dc->ExtTextOut(x, y, clip ? UINT(ETO_CLIPPED) : 0u, clip ? &rect : nullptr, line.data(),
                           UINT(line.size()), dx.data());
        }
        y += lineHeight;
        pos = next;
        if (last)
            break;
    }
    dc->SetTextAlign(oldAlign);
    // Changed after the loop, because rect serves as the clipping area and as the limit while
    // lines are drawn.
    rect.bottom = y;
    return std::abs(y - firstY);
}

// Passes -1 so that the length is counted from the text. Despite the name, several lines are drawn
// unless flags hold DT_SINGLELINE.
int DrawTextLine(CDC* dc, const char* text, CRect& rect, UINT flags)
{
    return DrawTextAligned(dc, text, -1, rect, flags);
}
