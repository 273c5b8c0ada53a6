// Pagination and drawing of report pages.
#include "reports/CReport.h"

#include "common/CAppSettings.h"
#include "common/CProgramPalette.h"
#include "common/DrawHelpers.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPdfDrawing.h"
#include "platform/gdi/CTextPageDC.h"
#include "writers/CDocWriter.h"

#include <algorithm>

namespace {

// Splits the report's tables into pages and draws them. LayoutPages walks the rows and records in
// m_pages where each page starts, with one entry per horizontal part; where a page ends is not
// stored. DrawPage finds the end again from row heights, GetTieHeight and FitsBelow, so a change
// to the break rules has to be made in both. PrintPage prepares the device context and draws
// through DrawPageByIndex, and PrintToFile sends the same path to a text page. LayoutPages has to
// run before any of these.
int HeaderHeight(const CTable& header)
{
    return header.GetCellCount() > 0 ? header.GetTotalHeight() + header.m_gapAfter : 0;
}

} // namespace

void CReport::LayoutPages()
{
    m_pages.clear();
    const int headerHeight = HeaderHeight(m_header);
    int y = m_headerOnFirstPage ? headerHeight : 0;
    int startTable = 0, startRow = 0, placed = 0;
    const int count = GetTableCount();
    for (int i = 0; i < count; ++i) {
        CTable& table = *m_tables[size_t(i)];
        for (int j = 0; j < table.GetRows(); ++j) {
            // With nothing placed yet there is no break, so a row taller than the page is still
            // placed instead of leaving an empty page before it.
            const bool breakHere =
                placed > 0 && (y + GetTieHeight(i, j) > m_pageHeight || (j == 0 && (table.m_newPage || !table.FitsBelow(y))));
            if (breakHere) {
                // When the break falls inside table i, that table is on the finished page too; at
                // its first row, the page ended with table i - 1.
                AddPageGroup(startTable, startRow, j > 0 ? i : i - 1);
                startTable = i;
                startRow = j;
                y = headerHeight;
                placed = 0;
                if (j > 0) {
                    placed = table.m_headingRows;
                    for (int h = 0; h < table.m_headingRows; ++h)
                        y += table.GetRowHeight(h);
                }
            }
            y += table.GetRowHeight(j);
            ++placed;
        }
        y += table.m_gapAfter;
    }
    if (count > 0)
        AddPageGroup(startTable, startRow, count - 1);
}

// A group is one stretch of rows, spread over as many pages side by side as its widest table
// needs. With extra = 2 it adds three pages, parts 0 to 2, that share one vertical number.
void CReport::AddPageGroup(int firstTable, int firstRow, int lastTable)
{
    int extra = 0;
    for (int t = firstTable; t <= lastTable && t < GetTableCount(); ++t)
        extra = std::max(extra, m_tables[size_t(t)]->CountExtraParts());
    const int vertical = m_pages.empty() ? 0 : m_pages.back().verticalPage + 1;
    for (int part = 0; part <= extra; ++part)
        AddPage(firstTable, firstRow, vertical, part, extra);
}

void CReport::AddPage(int table, int firstRow, int verticalPage, int part, int extraParts)
{
    m_pages.push_back({table, firstRow, verticalPage, part, extraParts});
}

// Returns a page number counted from 1. The loop finds the first page that starts after the
// beginning of table n, and the index of that page is the number of the page before it: with pages
// starting at tables 0, 2 and 5, table 3 gives i = 2, the second page.
int CReport::FindPageOfTable(int n) const
{
    if (m_pages.empty())
        return 1;
    for (size_t i = 1; i < m_pages.size(); ++i) {
        const REPORT_PAGE& p = m_pages[i];
        if (p.table > n || (p.table == n && p.firstRow > 0))
            return int(i);
    }
    return GetPageCount();
}

int CReport::GetTablePage(const CTable* table) const
{
    const int index = IndexOfTable(table);
    return index < 0 ? 1 : FindPageOfTable(index);
}

// The height that must fit for row j to stay on the page. The first row of a tied run answers for
// the whole run and the untied row that ends it; later rows answer only for themselves, as the run
// was already tested. Tied rows of 20 and 20 before a row of 30 give 70, then 20, then 30. The
// report's very first row gives just its own height.
int CReport::GetTieHeight(int i, int j) const
{
    const CTable& table = *m_tables[size_t(i)];
    const int own = table.GetRowHeight(j);
    if (!table.IsRowTied(j) || (i == 0 && j == 0))
        return own;
    if (j > 0 && table.IsRowTied(j - 1))
        return own;
    if (j == 0 && i > 0) {
        const CTable& previous = *m_tables[size_t(i - 1)];
        if (previous.GetRows() > 0 && previous.IsRowTied(previous.GetRows() - 1))
            return own;
    }
    const int count = GetTableCount();
    int sum = 0, t = i, r = j;
    while (t < count) {
        const CTable& at = *m_tables[size_t(t)];
        if (r >= at.GetRows()) {
            sum += at.m_gapAfter;
            ++t;
            r = 0;
            continue;
        }
        if (!at.IsRowTied(r))
            return sum + at.GetRowHeight(r);
        sum += at.GetRowHeight(r);
        ++r;
        if (sum > m_pageHeight / 2) {
            // Half a page of tied rows and one row more: such a run may still be split.
            for (; t < count; ++t, r = 0)
                if (r < m_tables[size_t(t)]->GetRows())
                    return sum + m_tables[size_t(t)]->GetRowHeight(r);
            return sum;
        }
    }
    return sum;
}

// ---- drawing

int CReport::DrawPage(CDC* dc, int t, int r, int part)
{
    // Set while a table begun on an earlier page is being drawn, and cleared once that table is
    // done.
    m_continued = r > 0;
    CPdfDrawing* pdf = dc->AsPdfDC();
    int y = 0;
    if (m_header.GetCellCount() > 0 && (m_headerOnFirstPage || t > 0 || r > 0)) {
        if (pdf && t == 0 && r == 0 && part == 0 && m_header.GetOutlineLevel() >= 0)
            pdf->PdfAddOutlineEntry(m_header.GetOutlineText(), m_header.GetOutlineLevel(), -1);
        for (int h = 0; h < m_header.GetRows(); ++h) {
            m_header.DrawRowPart(dc, y, h, part, true);
            m_header.DrawRowPart(dc, y, h, part, false);
            y += m_header.GetRowHeight(h);
        }
        y += m_header.m_gapAfter;
    }
    // Stays false after the page header, as placed does in LayoutPages, so the header alone never
    // causes a break.
    bool drawn = false;
    if (t < GetTableCount() && r > 0) {
        CTable& table = *m_tables[size_t(t)];
        for (int h = 0; h < table.m_headingRows && h < table.GetRows(); ++h) {
            table.DrawRowContinued(dc, y, h, r, part);
            y += table.GetRowHeight(h);
            drawn = true;
        }
    }
    for (int i = t; i < GetTableCount(); ++i) {
        CTable& table = *m_tables[size_t(i)];
        // Only a table that would start here may be sent to the next page; the table the
        // page continues goes on below its repeated heading rows.
        if (i > t && drawn && (table.m_newPage || !table.FitsBelow(y)))
            break;
        for (int row = i == t ? r : 0; row < table.GetRows(); ++row) {
            if (drawn && y + GetTieHeight(i, row) > m_pageHeight)
                return y;
            if (row == 0 && part == 0 && pdf && table.GetOutlineLevel() >= 0)
                pdf->PdfAddOutlineEntry(table.GetOutlineText(), table.GetOutlineLevel(), -1);
            table.DrawRowPart(dc, y, row, part, true);
            table.DrawRowPart(dc, y, row, part, false);
            y += table.GetRowHeight(row);
            drawn = true;
        }
        m_continued = 0;
        y += table.m_gapAfter;
    }
    return y;
}

void CReport::DrawPageByIndex(CDC* dc, int k)
{
    if (!dc || m_pages.empty() || k < 0 || k >= GetPageCount())
        return;
    auto startsSection = [&](int i) {
        const REPORT_PAGE& p = m_pages[size_t(i)];
        return p.firstRow == 0 && p.table < GetTableCount() && m_tables[size_t(p.table)]->m_restartNumbering;
    };
    // Page 0 starts a section whether or not its table asks for it. With sections starting at
    // pages 2 and 5, k = 3 goes back to s = 2 and becomes page 2 of 3.
    int s = k;
    while (s > 0 && !startsSection(s))
        --s;
    int pages = 1;
    for (int i = s + 1; i < GetPageCount() && !startsSection(i); ++i)
        ++pages;
    m_pageInSection = k - s + 1;
    m_pagesInSection = pages;
    const REPORT_PAGE& page = m_pages[size_t(k)];
    m_verticalPage = page.verticalPage;
    m_horizontalPart = page.part;
    const int height = DrawPage(dc, page.table, page.firstRow, page.part);
    const bool strips = m_kind == RK_SCHEDULE && m_subtype == 2;
    const bool budgetEnd = m_kind == RK_BUDGET && k == GetPageCount() - 1 && !g_Settings.BdgtHideLogo;
    // LOGPIXELSY is pixels per inch, so the logo needs more than an inch free below what was
    // drawn.
    if ((strips || budgetEnd) && m_pageHeight - height > dc->GetDeviceCaps(LOGPIXELSY))
        DrawPageLogo(dc, 0);
}

void CReport::PrintPage(CDC* dc, const REPORT_PRINT_INFO& info)
{
    dc->SetMapMode(MM_TEXT);
    // Printer coordinates start at the corner of the printable area, so its offset from the
    // paper's edge is taken off: an origin of 300 with an offset of 100 becomes 200.
    dc->SetViewportOrg(m_origin.x - dc->GetDeviceCaps(PHYSICALOFFSETX), m_origin.y - dc->GetDeviceCaps(PHYSICALOFFSETY));
    dc->SetBkMode(TRANSPARENT);
    CPalette* oldPalette = dc->SelectPalette(&GetProgramPalette().GetPalette(), FALSE);
    dc->RealizePalette();
    CFont* oldFont = dc->SelectObject(&m_fonts[0]);
    DrawPageByIndex(dc, info.currentPage - 1);
    const bool cards = m_kind == RK_SCENE_CARDS || m_kind == RK_SEQUENCE_CARDS;
    const bool strips = m_kind == RK_SCHEDULE && m_subtype == 2;
    // Strip and budget pages get their logo in DrawPageByIndex, if there is room; cards get none.
    if (!strips && !cards && m_kind != RK_BUDGET)
        DrawPageLogo(dc, 0);
    if (oldFont)
        dc->SelectObject(oldFont);
    dc->SelectPalette(oldPalette, FALSE);
}

// ---- tables for the writers

int CReport::CountTitledTables() const
{
    int n = 0;
    for (const auto& table : m_tables)
        n += !table->GetTitle().IsEmpty();
    return n;
}

// Looks strictly after i, so a caller has to check table 0 itself, as ExportTables does. When no
// titled table is left it returns the table count, which ends the loop there.
int CReport::NextTitledTable(int i) const
{
    for (int t = i + 1; t < GetTableCount(); ++t)
        if (!m_tables[size_t(t)]->GetTitle().IsEmpty())
            return t;
    return GetTableCount();
}

bool CReport::PrintToFile(CDocWriter& writer, const char* path, const DEVICE_CAPS& caps)
{
    if (!writer.Open(path))
        return false;
    writer.BeginDocument();
    // A text file is a character device: the page mark, which is artwork, stays off it.
    DEVICE_CAPS text = caps;
    text.technology = DT_CHARSTREAM;
    CTextPageDC dc(text);
    for (int k = 0; k < GetPageCount(); ++k) {
        dc.ClearPage();
        REPORT_PRINT_INFO info;
        info.currentPage = k + 1;
        PrintPage(&dc, info);
        writer.BeginPage();
        for (const CString& line : dc.GetLines())
            writer.WriteLine(line, line.GetLength());
        writer.PageBreak();
    }
    writer.EndDocument();
    return true;
}
