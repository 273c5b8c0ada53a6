/*
 * Lays out a grid of single-byte characters, maps between characters and cells in both directions,
 * and paints it. GetCell and HitTest share the column-first numbering, clicks go through HitTest
 * into m_selected, and DrawGrid reads that back to pick the highlighted cell. The value 0 stands
 * for no character throughout. m_grid must be set before any of the geometry is used.
 */
#include "editor/CSpecialCharDlg.h"

#include "platform/base/MulDiv.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"

namespace {
constexpr COLORREF kHighlight = RGB(51, 153, 255);
constexpr COLORREF kHighlightText = RGB(255, 255, 255);
} // namespace

void CSpecialCharDlg::OnInitDialog()
{
    if (m_selected < 128 || m_selected > 255)
        m_selected = 0;
    if (m_typeface.IsEmpty())
        m_typeface = "Arial";
}

CString CSpecialCharDlg::GetGridFace() const { return m_typeface == "Courier" ? CString("Courier New") : m_typeface; }

// Edges are scaled from the full width and height, so rounding is spread over the grid instead of
// piling up at the far side. The extra 1 makes neighbours overlap on their border line.
CRect CSpecialCharDlg::GetCell(int ch) const
{
    const int c = (ch - First) / Rows, r = (ch - First) % Rows;
    const int w = m_grid.Width(), h = m_grid.Height();
    return CRect(m_grid.left + MulDiv(c, w, Columns), m_grid.top + MulDiv(r, h, Rows),
                 m_grid.left + MulDiv(c + 1, w, Columns) + 1, m_grid.top + MulDiv(r + 1, h, Rows) + 1);
}

int CSpecialCharDlg::HitTest(int x, int y) const
{
    const int cw = m_grid.Width() / Columns, rh = m_grid.Height() / Rows;
    // A grid narrower than 16 or lower than 8 units would give a zero divisor below.
    if (cw <= 0 || rh <= 0 || x < m_grid.left || y < m_grid.top)
        return 0;
    const int c = (x - m_grid.left) / cw, r = (y - m_grid.top) / rh;
    if (c > Columns - 1 || r > Rows - 1)
        return 0;
    // Column 2, row 3 gives 128 + 8 * 2 + 3 = 147.
    return First + Rows * c + r;
}

bool CSpecialCharDlg::OnClick(int x, int y)
{
    const int ch = HitTest(x, y);
    if (!ch)
        return false;
    const bool changed = ch != m_selected;
    m_selected = ch;
    return changed;
}

bool CSpecialCharDlg::OnDoubleClick(int x, int y) const { return m_selected && HitTest(x, y) == m_selected; }

void CSpecialCharDlg::DrawGrid(CDC& dc) const
{
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    const int cellHeight = m_grid.Height() / Rows;
    CBrush white, highlight;
    white.CreateSolidBrush(RGB(255, 255, 255));
    highlight.CreateSolidBrush(kHighlight);
    const UINT align = dc.SetTextAlign(TA_BOTTOM | TA_CENTER);
    for (int ch = First; ch <= 255; ch++) {
        const CRect cell = GetCell(ch);
        const bool selected = ch == m_selected;
        CBrush* old = dc.SelectObject(selected ? &highlight : &white);
        dc.Rectangle(cell.left, cell.top, cell.right, cell.bottom);
        // The brushes are local, so the old one goes back before they are destroyed.
        dc.SelectObject(old);
        dc.SetBkColor(selected ? kHighlight : RGB(255, 255, 255));
        dc.SetTextColor(selected ? kHighlightText : RGB(0, 0, 0));
        const char c = char(ch);
        // The text is aligned by its bottom, so half of the spare height is left below it: a cell
        // 20 high with a font 16 high draws at bottom - 2 + 1.
        dc.TextOut((cell.left + cell.right) / 2, cell.bottom - (cellHeight - int(tm.tmHeight)) / 2 + 1, &c, 1);
    }
    dc.SetTextAlign(align);
}
