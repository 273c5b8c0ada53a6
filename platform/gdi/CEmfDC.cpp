/*
 * Draws by converting each call to device units and passing it on to a CEmfFile, which holds the
 * metafile. Device and DeviceRect do the conversion; PreparePen, PrepareBrush and PrepareClip copy
 * the drawing state kept by CDC into the file just before a shape needs it. Selecting an object or
 * changing a colour therefore writes nothing here by itself, and a drawing method has to call the
 * Prepare methods it depends on first. The text methods all end in Text, which settles the
 * advances and the starting point.
 */
#include "platform/gdi/CEmfDC.h"

#include "platform/gdi/CFontFace.h"
#include "platform/gdi/EmfFile.h"

#include <cstring>
#include <vector>

CEmfDC::CEmfDC(const char* path, const DEVICE_CAPS& caps, const char* description)
    : CDC(caps), m_file(std::make_unique<CEmfFile>(path, caps.logPixelsX, caps.logPixelsY, description))
{
}

// Defined here because unique_ptr needs the complete CEmfFile to delete it, and the header only
// declares that class.
CEmfDC::~CEmfDC() = default;

bool CEmfDC::IsOpen() const { return m_file->IsOpen(); }

bool CEmfDC::Close() { return m_file->Close(); }

CPoint CEmfDC::Device(int x, int y) const
{
    CPoint p(x, y);
    LPtoDP(&p);
    // The origin is in device units, so it is added after the conversion and does not scale with
    // the mapping mode.
    return CPoint(p.x + m_origin.x, p.y + m_origin.y);
}

CRect CEmfDC::DeviceRect(int left, int top, int right, int bottom) const
{
    CRect r(left, top, right, bottom);
    LPtoDP(&r);
    // An axis that flips, or corners given in the other order, would leave left above right or top
    // above bottom; the file gets ordered edges.
    r.NormalizeRect();
    r.OffsetRect(m_origin.x, m_origin.y);
    return r;
}

void CEmfDC::PrepareClip()
{
    CRect clip;
    // With neither a clip rectangle nor exclusions, the null rectangle tells the file that nothing
    // clips, which also replaces a clip sent for an earlier call.
    if (!GetDeviceClip(&clip) && GetExcludedClips().empty()) {
        m_file->SetClip(nullptr, {});
        return;
    }
    // Exclusions alone still need an area to be cut from, so a square of 16777216 device units
    // stands in for the missing clip rectangle.
    if (!GetDeviceClip(&clip))
        clip = CRect(0, 0, 1 << 24, 1 << 24);
    const int rect[4] = {clip.left, clip.top, clip.right, clip.bottom};
    std::vector<int> excluded;
    for (const CRect& r : GetExcludedClips()) {
        excluded.push_back(r.left);
        excluded.push_back(r.top);
        excluded.push_back(r.right);
        excluded.push_back(r.bottom);
    }
    m_file->SetClip(rect, excluded);
}

void CEmfDC::PreparePen()
{
    const LOGPEN& pen = GetCurrentLogPen();
    // The width is converted as a size so that the window and viewport origins do not enter it;
    // abs below drops the sign of a flipped axis.
    CSize width(pen.lopnWidth.x, 0);
    LPtoDP(&width);
    // PS_NULL is written as 5 and styles 0 to 4 as they are; other values of the low three bits
    // fall back to 0, so a style of 6 becomes 0.
    const int style = pen.lopnStyle == PS_NULL ? 5 : int(pen.lopnStyle & 7) > 4 ? 0 : int(pen.lopnStyle & 7);
    m_file->SetPen(style, std::abs(width.cx), ResolveColor(pen.lopnColor) & 0xFFFFFF);
    // The clip goes along with the pen, so methods that call PreparePen need no PrepareClip of
    // their own.
    PrepareClip();
}

// A given brush is used instead of the selected one, without selecting it. Styles other than
// BS_NULL and BS_HATCHED share code 0 with the solid brush.
void CEmfDC::PrepareBrush(const CBrush* given)
{
    const LOGBRUSH& brush = given ? given->GetLogBrush() : GetCurrentLogBrush();
    const int style = brush.lbStyle == BS_NULL ? 1 : brush.lbStyle == BS_HATCHED ? 2 : 0;
    m_file->SetBrush(style, brush.lbHatch, ResolveColor(brush.lbColor) & 0xFFFFFF);
}

void CEmfDC::Text(int x, int y, UINT options, const CRect* rect, const char* text, int count, const int* dx)
{
    if (!text || count <= 0)
        return;
    int ppem = 0;
    const CFontFace* face = GetRealizedFace(&ppem);
    if (!face || ppem <= 0)
        return;
    std::vector<int> advances(static_cast<size_t>(count));
    if (dx) {
        std::copy(dx, dx + count, advances.begin());
    } else {
        int widths[256] = {};
        GetCharWidth(0, 255, widths);
        // The BYTE cast keeps characters above 127 from becoming negative indexes where char is
        // signed.
        for (int i = 0; i < count; ++i)
            advances[size_t(i)] = widths[BYTE(text[i])];
    }
    int width = 0;
    for (int a : advances)
        width += a;
    // Called once per output, since with TA_UPDATECP it also moves the current position on by the
    // width.
    const CPoint origin = TextOrigin(x, y, width);
    const LOGFONT& lf = GetCurrentLogFont();
    // Device advances from the device positions of the logical ones, so that rounding
    // never adds up along a line.
    std::vector<int> deviceDx(static_cast<size_t>(count));
    // Each advance is the difference of two converted positions, so their sum is exactly the
    // converted end minus the converted start. If the positions come out at 0, 2, 5 and 7, the
    // advances are 2, 3 and 2.
    if (lf.lfEscapement == 0) {
        int at = origin.x;
        int previous = Device(at, origin.y).x;
        for (int i = 0; i < count; ++i) {
            at += advances[size_t(i)];
            const int next = Device(at, origin.y).x;
            deviceDx[size_t(i)] = next - previous;
            previous = next;
        }
    } else {
        // Rotated text does not run along the x axis, so each advance is converted as a length on
        // its own.
        for (int i = 0; i < count; ++i) {
            CSize a(advances[size_t(i)], 0);
            LPtoDP(&a);
            deviceDx[size_t(i)] = std::abs(a.cx);
        }
    }
    // The negative height asks for a character height of ppem pixels, not a cell height.
    m_file->SetFont(lf.lfFaceName, -ppem, lf.lfWeight, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut,
                    lf.lfEscapement, lf.lfCharSet);
    m_file->SetTextColor(ResolveColor(GetTextColor()) & 0xFFFFFF);
    m_file->SetBkColor(ResolveColor(GetBkColor()) & 0xFFFFFF);
    m_file->SetBkOpaque(GetBkMode() == OPAQUE);
    // TextOrigin has already applied the current position, so the flag is removed and the file
    // takes the coordinates as given.
    m_file->SetTextAlign(GetTextAlign() & ~UINT(TA_UPDATECP));
    PrepareClip();
    const CPoint at = Device(origin.x, origin.y);
    int box[4];
    if (rect) {
        const CRect r = DeviceRect(rect->left, rect->top, rect->right, rect->bottom);
        box[0] = r.left;
        box[1] = r.top;
        box[2] = r.right;
        box[3] = r.bottom;
    }
    m_file->TextOut(at.x, at.y, options, rect ? box : nullptr, text, count, deviceDx.data());
}

BOOL CEmfDC::TextOut(int x, int y, const char* text, int count)
{
    if (count < 0)
        count = text ? int(std::strlen(text)) : 0;
    Text(x, y, 0, nullptr, text, count, nullptr);
    return TRUE;
}

BOOL CEmfDC::ExtTextOut(int x, int y, UINT options, const CRect* rect, const char* text, UINT count, const int* dx)
{
    Text(x, y, options, rect, text, int(count), dx);
    return TRUE;
}

// Turns tabs into plain advances by measuring every prefix of the text and taking the differences.
// Prefix widths of 100, 400 and 500 give advances of 100, 300 and 100, the middle one being the
// tab's gap. Each prefix is measured from the start, so the cost grows with the square of the
// length.
CSize CEmfDC::TabbedTextOut(int x, int y, const char* text, int count, int tabCount, const int* tabStops,
                            int tabOrigin)
{
    if (count < 0)
        count = text ? int(std::strlen(text)) : 0;
    const CSize extent = GetTabbedTextExtent(text, count, tabCount, tabStops);
    std::vector<int> dx(size_t(std::max(count, 0)));
    int at = 0;
    for (int i = 0; i < count; ++i) {
        const int next = GetTabbedTextExtent(text, i + 1, tabCount, tabStops).cx;
        dx[size_t(i)] = next - at;
        at = next;
    }
    Text(x, y, 0, nullptr, text, count, dx.data());
    return extent;
}

CPoint CEmfDC::MoveTo(int x, int y)
{
    // The base class keeps the logical position that GetCurrentPosition and TA_UPDATECP use; the
    // file is told the same point in device units.
    const CPoint previous = CDC::MoveTo(x, y);
    const CPoint p = Device(x, y);
    m_file->MoveTo(p.x, p.y);
    return previous;
}

BOOL CEmfDC::LineTo(int x, int y)
{
    PreparePen();
    const CPoint p = Device(x, y);
    m_file->LineTo(p.x, p.y);
    return CDC::LineTo(x, y);
}

BOOL CEmfDC::Rectangle(int left, int top, int right, int bottom)
{
    PreparePen();
    PrepareBrush();
    const CRect r = DeviceRect(left, top, right, bottom);
    m_file->Rectangle(r.left, r.top, r.right, r.bottom);
    return TRUE;
}

BOOL CEmfDC::Ellipse(int left, int top, int right, int bottom)
{
    PreparePen();
    PrepareBrush();
    const CRect r = DeviceRect(left, top, right, bottom);
    m_file->Ellipse(r.left, r.top, r.right, r.bottom);
    return TRUE;
}

BOOL CEmfDC::Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4)
{
    PreparePen();
    PrepareBrush();
    const CRect r = DeviceRect(left, top, right, bottom);
    // The radial ends are points, not edges, so they are converted without being put in order.
    const CPoint a = Device(x3, y3), b = Device(x4, y4);
    m_file->Pie(r.left, r.top, r.right, r.bottom, a.x, a.y, b.x, b.y);
    return TRUE;
}

BOOL CEmfDC::Polygon(const CPoint* points, int count)
{
    PreparePen();
    PrepareBrush();
    // The file takes the points as a flat list of x and y pairs, while count stays the number of
    // points.
    std::vector<int> xy;
    for (int i = 0; i < count; ++i) {
        const CPoint p = Device(points[i].x, points[i].y);
        xy.push_back(p.x);
        xy.push_back(p.y);
    }
    m_file->Polygon(xy.data(), count);
    return TRUE;
}

BOOL CEmfDC::Polyline(const CPoint* points, int count)
{
    PreparePen();
    std::vector<int> xy;
    for (int i = 0; i < count; ++i) {
        const CPoint p = Device(points[i].x, points[i].y);
        xy.push_back(p.x);
        xy.push_back(p.y);
    }
    m_file->Polyline(xy.data(), count);
    return TRUE;
}

void CEmfDC::FillRect(const CRect& rect, const CBrush* brush)
{
    if (!brush)
        return;
    const LOGBRUSH& lb = brush->GetLogBrush();
    if (lb.lbStyle == BS_NULL)
        return;
    PrepareClip();
    const CRect r = DeviceRect(rect.left, rect.top, rect.right, rect.bottom);
    if (lb.lbStyle == BS_SOLID) {
        m_file->FillRect(r.left, r.top, r.right, r.bottom, ResolveColor(lb.lbColor) & 0xFFFFFF);
        return;
    }
    // Code 5 is the one PreparePen uses for PS_NULL, so the fill has no outline. It stays set in
    // the file until the next outlined shape calls PreparePen.
    m_file->SetPen(5, 0, 0);
    PrepareBrush(brush);
    // Without a pen, a GDI rectangle ends one unit short at the right and bottom; the added 1
    // makes a hatched fill cover the same area as a solid one.
    m_file->Rectangle(r.left, r.top, r.right + 1, r.bottom + 1);
}

void CEmfDC::FillSolidRect(const CRect& rect, COLORREF color)
{
    PrepareClip();
    const CRect r = DeviceRect(rect.left, rect.top, rect.right, rect.bottom);
    m_file->FillRect(r.left, r.top, r.right, r.bottom, ResolveColor(color) & 0xFFFFFF);
}
