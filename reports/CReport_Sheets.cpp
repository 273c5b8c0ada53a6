// Breakdown sheets: one sheet of four tables per scene, in script or shooting order.
#include "reports/CReport.h"

#include "common/CAppSettings.h"
#include "document/CTaviDoc.h"
#include "platform/gdi/CDC.h"
#include "production/CBreakdownGrid.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"

#include <algorithm>

namespace {

// Lays out one breakdown sheet per page that has not been shot, as four consecutive tables: page
// header, unit block, scene information and resources. The pages are gathered first, so the tables
// can be created in one go and sheet i can use tables 4i to 4i + 3. The resource table comes last
// on a sheet because its height is what the other three leave of the page. An overflowing grid
// cell is passed up through the return values and ends as a single notice for the whole report.
const char* const kOverflowNotice =
    "One or more breakdown cells overflowed. Try using a smaller font, or switch to list style.";

} // namespace

// `current` changes only when the document's current breakdown page is among the sheets, and then
// points at that sheet's header table; otherwise the caller's value stays.
void CReport::BuildBreakdownSheets(CDC* dc, bool shootingOrder, CTable*& current)
{
    const int details = m_doc->GetScriptOrderList().CountOfType(ET_SCENE_DETAIL);
    if (details == 0) {
        CreateTables(1, dc);
        ShowMessage(GetTable(0), "Unable to build report -- the script contains no breakdown pages.");
        return;
    }
    std::vector<CBreakdownPage*> sheets;
    if (shootingOrder) {
        for (CUnit* unit : GetUnits())
            for (CElement* e : unit->GetSchedule())
                if (e->GetType() == ET_BREAKDOWN_PAGE && !IsPageShot(e))
                    sheets.push_back(static_cast<CBreakdownPage*>(e));
    } else {
        for (const CParagraph* p = m_doc->GetFirstParagraph(); p; p = p->GetNext())
            if (p->GetType() == PT_SCENE)
                if (CBreakdownPage* page = m_doc->GetBreakdownPage(p); page && !page->IsShot())
                    sheets.push_back(page);
    }
    // Taking the larger count gives every gathered sheet its four tables and still creates tables
    // when all pages have been shot: 12 scene details and no sheets give 48.
    CreateTables(4 * std::max(details, int(sheets.size())), dc);
    const CElement* currentPage = m_doc->GetCurrentBreakdownPage();
    bool overflow = false;
    for (size_t i = 0; i < sheets.size(); ++i) {
        // The call stands left of || so that it runs for every sheet; the other way round, the
        // first overflow would keep all later sheets from being built.
        overflow = BuildBreakdownSheet(dc, sheets[i], int(i), int(sheets.size())) || overflow;
        if (sheets[i] == currentPage)
            current = &GetTable(int(4 * i));
    }
    if (overflow)
        m_notice = kOverflowNotice;
}

bool CReport::BuildBreakdownSheet(CDC* dc, CBreakdownPage* page, int sheet, int sheetCount)
{
    // The printed number is the page's ordinal from the document; `sheet` only selects the tables.
    const int b = m_doc->GetDetailOrdinal(page);
    const CString label = CString::Formatted("Breakdown Pg. %d", b);
    CTable& header = GetTable(4 * sheet);
    BuildPageHeader(dc, header, false, label, true, g_Settings.CompactBkdn != 0);
    header.SetPageBreak(label);
    header.SetNumberedTitle(b, sheetCount);

    CTable& unitBlock = GetTable(4 * sheet + 1);
    BuildUnitHeader(dc, m_doc->GetElementUnit(page), unitBlock, false);
    CTable& info = GetTable(4 * sheet + 2);
    BuildSceneInfo(dc, info, page);

    int height = m_pageHeight - 1;
    // The three tables must be filled by now, since their heights are read here. With a page
    // height of 1000 and tables taking 110, 50 and 320 including gaps, the grid gets 999 - 480 =
    // 519.
    for (const CTable* t : {&header, &unitBlock, &info})
        height -= t->GetTotalHeight() + t->m_gapAfter;
    // On a crowded page the grid still gets one logical inch of the device, and at least 10 units.
    height = std::max(height, std::max(10, dc->GetDeviceCaps(LOGPIXELSY)));
    CTable& grid = GetTable(4 * sheet + 3);
    if (g_Settings.BkdnStyle)
        return BuildBreakdownGrid(dc, grid, page, height);
    BuildResourceGridOf(dc, grid, {page}, 20);
    return false;
}

// Column 0 becomes one tall cell with scene numbers and length, beside four rows of label and
// value. Rows are fitted last, once widths and contents are set, and the caller then subtracts the
// resulting height from the page.
void CReport::BuildSceneInfo(CDC* dc, CTable& table, CBreakdownPage* page)
{
    table.AllocateCells(4, 3);
    for (int r = 0; r < 4; ++r) {
        table.SetRowBorders(r, CB_ALL);
        table.SetRowTied(r);
    }
    table.SetAllFormat(16);
    const int side = GetSideColumnWidth(m_pageWidth);
    table.SetColumnWidth(0, side);
    table.SetColumnWidth(1, X(13));
    table.SetColumnWidth(2, std::max(m_pageWidth - side - X(13), X(13)));

    const CParagraph* scene = page->GetParagraph();
    CString numbers =
        scene && m_doc->IsTrackingMode() ? scene->GetSceneRangeText(2, m_doc->IsRevisedDraft()) : CString();
    // Covers a page without a scene paragraph, a document not in tracking mode, and an empty range
    // text alike.
    if (numbers.IsEmpty())
        numbers = "Scene ?";
    CString text = numbers + "\r\n" + m_doc->FormatElementLength(page, true);
    if (g_Settings.BkdnScPgs && scene)
        text = "Script Pg. " + m_doc->GetPrint().GetPageNumberText(scene, 0) + "\r\n" + text;
    table.MergeCells(0, 0, 4, 1);
    table.SetCellFont(0, 0, 1);
    table.SetCellFormat(0, 0, 21);
    table.SetCellText(0, 0, text, false);

    CSetResource* set = page->GetSet();
    static const char* const kLabels[4] = {"LOCATION:", "SET:", "SYNOPSIS:", "PROD. NOTES:"};
    for (int r = 0; r < 4; ++r) {
        table.SetCellText(r, 1, kLabels[r]);
        table.SetCellFormat(r, 1, 36);
    }
    table.SetCellSource(0, 2, set, LF_SET_LOCATION_PATH);
    table.SetCellSource(1, 2, set, EF_NAME);
    table.SetCellText(2, 2, GetPageSynopsis(page), false);
    table.SetCellSource(3, 2, page, PF_NOTES);
    table.FitAllRows(dc, 0, -1, -1);
    table.m_gapAfter = m_xHeight[0];
}

// Maps each grid row to k table rows and each grid column to a narrow label column plus a name
// column. Returns true if at least one cell had more resources than rows.
bool CReport::BuildBreakdownGrid(CDC* dc, CTable& table, CBreakdownPage* page, int height)
{
    const CBreakdownGrid& grid = m_doc->GetBreakdownGrid();
    // The minimum of 1 protects the divisions below; the fill loops use the real counts, so an
    // empty grid gives a blank table.
    const int R = std::max(1, grid.GetRows()), C = std::max(1, grid.GetColumns());
    const int labelWidth = X(4);
    const int nameWidth = std::max(m_pageWidth / C - X(4) - 1, X(5));
    const int line = GetLineHeight(table);
    const int k = std::max(3, (height + 1) / std::max(1, line) / R);
    const int rows = k * R;
    table.AllocateCells(rows, 2 * C);
    for (int c = 0; c < 2 * C; ++c)
        table.SetColumnWidth(c, c % 2 == 0 ? labelWidth : nameWidth);
    for (int r = 0; r < rows; ++r)
        table.SetRowHeight(r, line);
    table.SetAllFormat(16);

    bool overflow = false;
    CFont* old = dc->SelectObject(&m_fonts[0]);
    for (int gr = 0; gr < grid.GetRows(); ++gr) {
        for (int gc = 0; gc < grid.GetColumns(); ++gc) {
            if (grid.IsCellCovered(gr, gc))
                continue;
            const int first = gr * k;
            // With k = 10, a cell in grid row 1 spanning two rows owns table rows 10 to 29, so
            // `end` is 30.
            const int end = std::min(rows, first + grid.GetSpan(gr, gc) * k); // one past the block
            const int label = 2 * gc, name = label + 1;
            table.MergeCells(first, label, 1, 2);
            table.SetCellBorders(first, label, CB_ALL);
            table.SetCellFlags(first, label, CF_BOLD);
            table.SetCellFormat(first, label, 37);
            table.SetCellText(first, label, grid.GetCellTitle(gr, gc), false);
            if (g_Settings.BkdnBlkHdrs)
                table.SetCellColors(first, label, 3, RGB(255, 255, 255), 0);
            else
                table.SetCellColors(first, label, 1, 0, 0);
            table.SetRowTied(first);
            for (int r = first + 1; r < end; ++r) {
                const bool lastRow = r == end - 1;
                table.SetCellFormat(r, label, 34);
                table.SetCellBorders(r, label, lastRow ? CB_LEFT | CB_BOTTOM : CB_LEFT);
                table.SetCellBorders(r, name, lastRow ? CB_RIGHT | CB_BOTTOM : CB_RIGHT);
                if (!lastRow)
                    table.SetRowTied(r);
            }

            int at = first + 1;
            const int cell = grid.GetCellIndex(gr, gc);
            for (int category = 0; category < CBreakdownGrid::CategoryCount; ++category) {
                // Location and set already stand in the scene information table.
                if (category == CAT_LOCATION || category == CAT_SET || grid.GetCategoryCell(category) != cell)
                    continue;
                for (CElement* e : m_doc->GetResourceList()) {
                    auto* resource = static_cast<CResource*>(e);
                    if (resource->GetCategory() != category || !page->HasResource(resource))
                        continue;
                    // The marker replaces what the block's last row held. The break leaves only
                    // this category; `at` stays at the end, so later categories of the cell stop
                    // at their first match too.
                    if (at >= end) {
                        if (end - 1 > first) {
                            table.SetCellText(end - 1, label, "...");
                            table.SetCellText(end - 1, name, "OVERFLOW");
                            table.SetCellColors(end - 1, label, 2, RGB(255, 255, 255), 0);
                            table.SetCellColors(end - 1, name, 2, RGB(255, 255, 255), 0);
                        }
                        overflow = true;
                        break;
                    }
                    const bool character = resource->GetType() == ET_CHARACTER;
                    if (character)
                        table.SetCellText(at, label, CString::Formatted("#%d", m_doc->GetCastNumber(resource)));
                    else if (page->GetResourceCount(resource) > 1)
                        table.SetCellNumber(at, label, page->GetResourceCount(resource));
                    table.SetCellSource(at, name, resource, character ? int(CF_SHORT_NAME) : int(EF_NAME));
                    const int measured = table.MeasureCell(dc, at, name);
                    const int lines = std::clamp((measured - line / 2 + line - 1) / line, 1, end - at);
                    if (lines > 1) {
                        table.MergeCells(at, label, lines, 1);
                        table.MergeCells(at, name, lines, 1);
                        // A merge down to the block's end closes the block.
                        if (at + lines == end) {
                            table.AddCellBorders(at, label, CB_BOTTOM);
                            table.AddCellBorders(at, name, CB_BOTTOM);
                        }
                    }
                    at += lines;
                }
            }
        }
    }
    if (old)
        dc->SelectObject(old);
    return overflow;
}
