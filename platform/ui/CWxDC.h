// CWxDC: the CDC of a window's paint handler, drawing through Cairo into the paint DC's
// own context. The toolkit's HiDPI device scale is undone, so device units are physical
// pixels (96 dpi times the scale), and the clip starts as the update region's box. Text is
// drawn glyph by glyph at the model's advances (CCairoDC).
#pragma once

#include "platform/gdi/CCairoDC.h"

#include <functional>

#include <wx/gdicmn.h>

class wxDC;
class wxImage;
class wxWindow;

class CWxDC : public CCairoDC {
public:
    // dc: a wxPaintDC (or wxMemoryDC) of the window; its graphics context must be Cairo.
    CWxDC(wxDC& dc, wxWindow* window);
    // The Cairo context the toolkit hands the window's paint handler, drawn into directly
    // (already clipped to the update region and placed at the window's client area);
    // clientSize, when the caller knows it, spares asking the window.
    CWxDC(_cairo* paintContext, wxWindow* window, wxSize clientSize = wxSize(-1, -1));
    ~CWxDC() override;
    // The device scale of the window (1 at 96 dpi).
    double GetDeviceScale() const { return m_deviceScale; }
    // The Cairo context drawn into (user units: physical pixels).
    _cairo* GetContext() const { return m_context; }

private:
    _cairo* m_context;
    double m_deviceScale = 1.0;
};

// A transparent image of width x height pixels with what `draw` paints into it through a
// CDC (device units are its pixels, 96 dpi): pictures the program draws for its views
// become the toolkit's bitmaps (image lists, icons) unchanged.
wxImage DrawnImage(int width, int height, const std::function<void(CDC&)>& draw);
