// CWxView: the base of the program's custom-drawn views. It is a window, a view of the
// document and a command target. It registers with the document when built and leaves it
// when destroyed; a hint invalidates the window (a view never paints from the hint), and
// the paint handler draws through a CWxDC into OnDraw.
#pragma once

#include "platform/base/CDocument.h"
#include "platform/ui/CCmdTarget.h"

#include <wx/window.h>

#include <string>
#include <vector>

class CDC;
class wxToolBar;

class CWxView : public wxWindow, public CView, public CCmdTarget {
public:
    CWxView(wxWindow* parent, CDocument* doc, long style = 0);
    ~CWxView() override;

    void OnUpdate(const void* sender, LPARAM hint, void* object) override;
    // The window's name is its view class's name.
    const char* GetViewClassName() const override;
    bool IsViewVisible() const override { return IsShownOnScreen(); }
    // Draws the window's content; the DC's device units are physical pixels.
    virtual void OnDraw(CDC& dc) = 0;
    // The client size the paint's DC is made for; a view that keeps it answers without
    // asking the toolkit.
    virtual wxSize GetPaintSize() const { return GetClientSize(); }
    // The key hints the status bar shows while the view has the focus.
    CString GetStatusText() const override { return CString(); }
    // The commands of the context menu the view would show now (submenus' entries
    // included); a view without a context menu has none.
    virtual std::vector<UINT> GetContextMenuCommands() { return {}; }
    // The view's own tools on the strip above it (after Help); none in the base.
    virtual void AddStripTools(wxToolBar* /*strip*/) {}
    // During a paint: the rectangles the toolkit asks for (client coordinates; they do not
    // overlap); empty outside a paint or when the toolkit gives only their bounding box.
    const std::vector<wxRect>& GetPaintRects() const { return m_paintRects; }
    // Paints counted since creation (tests and the start-up probe read it).
    int GetPaintCount() const { return m_paints; }
    // Called once after the first paint (the start-up probe).
    static void SetFirstPaintHook(void (*hook)());

protected:
    // Gives the view a native window of its own (on X11; elsewhere nothing changes). The
    // toolkit then draws an invalidated part of the view from the view itself instead of
    // from the top-level window down through every container above it, which redraws their
    // backgrounds, frames and tabs under the view's rows first. For a view that repaints a
    // few rows at every key.
    void UseNativeWindow();

private:
    void OnPaint(wxPaintEvent& event);
    CDocument* m_doc;
    std::vector<wxRect> m_paintRects;
    int m_paints = 0;
    mutable std::string m_className;
};
