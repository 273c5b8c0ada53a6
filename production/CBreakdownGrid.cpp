/*
 * Keeps the spans, titles and category map of a grid in step while its shape changes and while it
 * is loaded. SetSize and SetSpan finish by dropping the categories of covered cells, and
 * AssignCategory refuses such cells, so a category is mapped to an uncovered cell or to none.
 * Titles are stored text of their own: mapping a category leaves them alone until UpdateCellTitle
 * is called. Loading fills a second grid and copies it over this one as the last step.
 */
#include "production/CBreakdownGrid.h"

#include "common/ArchiveHelpers.h"
#include "platform/base/CArchive.h"
#include "platform/base/Exceptions.h"
#include "production/ResourceCategories.h"

#include <algorithm>
#include <cstring>

CBreakdownGrid::CBreakdownGrid()
{
    std::memset(m_categories, Unassigned, sizeof m_categories);
    Resize(InitialCapacity);
}

void CBreakdownGrid::Resize(int cells)
{
    const int old = m_capacity;
    m_spans.SetSize(cells);
    m_titles.SetSize(cells);
    // Resize is only called to grow. New cells get span 1, covering just themselves; existing ones
    // keep theirs.
    for (int i = old; i < cells; ++i)
        m_spans[i] = 1;
    m_capacity = cells;
}

void CBreakdownGrid::SetSize(int rows, int columns)
{
    // With both at most 15 there are at most 225 cells, so an index fits a BYTE and never equals
    // Unassigned.
    m_rows = std::clamp(rows, 0, int(MaxSize));
    m_columns = std::clamp(columns, 0, int(MaxSize));
    const int cells = m_rows * m_columns;
    // A smaller grid keeps its storage, so cells cut off keep their titles and return with them
    // when the grid grows again.
    if (cells > m_capacity)
        Resize(cells);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c) {
            BYTE& span = m_spans[GetCellIndex(r, c)];
            if (r + span > m_rows)
                span = BYTE(m_rows - r);
            if (span < 1)
                span = 1;
        }
    // Only the index is tested: going from 5 x 3 to 4 x 3 drops index 14, while a change of
    // columns moves categories, index 5 going from (1, 2) in 3 columns to (1, 1) in 4.
    for (BYTE& cell : m_categories)
        if (cell != Unassigned && cell >= cells)
            cell = Unassigned;
    UnassignCovered();
}

int CBreakdownGrid::GetSpan(int row, int column) const
{
    return IsCell(row, column) ? m_spans[GetCellIndex(row, column)] : 1;
}

void CBreakdownGrid::SetSpan(int row, int column, int span)
{
    if (!IsCell(row, column))
        return;
    // The upper bound is at least 1 because IsCell has ensured that the row is inside the grid; at
    // row 3 of 5, a span of 9 becomes 2.
    m_spans[GetCellIndex(row, column)] = BYTE(std::clamp(span, 1, m_rows - row));
    UnassignCovered();
}

bool CBreakdownGrid::IsCellCovered(int row, int column) const
{
    if (!IsCell(row, column))
        return false;
    // A span of 3 at row 0 covers row 2, as 0 + 3 > 2, but not row 3.
    for (int r = 0; r < row; ++r)
        if (r + m_spans[GetCellIndex(r, column)] > row)
            return true;
    return false;
}

void CBreakdownGrid::UnassignCovered()
{
    for (BYTE& cell : m_categories) {
        // Without columns there is no cell to find, and the division below would be by zero.
        if (cell == Unassigned || m_columns == 0)
            continue;
        if (IsCellCovered(cell / m_columns, cell % m_columns))
            cell = Unassigned;
    }
}

bool CBreakdownGrid::HasCategories(int row, int column, int count) const
{
    if (!IsCell(row, column))
        return false;
    const int index = GetCellIndex(row, column);
    count = std::min(count, int(CategoryCount));
    for (int c = 0; c < count; ++c)
        if (m_categories[c] == index)
            return true;
    return false;
}

void CBreakdownGrid::AssignCategory(int category, int row, int column)
{
    // A refused cell leaves the category where it was. An accepted one moves it, since the map
    // holds one cell per category.
    if (category < 0 || category >= CategoryCount || !IsCell(row, column) || IsCellCovered(row, column))
        return;
    m_categories[category] = BYTE(GetCellIndex(row, column));
}

void CBreakdownGrid::UnassignCategory(int category)
{
    if (category >= 0 && category < CategoryCount)
        m_categories[category] = Unassigned;
}

CString CBreakdownGrid::GetCellTitle(int row, int column) const
{
    return IsCell(row, column) ? m_titles[GetCellIndex(row, column)] : CString();
}

void CBreakdownGrid::SetCellTitle(int row, int column, const CString& text)
{
    if (IsCell(row, column))
        m_titles[GetCellIndex(row, column)] = text;
}

void CBreakdownGrid::BuildCellTitle(int row, int column, CString& out, const CStringArray& names) const
{
    out.Empty();
    if (!IsCell(row, column) || IsCellCovered(row, column))
        return;
    const int index = GetCellIndex(row, column);
    for (int c = 0; c < CategoryCount; ++c) {
        if (m_categories[c] != index)
            continue;
        CString name = c < names.GetSize() ? names[c] : CString();
        // Tested before the short forms are put in, so an effects category without a name adds
        // nothing.
        if (name.IsEmpty())
            continue;
        if (c == CAT_SOUND_EFFECTS)
            name = "SOUND FX";
        else if (c == CAT_OPTICAL_EFFECTS)
            name = "OPTICAL FX";
        else if (c == CAT_MECHANICAL_EFFECTS)
            name = "MECHANICAL FX";
        if (!out.IsEmpty())
            out += " / ";
        out += name;
    }
    out.Trim();
    out.MakeUpper();
}

void CBreakdownGrid::UpdateCellTitle(int row, int column, const CStringArray& names)
{
    CString title;
    BuildCellTitle(row, column, title, names);
    // A covered cell or one without named categories builds nothing, and its present title stays.
    if (!title.IsEmpty())
        SetCellTitle(row, column, title);
}

bool CBreakdownGrid::IsDefaultTitle(int row, int column, const CStringArray& names) const
{
    CString title = GetCellTitle(row, column);
    title.Trim();
    if (title.IsEmpty())
        return true;
    CString built;
    BuildCellTitle(row, column, built, names);
    return title == built;
}

void CBreakdownGrid::Copy(const CBreakdownGrid& other)
{
    if (this == &other)
        return;
    m_rows = other.m_rows;
    m_columns = other.m_columns;
    m_spans.Copy(other.m_spans);
    m_titles.Copy(other.m_titles);
    m_capacity = other.m_capacity;
    std::memcpy(m_categories, other.m_categories, sizeof m_categories);
}

void CBreakdownGrid::SetDefault(const CStringArray& names)
{
    for (int i = 0; i < m_capacity; ++i) {
        m_spans[i] = 1;
        m_titles[i].Empty();
    }
    SetSize(5, 3);
    SetSpan(0, 0, 2);
    // Everything starts in the last cell, index 14; the table then moves the listed categories
    // out, since a new mapping replaces the old. The table has no entry for (1, 0), which the
    // two-row box covers.
    for (int c = 0; c < CategoryCount; ++c)
        AssignCategory(c, 4, 2);
    static const struct {
        int row, column;
        int categories[2];
    } cells[] = {
        {0, 0, {CAT_CAST, -1}},
        {0, 1, {CAT_EXTRAS_ATMOS, -1}},
        {0, 2, {CAT_EXTRAS_SILENT, -1}},
        {1, 1, {CAT_STAND_INS, -1}},
        {1, 2, {CAT_STUNTS, -1}},
        {2, 0, {CAT_PROPS, -1}},
        {2, 1, {CAT_MECHANICAL_EFFECTS, -1}},
        {2, 2, {CAT_MUSIC, CAT_SOUND_EFFECTS}},
        {3, 0, {CAT_OPTICAL_EFFECTS, -1}},
        {3, 1, {CAT_WARDROBE, -1}},
        {3, 2, {CAT_HAIR, CAT_MAKEUP}},
        {4, 0, {CAT_VEHICLES, CAT_ANIMALS}},
        {4, 1, {CAT_SPECIAL_EQUIPMENT, -1}},
    };
    for (const auto& cell : cells)
        for (int c : cell.categories)
            if (c >= 0)
                AssignCategory(c, cell.row, cell.column);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            UpdateCellTitle(r, c, names);
    // Replaces the title just built from all the categories left over in this cell.
    SetCellTitle(4, 2, "OTHER");
}

void CBreakdownGrid::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int(m_rows) << int(m_columns);
        for (int i = 0; i < m_rows * m_columns; ++i)
            ar << m_spans[i] << m_titles[i];
        ar.Write(m_categories, CategoryCount);
        SerializeExtensionBlock(ar);
        return;
    }
    int rows, columns;
    ar >> rows >> columns;
    if (rows < 0 || columns < 0)
        ar.ThrowDamage(CArchiveException::badIndex, "CBreakdownGrid");
    // Every cell takes at least a span byte and a string length byte. Each dimension is
    // bounded as well, before the walk over the rows: with 0 columns the cell count says
    // nothing, and 2^31 empty rows would cost seconds to step through.
    ar.CheckAvailable(ULONGLONG(rows) * ULONGLONG(columns), 2);
    ar.CheckAvailable(ULONGLONG(std::max(rows, columns)), 2);
    // Read into a copy, so that damage found half way leaves this grid as it was.
    CBreakdownGrid loaded(*this);
    loaded.SetSize(rows, columns);
    const int keptRows = loaded.m_rows, keptColumns = loaded.m_columns;
    // The stored sizes may exceed 15. The loop walks them in full so that reading stays in step
    // with the archive, and drops the cells outside the kept size.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            BYTE span;
            CString title;
            ar >> span >> title;
            if (r >= keptRows || c >= keptColumns)
                continue;
            if (span < 1 || r + span > keptRows)
                ar.ThrowDamage(CArchiveException::badIndex, "CBreakdownGrid span");
            loaded.m_spans[loaded.GetCellIndex(r, c)] = span;
            loaded.m_titles[loaded.GetCellIndex(r, c)] = title;
        }
    ar.ReadExact(loaded.m_categories, CategoryCount);
    const int cells = keptRows * keptColumns;
    for (BYTE cell : loaded.m_categories)
        if (cell != Unassigned && cell >= cells)
            ar.ThrowDamage(CArchiveException::badIndex, "CBreakdownGrid map");
    loaded.UnassignCovered();
    // Read before Copy, so a failure here still leaves this grid unchanged.
    SerializeExtensionBlock(ar);
    Copy(loaded);
}
