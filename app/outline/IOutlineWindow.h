// IOutlineWindow: what an outline view needs of the window that shows it. The view keeps
// every decision (rows, scrolling, hit tests, editing, keys, drags); the window gives it
// its size and focus, repaints and scrolls what the view asks, captures the mouse and
// shows cursors and tips. Tests put a recording window here.
#pragma once

#include "platform/base/CRect.h"
#include "platform/base/CString.h"
#include "platform/gdi/DeviceCaps.h"

// Cursors the view asks for: the window's own, the I-beam, and the program's drag
// cursors (224 over a grip, 226 while a drop place is shown, 1163 without one).
enum : int {
    OUTLINE_CURSOR_DEFAULT = 0,
    OUTLINE_CURSOR_IBEAM = 1,
    OUTLINE_CURSOR_GRIP = 224,
    OUTLINE_CURSOR_DROP = 226,
    OUTLINE_CURSOR_NO_DROP = 1163,
};

class IOutlineWindow {
public:
    virtual ~IOutlineWindow() = default;
    // The client area in device pixels, and the window's width with its frame.
    virtual CSize GetClientArea() const = 0;
    virtual int GetWindowWidth() const { return GetClientArea().cx; }
    // The screen the fonts are measured for.
    virtual DEVICE_CAPS GetScreenCaps() const { return ScreenCaps(); }
    virtual bool HasFocus() const = 0;
    virtual bool IsVisible() const = 0;
    virtual void InvalidateRect(const CRect& rect) = 0;
    virtual void InvalidateAll() = 0;
    // Moves the content by dy pixels (positive: down) and invalidates what comes into view.
    virtual void ScrollContent(int dy) = 0;
    // Paints what is invalid now.
    virtual void UpdateNow() = 0;
    // The vertical scroll bar: range 0 .. max, page size, thumb position.
    virtual void SetScrollBar(int max, int page, int position) = 0;
    virtual void SetCapture(bool on) = 0;
    virtual bool HasCapture() const = 0;
    virtual void SetCursorShape(int shape) = 0;
    virtual void TakeFocus() = 0;
    // Who the document knows as this view: the sender of its commands and hints.
    virtual const void* GetSender() const = 0;
    // 0 when the view stands in the first pane of the main splitter, 1 in any other.
    virtual int GetPaneIndex() const { return 0; }
    // The double-click time in milliseconds.
    virtual int GetDoubleClickTime() const { return 500; }
    // The strip board's pop-up tip: a title and a body at a client point; hidden again.
    virtual void ShowTip(const CPoint& /*at*/, const CString& /*title*/, const CString& /*body*/) {}
    virtual void HideTip() {}
    virtual bool IsTipShown() const { return false; }
    // Shows a context menu of the view's at a client point.
    virtual void ShowContextMenu(const CPoint& /*at*/) {}
};
