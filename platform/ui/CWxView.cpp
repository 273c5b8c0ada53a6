#include "platform/ui/CWxView.h"

#include "platform/ui/CWxDC.h"

#include <wx/dcclient.h>
#ifdef __WXGTK3__
#include <cairo.h>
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

void CWxView::OnUpdate(const void*, LPARAM, void*) { Refresh(false); }

void CWxView::OnPaint(wxPaintEvent&)
{
#ifdef __WXGTK3__
    // The toolkit's paint context is drawn into as it comes: a wxPaintDC around it would
    // only build a graphics context, fonts and pens of its own that nothing here uses.
    if (cairo_t* context = GTKPaintContext()) {
        // The toolkit's update region holds only the bounding box of what is exposed; the
        // context's clip holds its rectangles.
        m_paintRects.clear();
        if (cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(context)) {
            if (list->status == CAIRO_STATUS_SUCCESS)
                for (int i = 0; i < list->num_rectangles; i++) {
                    const cairo_rectangle_t& r = list->rectangles[i];
                    const int left = int(std::floor(r.x)), top = int(std::floor(r.y));
                    m_paintRects.emplace_back(left, top, int(std::ceil(r.x + r.width)) - left,
                                              int(std::ceil(r.y + r.height)) - top);
                }
            cairo_rectangle_list_destroy(list);
        }
        {
            CWxDC dc(context, this, GetPaintSize());
            OnDraw(dc);
        }
        m_paintRects.clear();
    } else
#endif
    {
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
