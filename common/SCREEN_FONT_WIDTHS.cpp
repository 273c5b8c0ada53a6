/*
 * Measures the script font on a device and keeps the result in one shared record for layout and
 * drawing. MeasureScreenFont builds its trial fonts with CreateScreenFont, the function that also
 * makes fonts from the finished record, so the widths belong to the fonts made from it.
 */
#include "common/SCREEN_FONT_WIDTHS.h"

#include "platform/gdi/CDC.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CFont.h"

#include <algorithm>

SCREEN_FONT_WIDTHS::SCREEN_FONT_WIDTHS()
{
    for (int i = 0; i < 256; i++)
        regular[i] = bold[i] = charWidth;
}

SCREEN_FONT_WIDTHS& GetScreenFontWidths()
{
    static SCREEN_FONT_WIDTHS widths;
    return widths;
}

namespace {
// A negative height asks for the character height without internal leading: 12 points at 96 dpi
// give -16.
int PixelHeight(int points, int dpi) { return -MulDiv(points, dpi, 72); }
} // namespace

bool CreateScreenFont(CFont& font, const SCREEN_FONT_WIDTHS& widths, int style)
{
    const CString face = widths.face.IsEmpty() ? CString("Courier New") : widths.face;
    const int points = widths.points > 0 ? widths.points : 12;
    return font.CreateFont(PixelHeight(points, widths.dpi), 0, 0, 0, (style & 0x002) ? FW_BOLD : FW_NORMAL,
                           (style & 0x800) ? TRUE : FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, face) != FALSE;
}

bool MeasureScreenFont(CDC& dc, const CString& face, int points, bool pageLayout, int formatLineHeight,
                       SCREEN_FONT_WIDTHS& out)
{
    // Works on a copy, so a failure at any step leaves the caller's record as it was.
    SCREEN_FONT_WIDTHS m = out;
    m.face = face;
    m.points = std::max(points, 4);
    m.dpi = std::max(dc.GetDeviceCaps(LOGPIXELSY), 1);
    CFont regular, bold;
    if (!CreateScreenFont(regular, m, 0) || !CreateScreenFont(bold, m, 0x002))
        return false;
    // Bold is measured first and regular last, because the line height and leading below come from
    // the metrics left in tm. The old font goes back on every path before the local fonts are
    // destroyed.
    CFont* old = dc.SelectObject(&bold);
    TEXTMETRIC tm;
    if (!dc.GetTextMetrics(&tm) || !dc.GetCharWidth(0, 255, m.bold)) {
        dc.SelectObject(old);
        return false;
    }
    m.boldOverhang = tm.tmOverhang / 2;
    dc.SelectObject(&regular);
    if (!dc.GetTextMetrics(&tm) || !dc.GetCharWidth(0, 255, m.regular)) {
        dc.SelectObject(old);
        return false;
    }
    dc.SelectObject(old);
    m.scale = std::max(dc.GetDeviceCaps(LOGPIXELSX), 1) * m.points;
    m.charWidth = std::max(m.regular[BYTE('x')], 1);
    m.lineHeight = pageLayout ? std::max<int>(tm.tmHeight - tm.tmDescent + 2, formatLineHeight + 1) : int(tm.tmHeight);
    m.internalLeading = tm.tmInternalLeading;
    m.measured = true;
    out = m;
    return true;
}
