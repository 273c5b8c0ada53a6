/*
 * Keeps the drawing state of a device context, converts between logical and device units, and
 * measures text, while its output methods draw nothing and leave that to derived classes. State
 * sits in m_s, so SaveDC and RestoreDC can copy it whole. Text measuring goes through Realize,
 * which turns the selected font and the current extents into a cached set of metrics and widths in
 * logical units. A change of font, mapping extents or restored state therefore has to clear
 * m_realized and m_realizeFailed, or later measurements would use the old scale. Clipping is kept
 * in device units, so later mapping changes do not move it.
 */
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// a x b / c rounded to the nearest integer, halves away from zero, in 64 bits.
int ScaleRound(long long a, long long b, long long c)
{
    // A zero divisor yields 0 instead of a division fault.
    if (c == 0)
        return 0;
    long long n = a * b;
    // The sign moves into the numerator so that the half added below is positive. For 7 / 2 the
    // result is (7 + 1) / 2 = 4, and for -7 / 2 it is -((7 + 1) / 2) = -4.
    if (c < 0) {
        n = -n;
        c = -c;
    }
    const long long q = n >= 0 ? (n + c / 2) / c : -((-n + c / 2) / c);
    // Results beyond 32 bits stick at the limit instead of wrapping to the other sign.
    return int(std::clamp<long long>(q, INT32_MIN, INT32_MAX));
}

// Units per inch of the fixed mapping modes.
int UnitsPerInch(int mode)
{
    // A result of 0 means the mode has no fixed unit, and SetMapMode relies on that to go on to
    // its next branch.
    switch (mode) {
    case MM_LOMETRIC:
        return 254;
    case MM_HIMETRIC:
        return 2540;
    case MM_LOENGLISH:
        return 100;
    case MM_HIENGLISH:
        return 1000;
    case MM_TWIPS:
        return 1440;
    default:
        return 0;
    }
}

// The default font of a DC is a cell of 12 points.
constexpr int kDefaultCellPoints = 12;

} // namespace

CDC::CDC(const DEVICE_CAPS& caps) : m_caps(caps)
{
    // Each selected object is held twice: the object assigned into m_s supplies the attributes,
    // and the pointer beside it is what the next SelectObject hands back.
    if (auto* font = static_cast<CFont*>(GetStockObject(SYSTEM_FONT))) {
        m_s.font = *font;
        m_s.fontObject = font;
    }
    m_s.pen = *static_cast<CPen*>(GetStockObject(BLACK_PEN));
    m_s.penObject = static_cast<CPen*>(GetStockObject(BLACK_PEN));
    m_s.brush = *static_cast<CBrush*>(GetStockObject(WHITE_BRUSH));
    m_s.brushObject = static_cast<CBrush*>(GetStockObject(WHITE_BRUSH));
}

CDC::~CDC() = default;

// ---- the device

int CDC::GetDeviceCaps(int index) const { return GetCaps().Get(index); }

// With an attribute DC set, its capabilities replace this DC's own, and the lookup repeats if that
// DC has one too. Resolution-dependent results such as fixed mapping modes and font sizes then
// follow that device.
const DEVICE_CAPS& CDC::GetCaps() const { return m_attrib ? m_attrib->GetCaps() : m_caps; }

// ---- coordinates

int CDC::SetMapMode(int mode)
{
    const int previous = m_s.mapMode;
    // A mode out of range changes nothing and returns 0, which is not a valid mode and so cannot
    // be mistaken for a previous one.
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    const DEVICE_CAPS& caps = GetCaps();
    m_s.mapMode = mode;
    if (mode == MM_TEXT) {
        m_s.windowExt = CSize(1, 1);
        m_s.viewportExt = CSize(1, 1);
    } else if (const int units = UnitsPerInch(mode)) {
        // The negative vertical extent makes y grow upwards. In MM_LOENGLISH at 600 dpi the
        // extents are 100 to 600 and 100 to -600, so the logical point (100, 100) lands at device
        // (600, -600) with both origins at zero.
        m_s.windowExt = CSize(units, units);
        m_s.viewportExt = CSize(caps.logPixelsX, -caps.logPixelsY);
    } else if (mode == MM_ISOTROPIC) {
        // Isotropic mode starts from the metric scale; anisotropic keeps the current one.
        m_s.windowExt = CSize(254, 254);
        m_s.viewportExt = CSize(caps.logPixelsX, -caps.logPixelsY);
    }
    // The realised font belongs to the old extents. A failure is forgotten too, since the new
    // scale may give a usable em size.
    m_realized = nullptr;
    m_realizeFailed = false;
    return previous;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    const CPoint previous = m_s.windowOrg;
    m_s.windowOrg = CPoint(x, y);
    return previous;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    const CPoint previous = m_s.viewportOrg;
    m_s.viewportOrg = CPoint(x, y);
    return previous;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    const CSize previous = m_s.windowExt;
    // Extents act as divisors in the conversions, so zero is refused; the other modes keep the
    // extents SetMapMode gave them. The previous extent is returned whether or not the new one is
    // taken.
    if ((m_s.mapMode == MM_ISOTROPIC || m_s.mapMode == MM_ANISOTROPIC) && cx != 0 && cy != 0) {
        m_s.windowExt = CSize(cx, cy);
        FixIsotropic();
        m_realized = nullptr;
        m_realizeFailed = false;
    }
    return previous;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    const CSize previous = m_s.viewportExt;
    if ((m_s.mapMode == MM_ISOTROPIC || m_s.mapMode == MM_ANISOTROPIC) && cx != 0 && cy != 0) {
        m_s.viewportExt = CSize(cx, cy);
        // The adjustment changes the viewport extent alone, so in isotropic mode the value kept
        // can be smaller than the one passed in. A window extent should be set first, because
        // setting it later adjusts a viewport that may already have been shrunk.
        FixIsotropic();
        m_realized = nullptr;
        m_realizeFailed = false;
    }
    return previous;
}

// In isotropic mode one logical unit has the same size on both axes: the axis with the
// larger scale is shrunk to the other's, keeping its sign.
void CDC::FixIsotropic()
{
    if (m_s.mapMode != MM_ISOTROPIC)
        return;
    const DEVICE_CAPS& caps = GetCaps();
    CSize& w = m_s.windowExt;
    CSize& v = m_s.viewportExt;
    // Scales in device pixels per logical unit, corrected for the pixel aspect.
    const double sx = std::abs(double(v.cx) / w.cx) / caps.logPixelsX;
    const double sy = std::abs(double(v.cy) / w.cy) / caps.logPixelsY;
    // Setting both scales equal and solving for the larger axis gives the new extent. With a
    // window of 1000 x 500, a viewport of 1000 x 1000 and equal resolutions, sy is twice sx, so cy
    // becomes 1000 * 500 / 1000 = 500. Equal scales need no change.
    if (sx > sy) {
        const int cx = ScaleRound(std::abs(v.cy), (long long)std::abs(w.cx) * caps.logPixelsX,
                                  (long long)std::abs(w.cy) * caps.logPixelsY);
        v.cx = v.cx < 0 ? -cx : cx;
    } else if (sy > sx) {
        const int cy = ScaleRound(std::abs(v.cx), (long long)std::abs(w.cy) * caps.logPixelsY,
                                  (long long)std::abs(w.cx) * caps.logPixelsX);
        v.cy = v.cy < 0 ? -cy : cy;
    }
}

int CDC::ToDeviceX(int x) const
{
    // The subtraction is widened first so that distant coordinates cannot overflow an int. The
    // viewport origin is added after rounding, so moving it shifts output by whole device units
    // without changing how points round.
    return ScaleRound((long long)x - m_s.windowOrg.x, m_s.viewportExt.cx, m_s.windowExt.cx) + m_s.viewportOrg.x;
}
int CDC::ToDeviceY(int y) const
{
    return ScaleRound((long long)y - m_s.windowOrg.y, m_s.viewportExt.cy, m_s.windowExt.cy) + m_s.viewportOrg.y;
}
int CDC::ToLogicalX(int x) const
{
    // The inverse swaps the extents and origins, but a round trip can lose detail. In MM_TWIPS at
    // 600 dpi, x = 1 maps to 0.42, rounds to device 0 and comes back as 0.
    return ScaleRound((long long)x - m_s.viewportOrg.x, m_s.windowExt.cx, m_s.viewportExt.cx) + m_s.windowOrg.x;
}
int CDC::ToLogicalY(int y) const
{
    return ScaleRound((long long)y - m_s.viewportOrg.y, m_s.windowExt.cy, m_s.viewportExt.cy) + m_s.windowOrg.y;
}
int CDC::ScaleToDevice(int value, bool vertical) const
{
    // For lengths, not positions: origins play no part and the extents' signs are dropped, so a
    // font height stays positive in modes where y grows upwards.
    return vertical ? ScaleRound(value, std::abs(m_s.viewportExt.cy), std::abs(m_s.windowExt.cy))
                    : ScaleRound(value, std::abs(m_s.viewportExt.cx), std::abs(m_s.windowExt.cx));
}
int CDC::ScaleToLogical(int value, bool vertical) const
{
    return vertical ? ScaleRound(value, std::abs(m_s.windowExt.cy), std::abs(m_s.viewportExt.cy))
                    : ScaleRound(value, std::abs(m_s.windowExt.cx), std::abs(m_s.viewportExt.cx));
}

void CDC::LPtoDP(CPoint* points, int count) const
{
    for (int i = 0; i < count; ++i)
        points[i] = CPoint(ToDeviceX(points[i].x), ToDeviceY(points[i].y));
}
void CDC::LPtoDP(CRect* rect) const
{
    *rect = CRect(ToDeviceX(rect->left), ToDeviceY(rect->top), ToDeviceX(rect->right), ToDeviceY(rect->bottom));
}
void CDC::LPtoDP(CSize* size) const
{
    // Unlike ScaleToDevice, this keeps the signs of the extents: in MM_TWIPS at 600 dpi a cy of
    // 1440 becomes -600.
    size->cx = ScaleRound(size->cx, m_s.viewportExt.cx, m_s.windowExt.cx);
    size->cy = ScaleRound(size->cy, m_s.viewportExt.cy, m_s.windowExt.cy);
}
void CDC::DPtoLP(CPoint* points, int count) const
{
    for (int i = 0; i < count; ++i)
        points[i] = CPoint(ToLogicalX(points[i].x), ToLogicalY(points[i].y));
}
void CDC::DPtoLP(CRect* rect) const
{
    *rect = CRect(ToLogicalX(rect->left), ToLogicalY(rect->top), ToLogicalX(rect->right), ToLogicalY(rect->bottom));
}
void CDC::DPtoLP(CSize* size) const
{
    size->cx = ScaleRound(size->cx, m_s.windowExt.cx, m_s.viewportExt.cx);
    size->cy = ScaleRound(size->cy, m_s.windowExt.cy, m_s.viewportExt.cy);
}

// ---- objects

CFont* CDC::SelectObject(CFont* font)
{
    // A null or uncreated object is refused with a null result, and the current selection stays as
    // it was.
    if (!font || !font->IsCreated())
        return nullptr;
    CFont* previous = m_s.fontObject;
    m_s.font = *font;
    m_s.fontObject = font;
    // Realize starts again for the new font, though it may still find a matching entry in its
    // cache.
    m_realized = nullptr;
    m_realizeFailed = false;
    return previous;
}

CPen* CDC::SelectObject(CPen* pen)
{
    if (!pen || !pen->IsCreated())
        return nullptr;
    CPen* previous = m_s.penObject;
    m_s.pen = *pen;
    m_s.penObject = pen;
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    if (!brush || !brush->IsCreated())
        return nullptr;
    CBrush* previous = m_s.brushObject;
    m_s.brush = *brush;
    m_s.brushObject = brush;
    return previous;
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (!object)
        return nullptr;
    // The casts pick the typed overloads, so the call does not come back here. They depend on
    // GetObjectType matching the real class; other kinds are not selected and give null.
    switch (object->GetObjectType()) {
    case OBJ_FONT:
        return SelectObject(static_cast<CFont*>(object));
    case OBJ_PEN:
        return SelectObject(static_cast<CPen*>(object));
    case OBJ_BRUSH:
        return SelectObject(static_cast<CBrush*>(object));
    default:
        return nullptr;
    }
}

CGdiObject* CDC::SelectStockObject(int index) { return SelectObject(GetStockObject(index)); }

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground)
{
    CPalette* previous = m_s.palette;
    // The DC keeps a bare pointer that ResolveColor dereferences, so the palette must outlive its
    // selection, including in saved states. Null deselects it.
    m_s.palette = palette;
    return previous;
}

COLORREF CDC::ResolveColor(COLORREF color) const
{
    // Without a selected palette, colours still pass through Resolve, using a default-constructed
    // one.
    static const CPalette kNoPalette;
    return (m_s.palette ? *m_s.palette : kNoPalette).Resolve(color);
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    const CPoint previous = m_s.brushOrg;
    m_s.brushOrg = CPoint(x, y);
    return previous;
}

// ---- text attributes

UINT CDC::SetTextAlign(UINT align)
{
    const UINT previous = m_s.textAlign;
    m_s.textAlign = align;
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    const COLORREF previous = m_s.textColor;
    m_s.textColor = color;
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    const COLORREF previous = m_s.bkColor;
    m_s.bkColor = color;
    return previous;
}

int CDC::SetBkMode(int mode)
{
    const int previous = m_s.bkMode;
    if (mode == TRANSPARENT || mode == OPAQUE)
        m_s.bkMode = mode;
    return previous;
}

// ---- font metrics

// The selected font at the DC's current scale: the em size in device pixels, the text
// metrics as the original platform derives them from the OS/2 and hhea tables, and the
// widths, all converted to logical units.
const CDC::REALIZED_FONT* CDC::Realize() const
{
    // The shortcut holds while font and extents are unchanged. Origins do not affect sizes, so the
    // origin setters leave it alone.
    if (m_realized)
        return m_realized;
    if (m_realizeFailed || !m_s.font.GetFace())
        return nullptr;
    const CFontFace& face = *m_s.font.GetFace();
    const LOGFONT& lf = m_s.font.GetLogFont();
    // The face is compared by address, which cannot be reused for another face while the entry
    // holds its reference. Both extents are part of the key because the stored metrics are in
    // logical units.
    for (const auto& known : m_realizedFonts)
        if (known->face.get() == &face && known->height == lf.lfHeight && known->weight == lf.lfWeight &&
            known->italic == lf.lfItalic && known->underline == lf.lfUnderline && known->strikeOut == lf.lfStrikeOut &&
            known->charSet == lf.lfCharSet && known->windowExt == m_s.windowExt && known->viewportExt == m_s.viewportExt)
            return m_realized = known.get();
    const FONT_FACE_METRICS& fm = face.GetMetrics();
    const DEVICE_CAPS& caps = GetCaps();

    int ppem;
    // Height 0 asks for the default cell, independent of the mapping: 12 points at 600 dpi are 12
    // * 600 / 72 = 100 pixels. Otherwise a positive lfHeight is a cell height and a negative one
    // an em height, and the flag passes on which. In MM_TWIPS at 600 dpi, -240 becomes an em of
    // 100 pixels.
    if (lf.lfHeight == 0)
        ppem = face.PpemForHeight(ScaleRound(kDefaultCellPoints, caps.logPixelsY, 72), true);
    else
        ppem = face.PpemForHeight(ScaleToDevice(std::abs(lf.lfHeight), true), lf.lfHeight > 0);
    if (ppem <= 0) {
        // Remembering the failure spares later calls the same work until the font, extents or
        // state change.
        m_realizeFailed = true;
        return nullptr;
    }

    auto r = std::make_unique<REALIZED_FONT>();
    r->face = m_s.font.GetFace();
    r->height = lf.lfHeight;
    r->weight = lf.lfWeight;
    r->italic = lf.lfItalic;
    r->underline = lf.lfUnderline;
    r->strikeOut = lf.lfStrikeOut;
    r->charSet = lf.lfCharSet;
    r->windowExt = m_s.windowExt;
    r->viewportExt = m_s.viewportExt;
    r->ppem = ppem;
    const int ascent = face.Scale(fm.winAscent, ppem);
    const int descent = face.Scale(fm.winDescent, ppem);
    const int cell = fm.winAscent + fm.winDescent;
    // The external leading is what remains of the hhea line gap after the part the taller Windows
    // cell already covers. With a cell of 2300, an hhea ascender of 1800, a descender of -400 and
    // a gap of 150, it is 150 - (2300 - 2200) = 50 font units, and it is not allowed below zero.
    const int gap = std::max(0, fm.hheaLineGap - (cell - (fm.hheaAscender - fm.hheaDescender)));

    TEXTMETRIC& tm = r->metrics;
    tm.tmAscent = ScaleToLogical(ascent, true);
    tm.tmDescent = ScaleToLogical(descent, true);
    // The height is converted from the device sum, so it can differ by a unit from tmAscent +
    // tmDescent. In MM_TWIPS at 600 dpi, 91 and 21 pixels become 218 and 50, but their sum of 112
    // becomes 269.
    tm.tmHeight = ScaleToLogical(ascent + descent, true);
    tm.tmInternalLeading = ScaleToLogical(ascent + descent - ppem, true);
    tm.tmExternalLeading = ScaleToLogical(face.Scale(gap, ppem), true);
    tm.tmAveCharWidth = ScaleToLogical(face.Scale(fm.xAvgCharWidth, ppem), false);
    tm.tmMaxCharWidth = ScaleToLogical(face.Scale(fm.advanceWidthMax, ppem), false);
    tm.tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = caps.logPixelsX;
    tm.tmDigitizedAspectY = caps.logPixelsY;
    tm.tmFirstChar = 32;
    tm.tmLastChar = 255;
    tm.tmDefaultChar = 31;
    tm.tmBreakChar = 32;
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    tm.tmPitchAndFamily = face.GetPitchAndFamily();
    tm.tmCharSet = face.IsSymbolEncoded() ? BYTE(SYMBOL_CHARSET) : lf.lfCharSet;

    // Each width is rounded to logical units on its own, and text extents add up these rounded
    // values. In MM_TWIPS at 600 dpi a 7 pixel glyph counts as 17, so ten of them measure 170, not
    // 168.
    const std::array<int, 256>& device = face.GetWidths(ppem);
    for (size_t i = 0; i < 256; ++i)
        r->widths[i] = ScaleToLogical(device[i], false);
    // The oldest entry goes first, which bounds the cache at 16. m_realized is null at this point,
    // so it cannot be left pointing at the erased entry, and entries are held by pointer, so the
    // others keep their addresses.
    if (m_realizedFonts.size() >= 16)
        m_realizedFonts.erase(m_realizedFonts.begin());
    m_realizedFonts.push_back(std::move(r));
    return m_realized = m_realizedFonts.back().get();
}

const std::array<int, 256>* CDC::LogicalWidths() const
{
    // The table belongs to a cache entry and disappears with it, so a caller should not hold the
    // pointer across font or scale changes.
    const REALIZED_FONT* r = Realize();
    return r ? &r->widths : nullptr;
}

const std::shared_ptr<const CFontFace>& CDC::RealizedFaceRef(int* pixelSize) const
{
    // A static empty pointer gives the returned reference something to refer to when no font can
    // be realised. Callers that need the face for longer should copy the shared pointer, since the
    // cache entry can be evicted.
    static const std::shared_ptr<const CFontFace> none;
    const REALIZED_FONT* r = Realize();
    if (pixelSize)
        *pixelSize = r ? r->ppem : 0;
    return r ? r->face : none;
}

const CFontFace* CDC::GetRealizedFace(int* pixelSize) const
{
    const REALIZED_FONT* r = Realize();
    if (pixelSize)
        *pixelSize = r ? r->ppem : 0;
    return r ? r->face.get() : nullptr;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const
{
    const REALIZED_FONT* r = Realize();
    if (!r || !metrics)
        return FALSE;
    *metrics = r->metrics;
    return TRUE;
}

UINT CDC::GetOutlineTextMetrics(UINT size, OUTLINETEXTMETRIC* metrics) const
{
    const REALIZED_FONT* r = Realize();
    if (!r)
        return 0;
    // A null buffer asks for the size needed. The font is checked before this, so the query also
    // returns 0 when nothing can be realised.
    if (!metrics)
        return sizeof(OUTLINETEXTMETRIC);
    if (size < sizeof(OUTLINETEXTMETRIC))
        return 0;
    const CFontFace& face = *r->face;
    const FONT_FACE_METRICS& fm = face.GetMetrics();
    // Font units are rounded to device pixels at the realised em size and then to logical units,
    // the same two steps as the basic text metrics.
    auto v = [&](int units) { return ScaleToLogical(face.Scale(units, r->ppem), true); };
    auto h = [&](int units) { return ScaleToLogical(face.Scale(units, r->ppem), false); };
    OUTLINETEXTMETRIC& o = *metrics;
    o = OUTLINETEXTMETRIC();
    o.otmTextMetrics = r->metrics;
    std::memcpy(&o.otmPanoseNumber, fm.panose, sizeof(o.otmPanoseNumber));
    o.otmfsSelection = UINT(fm.fsSelection);
    o.otmfsType = UINT(fm.fsType);
    o.otmsCharSlopeRise = 1;
    o.otmsCharSlopeRun = 0;
    o.otmItalicAngle = fm.italicAngleTenths;
    o.otmEMSquare = UINT(fm.unitsPerEm);
    o.otmAscent = v(fm.typoAscender);
    o.otmDescent = v(fm.typoDescender);
    o.otmLineGap = UINT(v(fm.typoLineGap));
    o.otmsCapEmHeight = UINT(v(fm.capHeight));
    o.otmsXHeight = UINT(v(fm.xHeight));
    o.otmrcFontBox = CRect(h(fm.bbox.left), v(fm.bbox.top), h(fm.bbox.right), v(fm.bbox.bottom));
    o.otmMacAscent = v(fm.hheaAscender);
    o.otmMacDescent = v(fm.hheaDescender);
    o.otmMacLineGap = UINT(v(fm.hheaLineGap));
    o.otmusMinimumPPEM = 9;
    o.otmsStrikeoutSize = v(fm.strikeoutSize);
    o.otmsStrikeoutPosition = v(fm.strikeoutPosition);
    o.otmsUnderscoreSize = v(fm.underlineThickness);
    o.otmsUnderscorePosition = v(fm.underlinePosition);
    o.otmpFamilyName = face.GetFamilyName();
    o.otmpStyleName = face.GetStyleName();
    o.otmpFaceName = GetTextFace();
    o.otmpFullName = face.GetFamilyName() + " " + face.GetStyleName();
    return sizeof(OUTLINETEXTMETRIC);
}

BOOL CDC::GetCharWidth(UINT first, UINT last, int* widths) const
{
    const std::array<int, 256>* table = LogicalWidths();
    // The range is inclusive and limited to the 256 entry table, so the caller needs last - first
    // + 1 slots: 65 to 90 writes 26 values.
    if (!table || !widths || first > last || last > 255)
        return FALSE;
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = (*table)[c];
    return TRUE;
}

BOOL CDC::GetCharWidth32(UINT first, UINT last, int* widths) const { return CDC::GetCharWidth(first, last, widths); }

int CDC::GetTextFace(CString& face) const
{
    face = m_s.font.IsCreated() ? m_s.font.GetLogFont().lfFaceName : "";
    return face.GetLength();
}

CString CDC::GetTextFace() const
{
    CString face;
    GetTextFace(face);
    return face;
}

CSize CDC::GetTextExtent(const char* text, int count) const
{
    const REALIZED_FONT* r = Realize();
    if (!r || !text)
        return CSize();
    if (count < 0)
        count = int(std::strlen(text));
    int width = 0;
    // The cast keeps characters above 127 from becoming negative indexes where char is signed.
    for (int i = 0; i < count; ++i)
        width += r->widths[BYTE(text[i])];
    return CSize(width, r->metrics.tmHeight);
}

CSize CDC::GetTabbedTextExtent(const char* text, int count, int tabCount, const int* tabStops) const
{
    const REALIZED_FONT* r = Realize();
    if (!r || !text)
        return CSize();
    if (count < 0)
        count = int(std::strlen(text));
    // A single positive stop repeats at that interval; without one, tabs fall every eight average
    // widths. The minimum of 1 prevents a division by zero below.
    const int step = tabCount == 1 && tabStops && tabStops[0] > 0 ? tabStops[0]
                                                                  : std::max(1, 8 * r->metrics.tmAveCharWidth);
    int x = 0;
    for (int i = 0; i < count; ++i) {
        if (text[i] != '\t') {
            x += r->widths[BYTE(text[i])];
            continue;
        }
        if (tabCount > 1 && tabStops) {
            int next = -1;
            // The first stop strictly beyond x wins, so the stops must be in ascending order. With
            // stops 100 and 250, a tab at x = 100 goes to 250.
            for (int t = 0; t < tabCount; ++t) {
                if (tabStops[t] > x) {
                    next = tabStops[t];
                    break;
                }
            }
            // Past the last stop a tab counts as a blank.
            x = next >= 0 ? next : x + r->widths[' '];
        } else {
            // A tab moves forward even when it starts exactly on a stop: with a step of 100, both
            // 100 and 130 go to 200.
            x = (x / step + 1) * step;
        }
    }
    return CSize(x, r->metrics.tmHeight);
}

// ---- text output

CPoint CDC::TextOrigin(int x, int y, int width)
{
    // Without TA_UPDATECP the caller's point is used and the position stays put. With it, x and y
    // are ignored and the text starts from the current position, which then moves by the width:
    // from 100, a width of 30 leaves it at 130 for left alignment and 70 for right, while centred
    // text does not move it.
    if (!(m_s.textAlign & TA_UPDATECP))
        return CPoint(x, y);
    const CPoint origin = m_s.position;
    const UINT horz = m_s.textAlign & TA_HORZ_MASK;
    if (horz == TA_LEFT)
        m_s.position.x += width;
    else if (horz == TA_RIGHT)
        m_s.position.x -= width;
    return origin;
}

BOOL CDC::TextOut(int x, int y, const char* text, int count)
{
    // Only the position update of TextOrigin matters here, so a run of text calls advances as it
    // would on a drawing device.
    TextOrigin(x, y, GetTextExtent(text, count).cx);
    return TRUE;
}

int CDC::TextAdvance(const char* text, int count, const int* dx) const
{
    // Explicit advances replace the font's widths entirely and need no realised font. The count
    // must then be the real number of entries, as a negative one is not measured with strlen here
    // and adds up to 0.
    if (!dx)
        return GetTextExtent(text, count).cx;
    int width = 0;
    for (int i = 0; i < count; ++i)
        width += dx[i];
    return width;
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const CRect* rect, const char* text, UINT count, const int* dx)
{
    TextOrigin(x, y, TextAdvance(text, int(count), dx));
    return TRUE;
}

CSize CDC::TabbedTextOut(int x, int y, const char* text, int count, int tabCount, const int* tabStops,
                         int tabOrigin)
{
    const CSize extent = GetTabbedTextExtent(text, count, tabCount, tabStops);
    TextOrigin(x, y, extent.cx);
    return extent;
}

// ---- lines and shapes

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint previous = m_s.position;
    m_s.position = CPoint(x, y);
    return previous;
}

BOOL CDC::LineTo(int x, int y)
{
    // The position moves even though nothing is drawn, so code that chains lines from it reads the
    // right point.
    m_s.position = CPoint(x, y);
    return TRUE;
}

BOOL CDC::Rectangle(int, int, int, int) { return TRUE; }
BOOL CDC::Ellipse(int, int, int, int) { return TRUE; }
BOOL CDC::Pie(int, int, int, int, int, int, int, int) { return TRUE; }
BOOL CDC::Polygon(const CPoint*, int count) { return count >= 2; }

BOOL CDC::Polyline(const CPoint* points, int count)
{
    if (count < 2)
        return FALSE;
    // Polyline neither uses nor moves the current position.
    return TRUE;
}

void CDC::FillRect(const CRect&, const CBrush*) {}
void CDC::FillSolidRect(const CRect&, COLORREF) {}

// ---- clipping

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    CRect r(left, top, right, bottom);
    LPtoDP(&r);
    // Modes with a negative vertical extent swap top and bottom in the conversion, and the
    // intersection needs them in order.
    r.NormalizeRect();
    // Before the first clip there is no rectangle to intersect with, and the value left in
    // m_s.clip must not be used.
    if (m_s.clipped)
        m_s.clip.IntersectRect(m_s.clip, r);
    else
        m_s.clip = r;
    m_s.clipped = true;
    return m_s.clip.IsRectEmpty() ? NULLREGION : m_s.excluded.empty() ? SIMPLEREGION : COMPLEXREGION;
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    CRect r(left, top, right, bottom);
    LPtoDP(&r);
    r.NormalizeRect();
    // Excluded areas are kept as a list of device rectangles, since cutting one out of the clip
    // need not leave a rectangle. Empty ones would remove nothing.
    if (!r.IsRectEmpty())
        m_s.excluded.push_back(r);
    return COMPLEXREGION;
}

int CDC::SelectClipRgn(const CRgn* region)
{
    // Selecting a region starts clipping afresh, dropping earlier exclusions as well. Its
    // rectangle is taken as device units, without the conversion IntersectClipRect makes.
    m_s.excluded.clear();
    if (!region) {
        m_s.clipped = false;
        return SIMPLEREGION;
    }
    m_s.clipped = true;
    m_s.clip = region->GetRect();
    return m_s.clip.IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

bool CDC::GetDeviceClip(CRect* rect) const
{
    // The rectangle is filled in either way but means something only when the result is true.
    if (rect)
        *rect = m_s.clip;
    return m_s.clipped;
}

int CDC::GetClipBox(CRect* rect) const
{
    const DEVICE_CAPS& caps = GetCaps();
    // With no clip set, the box is the device's full resolution. Exclusions do not shrink it and
    // show up only in the returned region type.
    CRect r = m_s.clipped ? m_s.clip : CRect(0, 0, caps.horzRes, caps.vertRes);
    DPtoLP(&r);
    if (rect)
        *rect = r;
    if (m_s.clipped && m_s.clip.IsRectEmpty())
        return NULLREGION;
    return m_s.excluded.empty() ? SIMPLEREGION : COMPLEXREGION;
}

// ---- saved states

int CDC::SaveDC()
{
    m_saved.push_back(m_s);
    // The result is the 1-based level that RestoreDC accepts.
    return int(m_saved.size());
}

BOOL CDC::RestoreDC(int saved)
{
    // Negative values count back from the latest save: with three saved, -1 becomes 3 + 1 - 1 = 3.
    if (saved < 0)
        saved = int(m_saved.size()) + 1 + saved;
    if (saved < 1 || saved > int(m_saved.size()))
        return FALSE;
    m_s = m_saved[size_t(saved - 1)];
    // The restored level is removed along with those saved after it, so restoring level 1 of three
    // leaves none.
    m_saved.resize(size_t(saved - 1));
    m_realized = nullptr;
    m_realizeFailed = false;
    return TRUE;
}
