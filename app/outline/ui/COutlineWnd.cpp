/*
 * Hosts one outline view in a wx window: toolkit events become calls on the view, and the view's
 * requests to repaint, scroll, capture the mouse or show a tip become toolkit calls. The view
 * counts in device pixels and wx in logical ones, so positions are multiplied by Scale() on the
 * way in and divided by it on the way out. Command keys and menu picks go to the main frame by id,
 * and BindCommands registers the handlers that pass such ids to the view. Four timers drive the
 * caret blink, auto-scrolling, hovering and the tip's expiry. The view is made first in the
 * constructor, because most handlers use it without a check.
 */
#include "app/outline/ui/COutlineWnd.h"

#include "app/schedule/CScheduleView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandMenus.h"
#include "app/ui/DragCursors.h"
#include "app/ui/CMyTabView.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/ToolbarBitmaps.h"
#include "document/CTaviDoc.h"
#include "platform/ui/WxStrings.h"
#include "resources/CommandIds.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/tipwin.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <cmath>

namespace {

// All four timers have this window as their owner, so OnTimer tells them apart by these ids.
enum { TIMER_BLINK = 1, TIMER_AUTOSCROLL = 2, TIMER_HOVER = 3, TIMER_TIP = 4 };

// A hand over a grip, the drop cursor while a drop place shows, no entry without one.
const wxCursor& CursorOf(int shape)
{
    // Local statics are built at the first call, when the toolkit is already running, and the
    // references returned stay valid afterwards.
    static const wxCursor grip(wxCURSOR_HAND);
    static const wxCursor ibeam(wxCURSOR_IBEAM);
    static const wxCursor arrow(wxCURSOR_ARROW);
    switch (shape) {
    case OUTLINE_CURSOR_GRIP: return grip;
    case OUTLINE_CURSOR_DROP: return DragCursor(DRAG_CURSOR_DROP);
    case OUTLINE_CURSOR_NO_DROP: return DragCursor(DRAG_CURSOR_NONE);
    case OUTLINE_CURSOR_IBEAM: return ibeam;
    default: return arrow;
    }
}

// The toolkit's keys as the view knows them; 0 for one it has no use for.
int KeyOf(int wxKey)
{
    switch (wxKey) {
    case WXK_BACK: return OK_BACK;
    case WXK_TAB: return OK_TAB;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return OK_RETURN;
    case WXK_SHIFT: return OK_SHIFT;
    case WXK_CONTROL: return OK_CONTROL;
    case WXK_ESCAPE: return OK_ESCAPE;
    case WXK_PAGEUP: return OK_PRIOR;
    case WXK_PAGEDOWN: return OK_NEXT;
    case WXK_END: return OK_END;
    case WXK_HOME: return OK_HOME;
    case WXK_LEFT: return OK_LEFT;
    case WXK_UP: return OK_UP;
    case WXK_RIGHT: return OK_RIGHT;
    case WXK_DOWN: return OK_DOWN;
    case WXK_INSERT: return OK_INSERT;
    case WXK_DELETE: return OK_DELETE;
    case WXK_F2: return OK_F2;
    case WXK_F3: return OK_F3;
    // wx reports letter keys in key-down events by their capital, so Ctrl+F arrives as 'F' with or
    // without Shift. Digits, punctuation and the other function keys give 0.
    default: return wxKey >= 'A' && wxKey <= 'Z' ? wxKey : 0;
    }
}

} // namespace

COutlineWnd::COutlineWnd(wxWindow* parent, CTaviDoc* doc, const Factory& make)
    : CWxView(parent, doc, wxWANTS_CHARS | wxVSCROLL), m_blink(this, TIMER_BLINK), m_autoScroll(this, TIMER_AUTOSCROLL),
      m_hover(this, TIMER_HOVER), m_tipTimer(this, TIMER_TIP)
{
    // doc must not be null. The view receives this window while its constructor is still running,
    // before any handler is bound.
    m_view = make(*doc, *this);
    SetName(m_view->GetViewClassName());
    Bind(wxEVT_KEY_DOWN, &COutlineWnd::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &COutlineWnd::OnKeyUp, this);
    Bind(wxEVT_CHAR, &COutlineWnd::OnChar, this);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_MOTION,
                             wxEVT_LEAVE_WINDOW})
        Bind(type, &COutlineWnd::OnMouse, this);
    // wx requires a window that captures the mouse to handle the loss of it. The drag is cancelled
    // before the simulated button release, so that release does not arrive with the drag still on.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        m_view->CancelDrag();
        m_view->OnLButtonUp(CPoint());
    });
    Bind(wxEVT_SET_CURSOR, &COutlineWnd::OnSetCursor, this);
    for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                             wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                             wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &COutlineWnd::OnScrollWin, this);
    Bind(wxEVT_CONTEXT_MENU, &COutlineWnd::OnContextMenu, this);
    Bind(wxEVT_SET_FOCUS, &COutlineWnd::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &COutlineWnd::OnKillFocus, this);
    Bind(wxEVT_TIMER, &COutlineWnd::OnTimer, this);
    // The toolkit sends size events on every allocation, and when the scroll bar comes
    // or goes; only a new size of the window ends the edit.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        // GetSize includes the scroll bar, so a bar that comes or goes changes the client area but
        // not this size, and takes the lighter branch below.
        const wxSize size = GetSize();
        if (size != m_lastSize) {
            m_lastSize = size;
            m_view->OnSize();
        } else {
            m_view->UpdateScrollBars();
            m_view->RefreshCaret();
            Refresh(false);
        }
        e.Skip();
    });
    Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
        if (e.IsShown()) {
            m_view->OnShow();
            Refresh(false);
        }
        e.Skip();
    });
    BindCommands();
    m_view->OnInitialUpdate();
    m_blink.Start(500);
    // Only the strip board has hover handling, so other views are spared a timer that fires every
    // 50 ms.
    if (dynamic_cast<CScheduleView*>(m_view.get()))
        m_hover.Start(50);
}

COutlineWnd::~COutlineWnd()
{
    // Comes first because an open tip holds the address of m_tip, which is about to go away.
    HideTip();
    m_blink.Stop();
    m_autoScroll.Stop();
    m_hover.Stop();
    if (m_view)
        m_view->OnDestroy();
}

// ---- commands

void COutlineWnd::BindCommands()
{
    // The ids are read once, at construction, so a command the view would list only later gets no
    // handler.
    for (UINT id : m_view->GetCommandIds()) {
        OnCommand(id, [this, id] {
            m_view->RunCommand(id);
            Refresh(false);
        });
        // The qualified name is needed because this class's own OnUpdate, which takes hints, hides
        // the one that registers a command's state handler.
        CCmdTarget::OnUpdate(id, [this, id](CCmdUI& ui) {
            COMMAND_STATE state;
            CString text;
            if (!m_view->GetCommandState(id, state, &text)) {
                ui.Enable(false);
                return;
            }
            ui.Enable(state.enabled);
            ui.SetCheck(state.check);
            // An empty text leaves the command's caption as it is.
            if (!text.IsEmpty())
                ui.SetText(text);
        });
    }
}

void COutlineWnd::AddTool(wxToolBar* strip, UINT id, const char* tip)
{
    CMainFrame* frame = CMainFrame::GetMainFrame();
    // Without a frame there is no id table, and wxID_ANY lets the toolkit choose an id that stands
    // for no command.
    const int wxId = frame ? frame->GetIds().ToWx(id) : wxID_ANY;
    strip->AddTool(wxId, ToWx(tip), ToolbarBitmap(id, strip->GetContentScaleFactor()), ToWx(tip));
}

// ---- painting and hints

void COutlineWnd::OnDraw(CDC& dc) { m_view->OnDraw(dc); }

void COutlineWnd::OnUpdate(const void* sender, LPARAM hint, void* object)
{
    // The check lets a hint pass without effect while there is no view, as before the factory has
    // returned.
    if (m_view)
        m_view->OnUpdate(sender, int(hint), object);
}

// ---- IOutlineWindow

CSize COutlineWnd::GetClientArea() const
{
    const wxSize s = wxWindow::GetClientSize();
    // Rounds to the nearest pixel: at scale 1.5 a width of 801 gives 1201.5 and so 1202.
    return CSize(int(std::lround(s.x * Scale())), int(std::lround(s.y * Scale())));
}

int COutlineWnd::GetWindowWidth() const { return int(std::lround(GetSize().x * Scale())); }

DEVICE_CAPS COutlineWnd::GetScreenCaps() const
{
    const CSize size = GetClientArea();
    // The size is kept at 1 by 1 or more for a window not laid out yet. The resolution follows the
    // scale, so 1.5 gives 144 dots per inch.
    return ScreenCaps(std::max(int(size.cx), 1), std::max(int(size.cy), 1), int(std::lround(96 * Scale())));
}

bool COutlineWnd::HasFocus() const { return wxWindow::HasFocus(); }

CPoint COutlineWnd::ToDevice(const wxPoint& p) const
{
    return CPoint(int(std::lround(p.x * Scale())), int(std::lround(p.y * Scale())));
}

void COutlineWnd::InvalidateRect(const CRect& r)
{
    const double s = Scale();
    // Rounds outwards so that no edge pixel is missed: at scale 1.5 the device span 10 to 20
    // becomes 6 to 14.
    const int left = int(std::floor(r.left / s)), top = int(std::floor(r.top / s));
    const int right = int(std::ceil(r.right / s)), bottom = int(std::ceil(r.bottom / s));
    if (right > left && bottom > top)
        RefreshRect(wxRect(left, top, right - left, bottom - top), false);
}

void COutlineWnd::ScrollContent(int dy)
{
    const int logical = int(std::lround(dy / Scale()));
    // A move that rounds to nothing cannot be made by shifting, and one of a client height or more
    // leaves nothing to keep, so both repaint everything.
    if (logical == 0 || std::abs(logical) >= wxWindow::GetClientSize().y) {
        Refresh(false);
        return;
    }
    ScrollWindow(0, logical);
}

void COutlineWnd::SetScrollBar(int max, int page, int position)
{
    // The size handler has the view update its scroll bars, and a bar that comes or goes sends
    // size events again. Stopping at unchanged values keeps the two from feeding each other.
    if (max == m_scrollMax && page == m_scrollPage && position == m_scrollPos)
        return;
    m_scrollMax = max;
    m_scrollPage = page;
    m_scrollPos = position;
    // max is the last position, while wx wants a count: 0 to 99 is a range of 100.
    SetScrollbar(wxVERTICAL, position, page, max + 1);
}

void COutlineWnd::SetCapture(bool on)
{
    // wx expects captures and releases to pair up, so repeated requests for the same state are
    // dropped.
    if (on && !wxWindow::HasCapture())
        CaptureMouse();
    else if (!on && wxWindow::HasCapture())
        ReleaseMouse();
}

bool COutlineWnd::HasCapture() const { return wxWindow::HasCapture(); }

void COutlineWnd::SetCursorShape(int shape) { SetCursor(CursorOf(shape)); }

int COutlineWnd::GetPaneIndex() const
{
    CMainFrame* frame = CMainFrame::GetMainFrame();
    CMyTabView* tabs = CMyTabView::OfView(this);
    // Returns 1 also when the frame, the tab view or the splitter is not there.
    return frame && tabs && frame->GetPrimarySplitter() && frame->GetPrimarySplitter()->GetRow(0) == tabs ? 0 : 1;
}

void COutlineWnd::ShowTip(const CPoint& at, const CString& title, const CString& body)
{
    HideTip();
    const wxPoint screen = ClientToScreen(wxPoint(int(at.x / Scale()), int(at.y / Scale())));
    CString text = title + "\n\n" + body;
    // wxTipWindow can close by itself, for instance on a click; given the address of m_tip, it
    // sets the pointer to null then, so HideTip never touches a dead window.
    m_tip = new wxTipWindow(this, ToWx(text), 600, &m_tip);
    // The tip stands above the point, its bottom edge on it, but never starts above the screen's
    // top: a point at 100 with a tip 140 high gives 0.
    m_tip->Move(screen.x, std::max(0, screen.y - m_tip->GetSize().y));
    m_tipTimer.StartOnce(90000);
}

void COutlineWnd::HideTip()
{
    m_tipTimer.Stop();
    if (m_tip) {
        // Detached before closing, because the window may be destroyed later and would then clear
        // m_tip, which may already hold a newer tip or no longer exist.
        m_tip->SetTipWindowPtr(nullptr);
        m_tip->Close();
        m_tip = nullptr;
    }
}

// ---- input

void COutlineWnd::OnKeyDown(wxKeyEvent& event)
{
    const int key = KeyOf(event.GetKeyCode());
    const bool shift = event.ShiftDown(), ctrl = event.ControlDown(), alt = event.AltDown();
    if (key == 0) {
        event.Skip();
        return;
    }
    // Keys that stand for commands go through the frame's gate.
    if (const UINT command = m_view->GetKeyCommand(key, shift, ctrl, alt)) {
        if (CMainFrame* frame = CMainFrame::GetMainFrame())
            frame->ExecuteCommand(command);
        else
            m_view->RunCommand(command);
        Refresh(false);
        return;
    }
    // Letters and Alt combinations are not offered to the view here. Skipping the event is what
    // lets wx go on to send the character event, through which typed text reaches OnChar.
    if (alt || (key >= 'A' && key <= 'Z') || !m_view->OnKeyDown(key, shift, ctrl))
        event.Skip();
}

void COutlineWnd::OnKeyUp(wxKeyEvent& event)
{
    // Unlike a key-down, a release the table does not know is still passed on, with the toolkit's
    // own code.
    if (const int key = KeyOf(event.GetKeyCode()))
        m_view->OnKeyUp(key);
    else
        m_view->OnKeyUp(event.GetKeyCode());
    event.Skip();
}

void COutlineWnd::OnChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // Lets through codes 32 to 255 except 127 (Delete). Return at 13 and the toolkit's special
    // keys above 255 are skipped, as are Ctrl and Alt combinations.
    if (code < 32 || code > 255 || code == 127 || event.ControlDown() || event.AltDown()) {
        event.Skip();
        return;
    }
    if (!m_view->OnChar(code, event.ShiftDown()))
        event.Skip();
}

void COutlineWnd::OnMouse(wxMouseEvent& event)
{
    const CPoint p = ToDevice(event.GetPosition());
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        SetFocus();
        m_view->OnLButtonDown(p, event.ShiftDown());
    } else if (type == wxEVT_LEFT_UP) {
        m_view->OnLButtonUp(p);
    } else if (type == wxEVT_LEFT_DCLICK) {
        m_view->OnLButtonDblClk(p);
    } else if (type == wxEVT_RIGHT_DOWN) {
        SetFocus();
        m_view->OnRButtonDown(p);
    } else if (type == wxEVT_MOTION) {
        if (auto* board = dynamic_cast<CScheduleView*>(m_view.get()))
            board->OnHoverMove(p);
        m_view->OnMouseMove(p, event.LeftIsDown());
        // Asked after the move has been handled, so the shape reflects any drag state the move has
        // changed.
        SetCursorShape(m_view->GetCursorAt(p));
    }
    event.Skip();
}

void COutlineWnd::OnSetCursor(wxSetCursorEvent& event)
{
    event.SetCursor(CursorOf(m_view->GetCursorAt(ToDevice(wxPoint(event.GetX(), event.GetY())))));
}

void COutlineWnd::OnScrollWin(wxScrollWinEvent& event)
{
    if (event.GetOrientation() != wxVERTICAL) {
        event.Skip();
        return;
    }
    const wxEventType type = event.GetEventType();
    // Stays in force for thumb tracking and thumb release, the two bound event types not tested
    // below; the position passed to OnScroll tells where the thumb is.
    int code = COutlineView::SB_THUMB;
    if (type == wxEVT_SCROLLWIN_LINEUP)
        code = COutlineView::SB_LINE_UP;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        code = COutlineView::SB_LINE_DOWN;
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        code = COutlineView::SB_PAGE_UP;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        code = COutlineView::SB_PAGE_DOWN;
    else if (type == wxEVT_SCROLLWIN_TOP)
        code = COutlineView::SB_TOP;
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        code = COutlineView::SB_BOTTOM;
    m_view->OnScroll(code, event.GetPosition());
}

bool COutlineWnd::ScrollLines(int lines)
{
    // Positive counts scroll down. Zero moves nothing, yet the call still reports the request as
    // handled.
    if (lines > 0)
        m_view->ScrollDown(lines);
    else if (lines < 0)
        m_view->ScrollUp(-lines);
    return true;
}

// ---- context menu

std::vector<UINT> COutlineWnd::GetContextMenuCommands()
{
    // The menu on the current row, as a right click there would show it.
    std::vector<UINT> ids;
    CRect row;
    // Kept when there is no current element or it has no rectangle. Otherwise the point is the
    // middle of its row: 40 to 60 gives y 50.
    CPoint at(100, 5);
    if (CElement* current = m_view->GetCurrentElement(); current && m_view->GetElementRect(current, row, false))
        at = CPoint(row.left + 100, (row.top + row.bottom) / 2);
    // Entries with id 0 stand for no command and are left out.
    for (const MENU_ITEM& item : m_view->BuildContextMenu(at))
        if (item.id)
            ids.push_back(item.id);
    return ids;
}

void COutlineWnd::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint p = event.GetPosition();
    CPoint device;
    // wx gives this position when the menu was asked for from the keyboard; otherwise the position
    // is in screen coordinates and must be made relative to the window.
    if (p == wxDefaultPosition) {
        // The menu key: on the current row.
        CRect row;
        if (CElement* current = m_view->GetCurrentElement(); current && m_view->GetElementRect(current, row, false))
            device = CPoint(row.left + 100, (row.top + row.bottom) / 2);
    } else {
        device = ToDevice(ScreenToClient(p));
    }
    ShowContextMenuAt(device);
}

void COutlineWnd::ShowContextMenuAt(const CPoint& device)
{
    CMainFrame* frame = CMainFrame::GetMainFrame();
    // A pick can only be run through the frame, and a menu must not open in the middle of a drag.
    if (!frame || m_view->GetDragMode() != DRAG_NONE)
        return;
    m_lastMenu = m_view->BuildContextMenu(device);
    wxMenu menu;
    FillContextMenu(menu, m_lastMenu);
    CCommandIdTable& ids = frame->GetIds();
    // Waits until the menu closes and returns wxID_NONE when nothing was picked. Any other result
    // is a toolkit id, which the frame's table turns back into a command id.
    const int picked = GetPopupMenuSelectionFromUser(menu, wxPoint(int(device.x / Scale()), int(device.y / Scale())));
    if (picked != wxID_NONE)
        frame->ExecuteCommand(ids.FromWx(picked));
    Refresh(false);
}

// ---- focus and timers

void COutlineWnd::OnFocus(wxFocusEvent& event)
{
    m_view->OnSetFocus();
    // Runs only while the window has the focus; OnKillFocus stops it.
    m_autoScroll.Start(100);
    if (CMainFrame* frame = CMainFrame::GetMainFrame())
        frame->SetActiveView(this);
    // Focus events must be skipped so that the toolkit's own focus handling still takes place.
    event.Skip();
}

void COutlineWnd::OnKillFocus(wxFocusEvent& event)
{
    m_autoScroll.Stop();
    m_view->OnKillFocus();
    HideTip();
    event.Skip();
}

void COutlineWnd::OnTimer(wxTimerEvent& event)
{
    switch (event.GetId()) {
    case TIMER_BLINK: m_view->ToggleCaretBlink(); break;
    case TIMER_AUTOSCROLL: m_view->OnAutoScrollTimer(); break;
    case TIMER_HOVER:
        if (auto* board = dynamic_cast<CScheduleView*>(m_view.get()))
            board->OnHoverTimer();
        break;
    case TIMER_TIP: HideTip(); break;
    default: break;
    }
}
