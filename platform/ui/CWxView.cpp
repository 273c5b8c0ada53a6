#include "platform/ui/CWxView.h"

#include "platform/ui/CWxDC.h"

#include <wx/dcclient.h>
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <cmath>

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
// The rectangles the toolkit is drawing now, in client coordinates (they do not overlap). A
// view with a native window of its own gets a context that covers all of it, though only the
// exposed region will reach the screen: the drawing context knows that region, and `native`
// tells that it was used. Otherwise the context's clip holds the exposed rectangles.
std::vector<wxRect> ExposedRects(wxWindow* window, cairo_t* context, bool& native)
{
    std::vector<wxRect> rects;
    GdkDrawingContext* drawing = gdk_cairo_get_drawing_context(context);
    // The drawing context's region is in the coordinates of the native window being drawn:
    // taken only when that window is ours.
    native = drawing && gdk_drawing_context_get_window(drawing) == window->GTKGetDrawingWindow();
    if (native) {
        if (cairo_region_t* exposed = gdk_drawing_context_get_clip(drawing)) {
            for (int i = 0, n = cairo_region_num_rectangles(exposed); i < n; i++) {
                cairo_rectangle_int_t r;
                cairo_region_get_rectangle(exposed, i, &r);
                rects.emplace_back(r.x, r.y, r.width, r.height);
            }
            cairo_region_destroy(exposed);
        } else {
            native = false;
        }
        return rects;
    }
    if (cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(context)) {
        if (list->status == CAIRO_STATUS_SUCCESS)
            for (int i = 0; i < list->num_rectangles; i++) {
                const cairo_rectangle_t& r = list->rectangles[i];
                const int left = int(std::floor(r.x)), top = int(std::floor(r.y));
                rects.emplace_back(left, top, int(std::ceil(r.x + r.width)) - left, int(std::ceil(r.y + r.height)) - top);
            }
        cairo_rectangle_list_destroy(list);
    }
    return rects;
}
} // namespace

void CWxView::OnPaint(wxPaintEvent&)
{
    // The toolkit's paint context is drawn into as it comes: a wxPaintDC around it would
    // only build a graphics context, fonts and pens of its own that nothing here uses.
    if (cairo_t* context = GTKPaintContext()) {
        bool native = false;
        m_paintRects = ExposedRects(this, context, native);
        // The toolkit's update region is then the whole native window: only the exposed
        // part is the update.
        if (native) {
            wxRect box;
            for (const wxRect& r : m_paintRects)
                box = box.IsEmpty() ? r : box.Union(r);
            m_updateRegion.Intersect(box);
        }
        {
            CWxDC dc(context, this, GetPaintSize());
            OnDraw(dc);
        }
        m_paintRects.clear();
    } else {
        wxPaintDC paint(this);
        CWxDC dc(paint, this);
        OnDraw(dc);
    }
    if (++m_paints == 1 && g_firstPaintHook) {
        void (*hook)() = g_firstPaintHook;
        g_firstPaintHook = nullptr;
        hook();
    }
}
