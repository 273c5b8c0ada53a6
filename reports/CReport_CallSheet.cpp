// The daily call sheet: eight tables for every unit that shoots on the call date.
#include "reports/CReport.h"

#include "common/CAppSettings.h"
#include "common/CWinAppEx.h"
#include "document/CTaviDoc.h"
#include "platform/gdi/CDC.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "production/schedule/CCallTimes.h"
#include "production/ResourceCategories.h"

#include <algorithm>

namespace {

// A call-time column: its heading and the item it shows.
struct TIME_COLUMN {
    // TimeColumns fills this with string literals, so the pointer owns nothing and needs no
    // release.
    const char* heading;
    int item;
};

// Builds the columns in print order from the settings. On Set is added unconditionally, so the
// list is never empty, and Remarks, when chosen, is the last entry.
std::vector<TIME_COLUMN> TimeColumns()
{
    std::vector<TIME_COLUMN> columns;
    if (g_Settings.CallPickup)
        columns.push_back({"Pick-Up", CALL_PICKUP});
    if (g_Settings.CallHair)
        columns.push_back({"Hair", CALL_HAIR});
    if (g_Settings.CallMakeup)
        columns.push_back({"Makeup", CALL_MAKEUP});
    if (g_Settings.CallWardrobe)
        columns.push_back({"Wardrobe", CALL_WARDROBE});
    columns.push_back({"On Set", CALL_ON_SET});
    if (g_Settings.CallRemarks)
        columns.push_back({"Remarks", CALL_REMARKS});
    return columns;
}

// The call sheet's title names the day: the unit's name, "_Day%d" and the date; a "%"
// of the unit's name is kept as it is.
CString CallTitle(const CString& unit, int shootDay, const COleDateTime& date)
{
    // date.Format reads its whole argument as a pattern, so each "%" from the unit's name is
    // doubled to come out as one literal "%". A unit "50% Crew" on shoot day 3, dated 4 May 2021,
    // gives "50% Crew_Day3_050421".
    CString name;
    for (int i = 0; i < unit.GetLength(); ++i) {
        name += unit[i];
        if (unit[i] == '%')
            name += '%';
    }
    // The day number is formatted on its own first, so that only the date codes are left for
    // date.Format to expand.
    return date.Format(name + CString::Formatted("_Day%d", shootDay) + "_%m%d%y");
}

} // namespace

// Looks up one text in the "Call" section of the application profile. A null resource asks for a
// text of the whole unit, such as its cast or crew call; a null unit gives an empty string.
CString CReport::GetCallText(int item, const CUnit* unit, const CElement* resource) const
{
    CWinAppEx* app = GetWinAppEx();
    if (!app || !unit)
        return CString();
    // The key is made from the unit's position in the document's unit list, not from its name.
    const int index = m_doc->GetUnitList().IndexOf(unit);
    return app->GetProfileString("Call", CCallTimes::GetKey(item, index, static_cast<const CResource*>(resource)), "");
}

// Works in two passes over the units, because the tables have to be created in one go before any
// can be filled: the first pass only counts, the second builds.
void CReport::BuildCallSheet(CDC* dc, const COleDateTime& callDate)
{
    // Clears the mark that AddCallPeopleRows sets on a listed resource; -1 means that no unit has
    // listed it yet.
    for (CElement* e : m_doc->GetResourceList())
        static_cast<CResource*>(e)->Info().workValue = -1;
    m_doc->RefreshSceneHeadingFlags();
    const COleDateTime date = DateOnly(callDate);
    const int n = CountCallSheets(dc, date, false);
    // With no unit shooting, a single table carries the message in place of the sheets.
    if (n == 0) {
        CreateTables(1, dc);
        ShowMessage(GetTable(0), "The call date is set to " + date.Format("%x") +
                                     ", but no scenes are scheduled for that day.  Use the Call Date button (above) to "
                                     "change the call date.");
        return;
    }
    // BuildUnitCallSheet takes exactly eight tables for each unit counted; a table added or
    // dropped there must change this factor too.
    CreateTables(8 * n, dc);
    CountCallSheets(dc, date, true);
}

// Returns how many units shoot on the date and, when build is true, also fills their tables. Both
// passes go through the same tests, which keeps the count equal to the number of sheets built.
int CReport::CountCallSheets(CDC* dc, const COleDateTime& date, bool build)
{
    int count = 0, table = 0;
    for (CUnit* unit : GetUnits()) {
        if (!unit->ComputeDays())
            continue;
        const int day = unit->GetDayIndex(date);
        // A date before or after the unit's calendar gives an index out of range, so the range is
        // tested before the index is used to ask for a day off.
        if (day < 0 || day >= unit->GetCalendarLength() || unit->GetCalendarDood().IsDayOff(day))
            continue;
        const int shootDay = unit->GetShootDay(day);
        // Neither pointer has a value until GetDayRange succeeds, so they are used only after its
        // result is checked.
        ELEMENT_NODE *first, *last;
        if (!unit->GetDayRange(shootDay, first, last))
            continue;
        ++count;
        // table is passed by reference and moves on by eight per unit, so the next unit starts at
        // its own first table.
        if (build)
            BuildUnitCallSheet(dc, table, shootDay, day, first, last, unit, date);
    }
    return count;
}

// Fills the unit's eight tables in printing order. Each t++ claims the next table, so the order of
// the calls is the order on the sheet.
void CReport::BuildUnitCallSheet(CDC* dc, int& t, int shootDay, int calendarDay, const ELEMENT_NODE* first,
                                 const ELEMENT_NODE* last, CUnit* unit, const COleDateTime& date)
{
    (void)calendarDay;
    CTable& header = GetTable(t++);
    BuildPageHeader(dc, header, false, CString(), true, false);
    header.SetCellText(0, 2, "Printed\r\n" + GetPrintDateText(true));
    header.FitAllRows(dc, 20, -1, -1);
    header.SetPageBreak(nullptr);
    header.SetTitle(CallTitle(unit->GetName(), shootDay, date));
    header.SetOutline(unit->GetName(), 0);

    BuildUnitHeader(dc, unit, GetTable(t++), false);
    CTable& block = GetTable(t++);
    BuildCallBlock(dc, block, unit, shootDay, date);
    // Set after the call because BuildCallBlock writes its own m_gapAfter; this value replaces it.
    // The people and other resources tables below follow the same order for the same reason.
    block.m_gapAfter = m_xHeight[2];
    CTable& scenes = GetTable(t++);
    BuildCallScenes(dc, scenes, unit, first, last);
    scenes.m_gapAfter = m_xHeight[2];
    CTable& cast = GetTable(t++);
    BuildCallPeople(dc, cast, unit, CAT_CAST, first, last);
    cast.m_gapAfter = m_xHeight[2];
    CTable& extras = GetTable(t++);
    BuildCallPeople(dc, extras, unit, CAT_GROUP_EXTRAS, first, last);
    extras.m_gapAfter = m_xHeight[2];
    CTable& other = GetTable(t++);
    BuildCallOther(dc, other, unit, first, last);
    other.m_gapAfter = m_xHeight[2];
    BuildSpecialInstructions(dc, GetTable(t++), unit);
}

// Lays out two rows of three columns: the day and date on the left, then a label and the unit's
// call text for cast and for crew.
void CReport::BuildCallBlock(CDC* dc, CTable& table, CUnit* unit, int shootDay, const COleDateTime& date)
{
    table.AllocateCells(2, 3);
    table.SetAllBorders(CB_ALL);
    table.SetRowTied(0);
    table.SetRowTied(1);
    table.SetAllFormat(24);
    const int side = GetSideColumnWidth(m_pageWidth);
    table.SetColumnWidth(0, side);
    table.SetColumnWidth(1, X(15));
    // The last column takes what the page has left, but never less than X(15), so a narrow page
    // cannot give it a negative width.
    table.SetColumnWidth(2, std::max(m_pageWidth - side - X(15), X(15)));
    // The day cell spans both rows, so column 0 is written only in row 0.
    table.MergeCells(0, 0, 2, 1);
    table.SetCellFont(0, 0, 1);
    table.SetCellFormat(0, 0, 21);
    table.SetCellText(0, 0, CString::Formatted("Day %d\r\n", shootDay) + date.Format("%x"));
    table.SetCellText(0, 1, "CAST CALL:");
    table.SetCellText(0, 2, GetCallText(CALL_CAST, unit, nullptr), false);
    table.SetCellFlags(0, 2, CF_BOLD);
    table.SetCellText(1, 1, "CREW CALL:");
    table.SetCellText(1, 2, GetCallText(CALL_CREW, unit, nullptr), false);
    table.SetCellFlags(1, 2, CF_BOLD);
    table.FitAllRows(dc, 20, -1, -1);
    table.m_gapAfter = m_xHeight[0];
}

namespace {

// The first two heading rows of a call-sheet table: its title (with "$$tc") merged over
// every column, and a black rule.
// Called once the columns are aligned: the title keeps its own format.
void CallTableTitle(CTable& table, const char* title)
{
    // Row 0 holds the title and row 1 is an empty row whose top border draws the rule. Callers put
    // their headings in row 2 and start their data at row 3.
    table.MergeCells(0, 0, 1, table.GetColumns());
    table.MergeCells(1, 0, 1, table.GetColumns());
    table.SetCellText(0, 0, title);
    table.SetCellFormat(0, 0, 36);
    table.SetRowBorders(1, CB_TOP);
}

// Fitting sizes all rows, the empty rule row included, so the rule height has to be set afterwards
// or it would be lost.
void FitWithRule(CDC* dc, CTable& table, int ruleHeight)
{
    table.FitAllRows(dc, 0, -1, -1);
    if (table.GetRows() > 1)
        table.SetRowHeight(1, ruleHeight);
}

} // namespace

// Lists the day's scenes, one row each, with a total row when there is more than one.
void CReport::BuildCallScenes(CDC* dc, CTable& table, CUnit* unit, const ELEMENT_NODE* first, const ELEMENT_NODE* last)
{
    std::vector<CBreakdownPage*> pages;
    // Shots are left out; the remaining pages decide the number of rows.
    for (CBreakdownPage* page : PagesInRange(first, last))
        if (!page->IsShot())
            pages.push_back(page);
    const int n = int(pages.size());
    // Three rows for title, rule and headings, then the scenes, then the total if needed: one
    // scene gives 4 rows, two scenes give 6.
    const int rows = n + 3 + (n > 1 ? 1 : 0);
    table.AllocateCells(rows, 7);
    table.m_headingRows = 3;
    table.SetStyle(dc, 1, 1, 4);
    struct COLUMN {
        const char* heading;
        int width;
        int align;
    };
    const COLUMN columns[7] = {{"Sc", 20, 1},  {"I/E", 5, 1},   {"D/N", 5, 1},      {"Set", 35, 0},
                               {"Length", 10, 1}, {"Cast", 40, 0}, {"Location", 35, 0}};
    for (int c = 0; c < 7; ++c) {
        table.SetCellText(2, c, columns[c].heading);
        table.SetColumnWidth(c, X(columns[c].width));
        table.SetColumnAlign(c, columns[c].align);
    }
    CallTableTitle(table, "Scenes $$tc");
    for (int i = 0; i < n; ++i)
        BuildCallSceneRow(table, 3 + i, pages[size_t(i)]);
    // The short columns are cut to their contents first, so that the space they free can go to Set
    // and Location.
    for (int c : {0, 1, 2, 4})
        table.ShrinkColumn(dc, c, X(1));
    table.ShrinkColumn(dc, 5, X(10));
    // Splits the spare width between Set and Location. When the table is too wide, the extra -2
    // makes up for division rounding toward zero: with r = -5, r / 2 alone takes 4 off in all,
    // while -4 each takes off 8 and fits.
    auto share = [&] {
        const int r = table.GetRemainingWidth();
        const int half = r < 0 ? r / 2 - 2 : r / 2;
        table.AdjustColumnWidth(3, half);
        table.AdjustColumnWidth(6, half);
    };
    // Sharing runs twice: the first call widens or narrows both columns to the page, the shrinking
    // then releases what their texts don't need, and the second call hands that out again.
    share();
    table.ShrinkColumn(dc, 3, X(15));
    table.ShrinkColumn(dc, 6, X(15));
    share();
    if (n > 1) {
        const int row = rows - 1;
        table.SetRowColors(row, 0, RGB(0, 0, 0), RGB(255, 255, 255));
        // The label covers the four columns before Length, so the sum in column 4 stands under the
        // scene lengths.
        table.MergeCells(row, 0, 1, 4);
        table.SetCellText(row, 0, "Total:");
        table.SetCellFormat(row, 0, 42);
        // The total is measured over the whole range from first to last, not added up from the
        // rows above.
        table.SetCellText(row, 4, m_doc->FormatRangeLength(first, last, true));
        table.SetCellFormat(row, 4, 41);
    }
    FitWithRule(dc, table, m_xHeight[0] / 6);
    if (n == 0)
        table.m_gapAfter = m_xHeight[0];
    (void)unit;
}

// Fills one scene's row; the cells follow the column order set in BuildCallScenes.
void CReport::BuildCallSceneRow(CTable& table, int row, CBreakdownPage* page)
{
    table.SetCellText(row, 0, GetSceneNumbers(page, "?"), false);
    table.SetCellText(row, 1, page->GetIntExtText(), false);
    const char dn = page->GetDayNightLetter();
    // A page without a day or night letter returns zero, which becomes an empty cell.
    table.SetCellText(row, 2, dn ? CString(dn) : CString(), false);
    CString place;
    m_doc->GetScenePlaceText(page->GetParagraph(), place);
    table.SetCellText(row, 3, place, false);
    table.SetCellText(row, 4, m_doc->FormatElementLength(page, true));
    table.SetCellText(row, 5, m_doc->FormatCastNumbers(page));
    table.SetCellSource(row, 6, page->GetSet(), LF_SET_LOCATION_PATH);
}

// Builds both the cast table and the extras table; the category decides the leading columns, and
// the call-time columns follow them.
void CReport::BuildCallPeople(CDC* dc, CTable& table, CUnit* unit, int category, const ELEMENT_NODE* first,
                              const ELEMENT_NODE* last)
{
    const bool cast = category == CAT_CAST;
    const std::vector<CBreakdownPage*> pages = PagesInRange(first, last);
    // Counts the resources used on at least one page of the day. The break counts each once
    // however many pages it is on, and the test must agree with the one in AddCallPeopleRows,
    // since the table is sized from this number.
    int n = 0;
    for (CElement* e : m_doc->GetResourceList()) {
        auto* resource = static_cast<CResource*>(e);
        if (!resource->IsInCategory(category))
            continue;
        for (const CBreakdownPage* page : pages)
            if (page->HasResource(resource)) {
                ++n;
                break;
            }
    }
    const std::vector<TIME_COLUMN> times = TimeColumns();
    // Cast has number, name and part; extras have quantity and description. The first call-time
    // column is therefore 3 or 2.
    const int fixed = cast ? 3 : 2;
    const int columns = fixed + int(times.size());
    table.AllocateCells(n + 3, columns);
    table.m_headingRows = 3;
    table.SetStyle(dc, 1, 1, 4);

    // The quantity column is measured in the report's font, and the previous font is then put back
    // into the device context.
    CFont* old = dc->SelectObject(&m_fonts[0]);
    const int qty = dc->GetTextExtent("Qty", 3).cx;
    if (old)
        dc->SelectObject(old);
    table.SetCellText(2, 0, cast ? "#" : "Qty");
    table.SetColumnWidth(0, X(2) + qty);
    table.SetColumnAlign(0, 1);
    if (cast) {
        table.SetCellText(2, 1, "Name");
        table.SetColumnWidth(1, X(15));
        table.SetCellText(2, 2, "Part");
        table.SetColumnWidth(2, X(10));
    } else {
        table.SetCellText(2, 1, "Description");
        table.SetColumnWidth(1, X(17));
    }
    // Keeps the items in column order, so AddCallTimes can fill the cells from left to right.
    std::vector<int> timeColumns;
    int remarks = -1;
    for (size_t i = 0; i < times.size(); ++i) {
        const int c = fixed + int(i);
        table.SetCellText(2, c, times[i].heading);
        table.SetColumnWidth(c, times[i].item == CALL_REMARKS ? X(20) : X(11));
        if (times[i].item != CALL_REMARKS)
            table.SetColumnAlign(c, 1);
        else
            remarks = c;
        timeColumns.push_back(times[i].item);
    }
    CallTableTitle(table, cast ? "Cast $$tc" : "Extras & Stand-Ins $$tc");
    // With no rows added, the headings are cleared and row 2 is merged into one cell for the
    // message; it exists even then, as the table has at least three rows.
    if (AddCallPeopleRows(table, unit, category, first, last, timeColumns) == 0) {
        for (int c = 0; c < columns; ++c)
            table.SetCellText(2, c, CString());
        table.MergeCells(2, 0, 1, columns);
        table.SetCellText(2, 0, "None Scheduled");
        table.SetCellFormat(2, 0, 36);
    }
    table.ShrinkColumn(dc, 0, X(1));
    table.ShrinkColumn(dc, 1, X(10));
    // Column 2 is the part for cast but the first call-time column for extras, hence the different
    // minimum.
    table.ShrinkColumn(dc, 2, cast ? X(10) : X(5));
    for (int c = 3; c < columns; ++c)
        table.ShrinkColumn(dc, c, X(5));
    const int r = table.GetRemainingWidth();
    // Remarks counts for two parts and the name columns for two together. With remarks and r =
    // 103, a part is 25: name and part get 25 each, or description 50, and remarks 50. The
    // remainder of 3 stays unused.
    const int parts = remarks >= 0 ? 4 : 2;
    const int part = r < 0 ? r / parts - 2 : r / parts;
    if (cast) {
        table.AdjustColumnWidth(1, part);
        table.AdjustColumnWidth(2, part);
    } else {
        table.AdjustColumnWidth(1, 2 * part);
    }
    if (remarks >= 0)
        table.AdjustColumnWidth(remarks, 2 * part);
    FitWithRule(dc, table, m_xHeight[0] / 6);
    table.m_gapAfter = m_xHeight[0];
}

// Adds a row for each resource of the category used on the day, in resource list order, and
// returns the number of rows added.
int CReport::AddCallPeopleRows(CTable& table, CUnit* unit, int category, const ELEMENT_NODE* first,
                               const ELEMENT_NODE* last, const std::vector<int>& timeColumns)
{
    const std::vector<CBreakdownPage*> pages = PagesInRange(first, last);
    const int unitIndex = m_doc->GetUnitList().IndexOf(unit);
    int row = 3;
    for (CElement* e : m_doc->GetResourceList()) {
        auto* resource = static_cast<CResource*>(e);
        if (!resource->IsInCategory(category))
            continue;
        // The largest count on a single page is shown, not the sum: 5, 8 and 3 extras in three
        // scenes give 8, as the same people can serve in several scenes.
        int quantity = 0;
        bool listed = false;
        for (const CBreakdownPage* page : pages)
            if (page->HasResource(resource)) {
                listed = true;
                quantity = std::max(quantity, page->GetResourceCount(resource));
            }
        // Stops writing at the last row the caller allocated.
        if (!listed || row >= table.GetRows())
            continue;
        // Only the first unit to list a resource leaves its index here; a later unit on the same
        // sheet doesn't overwrite it.
        if (resource->Info().workValue == -1)
            resource->Info().workValue = unitIndex;
        // The type check has to come before the cast to CCharacterResource.
        if (e->GetType() == ET_CHARACTER)
            AddCastCallRow(table, row, static_cast<CCharacterResource*>(e));
        else
            AddExtraCallRow(table, row, resource, quantity);
        AddCallTimes(table, row, unit, resource, timeColumns);
        ++row;
    }
    return row - 3;
}

void CReport::AddCastCallRow(CTable& table, int row, CCharacterResource* character)
{
    table.SetCellNumber(row, 0, m_doc->GetCastNumber(character));
    table.SetCellSource(row, 1, character, CF_ACTOR);
    table.SetCellSource(row, 2, character, CF_SHORT_NAME);
}

void CReport::AddExtraCallRow(CTable& table, int row, CResource* resource, int quantity)
{
    table.SetCellNumber(row, 0, quantity);
    table.SetCellSource(row, 1, resource, EF_NAME);
}

void CReport::AddCallTimes(CTable& table, int row, CUnit* unit, CResource* resource, const std::vector<int>& timeColumns)
{
    // Counting back from the right edge finds the first call-time column for either table: 7
    // columns with 4 times start at column 3.
    const int first = table.GetColumns() - int(timeColumns.size());
    for (size_t i = 0; i < timeColumns.size(); ++i) {
        CString text = GetCallText(timeColumns[i], unit, resource);
        // Someone without an On Set time of their own gets the unit's cast call, the text shown in
        // the call block. Other items stay blank.
        if (text.IsEmpty() && timeColumns[i] == CALL_ON_SET)
            text = GetCallText(CALL_CAST, unit, nullptr);
        table.SetCellText(row, first + int(i), text, false);
    }
}

// Lists the day's remaining resources in three side-by-side pairs of quantity and name.
void CReport::BuildCallOther(CDC* dc, CTable& table, CUnit* unit, const ELEMENT_NODE* first, const ELEMENT_NODE* last)
{
    const std::vector<CBreakdownPage*> pages = PagesInRange(first, last);
    std::vector<CResource*> resources;
    for (CElement* e : m_doc->GetResourceList()) {
        auto* resource = static_cast<CResource*>(e);
        const int category = resource->GetCategory();
        // Categories below CAT_PREDEFINED appear only if switched on in the settings; the others
        // pass without a setting. The test against 13 comes first so that CallOther is not read at
        // a higher index.
        if (category < CAT_PREDEFINED && !(category < 13 && g_Settings.CallOther[category]))
            continue;
        for (const CBreakdownPage* page : pages)
            if (page->HasResource(resource)) {
                resources.push_back(resource);
                break;
            }
    }
    const int n = int(resources.size());
    // Rounds up to whole rows of three: 7 resources need 3 rows, 6 in all with the headings, and
    // none leaves just the 3 heading rows.
    const int rows = 3 + (n + 2) / 3;
    table.AllocateCells(rows, 6);
    table.m_headingRows = 3;
    table.SetStyle(dc, 1, 1, 4);
    CFont* old = dc->SelectObject(&m_fonts[0]);
    const int labelWidth = dc->GetTextExtent("Qty", 3).cx + X(2);
    if (old)
        dc->SelectObject(old);
    for (int p = 0; p < 3; ++p) {
        table.SetColumnWidth(2 * p, labelWidth);
        table.SetColumnAlign(2 * p, 1);
        // Each pair takes a third of the page, less one unit, so the three together stay within
        // the page width.
        table.SetColumnWidth(2 * p + 1, m_pageWidth / 3 - labelWidth - 1);
    }
    CallTableTitle(table, "Other Resources $$tc");
    if (n == 0) {
        table.MergeCells(2, 0, 1, 6);
        table.SetCellText(2, 0, "None Scheduled");
        table.SetCellFormat(2, 0, 36);
    } else {
        AddOtherRows(table, unit, resources, first, last);
    }
    FitWithRule(dc, table, m_xHeight[0] / 6);
    if (n > 0) {
        // Row 2 has no headings here and serves as a narrow gap above the list. The height is set
        // after FitWithRule, which would otherwise resize it.
        table.SetRowHeight(2, m_xHeight[0] / 2);
        // The last row may be only partly used: with 7 resources, two of its pairs are blank and
        // are given a white background.
        for (int c = 0; c < 6; ++c)
            if (table.GetCellText(rows - 1, c).IsEmpty())
                table.SetCellColors(rows - 1, c, 0, 0, RGB(255, 255, 255));
    }
    table.m_gapAfter = m_xHeight[0];
}

// Fills the pairs from left to right, then down.
void CReport::AddOtherRows(CTable& table, CUnit* unit, const std::vector<CResource*>& resources,
                           const ELEMENT_NODE* first, const ELEMENT_NODE* last)
{
    const std::vector<CBreakdownPage*> pages = PagesInRange(first, last);
    for (size_t i = 0; i < resources.size(); ++i) {
        // The fifth resource, i = 4, goes to row 4, pair 1, which is columns 2 and 3.
        const int row = 3 + int(i) / 3, pair = int(i) % 3;
        int quantity = 0;
        for (const CBreakdownPage* page : pages)
            quantity = std::max(quantity, page->GetResourceCount(resources[i]));
        table.SetCellNumber(row, 2 * pair, quantity);
        table.SetCellSource(row, 2 * pair + 1, resources[i], EF_NAME);
    }
    // Draws the dividing lines before the second and third pair, in rows with blank pairs too.
    for (int r = 3; r < table.GetRows(); ++r)
        for (int pair = 1; pair < 3; ++pair)
            table.AddCellBorders(r, 2 * pair, CB_LEFT);
    (void)unit;
}

// Prints the unit's instruction text in one column under a title and rule. The rule is again row
// 1, as FitWithRule expects.
void CReport::BuildSpecialInstructions(CDC* dc, CTable& table, CUnit* unit)
{
    table.AllocateCells(3, 1);
    table.SetEqualColumns(1);
    table.m_headingRows = 2;
    table.SetStyle(dc, 1, 1, 4);
    table.SetCellText(0, 0, "Special Instructions");
    table.SetRowBorders(1, CB_TOP);
    table.SetCellBorders(2, 0, 0);
    table.SetCellColors(2, 0, 0, RGB(0, 0, 0), RGB(255, 255, 255));
    table.SetCellFormat(2, 0, 16);
    table.SetCellText(2, 0, GetCallText(CALL_INSTRUCTIONS, unit, nullptr), false);
    FitWithRule(dc, table, m_xHeight[0] / 6);
}
