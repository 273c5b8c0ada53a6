#include "platform/ui/CWxView.h"

#include "platform/ui/CWxDC.h"

#include <wx/dcclient.h>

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
    wxPaintDC paint(this);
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
