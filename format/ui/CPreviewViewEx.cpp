/*
 * Shows the preview's pages in a scrolling window and turns wheel, keys and scroll bars into page,
 * zoom and scroll changes. The pages' state is in m_pages and the scroll offset in m_scroll. Sizes
 * passed to m_pages are client sizes multiplied by the content scale, together with a resolution
 * of 96 times that scale. Handlers may push m_scroll past its limits, because UpdateScrollBars
 * brings it back before the repaint. Printing and closing go through the main frame, which ends
 * the preview.
 */
#include "format/ui/CPreviewViewEx.h"

#include "app/ui/CMainFrame.h"
#include "common/CAppSettings.h"
#include "common/CWinAppEx.h"
#include "common/Diagnostics.h"
#include "document/CTaviDoc.h"
#include "platform/ui/CWxDC.h"
#include "resources/CommandIds.h"

#include <wx/dcclient.h>

#include <algorithm>

CPreviewViewEx::CPreviewViewEx(wxWindow* parent, CTaviDoc* doc)
    : CWxView(parent, doc, wxVSCROLL | wxHSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE), m_doc(doc)
{
    // With this style the system does not erase the background, so OnDraw has to fill the whole
    // client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxColour(128, 128, 128));
    // The application's flag stays set for the life of the view; the destructor clears it.
    if (CWinAppEx* app = GetWinAppEx())
        app->m_previewOpen = 1;
    Bind(wxEVT_MOUSEWHEEL, &CPreviewViewEx::OnWheel, this);
    Bind(wxEVT_KEY_DOWN, &CPreviewViewEx::OnKey, this);
    Bind(wxEVT_SIZE, &CPreviewViewEx::OnSize, this);
    Bind(wxEVT_SCROLLWIN_TOP, &CPreviewViewEx::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_BOTTOM, &CPreviewViewEx::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEUP, &CPreviewViewEx::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, &CPreviewViewEx::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_PAGEUP, &CPreviewViewEx::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_PAGEDOWN, &CPreviewViewEx::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CPreviewViewEx::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &CPreviewViewEx::OnScroll, this);
}

CPreviewViewEx::~CPreviewViewEx()
{
    if (CWinAppEx* app = GetWinAppEx())
        app->m_previewOpen = 0;
}

CSize CPreviewViewEx::ClientPixels() const
{
    const wxSize size = GetClientSize();
    const double scale = GetContentScaleFactor();
    // A client area of 800 by 600 at a scale of 1.5 gives 1200 by 900, to match a resolution of 96
    // * 1.5 = 144.
    return CSize(int(size.x * scale), int(size.y * scale));
}

std::vector<CPreviewPages::PAGE_PLACE> CPreviewViewEx::GetPagePlaces() const
{
    return m_pages.PlacePages(ClientPixels(), 96.0 * GetContentScaleFactor());
}

void CPreviewViewEx::OnDraw(CDC& dc)
{
    auto* wx = dynamic_cast<CWxDC*>(&dc);
    const CSize client = ClientPixels();
    dc.FillSolidRect(CRect(0, 0, client.cx, client.cy), RGB(128, 128, 128));
    // The pages are drawn through the context that only a CWxDC provides. With another device
    // context, or while the pages are busy, just the grey background appears.
    if (!wx || m_pages.IsBusy())
        return;
    m_pages.DrawPages(wx->GetContext(), client, m_scroll, *this, g_Settings.ShwNoPrnt != 0,
                      96.0 * GetContentScaleFactor());
}

void CPreviewViewEx::UpdateScrollBars()
{
    const CSize client = ClientPixels();
    const CSize area = m_pages.GetVirtualSize(client, 96.0 * GetContentScaleFactor());
    // An area of 1700 in a client width of 1000 allows offsets from 0 to 700. The inner maximum
    // keeps the upper limit at 0 when the area is smaller than the window, as clamp needs a range
    // that is not reversed.
    m_scroll.x = std::clamp(int(m_scroll.x), 0, std::max(0, int(area.cx - client.cx)));
    m_scroll.y = std::clamp(int(m_scroll.y), 0, std::max(0, int(area.cy - client.cy)));
    const bool zoomed = m_pages.GetZoom() != CPreviewPages::ZOOM_OUT;
    // Zoomed out, the range is 0, which takes the scroll bar away.
    SetScrollbar(wxHORIZONTAL, m_scroll.x, client.cx, zoomed ? area.cx : 0);
    SetScrollbar(wxVERTICAL, m_scroll.y, client.cy, zoomed ? area.cy : 0);
}

void CPreviewViewEx::PagesChanged()
{
    UpdateScrollBars();
    Refresh(false);
    if (CMainFrame* frame = CMainFrame::GetMainFrame())
        frame->SetMessagePaneText(m_pages.GetStatusText());
}

void CPreviewViewEx::ResetPrinterDC(int printKind)
{
    // Taken before the printer is set and put back afterwards, so the preview stays on its page. A
    // current page below the first one is raised to it.
    const UINT first = std::max(m_pages.GetCurrentPage(), m_pages.GetMinPage());
    m_pages.SetPrinter(m_pages.GetPrinter(), printKind);
    m_pages.SetCurrentPage(first);
    PagesChanged();
}

void CPreviewViewEx::PrintFromPreview()
{
    CWinAppEx* app = GetWinAppEx();
    CMainFrame* frame = CMainFrame::GetMainFrame();
    if (!app || !frame)
        return;
    app->m_printFromPreview = 1;
    // Read before ClosePreview, after which the view may be gone. It is the preview's whole page
    // range, not the page on show.
    app->m_previewFirstPage = int(m_pages.GetMinPage());
    app->m_previewLastPage = int(m_pages.GetMaxPage());
    ClosePreview();
    // File Print runs once the preview has gone; the flag ends with it.
    frame->CallAfter([frame, app] {
        frame->ExecuteCommand(ID_FILE_PRINT);
        app->m_printFromPreview = 0;
    });
}

void CPreviewViewEx::ClosePreview()
{
    // Closing can be asked for again while it is under way; the flag, set before OnClosing, makes
    // the second call do nothing.
    if (m_closing)
        return;
    m_closing = true;
    OnClosing();
    if (CMainFrame* frame = CMainFrame::GetMainFrame())
        frame->EndPreview();
}

void CPreviewViewEx::OnWheel(wxMouseEvent& event)
{
    if (m_pages.OnMouseWheel(event.GetWheelRotation()) != 0)
        PagesChanged();
}

void CPreviewViewEx::OnKey(wxKeyEvent& event)
{
    bool changed = false;
    switch (event.GetKeyCode()) {
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        changed = m_pages.NextPage();
        break;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        changed = m_pages.PriorPage();
        break;
    case WXK_HOME:
        m_pages.SetZoom(CPreviewPages::ZOOM_OUT);
        m_pages.FirstPage();
        changed = true;
        break;
    case WXK_END:
        m_pages.SetZoom(CPreviewPages::ZOOM_OUT);
        m_pages.LastPage();
        changed = true;
        break;
    case WXK_DOWN:
    case WXK_UP: {
        // Zoomed out, the arrows turn pages. Otherwise they scroll by 40 pixels, and PagesChanged
        // limits the result: Up from 20 gives -20, which becomes 0.
        if (m_pages.GetZoom() == CPreviewPages::ZOOM_OUT) {
            changed = event.GetKeyCode() == WXK_DOWN ? m_pages.NextPage() : m_pages.PriorPage();
            break;
        }
        m_scroll.y += event.GetKeyCode() == WXK_DOWN ? 40 : -40;
        changed = true;
        break;
    }
    case WXK_ESCAPE:
        ClosePreview();
        // Returns without touching m_pages, since ClosePreview may have ended the view.
        return;
    default:
        event.Skip();
        return;
    }
    if (changed)
        PagesChanged();
}

void CPreviewViewEx::OnSize(wxSizeEvent& event)
{
    // A larger window allows less scrolling, so the offset is limited again before the repaint.
    UpdateScrollBars();
    Refresh(false);
    event.Skip();
}

void CPreviewViewEx::OnScroll(wxScrollWinEvent& event)
{
    const bool vertical = event.GetOrientation() == wxVERTICAL;
    // A reference into m_scroll, so the changes below move the view's offset directly.
    int& at = vertical ? m_scroll.y : m_scroll.x;
    const CSize client = ClientPixels();
    const int pageStep = vertical ? client.cy : client.cx;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_LINEUP)
        at -= 40;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        at += 40;
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        at -= pageStep;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        at += pageStep;
    else if (type == wxEVT_SCROLLWIN_TOP)
        at = 0;
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        at = 1 << 30;
    else
        at = event.GetPosition();
    // Limits the offset and moves the thumb to match. The page has not changed, so the status text
    // is left alone.
    UpdateScrollBars();
    Refresh(false);
}
