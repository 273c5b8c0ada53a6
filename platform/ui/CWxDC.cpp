/*
 * Adapts a Cairo context to the CDC interface, either the one a window paints with or an image
 * surface made for a single picture. Both CWxDC constructors end in the same one, which saves and
 * scales the context before the base class receives it. The destructor undoes this, so the object
 * must not outlive the context.
 */
#include "platform/ui/CWxDC.h"

#include "platform/gdi/DeviceCaps.h"

#include <cairo.h>
#include <cstdint>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/window.h>

static cairo_t* NativeContext(wxDC& dc)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    return gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
}

// Saved here and restored by the destructor; the scale makes device units physical pixels.
static cairo_t* PreparedContext(cairo_t* cr, wxWindow* window)
{
    if (cr) {
        cairo_save(cr);
        double s = window ? window->GetContentScaleFactor() : 1.0;
        // At scale 2 one user unit shrinks to half a toolkit unit, so 100 device units span 50
        // toolkit units, which are 100 physical pixels.
        if (s != 1.0)
            cairo_scale(cr, 1.0 / s, 1.0 / s);
    }
    return cr;
}

static DEVICE_CAPS CapsOf(wxWindow* window, wxSize size)
{
    double s = window ? window->GetContentScaleFactor() : 1.0;
    if (size.x < 0)
        size = window ? window->GetClientSize() : wxSize(1, 1);
    // Adding 0.5 rounds to the nearest pixel: at scale 1.5 a width of 101 gives 152, and the
    // resolution is 144 dpi.
    return ScreenCaps(int(size.x * s + 0.5), int(size.y * s + 0.5), int(96 * s + 0.5));
}

CWxDC::CWxDC(wxDC& dc, wxWindow* window)
    : CWxDC(NativeContext(dc), window)
{
}

CWxDC::CWxDC(cairo_t* paintContext, wxWindow* window, wxSize clientSize)
    : CCairoDC(PreparedContext(paintContext, window), CapsOf(window, clientSize)), m_context(paintContext)
{
    m_deviceScale = window ? window->GetContentScaleFactor() : 1.0;
}

CWxDC::~CWxDC()
{
    if (m_context)
        cairo_restore(m_context);
}

wxImage DrawnImage(int width, int height, const std::function<void(CDC&)>& draw)
{
    wxImage image(width, height);
    image.InitAlpha();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    {
        // The block ends the DC before its context is destroyed.
        CCairoDC dc(cr, ScreenCaps(width, height, 96));
        draw(dc);
    }
    cairo_destroy(cr);
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);
    // Cairo keeps premultiplied native-endian ARGB words; the image wants straight RGB
    // and alpha.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; y++) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; x++) {
            const uint32_t p = row[x];
            const unsigned a = p >> 24;
            // Undoes the premultiplying with rounding: alpha 128 and channel 64 give (16320 + 64)
            // / 128 = 128. Alpha 0 gives black and avoids a division by zero.
            auto straight = [a](unsigned c) { return (unsigned char)(a ? (c * 255 + a / 2) / a : 0); };
            image.SetRGB(x, y, straight((p >> 16) & 0xff), straight((p >> 8) & 0xff), straight(p & 0xff));
            image.SetAlpha(x, y, (unsigned char)a);
        }
    }
    cairo_surface_destroy(surface);
    return image;
}
