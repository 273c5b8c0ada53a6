// COutlineView: the keyboard-driven list views of the story and the schedule (the step
// view, the chrono view, the strip board). One element list of the document is shown as
// a stack of rows, one row per element: a raised box with grips for dragging, the
// element's picture and one line of text. The view keeps a current row (the document's),
// edits row texts in place with its own caret and selection, moves rows and whole
// sections by drag and drop with auto-scroll, finds and replaces text and prints its list
// through the document's report.
//
// This class is the whole behaviour without a window: row geometry, painting into a CDC,
// the scroll model, hit tests, the edit state and the decisions of the keys. A window
// (IOutlineWindow) shows it and forwards input to it. The view never changes the model
// itself: every change goes through a document command, and the view repaints on the
// hint that follows. Units are device pixels; rows are counted from the top of the list.
//
// Elements, not list nodes, are remembered between calls (the edited row, the find
// position, the drop target): a move replaces nodes, and an element is looked up in the
// list before it is used.
#pragma once

#include "app/outline/IOutlineWindow.h"
#include "editor/CScriptEditor.h"
#include "document/DocWindows.h"
#include "content/CElementList.h"
#include "platform/gdi/CFont.h"

#include <functional>
#include <memory>
#include <vector>

class CDC;
class CTaviDoc;
class CParagraph;

// Keys, by the numbers of the platform's virtual keys.
enum : int {
    OK_BACK = 8,
    OK_TAB = 9,
    OK_RETURN = 13,
    OK_SHIFT = 16,
    OK_CONTROL = 17,
    OK_ESCAPE = 27,
    OK_PRIOR = 33,
    OK_NEXT = 34,
    OK_END = 35,
    OK_HOME = 36,
    OK_LEFT = 37,
    OK_UP = 38,
    OK_RIGHT = 39,
    OK_DOWN = 40,
    OK_INSERT = 45,
    OK_DELETE = 46,
    OK_F2 = 113,
    OK_F3 = 114,
};

// Parts of a row that a point hits.
enum : int {
    OHT_ROW = 0,        // the row, but no part of it (or nothing, without a node)
    OHT_IMAGE = 1,      // the element's picture: a click toggles its mark
    OHT_LEFT_GRIP = 2,  // drags the section
    OHT_RIGHT_GRIP = 3, // drags the row alone
    OHT_TEXT = 4,
    OHT_MARGIN = 5,
    OHT_BELOW = 6, // below the last row, inside the client area
};

// Drag modes.
enum : int { DRAG_NONE = 0, DRAG_SECTION = 1, DRAG_ITEM = 2 };

// The colours of the system the rows are drawn in (the classic raised look).
struct OUTLINE_SYSCOLORS {
    COLORREF buttonFace = RGB(212, 208, 200);
    COLORREF buttonShadow = RGB(128, 128, 128);
    COLORREF buttonHighlight = RGB(255, 255, 255);
    COLORREF darkShadow = RGB(64, 64, 64);
    COLORREF buttonText = RGB(0, 0, 0);
    COLORREF window = RGB(255, 255, 255);
    COLORREF windowText = RGB(0, 0, 0);
    COLORREF grayText = RGB(128, 128, 128);
    COLORREF highlight = RGB(10, 36, 106);
    COLORREF highlightText = RGB(255, 255, 255);
};
const OUTLINE_SYSCOLORS& GetOutlineSysColors();

// A row as the geometry lays it out: its node, top and bottom (client pixels, relative to
// the top row), and whether an out-of-sequence gap stands above it.
struct OUTLINE_ROW {
    ELEMENT_NODE* node = nullptr;
    int top = 0;
    int bottom = 0;
    bool gap = false;
};

class COutlineView : public IStringEditBox {
public:
    COutlineView(CTaviDoc& doc, IOutlineWindow& window);
    ~COutlineView() override;
    COutlineView(const COutlineView&) = delete;
    COutlineView& operator=(const COutlineView&) = delete;

    CTaviDoc& GetDoc() const { return m_doc; }
    IOutlineWindow& GetWindow() const { return m_wnd; }
    // The view's class name ("CStepView"), by which the frame finds its tab.
    virtual const char* GetViewClassName() const = 0;

    // ---- what a subclass supplies
    virtual CElementList* GetElementList() const { return nullptr; }
    virtual CElement* GetCurrentElement() const { return nullptr; }
    virtual int GetItemIndent(const ELEMENT_NODE* node) const;
    // Text and background of a row.
    virtual void GetItemColors(const ELEMENT_NODE* node, COLORREF& text, COLORREF& background) const;
    virtual bool IsOutOfSequence(const ELEMENT_NODE* /*node*/) const { return false; }
    // Makes an element current through the document; quiet: without the view's own
    // repaint of the old and new rows (the hint does it).
    virtual void SelectElement(bool quiet, CElement* element);
    virtual void OnCurrentChanged(CElement* old, bool scroll);
    // The drop place while dragging: an element, null for the end of the list, or
    // NoTarget(). A subclass may refuse a place first by asking the move in test mode.
    virtual void SetDropTarget(CElement* target, bool hasTarget, int mode);
    virtual void MoveElement(CElement* element, CElement* before, int mode) {}
    virtual bool CanMoveSection(const ELEMENT_NODE* node) const;
    virtual bool CanMoveItem(const ELEMENT_NODE* node) const;
    virtual void UpdateScrollBars();
    virtual void SaveScrollPosition() {}
    virtual void RestoreScrollPosition() {}
    // The key legend of the status bar.
    virtual CString GetStatusText() const;
    // The view's own entries of the context menu (the row under the point is current).
    virtual void AddContextMenuItems(std::vector<MENU_ITEM>& menu, bool onCurrentRow);
    // The report that prints the view's list.
    virtual int GetReportKind() const { return 10; }
    virtual int GetReportSubtype() const { return 0; }
    // The list's rows the split and join commands work on.
    virtual bool IsScriptOrderList() const { return false; }
    virtual bool IsChronoList() const { return false; }
    // The fonts again (area 5 of the screen fonts); the strip board adds its strip font.
    virtual void RecreateFonts();

    // ---- life cycle and the document's hints
    void OnInitialUpdate();
    virtual void OnUpdate(const void* sender, int hint, void* object);
    void OnShow();
    void OnSize();
    void OnSetFocus();
    void OnKillFocus();
    // Before the window goes: ends the edit and saves the scroll position.
    void OnDestroy();

    // ---- painting
    virtual void OnDraw(CDC& dc);
    // The colours painted are resolved through the program palette selected in dc.
    virtual void DrawItemBox(CDC& dc, CRect rect, const ELEMENT_NODE* node, int rowTop, bool gap);
    virtual void DrawItem(CDC& dc, CRect rect, const ELEMENT_NODE* node);
    // Width and left (out) of the text zone of a row.
    int GetTextArea(const ELEMENT_NODE* node, int& left) const;
    const CString& GetFooterText() const { return m_footer; }
    void InvalidateView();
    void InvalidateItem(const CElement* element, bool makeVisible);
    void InvalidateSectionBracket(const CElement* element);
    bool IsPaintPending() const { return m_paintPending; }

    // ---- geometry and scrolling
    CFont& GetFont(int i) { return m_fonts[i]; }
    int GetLineHeight(int font) const { return m_lineHeight[font]; }
    int GetAverageCharWidth() const { return m_avgCharWidth; }
    int GetRowFont(const ELEMENT_NODE* node) const;
    int GetRowHeight(const ELEMENT_NODE* node) const;
    bool HasGap(const ELEMENT_NODE* node) const;
    // The element's row from the top row's top (full client width); false when the
    // element is not in the list (or lies above the top row). makeVisible scrolls a row
    // that is not wholly inside the client area to a third of the height from the top.
    bool GetElementRect(const CElement* element, CRect& rect, bool makeVisible);
    // The rows from the top index down to the bottom of the client area.
    std::vector<OUTLINE_ROW> GetVisibleRows() const;
    int GetTopIndex() const { return m_topIndex; }
    void SetTopIndex(int index);
    void ClampTopIndex();
    // The top index at which the last row is the lowest that fits, plus 2 (at most
    // count - 1).
    int GetLastScrollPosition() const;
    void ScrollTo(int index);
    void ScrollUp(int rows);
    void ScrollDown(int rows);
    // Scroll-bar messages: 0 line up, 1 line down, 2 page up, 3 page down, 4 thumb, 5 top, 6 bottom.
    enum { SB_LINE_UP, SB_LINE_DOWN, SB_PAGE_UP, SB_PAGE_DOWN, SB_THUMB, SB_TOP, SB_BOTTOM };
    void OnScroll(int code, int position);
    // The node under a client point and the part hit; the text offset is x into the text.
    ELEMENT_NODE* HitTest(const CPoint& point, int& part, int* textOffset = nullptr) const;
    // Keeps the rows in place around a removal or an insertion of the list.
    void OnRemovingElement(CElement* element);
    void OnElementInserted(CElement* element);

    // ---- mouse
    void OnLButtonDown(const CPoint& point, bool shift);
    void OnLButtonUp(const CPoint& point);
    void OnLButtonDblClk(const CPoint& point);
    void OnRButtonDown(const CPoint& point);
    void OnMouseMove(const CPoint& point, bool leftDown);
    // The cursor over a client point.
    int GetCursorAt(const CPoint& point) const;
    // Timer 2 (100 ms while the view has the focus): the auto-scroll of a drag.
    void OnAutoScrollTimer();
    int GetDragMode() const { return m_dragMode; }
    int GetAutoScrollSpeed() const { return m_autoScroll; }
    bool HasDropTarget() const { return m_hasDropTarget; }
    CElement* GetDropTarget() const { return m_dropTarget; }
    void CancelDrag();
    CElement* GetHighlightedResource() const { return m_highlighted; }

    // ---- keys
    // A key press; false when the view did not take it.
    bool OnKeyDown(int key, bool shift, bool ctrl);
    // A subclass's own keys, before the base handling; true when taken.
    virtual bool PreKeyDown(int key, bool shift, bool ctrl) { return false; }
    void OnKeyUp(int key);
    // A typed character (code page 1252); false when not taken.
    bool OnChar(int ch, bool shift);

    // ---- in-place editing
    bool IsEditing() const { return m_editElement != nullptr; }
    CElement* GetEditedElement() const { return m_editElement; }
    ELEMENT_NODE* GetEditedNode() const;
    const CString& GetEditText() const { return m_editText; }
    int GetCaret() const { return m_caret; }
    int GetAnchor() const { return m_anchor; }
    int GetTypedLength() const { return m_typedLength; }
    bool IsSelectionShown() const { return m_selShown; }
    bool IsShiftSelecting() const { return m_shiftSel; }
    // node null: the current element's. x: pixels into the text, -1 for the end.
    bool BeginEdit(ELEMENT_NODE* node, int x);
    void EndEdit();
    // Whether the row can be edited in place (steps, chrono dividers, open headings).
    bool IsEditable(const ELEMENT_NODE* node, bool* silent = nullptr) const;
    // The text a row is edited and searched by.
    CString GetRowText(const ELEMENT_NODE* node) const;
    void SetSelection(int start, int end);
    // mode: 0 caret to the anchor, 1 to the selection's start, 2 to its end.
    void HilightEnd(int mode);
    void HilightBegin();
    void RefreshCaret();
    // The caret's rectangle in client pixels (empty when none is shown).
    CRect GetCaretRect() const { return m_caretShown ? m_caretRect : CRect(); }
    void ToggleCaretBlink();
    // A completion is offered: editing a scene heading with the caret inside the text at
    // or beyond the typed length.
    bool IsAutoTypeOffered() const;
    // The actions of the keys now (Part of the legend as well).
    int GetEnterAction() const;
    int GetEscAction() const;
    int GetDeleteAction() const;
    int GetBackspaceAction() const;
    int GetTabAction(int& offset) const;
    int GetShiftTabAction(int& offset) const;
    bool DoAction(int code, int value);
    // Typing one character into the edited row (begins editing an empty row).
    bool TypeChar(int ch, bool shift);
    // After a typed character: the step view's completion and conversion.
    virtual void AfterTyping() {}
    void RedrawEditLine();
    // The edit text was changed: the text, the caret and the typed length.
    void SetEditText(const CString& text, int caret);

    // ---- clipboard
    bool Copy();
    bool Cut();
    bool Paste();

    // ---- bookmarks
    void ToggleBookmark();
    bool CanToggleBookmark() const;
    void NextBookmark(bool forward);

    // ---- find and replace (COutlineView_Find.cpp)
    bool FindNext(const CString& text, bool matchCase);
    bool FindPrior(const CString& text, bool matchCase);
    bool ReplaceSelection(const CString& find, const CString& replacement, bool matchCase);
    bool ReplaceAll(const CString& find, const CString& replacement, bool matchCase);
    void SetFindPosition(CElement* element, int offset);
    CElement* GetFindElement() const { return m_findElement; }
    int GetFindOffset() const { return m_findOffset; }
    // The texts of the Find dialog (and F3) and of the Replace dialog.
    CString m_findText;
    bool m_findCase = false;
    CString m_replaceFind, m_replaceWith;
    bool m_replaceCase = false;

    // ---- commands
    // The system commands the view answers, their handlers and update handlers. The base
    // answers Rename, the bookmarks, Font, Copy, Cut, Paste, Delete Item's gate, Find,
    // Replace and the print preview.
    virtual std::vector<UINT> GetCommandIds() const;
    virtual bool RunCommand(UINT id);
    // False when the view does not answer the command; text: a menu text to show.
    virtual bool GetCommandState(UINT id, COMMAND_STATE& state, CString* text) const;
    // The command a key stands for in this view (F2 Rename, Alt+F2 Toggle Bookmark ...),
    // 0 for none; the window runs it through the frame's gate.
    virtual UINT GetKeyCommand(int key, bool shift, bool ctrl, bool alt) const;
    // The context menu at a client point: the row there becomes current first.
    std::vector<MENU_ITEM> BuildContextMenu(const CPoint& point);

    // ---- printing
    // Opens the report preview of the view's list; the error sound when none opens.
    void PreviewReport(int kind, int subtype);

    // ---- IStringEditBox: the document's in-place edit of a step's or divider's text
    CString GetEditText(int& field) const override
    {
        field = 0;
        return m_editText;
    }
    void SetEditText(const CString& text) override { m_editText = text; }
    const void* GetHintSender() const override { return m_wnd.GetSender(); }

    // The outline view activated last, program-wide (its current-element hint scrolls).
    static const COutlineView* GetLastActivated() { return s_lastActivated; }
    static void SetLastActivated(const COutlineView* view) { s_lastActivated = view; }

protected:
    // The shared commands a subclass handles differently (Delete Item, Insert Step).
    virtual void DeleteCurrentItem() { PlayError(); }
    virtual void InsertStep() { PlayError(); }
    virtual bool CanDeleteItem() const;
    static void PlayError();
    ELEMENT_NODE* FindNode(const CElement* element) const;
    ELEMENT_NODE* GetCurrentNode() const { return FindNode(GetCurrentElement()); }
    // The first change of an edit opens the undo group.
    void OnBeginEdit();
    bool IsEditBegun() const;
    void CommitEdit();
    // Deletes the selected characters; commit when asked; the caret to the start.
    void DeleteSelection(bool commit);
    // Joins the upper element with the lower one (both in the list, same type).
    bool JoinElements(ELEMENT_NODE* upper, ELEMENT_NODE* lower);
    bool IsHeadingNode(const ELEMENT_NODE* node) const;
    CParagraph* GetHeadingParagraph(const ELEMENT_NODE* node) const;
    bool IsSceneHeadingEdit() const;
    // The caret's offset under a pixel position of a row's text, and back.
    int CaretFromX(const ELEMENT_NODE* node, const CString& text, int x) const;
    int XFromCaret(const ELEMENT_NODE* node, const CString& text, int caret) const;
    int TextWidth(int font, const char* text, int count) const;
    void ManageSelection();
    void MoveCaret(int caret);
    void AfterCaretMove();
    // Keys while editing and while not.
    bool EditKeyDown(int key, bool shift, bool ctrl);
    bool BrowseKeyDown(int key, bool shift, bool ctrl);
    // The part hit at a row for the mouse (current row, edit start).
    void StartDrag(int mode);
    void EndDrag();
    void DrawGrip(CDC& dc, int x, const CRect& box);
    void DrawFrame(CDC& dc, const CRect& rect, int width, COLORREF color);
    void DrawSectionBracket(CDC& dc, const std::vector<OUTLINE_ROW>& rows, int width);
    int ComputeBracket(CRect& vertical, CRect& horizontal) const;
    // The timing marks of a double click (for the triple click).
    DWORD m_lastDoubleClick = 0;
    bool m_doubleClicked = false;

    CTaviDoc& m_doc;
    IOutlineWindow& m_wnd;
    CFont m_fonts[3];
    int m_lineHeight[3] = {0, 0, 0};
    int m_avgCharWidth = 5;
    CString m_faceName;
    int m_pointSize = 8;
    int m_widths[3][256] = {};
    int m_topIndex = 0;
    bool m_paintPending = false;
    CElement* m_dropTarget = nullptr;
    bool m_hasDropTarget = false;
    int m_dragMode = DRAG_NONE;
    int m_autoScroll = 0;
    CPoint m_lastMouse{-1, -1};
    CElement* m_highlighted = nullptr;
    CString m_footer{"Patent Pending"};
    // The edit.
    CElement* m_editElement = nullptr;
    CString m_editText;
    int m_caret = 0;
    int m_typedLength = 0;
    int m_anchor = 0;
    bool m_editDirty = false; // changed since the edit began or was last committed
    bool m_selShown = false;
    bool m_shiftSel = false;
    bool m_mouseSel = false;
    bool m_caretShown = false;
    bool m_caretBlinkOn = true;
    CRect m_caretRect;
    // Find.
    CElement* m_findElement = nullptr;
    int m_findOffset = -1;

    // A command of the context menu (level 1: inside the submenu before it).
    static void AddMenuItem(std::vector<MENU_ITEM>& menu, UINT id, const CString& text, int level = 0,
                            bool checked = false);
    // The key legend while a drag or a selection is under way; empty otherwise.
    CString GetDragOrSelectionLegend() const;

private:
    // The next (forward) or prior match from the last one, shown selected in its row.
    bool Find(const CString& text, bool matchCase, bool forward);
    // The caret moved left or right to `caret`; a selection made by the mouse or a find
    // collapses to its left or right end instead.
    void StepCaret(int caret, bool right);

    static const COutlineView* s_lastActivated;
};
