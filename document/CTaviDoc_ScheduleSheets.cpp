// The production side's workbook sheets, the category choice list and the production's
// date range.
#include "document/CTaviDoc.h"

#include "common/CAppSettings.h"
#include "document/ICategoryCombo.h"
#include "platform/base/AfxMessageBox.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"
#include "production/ShootDayWalk.h"
#include "writers/CBiff5Writer.h"

#include <array>

namespace {

enum : int { SCHEDULE_COLUMNS = 7 };
// One width for each column, in the order of the headings in WriteScheduleSheets. The format
// arrays below are indexed the same way, so a new or moved column has to change in all of them.
const WORD kScheduleWidths[SCHEDULE_COLUMNS] = {2805, 1785, 2040, 15300, 1530, 7650, 17850};

enum : BYTE { NF_INTEGER = 1, NF_TWO_DECIMALS = 2, NF_DATE = 14, NF_TEXT = 49 };
enum : BYTE { HA_GENERAL = 0, HA_CENTRE = 2, HA_RIGHT = 3 };
enum : BYTE { VA_TOP = 0, VA_BOTTOM = 2 };

// Header and data cells both take their alignment from here, so a heading sits over its values:
// the date to the right, the shoot day and the length centred, the rest general.
BYTE ScheduleAlignment(int column)
{
    return column == 0 ? HA_RIGHT : column == 1 || column == 4 ? HA_CENTRE : HA_GENERAL;
}

// The cell formats of the schedule sheets: the header row's and the data rows'.
struct SCHEDULE_FORMATS {
    std::array<BIFF5_CELL_FORMAT, SCHEDULE_COLUMNS> header;
    std::array<BIFF5_CELL_FORMAT, SCHEDULE_COLUMNS> data;

    SCHEDULE_FORMATS()
    {
        static const BYTE kNumberFormats[SCHEDULE_COLUMNS] = {NF_DATE, NF_INTEGER, NF_TEXT, NF_TEXT,
                                                             NF_TWO_DECIMALS, NF_TEXT, NF_TEXT};
        for (int c = 0; c < SCHEDULE_COLUMNS; ++c) {
            header[c].font = 3;
            header[c].format = NF_TEXT;
            header[c].horizontal = ScheduleAlignment(c);
            header[c].vertical = VA_BOTTOM;
            header[c].wrap = 1;
            data[c].font = 0;
            data[c].format = kNumberFormats[c];
            data[c].horizontal = ScheduleAlignment(c);
            data[c].vertical = VA_TOP;
            // Of the data columns just Location and Synopsis wrap, while the header wraps in every
            // column.
            data[c].wrap = c == 5 || c == 6;
        }
    }
};

// The header and data cells of the cast and category lists.
const BIFF5_CELL_FORMAT kListHeader{3, 49, 0, 2, 1, 0, 0};
const BIFF5_CELL_FORMAT kListPlain{0, 0, 0, 0, 0, 0, 0};

// Decides both the heading of the length column and whether the export needs paginated pages at
// all.
bool LengthsInMinutes() { return g_Settings.ScnMins != 0; }

// Stops at the first breakdown page instead of counting them. A schedule with nothing but travel
// days does not qualify.
bool HoldsPage(const CUnit& unit)
{
    return unit.GetSchedule().GetNextOfType(nullptr, ET_BREAKDOWN_PAGE) != nullptr;
}

} // namespace

// Keeps the order of m_units. ExportProductionWorkbook names the sheets from this list and
// WriteScheduleSheets fills them from a second call, so the two match by position. The units stay
// owned by the document.
std::vector<CUnit*> CTaviDoc::GetUnitsWithPages() const
{
    std::vector<CUnit*> units;
    for (CElement* element : m_units)
        if (HoldsPage(*static_cast<CUnit*>(element)))
            units.push_back(static_cast<CUnit*>(element));
    return units;
}

// A null or empty path, or one the writer refuses, ends the export before any data is gathered.
// False can also mean that there was nothing to export.
bool CTaviDoc::ExportWorkbookFile(const char* path)
{
    CBiff5Writer writer;
    if (!path || !*path || !writer.SetPath(path))
        return false;
    return ExportProductionWorkbook(writer);
}

// Finds out first which sheets there will be, because BeginWorkbook takes their number and names
// before any is written. The sheets must then follow in the order of the names: schedules, cast,
// categories.
bool CTaviDoc::ExportProductionWorkbook(CBiff5Writer& writer)
{
    const std::vector<CUnit*> units = GetUnitsWithPages();
    bool hasCast = false;
    std::vector<int> categories; // other than places and cast, sets included, by index
    for (int c = 0; c < m_categories.GetSize(); ++c) {
        if (c == CAT_LOCATION || c == CAT_CAST)
            continue;
        // The flag is tested before the cast to CResource. The break enters a category once,
        // however many resources it has.
        for (CElement* e : m_resources)
            if (e->HasFlag(ELF_RESOURCE) && static_cast<CResource*>(e)->GetCategory() == c) {
                categories.push_back(c);
                break;
            }
    }
    for (CElement* e : m_resources)
        hasCast = hasCast || e->GetType() == ET_CHARACTER;
    if (units.empty() && !hasCast && categories.empty()) {
        AfxMessageBox("No data to export", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Two units with pages, a cast and one category give four names: two schedules, "Cast" and the
    // category's own name.
    std::vector<CString> names;
    for (CUnit* unit : units)
        names.push_back(unit->GetName(EF_NAME) + " Schedule");
    if (hasCast)
        names.push_back("Cast");
    for (int c : categories)
        names.push_back(m_categories.GetAt(c));
    // Page lengths are read from the current pages.
    const bool scratch = !LengthsInMinutes() && m_print.EnsurePaginated();
    writer.BeginWorkbook(int(names.size()), names.data(), "Arial");
    WriteScheduleSheets(writer);
    if (hasCast)
        WriteCastSheet(writer);
    for (int c : categories)
        WriteCategorySheet(writer, c);
    // Pages are released only if this export had them built, and only after the last sheet, since
    // the schedule rows read their lengths from them.
    if (scratch)
        m_print.ReleaseScratchPages();
    return writer.Close();
}

// The characters are counted before the sheet begins because BeginSheet wants the number of rows,
// header included: three characters make four rows.
void CTaviDoc::WriteCastSheet(CBiff5Writer& w)
{
    static const WORD kWidths[] = {1275, 5100, 5100, 13515};
    int rows = 1;
    for (CElement* e : m_resources)
        rows += e->GetType() == ET_CHARACTER;
    w.BeginSheet(rows, 4, nullptr, kWidths, "Cast List (&A)", nullptr, nullptr);
    w.BeginRow();
    const char* headings[] = {"#", "Character", "Cast", "Scenes"};
    for (int c = 0; c < 4; ++c)
        w.WriteLabel(c, headings[c], &kListHeader);
    w.EndRow();
    int number = 0;
    for (CElement* e : m_resources) {
        if (e->GetType() != ET_CHARACTER)
            continue;
        w.BeginRow();
        // The number is the character's place among the characters of m_resources. It is counted
        // here and not stored, so another list order gives other numbers.
        w.WriteLabel(0, CString::Formatted("#%d", ++number), &kListPlain);
        w.WriteLabel(1, e->GetName(EF_NAME), &kListPlain);
        w.WriteLabel(2, e->GetName(CF_ACTOR), &kListPlain);
        w.WriteLabel(3, FormatSceneList(e, nullptr), &kListPlain);
        w.EndRow();
    }
    w.EndSheet();
}

void CTaviDoc::WriteCategorySheet(CBiff5Writer& w, int category)
{
    static const WORD kWidths[] = {1530, 10200, 12750};
    std::vector<CElement*> members;
    for (CElement* e : m_resources)
        if (e->HasFlag(ELF_RESOURCE) && static_cast<CResource*>(e)->GetCategory() == category)
            members.push_back(e);
    w.BeginSheet(int(members.size()) + 1, 3, nullptr, kWidths, m_categories.GetAt(category) + " List", nullptr,
                 nullptr);
    w.BeginRow();
    // The heading differs because the column does: sets show how many scenes use them, other
    // categories the quantity from GetMaxSceneQuantity.
    w.WriteLabel(0, category == CAT_SET ? "Reps" : "Qty", &kListHeader);
    w.WriteLabel(1, "Description", &kListHeader);
    w.WriteLabel(2, "Scenes", &kListHeader);
    w.EndRow();
    for (CElement* e : members) {
        // A set's count is the scenes that use it: every list holding it but its own.
        const int count = category == CAT_SET ? int(e->GetListRefs()) - 1 : GetMaxSceneQuantity(e);
        w.BeginRow();
        w.WriteInteger(0, count, &kListPlain);
        w.WriteLabel(1, e->GetName(EF_NAME), &kListPlain);
        w.WriteLabel(2, FormatSceneList(e, nullptr), &kListPlain);
        w.EndRow();
    }
    w.EndSheet();
}

// Writes one sheet for each unit with pages: a header, then a row for each breakdown page and
// travel day in schedule order. Other schedule entries give no row.
void CTaviDoc::WriteScheduleSheets(CBiff5Writer& w)
{
    static const SCHEDULE_FORMATS formats;
    for (CUnit* unit : GetUnitsWithPages()) {
        const CElementList& schedule = unit->GetSchedule();
        // Must agree with the rows written below: five pages and one travel day make seven with
        // the header.
        const int rows = schedule.CountOfType(ET_BREAKDOWN_PAGE) + schedule.CountOfType(ET_TRAVEL_DAY) + 1;
        w.BeginSheet(rows, SCHEDULE_COLUMNS, nullptr, kScheduleWidths, "Schedule (&A)", nullptr, nullptr);

        const char* headings[SCHEDULE_COLUMNS] = {"Date", "Shoot Day", "Scns", "Set",
                                                  LengthsInMinutes() ? "Mins" : "Pgs", "Location", "Synopsis"};
        w.BeginRow();
        for (int c = 0; c < SCHEDULE_COLUMNS; ++c)
            w.WriteLabel(c, headings[c], &formats.header[c]);
        w.EndRow();

        const bool revised = IsRevisedDraft();
        int lastDay = -1;
        for (CElement* element : schedule) {
            const BYTE type = element->GetType();
            if (type == ET_BREAKDOWN_PAGE) {
                const auto* page = static_cast<const CBreakdownPage*>(element);
                const SHOOT_DAY_INFO day = unit->GetDayOfElement(page);
                w.BeginRow();
                // Date and shoot day appear on the first row of a day and stay blank on the rest.
                // Pages on days 1, 1 and 2 fill the two cells in the first and third rows.
                if (day.day != lastDay) {
                    w.WriteNumber(0, day.date.m_dt, &formats.data[0]);
                    w.WriteInteger(1, day.day, &formats.data[1]);
                    lastDay = day.day;
                }
                if (const CParagraph* heading = page->GetParagraph())
                    w.WriteLabel(2, heading->GetSceneRangeText(0, revised), &formats.data[2]);
                // A page without a set leaves the set and its location empty.
                const CSetResource* set = page->GetSet();
                if (set)
                    w.WriteLabel(3, set->GetName(EF_NAME), &formats.data[3]);
                // The formatted length is turned back into a number so that the cell holds a value
                // and not text. atof gives 0 when the text does not begin with a number.
                w.WriteNumber(4, std::atof(FormatElementLength(page, false)), &formats.data[4]);
                if (set)
                    w.WriteLabel(5, set->GetName(LF_SET_LOCATION_PATH), &formats.data[5]);
                w.WriteLabel(6, GetPageSynopsis(page), &formats.data[6]);
                w.EndRow();
            } else if (type == ET_TRAVEL_DAY) {
                const SHOOT_DAY_INFO day = unit->GetDayOfDivider(element);
                // Remembered here too, so that a page following with the same day number does not
                // repeat the date.
                lastDay = day.day;
                w.BeginRow();
                w.WriteNumber(0, day.date.m_dt, &formats.data[0]);
                w.WriteInteger(1, day.day, &formats.data[1]);
                w.WriteLabel(3, "TRAVEL DAY", &formats.data[3]);
                w.EndRow();
            }
        }
        w.EndSheet();
    }
}

// Adds the choices and returns the index to select: that of the item whose code equals selected,
// or 0 if none was added. Items starting with an asterisk carry group codes instead of a single
// category. Mode 2 leaves out the locations and sets group, and mode 6 leaves out Sets as well.
int CTaviDoc::FillCategoryCombo(ICategoryCombo& combo, int mode, int selected) const
{
    int chosen = -1;
    auto add = [&](const char* text, int code) {
        const int index = combo.AddItem(text, code);
        if (code == selected)
            chosen = index;
    };
    add("Cast", CAT_CAST);
    if (mode != 2 && mode != 6)
        add("* Locations & Sets", CAT_GROUP_LOCATIONS_SETS);
    add("Locations", CAT_LOCATION);
    if (mode != 6)
        add("Sets", CAT_SET);
    for (int c = 0; c < m_categories.GetSize(); ++c) {
        // The group items are added before the skip below, so each stands ahead of its category
        // even when that category has no name.
        if (c == CAT_WARDROBE)
            add("* Wardrobe, Hair, Makeup", CAT_GROUP_WARDROBE_HAIR_MAKEUP);
        if (c == CAT_EXTRAS_ATMOS)
            add("* Extras", CAT_GROUP_EXTRAS);
        // Locations and Cast, the ends of this range, already have their items above.
        if ((c >= CAT_LOCATION && c <= CAT_CAST) || m_categories.GetAt(c).IsEmpty())
            continue;
        add(m_categories.GetAt(c), c);
    }
    return chosen < 0 ? 0 : chosen;
}

// Takes the earliest start and latest end over the shoot days of all units. False means no shoot
// day was found: both dates are then the first unit's start date or, without units, left
// untouched.
bool CTaviDoc::GetProductionDateRange(COleDateTime& start, COleDateTime& end)
{
    bool found = false;
    for (CElement* element : m_units) {
        auto* unit = static_cast<CUnit*>(element);
        // The days are computed before the walk. A unit with an empty schedule, or whose days
        // cannot be computed, adds nothing to the range.
        if (!unit->GetSchedule().GetCount() || !unit->ComputeDays())
            continue;
        WalkShootDays(*unit, [&](CElement* entry, int, const COleDateTime& date) {
            const COleDateTime first = AtHour(date, 8);
            // A travel day runs from 8 to 16 and any other entry from 8 to 10, so on one date a
            // travel day reaches further than a page.
            const COleDateTime last = AtHour(date, entry->GetType() == ET_TRAVEL_DAY ? 16 : 10);
            // Until the first date is found, start and end hold whatever the caller passed in and
            // must not be compared.
            if (!found || first < start)
                start = first;
            if (!found || last > end)
                end = last;
            found = true;
        });
    }
    if (!found && m_units.GetCount()) {
        start = end = static_cast<CUnit*>(m_units.GetElementAt(0))->GetStartDate();
    }
    return found;
}
