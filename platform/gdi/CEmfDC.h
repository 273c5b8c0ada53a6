// CEmfDC: a device context that records an Enhanced Metafile. It takes the capabilities
// of the device it records for (a printer: page size, resolution and offsets) and writes
// every drawing call in that device's units, with the text at the CDC's advances and in
// the faces asked for, so that a page drawn here is the page drawn on the printer.
#pragma once

#include "platform/gdi/CDC.h"
#include "platform/gdi/DeviceCaps.h"

#include <memory>

class CEmfFile;

class CEmfDC : public CDC {
public:
    // The metafile is created on the path at once; IsOpen answers whether it could be.
    CEmfDC(const char* path, const DEVICE_CAPS& caps, const char* description);
    ~CEmfDC() override;
    CEmfDC(const CEmfDC&) = delete;
    CEmfDC& operator=(const CEmfDC&) = delete;

    bool IsOpen() const;
    // Where the device's origin lies on the metafile's page (device units); a device
    // whose drawing starts at the printable area's corner sits at the physical offsets.
    void SetDeviceOrigin(int x, int y) { m_origin = CPoint(x, y); }
    // Writes the file out; false when it could not be written or was never open.
    bool Close();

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
    CPoint MoveTo(int x, int y) override;
    BOOL LineTo(int x, int y) override;
    BOOL Rectangle(int left, int top, int right, int bottom) override;
    BOOL Ellipse(int left, int top, int right, int bottom) override;
    BOOL Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) override;
    BOOL Polygon(const CPoint* points, int count) override;
    BOOL Polyline(const CPoint* points, int count) override;
    void FillRect(const CRect& rect, const CBrush* brush) override;
    void FillSolidRect(const CRect& rect, COLORREF color) override;

private:
    void Text(int x, int y, UINT options, const CRect* rect, const char* text, int count, const int* dx);
    // The pen, the brush and the clip of the DC's state into the file.
    void PreparePen();
    void PrepareBrush(const CBrush* brush = nullptr);
    void PrepareClip();
    CPoint Device(int x, int y) const;
    CRect DeviceRect(int left, int top, int right, int bottom) const;

    std::unique_ptr<CEmfFile> m_file;
    CPoint m_origin;
};
