// CSinglePageWnd: the window of a single-page view (charts, relations graph, timeline).
// It owns the headless view, hands it its size and paints, its mouse, keys and scroll
// bar, follows whether its tab is shown, binds the view's commands to the program's
// routing and opens the page preview (Ctrl+P), which prints and exports the one page
// through the view's own drawing.
#pragma once

#include "platform/ui/CWxView.h"
#include "reports/CSinglePageView.h"

#include <memory>

class CTaviDoc;
class wxMouseEvent;
class wxKeyEvent;

class CSinglePageWnd : public CWxView, public ISinglePageWindow {
public:
    CSinglePageWnd(wxWindow* parent, CTaviDoc* doc, std::unique_ptr<CSinglePageView> view, long style = 0);
    ~CSinglePageWnd() override;

    CSinglePageView& GetView() { return *m_view; }
    void OnDraw(CDC& dc) override;
    void OnUpdate(const void* sender, LPARAM hint, void* object) override;
    using CCmdTarget::OnUpdate;
    CString GetStatusText() const override;
    std::vector<UINT> GetContextMenuCommands() override;
    // Opens the page preview of the view.
    void OpenPreview();

    // ---- ISinglePageWindow
    void InvalidatePage() override { Refresh(false); }
    void PostToWindow(std::function<void()> call) override;
    void CaptureMouse(bool capture) override;
    void SetVerticalScroll(int pos, int maximum, int page) override;
    void ActivateViewClass(const char* viewClass) override;
    bool IsWindowVisible() const override { return IsShownOnScreen(); }

private:
    void BindInput();
    void BindViewCommands();
    void OnMouse(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);
    void ShowContextMenu();

    CTaviDoc* m_doc;
    std::unique_ptr<CSinglePageView> m_view;
    bool m_shown = false;
};
