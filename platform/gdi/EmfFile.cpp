/*
 * Writes drawing calls into an enhanced metafile through a libEMF device context that lives from
 * the constructor to Close. The attribute setters compare with the values cached in STATE and emit
 * a record only on a change; the output calls then draw with whatever is selected. The font, pen
 * and brush handles belong to STATE and are deleted when replaced or at Close. Without an open
 * context the drawing calls do nothing, so callers need to check only IsOpen and the result of
 * Close.
 */
#include "platform/gdi/EmfFile.h"

#include <libEMF/emf.h>

#include <cstring>
#include <string>

#undef TextOut

// The starting values -1 and 0xFFFFFFFF stand for "not set yet": they differ from the styles and
// colours callers pass, so the first setter call is emitted.
struct CEmfFile::STATE {
    HDC dc = 0;
    // What is selected now, so that each object is made once per change.
    HFONT font = 0;
    // Starts empty, which no built key can equal because each key contains separators.
    std::string fontKey;
    HPEN pen = 0;
    int penStyle = -1, penWidth = -1;
    unsigned penColor = 0;
    HBRUSH brush = 0;
    int brushStyle = -1, brushHatch = -1;
    unsigned brushColor = 0;
    unsigned textColor = 0xFFFFFFFF, bkColor = 0xFFFFFFFF, align = 0xFFFFFFFF;
    int bkOpaque = -1;
    std::vector<int> clip; // empty: none; else the rectangle, then the excluded ones
};

namespace {

// The new object is selected before the old one is deleted, since GDI objects must not be deleted
// while selected. On the first call current is null, and the stock object that gets displaced is
// left alone.
void Replace(HDC dc, HGDIOBJ& current, HGDIOBJ made)
{
    SelectObject(dc, made);
    if (current)
        DeleteObject(current);
    current = made;
}

} // namespace

CEmfFile::CEmfFile(const char* path, int dpiX, int dpiY, const char* description) : m_s(std::make_unique<STATE>())
{
    // A description is the creator and the title, each ended by a 0, the pair by another.
    std::string text(description ? description : "");
    text.push_back('\0');
    text.push_back('\0');
    m_s->dc = CreateEnhMetaFileA(0, path, nullptr, text.c_str());
    if (!m_s->dc)
        return;
    // Records are in the recorded device's units; the reference device is libEMF's
    // 96-dpi screen, so the mapping scales them to their real size.
    SetMapMode(m_s->dc, MM_ANISOTROPIC);
    // For a 1440-dpi device the window is 1440 units and the viewport 96 pixels per inch, so a
    // line of 1440 units comes out one inch long.
    SetWindowExtEx(m_s->dc, dpiX, dpiY, nullptr);
    SetViewportExtEx(m_s->dc, GetDeviceCaps(m_s->dc, LOGPIXELSX), GetDeviceCaps(m_s->dc, LOGPIXELSY), nullptr);
    SetBkMode(m_s->dc, TRANSPARENT);
    // Keeps the cache in step with the direct call above, so a later SetBkOpaque(false) emits
    // nothing.
    m_s->bkOpaque = 0;
}

CEmfFile::~CEmfFile()
{
    // Closes a file the caller left open; the result is lost here, so call Close directly to learn
    // whether writing succeeded.
    if (m_s->dc)
        Close();
}

bool CEmfFile::IsOpen() const { return m_s->dc != 0; }

bool CEmfFile::Close()
{
    if (!m_s->dc)
        return false;
    // Stock objects go in first so that the font, pen and brush are no longer selected when they
    // are deleted, and this must happen while the context still exists.
    SelectObject(m_s->dc, GetStockObject(SYSTEM_FONT));
    SelectObject(m_s->dc, GetStockObject(BLACK_PEN));
    SelectObject(m_s->dc, GetStockObject(WHITE_BRUSH));
    for (HGDIOBJ object : {HGDIOBJ(m_s->font), HGDIOBJ(m_s->pen), HGDIOBJ(m_s->brush)})
        if (object)
            DeleteObject(object);
    m_s->font = 0;
    m_s->pen = 0;
    m_s->brush = 0;
    HENHMETAFILE file = CloseEnhMetaFile(m_s->dc);
    // Clearing the context turns later drawing calls into no-ops and makes a second Close return
    // false.
    m_s->dc = 0;
    if (!file)
        return false;
    // Releases only the handle; the file on disk stays.
    DeleteEnhMetaFile(file);
    return true;
}

void CEmfFile::SetFont(const char* face, int height, int weight, bool italic, bool underline, bool strikeOut,
                       int escapement, int charSet)
{
    if (!m_s->dc)
        return;
    // Every attribute that goes into CreateFontA is part of the key, so one added there must be
    // added here too, or a change in it alone would go unnoticed.
    const std::string key = std::string(face ? face : "") + "|" + std::to_string(height) + "|" +
                            std::to_string(weight) + "|" + std::to_string(italic) + std::to_string(underline) +
                            std::to_string(strikeOut) + "|" + std::to_string(escapement) + "|" +
                            std::to_string(charSet);
    if (key == m_s->fontKey)
        return;
    m_s->fontKey = key;
    // The escapement is passed twice, as the angle of the line and of the characters, so the
    // letters turn with their baseline.
    HFONT font = CreateFontA(height, 0, escapement, escapement, weight, italic, underline, strikeOut, DWORD(charSet),
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    // Replace takes a general handle by reference, so the typed one passes through a local and the
    // new handle is stored back afterwards.
    HGDIOBJ current = m_s->font;
    Replace(m_s->dc, current, font);
    m_s->font = HFONT(current);
}

void CEmfFile::SetTextColor(unsigned color)
{
    // The assignment inside the call updates the cache together with the record.
    if (m_s->dc && color != m_s->textColor)
        ::SetTextColor(m_s->dc, m_s->textColor = color);
}

void CEmfFile::SetBkColor(unsigned color)
{
    if (m_s->dc && color != m_s->bkColor)
        ::SetBkColor(m_s->dc, m_s->bkColor = color);
}

void CEmfFile::SetBkOpaque(bool opaque)
{
    if (m_s->dc && int(opaque) != m_s->bkOpaque) {
        m_s->bkOpaque = opaque;
        SetBkMode(m_s->dc, opaque ? OPAQUE : TRANSPARENT);
    }
}

void CEmfFile::SetTextAlign(unsigned align)
{
    if (m_s->dc && align != m_s->align)
        ::SetTextAlign(m_s->dc, m_s->align = align);
}

void CEmfFile::SetPen(int style, int width, unsigned color)
{
    // The pen is remade if any of the three values differs, even where the style makes one
    // irrelevant.
    if (!m_s->dc || (style == m_s->penStyle && width == m_s->penWidth && color == m_s->penColor))
        return;
    m_s->penStyle = style;
    m_s->penWidth = width;
    m_s->penColor = color;
    HGDIOBJ current = m_s->pen;
    Replace(m_s->dc, current, CreatePen(style, width, color));
    m_s->pen = HPEN(current);
}

void CEmfFile::SetBrush(int style, int hatch, unsigned color)
{
    if (!m_s->dc || (style == m_s->brushStyle && hatch == m_s->brushHatch && color == m_s->brushColor))
        return;
    m_s->brushStyle = style;
    m_s->brushHatch = hatch;
    m_s->brushColor = color;
    LOGBRUSH lb;
    // Styles other than 1 and 2 fall through to solid.
    lb.lbStyle = style == 1 ? BS_NULL : style == 2 ? BS_HATCHED : BS_SOLID;
    lb.lbColor = color;
    lb.lbHatch = hatch;
    HGDIOBJ current = m_s->brush;
    Replace(m_s->dc, current, CreateBrushIndirect(&lb));
    m_s->brush = HBRUSH(current);
}

void CEmfFile::SetClip(const int* rect, const std::vector<int>& excluded)
{
    // libEMF records no clipping regions; text keeps its own clip box (ETO_CLIPPED).
    (void)rect;
    (void)excluded;
}

void CEmfFile::TextOut(int x, int y, unsigned options, const int* rect, const char* text, int count, const int* dx)
{
    if (!m_s->dc || count < 0)
        return;
    RECT box;
    if (rect) {
        box.left = rect[0];
        box.top = rect[1];
        box.right = rect[2];
        box.bottom = rect[3];
    }
    std::vector<INT> advances;
    // Exactly count advances are read, so dx must hold at least that many. The copy gives them
    // libEMF's own integer type.
    if (dx)
        advances.assign(dx, dx + count);
    ExtTextOutA(m_s->dc, x, y, options, rect ? &box : nullptr, text, UINT(count), dx ? advances.data() : nullptr);
}

void CEmfFile::MoveTo(int x, int y)
{
    if (m_s->dc)
        MoveToEx(m_s->dc, x, y, nullptr);
}

void CEmfFile::LineTo(int x, int y)
{
    if (m_s->dc)
        ::LineTo(m_s->dc, x, y);
}

void CEmfFile::Rectangle(int left, int top, int right, int bottom)
{
    if (m_s->dc)
        ::Rectangle(m_s->dc, left, top, right, bottom);
}

void CEmfFile::Ellipse(int left, int top, int right, int bottom)
{
    if (m_s->dc)
        ::Ellipse(m_s->dc, left, top, right, bottom);
}

void CEmfFile::Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4)
{
    if (!m_s->dc)
        return;
    // The wedge as a path: centre, arc from the first radial to the second, back.
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    // ArcTo first draws a line from the centre to the start of the arc, and closing the figure
    // adds the other radial. The path is then outlined and filled with the current pen and brush.
    BeginPath(m_s->dc);
    MoveToEx(m_s->dc, cx, cy, nullptr);
    ArcTo(m_s->dc, left, top, right, bottom, x3, y3, x4, y4);
    CloseFigure(m_s->dc);
    EndPath(m_s->dc);
    StrokeAndFillPath(m_s->dc);
}

void CEmfFile::Polygon(const int* points, int count)
{
    if (!m_s->dc || count < 2)
        return;
    // Reads 2 * count numbers: a count of 3 uses points[0] to points[5].
    std::vector<POINT> p(static_cast<size_t>(count));
    for (int i = 0; i < count; i++) {
        p[size_t(i)].x = points[2 * i];
        p[size_t(i)].y = points[2 * i + 1];
    }
    ::Polygon(m_s->dc, p.data(), count);
}

void CEmfFile::Polyline(const int* points, int count)
{
    if (!m_s->dc || count < 2)
        return;
    std::vector<POINT> p(static_cast<size_t>(count));
    for (int i = 0; i < count; i++) {
        p[size_t(i)].x = points[2 * i];
        p[size_t(i)].y = points[2 * i + 1];
    }
    ::Polyline(m_s->dc, p.data(), count);
}

void CEmfFile::FillRect(int left, int top, int right, int bottom, unsigned color)
{
    if (!m_s->dc)
        return;
    // A rectangle without outline covers one unit less each way, hence the extra one.
    const int penStyle = m_s->penStyle, penWidth = m_s->penWidth;
    // The cached values are copied before SetPen and SetBrush below overwrite them.
    const unsigned penColor = m_s->penColor;
    const int brushStyle = m_s->brushStyle, brushHatch = m_s->brushHatch;
    const unsigned brushColor = m_s->brushColor;
    // Style 5 is the null pen, so only the brush colour shows. Going through the setters keeps the
    // cache true, and a run of fills in one colour reuses a cached object where nothing changed
    // between.
    SetPen(5, 0, 0);
    SetBrush(0, 0, color);
    ::Rectangle(m_s->dc, left, top, right + 1, bottom + 1);
    // A negative style means none was set before, so there is nothing to put back.
    if (penStyle >= 0)
        SetPen(penStyle, penWidth, penColor);
    if (brushStyle >= 0)
        SetBrush(brushStyle, brushHatch, brushColor);
}
