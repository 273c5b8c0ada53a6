// CBreakdownDlg: "Customize Breakdown Cells" without a window. It edits a copy of the
// document's breakdown grid cell by cell (the selected cell's title, row span and
// categories, the grid's size), reads and writes ".bdn" files over the copy, and on OK
// asks about unassigned categories and empty cells before the copy goes back into the
// document. The window (app/production/ui/CBreakdownWnd) shows these values and sends the
// user's changes here; the preview's cells are laid out here too, so that drawing and
// clicking agree.
//
// CBreakdownStyleDlg: "Breakdown Style", the choice between grid and list pages.
#pragma once

#include "platform/base/CString.h"
#include "production/CBreakdownGrid.h"

#include <vector>

class CTaviDoc;

// A category as the editor's lists show it.
struct GRID_CATEGORY {
    CString name;
    int category = 0;
};

// One uncovered cell of the preview, in the preview's pixels (right and bottom exclusive).
struct GRID_PREVIEW_CELL {
    int row = 0;
    int column = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    CString label;     // "R%d, C%d", counted from 1
    bool selected = false;
    bool empty = false; // no category goes to it
};

class CBreakdownDlg {
public:
    // The sizes the "Rows:" and "Columns:" lists offer.
    enum : int { MinOffered = 2, MaxOffered = 12 };

    explicit CBreakdownDlg(CTaviDoc& doc);

    const CBreakdownGrid& GetGrid() const { return m_grid; }
    const CStringArray& GetNames() const { return m_names; }

    // The selected cell. Selecting clamps to the grid and moves up while the cell is
    // covered; a grid without cells has none (HasCell false).
    int GetRow() const { return m_row; }
    int GetColumn() const { return m_column; }
    bool HasCell() const { return m_grid.IsCell(m_row, m_column); }
    void SelectCell(int row, int column);
    // "Cell R%d, C%d" of the selected cell, counted from 1.
    CString GetCellCaption() const;

    // The named categories (never 17 Location and 18 Set) that go to the selected cell,
    // and those that go nowhere, in category order.
    std::vector<GRID_CATEGORY> GetCellCategories() const;
    std::vector<GRID_CATEGORY> GetUnassignedCategories() const;
    // "<<" and ">>": the category goes to the selected cell, or nowhere. A title that was
    // empty or the built one before is built again from the cell's categories.
    void AssignCategory(int category);
    void UnassignCategory(int category);

    // The title as stored; SetTitle stores the typed text trimmed and upper-cased.
    CString GetTitle() const;
    void SetTitle(const CString& typed);
    // The selected cell's span and the largest it can take (rows - row).
    int GetSpan() const;
    int GetMaxSpan() const;
    void SetSpan(int span);
    // A new size (the selection follows within the grid).
    void SetSize(int rows, int columns);
    // "&Default": the default grid.
    void SetDefault();

    // "&Open..." and "&Save As...": the file dialog for ".bdn" files, the last name chosen
    // offered again. Open takes the file's grid only when it is one and whole, and shows
    // the reason otherwise; Save As shows why a file could not be written. Each answers
    // whether it took or wrote a file.
    bool Open();
    bool SaveAs();
    bool OpenFile(const CString& path);
    bool SaveFile(const CString& path);
    const CString& GetFileName() const { return m_fileName; }

    // What OK asks about: a named category (17 and 18 too) that goes nowhere; an uncovered
    // cell that holds no category.
    bool HasUnassignedCategory() const;
    bool HasEmptyCell() const;
    // OK: asks about both (Yes/No, No the default; No keeps editing and answers false),
    // then puts the grid into the document and marks it modified.
    bool OnOK();

    // The preview's cells in a width x height frame, and the cell under a point.
    std::vector<GRID_PREVIEW_CELL> LayoutPreview(int width, int height) const;
    bool CellAt(int x, int y, int width, int height, int& row, int& column) const;

private:
    std::vector<GRID_CATEGORY> CategoriesOfCell(int cell) const;
    void ChangeCategory(int category, bool assign);

    CTaviDoc& m_doc;
    CStringArray m_names;
    CBreakdownGrid m_grid;
    int m_row = 0;
    int m_column = 0;
    CString m_fileName;
};

class CBreakdownStyleDlg {
public:
    enum : int { StyleList = 0, StyleGrid = 1 };
    // The style from "BkdnStyle".
    CBreakdownStyleDlg();
    int style;
    // Stores the style in "BkdnStyle".
    void OnOK();
};
