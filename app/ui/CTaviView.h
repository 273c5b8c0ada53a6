// CTaviView: the script view of the Script tab. It shows the document's paragraphs as the
// screen layout laid them out, one script line per line height, in the script font, with
// the caret; keys go to its CScriptEditor, which decides and edits, and the view repaints.
// The view scrolls by script lines (its top line).
#pragma once

#include "document/CScriptLineFinder.h"
#include "document/DocWindows.h"
#include "editor/CDrawPara.h"
#include "editor/CScriptEditor.h"
#include "editor/CViewHistory.h"
#include "platform/ui/CWxView.h"

#include <wx/timer.h>

#include <functional>
#include <vector>

class CTaviDoc;
class wxKeyEvent;
class wxMouseEvent;
class wxSizeEvent;
class wxTimerEvent;
class wxFocusEvent;
class wxScrollWinEvent;
class wxContextMenuEvent;
class wxSetCursorEvent;
class CMainFrame;

class CTaviView : public CWxView, public IScriptView, public IDrawView {
public:
    CTaviView(wxWindow* parent, CTaviDoc* doc);
    ~CTaviView() override;

    void OnDraw(CDC& dc) override;
    void OnUpdate(const void* sender, LPARAM hint, void* object) override;
    CString GetStatusText() const override { return m_editor.GetKeyHints(); }

    // IScriptView
    void OnScriptHint(const void* sender, int code, void* object) override;
    void OnParagraphRelaid(CParagraph* para, int lineDelta, int flag) override;
    void ActivateScriptView() override {}
    CParagraph* GetCaretParagraph(int& offset) const override;
    CParagraph* GetSelectionInParagraph(int& from, int& to) const override
    {
        return m_editor.GetSelectionInParagraph(from, to);
    }
    void HilightSet(CParagraph* para, int from, int to) override;
    void ReplaceSelection(int groupCode, const CString& text) override;
    void CaretSetPos(CParagraph* para, int offset) override;

    // IDrawView
    int GetTopLine() const override { return m_topLine; }
    int GetScrollWidth() const override;
    int GetClientWidth() const override { return ClientSize().GetWidth(); }
    wxSize GetPaintSize() const override { return ClientSize(); }
    bool HasViewFocus() const override { return HasFocus(); }
    bool GetSelectionRange(DocPos& from, DocPos& to) const override;
    DocPos GetCaretPosition() const override { return m_editor.GetCaret(); }
    // The range the renderer shows selected (ordered; empty positions: none).
    void SetDrawSelection(const DocPos& from, const DocPos& to);

    CScriptEditor& GetEditor() { return m_editor; }
    // The selection for the renderer: false without one; else its start and end (the end
    // is the first character after it) in document order.
    bool GetSelection(DocPos& start, DocPos& end) const;
    CDrawPara& GetRenderer() { return m_draw; }
    // The page layout's left margin (pixels) for the client width: the page centred, at
    // least 20 pixels from the left.
    int ComputePageMargin() const;
    int GetLineHeight() const { return m_lineHeight; }
    int GetLinesPerPage() const;
    // Scrolls by n script lines (negative upwards), kept within the script.
    void ScrollScriptLines(int n);
    // The main frame's wheel scrolls the view by script lines.
    bool ScrollLines(int lines) override;
    // Scrolls the least that brings the caret's line into sight.
    void ScrollToCaret();
    // Back (Alt+Left) and Forward (Alt+Right) through the tops the view was read at.
    void NavBack();
    void NavForward();
    // The first visible line as a script position.
    DocPos GetTopPosition() const;
    // The type box of the frame shows the current paragraph's type (disabled unless this
    // is the active view with the focus and enable is set).
    void UpdateTypeCombo(bool enable);

    // ---- commands and the context menu (CTaviView_Commands.cpp)
    // The context menu at a client point (the caret's line for the menu key).
    void ShowContextMenu(const wxPoint& client);
    // The entries of the last context menu shown (tests read them).
    const std::vector<MENU_ITEM>& GetLastContextMenu() const { return m_lastMenu; }
    std::vector<UINT> GetContextMenuCommands() override;
    // Asks for the text of the scene-number and extension commands (tests replace it):
    // false for Cancel.
    std::function<bool(const CString& caption, CString& text, const wxPoint& where)> askText;
    // In the page layout left or right of the page; elsewhere the 16 pixels at the left.
    bool IsInMargin(int x) const;
    // The horizontal scroll position (pixels; the page layout only).
    int GetScrollX() const { return m_scrollX; }
    void ScrollHorizontallyBy(int pixels);
    bool IsDragging() const { return m_dragging; }
    bool IsDropShown() const { return m_dropShown; }
    const DocPos& GetDropPosition() const { return m_drop; }

private:
    // The client size, asked of the toolkit once after each size event or scroll-bar
    // setting (the toolkit works it out anew at every call: a key asks it several times).
    wxSize ClientSize() const;
    void ForgetClientSize() { m_clientSize = wxSize(-1, -1); }
    // Find, Replace, special character, locked paragraph, paste text (CTaviView_Dialogs.cpp).
    void BindDialogCommands();
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDouble(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnScrollWin(wxScrollWinEvent& event);
    // The vertical scroll bar for the top line and the script's length (set on change).
    void UpdateScrollBar();
    void OnFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    // Script line under a client y, kept within the script.
    int LineAt(int y) const;
    void EnsureLayout();
    // The Revisions strip and the page-break button as tracking and the layout ask.
    void UpdateScriptTools();
    void AfterKey();
    // The screen font measured for the current layout (after a font or layout change).
    void EnsureScreenFont(CDC* dc);
    // Invalidates the device rows of script lines first..last (last -1: to the bottom).
    void RefreshLines(int first, int last);
    // The paragraph's rows, and with toEnd every row below them; the whole view for a
    // paragraph outside the script.
    void RefreshParagraphRows(CParagraph* para, bool toEnd);
    // ---- commands, context menu, margin and drag (CTaviView_Commands.cpp)
    void BindCommands();
    CMainFrame* GetMainFrame() const;
    void OnContextMenu(wxContextMenuEvent& event);
    // What the context menu depends on besides the caret: spelling, breakdown mode.
    CONTEXT_MENU_INPUT ContextMenuInput();
    void OnRightDown(wxMouseEvent& event);
    void OnSetCursor(wxSetCursorEvent& event);
    void EditSceneNumber();
    void EditNumberExtension();
    // The screen point for a small dialog at the paragraph, lineOffset lines below its top.
    wxPoint GetDialogPosition(const CParagraph* para, int lineOffset) const;
    // The margin's double click: the paragraph's form view; false when none answers.
    bool OpenMarginFormView();
    void BeginDrag();
    // The drop place under the client point while dragging (cursor and drop caret).
    void TrackDrop(int x, int y);
    void EndDrag(int x, int y);
    // The pointer lies on a selection that may be dragged.
    bool CanDragSelection() const;
    void OnHorizontalScroll(wxScrollWinEvent& event);
    void UpdateHorizontalScrollBar();
    void ScrollCaretIntoWidth();

    CTaviDoc* m_doc;
    CScriptEditor m_editor;
    CViewHistory m_history;
    // The top line's position, asked for at every key.
    mutable CScriptLineFinder m_topFinder;
    CDrawPara m_draw;
    DocPos m_drawFrom, m_drawTo;
    int m_caretLine = -1; // the script line the caret was last drawn on
    // Whether a selection stood when the key being handled came (AfterKey repaints it).
    bool m_keyHadSelection = false;
    int m_topLine = 0;
    int m_lineHeight = 16;
    wxTimer m_timer;
    // Auto-scroll steps while the mouse selects beyond the window's edges.
    int m_scrollDeltaY = 0;
    int m_scrollDeltaX = 0;
    long m_lastDoubleClick = -100000;
    SCRIPT_SCROLLBAR m_scrollBar;
    // The top when a scroll-bar drag began (-1: none), for the history.
    int m_scrollSavedTop = -1;
    std::vector<MENU_ITEM> m_lastMenu;
    // Dragging a selection: the pointer over it, the drag under way, the drop place and
    // whether the grey drop caret shows there.
    bool m_overSelection = false;
    bool m_dragging = false;
    bool m_dropShown = false;
    DocPos m_drop;
    int m_scrollX = 0;
    bool m_inContextMenu = false;
    mutable wxSize m_clientSize{-1, -1};
};
