// The drawing operations of a device context that writes PDF. The PDF device context
// implements them and answers itself from CDC::AsPdfDC; the shared drawing helpers then
// call these in place of the ordinary drawing calls. Coordinates are logical units of the
// DC; angles are radians.
#pragma once

#include "platform/base/CRect.h"
#include "platform/base/Types.h"

class CBrush;

class CPdfDrawing {
public:
    virtual ~CPdfDrawing() = default;
    virtual void PdfLine(int x1, int y1, int x2, int y2) = 0;
    virtual void PdfRectangle(int left, int top, int right, int bottom) = 0;
    virtual void PdfEllipse(int left, int top, int right, int bottom) = 0;
    virtual void PdfPie(int centreX, int centreY, int radius, double start, double sweep) = 0;
    virtual void PdfFillRectColor(const CRect& rect, COLORREF color) = 0;
    virtual void PdfFillRect(const CRect& rect, const CBrush* brush) = 0;
    // A bookmark; y in inches from the page top, or -1 for the position of the last text.
    virtual void PdfAddOutlineEntry(const char* title, int level, double y) = 0;
};
