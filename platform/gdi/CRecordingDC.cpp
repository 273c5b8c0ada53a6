/*
 * Writes each drawing, selection and state call as one line of text and then passes it on to CDC,
 * so the base keeps its state and supplies the return value. A line starts with the call's name,
 * followed by its arguments in a fixed spelling built by the small text helpers. GetCalls filters
 * the collected lines by that first word, so the names and the spaces after them are part of the
 * format. Width queries leave no line, but can be made to fail.
 */
#include "platform/gdi/CRecordingDC.h"

#include <cstdio>
#include <cstring>

namespace {

std::string Pair(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }

std::string Box(int l, int t, int r, int b) { return Pair(l, t) + "," + Pair(r, b); }

const char* MapModeName(int mode)
{
    static const char* const names[] = {"?",         "MM_TEXT",     "MM_LOMETRIC", "MM_HIMETRIC", "MM_LOENGLISH",
                                        "MM_HIENGLISH", "MM_TWIPS", "MM_ISOTROPIC", "MM_ANISOTROPIC"};
    // The table is indexed by the mode's number, so its order matters; 0, 9 or a negative mode
    // gives "?".
    return mode >= 1 && mode <= 8 ? names[mode] : names[0];
}

std::string Points(const char* name, const CPoint* points, int count)
{
    // Gives for example "Polygon 0,0 10,0 10,5"; with a count of 0 the name stands alone and
    // points is not read.
    std::string line = name;
    for (int i = 0; i < count; ++i)
        line += " " + Pair(points[i].x, points[i].y);
    return line;
}

} // namespace

CRecordingDC::CRecordingDC(const DEVICE_CAPS& caps) : CDC(caps) {}

std::vector<std::string> CRecordingDC::GetCalls(std::initializer_list<const char*> names) const
{
    std::vector<std::string> result;
    for (const std::string& call : m_calls) {
        // Comparing the whole first word keeps one name from matching a longer one. A line without
        // a space, such as "SaveDC", is taken whole, since find then answers npos.
        const std::string first = call.substr(0, call.find(' '));
        for (const char* name : names) {
            if (first == name) {
                result.push_back(call);
                // Stops at the first match, so a name listed twice does not add the call twice;
                // the result keeps the recorded order.
                break;
            }
        }
    }
    return result;
}

std::string CRecordingDC::ColorText(COLORREF color)
{
    char buffer[48];
    // The top byte tells the kind of colour, and red is the lowest byte: 0x02102030 becomes
    // "palrgb 48,32,16", while 0x01000005 becomes "pal 5".
    const int top = int(color >> 24);
    if (top == 0x01)
        std::snprintf(buffer, sizeof(buffer), "pal %u", unsigned(color & 0xFFFF));
    else
        std::snprintf(buffer, sizeof(buffer), "%s %d,%d,%d", top == 0x02 ? "palrgb" : "rgb", GetRValue(color),
                      GetGValue(color), GetBValue(color));
    return buffer;
}

std::string CRecordingDC::BrushText(const CBrush* brush)
{
    // A missing brush and one never created both read "none", unlike a created null brush, which
    // reads "null".
    if (!brush || !brush->IsCreated())
        return "none";
    const LOGBRUSH& lb = brush->GetLogBrush();
    switch (lb.lbStyle) {
    case BS_SOLID:
        return "solid " + ColorText(lb.lbColor);
    case BS_HATCHED:
        return "hatch " + std::to_string(lb.lbHatch) + " " + ColorText(lb.lbColor);
    // Only the size of the pattern is written, so two different patterns of 8 by 8 read alike.
    case BS_PATTERN:
        return "pattern " + std::to_string(brush->GetPattern().GetWidth()) + "x" +
               std::to_string(brush->GetPattern().GetHeight());
    default:
        return "null";
    }
}

std::string CRecordingDC::QuoteText(const char* text, int count)
{
    std::string out = "'";
    for (int i = 0; text && i < count; ++i) {
        const BYTE c = BYTE(text[i]);
        // Quotes and backslashes are escaped along with bytes outside printable ASCII, so the
        // closing quote is unambiguous and a line stays on one line: the byte 0xE9 becomes \xE9.
        // BYTE keeps high characters from turning negative.
        if (c >= 32 && c < 127 && c != '\'' && c != '\\') {
            out += char(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof(buffer), "\\x%02X", c);
            out += buffer;
        }
    }
    return out + "'";
}

int CRecordingDC::SetMapMode(int mode)
{
    Record(std::string("SetMapMode ") + MapModeName(mode));
    return CDC::SetMapMode(mode);
}

CPoint CRecordingDC::SetWindowOrg(int x, int y)
{
    Record("SetWindowOrg " + Pair(x, y));
    return CDC::SetWindowOrg(x, y);
}

CPoint CRecordingDC::SetViewportOrg(int x, int y)
{
    Record("SetViewportOrg " + Pair(x, y));
    return CDC::SetViewportOrg(x, y);
}

CSize CRecordingDC::SetWindowExt(int cx, int cy)
{
    Record("SetWindowExt " + Pair(cx, cy));
    return CDC::SetWindowExt(cx, cy);
}

CSize CRecordingDC::SetViewportExt(int cx, int cy)
{
    Record("SetViewportExt " + Pair(cx, cy));
    return CDC::SetViewportExt(cx, cy);
}

CFont* CRecordingDC::SelectObject(CFont* font)
{
    // A null font leaves no line and does not reach CDC; the pen and brush overloads do pass null
    // on.
    if (!font)
        return nullptr;
    const LOGFONT& lf = font->GetLogFont();
    // A font whose creation failed is recorded under its face name but not selected, so the base
    // keeps its current font.
    if (!font->IsCreated()) {
        Record("SelectFont failed " + QuoteText(lf.lfFaceName, int(std::strlen(lf.lfFaceName))));
        return nullptr;
    }
    // Attributes are added only when set, so a plain font stays short: "SelectFont 'Arial' h=-12
    // w=700 italic" has no underline, strikeout or escapement and uses the ANSI character set.
    std::string line = "SelectFont " + QuoteText(lf.lfFaceName, int(std::strlen(lf.lfFaceName))) +
                       " h=" + std::to_string(lf.lfHeight) + " w=" + std::to_string(lf.lfWeight);
    if (lf.lfItalic)
        line += " italic";
    if (lf.lfUnderline)
        line += " underline";
    if (lf.lfStrikeOut)
        line += " strikeout";
    if (lf.lfEscapement)
        line += " esc=" + std::to_string(lf.lfEscapement);
    if (lf.lfCharSet != ANSI_CHARSET)
        line += " charset=" + std::to_string(lf.lfCharSet);
    Record(line);
    return CDC::SelectObject(font);
}

CPen* CRecordingDC::SelectObject(CPen* pen)
{
    if (pen && pen->IsCreated()) {
        const LOGPEN& lp = pen->GetLogPen();
        static const char* const styles[] = {"solid", "dash", "dot", "dashdot", "dashdotdot", "null", "insideframe"};
        // The style is unsigned, so the one upper bound also catches a negative style given to
        // CreatePen; it reads "?".
        Record(std::string("SelectPen ") + (lp.lopnStyle <= 6 ? styles[lp.lopnStyle] : "?") + " " +
               std::to_string(lp.lopnWidth.x) + " " + ColorText(lp.lopnColor));
    }
    return CDC::SelectObject(pen);
}

CBrush* CRecordingDC::SelectObject(CBrush* brush)
{
    if (brush && brush->IsCreated())
        Record("SelectBrush " + BrushText(brush));
    return CDC::SelectObject(brush);
}

UINT CRecordingDC::SetTextAlign(UINT align)
{
    char buffer[32];
    // At least four hex digits are written: 24 becomes 0x0018.
    std::snprintf(buffer, sizeof(buffer), "SetTextAlign 0x%04X", align);
    Record(buffer);
    return CDC::SetTextAlign(align);
}

COLORREF CRecordingDC::SetTextColor(COLORREF color)
{
    Record("SetTextColor " + ColorText(color));
    return CDC::SetTextColor(color);
}

COLORREF CRecordingDC::SetBkColor(COLORREF color)
{
    Record("SetBkColor " + ColorText(color));
    return CDC::SetBkColor(color);
}

int CRecordingDC::SetBkMode(int mode)
{
    Record(std::string("SetBkMode ") + (mode == TRANSPARENT ? "transparent" : mode == OPAQUE ? "opaque" : "?"));
    return CDC::SetBkMode(mode);
}

BOOL CRecordingDC::GetCharWidth(UINT first, UINT last, int* widths) const
{
    // With m_failWidths set the query fails before reaching CDC and widths is left untouched,
    // which lets a caller's failure path be exercised.
    return m_failWidths ? FALSE : CDC::GetCharWidth(first, last, widths);
}

BOOL CRecordingDC::GetCharWidth32(UINT first, UINT last, int* widths) const
{
    return m_failWidths ? FALSE : CDC::GetCharWidth32(first, last, widths);
}

BOOL CRecordingDC::TextOut(int x, int y, const char* text, int count)
{
    // A negative count means text up to its terminating zero. It is resolved first because
    // QuoteText would write nothing for it, and the resolved count is also what CDC receives.
    if (text && count < 0)
        count = int(std::strlen(text));
    Record("TextOut " + Pair(x, y) + " " + QuoteText(text, count));
    return CDC::TextOut(x, y, text, count);
}

BOOL CRecordingDC::ExtTextOut(int x, int y, UINT options, const CRect* rect, const char* text, UINT count,
                              const int* dx)
{
    // Optional parts appear in a fixed order, for example "ExtTextOut 10,20 opaque rect 0,0,50,12
    // 'AB' dx=7,8".
    std::string line = "ExtTextOut " + Pair(x, y);
    if (options & ETO_OPAQUE)
        line += " opaque";
    if (options & ETO_CLIPPED)
        line += " clip";
    if (rect)
        line += " rect " + Box(rect->left, rect->top, rect->right, rect->bottom);
    line += " " + QuoteText(text, int(count));
    // dx must hold one advance per character, as count entries are read from it.
    if (dx && count > 0) {
        line += " dx=";
        for (UINT i = 0; i < count; ++i)
            line += (i ? "," : "") + std::to_string(dx[i]);
    }
    Record(line);
    return CDC::ExtTextOut(x, y, options, rect, text, count, dx);
}

CSize CRecordingDC::TabbedTextOut(int x, int y, const char* text, int count, int tabCount, const int* tabStops,
                                  int tabOrigin)
{
    if (text && count < 0)
        count = int(std::strlen(text));
    std::string line = "TabbedTextOut " + Pair(x, y) + " " + QuoteText(text, count);
    // Tab stops are listed only when both the count and the array are given, and an origin of 0 is
    // left out: " tabs=100,200 origin=50".
    if (tabCount > 0 && tabStops) {
        line += " tabs=";
        for (int i = 0; i < tabCount; ++i)
            line += (i ? "," : "") + std::to_string(tabStops[i]);
    }
    if (tabOrigin)
        line += " origin=" + std::to_string(tabOrigin);
    Record(line);
    return CDC::TabbedTextOut(x, y, text, count, tabCount, tabStops, tabOrigin);
}

CPoint CRecordingDC::MoveTo(int x, int y)
{
    Record("MoveTo " + Pair(x, y));
    return CDC::MoveTo(x, y);
}

BOOL CRecordingDC::LineTo(int x, int y)
{
    Record("LineTo " + Pair(x, y));
    return CDC::LineTo(x, y);
}

BOOL CRecordingDC::Rectangle(int left, int top, int right, int bottom)
{
    Record("Rectangle " + Box(left, top, right, bottom));
    return CDC::Rectangle(left, top, right, bottom);
}

BOOL CRecordingDC::Ellipse(int left, int top, int right, int bottom)
{
    Record("Ellipse " + Box(left, top, right, bottom));
    return CDC::Ellipse(left, top, right, bottom);
}

BOOL CRecordingDC::Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4)
{
    // The bounding box comes first, then the two points as separate pairs.
    Record("Pie " + Box(left, top, right, bottom) + " " + Pair(x3, y3) + " " + Pair(x4, y4));
    return CDC::Pie(left, top, right, bottom, x3, y3, x4, y4);
}

BOOL CRecordingDC::Polygon(const CPoint* points, int count)
{
    Record(Points("Polygon", points, count));
    return CDC::Polygon(points, count);
}

BOOL CRecordingDC::Polyline(const CPoint* points, int count)
{
    Record(Points("Polyline", points, count));
    return CDC::Polyline(points, count);
}

void CRecordingDC::FillRect(const CRect& rect, const CBrush* brush)
{
    // The fill is recorded and forwarded even without a usable brush, which then reads "none".
    Record("FillRect " + Box(rect.left, rect.top, rect.right, rect.bottom) + " " + BrushText(brush));
    CDC::FillRect(rect, brush);
}

void CRecordingDC::FillSolidRect(const CRect& rect, COLORREF color)
{
    Record("FillSolidRect " + Box(rect.left, rect.top, rect.right, rect.bottom) + " " + ColorText(color));
    CDC::FillSolidRect(rect, color);
}

int CRecordingDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    Record("IntersectClipRect " + Box(left, top, right, bottom));
    return CDC::IntersectClipRect(left, top, right, bottom);
}

int CRecordingDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    Record("ExcludeClipRect " + Box(left, top, right, bottom));
    return CDC::ExcludeClipRect(left, top, right, bottom);
}

int CRecordingDC::SelectClipRgn(const CRgn* region)
{
    // Null gets its own wording, so it can be told from an empty rectangle; for a region, GetRect
    // is all that is written.
    if (region) {
        const CRect& r = region->GetRect();
        Record("SelectClipRgn " + Box(r.left, r.top, r.right, r.bottom));
    } else {
        Record("SelectClipRgn null");
    }
    return CDC::SelectClipRgn(region);
}

int CRecordingDC::SaveDC()
{
    Record("SaveDC");
    return CDC::SaveDC();
}

BOOL CRecordingDC::RestoreDC(int saved)
{
    // The argument is written as given, so a relative -1 stays -1 and is not resolved to a saved
    // level.
    Record("RestoreDC " + std::to_string(saved));
    return CDC::RestoreDC(saved);
}
