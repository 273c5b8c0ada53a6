// COutlineWnd: the window of an outline view (the step view, the chrono view, the strip
// board). It owns the view's headless COutlineView, is the document's view of it, and
// forwards everything: paints through CDC, keys, the mouse, the scroll bar, focus, timers
// (the caret's blink, the drag's auto-scroll, the strip board's hover) and commands, which
// it binds from the view's own table. Device units are physical pixels; the toolkit's
// coordinates are scaled by the content scale on the way in.
#pragma once

#include "app/outline/COutlineView.h"
#include "platform/ui/CWxView.h"

#include <wx/timer.h>

#include <functional>
#include <memory>

class CTaviDoc;
class wxTipWindow;
class wxToolBar;

class COutlineWnd : public CWxView, public IOutlineWindow {
public:
    using Factory = std::function<std::unique_ptr<COutlineView>(CTaviDoc&, IOutlineWindow&)>;
    COutlineWnd(wxWindow* parent, CTaviDoc* doc, const Factory& make);
    ~COutlineWnd() override;

    COutlineView& GetOutline() const { return *m_view; }

    // ---- CWxView
    void OnDraw(CDC& dc) override;
    void OnUpdate(const void* sender, LPARAM hint, void* object) override;
    CString GetStatusText() const override { return m_view->GetStatusText(); }
    std::vector<UINT> GetContextMenuCommands() override;
    bool ScrollLines(int lines) override;

    // ---- IOutlineWindow
    CSize GetClientArea() const override;
    int GetWindowWidth() const override;
    DEVICE_CAPS GetScreenCaps() const override;
    bool HasFocus() const override;
    bool IsVisible() const override { return IsShownOnScreen(); }
    void InvalidateRect(const CRect& rect) override;
    void InvalidateAll() override { Refresh(false); }
    void ScrollContent(int dy) override;
    void UpdateNow() override { Update(); }
    void SetScrollBar(int max, int page, int position) override;
    void SetCapture(bool on) override;
    bool HasCapture() const override;
    void SetCursorShape(int shape) override;
    void TakeFocus() override { SetFocus(); }
    const void* GetSender() const override { return static_cast<const CView*>(this); }
    int GetPaneIndex() const override;
    int GetDoubleClickTime() const override { return 500; }
    void ShowTip(const CPoint& at, const CString& title, const CString& body) override;
    void HideTip() override;
    bool IsTipShown() const override { return m_tip != nullptr; }

    // The entries of the last context menu shown (tests read them).
    const std::vector<MENU_ITEM>& GetLastContextMenu() const { return m_lastMenu; }
    void ShowContextMenuAt(const CPoint& device);

protected:
    // The strip's tools of the view (after Help): one system command each.
    void AddTool(wxToolBar* strip, UINT id, const char* tip);
    double Scale() const { return GetContentScaleFactor(); }
    CPoint ToDevice(const wxPoint& p) const;

private:
    void BindCommands();
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnSetCursor(wxSetCursorEvent& event);
    void OnScrollWin(wxScrollWinEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnTimer(wxTimerEvent& event);

    std::unique_ptr<COutlineView> m_view;
    wxTimer m_blink;
    wxTimer m_autoScroll;
    wxTimer m_hover;
    wxTimer m_tipTimer;
    wxTipWindow* m_tip = nullptr;
    std::vector<MENU_ITEM> m_lastMenu;
    int m_scrollMax = -1, m_scrollPage = -1, m_scrollPos = -1;
    wxSize m_lastSize;
};
