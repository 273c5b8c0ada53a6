// Day-out-of-days charts and the resource reports: lists, descriptions, breakdown and
// continuity of one category or group.
#include "reports/CReport.h"

#include "common/CAppSettings.h"
#include "common/DrawHelpers.h"
#include "document/CTaviDoc.h"
#include "platform/gdi/CDC.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CDaysOff.h"
#include "production/CDood.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"

#include <algorithm>

namespace {

// Pages name their sets; a location is at work wherever a page's set lies below it.
bool PageUses(const CBreakdownPage* page, const CResource* resource)
{
    // The type is tested before the cast, since only a location may be treated as
    // CLocationResource. Anything else is matched by its own entry on the page.
    if (resource->GetType() == ET_LOCATION)
        return page->IsAtLocation(static_cast<const CLocationResource*>(resource));
    return page->HasResource(resource);
}

// Stops at the first page that uses the resource. Pages already shot count as well, unlike in the
// continuity report, so a resource stays listed after its scenes are done. The element's type is
// checked before the cast because the schedule also holds day dividers.
bool IsInUnit(const CUnit* unit, const CResource* resource)
{
    for (CElement* e : unit->GetSchedule())
        if (e->GetType() == ET_BREAKDOWN_PAGE && PageUses(static_cast<CBreakdownPage*>(e), resource))
            return true;
    return false;
}

// The resource's day-out-of-days in the unit; a location works the days of its sets.
void BuildReportDood(CResource* resource, CUnit* unit, CDood& dood)
{
    // Anything but a location computes its own chart. A location's chart is put together below
    // from the pages set in it.
    if (resource->GetType() != ET_LOCATION) {
        resource->BuildDood(*unit, dood);
        return;
    }
    // The chart starts as a copy of the unit's calendar, so day d means the same calendar day in
    // both. The unit's own counts are cleared before the location's days are marked.
    dood.Copy(unit->GetCalendarDood());
    dood.ResetUnitCounts();
    for (CElement* e : unit->GetSchedule()) {
        // Dividers stand in the schedule too: only pages are cast.
        if (e->GetType() != ET_BREAKDOWN_PAGE)
            continue;
        const auto* page = static_cast<const CBreakdownPage*>(e);
        // A negative calendar day means the page has no place in the calendar, and marking it
        // would index before the first day. A page that spans several days marks its whole span.
        if (page->m_calendarDay >= 0 && PageUses(page, resource))
            dood.MarkWork(page->m_calendarDay, page->m_daysSpanned);
    }
    const RESOURCE_INFO& info = resource->Info();
    // Travel and drop/hold are worked out from the days marked above, so the marking loop has to
    // finish first. Recount comes last so that the totals read later reflect what these two passes
    // did.
    dood.ApplyTravel(true, info.doodMode);
    dood.ApplyDropHold(info.doodMode, info.maxDrops, info.minDropDays);
    dood.Recount();
}

// A zero code in the settings stands for no choice, and the fallback letter is used: DoodLetter(0,
// 'H') gives "H".
CString DoodLetter(char code, char fallback) { return CString(code ? code : fallback); }

} // namespace

// Turns a group into its member categories; any other category comes back as a list of one, so
// callers can loop without a special case. The order given here is the order in which the resource
// rows appear, for example wardrobe before hair before make-up.
std::vector<int> CReport::ExpandCategory(int category) const
{
    switch (category) {
    case CAT_GROUP_EXTRAS:
        return {CAT_EXTRAS_ATMOS, CAT_EXTRAS_SILENT, CAT_EXTRAS_SPECIAL};
    case CAT_GROUP_WARDROBE_HAIR_MAKEUP:
        return {CAT_WARDROBE, CAT_HAIR, CAT_MAKEUP};
    case CAT_GROUP_LOCATIONS_SETS:
        return {CAT_LOCATION, CAT_SET};
    default:
        return {category};
    }
}

// Creates one table for each unit that has the category scheduled and returns how many. The
// callers walk the units again with the same HasCategoryScheduled test and take tables in turn; if
// the two tests ever differ, tables stay empty or the index runs past the end.
int CReport::BeginUnitTables(CDC* dc, int category, bool parts, bool compact)
{
    int n = 0;
    for (CUnit* unit : GetUnits())
        n += unit->HasCategoryScheduled(category);
    // With nothing to report, a single table carries the message and 0 is returned. The callers
    // must then stop, because that table is already filled.
    if (n == 0) {
        CreateTables(1, dc);
        ShowMessage(GetTable(0),
                    "Unable to build report -- the script contains no resources belonging to the selected category.");
        return 0;
    }
    CreateTables(n, dc);
    BuildPageHeader(dc, m_header, parts, CString(), true, compact);
    return n;
}

// ---- day-out-of-days

void CReport::BuildDayOutOfDays(CDC* dc, int category)
{
    if (BeginUnitTables(dc, category, true, false) == 0)
        return;
    // The table index moves on only for units that pass the test, so it keeps step with the count
    // made in BeginUnitTables.
    int t = 0;
    for (CUnit* unit : GetUnits())
        if (unit->HasCategoryScheduled(category))
            BuildDoodTable(dc, GetTable(t++), unit, category);
}

void CReport::BuildDoodTable(CDC* dc, CTable& table, CUnit* unit, int category)
{
    // The calendar must be computed before its length, dates and shoot days are read. Without a
    // schedule the table holds just the message.
    if (!unit->ComputeDays()) {
        ShowMessage(table, "Unable to build report -- no schedule has been defined for this unit.");
        return;
    }
    table.SetTitle(unit->GetName());
    table.SetOutline(unit->GetName(), 0);
    table.SetPageBreak(nullptr);
    // Counts the resource rows with the same filter that AddDoodRows applies later, as the cells
    // are allocated before the rows are written. For the locations-and-sets group both leave the
    // rows out, so m stays 0.
    int m = 0;
    if (category != CAT_GROUP_LOCATIONS_SETS)
        for (int c : ExpandCategory(category))
            for (CElement* e : m_doc->GetResourceList())
                if (static_cast<CResource*>(e)->GetCategory() == c && IsInUnit(unit, static_cast<CResource*>(e)))
                    ++m;
    const int days = unit->GetCalendarLength();
    // Six rows stand above the resources: week, month, day of month, weekday, shoot day and a thin
    // rule. Beside the days there are four heading columns, one spacer and seven totals. Ten days
    // and eight resources thus make 14 rows by 22 columns, with days in columns 4 to 13 and totals
    // in 15 to 21.
    const int rows = m + 6, columns = days + 12;
    table.AllocateCells(rows, columns);
    table.m_headingRows = 5;
    table.m_headingColumns = 4;
    table.SetAllBorders(CB_ALL);
    const bool cast = category == CAT_CAST;

    // Heading columns.
    table.SetColumnWidth(0, X(7));
    table.SetColumnAlign(0, DT_RIGHT);
    table.SetColumnWidth(1, cast ? X(25) : category == CAT_SET ? X(20) : X(10));
    table.SetColumnWidth(2, cast ? X(20) : category == CAT_SET ? X(15) : X(14));
    table.SetColumnAlign(1, 0);
    table.SetColumnAlign(2, 0);
    table.SetColumnWidth(3, std::max(1, X(1) / 4));
    table.SetColumnColors(3, 3, 0, 0);
    table.SetCellColors(0, 3, 0, 0, RGB(255, 255, 255));
    table.SetCellBorders(0, 3, 0);
    // The unit's name takes rows 1 to 4 of the first two columns, which leaves column 2 free for
    // the labels written just below.
    table.MergeCells(1, 0, 4, 2);
    table.SetCellText(1, 0, unit->GetName() + " $$tc");
    table.SetCellFont(1, 0, 1);
    table.SetCellFormat(1, 0, 21);
    static const char* const kLabels[4] = {"Month ", "Day of Month", "Day of Week ", "Shoot Day"};
    for (int r = 1; r <= 4; ++r) {
        table.SetCellText(r, 2, kLabels[r - 1]);
        table.SetCellFormat(r, 2, 36);
    }
    table.SetRowBorders(0, 0);
    table.SetRowHeight(5, std::max(1, X(1) / 4));
    table.SetRowColors(5, 3, 0, 0);

    // The week starts on the first weekly day off.
    const CDaysOff& daysOff = m_doc->GetDaysOff();
    // Weekdays run from 1 for Sunday to 7 for Saturday, as GetDayOfWeek counts them. With no
    // weekly day off the week stays Sunday to Saturday.
    int weekStart = 1;
    for (int w = 1; w <= 7; ++w)
        if (daysOff.IsWeekdayOff(w)) {
            weekStart = w;
            break;
        }
    // The week ends on the day before its start, wrapping round at 1. If Friday is the first
    // weekday found off, weekStart is 6 and weekEnd is 5.
    const int weekEnd = weekStart == 1 ? 7 : weekStart - 1;
    int week = 0;
    int coveredWeek = -1, coveredMonth = -1; // last column covered by a week and a month label
    for (int d = 0; d < days; ++d) {
        const int column = 4 + d;
        const COleDateTime date = unit->GetDateOfDay(d);
        const int weekday = date.GetDayOfWeek();
        bool weekly = false;
        const bool off = daysOff.IsDayOff(date, weekly);
        const bool weeklyWeekday = daysOff.IsWeekdayOff(weekday);
        // Columns are tied within a week, and only the column of the week's last day is left
        // loose, so a chart too wide for the page can be split between weeks.
        table.SetColumnTied(column, weekday != weekEnd);
        // A shooting day gets full width. Of the weekly days off, the one that starts the week
        // leaves a narrow gap and the others shrink to nothing, so a Saturday and Sunday off show
        // as one gap. A single holiday keeps a thin strip.
        if (!off)
            table.SetColumnWidth(column, X(4));
        else if (weekday == weekStart)
            table.SetColumnWidth(column, X(2));
        else if (weeklyWeekday)
            table.SetColumnWidth(column, 0);
        else
            table.SetColumnWidth(column, X(1));
        // Days left in this week from here, cut at the calendar's end.
        int rest = 1;
        // The test looks at the day before e, so the week's last day is still counted. With the
        // week ending on Saturday, a Wednesday gives rest = 4: Wednesday, Thursday, Friday and
        // Saturday.
        for (int e = d + 1; e < days && unit->GetDateOfDay(e - 1).GetDayOfWeek() != weekEnd; ++e)
            ++rest;
        // A week label starts at the first column that no label covers yet and that is not a
        // weekly day off. With Sunday off it starts on Monday and runs over six columns to
        // Saturday; the next Sunday is past coveredWeek but gets no label. The number goes up by
        // one with each label, not with the calendar week.
        if (column > coveredWeek && !weeklyWeekday) {
            ++week;
            table.MergeCells(0, column, 1, rest);
            table.SetCellText(0, column, CString::Formatted(rest == 1 ? "Wk %d" : "Week %d", week));
            table.SetCellFormat(0, column, 297);
            table.SetCellBorders(0, column, CB_ALL);
            coveredWeek = column + rest - 1;
        }
        // A month label never reaches past its week, as the loop stops at d + rest, and it ends
        // where the month changes. If Monday is the 29th of a month with 31 days, the first label
        // spans three columns and the next month's label starts on Thursday.
        if (column > coveredMonth && (column <= coveredWeek || !weeklyWeekday)) {
            int span = 1;
            // Tells whether at least one day under the label is worked. If none is, the merged
            // cell gets neither a month name nor borders.
            bool working = !off;
            for (int e = d + 1; e < d + rest && unit->GetDateOfDay(e).GetMonth() == date.GetMonth(); ++e) {
                ++span;
                working = working || !daysOff.IsDayOff(unit->GetDateOfDay(e));
            }
            table.MergeCells(1, column, 1, span);
            table.SetCellFormat(1, column, 297);
            if (working)
                table.SetCellText(1, column, date.Format("%b"));
            else
                table.SetCellBorders(1, column, 0);
            coveredMonth = column + span - 1;
        }
        if (off) {
            // No lines below the month row; a weekly day off none at all (but the week and
            // month labels that begin on it keep theirs).
            for (int r = weekly ? 0 : 2; r < rows; ++r) {
                // The merged cells in the top two rows hold week and month labels that reach over
                // later columns, so their borders are kept even when the first column is a day
                // off.
                CTableCell& cell = table.GetCell(r, column);
                if (r >= 2 || cell.m_columnSpan == 1)
                    cell.m_borders = 0;
            }
            table.SetCellColors(5, column, 0, 0, 0);
        } else {
            table.SetCellText(2, column, date.Format("%d"));
            table.SetCellText(3, column, date.Format("%a"));
            table.SetCellNumber(4, column, unit->GetShootDay(d));
            table.SetCellColors(5, column, 3, 0, 0);
            for (int r = 2; r <= 4; ++r)
                table.SetCellFormat(r, column, 293);
        }
    }

    // Totals columns.
    const int spacer = 4 + days;
    // The spacer separates the days from the totals. AddDoodRow works out the same position for
    // itself as 4 + length + 1, so a change to the layout here has to be made there too.
    table.SetColumnWidth(spacer, X(2));
    for (int r = 0; r < rows; ++r)
        table.SetCellBorders(r, spacer, 0);
    table.SetCellColors(5, spacer, 0, 0, 0);
    static const char* const kTotals[7] = {"First", "Last", "Work", "Hold", "Travel", "Rehearse", "Total"};
    // The first two totals are dates and need wide columns. The five counts are narrow, so their
    // headings are set vertically.
    for (int i = 0; i < 7; ++i) {
        const int column = spacer + 1 + i;
        table.SetColumnWidth(column, i < 2 ? X(10) : X(4));
        table.MergeCells(1, column, 4, 1);
        table.SetCellText(1, column, kTotals[i]);
        table.SetCellFormat(1, column, 40);
        table.SetCellBorders(1, column, 0);
        table.SetCellBorders(0, column, 0);
        if (i >= 2) {
            table.SetCellVertical(1, column);
            table.SetColumnAlign(column, DT_RIGHT);
        }
    }

    int row = 6;
    AddDoodRows(table, row, unit, category);
    // For the cast, columns 1 and 2 hold actor and part. Other resources fill just column 1, so
    // the two are merged to give the name the full width.
    for (int r = 6; r < rows; ++r)
        if (!cast)
            table.MergeCells(r, 1, 1, 2);

    table.FitAllRows(dc, 0, -1, -1);
    // Fitting sizes rows by their content, so the thin rule gets its height back afterwards.
    table.SetRowHeight(5, std::max(1, X(1) / 4));
    // Indexes 4 and 5 are Travel and Rehearse. When such a column holds nothing but blanks and
    // zeros it is hidden by a width of 0, which leaves the column numbers as they are.
    for (int i : {4, 5})
        if (table.IsColumnBlankOrZero(spacer + 1 + i, 2))
            table.SetColumnWidth(spacer + 1 + i, 0);
    table.ShrinkColumn(dc, 0, X(1));
    if (cast) {
        table.ShrinkColumn(dc, 1, X(10));
        table.ShrinkColumn(dc, 2, X(10));
    }
}

// Writes the resources in category order and, within a category, in the order of the document's
// list. The row number is passed by reference and ends one past the last row written. The check
// against GetRows keeps writing inside the cells allocated from the earlier count.
void CReport::AddDoodRows(CTable& table, int& row, CUnit* unit, int category)
{
    if (category == CAT_GROUP_LOCATIONS_SETS)
        return;
    for (int c : ExpandCategory(category))
        for (CElement* e : m_doc->GetResourceList()) {
            auto* resource = static_cast<CResource*>(e);
            if (resource->GetCategory() == c && IsInUnit(unit, resource) && row < table.GetRows())
                AddDoodRow(table, row++, resource, unit);
        }
}

void CReport::AddDoodRow(CTable& table, int row, CResource* resource, CUnit* unit)
{
    // The cast show their cast number, actor and part. For other resources column 0 holds the
    // largest quantity a scene needs, and stays blank for a single one.
    if (resource->GetType() == ET_CHARACTER) {
        table.SetCellNumber(row, 0, m_doc->GetCastNumber(resource));
        table.SetCellSource(row, 1, resource, CF_ACTOR);
        table.SetCellSource(row, 2, resource, CF_SHORT_NAME);
    } else {
        const int quantity = m_doc->GetMaxSceneQuantity(resource);
        if (quantity > 1)
            table.SetCellNumber(row, 0, quantity);
        table.SetCellSource(row, 1, resource, EF_NAME);
    }
    CDood dood;
    BuildReportDood(resource, unit, dood);
    const CDood& calendar = unit->GetCalendarDood();
    // With filling switched off the shades are still worked out but dropped before they reach the
    // cell.
    const bool fill = g_Settings.DoodFill != 0;
    const bool runOfShow = resource->Info().doodMode == DOOD_MODE_RUNOFSHOW;
    for (int d = 0; d < dood.GetLength(); ++d) {
        const int column = 4 + d;
        CTableCell& cell = table.GetCell(row, column);
        cell.m_format = 293;
        CString text;
        BYTE shade = 0;
        switch (dood.GetCode(d)) {
        case DOOD_HOLD:
            text = DoodLetter(g_Settings.DoodH, 'H');
            shade = 4;
            break;
        case DOOD_WORK:
            text = DoodLetter(g_Settings.DoodW, 'W');
            shade = 2;
            break;
        case DOOD_TRAVEL:
            text = DoodLetter(g_Settings.DoodT, 'T');
            shade = 1;
            break;
        case DOOD_REHEARSAL:
            text = DoodLetter(g_Settings.DoodR, 'R');
            shade = 4;
            break;
        default:
            // A day with none of the codes above but lying between the first and last engaged day
            // is shaded like a hold, so the engagement reads as one bar. Run-of-show resources
            // leave such gaps plain.
            if (d > dood.GetFirst() && d < dood.GetLast() && dood.GetFirst() >= 0 && !runOfShow)
                shade = 4;
            break;
        }
        // Start or pick-up goes before the day's letter, finish or drop after it. With the default
        // letters a first work day reads "SW", a last one "WF", and a single day is both and reads
        // "SWF". Start wins over pick-up and finish over drop.
        if (dood.IsEngaged(d)) {
            if (dood.IsFirstDay(d))
                text = DoodLetter(g_Settings.DoodS, 'S') + text;
            else if (dood.IsPickUp(d))
                text = DoodLetter(g_Settings.DoodP, 'P') + text;
            if (dood.IsLastDay(d))
                text += DoodLetter(g_Settings.DoodF, 'F');
            else if (dood.IsDropAfter(d))
                text += DoodLetter(g_Settings.DoodD, 'D');
        }
        // A travel day of the whole unit shows as travel in each row, unless the resource works
        // that day.
        if (calendar.GetCode(d) == DOOD_TRAVEL && shade != 2)
            shade = 1;
        if (!fill)
            shade = 0;
        cell.m_shade = shade;
        // Tested after the fill setting has had its say: with filling off the shade is 0 here, so
        // the text is not turned white on an unshaded cell.
        if (shade == 2) {
            cell.m_flags |= CF_BOLD;
            cell.m_textColor = RGB(255, 255, 255);
        }
        cell.SetText(text, false);
        if (!resource->IsAvailable(unit->GetDateOfDay(d)))
            cell.AddFlags(CF_CROSSED);
    }
    const int totals = 4 + unit->GetCalendarLength() + 1;
    // A negative first day means the resource is never engaged; no date can be looked up, and both
    // date cells stay blank. The counts are written either way.
    if (dood.GetFirst() >= 0) {
        table.SetCellText(row, totals, unit->GetDateOfDay(dood.GetFirst()).Format("%m/%d/%y"));
        table.SetCellText(row, totals + 1, unit->GetDateOfDay(dood.GetLast()).Format("%m/%d/%y"));
    }
    const int counts[4] = {dood.GetWorkDays(), dood.GetHolds(), dood.GetTravelDays(), dood.GetRehearsalDays()};
    for (int i = 0; i < 4; ++i)
        table.SetCellNumber(row, totals + 2 + i, counts[i]);
    // The total is the sum of the four counts: 5 work, 2 hold, 1 travel and 0 rehearsal days give
    // 8.
    table.SetCellNumber(row, totals + 6, counts[0] + counts[1] + counts[2] + counts[3]);
}

// ---- resource list and breakdown

namespace {

bool IsLocationScheduled(const CUnit* unit, const CElement* location)
{
    return IsInUnit(unit, static_cast<const CResource*>(location));
}

} // namespace

void CReport::BuildResourceList(CDC* dc, int category, bool breakdown)
{
    const bool compact = breakdown ? g_Settings.CompactResBkdn : g_Settings.CompactResList;
    if (BeginUnitTables(dc, category, false, compact) == 0)
        return;
    int t = 0;
    for (CUnit* unit : GetUnits())
        if (unit->HasCategoryScheduled(category))
            BuildResourceTable(dc, GetTable(t++), unit, category, breakdown);
}

void CReport::BuildResourceTable(CDC* dc, CTable& table, CUnit* unit, int category, bool breakdown)
{
    table.SetTitle(unit->GetName());
    table.SetOutline(unit->GetName(), 0);
    if (breakdown ? g_Settings.UnitResBkdn : g_Settings.UnitResList)
        table.SetPageBreak(nullptr);
    const bool places = category == CAT_LOCATION || category == CAT_SET || category == CAT_GROUP_LOCATIONS_SETS;
    const bool cast = category == CAT_CAST;
    const bool quantity = !places;

    // The entries are gathered before anything else, because their number sets the number of rows.
    // Places come from the location tree, everything else from the plain list.
    std::vector<RESOURCE_ROW> entries;
    if (places)
        AddLocationTree(entries, unit, category, nullptr, 0);
    else
        AddResourceRows(entries, unit, category);

    // Columns: quantity (or #, cast), name, then scenes or the day columns.
    std::vector<CString> headings;
    std::vector<int> widths, aligns;
    // Adds to three lists at once, so that heading, width and alignment of a column share one
    // index.
    auto add = [&](const char* heading, int width, int align) {
        headings.push_back(heading);
        widths.push_back(width);
        aligns.push_back(align);
    };
    if (cast) {
        add("#", X(4), DT_RIGHT);
        add("Cast", std::min(m_pageWidth / 4 - 1, X(25)), 0);
    } else if (quantity) {
        add("Qty", X(4), DT_RIGHT);
    }
    const bool wideName = category == CAT_SET || category == CAT_GROUP_LOCATIONS_SETS;
    add(cast ? "Part" : category == CAT_GROUP_LOCATIONS_SETS ? "Location" : "",
        wideName ? std::min(m_pageWidth / 2 - 1, X(60)) : std::min(m_pageWidth / 4 - 1, X(18)), 0);
    // The name is the last column added so far and the values start right after it. That makes 2
    // and 3 for the cast, 1 and 2 for other resources with a quantity, and 0 and 1 for places.
    // AddResourceRow counts through the same columns on its own and must agree.
    const int nameColumn = int(widths.size()) - 1;
    const int firstValue = int(widths.size());
    if (breakdown) {
        add("Scenes", m_pageWidth / 3 - 1, 0);
    } else {
        // Decides only the heading. For people the count is called work days, for things and
        // places days in use; the figure comes from the same call.
        const bool workDays = (category >= CAT_STAND_INS && category <= CAT_EXTRAS_SPECIAL) || cast ||
                              category == CAT_GROUP_EXTRAS;
        add("First Day", X(10), DT_RIGHT);
        add("Last Day", X(10), DT_RIGHT);
        add("Day Span", X(6), DT_RIGHT);
        add(workDays ? "Work Days" : "Days In Use", X(6), DT_RIGHT);
        add("Scs", X(4), DT_RIGHT);
    }
    const int columns = int(widths.size());
    // Row 0 is the unit's name, row 1 a thin rule and row 2 the headings, so entry i lands in row
    // 3 + i.
    const int rows = 3 + int(entries.size());
    table.AllocateCells(rows, columns);
    table.m_headingRows = 3;
    const bool grid = category == CAT_GROUP_LOCATIONS_SETS || (breakdown ? g_Settings.RBkdnGrid : g_Settings.RListGrid);
    table.SetStyle(dc, grid ? -1 : breakdown ? 1 : 3, 4, 0);
    table.MergeCells(0, 0, 1, columns);
    table.SetCellText(0, 0, unit->GetName() + " $$tc");
    table.SetCellFormat(0, 0, 36);
    table.MergeCells(1, 0, 1, columns);
    table.SetRowBorders(1, CB_TOP);
    for (int c = 0; c < columns; ++c) {
        table.SetColumnWidth(c, widths[size_t(c)]);
        table.SetColumnAlign(c, aligns[size_t(c)]);
        table.SetCellText(2, c, headings[size_t(c)]);
    }
    if (breakdown)
        table.SetColumnFormat(firstValue, 16);
    for (int c = firstValue; c < columns; ++c)
        table.SetCellFormat(2, c, 25);

    for (size_t i = 0; i < entries.size(); ++i) {
        const int row = 3 + int(i);
        AddResourceRow(table, row, unit, entries[i].resource, breakdown, quantity || cast);
        // Ties a location to the row after it, so that it is not parted from the sets or places
        // listed below. A list of locations alone has nothing to keep together.
        if (entries[i].resource->GetType() == ET_LOCATION && category != CAT_LOCATION)
            table.SetRowTied(row);
        // The shade comes from AddLocationTree: 2 for a location without a parent, 1 for one
        // inside another, 0 for a plain row.
        if (entries[i].shade == 2) {
            table.SetRowColors(row, 2, RGB(255, 255, 255), table.GetCell(row, 0).m_lineColor);
            for (int c = 0; c < columns; ++c)
                table.SetCellFlags(row, c, CF_BOLD);
            table.SetCellFont(row, 0, 1);
        } else if (entries[i].shade == 1) {
            table.SetRowColors(row, 1, 0, table.GetCell(row, 0).m_lineColor);
        }
    }

    if (breakdown) {
        table.ShrinkColumn(dc, nameColumn, X(20));
        if (cast)
            table.ShrinkColumn(dc, 1, X(10));
        // The scene lists vary most in length, so they get the width that shrinking the name
        // columns has freed.
        table.SetColumnWidth(firstValue, table.GetColumnWidth(firstValue) + table.GetRemainingWidth() - 1);
    } else if (cast) {
        const int r = table.GetRemainingWidth();
        // The second share is taken as the rest, not as another half, so that an odd width loses
        // nothing: 15 splits into 7 and 8.
        table.AdjustColumnWidth(1, r / 2);
        table.AdjustColumnWidth(2, r - r / 2);
    }
    const int spread = table.GetRemainingWidth() / std::max(1, columns);
    for (int c = 0; c < columns; ++c)
        table.AdjustColumnWidth(c, spread);
    table.FitAllRows(dc, 0, -1, -1);
    table.SetRowHeight(1, m_xHeight[0] / 6);
    table.m_gapAfter = m_xHeight[2];
}

void CReport::AddResourceRows(std::vector<RESOURCE_ROW>& rows, CUnit* unit, int category)
{
    for (int c : ExpandCategory(category))
        for (CElement* e : m_doc->GetResourceList())
            if (static_cast<CResource*>(e)->GetCategory() == c && IsInUnit(unit, static_cast<CResource*>(e)))
                rows.push_back({static_cast<CResource*>(e), 0});
}

// Walks the locations depth first: a location, then its sets, then the locations inside it. The
// first call passes a null location, which lists the sets without a parent and then the outermost
// locations.
void CReport::AddLocationTree(std::vector<RESOURCE_ROW>& rows, CUnit* unit, int category,
                              CLocationResource* location, int depth)
{
    // Parents never form a loop, but a damaged chain must not recurse without end.
    if (depth > 64)
        return;
    // For sets alone the location rows are left out, but the walk goes on, so the sets still come
    // grouped by location. Shading is given only when locations and sets are mixed.
    if (location && category != CAT_SET)
        rows.push_back({location, category == CAT_GROUP_LOCATIONS_SETS ? (location->GetParent() ? 1 : 2) : 0});
    if (category != CAT_LOCATION)
        for (CElement* e : m_doc->GetResourceList())
            if (e->GetType() == ET_SET && static_cast<CSetResource*>(e)->GetParent() == location &&
                IsInUnit(unit, static_cast<CResource*>(e)))
                rows.push_back({static_cast<CResource*>(e), 0});
    // A location at work nowhere in the unit is skipped together with its branch. No scheduled set
    // is lost by that, since a location counts as used when a page's set lies below it.
    for (CElement* e : m_doc->GetResourceList())
        if (e->GetType() == ET_LOCATION && static_cast<CLocationResource*>(e)->GetParent() == location &&
            IsLocationScheduled(unit, e))
            AddLocationTree(rows, unit, category, static_cast<CLocationResource*>(e), depth + 1);
}

void CReport::AddResourceRow(CTable& table, int row, CUnit* unit, CResource* resource, bool breakdown, bool quantity)
{
    int c = 0;
    const int type = resource->GetType();
    if (quantity) {
        if (type == ET_CHARACTER || type == ET_LOCATION || type == ET_SET) {
            // Finds the resource's place among those of its own category, counting from 1 in list
            // order. Unscheduled ones are counted too, so numbers may skip: with the second of
            // three not in the unit, the rows read 1 and 3.
            int n = 0;
            for (CElement* e : m_doc->GetResourceList()) {
                if (static_cast<CResource*>(e)->GetCategory() != resource->GetCategory())
                    continue;
                ++n;
                if (e == resource)
                    break;
            }
            table.SetCellNumber(row, c, n);
        } else if (m_doc->GetMaxSceneQuantity(resource) > 1) {
            table.SetCellNumber(row, c, m_doc->GetMaxSceneQuantity(resource));
        }
        // Moves on even when the cell was left blank, or the name would slip into the quantity
        // column.
        ++c;
    }
    if (type == ET_CHARACTER)
        table.SetCellSource(row, c++, resource, CF_ACTOR);
    table.SetCellSource(row, c++, resource, type == ET_CHARACTER ? int(CF_SHORT_NAME) : int(EF_NAME));
    if (breakdown) {
        const CString scenes = m_doc->FormatSceneList(resource, unit);
        table.SetCellText(row, c, scenes.IsEmpty() ? CString("?") : scenes, false);
        table.SetCellFormat(row, c, 16);
        return;
    }
    // Without a computed calendar the four day cells stay blank, while the scene count below is
    // still written.
    if (unit->ComputeDays()) {
        CDood dood;
        BuildReportDood(resource, unit, dood);
        if (dood.GetFirst() >= 0) {
            table.SetCellText(row, c, unit->GetDateOfDay(dood.GetFirst()).Format("%x"));
            table.SetCellText(row, c + 1, unit->GetDateOfDay(dood.GetLast()).Format("%x"));
            // Both ends count and days off between them are included: calendar days 2 to 6 give a
            // span of 5, however few of them are worked.
            table.SetCellNumber(row, c + 2, dood.GetLast() - dood.GetFirst() + 1);
            table.SetCellNumber(row, c + 3, dood.GetWorkDays());
        }
    }
    int scenes = 0;
    for (CElement* e : unit->GetSchedule())
        scenes += e->GetType() == ET_BREAKDOWN_PAGE && PageUses(static_cast<CBreakdownPage*>(e), resource);
    table.SetCellNumber(row, c + 4, scenes);
}

// ---- descriptions

void CReport::BuildResourceDescriptions(CDC* dc, int category)
{
    // One table serves the whole script, because descriptions do not depend on a unit or its
    // schedule.
    CreateTables(1, dc);
    BuildPageHeader(dc, m_header, false, CString(), false, true);
    BuildDescriptionsTable(dc, GetTable(0), category);
}

void CReport::BuildDescriptionsTable(CDC* dc, CTable& table, int category)
{
    // Each resource takes one row and each non-empty note one more: three resources, two with
    // notes, need five rows. AddDescriptionRows applies the same two tests, and has to, since it
    // writes without checking the row count.
    int resources = 0, notes = 0;
    for (CElement* e : m_doc->GetResourceList())
        if (static_cast<CResource*>(e)->IsInCategory(category)) {
            ++resources;
            notes += !e->GetName(RF_NOTES).IsEmpty();
        }
    if (resources == 0) {
        table.AllocateCells(1, 1);
        table.SetEqualColumns(1);
        table.SetCellText(0, 0, "No resources of the selected type are present in the script.");
        table.SetCellFormat(0, 0, 16);
        table.FitAllRows(dc, 0, -1, -1);
        return;
    }
    table.AllocateCells(resources + notes, 2);
    table.SetLineWidths(dc, 100, 200);
    // Sets share the width half and half; other categories give one third to the name and two
    // thirds to the text.
    const bool sets = category == CAT_SET;
    table.SetColumnWidthFraction(0, 1, sets ? 2 : 3);
    table.SetColumnWidthFraction(1, sets ? 1 : 2, sets ? 2 : 3);
    AddDescriptionRows(table, category);
    table.FitAllRows(dc, 0, -1, -1);
}

void CReport::AddDescriptionRows(CTable& table, int category)
{
    int row = 0;
    for (CElement* e : m_doc->GetResourceList()) {
        if (!static_cast<CResource*>(e)->IsInCategory(category))
            continue;
        table.SetCellSource(row, 0, e, EF_NAME);
        table.SetCellFlags(row, 0, CF_BOLD | CF_ITALIC);
        table.SetCellFormat(row, 0, 18);
        table.SetCellSource(row, 1, e, RF_DESCRIPTION);
        table.SetCellFormat(row, 1, 16);
        ++row;
        // The note stands under the description with the name column left blank. Tying the row
        // above keeps the two on one page.
        if (!e->GetName(RF_NOTES).IsEmpty()) {
            table.SetCellSource(row, 1, e, RF_NOTES);
            table.SetCellFlags(row, 1, CF_ITALIC);
            table.SetCellFormat(row, 1, 16);
            table.SetRowTied(row - 1);
            ++row;
        }
    }
}

// ---- continuity

void CReport::BuildContinuity(CDC* dc, int category)
{
    if (BeginUnitTables(dc, category, false, g_Settings.CompactResCont != 0) == 0)
        return;
    int t = 0;
    for (CUnit* unit : GetUnits())
        if (unit->HasCategoryScheduled(category))
            BuildContinuityTable(dc, GetTable(t++), unit, category);
}

void CReport::BuildContinuityTable(CDC* dc, CTable& table, CUnit* unit, int category)
{
    table.SetTitle(unit->GetName());
    table.SetOutline(unit->GetName(), 0);
    if (g_Settings.UnitResCont)
        table.SetPageBreak(nullptr);
    if (!unit->ComputeDays()) {
        ShowMessage(table, "Unable to build report -- no schedule has been defined for this unit.");
        return;
    }
    const int days = unit->GetCalendarLength();
    // One row per calendar day is the most the table can need. Days off and skipped days leave
    // spare rows at the end, which TrimEmptyRows removes.
    table.AllocateCells(days + 3, 3);
    table.m_headingRows = 3;
    table.SetStyle(dc, g_Settings.RContGrid ? -1 : 1, 4, 0);
    table.SetColumnWidth(0, X(7));
    table.SetColumnWidth(1, X(17));
    table.SetColumnWidth(2, std::max(X(1), m_pageWidth - X(24)));
    table.SetColumnAlign(0, DT_RIGHT);
    table.SetColumnAlign(1, DT_RIGHT);
    table.SetColumnFormat(2, 16);
    table.MergeCells(0, 0, 1, 3);
    table.SetCellText(0, 0, unit->GetName() + " $$tc");
    table.SetCellFont(0, 0, 1);
    table.SetCellFormat(0, 0, 40);
    table.MergeCells(1, 0, 1, 3);
    table.SetRowBorders(1, CB_TOP);
    table.SetCellText(2, 0, "Day #");
    table.SetCellText(2, 1, "Date");
    table.SetCellFormat(2, 0, 26);
    table.SetCellFormat(2, 1, 26);

    const std::vector<int> categories = ExpandCategory(category);
    const CDood& calendar = unit->GetCalendarDood();
    int row = 3;
    for (int d = 0; d < days; ++d) {
        if (calendar.IsDayOff(d))
            continue;
        const int shootDay = unit->GetShootDay(d);
        CString label, date;
        unit->GetDayLabel(d, false, label, date);
        // A travel day has no scenes to look up, so it is finished here, and it appears only when
        // empty days are wanted.
        if (calendar.GetCode(d) == DOOD_TRAVEL) {
            if (g_Settings.RIncEmpty) {
                table.SetCellNumber(row, 0, shootDay);
                table.SetCellText(row, 1, date);
                table.SetCellText(row, 2, "TRAVEL DAY");
                ++row;
            }
            continue;
        }
        ELEMENT_NODE *first = nullptr, *last = nullptr;
        unit->GetDayRange(shootDay, first, last);
        const std::vector<CBreakdownPage*> pages = PagesInRange(first, last);
        CString text;
        auto append = [&](const CString& item) {
            if (!text.IsEmpty())
                text += ",  ";
            text += item;
        };
        for (int c : categories) {
            for (CElement* e : m_doc->GetResourceList()) {
                auto* resource = static_cast<CResource*>(e);
                if (resource->GetCategory() != c)
                    continue;
                // Only outermost locations are named. A page inside a nested location already
                // counts for its parent, so naming both would list the same place twice.
                if (c == CAT_LOCATION && static_cast<CLocationResource*>(e)->GetParent())
                    continue;
                // Takes the largest number on one page, not the sum, as the same items serve
                // several scenes: pages needing 2 and 5 chairs give 5. Pages already shot are left
                // out.
                int most = 0;
                bool used = false;
                for (const CBreakdownPage* page : pages)
                    if (!page->IsShot() && PageUses(page, resource)) {
                        used = true;
                        most = std::max(most, page->GetResourceCount(resource));
                    }
                if (!used)
                    continue;
                if (e->GetType() == ET_CHARACTER)
                    append(CString::Formatted("#%d", m_doc->GetCastNumber(e)));
                else
                    append((most > 1 ? CString::Formatted("%d ", most) : CString()) + e->GetName());
            }
        }
        if (!text.IsEmpty() || g_Settings.RIncEmpty) {
            table.SetCellNumber(row, 0, shootDay);
            table.SetCellText(row, 1, date);
            table.SetCellText(row, 2, text, false);
            ++row;
        }
        // When the day's first page spans several days, the loop jumps to the last of them: 3 days
        // from shoot day 4 lead to shoot day 6, and ++d then moves past it. The maximum keeps d
        // from ever going back.
        if (!pages.empty() && pages.front()->m_daysSpanned > 1)
            d = std::max(d, unit->GetDayIndexOfShootDay(shootDay + pages.front()->m_daysSpanned - 1));
    }
    table.TrimEmptyRows();
    table.FitAllRows(dc, 0, -1, -1);
    table.SetRowHeight(1, m_xHeight[0] / 6);
    table.m_gapAfter = m_xHeight[0];
}
