// CTable: one table of a report: a grid of rows x columns cells (row-major, cell (r, c)
// at r x columns + c) with column widths and row heights in device units of the
// report's output device, merged cells, heading rows repeated at the top of every page
// the table continues on, heading columns repeated at the left of every further
// horizontal part, row and column ties that keep neighbours together, a title (file and
// sheet name on export) and an outline entry.
//
// A table belongs to its report (the owner), which answers the page size, the fonts
// and their "X" measurements and the page counters the macros read. Indexes are
// trusted: callers size the table (AllocateCells) and stay inside it.
#pragma once

#include "reports/CTableCell.h"

#include "platform/base/Collections.h"

#include <vector>

class CBiff5Writer;
class CDC;
class CReport;

// Row and column flag: tied to the next one (both on one page, or in one part).
enum : BYTE { TF_TIED = 1 };

class CTable {
public:
    explicit CTable(CReport* owner = nullptr) : m_owner(owner) {}
    virtual ~CTable() = default;
    CTable(const CTable&) = delete;
    CTable& operator=(const CTable&) = delete;

    CReport* GetOwner() const { return m_owner; }
    void SetOwner(CReport* owner) { m_owner = owner; }

    // ---- construction and sizing
    // Default cells; every column a fifth of the page, every row 3 x the X-height of font 2.
    void AllocateCells(int rows, int columns);
    void FreeCells();
    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }
    int GetCellCount() const { return m_cellCount; }
    void SetColumnWidth(int column, int width) { m_widths[size_t(column)] = width < 0 ? 0 : width; }
    int GetColumnWidth(int column) const { return m_widths[size_t(column)]; }
    // page width x num / den, minus 1.
    void SetColumnWidthFraction(int column, int num, int den);
    void SetEqualColumns(int n);
    void AdjustColumnWidth(int column, int delta);
    // The page width less every column (negative when the table is wider).
    int GetRemainingWidth() const;
    void SetRowHeight(int row, int height) { m_heights[size_t(row)] = height; }
    int GetRowHeight(int row) const { return m_heights[size_t(row)]; }
    int GetTotalHeight() const;
    void SetRowTied(int row, bool tied = true);
    bool IsRowTied(int row) const { return (m_rowFlags[size_t(row)] & TF_TIED) != 0; }
    void SetColumnTied(int column, bool tied = true);
    bool IsColumnTied(int column) const { return (m_columnFlags[size_t(column)] & TF_TIED) != 0; }
    // Line widths from twips for the device (every table starts with 4 and 4).
    void SetLineWidths(CDC* dc, int horizontalTwips, int verticalTwips);
    int GetHorizontalLineWidth() const { return m_hLineWidth; }
    int GetVerticalLineWidth() const { return m_vLineWidth; }
    void SetOutline(const CString& text, int level)
    {
        m_outlineText = text;
        m_outlineLevel = level;
    }
    const CString& GetOutlineText() const { return m_outlineText; }
    int GetOutlineLevel() const { return m_outlineLevel; }
    // Starts the table on a new page; a label becomes the PDF label of its pages.
    void SetPageBreak(const char* label);
    // The title: n with as many digits as max needs ("%d", "%.2d", "%.3d").
    void SetNumberedTitle(int n, int max);
    void SetTitleWithNumber(const CString& prefix, int n, int max);
    const CString& GetTitle() const { return m_title; }
    void SetTitle(const CString& title) { m_title = title; }

    // ---- cells
    CTableCell& GetCell(int row, int column) { return m_cells[size_t(row * m_columns + column)]; }
    const CTableCell& GetCell(int row, int column) const { return m_cells[size_t(row * m_columns + column)]; }
    CTableCell& GetCellAt(int index) { return m_cells[size_t(index)]; }
    const CTableCell& GetCellAt(int index) const { return m_cells[size_t(index)]; }
    CString GetCellText(int row, int column) const { return GetCell(row, column).GetText(); }
    void SetCellText(int row, int column, const CString& text, bool scanMacros = true)
    {
        GetCell(row, column).SetText(text, scanMacros);
    }
    void SetCellNumber(int row, int column, int n);
    void SetCellSource(int row, int column, CElement* element, int field);
    // The cell becomes master of an nrows x ncols block.
    void MergeCells(int row, int column, int nrows, int ncols);
    void SetCellFont(int row, int column, int font) { GetCell(row, column).m_font = font; }
    void SetRowFont(int row, int font);
    void SetCellFormat(int row, int column, int format) { GetCell(row, column).m_format = format; }
    void SetRowFormat(int row, int format);
    void SetColumnFormat(int column, int format);
    void SetAllFormat(int format);
    // Replaces only the horizontal bits (1, 2) in the whole column.
    void SetColumnAlign(int column, int bits);
    void SetCellBorders(int row, int column, BYTE bits) { GetCell(row, column).m_borders = bits; }
    void SetRowBorders(int row, BYTE bits);
    void SetColumnBorders(int column, BYTE bits);
    void SetAllBorders(BYTE bits);
    void AddCellBorders(int row, int column, BYTE bits) { GetCell(row, column).m_borders |= bits; }
    void AddRowBorders(int row, BYTE bits);
    void AddColumnBorders(int column, BYTE bits);
    void SetCellColors(int row, int column, BYTE shade, COLORREF text, COLORREF line);
    void SetRowColors(int row, BYTE shade, COLORREF text, COLORREF line);
    void SetColumnColors(int column, BYTE shade, COLORREF text, COLORREF line);
    void SetCellFlags(int row, int column, BYTE bits) { GetCell(row, column).AddFlags(bits); }
    void SetCellCrossed(int row, int column) { SetCellFlags(row, column, CF_CROSSED); }
    void SetCellVertical(int row, int column) { SetCellFlags(row, column, CF_VERTICAL); }
    void SetColumnVertical(int column);
    BYTE GetCellFlags(int row, int column) const { return GetCell(row, column).m_flags; }

    // ---- measuring and fitting
    // From (0, 0): the widths of the columns and the heights of the rows the span covers.
    CRect GetCellRect(int row, int column) const;
    // Cell insets of a font: X-height / 4 + half the vertical line width across, X-height
    // / 8 + half the horizontal line width up and down.
    int GetHPad(int font) const;
    int GetVPad(int font) const;
    int MeasureCell(CDC* dc, int row, int column);
    // The row's largest measured single-row master cell, extra percent added, kept
    // between min and max (-1: no bound).
    void FitRowHeight(CDC* dc, int row, int extraPercent, int min, int max);
    void FitAllRows(CDC* dc, int extraPercent, int min, int max);
    int GetColumnSlack(CDC* dc, int column);
    void ShrinkColumn(CDC* dc, int column, int min);
    void ShrinkAllColumns(CDC* dc, int min);
    bool IsColumnBlankOrZero(int column, int fromRow) const;
    bool IsRowEmpty(int row) const;
    // Drops trailing empty rows, leaving at least one.
    void TrimEmptyRows();
    int GetGroupWidth(int column) const;
    int CountExtraParts() const;
    // False when the first min(2 x heading rows + 1, rows) rows from y reach the page bottom.
    bool FitsBelow(int y) const;
    // The standard look: band < 0 a plain grid; else shaded bands of `band` rows (0: one
    // shade for all) in shade A and B, separated by thin white vertical lines.
    void SetStyle(CDC* dc, int band, BYTE shadeA, BYTE shadeB);

    // ---- drawing (device units; y is the top of the row)
    void DrawCell(CDC* dc, CTableCell& cell, const CRect& rect);
    // One row of one horizontal part, fills first (fill pass), then the cells.
    void DrawRowPart(CDC* dc, int y, int row, int part, bool fillPass);
    // A heading row on a page that continues the table at firstBodyRow, with
    // continuation labels when the table uses them.
    void DrawRowContinued(CDC* dc, int y, int row, int firstBodyRow, int part);
    // The page macros of a copy of the text; exporting empties them but "$$DPG".
    CString SubstituteMacros(const CString& text, bool exporting) const;

    // ---- export
    // The table as one worksheet: rows and columns narrower than a quarter of minSize
    // (rules, bars, spacers) left out, widths in 1/256 of a character of minSize device
    // units, the report's title and the sheet name as the page header; from the first
    // body row when skipping the heading rows.
    void WriteToSpreadsheet(CBiff5Writer& writer, int minSize, bool skipHeadingRows) const;

    int m_headingRows = 0;
    int m_headingColumns = 0;
    int m_continuationLabels = 0;
    int m_gapAfter = 0;
    int m_newPage = 0;
    int m_restartNumbering = 0;
    CString m_pageLabel;

private:
    // Walks the columns of a row as the parts break them, calling draw(column, x) for
    // the columns of the wanted part (its heading columns first).
    template <typename F>
    void ForEachColumnOfPart(int part, F draw) const;
    void DrawRowCells(CDC* dc, int y, int row, int part, bool fillPass);

    CReport* m_owner;
    int m_vLineWidth = 0;
    int m_hLineWidth = 0;
    CString m_title;
    CString m_outlineText;
    int m_outlineLevel = -1;
    std::vector<CTableCell> m_cells;
    std::vector<int> m_widths;
    std::vector<int> m_heights;
    std::vector<BYTE> m_rowFlags;
    std::vector<BYTE> m_columnFlags;
    int m_cellCount = 0;
    int m_rows = 0;
    int m_columns = 0;
};
