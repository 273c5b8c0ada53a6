// CRecordingDC: a device context that draws nothing and writes every drawing and state
// call down as one line of text, for tests. Metrics come from the real fonts, on the
// virtual printer unless other capabilities are given. The lines look like
//   "MoveTo 10,10"   "LineTo 20,20"   "Rectangle 0,0,100,-50"
//   "ExtTextOut 100,-200 clip rect 0,0,500,-300 'HELLO' dx=144,144,144,144,144"
//   "SetTextColor rgb 128,0,0"   "FillRect 0,0,10,10 solid pal 38"   "SelectFont 'Arial' h=-120 w=400"
// Colours are "rgb r,g,b", "pal n" (a palette index) or "palrgb r,g,b" (palette-relative);
// text bytes outside printable ASCII, the quote and the backslash appear as \xNN.
#pragma once

#include "platform/gdi/CDC.h"
#include "platform/gdi/DeviceCaps.h"

#include <initializer_list>
#include <string>
#include <vector>

class CRecordingDC : public CDC {
public:
    explicit CRecordingDC(const DEVICE_CAPS& caps = VirtualPrinterCaps());

    const std::vector<std::string>& GetCalls() const { return m_calls; }
    // The calls whose first word is one of the names.
    std::vector<std::string> GetCalls(std::initializer_list<const char*> names) const;
    void ClearCalls() { m_calls.clear(); }
    // Makes both width calls fail, for the failure paths of their callers.
    void SetFailCharWidths(bool fail) { m_failWidths = fail; }

    static std::string ColorText(COLORREF color);
    static std::string BrushText(const CBrush* brush);
    static std::string QuoteText(const char* text, int count);

    using CDC::ExcludeClipRect;
    using CDC::Ellipse;
    using CDC::ExtTextOut;
    using CDC::FillSolidRect;
    using CDC::IntersectClipRect;
    using CDC::LineTo;
    using CDC::MoveTo;
    using CDC::Pie;
    using CDC::Rectangle;
    using CDC::SelectObject;
    using CDC::SetViewportExt;
    using CDC::SetViewportOrg;
    using CDC::SetWindowExt;
    using CDC::SetWindowOrg;
    using CDC::TextOut;

    int SetMapMode(int mode) override;
    CPoint SetWindowOrg(int x, int y) override;
    CPoint SetViewportOrg(int x, int y) override;
    CSize SetWindowExt(int cx, int cy) override;
    CSize SetViewportExt(int cx, int cy) override;
    CFont* SelectObject(CFont* font) override;
    CPen* SelectObject(CPen* pen) override;
    CBrush* SelectObject(CBrush* brush) override;
    UINT SetTextAlign(UINT align) override;
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF SetBkColor(COLORREF color) override;
    int SetBkMode(int mode) override;
    BOOL GetCharWidth(UINT first, UINT last, int* widths) const override;
    BOOL GetCharWidth32(UINT first, UINT last, int* widths) const override;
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
    int IntersectClipRect(int left, int top, int right, int bottom) override;
    int ExcludeClipRect(int left, int top, int right, int bottom) override;
    int SelectClipRgn(const CRgn* region) override;
    int SaveDC() override;
    BOOL RestoreDC(int saved) override;

protected:
    void Record(std::string line) { m_calls.push_back(std::move(line)); }

private:
    std::vector<std::string> m_calls;
    bool m_failWidths = false;
};
