/*
 * Puts a wxWidgets window around a headless page view: events go in as plain points, key codes and
 * small integers, and the view's requests for repainting, mouse capture, scrolling and tab
 * switching come back out. The constructor links the two, binds input and commands and then gives
 * the view its first update; the destructor lets the view finish before it cuts the link. The
 * client size is handed over on each resize and again before each paint, so drawing works with the
 * current area.
 */
#include "reports/ui/CSinglePageWnd.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CommandMenus.h"
#include "document/CTaviDoc.h"
#include "reports/ui/CPagePreviewView.h"
#include "resources/CommandIds.h"

#include <wx/bookctrl.h>
#include <wx/scrolbar.h>

CSinglePageWnd::CSinglePageWnd(wxWindow* parent, CTaviDoc* doc, std::unique_ptr<CSinglePageView> view, long style)
    : CWxView(parent, doc, style | wxWANTS_CHARS), m_doc(doc), m_view(std::move(view))
{
    SetName(m_view->GetViewClassName());
    // With this style wx does not erase the background before a paint, which avoids flicker but
    // leaves the view's drawing to cover the whole client area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Linked before the first update below, so the view can already call back to its window from
    // there.
    m_view->SetWindow(this);
    BindInput();
    BindViewCommands();
    // Whether the tab is in front: the host's show notices and the notebook's page changes.
    auto shownChanged = [this](bool shown) {
        // Two sources report visibility, so the same state may arrive twice; a show notice and a
        // page change that both say true give one OnShow(true).
        if (shown == m_shown)
            return;
        m_shown = shown;
        m_view->OnShow(shown);
    };
    if (wxWindow* host = GetParent()) {
        host->Bind(wxEVT_SHOW, [this, shownChanged](wxShowEvent& event) {
            // The event speaks for the host alone. IsShownOnScreen also asks the ancestors, so a
            // host shown inside a hidden parent counts as not shown.
            shownChanged(event.IsShown() && IsShownOnScreen());
            event.Skip();
        });
        if (auto* tabs = dynamic_cast<wxBookCtrlBase*>(host->GetParent()))
            tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [host, tabs, shownChanged](wxBookCtrlEvent& event) {
                // The notebook reports changes between any two tabs; the comparison gives false
                // once another page is in front.
                shownChanged(tabs->GetCurrentPage() == host);
                event.Skip();
            });
    }
    m_view->OnInitialUpdate();
}

CSinglePageWnd::~CSinglePageWnd()
{
    // The view's worker (if any) is joined before the window goes.
    m_view->OnDestroy();
    // The view object outlives this body, as a member, and must not keep a pointer to a window
    // that is going away.
    m_view->SetWindow(nullptr);
    // wx asserts when a window is destroyed while it still holds the mouse capture.
    if (HasCapture())
        ReleaseMouse();
}

void CSinglePageWnd::OnDraw(CDC& dc)
{
    const wxSize size = GetClientSize();
    m_view->SetClientSize(CSize(size.x, size.y));
    m_view->OnDraw(dc);
}

void CSinglePageWnd::OnUpdate(const void* sender, LPARAM hint, void* object)
{
    m_view->OnUpdate(sender, int(hint), object);
}

CString CSinglePageWnd::GetStatusText() const
{
    // The pointer is read at the time of the call and may lie outside the window, so the view can
    // get negative coordinates.
    const wxPoint p = ScreenToClient(wxGetMousePosition());
    return m_view->GetStatusText(CPoint(p.x, p.y));
}

std::vector<UINT> CSinglePageWnd::GetContextMenuCommands()
{
    std::vector<UINT> ids;
    // Separators have id 0 and are left out here; ShowContextMenu keeps them.
    for (const CSinglePageView::MENU_ITEM& item : m_view->GetContextMenu())
        if (item.id)
            ids.push_back(item.id);
    for (const MENU_ENTRY& e : ViewSwitchMenu(true))
        if (e.id)
            ids.push_back(e.id);
    return ids;
}

void CSinglePageWnd::ShowContextMenu()
{
    std::vector<MENU_ENTRY> entries;
    for (const CSinglePageView::MENU_ITEM& item : m_view->GetContextMenu())
        entries.push_back({item.id, item.text});
    AddViewContextMenuItems(entries);
    TrackCommandMenu(this, entries);
}

void CSinglePageWnd::OpenPreview() { PreviewSinglePage(*m_doc, *m_view); }

// CallAfter queues the call for the event loop, so it runs later on the GUI thread even when
// another thread posts it.
void CSinglePageWnd::PostToWindow(std::function<void()> call) { CallAfter(std::move(call)); }

void CSinglePageWnd::CaptureMouse(bool capture)
{
    // wx asserts on a release without a capture, so the current state is checked and repeated
    // calls do nothing.
    if (capture && !HasCapture())
        wxWindow::CaptureMouse();
    else if (!capture && HasCapture())
        ReleaseMouse();
}

void CSinglePageWnd::SetVerticalScroll(int pos, int maximum, int page)
{
    // The range is never smaller than the thumb: maximum 300 with page 500 gives range 500, which
    // leaves nothing to scroll.
    SetScrollbar(wxVERTICAL, pos, page, std::max(maximum, page));
}

void CSinglePageWnd::ActivateViewClass(const char* viewClass)
{
    if (CMainFrame* frame = CMainFrame::GetMainFrame())
        frame->ActivateViewTab(viewClass);
}

// ---- input

void CSinglePageWnd::BindInput()
{
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOTION})
        Bind(type, &CSinglePageWnd::OnMouse, this);
    Bind(wxEVT_KEY_DOWN, &CSinglePageWnd::OnKey, this);
    // wx requires a handler for this event in a window that captures the mouse. The lost capture
    // ends a drag like a button release, at a point outside the client area.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_view->OnLButtonUp(CPoint(-1, -1)); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        const wxSize size = GetClientSize();
        m_view->SetClientSize(CSize(size.x, size.y));
        Refresh(false);
        event.Skip();
    });
    // The position has a meaning for the two thumb events; the line and page steps are told apart
    // by the kind alone.
    auto scroll = [this](int kind) {
        return [this, kind](wxScrollWinEvent& event) { m_view->OnVScroll(kind, event.GetPosition()); };
    };
    Bind(wxEVT_SCROLLWIN_LINEUP, scroll(0));
    Bind(wxEVT_SCROLLWIN_LINEDOWN, scroll(1));
    Bind(wxEVT_SCROLLWIN_PAGEUP, scroll(2));
    Bind(wxEVT_SCROLLWIN_PAGEDOWN, scroll(3));
    Bind(wxEVT_SCROLLWIN_THUMBTRACK, scroll(5));
    Bind(wxEVT_SCROLLWIN_THUMBRELEASE, scroll(4));
    Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) {
        // Only the direction counts: rotation 120 or 240 is one line up, -120 one line down.
        m_view->OnVScroll(event.GetWheelRotation() > 0 ? 0 : 1, 0);
    });
}

void CSinglePageWnd::OnMouse(wxMouseEvent& event)
{
    const CPoint p(event.GetX(), event.GetY());
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        // Button events are not skipped below, so wx does not set the focus by itself, and without
        // it the keys would go elsewhere.
        SetFocus();
        m_view->OnLButtonDown(p);
    } else if (type == wxEVT_LEFT_UP) {
        m_view->OnLButtonUp(p);
    } else if (type == wxEVT_LEFT_DCLICK) {
        m_view->OnLButtonDblClk(p);
    } else if (type == wxEVT_RIGHT_DOWN) {
        SetFocus();
        m_view->OnRButtonDown(p);
    } else if (type == wxEVT_RIGHT_UP) {
        // The menu waits for the release, when the view has already handled the press at that
        // point.
        ShowContextMenu();
    } else if (type == wxEVT_MOTION) {
        m_view->OnMouseMove(p);
    }
    event.Skip(type == wxEVT_MOTION);
}

void CSinglePageWnd::OnKey(wxKeyEvent& event)
{
    // 0 marks a key that the page does not take.
    int key = 0;
    switch (event.GetKeyCode()) {
    case WXK_LEFT: key = PK_LEFT; break;
    case WXK_RIGHT: key = PK_RIGHT; break;
    case WXK_UP: key = PK_UP; break;
    case WXK_DOWN: key = PK_DOWN; break;
    case WXK_ESCAPE: key = PK_ESCAPE; break;
    default: break;
    }
    // HasModifiers covers Ctrl and Alt but not Shift: Ctrl+Left passes on untouched, while
    // Shift+Left is offered to the view. A key the view declines passes on too.
    if (!key || event.HasModifiers() || !m_view->OnKey(key))
        event.Skip();
}

void CSinglePageWnd::BindViewCommands()
{
    for (const PAGE_COMMAND& c : m_view->GetCommands()) {
        // Captured by value, since the handlers run long after the loop's entry is gone.
        const UINT id = c.id;
        OnCommand(id, [this, id] { m_view->RunCommand(id); });
        CCmdTarget::OnUpdate(id, [this, id](CCmdUI& ui) {
            PAGE_CMD_UI state;
            m_view->UpdateCommand(id, state);
            state.ApplyTo(ui);
        });
    }
    OnCommand(ID_FILE_PRINT_PREVIEW, [this] { OpenPreview(); });
}
