/*
 * Turns drawing calls into device boxes instead of pixels. Text calls work out a width and an
 * origin and go through AddRun, which stores the run and its unclipped box; shapes and fills go
 * through AddLogicalBox, which converts from logical units. Both paths end in AddDeviceBox, which
 * cuts the box by the current clip and merges it into the page bounds. Boxes are converted as each
 * call arrives, so the mapping, font, pen and alignment must be set before the output they apply
 * to.
 */
#include "platform/gdi/CTextPageDC.h"

#include <algorithm>
#include <cmath>
#include <cstring>

CTextPageDC::CTextPageDC(const DEVICE_CAPS& caps) : CDC(caps) {}

void CTextPageDC::ClearPage()
{
    m_runs.clear();
    m_bounds.SetRectEmpty();
}

std::vector<CString> CTextPageDC::GetLines() const
{
    std::vector<CString> lines;
    const TEXT_RUN* previous = nullptr;
    for (const TEXT_RUN& run : m_runs) {
        // With a previous box of left 100, top 0, bottom 240, a run at left 500, top 0 joins the
        // line, while one at left 100 or at top 240 starts a new one.
        if (!previous || run.box.left <= previous->box.left || run.box.top >= previous->box.bottom)
            lines.emplace_back(run.text);
        else
            lines.back() += " | " + run.text;
        previous = &run;
    }
    for (CString& line : lines)
        line.TrimRight();
    return lines;
}

void CTextPageDC::AddDeviceBox(CRect box)
{
    box.NormalizeRect();
    CRect clip;
    if (GetDeviceClip(&clip))
        box.IntersectRect(box, clip);
    // Empty boxes stop here, so text clipped away entirely does not stretch the bounds.
    if (box.IsRectEmpty())
        return;
    if (m_bounds.IsRectEmpty())
        m_bounds = box;
    else
        m_bounds.UnionRect(m_bounds, box);
}

int CTextPageDC::PenHalfWidth() const
{
    const LOGPEN& pen = GetCurrentLogPen();
    if (pen.lopnStyle == PS_NULL)
        return 0;
    CSize width(pen.lopnWidth.x, 0);
    LPtoDP(&width);
    // The halving is in whole pixels: a pen 20 device units wide gives 10, and one that scales to
    // 0 or 1 gives 0.
    return std::max(1, std::abs(width.cx)) / 2;
}

void CTextPageDC::AddLogicalBox(CRect box, bool outlined)
{
    LPtoDP(&box);
    box.NormalizeRect();
    // The minimum of one pixel matters for thin lines: a vertical line has equal left and right,
    // and AddDeviceBox would drop it as empty.
    if (outlined) {
        const int half = PenHalfWidth();
        box.InflateRect(half, half);
        // A line covers at least one device pixel across.
        box.right = std::max(box.right, box.left + 1);
        box.bottom = std::max(box.bottom, box.top + 1);
    }
    AddDeviceBox(box);
}

void CTextPageDC::AddRun(int x, int y, const char* text, int count, int width, const CRect* clip)
{
    if (!text || count <= 0)
        return;
    TEXTMETRIC tm;
    if (!GetTextMetrics(&tm))
        tm = TEXTMETRIC();
    CPoint at(x, y);
    LPtoDP(&at);
    // Width and height are converted as a size, not a point, so the window and viewport origins do
    // not shift them. A mapping with y upwards yields negative values, hence the absolute ones.
    CSize size(width, tm.tmHeight);
    LPtoDP(&size);
    const int w = std::abs(size.cx);
    const int h = std::abs(size.cy);
    CSize ascentSize(0, tm.tmAscent);
    LPtoDP(&ascentSize);
    const int ascent = std::abs(ascentSize.cy);

    // The box as the text runs unrotated from the reference point, y downwards.
    const UINT align = GetTextAlign();
    // Offsets from the reference point: with w = 300 the box spans 0 to 300 for left alignment,
    // -300 to 0 for right and -150 to 150 for centred.
    int left = 0;
    if ((align & TA_HORZ_MASK) == TA_RIGHT)
        left = -w;
    else if ((align & TA_HORZ_MASK) == TA_CENTER)
        left = -w / 2;
    int top = 0;
    if ((align & TA_VERT_MASK) == TA_BASELINE)
        top = -ascent;
    else if ((align & TA_VERT_MASK) == TA_BOTTOM)
        top = -h;

    // Turned counter-clockwise on the page by the escapement.
    const double angle = GetCurrentLogFont().lfEscapement * M_PI / 1800.0;
    // The escapement is in tenths of a degree. At 900, c is 0 and s is 1, so the corner (w, 0)
    // lands at (0, -w): the text runs up the page, as device y grows downwards.
    const double c = std::cos(angle), s = std::sin(angle);
    const CPoint corners[4] = {CPoint(left, top), CPoint(left + w, top), CPoint(left, top + h),
                               CPoint(left + w, top + h)};
    // Starts inside out, so the first corner replaces all four sides.
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (const CPoint& p : corners) {
        const int px = at.x + int(std::lround(p.x * c + p.y * s));
        const int py = at.y + int(std::lround(-p.x * s + p.y * c));
        box.left = std::min(box.left, px);
        box.right = std::max(box.right, px);
        box.top = std::min(box.top, py);
        box.bottom = std::max(box.bottom, py);
    }
    // The run keeps its full box and text even when clipped; the clip rectangle narrows only what
    // counts towards the bounds.
    m_runs.push_back({CString(text, count), box});

    CRect drawn = box;
    if (clip) {
        CRect deviceClip = *clip;
        LPtoDP(&deviceClip);
        deviceClip.NormalizeRect();
        drawn.IntersectRect(drawn, deviceClip);
    }
    AddDeviceBox(drawn);
}

BOOL CTextPageDC::TextOut(int x, int y, const char* text, int count)
{
    // A negative count means the text ends at its 0 byte.
    if (count < 0)
        count = text ? int(std::strlen(text)) : 0;
    const int width = GetTextExtent(text, count).cx;
    const CPoint at = TextOrigin(x, y, width);
    AddRun(at.x, at.y, text, count, width, nullptr);
    return TRUE;
}

BOOL CTextPageDC::ExtTextOut(int x, int y, UINT options, const CRect* rect, const char* text, UINT count,
                             const int* dx)
{
    const int width = TextAdvance(text, int(count), dx);
    const CPoint at = TextOrigin(x, y, width);
    // The opaque rectangle is counted apart from the text, because AddRun returns early for an
    // empty string and the background is still painted.
    if ((options & ETO_OPAQUE) && rect)
        AddLogicalBox(*rect, false);
    AddRun(at.x, at.y, text, int(count), width, (options & ETO_CLIPPED) ? rect : nullptr);
    return TRUE;
}

CSize CTextPageDC::TabbedTextOut(int x, int y, const char* text, int count, int tabCount, const int* tabStops,
                                 int tabOrigin)
{
    if (count < 0)
        count = text ? int(std::strlen(text)) : 0;
    const CSize extent = GetTabbedTextExtent(text, count, tabCount, tabStops);
    const CPoint at = TextOrigin(x, y, extent.cx);
    AddRun(at.x, at.y, text, count, extent.cx, nullptr);
    return extent;
}

BOOL CTextPageDC::LineTo(int x, int y)
{
    const CPoint from = GetCurrentPosition();
    AddLogicalBox(CRect(from.x, from.y, x, y), true);
    // The base call comes last because it moves the current position, which is where this line's
    // box starts.
    return CDC::LineTo(x, y);
}

BOOL CTextPageDC::Rectangle(int left, int top, int right, int bottom)
{
    AddLogicalBox(CRect(left, top, right, bottom), false);
    return TRUE;
}

BOOL CTextPageDC::Ellipse(int left, int top, int right, int bottom)
{
    AddLogicalBox(CRect(left, top, right, bottom), false);
    return TRUE;
}

BOOL CTextPageDC::Pie(int left, int top, int right, int bottom, int, int, int, int)
{
    // The box is that of the whole ellipse, whichever wedge the radials cut out.
    AddLogicalBox(CRect(left, top, right, bottom), false);
    return TRUE;
}

BOOL CTextPageDC::Polygon(const CPoint* points, int count)
{
    // The closing edge lies within the bounding box of the points, so the open line gives the same
    // bounds.
    return Polyline(points, count);
}

BOOL CTextPageDC::Polyline(const CPoint* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    CRect box(points[0], points[0]);
    for (int i = 1; i < count; ++i) {
        box.left = std::min(box.left, points[i].x);
        box.right = std::max(box.right, points[i].x);
        box.top = std::min(box.top, points[i].y);
        box.bottom = std::max(box.bottom, points[i].y);
    }
    AddLogicalBox(box, true);
    return TRUE;
}

void CTextPageDC::FillRect(const CRect& rect, const CBrush* brush)
{
    // A missing, uncreated or null-style brush paints nothing, so it must not widen the bounds.
    if (brush && brush->IsCreated() && brush->GetLogBrush().lbStyle != BS_NULL)
        AddLogicalBox(rect, false);
}

void CTextPageDC::FillSolidRect(const CRect& rect, COLORREF) { AddLogicalBox(rect, false); }
