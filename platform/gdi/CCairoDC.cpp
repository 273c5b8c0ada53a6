/*
 * Draws lines, shapes and text through Cairo, on an image surface of its own or on a context the
 * caller supplies. The base class maps logical coordinates to device units, and Cairo's matrix
 * scales those to pixels. Drawing calls work between Begin, which saves the state and applies the
 * clips, and End, which restores it, so colours, dashes and clips do not leak into the next call.
 * Shapes build a path there and hand it to FillWithBrush and StrokeWithPen. The text methods end
 * in DrawText, which takes its glyphs from a locked, process-wide cache of faces.
 */
#include "platform/gdi/CCairoDC.h"

#include "platform/base/Encoding.h"
#include "platform/gdi/CFontFace.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The faces Cairo draws with: the same files CFontFace measures, opened once each for
// the life of the process, with the glyph of every code page 1252 character.
struct CAIRO_FACE {
    // Stays null when loading failed, which is how the cache remembers a failure.
    cairo_font_face_t* face = nullptr;
    // Index 0 means that the font has no glyph for the character; DrawText skips it.
    std::array<unsigned long, 256> glyphs{};
};

// Guards the library handle as well as the cache and the loading of faces.
std::mutex g_faceLock;
FT_Library g_ftLibrary = nullptr;
// Cairo identifies user data by the address of the key, not by its content.
const cairo_user_data_key_t kFtFaceKey = {};

void DoneFtFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

const CAIRO_FACE* FindCairoFace(const CFontFace& source)
{
    std::lock_guard<std::mutex> lock(g_faceLock);
    // Map entries do not move when others are added and none are erased, so a returned pointer
    // stays valid after the lock is released.
    static std::map<std::string, CAIRO_FACE> cache;
    // The symbol mark is part of the key because the same file gives a different glyph table when
    // read through its symbol map.
    const std::string key =
        source.GetFilePath() + "#" + std::to_string(source.GetFaceIndex()) + (source.IsSymbolEncoded() ? "s" : "");
    if (auto it = cache.find(key); it != cache.end())
        return it->second.face ? &it->second : nullptr;
    // The entry goes in before anything is loaded, so after a failure later calls find a null face
    // and return without another try.
    CAIRO_FACE& entry = cache[key];
    if (!g_ftLibrary && FT_Init_FreeType(&g_ftLibrary) != 0) {
        g_ftLibrary = nullptr;
        return nullptr;
    }
    FT_Face ft = nullptr;
    if (FT_New_Face(g_ftLibrary, source.GetFilePath().c_str(), source.GetFaceIndex(), &ft) != 0)
        return nullptr;
    // When the symbol map cannot be selected, the face is treated as a Unicode one.
    const bool symbol = source.IsSymbolEncoded() && FT_Select_Charmap(ft, FT_ENCODING_MS_SYMBOL) == 0;
    if (!symbol)
        FT_Select_Charmap(ft, FT_ENCODING_UNICODE);
    // Symbol fonts keep their characters from 0xF000 up, so code 0x41 is looked up as 0xF041 first
    // and as plain 0x41 if that finds nothing.
    for (int ch = 0; ch < 256; ++ch) {
        FT_UInt glyph =
            FT_Get_Char_Index(ft, symbol ? FT_ULong(0xF000 + ch) : FT_ULong(Cp1252ToCodePoint(BYTE(ch))));
        if (symbol && glyph == 0)
            glyph = FT_Get_Char_Index(ft, FT_ULong(ch));
        entry.glyphs[size_t(ch)] = glyph;
    }
    entry.face = cairo_ft_font_face_create_for_ft_face(ft, FT_LOAD_NO_HINTING);
    // The FreeType face must outlive the Cairo face that uses it, so Cairo is given the job of
    // closing it. If that fails, DoneFtFace is not attached and both are released by hand, the
    // Cairo face first.
    if (cairo_font_face_set_user_data(entry.face, &kFtFaceKey, ft, DoneFtFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(entry.face);
        FT_Done_Face(ft);
        entry.face = nullptr;
        return nullptr;
    }
    return &entry;
}

// The 8 x 8 hatch of a hatched brush, one device pixel per cell.
bool HatchBit(int hatch, int x, int y)
{
    // y grows downwards, so x == y runs from the top left to the bottom right.
    switch (hatch) {
    case HS_HORIZONTAL:
        return y == 4;
    case HS_VERTICAL:
        return x == 4;
    case HS_FDIAGONAL:
        return x == y;
    case HS_BDIAGONAL:
        return x == 7 - y;
    case HS_CROSS:
        return x == 4 || y == 4;
    case HS_DIAGCROSS:
        return x == y || x == 7 - y;
    default:
        return false;
    }
}

void SetSourceRgb(cairo_t* cr, COLORREF c)
{
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

} // namespace

CCairoDC::CCairoDC(const DEVICE_CAPS& caps, double pixelsPerUnit) : CDC(caps), m_scale(pixelsPerUnit > 0 ? pixelsPerUnit : 1.0)
{
    // With a physical page size the surface covers the whole sheet, margins included; otherwise
    // just the drawable area.
    const bool paper = caps.physicalWidth > 0 && caps.physicalHeight > 0;
    const int width = paper ? caps.physicalWidth : caps.horzRes;
    const int height = paper ? caps.physicalHeight : caps.vertRes;
    // Rounded up so that a partly covered pixel is kept: 101 units at a scale of 0.5 give 51
    // pixels.
    m_pixelWidth = std::max(1, int(std::ceil(width * m_scale)));
    m_pixelHeight = std::max(1, int(std::ceil(height * m_scale)));
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_pixelWidth, m_pixelHeight);
    m_cr = cairo_create(m_surface);
    m_ownsContext = true;
    // Scaling comes first, so the offset below is in device units; it puts device point (0, 0) at
    // the corner of the printable area.
    cairo_scale(m_cr, m_scale, m_scale);
    if (paper)
        cairo_translate(m_cr, caps.physicalOffsetX, caps.physicalOffsetY);
    ClearPage();
}

CCairoDC::CCairoDC(cairo_t* target, const DEVICE_CAPS& caps) : CDC(caps), m_cr(target)
{
    double x = 1, y = 0;
    // Measures how long one unit to the right becomes under the caller's matrix, which also holds
    // when that matrix rotates. The lower bound keeps PixelInUnits from dividing by zero.
    cairo_user_to_device_distance(m_cr, &x, &y);
    m_scale = std::max(1e-6, std::hypot(x, y));
}

CCairoDC::~CCairoDC()
{
    // A context supplied by the caller remains the caller's to destroy.
    if (m_ownsContext)
        cairo_destroy(m_cr);
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

void CCairoDC::ClearPage(COLORREF color)
{
    if (!m_surface)
        return;
    cairo_save(m_cr);
    // Without the identity matrix and the cleared clip, a clip set earlier could keep part of the
    // surface from being painted.
    cairo_identity_matrix(m_cr);
    cairo_reset_clip(m_cr);
    SetSourceRgb(m_cr, color & 0x00FFFFFF);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
}

bool CCairoDC::WritePng(const char* path) const
{
    if (!m_surface || !path)
        return false;
    cairo_surface_flush(m_surface);
    return cairo_surface_write_to_png(m_surface, path) == CAIRO_STATUS_SUCCESS;
}

COLORREF CCairoDC::GetPixel(int x, int y) const
{
    // Coordinates are pixels of the surface, not logical or device units; a point outside reads as
    // black.
    if (!m_surface || x < 0 || y < 0 || x >= m_pixelWidth || y >= m_pixelHeight)
        return RGB(0, 0, 0);
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    uint32_t pixel;
    // A pixel is one native 32-bit value with red in bits 16 to 23, whereas COLORREF has red in
    // its lowest byte.
    std::memcpy(&pixel, data + y * stride + x * 4, 4);
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// ---- helpers

double CCairoDC::PixelInUnits() const { return 1.0 / m_scale; }

void CCairoDC::DevicePoint(int x, int y, double& dx, double& dy) const
{
    // The mapping works on integer points, so the result is a whole device unit even though it is
    // returned as a double.
    CPoint p(x, y);
    LPtoDP(&p);
    dx = p.x;
    dy = p.y;
}

CRect CCairoDC::DeviceRect(const CRect& logical) const
{
    CRect r = logical;
    LPtoDP(&r);
    // A mapping that flips an axis would otherwise give a negative width or height.
    r.NormalizeRect();
    return r;
}

void CCairoDC::Begin()
{
    cairo_save(m_cr);
    CRect clip;
    if (GetDeviceClip(&clip)) {
        cairo_rectangle(m_cr, clip.left, clip.top, clip.Width(), clip.Height());
        cairo_clip(m_cr);
    }
    // Each excluded rectangle is a hole in a frame far larger than any page.
    for (const CRect& hole : GetExcludedClips()) {
        const double big = 1e7;
        cairo_new_path(m_cr);
        cairo_move_to(m_cr, -big, -big);
        cairo_line_to(m_cr, big, -big);
        cairo_line_to(m_cr, big, big);
        cairo_line_to(m_cr, -big, big);
        cairo_close_path(m_cr);
        // The hole is traced in the opposite direction to the frame, so under the winding rule its
        // inside counts as zero and is left out. Each clip intersects the one before, which lets
        // the holes add up.
        cairo_move_to(m_cr, hole.left, hole.top);
        cairo_line_to(m_cr, hole.left, hole.bottom);
        cairo_line_to(m_cr, hole.right, hole.bottom);
        cairo_line_to(m_cr, hole.right, hole.top);
        cairo_close_path(m_cr);
        cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_WINDING);
        cairo_clip(m_cr);
    }
    // The path is not part of the state that cairo_save keeps, so leftovers from earlier work are
    // dropped here.
    cairo_new_path(m_cr);
}

void CCairoDC::End() { cairo_restore(m_cr); }

void CCairoDC::SetColor(COLORREF color) { SetSourceRgb(m_cr, ResolveColor(color)); }

bool CCairoDC::StrokeWithPen(bool keepPath)
{
    const LOGPEN& pen = GetCurrentLogPen();
    if (pen.lopnStyle == PS_NULL) {
        // With no stroke to consume the path, it has to be cleared explicitly.
        if (!keepPath)
            cairo_new_path(m_cr);
        return false;
    }
    CSize width(pen.lopnWidth.x, 0);
    LPtoDP(&width);
    // The pen is at least one device unit and one pixel wide: at a scale of 0.5 a pixel is 2
    // units, so a thin pen becomes 2 units wide.
    const double w = std::max({1.0, double(std::abs(width.cx)), PixelInUnits()});
    cairo_set_line_width(m_cr, w);
    const double unit = std::max(w, PixelInUnits());
    switch (pen.lopnStyle) {
    case PS_DASH: {
        // Dash lengths grow with the pen: at a width of 3 units, dashes are 54 long and gaps 18.
        const double d[] = {18 * unit, 6 * unit};
        cairo_set_dash(m_cr, d, 2, 0);
        break;
    }
    case PS_DOT: {
        const double d[] = {3 * unit, 3 * unit};
        cairo_set_dash(m_cr, d, 2, 0);
        break;
    }
    case PS_DASHDOT: {
        const double d[] = {9 * unit, 6 * unit, 3 * unit, 6 * unit};
        cairo_set_dash(m_cr, d, 4, 0);
        break;
    }
    case PS_DASHDOTDOT: {
        const double d[] = {9 * unit, 3 * unit, 3 * unit, 3 * unit, 3 * unit, 3 * unit};
        cairo_set_dash(m_cr, d, 6, 0);
        break;
    }
    default:
        cairo_set_dash(m_cr, nullptr, 0, 0);
        break;
    }
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
    SetColor(pen.lopnColor);
    if (keepPath)
        cairo_stroke_preserve(m_cr);
    else
        cairo_stroke(m_cr);
    return true;
}

// Returns false without touching the path when there is nothing to fill with, so a caller that
// needs an empty path must clear it.
bool CCairoDC::FillWithBrush(const CBrush& brush, bool keepPath)
{
    if (!brush.IsCreated())
        return false;
    const LOGBRUSH& lb = brush.GetLogBrush();
    if (lb.lbStyle == BS_NULL)
        return false;
    cairo_pattern_t* pattern = nullptr;
    cairo_surface_t* tile = nullptr;
    if (lb.lbStyle == BS_HATCHED || lb.lbStyle == BS_PATTERN) {
        // One tile pixel per device unit: a hatch or pattern is as fine as the device.
        const CBitmap& bits = brush.GetPattern();
        const int w = lb.lbStyle == BS_PATTERN ? bits.GetWidth() : 8;
        const int h = lb.lbStyle == BS_PATTERN ? bits.GetHeight() : 8;
        if (w <= 0 || h <= 0)
            return false;
        tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        // Cairo requires a flush before its pixels are written directly and the dirty mark
        // afterwards.
        cairo_surface_flush(tile);
        unsigned char* data = cairo_image_surface_get_data(tile);
        const int stride = cairo_image_surface_get_stride(tile);
        const COLORREF ink = ResolveColor(lb.lbStyle == BS_HATCHED ? lb.lbColor : GetTextColor());
        const COLORREF paper = ResolveColor(GetBkColor());
        // A hatch leaves its gaps transparent unless the background mode is OPAQUE; a pattern
        // paints both of its colours.
        const bool opaque = GetBkMode() == OPAQUE || lb.lbStyle == BS_PATTERN;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // A pattern's set bits show the background, its clear bits the text colour.
                const bool inked = lb.lbStyle == BS_HATCHED ? HatchBit(lb.lbHatch, x, y) : !bits.GetBit(x, y);
                uint32_t pixel = 0;
                if (inked || opaque) {
                    const COLORREF c = inked ? ink : paper;
                    // Alpha is full here, so the premultiplied form that Cairo expects equals the
                    // plain colour.
                    pixel = 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
                }
                std::memcpy(data + y * stride + x * 4, &pixel, 4);
            }
        }
        cairo_surface_mark_dirty(tile);
        pattern = cairo_pattern_create_for_surface(tile);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        // Keeps the cells sharp when the page is scaled, where a smoothing filter would blend ink
        // and paper.
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
        // The tile is aligned to the brush origin in device units.
        cairo_matrix_t m;
        // The matrix leads from drawing space to the tile, hence the minus: with the origin at (3,
        // 2), device point (3, 2) reads tile pixel (0, 0).
        cairo_matrix_init_translate(&m, -GetBrushOrg().x, -GetBrushOrg().y);
        cairo_pattern_set_matrix(pattern, &m);
        cairo_set_source(m_cr, pattern);
    } else {
        SetColor(lb.lbColor);
    }
    // Where a polygon crosses itself, areas enclosed an even number of times stay empty.
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
    if (keepPath)
        cairo_fill_preserve(m_cr);
    else
        cairo_fill(m_cr);
    // The context holds its own reference to the pattern, and the pattern one to the tile, so both
    // can be released here.
    if (pattern)
        cairo_pattern_destroy(pattern);
    if (tile)
        cairo_surface_destroy(tile);
    return true;
}

// ---- lines and shapes

BOOL CCairoDC::LineTo(int x, int y)
{
    const CPoint from = GetCurrentPosition();
    double x1, y1, x2, y2;
    DevicePoint(from.x, from.y, x1, y1);
    DevicePoint(x, y, x2, y2);
    Begin();
    // Through the middle of the device pixels, as the device draws them.
    cairo_move_to(m_cr, x1 + 0.5, y1 + 0.5);
    cairo_line_to(m_cr, x2 + 0.5, y2 + 0.5);
    StrokeWithPen();
    End();
    return CDC::LineTo(x, y);
}

// Adds only the open path; the caller must have called Begin and closes or strokes it.
void CCairoDC::PathThrough(const CPoint* points, int count)
{
    for (int i = 0; i < count; ++i) {
        double x, y;
        DevicePoint(points[i].x, points[i].y, x, y);
        if (i == 0)
            cairo_move_to(m_cr, x + 0.5, y + 0.5);
        else
            cairo_line_to(m_cr, x + 0.5, y + 0.5);
    }
}

BOOL CCairoDC::Polyline(const CPoint* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    Begin();
    PathThrough(points, count);
    StrokeWithPen();
    End();
    return TRUE;
}

BOOL CCairoDC::Polygon(const CPoint* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    Begin();
    PathThrough(points, count);
    cairo_close_path(m_cr);
    // The path is kept so that the outline follows the same points, and the pen is drawn over the
    // fill.
    FillWithBrush(GetCurrentBrushValue(), true);
    StrokeWithPen();
    End();
    return TRUE;
}

// The interior covers the rectangle without its right and bottom edge; the outline runs
// through the middle of its outermost pixels.
BOOL CCairoDC::Rectangle(int left, int top, int right, int bottom)
{
    const CRect r = DeviceRect(CRect(left, top, right, bottom));
    Begin();
    cairo_rectangle(m_cr, r.left, r.top, r.Width(), r.Height());
    FillWithBrush(GetCurrentBrushValue(), false);
    // A null brush leaves the path in place, and without this the pen would also stroke the fill's
    // rectangle.
    cairo_new_path(m_cr);
    // For a rectangle from 0 to 10 the outline runs from 0.5 to 9.5, so a pen one unit wide covers
    // units 0 and 9.
    cairo_rectangle(m_cr, r.left + 0.5, r.top + 0.5, std::max(0, r.Width() - 1), std::max(0, r.Height() - 1));
    StrokeWithPen();
    End();
    return TRUE;
}

BOOL CCairoDC::Ellipse(int left, int top, int right, int bottom)
{
    const CRect r = DeviceRect(CRect(left, top, right, bottom));
    // A scale of zero would put the Cairo context into an error state, after which it draws
    // nothing more.
    if (r.Width() <= 0 || r.Height() <= 0)
        return TRUE;
    Begin();
    cairo_save(m_cr);
    cairo_translate(m_cr, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
    cairo_scale(m_cr, r.Width() / 2.0, r.Height() / 2.0);
    cairo_arc(m_cr, 0, 0, 1, 0, 2 * M_PI);
    // Restored before stroking, or the pen would be stretched with the circle; the path keeps its
    // shape because its points are already transformed.
    cairo_restore(m_cr);
    FillWithBrush(GetCurrentBrushValue(), true);
    StrokeWithPen();
    End();
    return TRUE;
}

// The arc runs counter-clockwise on the page from the radial through (x3, y3) to the one
// through (x4, y4); the device's y grows downwards, so that is Cairo's negative sense.
BOOL CCairoDC::Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4)
{
    const CRect r = DeviceRect(CRect(left, top, right, bottom));
    if (r.Width() <= 0 || r.Height() <= 0)
        return TRUE;
    const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    const double rx = r.Width() / 2.0, ry = r.Height() / 2.0;
    double sx, sy, ex, ey;
    DevicePoint(x3, y3, sx, sy);
    DevicePoint(x4, y4, ex, ey);
    // Dividing by the radii moves the point onto the unit circle on which the arc is drawn. With
    // radii 20 and 10, an offset of (20, 10) gives 45 degrees.
    const double start = std::atan2((sy - cy) / ry, (sx - cx) / rx);
    const double end = std::atan2((ey - cy) / ry, (ex - cx) / rx);
    Begin();
    cairo_save(m_cr);
    cairo_translate(m_cr, cx, cy);
    cairo_scale(m_cr, rx, ry);
    // Starting at the centre makes Cairo add the first radial before the arc; closing the path
    // adds the second.
    cairo_move_to(m_cr, 0, 0);
    cairo_arc_negative(m_cr, 0, 0, 1, start, end);
    cairo_close_path(m_cr);
    cairo_restore(m_cr);
    FillWithBrush(GetCurrentBrushValue(), true);
    StrokeWithPen();
    End();
    return TRUE;
}

void CCairoDC::FillRect(const CRect& rect, const CBrush* brush)
{
    if (!brush)
        return;
    const CRect r = DeviceRect(rect);
    Begin();
    cairo_rectangle(m_cr, r.left, r.top, r.Width(), r.Height());
    FillWithBrush(*brush, false);
    End();
}

void CCairoDC::FillSolidRect(const CRect& rect, COLORREF color)
{
    const CRect r = DeviceRect(rect);
    Begin();
    cairo_rectangle(m_cr, r.left, r.top, r.Width(), r.Height());
    SetColor(color);
    cairo_fill(m_cr);
    End();
}

// ---- text

BOOL CCairoDC::TextOut(int x, int y, const char* text, int count)
{
    // A negative count means that the text ends at its zero byte.
    if (count < 0)
        count = text ? int(std::strlen(text)) : 0;
    DrawText(x, y, 0, nullptr, text, count, nullptr);
    return TRUE;
}

BOOL CCairoDC::ExtTextOut(int x, int y, UINT options, const CRect* rect, const char* text, UINT count,
                          const int* dx)
{
    DrawText(x, y, options, rect, text, int(count), dx);
    return TRUE;
}

CSize CCairoDC::TabbedTextOut(int x, int y, const char* text, int count, int tabCount, const int* tabStops,
                              int tabOrigin)
{
    if (count < 0)
        count = text ? int(std::strlen(text)) : 0;
    const CSize extent = GetTabbedTextExtent(text, count, tabCount, tabStops);
    // The advances that put every character where the tab stops place it (measured from
    // the start of the text, as the extent is).
    std::vector<int> dx(static_cast<size_t>(count));
    int at = 0;
    for (int i = 0; i < count; ++i) {
        // Each advance is the difference between two prefix widths: prefixes of 10, 50 and 60 give
        // 10, 40 and 10, the 40 being a tab that reaches its stop.
        const int next = GetTabbedTextExtent(text, i + 1, tabCount, tabStops).cx;
        dx[size_t(i)] = next - at;
        at = next;
    }
    DrawText(x, y, 0, nullptr, text, count, dx.data());
    return extent;
}

void CCairoDC::DrawText(int x, int y, UINT options, const CRect* rect, const char* text, int count, const int* dx)
{
    std::vector<int> advances;
    if (text && count > 0) {
        advances.resize(size_t(count));
        if (dx) {
            std::copy(dx, dx + count, advances.begin());
        } else {
            int widths[256] = {};
            GetCharWidth(0, 255, widths);
            for (int i = 0; i < count; ++i)
                advances[size_t(i)] = widths[BYTE(text[i])];
        }
    }
    int width = 0;
    for (int a : advances)
        width += a;
    const CPoint origin = TextOrigin(x, y, width);

    Begin();
    if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
        const CRect r = DeviceRect(*rect);
        // Filled before the check for a usable face and text, so a call without text still paints
        // its rectangle.
        if (options & ETO_OPAQUE) {
            cairo_rectangle(m_cr, r.left, r.top, r.Width(), r.Height());
            SetColor(GetBkColor());
            cairo_fill(m_cr);
        }
        // Set after the background is filled; the clip then holds for the text until End.
        if (options & ETO_CLIPPED) {
            cairo_rectangle(m_cr, r.left, r.top, r.Width(), r.Height());
            cairo_clip(m_cr);
        }
    }
    int ppem = 0;
    const std::shared_ptr<const CFontFace>& realized = RealizedFaceRef(&ppem);
    const CFontFace* face = realized.get();
    // The looked-up face is kept between calls, which spares the lock and the key. Holding the
    // shared pointer keeps the old face alive, so a new one cannot appear at the same address and
    // be mistaken for it.
    if (face != m_textFace.get()) {
        m_textFace = realized;
        m_textCairoFace = face ? FindCairoFace(*face) : nullptr;
    }
    const auto* cairoFace = static_cast<const CAIRO_FACE*>(m_textCairoFace);
    // Leaving early still has to call End to balance Begin.
    if (!cairoFace || advances.empty() || ppem <= 0) {
        End();
        return;
    }
    const FONT_FACE_METRICS& fm = face->GetMetrics();
    const double ascent = face->Scale(fm.winAscent, ppem);
    const double descent = face->Scale(fm.winDescent, ppem);
    const LOGFONT& lf = GetCurrentLogFont();
    // The escapement is in tenths of a degree, so 900 gives a quarter turn.
    const double angle = lf.lfEscapement * M_PI / 1800.0;

    // The reference point in device units, the baseline's start relative to it, and the
    // glyph origins along the baseline.
    double rx, ry;
    DevicePoint(origin.x, origin.y, rx, ry);
    // One entry more than there are characters; the last one is the width of the whole text.
    std::vector<double> along(advances.size() + 1);
    if (angle == 0) {
        // Unrotated text stands at the device positions of the logical advances.
        int at = origin.x;
        for (size_t i = 0; i <= advances.size(); ++i) {
            double px, py;
            // Maps the running logical position rather than each advance, so that rounding errors
            // do not add up along the line.
            DevicePoint(at, origin.y, px, py);
            along[i] = px - rx;
            if (i < advances.size())
                at += advances[i];
        }
    } else {
        double sum = 0;
        for (size_t i = 0; i <= advances.size(); ++i) {
            along[i] = sum;
            if (i < advances.size()) {
                // Rotated text does not follow the logical x axis, so each advance is turned into
                // a device length and summed along the baseline.
                CSize a(advances[i], 0);
                LPtoDP(&a);
                sum += std::abs(a.cx);
            }
        }
    }
    const double total = along.back();
    double startX = 0;
    const UINT align = GetTextAlign();
    // Text 60 units wide starts at -60 when right-aligned, at -30 when centred and otherwise at 0.
    if ((align & TA_HORZ_MASK) == TA_RIGHT)
        startX = -total;
    else if ((align & TA_HORZ_MASK) == TA_CENTER)
        startX = -total / 2;
    // By default the reference point is the top of the text, so the baseline lies one ascent below
    // it.
    double baseline = ascent;
    if ((align & TA_VERT_MASK) == TA_BASELINE)
        baseline = 0;
    else if ((align & TA_VERT_MASK) == TA_BOTTOM)
        baseline = -descent;

    // Moving before rotating makes the text turn about its reference point. The angle is negated
    // because Cairo's positive angles run clockwise where y points down, while the escapement runs
    // counter-clockwise.
    cairo_translate(m_cr, rx, ry);
    cairo_rotate(m_cr, -angle);
    if (GetBkMode() == OPAQUE && !(options & ETO_OPAQUE)) {
        cairo_rectangle(m_cr, startX, baseline - ascent, total, ascent + descent);
        SetColor(GetBkColor());
        cairo_fill(m_cr);
    }
    cairo_set_font_face(m_cr, cairoFace->face);
    cairo_set_font_size(m_cr, ppem);
    // Made once; Cairo copies the options into the context.
    static cairo_font_options_t* const fo = [] {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        return options;
    }();
    cairo_set_font_options(m_cr, fo);

    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(advances.size());
    for (size_t i = 0; i < advances.size(); ++i) {
        const unsigned long index = cairoFace->glyphs[BYTE(text[i])];
        // A missing glyph is not drawn, but its advance is already in the positions, so the
        // characters after it stay in place.
        if (index != 0)
            glyphs.push_back({index, startX + along[i], baseline});
    }
    SetColor(GetTextColor());
    if (!glyphs.empty())
        cairo_show_glyphs(m_cr, glyphs.data(), int(glyphs.size()));

    // Underline and strike-out lines under and through the text, from the face's metrics.
    const double thickness = std::max(PixelInUnits(), double(face->Scale(fm.underlineThickness, ppem)));
    if (lf.lfUnderline) {
        const double under = baseline - face->Scale(fm.underlinePosition, ppem);
        cairo_rectangle(m_cr, startX, under - thickness / 2, total, thickness);
        cairo_fill(m_cr);
    }
    if (lf.lfStrikeOut) {
        const double strike = baseline - face->Scale(fm.strikeoutPosition, ppem);
        cairo_rectangle(m_cr, startX, strike - thickness / 2, total, thickness);
        cairo_fill(m_cr);
    }
    End();
}
