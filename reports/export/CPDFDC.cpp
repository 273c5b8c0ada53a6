/*
 * Turns device-context drawing calls into PDF content handed to m_writer. A coordinate goes from
 * logical units through LPtoDP to printer pixels, then to points (1/72 inch) measured up from the
 * bottom of the sheet. Open has to come before drawing, since it sets the page size and reads the
 * selected font. ReadFont caches the font's metrics, widths and point size; PlaceText aligns text
 * from that cache and passes the font on only when there is text to draw. Shapes take their line
 * width from the current pen.
 */
#include "reports/export/CPDFDC.h"

#include "common/DrawHelpers.h"

#include "platform/base/MulDiv.h"

#include <algorithm>
#include <cmath>
#include <cstring>

CPDFDC::CPDFDC(CDC* printer) : CDC(printer->GetCaps())
{
    SetAttribDC(printer);
    SetPrinting(TRUE);
}

CPDFDC::~CPDFDC() = default;

BOOL CPDFDC::Open(const char* path, BOOL mergeLines)
{
    if (!path || !m_writer.Open(path))
        return FALSE;
    m_writer.SetMergeLines(mergeLines != FALSE);
    // The sheet in pixels becomes whole points: 5100 pixels at 600 per inch give 612.
    const int width = MulDiv(GetDeviceCaps(PHYSICALWIDTH), 72, GetDeviceCaps(LOGPIXELSX));
    const int height = MulDiv(GetDeviceCaps(PHYSICALHEIGHT), 72, GetDeviceCaps(LOGPIXELSY));
    m_writer.SetPageSize(width, height);
    // Fills the cached widths and metrics even if the caller draws text without selecting a font
    // first.
    ReadFont();
    return TRUE;
}

// ---- coordinates

void CPDFDC::MapPoint(int x, int y, double& px, double& py) const
{
    CPoint p(x, y);
    LPtoDP(&p);
    // The offsets move the origin from the printable area to the sheet's corner, and y is turned
    // over because PDF counts upwards. With a height of 6600 pixels, an offset of 100 and p.y at
    // 500, 6000 pixels remain: 720 points at 600 per inch.
    const double dx = p.x + GetDeviceCaps(PHYSICALOFFSETX);
    const double dy = GetDeviceCaps(PHYSICALHEIGHT) - p.y - GetDeviceCaps(PHYSICALOFFSETY);
    px = dx * 72.0 / GetDeviceCaps(LOGPIXELSX);
    py = dy * 72.0 / GetDeviceCaps(LOGPIXELSY);
}

double CPDFDC::SizeToPointsX(int logical) const
{
    // Converted as a size, so the mapping's origin plays no part; abs drops the sign that a
    // flipped axis gives.
    CSize s(logical, 0);
    LPtoDP(&s);
    return std::abs(s.cx) * 72.0 / GetDeviceCaps(LOGPIXELSX);
}

double CPDFDC::SizeToPointsY(int logical) const
{
    CSize s(0, logical);
    LPtoDP(&s);
    return std::abs(s.cy) * 72.0 / GetDeviceCaps(LOGPIXELSY);
}

double CPDFDC::PenWidth() const
{
    // The pen's width scaled to the device, in points; a zero-width pen draws 0.2 points.
    return std::max(SizeToPointsX(GetCurrentLogPen().lopnWidth.x), 0.2);
}

// ---- fonts and text

CFont* CPDFDC::SelectObject(CFont* font)
{
    // The base class selects first because ReadFont asks for the current font. A null font leaves
    // the cached values alone.
    CFont* previous = CDC::SelectObject(font);
    if (font)
        ReadFont();
    return previous;
}

void CPDFDC::ReadFont()
{
    m_font = GetCurrentLogFont();
    GetTextMetrics(&m_metrics);
    CSize s(0, m_font.lfHeight);
    LPtoDP(&s);
    // A height of -50 pixels at 300 per inch gives 12 points; the sign of lfHeight does not matter
    // here.
    m_fontSize = std::abs(MulDiv(s.cy, 72, GetDeviceCaps(LOGPIXELSY)));
    GetCharWidth(0, 255, m_widths);
    m_fontChanged = true;
}

void CPDFDC::PlaceText(int x, int y, const char* text, int count, const CRect* clip)
{
    // Blanks and control characters at the end draw nothing.
    while (count > 0 && BYTE(text[count - 1]) <= 32)
        count--;
    if (count <= 0)
        return;
    double px = 0, py = 0;
    MapPoint(x, y, px, py);
    int logicalWidth = 0;
    // Widths are summed in logical units and converted once, so rounding does not pile up
    // character by character.
    for (int i = 0; i < count; i++)
        logicalWidth += m_widths[BYTE(text[i])];
    const double w = SizeToPointsX(logicalWidth);
    const double ascent = SizeToPointsY(m_metrics.tmAscent);
    const double descent = SizeToPointsY(m_metrics.tmDescent);
    const UINT align = GetTextAlign();
    // The writer wants the baseline: y itself for baseline text, the descent above y for bottom
    // alignment, the ascent below it for top alignment.
    const double g = (align & TA_VERT_MASK) == TA_BASELINE ? 0 : (align & TA_VERT_MASK) == TA_BOTTOM ? descent : -ascent;
    const double h = (align & TA_HORZ_MASK) == TA_CENTER ? -w / 2 : (align & TA_HORZ_MASK) == TA_RIGHT ? -w : 0;
    // Escapement is in tenths of a degree, so 900 becomes 1.5708 radians. The offsets turn with
    // the text: at 900, top alignment moves the baseline right by the ascent instead of down.
    const double e = m_font.lfEscapement * 6.2831853 / 3600;
    px += h * cos(e) - g * sin(e);
    py += g * cos(e) + h * sin(e);
    if (clip) {
        double left = 0, top = 0, right = 0, bottom = 0;
        MapPoint(clip->left, clip->top, left, top);
        MapPoint(clip->right, clip->bottom, right, bottom);
        const double internal = SizeToPointsY(m_metrics.tmInternalLeading);
        const double textBottom = py - (descent - internal);
        const double textTop = py + ascent;
        // Tests the height only, with half a point of tolerance; ExtTextOut has already trimmed
        // the text sideways.
        if (textBottom < std::min(top, bottom) - 0.5 || textTop > std::max(top, bottom) + 0.5)
            return;
    }
    // The font is passed on this late so that one selected but never drawn with takes no place in
    // the file.
    if (m_fontChanged) {
        m_writer.SelectFont(m_font, m_fontSize);
        m_fontChanged = false;
    }
    m_writer.DrawText(px, py, text, count, GetTextColor(), m_font.lfEscapement / 10.0);
}

BOOL CPDFDC::TextOut(int x, int y, const char* text, int count)
{
    if (!text)
        return TRUE;
    if (count < 0)
        count = int(strlen(text));
    PlaceText(x, y, text, count, nullptr);
    return TRUE;
}

BOOL CPDFDC::ExtTextOut(int x, int y, UINT options, const CRect* rect, const char* text, UINT count, const int*)
{
    // The background goes first so that the text lies on top of it, and it is filled even when
    // there is no text.
    if (options & ETO_OPAQUE && rect)
        PdfFillRectColor(*rect, GetBkColor());
    if (!text)
        return TRUE;
    int n = count == UINT(-1) ? int(strlen(text)) : int(count);
    if (options & ETO_CLIPPED && rect) {
        // Characters whose middle lies outside the rectangle are dropped.
        const int left = std::min(rect->left, rect->right), right = std::max(rect->left, rect->right);
        // With left at 100, an 8 wide character at x = 95 has its middle at 99 and is skipped; x
        // moves on to 103.
        while (n > 0 && x + m_widths[BYTE(*text)] / 2 < left) {
            x += m_widths[BYTE(*text)];
            text++;
            n--;
        }
        int kept = 0, end = x;
        while (kept < n && end + m_widths[BYTE(text[kept])] / 2 < right) {
            end += m_widths[BYTE(text[kept])];
            kept++;
        }
        if (kept == 0)
            return TRUE;
        PlaceText(x, y, text, kept, rect);
        return TRUE;
    }
    PlaceText(x, y, text, n, nullptr);
    return TRUE;
}

CSize CPDFDC::TabbedTextOut(int x, int y, const char* text, int count, int, const int*, int)
{
    TextOut(x, y, text, count);
    return CSize(0, 0);
}

// ---- shapes

void CPDFDC::PdfLine(int x1, int y1, int x2, int y2)
{
    double ax = 0, ay = 0, bx = 0, by = 0;
    MapPoint(x1, y1, ax, ay);
    MapPoint(x2, y2, bx, by);
    m_writer.DrawLine(ax, ay, bx, by, PenWidth(), GetCurrentLogPen().lopnColor & 0xFFFFFF);
}

void CPDFDC::RectangleColors(int left, int top, int right, int bottom, COLORREF fill, COLORREF border)
{
    double l = 0, t = 0, r = 0, b = 0;
    MapPoint(left, top, l, t);
    MapPoint(right, bottom, r, b);
    m_writer.DrawRectangle(std::min(l, r), std::min(t, b), std::abs(r - l), std::abs(t - b), ResolvePaletteColor(fill),
                           ResolvePaletteColor(border), PenWidth());
}

void CPDFDC::PdfRectangle(int left, int top, int right, int bottom)
{
    RectangleColors(left, top, right, bottom, GetCurrentLogBrush().lbColor, GetCurrentLogPen().lopnColor);
}

void CPDFDC::PdfEllipse(int left, int top, int right, int bottom)
{
    double l = 0, t = 0, r = 0, b = 0;
    MapPoint(left, top, l, t);
    MapPoint(right, bottom, r, b);
    m_writer.DrawEllipse(std::min(l, r), std::max(t, b), std::max(l, r), std::min(t, b),
                         ResolvePaletteColor(GetCurrentLogBrush().lbColor), ResolvePaletteColor(GetCurrentLogPen().lopnColor),
                         PenWidth());
}

void CPDFDC::PdfPie(int centreX, int centreY, int radius, double start, double sweep)
{
    double cx = 0, cy = 0;
    MapPoint(centreX, centreY, cx, cy);
    CSize s(radius, radius);
    LPtoDP(&s);
    // A circle needs one radius, so when the axes scale differently the larger result is used for
    // both.
    const int device = std::max(std::abs(s.cx), std::abs(s.cy));
    const double r = device * 72.0 / GetDeviceCaps(LOGPIXELSX);
    m_writer.DrawPie(cx, cy, r, start, sweep, ResolvePaletteColor(GetCurrentLogBrush().lbColor),
                     ResolvePaletteColor(GetCurrentLogPen().lopnColor), PenWidth());
}

void CPDFDC::PdfFillRectColor(const CRect& rect, COLORREF color)
{
    double l = 0, t = 0, r = 0, b = 0;
    MapPoint(rect.left, rect.top, l, t);
    MapPoint(rect.right, rect.bottom, r, b);
    m_writer.FillRectangle(std::min(l, r), std::min(t, b), std::abs(r - l), std::abs(t - b), ResolvePaletteColor(color));
}

void CPDFDC::PdfFillRect(const CRect& rect, const CBrush* brush)
{
    PdfFillRectColor(rect, brush ? brush->GetLogBrush().lbColor : RGB(255, 255, 255));
}

void CPDFDC::PdfAddOutlineEntry(const char* title, int level, double y)
{
    if (title && level >= 0)
        m_writer.AddOutlineEntry(title, level, y);
}
