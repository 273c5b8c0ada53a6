/*
 * Holds the grid of one report table and takes it from sizing through fitting and drawing to
 * export. Callers allocate first, since that resets cells, sizes and tie flags, then fill and
 * style the cells, fit them with a device context and draw row by row for each horizontal part. A
 * merged block is fitted and drawn through its master cell, and the cells it covers point back to
 * it. Page macros are resolved on a copy of the text at drawing or export, so the cell keeps the
 * macro. Measuring, drawing and macros need an owner.
 */
#include "reports/CTable.h"

#include "writers/CBiff5Writer.h"

#include "common/DrawHelpers.h"
#include "common/TextHelpers.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CDC.h"
#include "reports/CReport.h"
#include "story/CThread.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

// ---- construction and sizing

void CTable::AllocateCells(int rows, int columns)
{
    // Everything set on cells, sizes or ties before this call is lost. Negative counts become 0,
    // and without an owner the widths and heights start at 0.
    FreeCells();
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    m_rows = rows;
    m_columns = columns;
    m_cellCount = rows * columns;
    m_cells.assign(size_t(m_cellCount), CTableCell());
    const int width = m_owner ? m_owner->GetPageWidth() / 5 : 0;
    const int height = m_owner ? 3 * m_owner->GetXHeight(2) : 0;
    m_widths.assign(size_t(columns), width);
    m_heights.assign(size_t(rows), height);
    m_rowFlags.assign(size_t(rows), 0);
    m_columnFlags.assign(size_t(columns), 0);
}

void CTable::FreeCells()
{
    m_cells.clear();
    m_widths.clear();
    m_heights.clear();
    m_rowFlags.clear();
    m_columnFlags.clear();
    m_rows = m_columns = m_cellCount = 0;
}

void CTable::SetColumnWidthFraction(int column, int num, int den)
{
    // MulDiv rounds to the nearest unit, and the minus 1 makes up for rounding up: on a page 1001
    // wide, two halves come to 500 each and still fit together.
    SetColumnWidth(column, MulDiv(m_owner->GetPageWidth(), num, den) - 1);
}

void CTable::SetEqualColumns(int n)
{
    // n only divides the page; the resulting width goes to every column of the table, whether or
    // not it has n of them.
    if (n <= 0)
        return;
    for (int c = 0; c < m_columns; ++c)
        SetColumnWidth(c, m_owner->GetPageWidth() / n - 1);
}

void CTable::AdjustColumnWidth(int column, int delta)
{
    // Stops at 1, whereas SetColumnWidth lets a column go down to 0.
    m_widths[size_t(column)] = std::max(1, m_widths[size_t(column)] + delta);
}

int CTable::GetRemainingWidth() const
{
    int width = m_owner ? m_owner->GetPageWidth() : 0;
    for (int w : m_widths)
        width -= w;
    return width;
}

int CTable::GetTotalHeight() const
{
    int height = 0;
    for (int h : m_heights)
        height += h;
    return height;
}

void CTable::SetRowTied(int row, bool tied)
{
    BYTE& f = m_rowFlags[size_t(row)];
    f = tied ? BYTE(f | TF_TIED) : BYTE(f & ~TF_TIED);
}

void CTable::SetColumnTied(int column, bool tied)
{
    BYTE& f = m_columnFlags[size_t(column)];
    f = tied ? BYTE(f | TF_TIED) : BYTE(f & ~TF_TIED);
}

void CTable::SetLineWidths(CDC* dc, int horizontalTwips, int verticalTwips)
{
    // A horizontal line's thickness runs down the page, so it is scaled by the vertical
    // resolution, and the other way round. At 600 dots per inch, 40 twips become 40 x 600 / 1440,
    // rounded to 17. GetHPad and GetVPad include half of these widths, so set them before
    // measuring.
    m_hLineWidth = MulDiv(horizontalTwips, dc->GetDeviceCaps(LOGPIXELSY), 1440);
    m_vLineWidth = MulDiv(verticalTwips, dc->GetDeviceCaps(LOGPIXELSX), 1440);
}

void CTable::SetPageBreak(const char* label)
{
    // A null label still starts a new page but leaves an earlier label in place.
    m_newPage = 1;
    if (label)
        m_pageLabel = label;
}

void CTable::SetNumberedTitle(int n, int max) { m_title = CString::Formatted(GetPadFormat(max), n); }

void CTable::SetTitleWithNumber(const CString& prefix, int n, int max)
{
    m_title = prefix + CString::Formatted(GetPadFormat(max), n);
}

// ---- cells

void CTable::SetCellNumber(int row, int column, int n) { SetCellText(row, column, CString::Formatted("%d", n)); }

void CTable::SetCellSource(int row, int column, CElement* element, int field)
{
    CTableCell& cell = GetCell(row, column);
    cell.m_source = element;
    cell.m_sourceField = field;
}

void CTable::MergeCells(int row, int column, int nrows, int ncols)
{
    // The block is cut off at the table's edge, so row and column must lie inside the table. With
    // 4 rows and 5 columns, a 3 x 3 merge at (2, 3) shrinks to 2 x 2, and the cells (2, 4), (3, 3)
    // and (3, 4) get master index 2 x 5 + 3 = 13.
    nrows = std::clamp(nrows, 1, m_rows - row);
    ncols = std::clamp(ncols, 1, m_columns - column);
    const int master = row * m_columns + column;
    GetCell(row, column).SetSpan(nrows, ncols);
    // Covered cells keep their own text and format; a master index other than -1 is what makes row
    // fitting and drawing pass them over.
    for (int r = row; r < row + nrows; ++r)
        for (int c = column; c < column + ncols; ++c)
            if (r != row || c != column)
                GetCell(r, c).m_master = master;
}

void CTable::SetRowFont(int row, int font)
{
    for (int c = 0; c < m_columns; ++c)
        GetCell(row, c).m_font = font;
}

void CTable::SetRowFormat(int row, int format)
{
    for (int c = 0; c < m_columns; ++c)
        GetCell(row, c).m_format = format;
}

void CTable::SetColumnFormat(int column, int format)
{
    for (int r = 0; r < m_rows; ++r)
        GetCell(r, column).m_format = format;
}

void CTable::SetAllFormat(int format)
{
    for (CTableCell& cell : m_cells)
        cell.m_format = format;
}

void CTable::SetColumnAlign(int column, int bits)
{
    for (int r = 0; r < m_rows; ++r) {
        int& f = GetCell(r, column).m_format;
        f = (f & ~(DT_CENTER | DT_RIGHT)) | (bits & (DT_CENTER | DT_RIGHT));
    }
}

void CTable::SetRowBorders(int row, BYTE bits)
{
    for (int c = 0; c < m_columns; ++c)
        GetCell(row, c).m_borders = bits;
}

void CTable::SetColumnBorders(int column, BYTE bits)
{
    for (int r = 0; r < m_rows; ++r)
        GetCell(r, column).m_borders = bits;
}

void CTable::SetAllBorders(BYTE bits)
{
    for (CTableCell& cell : m_cells)
        cell.m_borders = bits;
}

void CTable::AddRowBorders(int row, BYTE bits)
{
    for (int c = 0; c < m_columns; ++c)
        GetCell(row, c).m_borders |= bits;
}

void CTable::AddColumnBorders(int column, BYTE bits)
{
    for (int r = 0; r < m_rows; ++r)
        GetCell(r, column).m_borders |= bits;
}

void CTable::SetCellColors(int row, int column, BYTE shade, COLORREF text, COLORREF line)
{
    CTableCell& cell = GetCell(row, column);
    cell.m_shade = shade;
    cell.m_textColor = text;
    cell.m_lineColor = line;
}

void CTable::SetRowColors(int row, BYTE shade, COLORREF text, COLORREF line)
{
    for (int c = 0; c < m_columns; ++c)
        SetCellColors(row, c, shade, text, line);
}

void CTable::SetColumnColors(int column, BYTE shade, COLORREF text, COLORREF line)
{
    for (int r = 0; r < m_rows; ++r)
        SetCellColors(r, column, shade, text, line);
}

void CTable::SetColumnVertical(int column)
{
    for (int r = 0; r < m_rows; ++r)
        GetCell(r, column).AddFlags(CF_VERTICAL);
}

// ---- measuring and fitting

CRect CTable::GetCellRect(int row, int column) const
{
    const CTableCell& cell = GetCell(row, column);
    int width = 0, height = 0;
    for (int c = column; c < std::min(m_columns, column + cell.m_columnSpan); ++c)
        width += m_widths[size_t(c)];
    for (int r = row; r < std::min(m_rows, row + cell.m_rowSpan); ++r)
        height += m_heights[size_t(r)];
    return CRect(0, 0, width, height);
}

int CTable::GetHPad(int font) const { return m_owner->GetXHeight(font) / 4 + m_vLineWidth / 2; }

int CTable::GetVPad(int font) const { return m_owner->GetXHeight(font) / 8 + m_hLineWidth / 2; }

int CTable::MeasureCell(CDC* dc, int row, int column)
{
    const CTableCell& cell = GetCell(row, column);
    // Vertical text takes the font three places after the cell's own number, while the insets go
    // by the plain number.
    CFont* old = dc->SelectObject(m_owner->GetFont(cell.m_font + ((cell.m_flags & CF_VERTICAL) ? 3 : 0)));
    // The cell is measured against its current rectangle, so set the column widths before fitting
    // rows.
    const int height = cell.MeasureHeight(dc, GetCellRect(row, column), GetHPad(cell.m_font), GetVPad(cell.m_font));
    if (old)
        dc->SelectObject(old);
    return height;
}

void CTable::FitRowHeight(CDC* dc, int row, int extraPercent, int min, int max)
{
    int height = 0;
    for (int c = 0; c < m_columns; ++c) {
        const CTableCell& cell = GetCell(row, c);
        // Covered cells and cells spanning several rows do not tell what this row alone needs. A
        // row with nothing else gets height 0 unless min raises it, and a row of height 0 is not
        // drawn.
        if (cell.m_master == -1 && cell.m_rowSpan == 1)
            height = std::max(height, MeasureCell(dc, row, c));
    }
    if (extraPercent > 0)
        height += height * extraPercent / 100;
    // The extra comes before the bounds, and max is applied last, so it wins over min: a measured
    // 40 with 10 percent extra gives 44, min 50 lifts it to 50, and max 45 brings it down to 45.
    if (min != -1)
        height = std::max(height, min);
    if (max != -1)
        height = std::min(height, max);
    m_heights[size_t(row)] = height;
}

void CTable::FitAllRows(CDC* dc, int extraPercent, int min, int max)
{
    for (int r = 0; r < m_rows; ++r)
        FitRowHeight(dc, r, extraPercent, min, max);
}

int CTable::GetColumnSlack(CDC* dc, int column)
{
    // With no text to measure, the slack stays huge, and ShrinkColumn then takes the column down
    // to its minimum.
    int slack = 9999999;
    CFont* old = nullptr;
    // Starts at the last heading row, so that texts in earlier heading rows do not hold the column
    // open.
    for (int r = std::max(m_headingRows - 1, 0); r < m_rows; ++r) {
        const CTableCell& cell = GetCell(r, column);
        const CString text = cell.GetText();
        if (text.IsEmpty())
            continue;
        CFont* previous = dc->SelectObject(m_owner->GetFont(cell.m_font + ((cell.m_flags & CF_VERTICAL) ? 3 : 0)));
        // The first font replaced is the one the device context came with; later ones were
        // selected by this loop, so only the first is put back.
        if (!old)
            old = previous;
        int textWidth = 0;
        if (cell.m_flags & CF_VERTICAL) {
            // Vertical text takes up one line height across the column, whatever its length.
            TEXTMETRIC tm;
            textWidth = dc->GetTextMetrics(&tm) ? tm.tmHeight : 0;
        } else {
            // The widest line of the text.
            int start = 0;
            while (start <= text.GetLength()) {
                int end = start;
                while (end < text.GetLength() && text[end] != '\r' && text[end] != '\n')
                    ++end;
                textWidth = std::max(textWidth, dc->GetTextExtent(text.GetString() + start, end - start).cx);
                start = end + 1;
                // Takes CR LF as one break: in "ab\r\ncd" the first line ends at 2 and the second
                // starts at 4, not at 3.
                if (start < text.GetLength() && text[end] == '\r' && text[start] == '\n')
                    ++start;
            }
        }
        const int width = GetCellRect(r, column).Width();
        slack = std::min(slack, width - textWidth - 2 * GetHPad(cell.m_font));
    }
    if (old)
        dc->SelectObject(old);
    return slack - 2 * GetHPad(0);
}

void CTable::ShrinkColumn(CDC* dc, int column, int min)
{
    const int slack = GetColumnSlack(dc, column);
    if (slack <= 0)
        return;
    // min limits the shrinking but does not widen a column: width 300 with slack 120 and min 200
    // becomes 200, while width 150 with min 200 stays 150.
    const int width = std::max(m_widths[size_t(column)] - slack, std::max(min, 1));
    if (width < m_widths[size_t(column)])
        m_widths[size_t(column)] = width;
}

void CTable::ShrinkAllColumns(CDC* dc, int min)
{
    for (int c = 0; c < m_columns; ++c)
        ShrinkColumn(dc, c, min);
}

bool CTable::IsColumnBlankOrZero(int column, int fromRow) const
{
    for (int r = std::max(fromRow, 0); r < m_rows; ++r) {
        const CString text = GetCellText(r, column);
        // Only the exact text "0" counts as zero; "0.0" makes the column count as filled. A
        // fromRow past the last row gives true.
        if (!text.IsEmpty() && text != "0")
            return false;
    }
    return true;
}

bool CTable::IsRowEmpty(int row) const
{
    for (int c = 0; c < m_columns; ++c)
        if (!GetCellText(row, c).IsEmpty())
            return false;
    return true;
}

void CTable::TrimEmptyRows()
{
    int rows = m_rows;
    while (rows > 1 && IsRowEmpty(rows - 1))
        --rows;
    if (rows == m_rows)
        return;
    m_rows = rows;
    m_cellCount = rows * m_columns;
    // Cells are stored row by row and the column count stays the same, so cutting the tail leaves
    // the remaining cells at their indexes.
    m_cells.resize(size_t(m_cellCount));
    m_heights.resize(size_t(rows));
    m_rowFlags.resize(size_t(rows));
    // A tie points to the next row, and the new last row has none.
    if (rows > 0)
        SetRowTied(rows - 1, false);
    // Spans that reached into the dropped rows end at the new last row.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < m_columns; ++c) {
            CTableCell& cell = GetCell(r, c);
            // A cell in row 3 spanning 4 rows, in a table cut from 7 rows to 5, ends up with a
            // span of 5 - 3 = 2.
            if (cell.m_master == -1 && r + cell.m_rowSpan > rows)
                cell.m_rowSpan = rows - r;
        }
}

int CTable::GetGroupWidth(int column) const
{
    // A tie joins a column to the next, so a run also takes in the first untied column after it.
    // With columns 1 and 2 tied, column 1 answers the widths of 1, 2 and 3 together; columns 2 and
    // 3 answer only their own, because the group was already tested at its start.
    const bool startsRun = IsColumnTied(column) && (column == 0 || !IsColumnTied(column - 1));
    if (!startsRun)
        return m_widths[size_t(column)];
    int width = 0;
    int c = column;
    for (; c < m_columns && IsColumnTied(c); ++c)
        width += m_widths[size_t(c)];
    if (c < m_columns)
        width += m_widths[size_t(c)];
    return width;
}

// Walks from column 0 even for a later part, because each break depends on the widths before it.
// With a page of 100, one heading column and widths 20, 50, 40 and 30, column 2 would end at 110
// and so opens part 1: there the heading column is drawn at 0, column 2 at 20 and column 3 at 60.
template <typename F>
void CTable::ForEachColumnOfPart(int part, F draw) const
{
    const int pageWidth = m_owner->GetPageWidth();
    int headingWidth = 0;
    for (int c = 0; c < std::min(m_headingColumns, m_columns); ++c)
        headingWidth += m_widths[size_t(c)];
    int x = 0, placed = 0, current = 0;
    for (int c = 0; c < m_columns; ++c) {
        // placed is 0 here only for column 0, which is tested by its own width. Later columns that
        // start a tied group are tested with the whole group, so one that would run over the page
        // edge moves to the next part from its start.
        const int test = placed > 0 ? GetGroupWidth(c) : m_widths[size_t(c)];
        if (x + test > pageWidth) {
            ++current;
            placed = 0;
            x = headingWidth;
            if (current > part)
                return;
            if (current == part) {
                int hx = 0;
                for (int h = 0; h < std::min(m_headingColumns, m_columns); ++h) {
                    draw(h, hx);
                    hx += m_widths[size_t(h)];
                }
            }
        }
        if (current == part)
            draw(c, x);
        x += m_widths[size_t(c)];
        ++placed;
    }
}

// Repeats the break rules of ForEachColumnOfPart without drawing; the two must stay in step, or
// the number of parts would not match the columns drawn. The example there gives 1, and a table
// that fits the page gives 0.
int CTable::CountExtraParts() const
{
    int parts = 0;
    const int pageWidth = m_owner->GetPageWidth();
    int headingWidth = 0;
    for (int c = 0; c < std::min(m_headingColumns, m_columns); ++c)
        headingWidth += m_widths[size_t(c)];
    int x = 0, placed = 0;
    for (int c = 0; c < m_columns; ++c) {
        const int test = placed > 0 ? GetGroupWidth(c) : m_widths[size_t(c)];
        if (x + test > pageWidth) {
            ++parts;
            placed = 0;
            x = headingWidth;
        }
        x += m_widths[size_t(c)];
        ++placed;
    }
    return parts;
}

bool CTable::FitsBelow(int y) const
{
    // Asks room for the heading rows, as many rows again and one more: 2 heading rows make 5.
    // Ending exactly at the page height counts as not fitting.
    const int n = std::min(2 * m_headingRows + 1, m_rows);
    for (int r = 0; r < n; ++r)
        y += m_heights[size_t(r)];
    return y < m_owner->GetPageHeight();
}

// Replaces borders in the whole table and fonts, formats and colours in its rows, so call it ahead
// of settings for single cells. m_headingRows must be set before, as it divides heading rows from
// body rows.
void CTable::SetStyle(CDC* dc, int band, BYTE shadeA, BYTE shadeB)
{
    // GetDeviceCaps answers -1 for devices with more than 256 colours; as UINT that is a huge
    // number, so they are not taken for devices with few colours.
    if (shadeA == 4 && shadeB == 0 && UINT(dc->GetDeviceCaps(NUMCOLORS)) <= 31)
        shadeA = 1;
    SetAllBorders(CB_ALL);
    COLORREF line = RGB(0, 0, 0);
    if (band < 0) {
        band = 0;
        shadeA = shadeB = 0;
    } else {
        SetColumnBorders(0, CB_TOP | CB_BOTTOM | CB_RIGHT);
        if (m_columns > 0)
            SetColumnBorders(m_columns - 1, CB_TOP | CB_BOTTOM | CB_LEFT);
        SetLineWidths(dc, 0, 40);
        line = RGB(255, 255, 255);
    }
    for (int r = 0; r < std::min(m_headingRows, m_rows); ++r) {
        SetRowBorders(r, 0);
        if (r == 0) {
            SetRowFont(r, 1);
            SetRowFormat(r, 24);
        } else if (r == 1) {
            SetRowColors(r, 3, 0, line);
        } else {
            SetRowFont(r, 0);
            SetRowFormat(r, 25);
            SetRowColors(r, 0, 0, line);
        }
        // Each heading row is tied to the one after it, which keeps the headings with the first
        // body row.
        if (r != m_rows - 1)
            SetRowTied(r);
    }
    for (int r = m_headingRows; r < m_rows; ++r) {
        SetRowFont(r, 0);
        SetRowFormat(r, 36);
        BYTE shade = shadeA;
        // A band is tied together and loose at its end: with band 3, body rows 0 and 1 are tied
        // and 2 is not, and rows 0 to 2 take shadeA, 3 to 5 shadeB. Band 0 skips this, which also
        // avoids a division by zero.
        if (band > 0) {
            const int k = r - m_headingRows;
            SetRowTied(r, !(k % band == band - 1 || r == m_rows - 1));
            shade = (k / band) % 2 == 0 ? shadeA : shadeB;
        }
        SetRowColors(r, shade, RGB(0, 0, 0), line);
    }
}

// ---- drawing

void CTable::DrawCell(CDC* dc, CTableCell& cell, const CRect& rect)
{
    CFont* old = dc->SelectObject(m_owner->GetFont(cell.m_font + ((cell.m_flags & CF_VERTICAL) ? 3 : 0)));
    COLORREF textColor = cell.m_textColor;
    // A thread shown with a negative field is painted in its own colours, over the shade from the
    // fill pass. This has to come before borders and text, which it would otherwise cover.
    if (cell.m_source && cell.m_source->GetType() == ET_THREAD && cell.m_sourceField < 0 &&
        UINT(dc->GetDeviceCaps(NUMCOLORS)) >= 32) {
        COLORREF foreground, background;
        static_cast<const CThread*>(cell.m_source)->GetColors(foreground, background);
        DcFillSolidRect(dc, rect, background);
        textColor = foreground;
    }
    cell.DrawBorders(dc, rect, m_vLineWidth, m_hLineWidth);
    CString text = cell.GetText();
    // Filled in only now, since the values depend on the page being drawn.
    if (cell.m_flags & CF_MACROS)
        text = SubstituteMacros(text, false);
    cell.DrawText(dc, rect, text, GetHPad(cell.m_font), GetVPad(cell.m_font), textColor);
    if (old)
        dc->SelectObject(old);
}

void CTable::DrawRowCells(CDC* dc, int y, int row, int part, bool fillPass)
{
    if (m_heights[size_t(row)] == 0)
        return;
    ForEachColumnOfPart(part, [&](int c, int x) {
        CTableCell& cell = GetCell(row, c);
        // The master draws the whole block, including the part that reaches into rows below.
        if (cell.m_master != -1)
            return;
        CRect rect = GetCellRect(row, c);
        if (rect.Width() <= 0)
            return;
        rect.OffsetRect(x, y);
        // Fills and cells are separate passes so that a neighbour's shade does not cover borders
        // or text already drawn.
        if (fillPass)
            DcFillShade(dc, rect, cell.m_shade);
        else
            DrawCell(dc, cell, rect);
    });
}

void CTable::DrawRowPart(CDC* dc, int y, int row, int part, bool fillPass) { DrawRowCells(dc, y, row, part, fillPass); }

void CTable::DrawRowContinued(CDC* dc, int y, int row, int firstBodyRow, int part)
{
    if (!m_continuationLabels || firstBodyRow <= 0 || firstBodyRow >= m_rows) {
        DrawRowCells(dc, y, row, part, true);
        DrawRowCells(dc, y, row, part, false);
        return;
    }
    // The labels stand in the heading row while it is drawn; its own texts come back after.
    std::vector<CString> saved(static_cast<size_t>(m_columns));
    std::vector<CElement*> savedSources(static_cast<size_t>(m_columns));
    std::vector<BYTE> savedFlags(static_cast<size_t>(m_columns));
    for (int i = 0; i < m_columns; ++i) {
        CTableCell& heading = GetCell(row, i);
        saved[size_t(i)] = heading.m_text;
        savedSources[size_t(i)] = heading.m_source;
        savedFlags[size_t(i)] = heading.m_flags;
        if (heading.m_master != -1)
            continue;
        CString label;
        if (heading.m_columnSpan >= 1) {
            // Takes the first text of the body row found under the heading cell's columns; with
            // none, the heading cell is drawn empty.
            for (int c = i; c < std::min(m_columns, i + heading.m_columnSpan) && label.IsEmpty(); ++c)
                label = GetCellText(firstBodyRow, c);
            if (!label.IsEmpty()) {
                // Looks upward for the nearest bold cell in the column. If that is the first body
                // row itself, the page already opens with it and the label is dropped; if it is an
                // earlier row reading "Props", the label is "Props (cont'd)". With no bold cell,
                // the body row's own text stays as the label.
                for (int r = firstBodyRow; r >= row; --r) {
                    if (GetCell(r, i).m_flags & CF_BOLD) {
                        label = r == firstBodyRow ? CString() : GetCellText(r, i) + " (cont'd)";
                        break;
                    }
                }
            }
        }
        heading.SetText(label, false);
        // DrawCell would take colours from a thread source, so none is left while the label stands
        // here.
        heading.m_source = nullptr;
    }
    DrawRowCells(dc, y, row, part, true);
    DrawRowCells(dc, y, row, part, false);
    for (int i = 0; i < m_columns; ++i) {
        CTableCell& heading = GetCell(row, i);
        heading.m_text = saved[size_t(i)];
        heading.m_source = savedSources[size_t(i)];
        heading.m_flags = savedFlags[size_t(i)];
    }
}

namespace {

// Replaces every occurrence of a macro.
void ReplaceAll(CString& text, const char* macro, const CString& value)
{
    const int length = int(std::strlen(macro));
    // The search goes on behind the inserted value, so a value containing the macro could not loop
    // forever.
    for (int at = text.Find(macro); at >= 0; at = text.Find(macro, at + value.GetLength()))
        text = text.Left(at) + value + text.Mid(at + length);
}

// The first occurrence of a macro followed by a table index: the index (blanks before
// its digits allowed, any number of digits), -1 when it has none; false without the macro.
bool TakeIndexMacro(CString& text, const char* macro, int& at, int& index)
{
    at = text.Find(macro);
    if (at < 0)
        return false;
    int end = at + int(std::strlen(macro));
    while (end < text.GetLength() && text[end] == ' ')
        ++end;
    index = -1;
    long long value = 0;
    bool digits = false;
    // The cast keeps characters above 127 from reaching isdigit as negative numbers, and the cap
    // at INT_MAX keeps a long run of digits from overflowing.
    while (end < text.GetLength() && std::isdigit(BYTE(text[end]))) {
        value = std::min<long long>(value * 10 + (text[end] - '0'), INT_MAX);
        digits = true;
        ++end;
    }
    if (digits)
        index = int(value);
    // Takes out macro, blanks and digits together and leaves at where they stood: "see $$DPG 12."
    // becomes "see ." with at 4 and index 12.
    text = text.Left(at) + text.Mid(end);
    return true;
}

} // namespace

CString CTable::SubstituteMacros(const CString& source, bool exporting) const
{
    CString text = source;
    int at, index;
    // Only the first $$DPG and the first $$TPG of a text are replaced; the macros further down are
    // replaced wherever they occur.
    if (TakeIndexMacro(text, "$$DPG", at, index)) {
        CString value = " -- see detail";
        if (!exporting && index >= 0) {
            // With this table on page 4, a target on page 4 gives "(below)", on page 5 "(next
            // page)", and on any other, earlier ones included, a number such as "(pg 9)".
            const int p = m_owner->FindPageOfTable(index);
            const int q = m_owner->GetTablePage(this);
            if (p == q)
                value += " (below)";
            else if (p == q + 1)
                value += " (next page)";
            else
                value += CString::Formatted(" (pg %d)", p);
        }
        text = text.Left(at) + value + text.Mid(at);
    }
    if (TakeIndexMacro(text, "$$TPG", at, index)) {
        const CString value = exporting || index < 0 ? CString() : CString::Formatted("%d", m_owner->FindPageOfTable(index));
        text = text.Left(at) + value + text.Mid(at);
    }
    const CReport& r = *m_owner;
    const bool continued = !exporting && r.m_continued;
    ReplaceAll(text, "$$PG", exporting ? CString() : CString::Formatted("%d", r.m_pageInSection));
    ReplaceAll(text, "$$PT", exporting ? CString() : CString::Formatted("%d", r.m_pagesInSection));
    // m_verticalPage and m_horizontalPart count from 0, the printed values from 1.
    ReplaceAll(text, "$$PP", exporting ? CString() : CString::Formatted("%d", r.m_verticalPage + 1));
    ReplaceAll(text, "$$PS", exporting ? CString() : ColumnLettersPadded(r.m_horizontalPart + 1));
    ReplaceAll(text, "$$tc", continued ? CString("(cont'd)") : CString());
    ReplaceAll(text, "$$TC", continued ? CString("(CONT'D)") : CString());
    return text;
}

// ---- export

void CTable::WriteToSpreadsheet(CBiff5Writer& writer, int minSize, bool skipHeadingRows) const
{
    minSize = std::max(1, minSize);
    // With minSize 100 the threshold is 26, so rows and columns of 25 units or less are left out.
    const int threshold = minSize / 4 + 1;
    std::vector<int> rows, columns;
    for (int r = skipHeadingRows ? std::min(m_headingRows, m_rows) : 0; r < m_rows; ++r)
        if (m_heights[size_t(r)] >= threshold)
            rows.push_back(r);
    std::vector<WORD> widths;
    for (int c = 0; c < m_columns; ++c)
        if (m_widths[size_t(c)] >= threshold) {
            columns.push_back(c);
            // A column of 200 units with minSize 100 gets 255 x 200 / 100 = 510; the clamp keeps
            // very wide columns within a WORD.
            widths.push_back(WORD(std::clamp(MulDiv(255, m_widths[size_t(c)], minSize), 0, 0xFFFF)));
        }
    CString header = m_owner ? m_owner->GetTitle() : CString();
    header.Replace("\r\n", " ");
    // A spreadsheet replaces the header code &A with the sheet name.
    header += " (&A)";
    writer.BeginSheet(int(rows.size()), int(columns.size()), nullptr, widths.data(), header, nullptr, nullptr);
    for (int r : rows) {
        writer.BeginRow();
        for (size_t k = 0; k < columns.size(); ++k) {
            const CTableCell& cell = GetCell(r, columns[k]);
            CString text = cell.GetText();
            if (cell.m_flags & CF_MACROS)
                text = SubstituteMacros(text, true);
            // k counts the written columns, so those left out leave no gap in the sheet.
            cell.WriteToSpreadsheet(writer, text, int(k));
        }
        writer.EndRow();
    }
    writer.EndSheet();
}
