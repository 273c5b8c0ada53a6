// CCairoDC: a device context that rasterises through Cairo, without a toolkit. It draws
// into an image surface of its own (a page of the device's paper, or the device's
// resolution when it has no paper) or into a Cairo context the caller owns (a window).
//
// Coordinates go through the CDC's mapping to device units; the own surface holds
// `pixelsPerUnit` pixels per device unit and shows the whole paper, the printable area
// starting at the device's physical offsets. Text is drawn glyph by glyph at the device
// positions of the CDC's advances (the model's explicit widths, never the rasteriser's),
// in the faces CFontFace measures, at the realised em size, with hinting and metric
// hinting off, so what is drawn matches what was laid out. Pens, brushes (solid, hatched,
// pattern), shapes, text alignment, escapement, opaque backgrounds and clipping
// (including excluded rectangles) follow the CDC's state. A stroke is never thinner
// than one raster pixel, so hairlines stay visible when a page is drawn reduced.
#pragma once

#include <memory>

#include "platform/gdi/CDC.h"
#include "platform/gdi/DeviceCaps.h"

struct _cairo;
struct _cairo_surface;

class CCairoDC : public CDC {
public:
    // An image surface for a page of the device, white.
    explicit CCairoDC(const DEVICE_CAPS& caps, double pixelsPerUnit = 1.0);
    // Draws into the caller's context (not owned) as it stands: device units are its
    // user units.
    CCairoDC(_cairo* target, const DEVICE_CAPS& caps);
    ~CCairoDC() override;
    CCairoDC(const CCairoDC&) = delete;
    CCairoDC& operator=(const CCairoDC&) = delete;

    // The own surface's size in pixels (0 when drawing into the caller's context).
    int GetPixelWidth() const { return m_pixelWidth; }
    int GetPixelHeight() const { return m_pixelHeight; }
    // Paints the whole own surface (a fresh page).
    void ClearPage(COLORREF color = RGB(255, 255, 255));
    // Writes the own surface as PNG; false on failure or without one.
    bool WritePng(const char* path) const;
    // A pixel of the own surface as RGB; black outside it.
    COLORREF GetPixel(int x, int y) const;

    using CDC::Ellipse;
    using CDC::ExtTextOut;
    using CDC::FillSolidRect;
    using CDC::LineTo;
    using CDC::MoveTo;
    using CDC::Pie;
    using CDC::Rectangle;
    using CDC::TextOut;

    BOOL TextOut(int x, int y, const char* text, int count) override;
    BOOL ExtTextOut(int x, int y, UINT options, const CRect* rect, const char* text, UINT count,
                    const int* dx) override;
    CSize TabbedTextOut(int x, int y, const char* text, int count, int tabCount, const int* tabStops,
                        int tabOrigin) override;
    BOOL LineTo(int x, int y) override;
    BOOL Rectangle(int left, int top, int right, int bottom) override;
    BOOL Ellipse(int left, int top, int right, int bottom) override;
    BOOL Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) override;
    BOOL Polygon(const CPoint* points, int count) override;
    BOOL Polyline(const CPoint* points, int count) override;
    void FillRect(const CRect& rect, const CBrush* brush) override;
    void FillSolidRect(const CRect& rect, COLORREF color) override;

private:
    // Text at a logical reference point with logical advances (null: the font's widths).
    void DrawText(int x, int y, UINT options, const CRect* rect, const char* text, int count, const int* dx);
    // cairo_save and the DC's clipping; Restore undoes both.
    void Begin();
    void End();
    void SetColor(COLORREF color);
    // The current pen on the path: false (path dropped) for a null pen.
    bool StrokeWithPen(bool keepPath = false);
    // Fills the current path with a brush: false for a null brush (path kept).
    bool FillWithBrush(const CBrush& brush, bool keepPath);
    void DevicePoint(int x, int y, double& dx, double& dy) const;
    // A path through the points' device pixel centres.
    void PathThrough(const CPoint* points, int count);
    CRect DeviceRect(const CRect& logical) const;
    // One raster pixel in device units.
    double PixelInUnits() const;

    // The face of the last text drawn and its Cairo face (looked up once per face, not per
    // piece of text); the reference keeps the face alive while it is the key.
    std::shared_ptr<const CFontFace> m_textFace;
    const void* m_textCairoFace = nullptr;
    _cairo_surface* m_surface = nullptr;
    _cairo* m_cr = nullptr;
    bool m_ownsContext = false;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    double m_scale = 1.0;
};
