#include "platform/ui/CWxDC.h"

#include "platform/gdi/DeviceCaps.h"

#include <cairo.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/window.h>

static cairo_t* NativeContext(wxDC& dc)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    return gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
}

// Saved here and restored by the destructor; the scale makes device units physical pixels.
static cairo_t* PreparedContext(wxDC& dc, wxWindow* window)
{
    cairo_t* cr = NativeContext(dc);
    if (cr) {
        cairo_save(cr);
        double s = window ? window->GetContentScaleFactor() : 1.0;
        if (s != 1.0)
            cairo_scale(cr, 1.0 / s, 1.0 / s);
    }
    return cr;
}

static DEVICE_CAPS CapsOf(wxWindow* window)
{
    double s = window ? window->GetContentScaleFactor() : 1.0;
    wxSize size = window ? window->GetClientSize() : wxSize(1, 1);
    return ScreenCaps(int(size.x * s + 0.5), int(size.y * s + 0.5), int(96 * s + 0.5));
}

CWxDC::CWxDC(wxDC& dc, wxWindow* window)
    : CCairoDC(PreparedContext(dc, window), CapsOf(window)), m_context(NativeContext(dc))
{
    m_deviceScale = window ? window->GetContentScaleFactor() : 1.0;
}

CWxDC::~CWxDC()
{
    if (m_context)
        cairo_restore(m_context);
}
