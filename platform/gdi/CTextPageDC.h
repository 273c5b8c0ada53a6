// CTextPageDC: a device context that draws nothing and keeps what a page shows: every
// text output as a run of text with its box in device units, and the bounding box of
// everything drawn (text, lines, shapes and fills, each cut by the clipping in force).
// Metrics come from the real fonts, on the virtual printer unless other capabilities are
// given, so a page drawn here is laid out exactly as on that device.
//
// GetLines reads the runs as lines of text, in the order they were drawn: a run begins a
// new line when it starts at or left of the run before it, or at or below that run's
// bottom; otherwise it joins the line after " | ". Drawing that goes row by row and, in a
// row, left to right (tables, paragraphs) thus gives one line per row of text.
#pragma once

#include "platform/gdi/CDC.h"
#include "platform/gdi/DeviceCaps.h"

#include <vector>

class CTextPageDC : public CDC {
public:
    struct TEXT_RUN {
        CString text;
        CRect box; // device units, before clipping
    };

    explicit CTextPageDC(const DEVICE_CAPS& caps = VirtualPrinterCaps());

    const std::vector<TEXT_RUN>& GetRuns() const { return m_runs; }
    std::vector<CString> GetLines() const;
    // The union of every drawn box, in device units; empty when nothing was drawn.
    const CRect& GetDrawnBounds() const { return m_bounds; }
    // Forgets the runs and the bounds (a new page); the drawing state stays.
    void ClearPage();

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
    // Records text at a reference point (logical units) with a logical width.
    void AddRun(int x, int y, const char* text, int count, int width, const CRect* clip);
    // Adds a box in logical units, grown by half the pen's width when outlined.
    void AddLogicalBox(CRect box, bool outlined);
    void AddDeviceBox(CRect box);
    int PenHalfWidth() const;

    std::vector<TEXT_RUN> m_runs;
    CRect m_bounds;
};
