#include "app/ui/CPlaceholderView.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/base/MulDiv.h"

CPlaceholderView::CPlaceholderView(wxWindow* parent, CDocument* doc, const char* kind, const char* label)
    : CWxView(parent, doc), m_kind(kind), m_label(label)
{
    SetName(kind);
}

void CPlaceholderView::OnUpdate(const void* sender, LPARAM hint, void* object)
{
    m_hints++;
    CWxView::OnUpdate(sender, hint, object);
}

void CPlaceholderView::OnDraw(CDC& dc)
{
    CRect client(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    dc.FillSolidRect(client, RGB(255, 255, 255));
    CFont title, note;
    const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
    title.CreateFont(-MulDiv(14, dpi, 72), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, "Arial");
    note.CreateFont(-MulDiv(10, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, "Arial");
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    CFont* old = dc.SelectObject(&title);
    dc.SetTextColor(RGB(64, 64, 64));
    const int x = client.Width() / 2;
    const int y = client.Height() / 2 - MulDiv(20, dpi, 72);
    dc.TextOut(x, y, m_label);
    dc.SelectObject(&note);
    dc.SetTextColor(RGB(128, 128, 128));
    // The writer's words for the view, never its class.
    CString line = "The " + m_label + " view is not available in this version.";
    dc.TextOut(x, y + MulDiv(24, dpi, 72), line);
    dc.SelectObject(old);
}
