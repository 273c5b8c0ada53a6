#include "app/ui/CTaviView.h"

#include "app/CTaviApp.h"
#include "common/CProgramPalette.h"
#include "common/SCREEN_FONT_WIDTHS.h"
#include "document/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "document/PARA_LINE.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "format/ScreenMargins.h"

#include <wx/event.h>

#include <algorithm>
#include <vector>

namespace {
constexpr COLORREF kInk = RGB(0, 0, 0);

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
    : CWxView(parent, doc, wxWANTS_CHARS), m_doc(doc), m_editor(*doc)
{
    SetName("CTaviView");
    m_lineHeight = GetScreenFontWidths().charWidth * 2;
    m_draw.SetView(this, doc);
    m_doc->AddScriptView(this);
    Bind(wxEVT_KEY_DOWN, &CTaviView::OnKeyDown, this);
    Bind(wxEVT_CHAR, &CTaviView::OnChar, this);
    Bind(wxEVT_SIZE, &CTaviView::OnSize, this);
    Bind(wxEVT_MOUSEWHEEL, &CTaviView::OnWheel, this);
    Bind(wxEVT_LEFT_DOWN, &CTaviView::OnLeftDown, this);
}

CTaviView::~CTaviView() { m_doc->RemoveScriptView(this); }

void CTaviView::EnsureLayout()
{
    const int width = GetClientSize().GetWidth();
    if (m_doc->GetLayoutMode() == SCREEN_PAGE_LAYOUT && ComputePageMargin() != m_doc->GetPageMargin()) {
        m_doc->SetPageMargin(ComputePageMargin());
        m_doc->ForgetViewWidth();
    }
    if (width > 1 && m_doc->GetViewWidth() != width)
        m_doc->SetViewWidth(width);
    if (!m_editor.GetCaretPara() || !m_doc->IsParagraphInScript(m_editor.GetCaretPara()))
        m_editor.ShowDocumentPosition();
}

int CTaviView::GetLinesPerPage() const
{
    return m_lineHeight > 0 ? GetClientSize().GetHeight() / m_lineHeight + 1 : 1;
}

void CTaviView::ScrollScriptLines(int n)
{
    const int last = std::max(0, m_doc->GetScriptLineCount() - 3);
    const int top = std::clamp(m_topLine + n, 0, last);
    if (top != m_topLine) {
        m_topLine = top;
        Refresh(false);
    }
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
    if (lo + 4 < old && old < hi - 4)
        return;
    ScrollScriptLines(std::max(std::min(old, hi), lo) - old);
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
    const int margin = (GetClientSize().GetWidth() - page) / 2 - 1;
    return margin <= 20 ? 20 : margin;
}

int CTaviView::GetScrollWidth() const
{
    const int client = GetClientSize().GetWidth();
    if (m_doc->GetLayoutMode() != SCREEN_PAGE_LAYOUT)
        return client;
    const CPrintSetup& setup = m_doc->GetPrintSetup();
    return std::max(client, setup.ToScreenUnits(setup.m_physicalWidth, GetScreenFontWidths().scale) + 2 * m_doc->GetPageMargin());
}

bool CTaviView::GetSelectionRange(DocPos& from, DocPos& to) const
{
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
    const wxSize size = GetClientSize();
    const int top = std::max(0, (first - m_topLine) * m_lineHeight);
    const int bottom = last < 0 ? size.GetHeight() : std::min(size.GetHeight(), (last + 1 - m_topLine) * m_lineHeight);
    if (bottom > top)
        RefreshRect(wxRect(0, top, size.GetWidth(), bottom - top), false);
}

void CTaviView::OnDraw(CDC& dc)
{
    EnsureScreenFont(&dc);
    EnsureLayout();
    CPalette* oldPalette = dc.SelectPalette(&GetProgramPalette().GetPalette(), FALSE);
    dc.RealizePalette();
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    m_draw.DrawVisible(&dc);
    // The caret: a bar at the caret's place in its line.
    DocPos caret = m_editor.GetCaret();
    m_caretLine = -1;
    if (!caret.IsEmpty() && HasFocus()) {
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
    if (m_editor.OnDocumentHint(int(hint), object) == CScriptEditor::HINT_EMPTIED)
        m_topLine = 0;
    CWxView::OnUpdate(sender, hint, object);
}

void CTaviView::OnScriptHint(const void*, int code, void*)
{
    if (m_editor.OnScriptHint(code))
        ScrollToCaret();
    Refresh(false);
}

// Only the paragraph's rows are painted again, or everything below it when its line
// count changed.
void CTaviView::OnParagraphRelaid(CParagraph* para, int lineDelta, int)
{
    if (!para || !m_doc->IsParagraphInScript(para)) {
        Refresh(false);
        return;
    }
    const DocPos start(para, 0);
    const int first = start.GetLineBase();
    RefreshLines(first, lineDelta ? -1 : first + para->GetLineCount() - 1);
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
    m_rememberedX = m_editor.GetCaret().IsEmpty() ? 0 : m_editor.GetCaret().GetLineX(Metrics());
    const int top = m_topLine;
    ScrollToCaret();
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

void CTaviView::OnKeyDown(wxKeyEvent& event)
{
    EnsureLayout();
    DocPos& caret = m_editor.GetCaret();
    if (caret.IsEmpty()) {
        event.Skip();
        return;
    }
    const bool shift = event.ShiftDown();
    const bool ctrl = event.ControlDown();
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        m_editor.DoEnterKey();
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
    case WXK_LEFT:
        caret.MovePrevChar();
        break;
    case WXK_RIGHT:
        caret.MoveNextChar();
        break;
    case WXK_UP:
    case WXK_DOWN: {
        const int line = caret.GetScriptLine() + (event.GetKeyCode() == WXK_UP ? -1 : 1);
        if (line >= 0 && line < m_doc->GetScriptLineCount())
            caret.MoveToLineAndX(line, m_rememberedX, Metrics());
        ScrollToCaret();
        Refresh(false);
        return;
    }
    case WXK_HOME:
        if (ctrl)
            m_editor.CaretSetPos(m_doc->GetFirstParagraph(), 0);
        else
            caret.MoveToLineStart();
        break;
    case WXK_END:
        caret.MoveToLineEnd();
        break;
    case WXK_PAGEUP:
    case WXK_PAGEDOWN: {
        const int n = GetLinesPerPage() >= 3 ? GetLinesPerPage() - 2 : 1;
        const int row = caret.GetScriptLine() - m_topLine;
        ScrollScriptLines(event.GetKeyCode() == WXK_PAGEUP ? -n : n);
        const int line = std::min(m_topLine + std::max(row, 0), m_doc->GetScriptLineCount() - 1);
        caret.MoveToLineAndX(line, m_rememberedX, Metrics());
        Refresh(false);
        return;
    }
    default:
        event.Skip();
        return;
    }
    if (caret.GetParagraph() && caret.GetParagraph() != m_doc->GetCurrentPara())
        m_doc->UpdateCurrentPara(this, caret.GetParagraph());
    AfterKey();
}

void CTaviView::OnChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code < 32 || code > 255 || code == 127 || event.ControlDown() || event.AltDown()) {
        event.Skip();
        return;
    }
    EnsureLayout();
    m_editor.TypeCharacter(char(code), event.ShiftDown());
    AfterKey();
}

void CTaviView::OnSize(wxSizeEvent& event)
{
    Refresh(false);
    event.Skip();
}

void CTaviView::OnWheel(wxMouseEvent& event)
{
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelRotation() / event.GetWheelDelta() : 0;
    ScrollScriptLines(-3 * delta);
}

void CTaviView::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    EnsureLayout();
    DocPos& caret = m_editor.GetCaret();
    const int line = std::min(m_topLine + event.GetY() / std::max(1, m_lineHeight), m_doc->GetScriptLineCount() - 1);
    if (!caret.IsEmpty() && line >= 0) {
        caret.MoveToLineAndX(line, event.GetX(), Metrics());
        if (caret.GetParagraph() != m_doc->GetCurrentPara())
            m_doc->UpdateCurrentPara(this, caret.GetParagraph());
        AfterKey();
    }
    event.Skip();
}
