// The strips report: a printed strip board, one header table and one body table per
// production unit.
#include "reports/CReport.h"

#include "common/CAppSettings.h"
#include "document/CTaviDoc.h"
#include "platform/gdi/CDC.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"

#include <algorithm>


// Builds the strips report as a pair of tables for each unit whose schedule holds a breakdown
// page. BuildStrips picks the units and creates the tables; BuildStripHeader then works out the
// columns and stores them in m_strip, and BuildStripBody gives each schedule element a row, filled
// by BuildStripDivider or BuildStripRow. The next header overwrites m_strip, so a unit's body must
// be built straight after its own header.
bool CReport::IsShownOnStrips(int category) const
{
    if (GetCategoryName(category).IsEmpty())
        return false;
    // A setting can switch off only the categories below CAT_PREDEFINED. The test against 17 comes
    // first so that ShowOnStrip is not read at index 17 or beyond.
    if (category < CAT_PREDEFINED)
        return category < 17 && g_Settings.ShowOnStrip[category] != 0;
    return true;
}

// Adds each yes or no as 1 or 0. The loop bounds must match those of the loop in BuildStripHeader
// that hands out the columns, or the column count would not fit.
int CReport::CountStripCategories() const
{
    int n = 0;
    for (int c = 0; c < m_doc->GetCategoryNames().GetSize() && c < CAT_MAX; ++c)
        n += IsShownOnStrips(c);
    return n;
}

void CReport::BuildStrips(CDC* dc)
{
    std::vector<CUnit*> units;
    // A unit with no breakdown page gets no tables; the break keeps a unit with several pages from
    // being added twice.
    for (CUnit* unit : GetUnits()) {
        for (CElement* e : unit->GetSchedule())
            if (e->GetType() == ET_BREAKDOWN_PAGE) {
                units.push_back(unit);
                break;
            }
    }
    if (units.empty()) {
        CreateTables(1, dc);
        ShowMessage(GetTable(0), "Unable to build report -- the script contains no scenes.");
        return;
    }
    // Unit k owns tables 2k and 2k + 1: the third unit (k = 2) has its header in table 4 and its
    // strips in table 5.
    CreateTables(2 * int(units.size()), dc);
    m_doc->RefreshSceneHeadingFlags();
    for (size_t k = 0; k < units.size(); ++k) {
        BuildStripHeader(dc, GetTable(int(2 * k)), units[k]);
        BuildStripBody(dc, GetTable(int(2 * k + 1)), GetTable(int(2 * k)), units[k]);
    }
}

void CReport::BuildStripHeader(CDC* dc, CTable& table, CUnit* unit)
{
    STRIP_LAYOUT& L = m_strip;
    // The lists below are only appended to, so the previous unit's cast and categories have to be
    // cleared first.
    L = STRIP_LAYOUT();
    const int dpiX = dc->GetDeviceCaps(LOGPIXELSX), dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    const int pad = g_Settings.StripPad >= 0 && g_Settings.StripPad <= 4 ? g_Settings.StripPad : 2;
    // The first term turns a vertical measure into horizontal pixels, because the text in these
    // columns runs vertically. StripPad scales the padding: 0 gives 2/4 of the table's, 2 gives
    // 6/4 and 4 gives 10/4.
    L.codeWidth = m_xHeight[0] * dpiX / dpiY + table.GetHPad(0) * (2 * pad + 2) / 4;
    L.titleWidth = std::min(m_pageWidth * 30 / 100, X(70));
    L.directorWidth = std::min(m_pageWidth * 20 / 100, X(50));
    L.spacerWidth = L.codeWidth / 3;
    L.twoCategoryRows = g_Settings.DoubleRescatHead != 0;
    L.twoCastRows = g_Settings.DoubleCharHead != 0;
    const int shown = CountStripCategories();
    // Rounded up: 7 categories in two rows take 4 columns, with one lower place left empty.
    L.categoryColumns = L.twoCategoryRows ? (shown + 1) / 2 : shown;
    for (CElement* e : m_doc->GetResourceList())
        if (e->GetType() == ET_CHARACTER)
            L.cast.push_back(static_cast<CCharacterResource*>(e));
    const int castCount = int(L.cast.size());
    // The cast gets the width that the other columns leave; the 4 counts the value columns. The
    // result is then held to the cast count, but to no fewer than 5 columns.
    L.castColumns = (m_pageWidth - L.spacerWidth - L.codeWidth * (L.categoryColumns + 4) - L.directorWidth -
                     L.titleWidth) /
                    std::max(1, L.codeWidth);
    L.castColumns = std::max(5, std::min(L.castColumns, castCount));

    const int rows = 4, columns = L.ColumnCount();
    table.AllocateCells(rows, columns);
    table.SetAllBorders(CB_ALL);
    table.SetPageBreak(nullptr);
    table.SetTitle(unit->GetName());
    table.SetOutline(unit->GetName() + " Header", 0);
    // StripHeadHeight is in inches. The two low rows hold codes and numbers, the two high rows
    // hold names, and together they make up h apart from rounding.
    const int h = int(dpiY * g_Settings.StripHeadHeight);
    table.SetRowHeight(0, X(4));
    table.SetRowHeight(1, (h - X(8)) / 2);
    table.SetRowHeight(2, X(4));
    table.SetRowHeight(3, (h - X(8)) / 2);
    table.SetColumnWidth(0, L.titleWidth);
    for (int c = 0; c < L.categoryColumns; ++c)
        table.SetColumnWidth(L.FirstCategoryColumn() + c, L.codeWidth);
    table.SetColumnWidth(L.SpacerColumn(), L.spacerWidth);
    for (int c = 0; c < L.castColumns; ++c)
        table.SetColumnWidth(L.FirstCastColumn() + c, L.codeWidth);
    table.SetColumnWidth(L.DirectorColumn(), L.directorWidth);
    for (int c = 0; c < 4; ++c)
        table.SetColumnWidth(L.FirstValueColumn() + c, L.codeWidth);

    // Title and director columns.
    table.MergeCells(0, 0, 3, 1);
    table.SetCellFont(0, 0, 2);
    table.SetCellFormat(0, 0, 21);
    table.SetCellBorders(0, 0, CB_TOP | CB_LEFT | CB_RIGHT);
    table.SetCellText(0, 0,
                      m_doc->GetInfo().GetItem(21) + "\r\n" + m_doc->GetInfo().GetItem(23) + "\r\n\r\n" + unit->GetName(),
                      false);
    // Row 3 lies below the merged rows 0 to 2. Neither cell draws the border between them, so the
    // two look like one box.
    table.SetCellText(3, 0, "Synopsis");
    table.SetCellFlags(3, 0, CF_BOLD);
    table.SetCellFormat(3, 0, 41);
    table.SetCellBorders(3, 0, CB_BOTTOM | CB_LEFT | CB_RIGHT);
    const int dir = L.DirectorColumn();
    table.MergeCells(0, dir, 3, 1);
    table.SetCellFormat(0, dir, 21);
    table.SetCellBorders(0, dir, CB_TOP | CB_LEFT | CB_RIGHT);
    table.SetCellText(0, dir,
                      "DIRECTOR\r\n" + unit->GetName(UF_DIRECTOR) + "\r\n\r\nP.M.\r\n" + unit->GetName(UF_PRODUCTION_MANAGER) +
                          "\r\n\r\n1ST A.D.\r\n" + unit->GetName(UF_FIRST_AD) + "\r\n\r\n2ND A.D.\r\n" +
                          unit->GetName(UF_SECOND_AD),
                      false);
    table.SetCellText(3, dir, "Set");
    table.SetCellFlags(3, dir, CF_BOLD);
    table.SetCellFormat(3, dir, 41);
    table.SetCellBorders(3, dir, CB_BOTTOM | CB_LEFT | CB_RIGHT);
    for (int r = 0; r < rows; ++r)
        table.SetCellBorders(r, L.SpacerColumn(), 0);
    static const char* const kValues[4] = {" Pages: ", " Scene(s): ", " Breakdown Page: ", " INT or EXT / DAY or NIGHT: "};
    for (int c = 0; c < 4; ++c) {
        const int column = L.FirstValueColumn() + c;
        table.MergeCells(0, column, rows, 1);
        table.SetCellVertical(0, column);
        table.SetCellFormat(0, column, 38);
        table.SetCellText(0, column, c == 0 && g_Settings.ScnMins ? " Screen Minutes: " : kValues[c]);
    }

    // Categories from the rightmost category column leftward, a second pass below.
    int at = 0;
    for (int category = 0; category < m_doc->GetCategoryNames().GetSize() && category < CAT_MAX; ++category) {
        // The test for zero columns protects the division and the remainder below.
        if (!IsShownOnStrips(category) || L.categoryColumns == 0)
            continue;
        // With 7 categories in 4 columns, at = 0 to 3 run from right to left in pass 0 and use
        // rows 0 and 1; at = 4 starts again at the rightmost column, in rows 2 and 3.
        const int pass = at / L.categoryColumns;
        const int column = L.FirstCategoryColumn() + L.categoryColumns - 1 - at % L.categoryColumns;
        const int row = pass == 0 ? 0 : 2;
        ++at;
        L.categories.push_back({category, column});
        L.categoryRow.push_back(row);
        table.SetCellText(row, column, " " + CTaviDoc::GetCategoryCode(category));
        table.SetCellText(row + 1, column, " " + GetCategoryName(category), false);
        table.SetCellFormat(row, column, 36);
        table.SetCellFormat(row + 1, column, 36);
        if (g_Settings.StripFill && unit->HasCategoryScheduled(category))
            table.SetCellColors(row, column, 4, 0, 0);
    }
    for (int c = 0; c < L.categoryColumns; ++c) {
        const int column = L.FirstCategoryColumn() + c;
        for (int r = 0; r < rows; ++r)
            table.SetCellVertical(r, column);
        if (!L.twoCategoryRows)
            table.MergeCells(1, column, 3, 1);
    }

    // Cast members from the rightmost cast column leftward; with two rows the first
    // members that the columns can spare stand alone in theirs.
    const int spare = L.twoCastRows ? std::max(0, 2 * L.castColumns - castCount) : castCount;
    // With 10 columns and 14 cast members in two rows, spare is 2 * 10 - 14 = 6: six members stand
    // alone and the other eight pair up in the remaining four columns. If the cast is more than
    // twice the columns, spare is 0 and the last members get no place.
    int column = L.FirstCastColumn() + L.castColumns - 1;
    int row = 0;
    for (int i = 0; i < castCount; ++i) {
        // No column is left. The lists still get an entry so that index i means the same member in
        // each; BuildStripRow skips a column of -1.
        if (column < L.FirstCastColumn()) {
            L.castColumn.push_back(-1);
            L.castRow.push_back(0);
            L.castAlone.push_back(false);
            continue;
        }
        const bool alone = !L.twoCastRows || i < spare;
        L.castColumn.push_back(column);
        L.castRow.push_back(alone ? 0 : row);
        L.castAlone.push_back(alone);
        const int top = alone ? 0 : row;
        table.SetCellText(top, column, CString::Formatted(" %d ", i + 1));
        table.SetCellSource(top + 1, column, L.cast[size_t(i)], CF_SHORT_NAME);
        table.SetCellFormat(top, column, 36);
        table.SetCellFormat(top + 1, column, 36);
        if (alone)
            table.MergeCells(1, column, 3, 1);
        if (g_Settings.StripFill && unit->IsResourceScheduled(L.cast[size_t(i)]))
            table.SetCellColors(top, column, 1, 0, 0);
        if (alone || row == 2) {
            --column;
            row = 0;
        } else {
            row = 2;
        }
    }
    for (int c = 0; c < L.castColumns; ++c)
        for (int r = 0; r < rows; ++r)
            table.SetCellVertical(r, L.FirstCastColumn() + c);

    // Shares the unused width between the title and director columns. It has to happen before
    // BuildStripBody, which copies the header's final widths.
    const int r = table.GetRemainingWidth() / 2;
    table.AdjustColumnWidth(0, r - 4);
    table.AdjustColumnWidth(dir, r - 4);
}

// Copies the header's column widths and takes the vertical columns from its row 0, so that the
// strips line up under their headings. The row counter advances even for an element that draws
// nothing, because the table has one row per schedule element.
void CReport::BuildStripBody(CDC* dc, CTable& table, CTable& header, CUnit* unit)
{
    const int rows = unit->GetSchedule().GetCount();
    const int columns = header.GetColumns();
    table.AllocateCells(rows, columns);
    for (int c = 0; c < columns; ++c) {
        table.SetColumnWidth(c, header.GetColumnWidth(c));
        if (header.GetCellFlags(0, c) & CF_VERTICAL)
            table.SetColumnVertical(c);
    }
    table.SetPageBreak(nullptr);
    table.SetOutline(unit->GetName() + " Strips", 0);
    const int strip = int(dc->GetDeviceCaps(LOGPIXELSY) * g_Settings.StripHeight);
    unit->ComputeDays();
    int row = 0, day = 0;
    for (CElement* e : unit->GetSchedule()) {
        table.SetRowHeight(row, strip);
        if (e->GetType() == ET_END_OF_DAY || e->GetType() == ET_TRAVEL_DAY) {
            // The count goes up before the divider is written, so the first end of day reads 1.
            if (e->GetType() == ET_END_OF_DAY)
                ++day;
            BuildStripDivider(table, row, day, g_Settings.StripDiv ? CB_TOP | CB_BOTTOM : 0);
        } else if (e->GetType() == ET_BREAKDOWN_PAGE && !IsPageShot(e)) {
            BuildStripRow(dc, table, row, static_cast<CBreakdownPage*>(e), unit,
                          g_Settings.StripDiv ? CB_ALL : CB_LEFT | CB_RIGHT);
        }
        ++row;
    }
}

void CReport::BuildStripDivider(CTable& table, int row, int number, BYTE borders)
{
    table.MergeCells(row, 0, 1, table.GetColumns());
    table.SetCellFont(row, 0, 1);
    table.SetCellFormat(row, 0, 22);
    table.SetCellText(row, 0, CString::Formatted(" END OF DAY %d ", number));
    table.SetRowBorders(row, borders);
}

void CReport::BuildStripRow(CDC* dc, CTable& table, int row, CBreakdownPage* page, CUnit* unit, BYTE borders)
{
    const STRIP_LAYOUT& L = m_strip;
    int color = 0;
    const bool colored = page->GetStripColor(color);
    table.SetRowBorders(row, borders);
    table.SetRowFormat(row, 37);
    if (colored && g_Settings.StripBG)
        table.SetRowColors(row, BYTE(color), RGB(0, 0, 0), RGB(0, 0, 0));
    table.SetCellText(row, 0, GetPageSynopsis(page), false);
    table.SetCellFormat(row, 0, 40976);
    const CString separator = m_wideSlash ? "/" : " / ";
    // Appends instead of overwriting, because a two-row header puts two categories or two cast
    // members in one column. If members 7 and 8 share a column and both are on the page, the cell
    // shows both numbers with the separator between them.
    auto add = [&](int column, const CString& text, BYTE shade) {
        const CString old = table.GetCellText(row, column);
        table.SetCellText(row, column, old.IsEmpty() ? text : old + separator + text, false);
        if (g_Settings.StripFill)
            table.GetCell(row, column).m_shade = shade;
    };
    for (size_t i = 0; i < L.categories.size(); ++i)
        if (page->HasCategory(L.categories[i].first))
            add(L.categories[i].second, CTaviDoc::GetCategoryCode(L.categories[i].first), 4);
    // The number is the index plus 1, as in the header, so L.cast must keep its order between the
    // two.
    for (size_t i = 0; i < L.cast.size(); ++i)
        if (L.castColumn[i] >= 0 && page->HasResource(L.cast[i]))
            add(L.castColumn[i], CString::Formatted("%d", int(i) + 1), 1);
    table.SetCellBorders(row, L.SpacerColumn(), 0);

    CString place;
    m_doc->GetScenePlaceText(page->GetParagraph(), place);
    const int dir = L.DirectorColumn();
    table.SetCellText(row, dir, place, false);
    table.SetCellFormat(row, dir, 40976);
    const int v = L.FirstValueColumn();
    table.SetCellText(row, v, m_doc->FormatElementLength(page, false));
    table.SetCellText(row, v + 1, GetSceneNumbers(page, "?"), false);
    table.SetCellNumber(row, v + 2, m_doc->GetDetailOrdinal(page));
    // Either letter may be zero, which leaves it out; the separator appears only between two
    // letters.
    const char ie = page->GetIntExtLetter(), dn = page->GetDayNightLetter();
    CString letters = ie ? CString(ie) : CString();
    if (dn)
        letters += letters.IsEmpty() ? CString(dn) : separator + CString(dn);
    table.SetCellText(row, v + 3, letters, false);
    // This cell takes the strip's color even when StripBG is off.
    if (colored)
        table.GetCell(row, v + 3).m_shade = BYTE(color);
}
