#include "app/ui/CTaviView.h"

#include "app/CTaviApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CViewHost.h"
#include "common/CAppSettings.h"
#include "common/CProgramPalette.h"
#include "common/SCREEN_FONT_WIDTHS.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "document/IClipboard.h"
#include "platform/ui/UiClipboard.h"
#include "resources/CommandIds.h"
#include "content/PARA_LINE.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "format/ScreenMargins.h"
#include "format/TPrint.h"

#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "platform/base/Time.h"

#include <wx/event.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
constexpr COLORREF kInk = RGB(0, 0, 0);

// The system clipboard for the document: the private format beside plain text.
class CSystemClipboard : public IClipboard {
public:
    bool Store(const std::vector<unsigned char>& bytes, const CString& text) override
    {
        return bytes.empty() ? uiclip::PutText(text) : uiclip::Put(kPrivateClipboardFormat, bytes, text);
    }
    bool GetPrivate(std::vector<unsigned char>& bytes) override
    {
        return uiclip::GetPrivate(kPrivateClipboardFormat, bytes);
    }
    bool GetText(CString& text) override { return uiclip::GetText(text); }
    bool HasPrivate() override { return uiclip::HasFormat(kPrivateClipboardFormat); }
    bool HasText() override
    {
        CString text;
        return uiclip::GetText(text);
    }
};

CSystemClipboard g_systemClipboard;

LINE_METRICS Metrics()
{
    const SCREEN_FONT_WIDTHS& font = GetScreenFontWidths();
    LINE_METRICS m;
    m.regular = font.regular;
    m.bold = font.bold;
    return m;
}
} // namespace

CTaviView::CTaviView(wxWindow* parent, CTaviDoc* doc)
    : CWxView(parent, doc, wxWANTS_CHARS | wxVSCROLL | wxHSCROLL), m_doc(doc), m_editor(*doc), m_history(*doc), m_timer(this)
{
    SetName("CTaviView");
    UseNativeWindow();
    m_lineHeight = GetScreenFontWidths().charWidth * 2;
    m_draw.SetView(this, doc);
    m_doc->AddScriptView(this);
    Bind(wxEVT_KEY_DOWN, &CTaviView::OnKeyDown, this);
    Bind(wxEVT_CHAR, &CTaviView::OnChar, this);
    Bind(wxEVT_SIZE, &CTaviView::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &CTaviView::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CTaviView::OnLeftUp, this);
    for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                             wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                             wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &CTaviView::OnScrollWin, this);
    if (!m_doc->GetClipboard())
        m_doc->SetClipboard(&g_systemClipboard);
    auto afterEdit = [this] {
        ScrollToCaret();
        Refresh(false);
    };
    OnCommand(ID_EDIT_COPY, [this] { m_editor.Copy(); });
    OnCommand(ID_NAV_BACK, [this] { NavBack(); });
    OnCommand(ID_NAV_FORWARD, [this] { NavForward(); });
    OnCommand(ID_EDIT_CUT, [this, afterEdit] {
        m_editor.Cut();
        afterEdit();
    });
    OnCommand(ID_EDIT_PASTE, [this, afterEdit] {
        m_editor.Paste();
        afterEdit();
    });
    Bind(wxEVT_LEFT_DCLICK, &CTaviView::OnLeftDouble, this);
    Bind(wxEVT_MOTION, &CTaviView::OnMouseMove, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CTaviView::OnCaptureLost, this);
    Bind(wxEVT_KEY_UP, &CTaviView::OnKeyUp, this);
    Bind(wxEVT_TIMER, &CTaviView::OnTimer, this);
    Bind(wxEVT_SET_FOCUS, &CTaviView::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CTaviView::OnKillFocus, this);
    BindDialogCommands();
    BindCommands();
}

CTaviView::~CTaviView()
{
    if (m_doc->GetClipboard() == &g_systemClipboard)
        m_doc->SetClipboard(nullptr);
    m_doc->RemoveScriptView(this);
}

void CTaviView::UpdateScriptTools()
{
    if (CViewHost* host = CViewHost::OfView(this)) {
        const bool page = m_doc->GetLayoutMode() == SCREEN_PAGE_LAYOUT;
        host->ShowScriptTools(m_doc->IsTrackingMode(), page, page && (!m_doc->IsWhiteDraftShown() || g_Settings.MarkWD));
    }
}

void CTaviView::EnsureLayout()
{
    const int width = ClientSize().GetWidth();
    if (m_doc->GetLayoutMode() == SCREEN_PAGE_LAYOUT && ComputePageMargin() != m_doc->GetPageMargin()) {
        m_doc->SetPageMargin(ComputePageMargin());
        m_doc->ForgetViewWidth();
    }
    bool relaid = false;
    if (width > 1 && m_doc->GetViewWidth() != width) {
        m_doc->SetViewWidth(width);
        relaid = true;
    }
    if (!m_editor.GetCaretPara() || !m_doc->IsParagraphInScript(m_editor.GetCaretPara()))
        m_editor.ShowDocumentPosition();
    else if (relaid)
        // The caret and the anchor keep their characters; their lines and places are the
        // new layout's (a layout switch, a font or a width change).
        m_editor.RefreshCaret();
}

int CTaviView::GetLinesPerPage() const
{
    return m_lineHeight > 0 ? ClientSize().GetHeight() / m_lineHeight + 1 : 1;
}

void CTaviView::ScrollScriptLines(int n)
{
    const int last = std::max(0, m_doc->GetScriptLineCount() - 3);
    const int top = std::clamp(m_topLine + n, 0, last);
    if (top != m_topLine) {
        m_topLine = top;
        Refresh(false);
    }
    UpdateScrollBar();
}

void CTaviView::UpdateScrollBar()
{
    const SCRIPT_SCROLLBAR bar = ComputeScriptScrollBar(m_doc->GetScriptLineCount(), GetLinesPerPage(), m_topLine);
    if (bar.range == m_scrollBar.range && bar.page == m_scrollBar.page && bar.position == m_scrollBar.position)
        return;
    m_scrollBar = bar;
    SetScrollbar(wxVERTICAL, bar.position, bar.page, bar.range);
    // A bar shown or hidden may change the client area.
    ForgetClientSize();
}

void CTaviView::OnScrollWin(wxScrollWinEvent& event)
{
    if (event.GetOrientation() != wxVERTICAL) {
        event.Skip();
        return;
    }
    const wxEventType type = event.GetEventType();
    if (m_scrollSavedTop < 0)
        m_scrollSavedTop = m_topLine;
    const int page = GetLinesPerPage() >= 3 ? GetLinesPerPage() - 2 : 1;
    if (type == wxEVT_SCROLLWIN_LINEUP)
        ScrollScriptLines(-1);
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        ScrollScriptLines(1);
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        ScrollScriptLines(-page);
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        ScrollScriptLines(page);
    else if (type == wxEVT_SCROLLWIN_TOP)
        ScrollScriptLines(-m_topLine);
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        ScrollScriptLines(m_doc->GetScriptLineCount());
    else
        ScrollScriptLines(event.GetPosition() * m_scrollBar.scale - m_topLine);
    // A drag ends with the release; the other messages are whole scrolls of their own.
    if (type != wxEVT_SCROLLWIN_THUMBTRACK) {
        if (std::abs(m_topLine - m_scrollSavedTop) > 15) {
            DocPos saved;
            saved.Set(m_doc->GetFirstParagraph(), 0);
            saved.MoveToScriptLine(m_scrollSavedTop);
            m_history.Record(saved);
        }
        m_scrollSavedTop = -1;
    }
    Update();
}

void CTaviView::ScrollToCaret()
{
    DocPos caret = m_editor.GetCaret();
    if (caret.IsEmpty())
        return;
    // The top stays while the caret is well inside the window; otherwise it moves the
    // least that keeps a margin of lines above and below the caret.
    const int old = m_topLine;
    const int c = caret.GetScriptLine();
    const int lines = GetLinesPerPage();
    const int margin = std::min(lines / 8, 4);
    const int lo = std::max(margin - lines + c + 2, 0);
    const int hi = std::min(c - margin, m_doc->GetScriptLineCount() - 1);
    if (lo + 4 < old && old < hi - 4) {
        ScrollCaretIntoWidth();
        return;
    }
    ScrollCaretIntoWidth();
    const DocPos oldTop = GetTopPosition();
    ScrollScriptLines(std::max(std::min(old, hi), lo) - old);
    if (std::abs(m_topLine - old) > 1)
        m_history.Record(oldTop);
}

void CTaviView::ScrollCaretIntoWidth()
{
    // In the page layout the caret stays at least half the lines per page (in pixels)
    // inside the window's width.
    if (m_doc->GetLayoutMode() != SCREEN_PAGE_LAYOUT || m_editor.GetCaret().IsEmpty())
        return;
    const int k = GetLinesPerPage() / 2;
    const int x = m_editor.GetCaret().GetLineX(Metrics()) - m_scrollX;
    const int width = ClientSize().GetWidth();
    if (x < k)
        ScrollHorizontallyBy(x - k);
    else if (x > width - k)
        ScrollHorizontallyBy(x - (width - k));
}

DocPos CTaviView::GetTopPosition() const
{
    return m_topFinder.Find(m_doc->GetFirstParagraph(), m_topLine);
}

void CTaviView::NavBack()
{
    TraceStep("OnNavBack");
    DocPos show;
    if (!m_history.Back(GetTopPosition(), show)) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    ScrollScriptLines(show.GetScriptLine() - m_topLine);
}

void CTaviView::NavForward()
{
    TraceStep("OnNavForward");
    DocPos show;
    if (!m_history.Forward(show)) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    ScrollScriptLines(show.GetScriptLine() - m_topLine);
}

void CTaviView::EnsureScreenFont(CDC* dc)
{
    SCREEN_FONT_WIDTHS& widths = GetScreenFontWidths();
    if (!widths.measured) {
        const bool page = m_doc->GetLayoutMode() == SCREEN_PAGE_LAYOUT;
        if (CTaviApp* app = GetTaviApp())
            app->GetScriptFontMetrics(*dc, page);
        else
            MeasureScreenFont(*dc, "Courier New", 12, page, 0);
        m_doc->ForgetViewWidth();
    }
    m_lineHeight = std::max(widths.lineHeight, 1);
}

int CTaviView::ComputePageMargin() const
{
    const CPrintSetup& setup = m_doc->GetPrintSetup();
    const int page = setup.ToScreenUnits(setup.m_physicalWidth, GetScreenFontWidths().scale);
    const int margin = (ClientSize().GetWidth() - page) / 2 - 1;
    return margin <= 20 ? 20 : margin;
}

int CTaviView::GetScrollWidth() const
{
    const int client = ClientSize().GetWidth();
    if (m_doc->GetLayoutMode() != SCREEN_PAGE_LAYOUT)
        return client;
    const CPrintSetup& setup = m_doc->GetPrintSetup();
    return std::max(client, setup.ToScreenUnits(setup.m_physicalWidth, GetScreenFontWidths().scale) + 2 * m_doc->GetPageMargin());
}

bool CTaviView::GetSelectionRange(DocPos& from, DocPos& to) const
{
    // The editor's own selection; a range set for drawing alone stands in without one.
    if (GetSelection(from, to))
        return true;
    if (m_drawFrom.IsEmpty() || m_drawTo.IsEmpty() || m_drawFrom == m_drawTo)
        return false;
    from = m_drawFrom;
    to = m_drawTo;
    return true;
}

void CTaviView::SetDrawSelection(const DocPos& from, const DocPos& to)
{
    m_drawFrom = from;
    m_drawTo = to;
    Refresh(false);
}

void CTaviView::RefreshLines(int first, int last)
{
    const wxSize size = ClientSize();
    const int top = std::max(0, (first - m_topLine) * m_lineHeight);
    const int bottom = last < 0 ? size.GetHeight() : std::min(size.GetHeight(), (last + 1 - m_topLine) * m_lineHeight);
    if (bottom > top)
        RefreshRect(wxRect(0, top, size.GetWidth(), bottom - top), false);
}

void CTaviView::OnDraw(CDC& dc)
{
    EnsureScreenFont(&dc);
    EnsureLayout();
    UpdateScrollBar();
    UpdateHorizontalScrollBar();
    // A paint redraws only what the toolkit asks for (the rows a key changed): the
    // renderer skips the lines outside the clip box.
    const wxRect box = GetUpdateRegion().GetBox();
    if (!box.IsEmpty())
        dc.IntersectClipRect(box.GetLeft(), box.GetTop(), box.GetRight() + 1, box.GetBottom() + 1);
    dc.SetViewportOrg(-m_scrollX, 0);
    CPalette* oldPalette = dc.SelectPalette(&GetProgramPalette().GetPalette(), FALSE);
    dc.RealizePalette();
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    // A region of a few rectangles apart (the rows typed and a scroll bar's strip at the
    // edge) is drawn rectangle by rectangle: the lines between them are not drawn. The
    // rectangles do not overlap, so every pixel is drawn once, by the lines that cross it.
    constexpr size_t kMaxParts = 8;
    const std::vector<wxRect>& parts = GetPaintRects();
    if (parts.size() > 1 && parts.size() <= kMaxParts) {
        for (const wxRect& r : parts) {
            dc.SaveDC();
            // Logical units: the viewport is moved by the horizontal scroll.
            dc.IntersectClipRect(r.GetLeft() + m_scrollX, r.GetTop(), r.GetRight() + 1 + m_scrollX, r.GetBottom() + 1);
            m_draw.DrawVisible(&dc);
            dc.RestoreDC(-1);
        }
    } else {
        m_draw.DrawVisible(&dc);
    }
    // The caret: a bar at the caret's place in its line.
    DocPos caret = m_editor.GetCaret();
    m_caretLine = -1;
    if (!caret.IsEmpty() && HasFocus() && !m_editor.HasSelection()) {
        const int line = caret.GetScriptLine();
        const int row = line - m_topLine;
        if (row >= 0 && row < GetLinesPerPage()) {
            int x = caret.GetLineX(Metrics());
            if (m_doc->GetLayoutMode() == SCREEN_PAGE_LAYOUT)
                x = std::max(x, m_doc->GetPageMargin());
            dc.FillSolidRect(CRect(x, row * m_lineHeight, x + 2, (row + 1) * m_lineHeight), kInk);
            m_caretLine = line;
        }
    }
    // While dragging: the grey drop caret, one pixel wider, where the text would go.
    if (m_dragging && m_dropShown && !m_drop.IsEmpty()) {
        const int row = m_drop.GetScriptLine() - m_topLine;
        const int x = std::max(m_drop.GetLineX(Metrics()), m_scrollX);
        if (row >= 0 && row < GetLinesPerPage())
            dc.FillSolidRect(CRect(x, row * m_lineHeight, x + 3, (row + 1) * m_lineHeight), RGB(128, 128, 128));
    }
    dc.SelectPalette(oldPalette, FALSE);
}

void CTaviView::OnUpdate(const void* sender, LPARAM hint, void* object)
{
    // A font area or the layout changed: measure the script font again and lay out anew.
    if (hint == HINT_LAYOUT_OR_FONT && (object == nullptr || object == reinterpret_cast<void*>(intptr_t(1)) ||
                                        m_doc->GetLayoutMode() != SCREEN_PAGE_LAYOUT)) {
        GetScreenFontWidths().measured = false;
        m_doc->ForgetViewWidth();
    }
    // The Script or Paragraphs options changed: the screen margins and marks again.
    if (hint == HINT_OPTIONS_PAGE && (object == nullptr || object == reinterpret_cast<void*>(intptr_t(1)))) {
        m_doc->ForgetViewWidth();
        Refresh(false);
    }
    if (hint == HINT_PARA_REMOVING) {
        m_history.OnParagraphRemoved(static_cast<const CParagraph*>(object));
        // A drawn range or a drop caret in a paragraph that goes is gone with it.
        const auto* para = static_cast<const CParagraph*>(object);
        if (m_drawFrom.GetParagraph() == para || m_drawTo.GetParagraph() == para)
            m_drawFrom = m_drawTo = DocPos();
        if (m_drop.GetParagraph() == para)
            m_drop.Clear();
    }
    if (m_editor.OnDocumentHint(int(hint), object) == CScriptEditor::HINT_EMPTIED) {
        // The script is about to be freed: no position of the view stays in it.
        m_topLine = 0;
        m_history.Clear();
        m_drawFrom = m_drawTo = DocPos();
        m_drop.Clear();
    }
    CWxView::OnUpdate(sender, hint, object);
    // The revision pane shows the tracking state and the locks.
    if (hint == HINT_REVISION_MODE || hint == HINT_DOCUMENT_CHANGED || hint == HINT_PAGES_LOCKED)
        if (CMainFrame* frame = GetMainFrame())
            frame->UpdateRevisionPane(m_doc->IsTrackingMode(), m_doc->GetPrint().GetDraftNumber());
    // Tracking switched: the scene's number and the caret's locked state in the status bar
    // change with it, though the caret stays put.
    if (hint == HINT_REVISION_MODE)
        m_doc->RefreshStatusBar();
    if (hint == HINT_REVISION_MODE || hint == HINT_DOCUMENT_CHANGED || hint == HINT_PAGES_LOCKED ||
        hint == HINT_LAYOUT_OR_FONT)
        UpdateScriptTools();
    // A conversion leaves the caret where it is; the type box shows the new type.
    if (HasFocus())
        UpdateTypeCombo(true);
}

void CTaviView::OnScriptHint(const void*, int code, void* object)
{
    if (m_editor.OnScriptHint(code))
        ScrollToCaret();
    // One paragraph to redraw (its words checked when the caret left them): its rows.
    if (code == SVH_REDRAW_PARA && object) {
        RefreshParagraphRows(static_cast<CParagraph*>(object), false);
        return;
    }
    Refresh(false);
}

// Only the paragraph's rows are painted again, or everything below it when its line
// count changed.
void CTaviView::OnParagraphRelaid(CParagraph* para, int lineDelta, int) { RefreshParagraphRows(para, lineDelta != 0); }

void CTaviView::RefreshParagraphRows(CParagraph* para, bool toEnd)
{
    if (!para || !m_doc->IsParagraphInScript(para)) {
        Refresh(false);
        return;
    }
    const DocPos start(para, 0);
    const int first = start.GetLineBase();
    RefreshLines(first, toEnd ? -1 : first + para->GetLineCount() - 1);
}

CParagraph* CTaviView::GetCaretParagraph(int& offset) const
{
    offset = m_editor.GetCaret().GetCharIndex();
    return m_editor.GetCaretPara();
}

void CTaviView::CaretSetPos(CParagraph* para, int offset)
{
    m_editor.CaretSetPos(para, offset);
    ScrollToCaret();
    Refresh(false);
}

void CTaviView::AfterKey()
{
    const int top = m_topLine;
    ScrollToCaret();
    // A selection that was there before the key or is there now is painted again whole:
    // its highlight goes with it, or grows or shrinks with the caret.
    const bool selection = m_keyHadSelection || m_editor.HasSelection();
    m_keyHadSelection = false;
    if (selection) {
        Refresh(false);
        return;
    }
    if (top == m_topLine) {
        // The caret's old row and its new one; an edit invalidated its own lines.
        if (m_caretLine >= 0)
            RefreshLines(m_caretLine, m_caretLine);
        if (!m_editor.GetCaret().IsEmpty()) {
            const int line = m_editor.GetCaret().GetScriptLine();
            RefreshLines(line, line);
        }
    }
}

bool CTaviView::GetSelection(DocPos& start, DocPos& end) const
{
    if (!m_editor.HasSelection())
        return false;
    m_editor.GetSelectionRange(start, end);
    return !start.IsEmpty() && !end.IsEmpty();
}

void CTaviView::HilightSet(CParagraph* para, int from, int to)
{
    m_editor.HilightSet(para, from, to);
    ScrollToCaret();
    Refresh(false);
}

int CTaviView::LineAt(int y) const
{
    const int line = m_topLine + (y < 0 ? -1 : y / std::max(1, m_lineHeight));
    return std::min(line, m_doc->GetScriptLineCount() - 1);
}

void CTaviView::OnKeyDown(wxKeyEvent& event)
{
    EnsureLayout();
    DocPos& caret = m_editor.GetCaret();
    if (caret.IsEmpty() || HasCapture()) {
        event.Skip();
        return;
    }
    const bool shift = event.ShiftDown();
    const bool ctrl = event.ControlDown();
    const int key = event.GetKeyCode();
    m_keyHadSelection = m_editor.HasSelection();
    // Shift starts extending; a caret key without it ends extending (its release may
    // have gone to another window).
    if (shift)
        m_editor.StartShiftSelection();
    else
        m_editor.StopShiftSelection();
    if (ctrl && key != WXK_CONTROL && key != WXK_SHIFT) {
        // Ctrl+Shift+minus: the soft hyphen; other Ctrl keys may arm an accent.
        if (shift && (key == '-' || key == '_')) {
            m_editor.InsertSoftHyphen();
            m_editor.CaretMoved(true);
            AfterKey();
            return;
        }
        m_editor.ArmAccent(key, shift);
    }
    if (event.AltDown() && (key == WXK_LEFT || key == WXK_RIGHT)) {
        key == WXK_LEFT ? NavBack() : NavForward();
        return;
    }
    if (key == WXK_LEFT || key == WXK_RIGHT || key == WXK_UP || key == WXK_DOWN || key == WXK_PAGEUP ||
        key == WXK_PAGEDOWN)
        m_history.StartNavigation(GetTopPosition());
    switch (key) {
    case WXK_SHIFT:
        return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        if (shift) {
            if (!m_editor.TypeLineBreak())
                PlayWaveSound(SOUND_ERROR);
        } else {
            m_editor.DoEnterKey();
        }
        break;
    case WXK_TAB:
        m_editor.DoTabKey(shift);
        break;
    case WXK_BACK:
        m_editor.DoBackspaceKey();
        break;
    case WXK_DELETE:
        m_editor.DoDeleteKey();
        break;
    case WXK_ESCAPE:
        m_editor.DoEscapeKey();
        break;
    case WXK_LEFT:
        m_editor.MoveCaretKey(CScriptEditor::KEY_LEFT, ctrl);
        break;
    case WXK_RIGHT:
        m_editor.MoveCaretKey(CScriptEditor::KEY_RIGHT, ctrl);
        break;
    case WXK_UP:
    case WXK_DOWN:
        if (ctrl) {
            ScrollScriptLines(key == WXK_UP ? -1 : 1);
            return;
        }
        m_editor.MoveCaretKey(key == WXK_UP ? CScriptEditor::KEY_UP : CScriptEditor::KEY_DOWN, false);
        break;
    case WXK_HOME:
        m_editor.MoveCaretKey(CScriptEditor::KEY_HOME, ctrl);
        break;
    case WXK_END:
        m_editor.MoveCaretKey(CScriptEditor::KEY_END, ctrl);
        break;
    case WXK_MENU:
    case WXK_WINDOWS_MENU:
        ShowContextMenu(wxDefaultPosition);
        return;
    case WXK_PAGEUP:
    case WXK_PAGEDOWN: {
        if (ctrl) {
            // The caret to the prior or next heading.
            m_editor.RunCommand(key == WXK_PAGEUP ? ID_PRIOR_HEADER : ID_NEXT_HEADER);
            break;
        }
        // The view pages and the caret keeps its row in the window.
        const int n = GetLinesPerPage() >= 3 ? GetLinesPerPage() - 2 : 1;
        const int h = std::max(1, m_lineHeight);
        const int y = std::clamp((caret.GetScriptLine() - m_topLine) * h + h / 2, 2 * h, (GetLinesPerPage() - 2) * h);
        ScrollScriptLines(key == WXK_PAGEUP ? -n : n);
        if (!m_editor.IsExtending())
            m_editor.EndSelection(2);
        m_editor.MoveCaretToLine(m_topLine + y / h, m_editor.GetRememberedX());
        Refresh(false);
        return;
    }
    default:
        event.Skip();
        return;
    }
    AfterKey();
}

void CTaviView::OnKeyUp(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_SHIFT && !HasCapture())
        m_editor.StopShiftSelection();
    m_history.EndNavigation(GetTopPosition());
    // The release ends here: passed on, the toolkit would look it up in the key bindings of
    // every widget from the view up to the frame at each key typed.
}

void CTaviView::OnChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code < 32 || code > 255 || code == 127 || event.ControlDown() || event.AltDown()) {
        event.Skip();
        return;
    }
    EnsureLayout();
    if (HasCapture()) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    m_keyHadSelection = m_editor.HasSelection();
    m_editor.TypeCharacter(char(code), event.ShiftDown());
    m_editor.CaretMoved(true);
    AfterKey();
}

wxSize CTaviView::ClientSize() const
{
    if (m_clientSize.x < 0)
        m_clientSize = GetClientSize();
    return m_clientSize;
}

void CTaviView::OnSize(wxSizeEvent& event)
{
    ForgetClientSize();
    Refresh(false);
    event.Skip();
}

bool CTaviView::ScrollLines(int lines)
{
    ScrollScriptLines(lines);
    return true;
}

void CTaviView::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    EnsureLayout();
    if (m_editor.GetCaret().IsEmpty() || m_lineHeight <= 2) {
        event.Skip();
        return;
    }
    // A click soon after a double click is the triple click: the paragraph with its partner.
    if (long(GetTickCount()) - m_lastDoubleClick < wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)) {
        m_lastDoubleClick = -100000;
        m_editor.SelectCaretParagraphGroup();
        Refresh(false);
        return;
    }
    // Back in the script: an open spelling dialog waits for "Restart from cursor".
    if (ISpellErrorDialog* spelling = m_doc->GetSpellingDialog())
        spelling->EnterRestartMode();
    CaptureMouse();
    m_scrollDeltaX = m_scrollDeltaY = 0;
    const int x = event.GetX() + m_scrollX;
    // A press on a selection that may be dragged starts a drag, anywhere else a selection.
    DocPos pos;
    if (CanDragSelection() && !IsInMargin(x) && m_editor.GetPointPos(LineAt(event.GetY()), x, pos)) {
        m_overSelection = true;
        BeginDrag();
        return;
    }
    m_editor.BeginMouseSelection(LineAt(event.GetY()), x, event.ShiftDown());
    AfterKey();
}

void CTaviView::OnMouseMove(wxMouseEvent& event)
{
    if (!HasCapture() || (!m_editor.IsMouseSelecting() && !m_dragging)) {
        event.Skip();
        return;
    }
    const wxSize size = ClientSize();
    int x = event.GetX(), y = event.GetY();
    m_scrollDeltaX = x <= 0 ? -3 : x >= size.GetWidth() - 1 ? 3 : 0;
    x = std::clamp(x + m_scrollX, 0, std::max(0, GetScrollWidth() - 1));
    if (y < 10) {
        m_scrollDeltaY = y < -20 ? -3 : -1;
        y = 0;
    } else if (y >= size.GetHeight() - 10) {
        m_scrollDeltaY = y > size.GetHeight() + 20 ? 3 : 1;
        y = size.GetHeight() - 1;
    } else {
        m_scrollDeltaY = 0;
    }
    if (m_dragging) {
        TrackDrop(x, y);
        return;
    }
    m_editor.ExtendSelectionTo(LineAt(y), x);
    Refresh(false);
}

void CTaviView::OnLeftUp(wxMouseEvent& event)
{
    if (!HasCapture()) {
        event.Skip();
        return;
    }
    ReleaseMouse();
    m_scrollDeltaX = m_scrollDeltaY = 0;
    if (m_dragging) {
        EndDrag(event.GetX() + m_scrollX, event.GetY());
        return;
    }
    m_editor.EndMouseSelection();
    Refresh(false);
}

void CTaviView::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_scrollDeltaX = m_scrollDeltaY = 0;
    m_editor.EndMouseSelection();
    if (m_dragging) {
        m_dragging = m_dropShown = false;
        SetCursor(wxNullCursor);
        Refresh(false);
    }
}

void CTaviView::OnLeftDouble(wxMouseEvent& event)
{
    if (HasCapture() || m_editor.GetCaret().IsEmpty())
        return;
    m_lastDoubleClick = long(GetTickCount());
    // In the margin the paragraph's form view opens.
    if (IsInMargin(event.GetX() + m_scrollX)) {
        if (!OpenMarginFormView())
            event.Skip();
        return;
    }
    CParagraph* para = m_editor.GetCaretPara();
    if (para && !(para->GetFlags() & PARA_SCENE_LOCKED)) {
        m_editor.SelectWordAt(m_editor.GetCaret(), true);
        Refresh(false);
    }
}

void CTaviView::OnTimer(wxTimerEvent&)
{
    if (!m_editor.IsMouseSelecting() && !m_dragging)
        return;
    if (m_scrollDeltaX)
        ScrollHorizontallyBy(m_scrollDeltaX * std::max(1, GetScreenFontWidths().charWidth));
    if (!m_editor.IsMouseSelecting())
        return;
    if (m_scrollDeltaY < 0) {
        ScrollScriptLines(m_scrollDeltaY);
        m_editor.ExtendSelectionTo(m_topLine, 0);
        Refresh(false);
    } else if (m_scrollDeltaY > 0) {
        ScrollScriptLines(m_scrollDeltaY);
        m_editor.ExtendSelectionTo(m_topLine + GetLinesPerPage() - 1, 1000000);
        Refresh(false);
    }
}

void CTaviView::OnFocus(wxFocusEvent& event)
{
    m_timer.Start(100);
    Refresh(false);
    UpdateTypeCombo(true);
    event.Skip();
}

void CTaviView::OnKillFocus(wxFocusEvent& event)
{
    if (m_inContextMenu) {
        event.Skip();
        return;
    }
    m_timer.Stop();
    m_scrollDeltaX = m_scrollDeltaY = 0;
    m_editor.EndMouseSelection();
    m_editor.EndSelection(0);
    Refresh(false);
    event.Skip();
}
