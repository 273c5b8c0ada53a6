// The schedule reports (shooting and one-line schedules) and the blocks other reports
// reuse: the unit header, the day header, the scene block and the resource grid.
#include "reports/CReport.h"

#include "common/CAppSettings.h"
#include "common/DrawHelpers.h"
#include "document/CTaviDoc.h"
#include "platform/gdi/CDC.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"

#include <algorithm>
#include <climits>
#include <map>

// ---- shared by the builders

std::vector<CUnit*> CReport::GetUnits() const
{
    // The units belong to the document and are only borrowed here. Without a document the list is
    // empty, so loops over it do nothing.
    std::vector<CUnit*> units;
    if (m_doc)
        for (CElement* e : m_doc->GetUnitList())
            units.push_back(static_cast<CUnit*>(e));
    return units;
}

bool CReport::IsPageShot(const CElement* element) const
{
    // The order of the tests matters: null is ruled out first, then the type, and only then is the
    // cast made. Dividers and null count as not shot.
    return element && element->GetType() == ET_BREAKDOWN_PAGE && static_cast<const CBreakdownPage*>(element)->IsShot();
}

std::vector<CBreakdownPage*> CReport::PagesInRange(const ELEMENT_NODE* first, const ELEMENT_NODE* last) const
{
    // Both ends of the range are included. A null first node gives an empty list, which is how
    // travel days come out without scenes. The walk also ends at a node without an element, so a
    // last node that is never met does not run off the list.
    std::vector<CBreakdownPage*> pages;
    for (const ELEMENT_NODE* n = first; n && n->element; n = n->next) {
        if (n->element->GetType() == ET_BREAKDOWN_PAGE)
            pages.push_back(static_cast<CBreakdownPage*>(n->element));
        if (n == last)
            break;
    }
    return pages;
}

int CReport::GetLineHeight(const CTable& table) const { return m_xHeight[0] + 2 * table.GetVPad(0); }

CString CReport::GetSceneNumbers(const CBreakdownPage* page, const char* none) const
{
    // The caller's text is returned when there is no page, no scene paragraph, no document in
    // tracking mode or an empty range.
    const CParagraph* scene = page ? page->GetParagraph() : nullptr;
    const CString text = scene && m_doc && m_doc->IsTrackingMode() ? scene->GetSceneRangeText(0, m_doc->IsRevisedDraft())
                                                                   : CString();
    return text.IsEmpty() ? CString(none) : text;
}

CString CReport::GetPageSynopsis(const CBreakdownPage* page) const
{
    return m_doc ? m_doc->GetPageSynopsis(page) : CString();
}

CString CReport::GetStripTitle(const CBreakdownPage* page) const
{
    const CParagraph* scene = page ? page->GetParagraph() : nullptr;
    // The placeholder stays unless a scene range is found, and the synopsis is added in either
    // case, so a page without numbers can read "Scn ?:  " followed by its synopsis.
    CString title = "Scn ?";
    if (scene && m_doc && m_doc->IsTrackingMode()) {
        const CString range = scene->GetSceneRangeText(1, m_doc->IsRevisedDraft());
        if (!range.IsEmpty())
            title = range;
    }
    const CString synopsis = GetPageSynopsis(page);
    if (!synopsis.IsEmpty())
        title += ":  " + synopsis;
    return title;
}

// ---- unit header

void CReport::BuildUnitHeader(CDC* dc, CUnit* unit, CTable& table, bool withDates)
{
    // With dates the four names stand one below the other in four rows, and the right half is free
    // for the dates. Without them the names form a block of two by two.
    const int rows = withDates ? 4 : 2;
    table.AllocateCells(rows, 5);
    for (int r = 0; r < rows; ++r) {
        table.SetRowBorders(r, CB_ALL);
        table.SetRowTied(r);
    }
    const int side = GetSideColumnWidth(m_pageWidth);
    // The width beside the name column is shared by two pairs of label and value. The lower limit
    // keeps the value columns usable on a narrow page.
    const int w = std::max((m_pageWidth - side) / 2 - X(8), X(8));
    const int widths[5] = {side, X(8), w, X(8), w};
    for (int c = 0; c < 5; ++c)
        table.SetColumnWidth(c, widths[c]);
    table.SetAllFormat(24);
    table.MergeCells(0, 0, rows, 1);
    table.SetCellSource(0, 0, unit, EF_NAME);
    table.SetCellFont(0, 0, 1);
    table.SetCellFormat(0, 0, 21);

    struct LABEL {
        const char* text;
        int field;
    };
    const LABEL labels[4] = {{"DIR:", UF_DIRECTOR}, {"PM:", UF_PRODUCTION_MANAGER}, {"1ST AD:", UF_FIRST_AD},
                             {"2ND AD:", UF_SECOND_AD}};
    for (int i = 0; i < 4; ++i) {
        // Without dates, labels 0 and 1 go to rows 0 and 1 of column 1, and labels 2 and 3 to the
        // same rows of column 3. With dates each label has its own row in column 1.
        const int row = withDates ? i : i % 2;
        const int column = withDates || i < 2 ? 1 : 3;
        table.SetCellText(row, column, labels[i].text);
        table.SetCellSource(row, column + 1, unit, labels[i].field);
    }
    if (withDates && unit) {
        table.MergeCells(0, 3, rows, 2);
        table.SetCellFormat(0, 3, 21);
        // Both kinds of divider end a day of the calendar; the travel days are not shot.
        int days = 0, travel = 0;
        for (CElement* e : unit->GetSchedule()) {
            days += e->GetType() == ET_END_OF_DAY || e->GetType() == ET_TRAVEL_DAY;
            travel += e->GetType() == ET_TRAVEL_DAY;
        }
        // Twelve dividers, two of them for travel, give "10 shoot days, 2 travel days".
        const int shoot = days - travel;
        CString text = shoot > 1 ? CString::Formatted("%d shoot days, ", shoot) : CString("1 shoot day, ");
        if (travel > 0)
            text += travel == 1 ? CString("1 travel day") : CString::Formatted("%d travel days", travel);
        text += unit->GetStartDate().Format("\r\n%A, %B %d, %Y");
        // The last date is looked up by its calendar index, so the unit's calendar has to be
        // computed before this header is built. BuildScheduleTables calls ComputeDays first for
        // that reason.
        if (days > 1)
            text += "\r\n-- through --" + unit->GetDateOfDay(unit->GetCalendarLength() - 1).Format("\r\n%A, %B %d, %Y");
        table.SetCellText(0, 3, text, false);
    }
    table.FitAllRows(dc, 20, -1, -1);
    table.m_gapAfter = m_xHeight[0];
}

// ---- day header, scene block, day totals

void CReport::BuildDayHeader(CDC* dc, CTable& table, const CString& label, const CString& date)
{
    table.AllocateCells(2, 3);
    table.m_headingRows = 2;
    table.SetStyle(dc, 0, 1, 4);
    table.SetColumnWidth(0, X(40));
    table.SetColumnWidth(1, X(10));
    table.SetColumnWidth(2, X(30));
    const int r = table.GetRemainingWidth();
    // The spare width is shared out in fifths as 2, 1 and 2. Division rounds toward zero, so a
    // shortage needs the extra 2 to be made up in full: for r = -12, q is -4 and the columns lose
    // 20. For r = 12, q is 2 and they gain 10.
    const int q = r < 0 ? r / 5 - 2 : r / 5;
    table.AdjustColumnWidth(0, 2 * q);
    table.AdjustColumnWidth(1, q);
    table.AdjustColumnWidth(2, 2 * q);
    table.SetCellText(0, 0, label);
    table.SetCellFormat(0, 0, 36);
    table.MergeCells(0, 1, 1, 2);
    table.SetCellText(0, 1, date);
    table.SetCellFormat(0, 1, 38);
    table.MergeCells(1, 0, 1, 3);
    table.SetRowBorders(1, CB_TOP);
    // Only the text row is fitted. Row 1 is a bare rule under the heading and gets a fixed height.
    table.FitRowHeight(dc, 0, 0, -1, -1);
    table.SetRowHeight(1, m_xHeight[0] / 6);
    table.m_gapAfter = m_xHeight[0] / 2;
}

void CReport::BuildSceneBlock(CDC* dc, CTable& table, CUnit* unit, const CTable& dayHeader, CBreakdownPage* page,
                              bool dittoAllowed)
{
    table.AllocateCells(2, 3);
    table.SetStyle(dc, 0, 1, 4);
    // Widths are taken from the day header so that the columns line up down the page; the header
    // must therefore be built first.
    for (int c = 0; c < 3; ++c)
        table.SetColumnWidth(c, dayHeader.GetColumnWidth(c));
    table.SetRowFormat(0, 16);
    // Keeps the set's line and the scene's title on the same page.
    table.SetRowTied(0);
    CSetResource* set = page->GetSet();
    table.SetCellSource(0, 0, set, EF_NAME);
    table.SetCellText(0, 1, m_doc->FormatElementLength(page, true));
    table.SetCellFormat(0, 1, 17);
    // The set is tested before its parent is read, because a page may have no set. If one of these
    // conditions fails, the full location path is printed instead of the ditto mark.
    const bool ditto = dittoAllowed && set && set->GetParent() && unit && !unit->IsLocationMoveAfter(page);
    if (ditto) {
        table.SetCellText(0, 2, "\"");
        table.SetCellFormat(0, 2, 17);
    } else {
        table.SetCellSource(0, 2, set, LF_SET_LOCATION_PATH);
    }
    table.SetRowColors(1, 0, RGB(0, 0, 0), RGB(255, 255, 255));
    table.SetRowFormat(1, 16);
    table.SetCellText(1, 0, GetStripTitle(page), false);
    if (!page->GetName(PF_NOTES).IsEmpty()) {
        table.SetCellText(1, 1, "NOTE: ");
        table.SetCellFormat(1, 1, 18);
        table.SetCellSource(1, 2, page, PF_NOTES);
    }
    table.FitAllRows(dc, 0, -1, -1);
    table.m_gapAfter = m_xHeight[0];
}

void CReport::BuildDayTotals(CDC* dc, CTable& table, const CTable& dayHeader, const ELEMENT_NODE* first,
                             const ELEMENT_NODE* last, const CString& label)
{
    table.AllocateCells(1, 3);
    for (int c = 0; c < 3; ++c)
        table.SetColumnWidth(c, dayHeader.GetColumnWidth(c));
    // One cell across the day header's columns, so the text has the full width. The length covers
    // the range from first to last as the document formats it.
    table.MergeCells(0, 0, 1, 3);
    table.SetCellText(0, 0, "End of " + label + ".   Total Length: " + m_doc->FormatRangeLength(first, last, true));
    table.SetCellFlags(0, 0, CF_BOLD | CF_ITALIC);
    table.SetCellFormat(0, 0, 34);
    table.FitAllRows(dc, 0, -1, -1);
    table.m_gapAfter = m_xHeight[2];
}

// ---- resource grid

namespace {

// The categories in the order the grid lists them: cast, extras, stand-ins, stunts,
// props, effects, sound, wardrobe and make-up, vehicles, equipment, dressing, animals,
// music, then the user's own.
const int kGridOrder[] = {19, 14, 15, 16, 13, 2, 0, 11, 12, 10, 5, 6, 7, 3, 8, 1, 4, 9};

// One entry of the grid: a category heading or a resource over `lines` rows.
struct GRID_ENTRY {
    // Index of the pair of columns the entry stands in; the label is in table column 2 * pair and
    // the name in the next one.
    int pair = 0;
    int row = 0;
    int lines = 1;
    bool heading = false;
    // Position within the category, from 0; it decides how firmly the entry is tied to the row
    // above.
    int indexInCategory = 0;
    // Stays null for a heading, which is why headings are handled and left before this is read.
    CResource* resource = nullptr;
    int category = 0;
};

} // namespace

void CReport::BuildResourceGrid(CDC* dc, CTable& table, CUnit* unit, const ELEMENT_NODE* first,
                                const ELEMENT_NODE* last, int columnWidth)
{
    BuildResourceGridOf(dc, table, PagesInRange(first, last), columnWidth);
}

void CReport::BuildResourceGridOf(CDC* dc, CTable& table, const std::vector<CBreakdownPage*>& pages, int columnWidth)
{
    // At least two pairs are made, and the inner maximum avoids a division by zero. For example, a
    // page 600 wide with columnWidth 20 and characters 6 wide gives 600 / 120 = 5 pairs of 120
    // each.
    const int pairs = std::max(2, m_pageWidth / std::max(1, columnWidth * m_xWidth[0]));
    const int pairWidth = m_pageWidth / pairs;
    const int labelWidth = X(4);
    const int nameWidth = pairWidth - labelWidth - 1;

    std::vector<int> categories(std::begin(kGridOrder), std::end(kGridOrder));
    // The user's categories follow the fixed order, as far as the document has names for them and
    // below CAT_MAX.
    for (int c = CAT_PREDEFINED; c < m_doc->GetCategoryNames().GetSize() && c < CAT_MAX; ++c)
        categories.push_back(c);

    // The resources of each category on the range's pages, in the resource list's order.
    auto onRange = [&](const CResource* resource) {
        for (const CBreakdownPage* page : pages)
            if (page->HasResource(resource))
                return true;
        return false;
    };
    auto quantityOnRange = [&](const CResource* resource) {
        int most = 0;
        // The largest quantity on one page counts, not the sum over the pages, since the same
        // items can serve them all.
        for (const CBreakdownPage* page : pages)
            most = std::max(most, page->GetResourceCount(resource));
        return most;
    };

    // The name's lines at the name column's width, as the cell measures them.
    CFont* old = dc->SelectObject(&m_fonts[0]);
    const int vpad = table.GetVPad(0);
    const int hpad = table.GetHPad(0);
    const int line = GetLineHeight(table);
    auto linesOf = [&](const CString& name) {
        CRect r(0, 0, nameWidth, line);
        r.DeflateRect(hpad, vpad);
        // An empty name is measured as a short text, so that its entry still takes up a row.
        const CString text = name.IsEmpty() ? CString("XXX") : name;
        const int height = DrawTextAligned(dc, text, text.GetLength(), r, 16 | DT_EXPANDTABS | 0x0800 | DT_CALCRECT) +
                           2 * vpad;
        // Rounds up to whole lines but forgives an overhang of up to half a line. With a line of
        // 20, a height of 30 gives (30 - 10 + 19) / 20 = 1 and a height of 31 gives 2. The result
        // is at least 1.
        return std::max(1, (height - line / 2 + line - 1) / line);
    };

    // The placement, as the grid fills its pairs: a category heading before the first
    // resource of a category, then its entries; after each category the next goes to the
    // pair that is filled least. Planned without a row limit, so that the table is made
    // tall enough for every entry however names wrap.
    std::map<int, std::vector<CResource*>> listed; // by category, in list order
    for (CElement* e : m_doc->GetResourceList()) {
        auto* resource = static_cast<CResource*>(e);
        if (onRange(resource))
            listed[resource->GetCategory()].push_back(resource);
    }
    std::vector<GRID_ENTRY> entries;
    // Holds the next free row of each pair, and so also the height that pair has reached.
    std::vector<int> fill(size_t(pairs), 0);
    int pair = 0;
    for (int category : categories) {
        const auto of = listed.find(category);
        if (of == listed.end())
            continue;
        int k = 0;
        for (CResource* resource : of->second) {
            if (k == 0) {
                GRID_ENTRY heading;
                heading.heading = true;
                heading.pair = pair;
                heading.category = category;
                // Leaves a blank row above a heading unless it is the first thing in its pair.
                // With five rows filled the heading goes to row 6 and the entries start at row 7.
                heading.row = fill[size_t(pair)] + (fill[size_t(pair)] > 0 ? 1 : 0);
                fill[size_t(pair)] = heading.row + 1;
                entries.push_back(heading);
            }
            GRID_ENTRY entry;
            entry.pair = pair;
            entry.row = fill[size_t(pair)];
            entry.resource = resource;
            entry.category = category;
            entry.indexInCategory = k++;
            entry.lines = linesOf(resource->GetName(resource->GetType() == ET_CHARACTER ? int(CF_SHORT_NAME) : int(EF_NAME)));
            fill[size_t(pair)] += entry.lines;
            entries.push_back(entry);
        }
        if (k > 0) {
            int best = INT_MAX;
            // Weighting the fill by ten lets the pair index break ties, so with up to ten pairs
            // the leftmost of the least filled wins. Fills of 7, 4 and 4 score 70, 41 and 42, and
            // the next category goes to pair 1.
            for (int p = 0; p < pairs; ++p)
                if (fill[size_t(p)] * 10 + p < best) {
                    best = fill[size_t(p)] * 10 + p;
                    pair = p;
                }
        }
    }
    if (old)
        dc->SelectObject(old);

    int listedOnPages = 0;
    for (const CBreakdownPage* page : pages)
        listedOnPages += page->GetResources().GetCount();
    // The table is made at least as tall as the fullest pair, so the placement below cannot run
    // past its end. Rows left over are trimmed at the end.
    int rows = std::max(4, 2 * listedOnPages + 1);
    for (int f : fill)
        rows = std::max(rows, f);
    table.AllocateCells(rows, 2 * pairs);
    for (int c = 0; c < 2 * pairs; ++c)
        table.SetColumnWidth(c, c % 2 == 0 ? labelWidth : nameWidth);
    // All rows have the height used for measuring, so an entry of n lines fits exactly the n rows
    // planned for it.
    for (int r = 0; r < rows; ++r)
        table.SetRowHeight(r, line);
    table.SetAllFormat(16);
    table.m_headingRows = 1;
    table.m_continuationLabels = 1;

    for (const GRID_ENTRY& entry : entries) {
        const int column = 2 * entry.pair;
        if (entry.heading) {
            table.MergeCells(entry.row, column, 1, 2);
            CString name = GetCategoryName(entry.category);
            name.MakeUpper();
            table.SetCellText(entry.row, column, name, false);
            table.SetCellFlags(entry.row, column, CF_BOLD);
            table.SetCellFormat(entry.row, column, 36);
            // Ties the heading to its first entry, so that a heading is not left alone at the foot
            // of a page. Ties hold for the whole row and thus for the other pairs too.
            table.SetRowTied(entry.row);
            continue;
        }
        CResource* resource = entry.resource;
        if (resource->GetType() == ET_CHARACTER) {
            table.SetCellText(entry.row, column, CString::Formatted("#%d", m_doc->GetCastNumber(resource)));
        } else {
            const int quantity = quantityOnRange(resource);
            if (quantity > 1)
                table.SetCellNumber(entry.row, column, quantity);
        }
        table.SetCellFormat(entry.row, column, 18);
        table.SetCellSource(entry.row, column + 1, resource,
                            resource->GetType() == ET_CHARACTER ? int(CF_SHORT_NAME) : int(EF_NAME));
        // Label and name are merged over the same rows, so a wrapped name keeps its number beside
        // its first line.
        if (entry.lines > 1) {
            table.MergeCells(entry.row, column, entry.lines, 1);
            table.MergeCells(entry.row, column + 1, entry.lines, 1);
        }
        // Past the first five entries of a category, a page may break only before a row
        // whose number is a multiple of 3.
        if (entry.indexInCategory < 5 || entry.row % 3 != 0) {
            // Row 0 has no row above it to tie.
            if (entry.row > 0)
                table.SetRowTied(entry.row - 1);
            for (int r = entry.row; r < entry.row + entry.lines - 1; ++r)
                table.SetRowTied(r);
        }
    }
    table.TrimEmptyRows();
}

void CReport::BuildPageResourceGrid(CDC* dc, CTable& table, CUnit* unit, CBreakdownPage* page, int columnWidth)
{
    // If the unit is null or does not schedule the page, the table is left without rows, and the
    // caller tests for that. Otherwise the same node serves as both ends of the range, which makes
    // a grid for one page.
    const ELEMENT_NODE* node = unit ? unit->GetSchedule().FindNode(page) : nullptr;
    if (!node)
        return;
    BuildResourceGrid(dc, table, unit, node, node, columnWidth);
}

// ---- the shooting and the one-line schedule

void CReport::BuildSchedule(CDC* dc, CTable*& current, bool oneLine)
{
    const bool consolidated = g_Settings.SchedCons != 0;
    // The first pass only counts. The tables are then created, and a second pass with the same
    // arguments fills them, so the unit data and settings must not change in between.
    const int count = BuildScheduleTables(dc, current, oneLine, consolidated, false);
    // The smallest one-line schedule with a scene in it has three tables: unit header, day header
    // and scene block.
    if (count < 3) {
        CreateTables(1, dc);
        ShowMessage(GetTable(0), "Unable to build report -- no schedule has been defined.");
        return;
    }
    CreateTables(count, dc);
    BuildPageHeader(dc, m_header, false, CString(), true, oneLine ? g_Settings.CompOneline : g_Settings.CompShoot);
    BuildScheduleTables(dc, current, oneLine, consolidated, true);
}

int CReport::BuildScheduleTables(CDC* dc, CTable*& current, bool oneLine, bool consolidated, bool build)
{
    int t = 0;
    // Moves the index on in both passes but returns null while counting. Each call must therefore
    // be reached under the same conditions in both passes, and none may depend on what a table
    // contains, or the second pass would index wrongly.
    auto next = [&]() -> CTable* { return build ? m_tables[size_t(t++)].get() : (t++, nullptr); };
    const CElement* currentPage = m_doc->GetCurrentBreakdownPage();
    for (CUnit* unit : GetUnits()) {
        // A unit whose schedule holds only dividers gets no tables, not even a header.
        bool scheduled = false;
        for (CElement* e : unit->GetSchedule())
            scheduled = scheduled || e->GetType() == ET_BREAKDOWN_PAGE;
        if (!scheduled)
            continue;
        const bool calendar = unit->ComputeDays();
        const int length = calendar ? unit->GetCalendarLength() : 0;
        if (CTable* header = next()) {
            BuildUnitHeader(dc, unit, *header, true);
            header->SetPageBreak(nullptr);
            header->m_restartNumbering = 1;
            if (oneLine)
                header->SetTitle(unit->GetName());
            else
                header->SetTitleWithNumber(unit->GetName() + "_Day", 1, length);
            header->SetOutline(unit->GetName(), 0);
        }
        const CDood& days = unit->GetCalendarDood();
        bool firstDay = true;
        for (int d = 0; d < length; ++d) {
            if (days.IsDayOff(d))
                continue;
            const int shootDay = unit->GetShootDay(d);
            ELEMENT_NODE *first = nullptr, *last = nullptr;
            const bool travel = days.GetCode(d) == DOOD_TRAVEL;
            // On a travel day both ends of the range stay null. The page list is then empty and
            // the day shows its header without scenes.
            if (!travel)
                unit->GetDayRange(shootDay, first, last);
            const std::vector<CBreakdownPage*> pages = PagesInRange(first, last);
            CString label, date;
            unit->GetDayLabel(d, true, label, date);

            CTable* dayHeader = next();
            if (dayHeader) {
                BuildDayHeader(dc, *dayHeader, label, date);
                // The first day follows the unit header on the same page, and that header already
                // carries the title for day 1. Later days of the shooting schedule each begin a
                // new page.
                if (!oneLine && !firstDay) {
                    dayHeader->SetPageBreak(nullptr);
                    dayHeader->SetTitleWithNumber(unit->GetName() + "_Day", shootDay, length);
                    dayHeader->SetOutline(CString::Formatted("Day %d", shootDay), 1);
                }
                if (travel)
                    dayHeader->m_gapAfter = m_xHeight[2];
                // Reports back the day header above the scene that is current in the document. A
                // scene already shot has no block here, so it is not pointed to.
                for (CBreakdownPage* page : pages)
                    if (page == currentPage && !page->IsShot())
                        current = dayHeader;
            }
            firstDay = false;
            CTable* lastTable = nullptr;
            bool firstPage = true;
            for (CBreakdownPage* page : pages) {
                if (page->IsShot())
                    continue;
                // In the one-line schedule each scene may use the ditto mark, the first of a day
                // included. In the shooting schedule the first scene listed for a day shows its
                // location in full.
                const bool ditto = oneLine ? g_Settings.OneLineLoc != 0 : g_Settings.SchedLoc != 0 && !firstPage;
                firstPage = false;
                if (CTable* block = next()) {
                    BuildSceneBlock(dc, *block, unit, *dayHeader, page, ditto);
                    lastTable = block;
                }
                if (!oneLine && !consolidated) {
                    if (CTable* grid = next()) {
                        BuildPageResourceGrid(dc, *grid, unit, page, 20);
                        grid->m_gapAfter = m_xHeight[2];
                        // A grid without rows has nothing to tie the totals to, so the table
                        // before it stays the last one.
                        if (grid->GetRows() > 0)
                            lastTable = grid;
                    }
                }
            }
            if (!oneLine) {
                if (consolidated) {
                    if (CTable* grid = next()) {
                        // On a travel day there is no range, and the grid taken for it stays
                        // empty. It is still taken, as the counting pass has counted it.
                        if (first)
                            BuildResourceGrid(dc, *grid, unit, first, last, 20);
                        grid->m_gapAfter = m_xHeight[2];
                        if (grid->GetRows() > 0)
                            lastTable = grid;
                    }
                }
                if (CTable* totals = next()) {
                    BuildDayTotals(dc, *totals, *dayHeader, first, last, label);
                    // The totals never stand alone at the top of a page.
                    CTable* before = lastTable ? lastTable : dayHeader;
                    // Ties rows from the bottom up until it meets one that is already tied. In a
                    // scene block row 0 is tied from the start, so tying row 1 joins the whole
                    // block to the totals.
                    for (int r = before->GetRows() - 1; r >= 0 && !before->IsRowTied(r); --r)
                        before->SetRowTied(r);
                }
            }
            // A page that spans several days is listed once, under its first day.
            if (!pages.empty() && pages.front()->m_daysSpanned > 1)
                d = std::max(d, unit->GetDayIndexOfShootDay(shootDay + pages.front()->m_daysSpanned - 1));
        }
        // Done after the unit's last day, because the reference to its calendar is read throughout
        // the loop above. The second pass computes the calendar afresh.
        unit->FreeCalendar();
    }
    return t;
}
