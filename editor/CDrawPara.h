// CDrawPara: draws the script into a script view through a CDC, paragraph by paragraph
// and line by line from the paragraphs' laid-out line tables: in-text attributes, the
// selection, the offered auto-type text, margin marks, scene numbers, timing notes,
// misspelling underlines, and in the page layout the page background, page-break lines
// with page numbers and revision marks. It never changes the document.
//
// Units are device pixels of the view's client area (MM_TEXT, y down); script line n of
// the view is drawn at y = (n - top line) x line height. In the page layout the line
// tables already hold screen x positions (CPrintSetup::m_screenScale), and the renderer
// converts the format's other twips positions (scene numbers, revision marks) the same way.
#pragma once

#include "document/CScriptLineFinder.h"
#include "document/DocPos.h"
#include "platform/base/Types.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiTypes.h"

class CDC;
class CPage;
class CParagraph;
class CTaviDoc;
struct PARA_LINE;

// What the renderer asks of the view it draws for.
class IDrawView {
public:
    virtual ~IDrawView() = default;
    virtual int GetTopLine() const = 0;
    // The larger of the client width and the horizontal scroll range (pixels).
    virtual int GetScrollWidth() const = 0;
    virtual int GetClientWidth() const = 0;
    virtual bool HasViewFocus() const = 0;
    // The view is the active script view of the frame.
    virtual bool IsActiveView() const { return true; }
    // The selection as two ordered positions; false without one.
    virtual bool GetSelectionRange(DocPos& from, DocPos& to) const = 0;
    // The caret; an empty position when there is none.
    virtual DocPos GetCaretPosition() const = 0;
    // The caret lies in the auto-type region of its paragraph, where the rest of the
    // offered text is drawn in the offered-text colour.
    virtual bool IsCaretInAutoType() const { return false; }
};

// Colours the renderer uses that are no palette entries.
constexpr COLORREF kButtonShadow = RGB(160, 160, 160);
constexpr COLORREF kOfferedPageText = RGB(192, 192, 192);

class CDrawPara {
public:
    enum { NoOffset = 100000000, MaxRun = 1020 };
    // The margin marks, drawn as 16 x 16 pictures.
    enum MarkIcon { ICON_BOOKMARK, ICON_NOTE, ICON_LOCK, ICON_HEADING, ICON_HEADING_FIRST, ICON_CARET, ICON_EMPTY, ICON_PAGE_BREAK };

    CDrawPara() = default;
    virtual ~CDrawPara() = default;
    CDrawPara(const CDrawPara&) = delete;
    CDrawPara& operator=(const CDrawPara&) = delete;

    void SetView(IDrawView* view, CTaviDoc* doc)
    {
        m_view = view;
        m_doc = doc;
    }
    // Prepares a pass from the position's paragraph: 1 when there is something to draw;
    // 0 while a pass is running, without view, document or position, or when the clip box
    // of the device context has no area.
    int BeginParagraph(CDC* dc, const DocPos& pos);
    // Draws the prepared paragraph and prepares the next one in the script.
    void DrawParagraph();
    // Draws everything inside the clip box (the whole client area when the clip box is
    // empty) and fills the space below the script; ends the pass.
    void DrawVisible(CDC* dc);
    bool IsBusy() const { return m_busy != 0; }
    // The line height of the last pass (pixels).
    int GetLineHeight() const { return m_lineHeight; }
    // The partial-redraw offset of the last BeginParagraph: the start of the word before
    // the word at the position (0 with a selection or at the paragraph start).
    int GetPartialOffset() const { return m_partialOffset; }
    static int ComputePartialOffset(const CParagraph* para, int offset);

private:
    bool PageLayout() const;
    void SelectStyleFont(int style);
    void ComputeColours();
    void TakePageLines();
    void NextLine();
    void DrawLine(const PARA_LINE& line);
    // Draws or only measures text[from, to) of the paragraph, cut at codes; answers x.
    void DrawRun(const char* text, int from, int to, bool measureOnly);
    void DrawLineBreakMark(int width);
    void DrawMarginMarks(const PARA_LINE& line);
    void DrawIcon(MarkIcon icon, int x);
    void DrawPageSceneNumbers();
    // The scene-number label (" 12 ", an omitted scene's text after it) at x of the line.
    void DrawSceneLabel(int x);
    CString SceneLabelText() const;
    int SceneLabelWidth() const;
    void DrawTimingNote();
    void DrawPageBreakLine(const PARA_LINE& line, int textEnd);
    void DrawRevisionMark(const PARA_LINE& line);
    void DrawMisspellings();
    void SetColours(COLORREF text, COLORREF back);
    void FillBackground(int left, int right, COLORREF colour);
    // Whether left..right lies wholly beside the clip box (never without one).
    bool OutsideClip(int left, int right) const;

    int m_busy = 0;
    CDC* m_dc = nullptr;
    IDrawView* m_view = nullptr;
    CTaviDoc* m_doc = nullptr;
    int m_lineHeight = 16;
    int m_clipTop = 0;
    int m_clipBottom = 0;
    int m_clipLeft = 0;
    int m_clipRight = 0;
    int m_pageMargin = 0;
    int m_pageLeft = 0;
    int m_pageRight = 0;
    int m_pageWidth = 0;
    int m_scrollWidth = 0;
    bool m_active = false;
    bool m_tracking = false;
    CParagraph* m_para = nullptr;
    int m_paraIndex = 0;
    CPage* m_page = nullptr;
    int m_scriptLine = 0;
    int m_y = 0;
    int m_x = 0;
    int m_pageStartLine = NoOffset;
    int m_pageEndLine = NoOffset;
    COLORREF m_textColour = 0;
    COLORREF m_backColour = 0;
    COLORREF m_offeredColour = 0;
    COLORREF m_lineText = 0; // the colours of the run being drawn
    COLORREF m_lineBack = 0;
    bool m_inSelection = false;
    int m_defaultStyle = 0;
    int m_style = 0;
    int m_partialOffset = 0;
    int m_lineIndex = 0;
    const int* m_widths = nullptr;
    bool m_caps = false;
    bool m_centred = false;
    int m_selStart = NoOffset;
    int m_selEnd = NoOffset;
    int m_offered = NoOffset;
    // Selection and caret, taken once per pass.
    bool m_hasSelection = false;
    DocPos m_selFrom, m_selTo, m_caret;
    // The view's top line, found again at every pass.
    CScriptLineFinder m_topFinder;
    // Set only while the view has no focus: where the caret is.
    CParagraph* m_currentHeading = nullptr;
    CParagraph* m_caretPara = nullptr;
    int m_caretLine = -1;
    CFont m_fonts[4]; // regular, bold, italic, bold italic
    int m_fontScale = 0;
    CString m_fontFace;
};
