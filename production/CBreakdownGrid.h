// CBreakdownGrid: the boxes of a breakdown sheet printed as a grid. Cells are stored
// row-major (index row x columns + column); each has a span (rows it covers, from 1) and
// a title. A cell is covered when a cell above it in its column spans down to it; covered
// cells are not drawn and hold no categories. The category map gives, for each of the
// 128 categories, the index of its cell or 255 when unassigned.
//
// Category names come from the caller (the document's names, 128 entries), so that the
// grid never needs a window or a document to be built or stored.
#pragma once

#include "platform/base/Collections.h"

class CArchive;

class CBreakdownGrid {
public:
    enum : int { MaxSize = 15, InitialCapacity = 18, CategoryCount = 128 };
    enum : BYTE { Unassigned = 255 };

    CBreakdownGrid();
    virtual ~CBreakdownGrid() = default;
    CBreakdownGrid(const CBreakdownGrid& other) { Copy(other); }
    CBreakdownGrid& operator=(const CBreakdownGrid& other)
    {
        Copy(other);
        return *this;
    }

    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }
    int GetCapacity() const { return m_capacity; }
    int GetCellIndex(int row, int column) const { return row * m_columns + column; }
    bool IsCell(int row, int column) const { return row >= 0 && row < m_rows && column >= 0 && column < m_columns; }

    // Values above 15 become 15 (below 0, 0). Cells keep their index; spans reaching below
    // the last row are cut; categories of removed or covered cells become unassigned.
    void SetSize(int rows, int columns);
    int GetSpan(int row, int column) const;
    // Sets the span (at least 1, at most to the last row) and unassigns the categories of
    // the cells it now covers.
    void SetSpan(int row, int column, int span);
    bool IsCellCovered(int row, int column) const;
    // True when one of the categories 0 .. count-1 goes to the cell.
    bool HasCategories(int row, int column, int count = CategoryCount) const;

    BYTE GetCategoryCell(int category) const
    {
        return category >= 0 && category < CategoryCount ? m_categories[category] : BYTE(Unassigned);
    }
    // Maps the category to the cell (an uncovered cell of the grid), or unassigns it.
    void AssignCategory(int category, int row, int column);
    void UnassignCategory(int category);

    CString GetCellTitle(int row, int column) const;
    void SetCellTitle(int row, int column, const CString& text);
    // The names of the cell's categories in ascending order joined by " / ", with the short
    // forms of the three effects categories, trimmed and upper-cased; empty when covered.
    void BuildCellTitle(int row, int column, CString& out, const CStringArray& names) const;
    void UpdateCellTitle(int row, int column, const CStringArray& names);
    bool IsDefaultTitle(int row, int column, const CStringArray& names) const;

    void Copy(const CBreakdownGrid& other);
    // 5 x 3 with cast in a two-row box at the top left; everything else in "OTHER".
    void SetDefault(const CStringArray& names);

    // rows, columns, per cell a span byte and a title, the 128-byte map, extension block
    // (read when the schema is above 3). A load that finds a negative size, a span of 0 or
    // reaching below the grid, or a map entry naming no cell raises CArchiveException; the
    // grid is then unchanged.
    void Serialize(CArchive& ar);

private:
    void Resize(int cells);
    void UnassignCovered();

    int m_rows = 0;
    int m_columns = 0;
    CByteArray m_spans;
    CStringArray m_titles;
    BYTE m_categories[CategoryCount];
    int m_capacity = 0;
};
