#include "platform/ui/CWxView.h"

#include "platform/ui/CWxDC.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

static void (*g_firstPaintHook)() = nullptr;

void CWxView::SetFirstPaintHook(void (*hook)()) { g_firstPaintHook = hook; }

CWxView::CWxView(wxWindow* parent, CDocument* doc, long style)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style | wxFULL_REPAINT_ON_RESIZE), m_doc(doc)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CWxView::OnPaint, this);
    if (m_doc)
        m_doc->AddView(this);
}

CWxView::~CWxView()
{
    if (m_doc)
        m_doc->RemoveView(this);
}

const char* CWxView::GetViewClassName() const
{
    m_className = GetName().ToStdString();
    return m_className.c_str();
}

namespace {
void EnsureNativeWindow(GtkWidget* widget, gpointer)
{
#ifdef GDK_WINDOWING_X11
    GdkWindow* window = gtk_widget_get_window(widget);
    if (window && GDK_IS_X11_DISPLAY(gdk_window_get_display(window)))
        gdk_window_ensure_native(window);
#endif
}
} // namespace

void CWxView::UseNativeWindow()
{
    // Again at each realization: a window re-realized (moved to another parent) is made anew.
    g_signal_connect_after(m_wxwindow, "realize", G_CALLBACK(EnsureNativeWindow), nullptr);
    if (gtk_widget_get_realized(m_wxwindow))
        EnsureNativeWindow(m_wxwindow, nullptr);
}

void CWxView::OnUpdate(const void*, LPARAM, void*) { Refresh(false); }

namespace {
// The part of the window the toolkit is drawing now. A window with a native window of its own
// gets a context that covers all of it, though only the exposed region will reach the screen;
// the drawing context knows that region.
void ClipToExposedRegion(wxWindow* window, wxPaintDC& paint, wxRegion& update)
{
    wxGraphicsContext* gc = paint.GetGraphicsContext();
    auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    GdkDrawingContext* drawing = cr ? gdk_cairo_get_drawing_context(cr) : nullptr;
    // The region is in the coordinates of the native window being drawn: ours only.
    if (!drawing || gdk_drawing_context_get_window(drawing) != window->GTKGetDrawingWindow())
        return;
    cairo_region_t* exposed = gdk_drawing_context_get_clip(drawing);
    if (!exposed)
        return;
    cairo_rectangle_int_t box;
    cairo_region_get_extents(exposed, &box);
    cairo_region_destroy(exposed);
    update.Intersect(wxRect(box.x, box.y, box.width, box.height));
}
} // namespace

void CWxView::OnPaint(wxPaintEvent&)
{
    wxPaintDC paint(this);
    ClipToExposedRegion(this, paint, m_updateRegion);
    {
        CWxDC dc(paint, this);
        OnDraw(dc);
    }
    if (++m_paints == 1 && g_firstPaintHook) {
        void (*hook)() = g_firstPaintHook;
        g_firstPaintHook = nullptr;
        hook();
    }
}
