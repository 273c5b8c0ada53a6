// CDC: the device context model code lays out and draws pages in. It keeps the state of
// drawing (mapping mode, window and viewport, selected font, pen, brush and palette,
// colours, text alignment, current position, clipping, saved states) and answers metrics
// from the fonts' own tables (CFontFace); the drawing calls are virtual, and each kind of
// device (the toolkit's windows and printers, the recording DC of the tests, the
// measuring DC, the PDF writer) overrides those it renders.
//
// Coordinates are logical units of the mapping mode; MM_TWIPS has 1440 units per inch
// with y negative downwards. Widths and metrics are integers in logical units, derived
// from whole device pixels, as the layout expects.
#pragma once

#include "platform/base/CRect.h"
#include "platform/base/CString.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPalette.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/GdiTypes.h"

#include <array>
#include <memory>
#include <vector>

class CPdfDrawing;

class CDC {
public:
    virtual ~CDC();

    // ---- the device
    // Answers the attribute DC's capabilities when one is set.
    int GetDeviceCaps(int index) const;
    const DEVICE_CAPS& GetCaps() const;
    BOOL IsPrinting() const { return m_printing; }
    void SetPrinting(BOOL printing) { m_printing = printing; }
    // The DC that metrics and capabilities come from: a print preview draws on the screen
    // with the printer as attribute DC. Not owned; null makes the DC its own.
    CDC* GetAttribDC() { return m_attrib ? m_attrib : this; }
    const CDC* GetAttribDC() const { return m_attrib ? m_attrib : this; }
    void SetAttribDC(CDC* dc) { m_attrib = dc == this ? nullptr : dc; }
    // The PDF operations when this DC writes PDF, else null.
    virtual CPdfDrawing* AsPdfDC() { return nullptr; }

    // ---- coordinates
    virtual int SetMapMode(int mode);
    int GetMapMode() const { return m_s.mapMode; }
    virtual CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(CPoint p) { return SetWindowOrg(p.x, p.y); }
    CPoint OffsetWindowOrg(int dx, int dy) { return SetWindowOrg(m_s.windowOrg.x + dx, m_s.windowOrg.y + dy); }
    CPoint GetWindowOrg() const { return m_s.windowOrg; }
    virtual CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(CPoint p) { return SetViewportOrg(p.x, p.y); }
    CPoint OffsetViewportOrg(int dx, int dy) { return SetViewportOrg(m_s.viewportOrg.x + dx, m_s.viewportOrg.y + dy); }
    CPoint GetViewportOrg() const { return m_s.viewportOrg; }
    // The extents take effect only in MM_ISOTROPIC and MM_ANISOTROPIC (else ignored).
    virtual CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(CSize s) { return SetWindowExt(s.cx, s.cy); }
    CSize GetWindowExt() const { return m_s.windowExt; }
    virtual CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(CSize s) { return SetViewportExt(s.cx, s.cy); }
    CSize GetViewportExt() const { return m_s.viewportExt; }

    void LPtoDP(CPoint* points, int count = 1) const;
    void LPtoDP(CRect* rect) const;
    // Sizes are scaled without the origins (signs follow the axes).
    void LPtoDP(CSize* size) const;
    void DPtoLP(CPoint* points, int count = 1) const;
    void DPtoLP(CRect* rect) const;
    void DPtoLP(CSize* size) const;

    // ---- objects. SelectObject answers the previous object (null and no change for an
    // object that was not created).
    virtual CFont* SelectObject(CFont* font);
    virtual CPen* SelectObject(CPen* pen);
    virtual CBrush* SelectObject(CBrush* brush);
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);
    virtual CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette() { return m_s.palette ? UINT(m_s.palette->GetEntryCount()) : 0; }
    CFont* GetCurrentFont() const { return m_s.fontObject; }
    CPen* GetCurrentPen() const { return m_s.penObject; }
    CBrush* GetCurrentBrush() const { return m_s.brushObject; }
    CPalette* GetCurrentPalette() const { return m_s.palette; }
    const LOGFONT& GetCurrentLogFont() const { return m_s.font.GetLogFont(); }
    const LOGPEN& GetCurrentLogPen() const { return m_s.pen.GetLogPen(); }
    const LOGBRUSH& GetCurrentLogBrush() const { return m_s.brush.GetLogBrush(); }
    const CBrush& GetCurrentBrushValue() const { return m_s.brush; }
    // A palette-index colour becomes the RGB of the selected palette's entry (black
    // without a palette); other colours lose their top byte.
    COLORREF ResolveColor(COLORREF color) const;
    virtual CPoint SetBrushOrg(int x, int y);
    CPoint GetBrushOrg() const { return m_s.brushOrg; }

    // ---- text attributes
    virtual UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const { return m_s.textAlign; }
    virtual COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_s.textColor; }
    virtual COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_s.bkColor; }
    virtual int SetBkMode(int mode);
    int GetBkMode() const { return m_s.bkMode; }

    // ---- font metrics of the selected font, in logical units; FALSE (0) when no font
    // is usable.
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
    BOOL GetOutputTextMetrics(TEXTMETRIC* metrics) const { return GetTextMetrics(metrics); }
    // Answers the size of the record, 0 on failure.
    UINT GetOutlineTextMetrics(UINT size, OUTLINETEXTMETRIC* metrics) const;
    // The widths of the characters first to last (at most 255).
    virtual BOOL GetCharWidth(UINT first, UINT last, int* widths) const;
    virtual BOOL GetCharWidth32(UINT first, UINT last, int* widths) const;
    BOOL GetOutputCharWidth(UINT first, UINT last, int* widths) const { return GetCharWidth(first, last, widths); }
    // The face name of the selected font as it was asked for ("Courier New").
    int GetTextFace(CString& face) const;
    CString GetTextFace() const;
    // Width (the sum of the character widths) and height (tmHeight).
    CSize GetTextExtent(const char* text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    CSize GetOutputTextExtent(const char* text, int count) const { return GetTextExtent(text, count); }
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    // Tabs advance to the stops: none given, every 8 average character widths; one, every
    // that many units; more, at those positions, all measured from the tab origin x.
    CSize GetTabbedTextExtent(const char* text, int count, int tabCount, const int* tabStops) const;
    // The selected font's face and its em size in device pixels, for devices that render
    // it; null when no font is usable.
    const CFontFace* GetRealizedFace(int* pixelSize = nullptr) const;

    // ---- text output. count -1 means up to the terminating 0. dx holds one advance per
    // character in logical units (null: the font's widths).
    virtual BOOL TextOut(int x, int y, const char* text, int count);
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    virtual BOOL ExtTextOut(int x, int y, UINT options, const CRect* rect, const char* text, UINT count,
                            const int* dx);
    BOOL ExtTextOut(int x, int y, UINT options, const CRect* rect, const CString& text, const int* dx)
    {
        return ExtTextOut(x, y, options, rect, text, UINT(text.GetLength()), dx);
    }
    // Answers the extent of the drawn text.
    virtual CSize TabbedTextOut(int x, int y, const char* text, int count, int tabCount, const int* tabStops,
                                int tabOrigin);

    // ---- lines and shapes (pen outlines, brush fills)
    virtual CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    virtual BOOL LineTo(int x, int y);
    BOOL LineTo(CPoint p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const { return m_s.position; }
    virtual BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const CRect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    virtual BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(const CRect& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
    // The bounding box, then the ends of the two radials; the arc runs counter-clockwise
    // (on the page) from the first to the second.
    virtual BOOL Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);
    BOOL Pie(const CRect& r, CPoint start, CPoint end)
    {
        return Pie(r.left, r.top, r.right, r.bottom, start.x, start.y, end.x, end.y);
    }
    virtual BOOL Polygon(const CPoint* points, int count);
    virtual BOOL Polyline(const CPoint* points, int count);
    virtual void FillRect(const CRect& rect, const CBrush* brush);
    virtual void FillSolidRect(const CRect& rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) { FillSolidRect(CRect(x, y, x + cx, y + cy), color); }

    // ---- clipping (one rectangle in device units, plus excluded rectangles)
    virtual int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const CRect& r) { return IntersectClipRect(r.left, r.top, r.right, r.bottom); }
    virtual int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(const CRect& r) { return ExcludeClipRect(r.left, r.top, r.right, r.bottom); }
    // Null removes the clipping.
    virtual int SelectClipRgn(const CRgn* region);
    // The bounding box of the visible area in logical units.
    int GetClipBox(CRect* rect) const;
    // The clip rectangle in device units; false when nothing clips.
    bool GetDeviceClip(CRect* rect) const;
    // The rectangles taken out of the visible area, in device units.
    const std::vector<CRect>& GetExcludedClips() const { return m_s.excluded; }

    // ---- saved states. SaveDC answers the new level; RestoreDC(-1) restores the last
    // saved state, RestoreDC(n) the one SaveDC answered n for.
    virtual int SaveDC();
    virtual BOOL RestoreDC(int saved);

protected:
    explicit CDC(const DEVICE_CAPS& caps);

    // Where text output starts (the current position with TA_UPDATECP, which then moves
    // on by the text's width).
    CPoint TextOrigin(int x, int y, int width);
    // The width of text output: the sum of the advances, or the font's widths without.
    int TextAdvance(const char* text, int count, const int* dx) const;
    // The character widths of the selected font in logical units; null when none is usable.
    const std::array<int, 256>* LogicalWidths() const;
    // The realized face as the DC holds it (empty when none); pixelSize as above.
    const std::shared_ptr<const CFontFace>& RealizedFaceRef(int* pixelSize) const;

private:
    struct REALIZED_FONT {
        std::shared_ptr<const CFontFace> face;
        // What the realization depends on besides the face.
        int height = 0, weight = 0;
        BYTE italic = 0, underline = 0, strikeOut = 0, charSet = 0;
        CSize windowExt, viewportExt;
        int ppem = 0;
        TEXTMETRIC metrics;
        std::array<int, 256> widths{};
    };
    struct STATE {
        int mapMode = MM_TEXT;
        CPoint windowOrg, viewportOrg;
        CSize windowExt{1, 1}, viewportExt{1, 1};
        CFont font;
        CFont* fontObject = nullptr;
        CPen pen;
        CPen* penObject = nullptr;
        CBrush brush;
        CBrush* brushObject = nullptr;
        CPalette* palette = nullptr;
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        UINT textAlign = TA_LEFT | TA_TOP;
        CPoint position;
        CPoint brushOrg;
        bool clipped = false;
        CRect clip;
        std::vector<CRect> excluded;
    };

    void FixIsotropic();
    const REALIZED_FONT* Realize() const;
    int ToDeviceX(int x) const;
    int ToDeviceY(int y) const;
    int ToLogicalX(int x) const;
    int ToLogicalY(int y) const;
    int ScaleToDevice(int value, bool vertical) const;
    int ScaleToLogical(int value, bool vertical) const;

    DEVICE_CAPS m_caps;
    CDC* m_attrib = nullptr;
    BOOL m_printing = FALSE;
    STATE m_s;
    std::vector<STATE> m_saved;
    mutable const REALIZED_FONT* m_realized = nullptr; // null when the font or scale changes
    // The fonts realized last, so that reports switching between a few fonts cell by cell
    // realize each once.
    mutable std::vector<std::unique_ptr<REALIZED_FONT>> m_realizedFonts;
    mutable bool m_realizeFailed = false;
};
