#include "app/ui/CTaviView.h"

#include "common/SCREEN_FONT_WIDTHS.h"
#include "document/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "document/PARA_LINE.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

#include <wx/event.h>

#include <algorithm>
#include <vector>

namespace {
// The script font: a 12-pitch typewriter face whose cells the screen layout measures by.
constexpr const char* kScriptFace = "Courier Prime";
constexpr COLORREF kPaper = RGB(255, 255, 255);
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

void CTaviView::OnDraw(CDC& dc)
{
    EnsureLayout();
    const CSize size(GetClientSize().GetWidth(), GetClientSize().GetHeight());
    dc.FillSolidRect(CRect(0, 0, size.cx, size.cy), kPaper);
    const SCREEN_FONT_WIDTHS& widths = GetScreenFontWidths();
    CFont font;
    // The face's advance is 0.6 of its em: the em that gives the layout's cell.
    font.CreateFont(-widths.charWidth * 5 / 3, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, kScriptFace);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kInk);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    const int lines = GetLinesPerPage();
    DocPos pos;
    pos.Set(m_doc->GetFirstParagraph(), 0);
    pos.MoveToScriptLine(m_topLine);
    CParagraph* para = pos.GetParagraph();
    int lineIndex = pos.GetLineIndex();
    // The walk may have stepped over blank lines at the top, which draw nothing.
    int y = (pos.GetLineBase() + lineIndex - m_topLine) * m_lineHeight;
    std::string text;
    std::vector<int> dx;
    for (; para && y < size.cy; y += m_lineHeight) {
        if (const PARA_LINE* line = para->GetLineRecord(lineIndex)) {
            text.clear();
            dx.clear();
            for (int i = line->start; i < line->start + line->length; i++) {
                const unsigned char c = static_cast<unsigned char>(para->GetCharAt(i));
                if (c < 32)
                    continue;
                text.push_back(char(c));
                dx.push_back(widths.regular[c]);
            }
            if (!text.empty())
                dc.ExtTextOut(line->x, y, 0, nullptr, text.data(), UINT(text.size()), dx.data());
        }
        if (++lineIndex >= para->GetLineCount()) {
            para = para->GetNext();
            lineIndex = 0;
        }
    }
    dc.SelectObject(old);
    // The caret: a bar at the caret's place in its line.
    DocPos caret = m_editor.GetCaret();
    if (!caret.IsEmpty() && HasFocus()) {
        const int row = caret.GetScriptLine() - m_topLine;
        if (row >= 0 && row < lines)
            dc.FillSolidRect(CRect(caret.GetLineX(Metrics()), row * m_lineHeight, caret.GetLineX(Metrics()) + 2,
                                   (row + 1) * m_lineHeight),
                             kInk);
    }
}

void CTaviView::OnUpdate(const void* sender, LPARAM hint, void* object)
{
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

void CTaviView::OnParagraphRelaid(CParagraph*, int, int) { Refresh(false); }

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
    ScrollToCaret();
    Refresh(false);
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
