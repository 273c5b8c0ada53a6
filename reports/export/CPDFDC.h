// CPDFDC: a device context whose drawing becomes PDF. Its metrics, capabilities and fonts
// are the printer's (the attribute DC), so a page laid out for printing is drawn into the
// file exactly as it would print; text goes through TextOut, ExtTextOut and TabbedTextOut,
// shapes through the shared drawing helpers, which find this DC through AsPdfDC.
#pragma once

#include "platform/gdi/CDC.h"
#include "platform/gdi/CPdfDrawing.h"
#include "reports/export/CPDFWriter.h"

class CPDFDC : public CDC, public CPdfDrawing {
public:
    // printer: the attribute DC, not owned; it must outlive this DC.
    explicit CPDFDC(CDC* printer);
    ~CPDFDC() override;

    CPdfDrawing* AsPdfDC() override { return this; }
    CPDFWriter& GetWriter() { return m_writer; }

    // Creates the file; false when the path is null or the file cannot be created.
    BOOL Open(const char* path, BOOL mergeLines);
    void BeginDocument() { m_writer.BeginDocument(); }
    void EndDocument() { m_writer.Finish(); }
    void BeginPage(const char* label) { m_writer.BeginLabeledPage(label); }
    void EndPage() { m_writer.PageBreak(); }
    // Puts the finished file in place (may throw the file's exception).
    void Close() { m_writer.Close(); }

    CFont* SelectObject(CFont* font) override;
    using CDC::SelectObject;
    BOOL TextOut(int x, int y, const char* text, int count) override;
    BOOL ExtTextOut(int x, int y, UINT options, const CRect* rect, const char* text, UINT count,
                    const int* dx) override;
    CSize TabbedTextOut(int x, int y, const char* text, int count, int tabCount, const int* tabStops,
                        int tabOrigin) override;

    // The PDF drawing operations, in logical units.
    void PdfLine(int x1, int y1, int x2, int y2) override;
    void PdfRectangle(int left, int top, int right, int bottom) override;
    void PdfEllipse(int left, int top, int right, int bottom) override;
    void PdfPie(int centreX, int centreY, int radius, double start, double sweep) override;
    void PdfFillRectColor(const CRect& rect, COLORREF color) override;
    void PdfFillRect(const CRect& rect, const CBrush* brush) override;
    void PdfAddOutlineEntry(const char* title, int level, double y) override;
    void RectangleColors(int left, int top, int right, int bottom, COLORREF fill, COLORREF border);

    // A logical point in PDF points from the page's bottom left.
    void MapPoint(int x, int y, double& px, double& py) const;

private:
    double SizeToPointsX(int logical) const;
    double SizeToPointsY(int logical) const;
    double PenWidth() const;
    void ReadFont();
    // Draws count characters at (x, y) in logical units; clip, when given, drops a line
    // whose top or bottom lies outside it.
    void PlaceText(int x, int y, const char* text, int count, const CRect* clip);

    CPDFWriter m_writer;
    bool m_fontChanged = true;
    LOGFONT m_font;
    TEXTMETRIC m_metrics;
    int m_fontSize = 10;
    int m_widths[256] = {};
};
