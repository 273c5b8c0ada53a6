// CLogoStatic: the program's logo, 133 x 106 pixels, centred on white.
#pragma once

#include <wx/window.h>

class CLogoStatic : public wxWindow {
public:
    CLogoStatic(wxWindow* parent, wxWindowID id, const wxSize& size = wxSize(150, 120));
    static constexpr int kLogoWidth = 133;
    static constexpr int kLogoHeight = 106;
    // Where the logo lies in a client area of that size.
    static wxRect LogoRect(const wxSize& client);

private:
    void OnPaint(wxPaintEvent& event);
};
