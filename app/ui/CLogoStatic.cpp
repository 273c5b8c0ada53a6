/*
 * Paints the logo from vector shapes, with coordinates offset from the rectangle LogoRect gives.
 */
#include "app/ui/CLogoStatic.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include <memory>

CLogoStatic::CLogoStatic(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxWindow(parent, id, wxDefaultPosition, size)
{
    // wxAutoBufferedPaintDC requires this style; the background is then not erased beforehand, so
    // OnPaint clears the whole client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(size);
    Bind(wxEVT_PAINT, &CLogoStatic::OnPaint, this);
}

wxRect CLogoStatic::LogoRect(const wxSize& client)
{
    // The default 150 x 120 client gives an offset of (8, 7); a client smaller than the logo gives
    // negative offsets, cropping it on both sides.
    return wxRect((client.GetWidth() - kLogoWidth) / 2, (client.GetHeight() - kLogoHeight) / 2, kLogoWidth,
                  kLogoHeight);
}

void CLogoStatic::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxRect r = LogoRect(GetClientSize());
    // Declared after dc, so it is destroyed first and its drawing is finished before the buffer is
    // copied to the window.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (!gc)
        return;
    // A page of script with its fold, a clapper stripe above and the name below.
    const double x = r.x, y = r.y;
    gc->SetPen(wxPen(wxColour(60, 60, 60), 2));
    gc->SetBrush(wxBrush(wxColour(250, 250, 244)));
    gc->DrawRectangle(x + 38, y + 16, 57, 62);
    gc->SetBrush(wxBrush(wxColour(40, 40, 40)));
    gc->DrawRectangle(x + 34, y + 4, 65, 12);
    gc->SetBrush(*wxWHITE_BRUSH);
    gc->SetPen(*wxTRANSPARENT_PEN);
    for (int i = 0; i < 4; i++) {
        // Slanted stripes 16 pixels apart: for i = 1 the bottom edge runs from x + 56 to 61 and
        // the top from x + 64 to 69.
        wxGraphicsPath stripe = gc->CreatePath();
        stripe.MoveToPoint(x + 40 + 16 * i, y + 15);
        stripe.AddLineToPoint(x + 48 + 16 * i, y + 5);
        stripe.AddLineToPoint(x + 53 + 16 * i, y + 5);
        stripe.AddLineToPoint(x + 45 + 16 * i, y + 15);
        stripe.CloseSubpath();
        gc->FillPath(stripe);
    }
    gc->SetPen(wxPen(wxColour(138, 0, 0), 2));
    gc->StrokeLine(x + 44, y + 28, x + 88, y + 28);
    gc->SetPen(wxPen(wxColour(120, 120, 120), 1));
    for (int line = 0; line < 5; line++)
        gc->StrokeLine(x + 50, y + 38 + 8 * line, x + (line % 2 ? 80 : 88), y + 38 + 8 * line);
    gc->SetFont(wxFont(wxFontInfo(13).Bold().FaceName("Liberation Serif")), wxColour(40, 40, 40));
    double w = 0, h = 0;
    // The font must be set before measuring, since the width centres the name and the height
    // places it 2 pixels above the logo's bottom.
    gc->GetTextExtent("Tavistrel", &w, &h);
    gc->DrawText("Tavistrel", x + (kLogoWidth - w) / 2, y + kLogoHeight - h - 2);
}
