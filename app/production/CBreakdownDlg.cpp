/*
 * Edits a working copy of the document's breakdown grid, one selected cell at a time. The
 * constructor copies the grid and the category names, the edits touch only the copy, and OnOK
 * writes the grid back, so nothing reaches the document before that. Resizing, resetting or
 * loading the grid is followed by SelectCell, which keeps the selection on a cell that exists and
 * is not covered by a span. The style dialog at the end stores its choice in the settings instead.
 */
#include "app/production/CBreakdownDlg.h"

#include "app/CTaviApp.h"
#include "app/FileDialogs.h"
#include "common/CAppSettings.h"
#include "common/FileChecks.h"
#include "document/CTaviDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "production/BreakdownGridFile.h"
#include "production/ResourceCategories.h"

#include <algorithm>

namespace {

// Starts with a space because it is appended to the sentence that states the problem.
const char* const kProceed = " Do you wish to proceed? (Click Yes to close the dialog.  Click No to resume editing.)";

// The categories the editor lists: named ones, but never the location and the set, which
// the sheet's header shows.
bool IsListed(const CStringArray& names, int category)
{
    // The size is tested before the name is read, since the array may be shorter than the number
    // of categories.
    return category != CAT_LOCATION && category != CAT_SET && category < names.GetSize() && !names[category].IsEmpty();
}

} // namespace

CBreakdownDlg::CBreakdownDlg(CTaviDoc& doc) : m_doc(doc)
{
    m_names.Copy(doc.GetCategoryNames());
    m_grid.Copy(doc.GetBreakdownGrid());
    SelectCell(0, 0);
}

// The inner max keeps the upper limit at 0 for a grid without rows or columns, as clamp needs
// limits in order. A covered cell then gives way to the one above it that spans it: if R1 spans
// three rows, selecting R3 ends at R1.
void CBreakdownDlg::SelectCell(int row, int column)
{
    m_row = std::clamp(row, 0, std::max(0, m_grid.GetRows() - 1));
    m_column = std::clamp(column, 0, std::max(0, m_grid.GetColumns() - 1));
    while (m_row > 0 && m_grid.IsCellCovered(m_row, m_column))
        m_row--;
}

CString CBreakdownDlg::GetCellCaption() const
{
    CString caption;
    caption.Format("Cell R%d, C%d", m_row + 1, m_column + 1);
    return caption;
}

// The value is either a cell index or Unassigned, so one loop serves both public lists.
std::vector<GRID_CATEGORY> CBreakdownDlg::CategoriesOfCell(int cell) const
{
    std::vector<GRID_CATEGORY> out;
    for (int c = 0; c < CBreakdownGrid::CategoryCount; c++)
        if (IsListed(m_names, c) && m_grid.GetCategoryCell(c) == cell)
            out.push_back({m_names[c], c});
    return out;
}

std::vector<GRID_CATEGORY> CBreakdownDlg::GetCellCategories() const
{
    if (!HasCell())
        return {};
    return CategoriesOfCell(m_grid.GetCellIndex(m_row, m_column));
}

std::vector<GRID_CATEGORY> CBreakdownDlg::GetUnassignedCategories() const
{
    return CategoriesOfCell(CBreakdownGrid::Unassigned);
}

void CBreakdownDlg::ChangeCategory(int category, bool assign)
{
    if (!HasCell() || !IsListed(m_names, category))
        return;
    // Asked before the change, because afterwards the old title could no longer be compared with
    // the categories it was built from. A title of the user's own is left as it is.
    const bool rebuild = m_grid.IsDefaultTitle(m_row, m_column, m_names);
    if (assign)
        m_grid.AssignCategory(category, m_row, m_column);
    else if (m_grid.GetCategoryCell(category) == m_grid.GetCellIndex(m_row, m_column))
        m_grid.UnassignCategory(category);
    if (rebuild) {
        // The built title, empty too: a cell whose last category left keeps no stale title.
        CString title;
        m_grid.BuildCellTitle(m_row, m_column, title, m_names);
        m_grid.SetCellTitle(m_row, m_column, title);
    }
}

void CBreakdownDlg::AssignCategory(int category) { ChangeCategory(category, true); }

void CBreakdownDlg::UnassignCategory(int category) { ChangeCategory(category, false); }

CString CBreakdownDlg::GetTitle() const { return m_grid.GetCellTitle(m_row, m_column); }

void CBreakdownDlg::SetTitle(const CString& typed)
{
    CString title = typed;
    title.Trim();
    title.MakeUpper();
    m_grid.SetCellTitle(m_row, m_column, title);
}

int CBreakdownDlg::GetSpan() const { return m_grid.GetSpan(m_row, m_column); }

// Spans run downwards, so the limit is the number of rows from the selected one to the last: in a
// grid of 5 rows, the third row can span 3.
int CBreakdownDlg::GetMaxSpan() const { return HasCell() ? m_grid.GetRows() - m_row : 0; }

void CBreakdownDlg::SetSpan(int span) { m_grid.SetSpan(m_row, m_column, span); }

void CBreakdownDlg::SetSize(int rows, int columns)
{
    if (rows != m_grid.GetRows() || columns != m_grid.GetColumns())
        m_grid.SetSize(rows, columns);
    // The old position may be gone: with row index 4 selected, a cut to 3 rows moves the selection
    // to index 2.
    SelectCell(m_row, m_column);
}

void CBreakdownDlg::SetDefault()
{
    m_grid.SetDefault(m_names);
    SelectCell(m_row, m_column);
}

bool CBreakdownDlg::Open()
{
    DWORD kinds = FK_BDN;
    const CString path = PromptExportFileName(true, "Open Breakdown Grid", m_fileName, kinds, 0);
    if (path.IsEmpty())
        return false;
    // Kept before the file is read, so the next prompt starts from this name even if opening
    // fails. The result is false both for a cancelled prompt and for a failed load.
    m_fileName = path;
    return OpenFile(path);
}

bool CBreakdownDlg::SaveAs()
{
    DWORD kinds = FK_BDN;
    const CString path = PromptExportFileName(false, "Save Breakdown Grid", m_fileName, kinds, 0);
    if (path.IsEmpty())
        return false;
    m_fileName = path;
    return SaveFile(path);
}

bool CBreakdownDlg::OpenFile(const CString& path)
{
    if (!OpenGridFile(path, m_grid))
        return false;
    // Only a successful load moves the selection.
    SelectCell(0, 0);
    return true;
}

bool CBreakdownDlg::SaveFile(const CString& path)
{
    // Writes the working copy, with edits the document has not received yet.
    return SaveFileChecked(path, [this](CArchive& ar) { StoreGridFile(ar, m_grid); }) != FALSE;
}

bool CBreakdownDlg::HasUnassignedCategory() const
{
    for (int c = 0; c < CBreakdownGrid::CategoryCount; c++)
        if (c < m_names.GetSize() && !m_names[c].IsEmpty() && m_grid.GetCategoryCell(c) == CBreakdownGrid::Unassigned)
            return true;
    return false;
}

bool CBreakdownDlg::HasEmptyCell() const
{
    // Covered cells are skipped, as the cell that spans them stands for them.
    for (int r = 0; r < m_grid.GetRows(); r++)
        for (int c = 0; c < m_grid.GetColumns(); c++)
            if (!m_grid.IsCellCovered(r, c) && !m_grid.HasCategories(r, c))
                return true;
    return false;
}

// Asks up to two questions, each with No as the default button. A No to either returns false
// before the document is touched, so the editing can go on.
bool CBreakdownDlg::OnOK()
{
    if (HasUnassignedCategory() &&
        AfxMessageBox(CString("One or more resource categories are unassigned.") + kProceed,
                      MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
        return false;
    if (HasEmptyCell() && AfxMessageBox(CString("One or more cells have no category assignment.") + kProceed,
                                        MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
        return false;
    m_doc.GetBreakdownGrid().Copy(m_grid);
    m_doc.SetModifiedFlag();
    return true;
}

std::vector<GRID_PREVIEW_CELL> CBreakdownDlg::LayoutPreview(int width, int height) const
{
    std::vector<GRID_PREVIEW_CELL> cells;
    const int rows = m_grid.GetRows(), columns = m_grid.GetColumns();
    if (rows <= 0 || columns <= 0 || width <= 0 || height <= 0)
        return cells;
    // Each edge is computed from the full size instead of adding up a rounded cell width, so
    // neighbours share an edge and the last one ends exactly at the border: 3 columns in a width
    // of 100 give 0, 33, 66 and 100. The wide type keeps the product from overflowing.
    auto x = [&](int c) { return int((long long)c * width / columns); };
    auto y = [&](int r) { return int((long long)r * height / rows); };
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns; c++) {
            if (m_grid.IsCellCovered(r, c))
                continue;
            GRID_PREVIEW_CELL cell;
            cell.row = r;
            cell.column = c;
            cell.left = x(c);
            cell.right = x(c + 1);
            cell.top = y(r);
            // A spanning cell reaches down over the rows it covers: with 3 rows in a height of 90,
            // a span of 2 from the top ends at 60.
            cell.bottom = y(r + m_grid.GetSpan(r, c));
            cell.label.Format("R%d, C%d", r + 1, c + 1);
            cell.selected = r == m_row && c == m_column;
            cell.empty = !m_grid.HasCategories(r, c);
            cells.push_back(cell);
        }
    return cells;
}

bool CBreakdownDlg::CellAt(int x, int y, int width, int height, int& row, int& column) const
{
    // Uses the preview's own layout, so a hit matches what is drawn if the same width and height
    // are passed. The right and bottom edges are excluded, which gives a point on a shared edge to
    // one cell only. Without a hit, row and column stay unchanged.
    for (const GRID_PREVIEW_CELL& cell : LayoutPreview(width, height))
        if (x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom) {
            row = cell.row;
            column = cell.column;
            return true;
        }
    return false;
}

// ---- Breakdown Style

CBreakdownStyleDlg::CBreakdownStyleDlg() : style(g_Settings.BkdnStyle ? StyleGrid : StyleList) {}

void CBreakdownStyleDlg::OnOK()
{
    // The running program sees the new style at once; it is written to the stored settings only
    // when there is an application object.
    g_Settings.BkdnStyle = style;
    if (CTaviApp* app = GetTaviApp())
        app->WriteSettingInt("BkdnStyle", style);
}
