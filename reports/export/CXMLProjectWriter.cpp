/*
 * Turns the document's units into one XML tree, written front to back: header, tasks, resources,
 * then assignments. Tasks and assignments both come from walking the shooting days, so a unit's
 * calendar is computed, walked and freed once for each of the two sections. The sections are
 * joined by ids: an assignment refers to its task and its resource by the ids of the document's
 * own elements. Its own number comes from a counter that starts above the largest task id, so the
 * tasks must be written before the assignments.
 */
#include "reports/export/CXMLProjectWriter.h"

#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/ResourceCategories.h"
#include "production/ShootDayWalk.h"

#include <algorithm>
#include <ctime>

namespace {

const char kProjectNamespace[] = "xmlns=\"http://schemas.microsoft.com/project\"";

// tm counts years from 1900 and months from 0, hence the two additions: tm_year 124 with tm_mon 0
// becomes January 2024.
COleDateTime UtcNow()
{
    const std::time_t t = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&t, &parts);
    return COleDateTime(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                        parts.tm_sec);
}

// The flag is tested before the cast because the element lists are typed as plain CElement; null
// or an element without the flag gives null, which callers skip.
const CResource* AsResource(const CElement* element)
{
    return element && element->HasFlag(ELF_RESOURCE) ? static_cast<const CResource*>(element) : nullptr;
}

// The categories in the order the file lists them: cast, locations, sets, then the rest.
template <typename F>
void ForEachCategory(int count, F f)
{
    // These three calls are made whatever count is, so f must itself cope with a category beyond
    // the end of the caller's list.
    f(CAT_CAST);
    f(CAT_LOCATION);
    f(CAT_SET);
    // Skips the whole range from CAT_LOCATION to CAT_CAST, so the order holds only while the three
    // categories above lie in that range with no other among them; another one there would never
    // reach f.
    for (int c = 0; c < count; ++c)
        if (c < CAT_LOCATION || c > CAT_CAST)
            f(c);
}

} // namespace

CXMLProjectWriter::CXMLProjectWriter() : m_now(UtcNow()) {}

CString CXMLProjectWriter::MakeProjectUid(DWORD installNumber, DWORD saveStamp)
{
    // The zero padding keeps the two halves apart: 0x1 and 0x23 give "0000000100000023", while
    // 0x12 and 0x3 give "0000001200000003". Unpadded, both would read "123".
    return CString::Formatted("%08X%08X", unsigned(installNumber), unsigned(saveStamp));
}

BOOL CXMLProjectWriter::Open(const char* path)
{
    // The base class has to open the file first, since the declaration must be the very first
    // thing in it. On failure nothing is written.
    if (!CXMLFileWriter::Open(path))
        return FALSE;
    WriteDeclaration("xml", "version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"");
    return TRUE;
}

CString CXMLProjectWriter::GetElementName(const CElement* element) const
{
    if (!element)
        return CString();
    if (element->GetType() == ET_BREAKDOWN_PAGE) {
        const auto* page = static_cast<const CBreakdownPage*>(element);
        // The page number is looked up in the document, so without one the name is "Bkdn Pg 0".
        CString name = CString::Formatted("Bkdn Pg %d", m_doc ? m_doc->GetDetailOrdinal(page) : 0);
        if (m_doc && m_doc->IsTrackingMode() && page->GetParagraph())
            name += " (" + page->GetParagraph()->GetSceneRangeText(2, false) + ")";
        return name;
    }
    // A character without an actor falls through to the ordinary element name below.
    if (element->GetType() == ET_CHARACTER) {
        const CString actor = element->GetName(CF_ACTOR);
        if (!actor.IsEmpty())
            return actor;
    }
    return element->GetName(EF_NAME);
}

void CXMLProjectWriter::WriteName(const CElement* element)
{
    WriteElementLimited("Name", GetElementName(element), MaxNameLength);
}

// The cheap test for a page comes before the calendar is computed. After true the caller owns the
// calendar and must call FreeCalendar when its walk is done; after false it must not, because a
// failed computation has already been cleaned up here.
bool CXMLProjectWriter::PrepareUnit(CUnit* unit) const
{
    if (!unit || !unit->GetSchedule().GetNextOfType(nullptr, ET_BREAKDOWN_PAGE))
        return false;
    if (!unit->ComputeDays()) {
        unit->FreeCalendar();
        return false;
    }
    return true;
}

void CXMLProjectWriter::WriteProject()
{
    // Without a document not even the root element is written.
    if (!m_doc)
        return;
    // Both counters restart here, so a second call on the same writer does not carry on from the
    // ids of the first.
    m_largestTaskId = 0;
    m_nextAssignmentId = 0;
    OpenElement("Project", kProjectNamespace);
    WriteHeader();
    WriteElement("OutlineCodes", nullptr);
    WriteElement("WBSMasks", nullptr);
    WriteElement("ExtendedAttributes", nullptr);
    WriteElement("Calendars", nullptr);
    WriteTasks();
    WriteResources();
    WriteAssignments();
    CloseElement("Project");
}

void CXMLProjectWriter::WriteHeader()
{
    // The limit of 16 is exactly the two groups of eight digits, so the UID is never cut.
    WriteElementLimited("UID", MakeProjectUid(m_doc->GetInstallNumber(), m_doc->GetSaveStamp()), 16);
    WriteDateTime("LastSaved", m_now);
    COleDateTime start, finish;
    m_doc->GetProductionDateRange(start, finish);
    WriteDateTime("StartDate", start);
    WriteDateTime("FinishDate", finish);
    WriteIntElement("CalendarUID", 1);
    WriteElement("DefaultStartTime", "08:00:00");
    WriteElement("DefaultFinishTime", "17:00:00");
    WriteIntElement("DurationFormat", 5);
    WriteDateTime("CurrentDate", m_now);
}

void CXMLProjectWriter::WriteTasks()
{
    OpenElement("Tasks");
    // Task 0 stands at outline level 0, above the units at level 1 and their days at level 2. The
    // nesting is expressed only by these levels and the order of the tasks, so a unit's entries
    // must directly follow its own task.
    OpenElement("Task");
    WriteIntElement("UID", 0);
    WriteIntElement("Type", 1);
    WriteIntElement("OutlineLevel", 0);
    WriteIntElement("Milestone", 0);
    WriteIntElement("Summary", 1);
    WriteIntElement("Critical", 1);
    WriteIntElement("ConstraintType", 0);
    WriteIntElement("CalendarUID", -1);
    CloseElement("Task");

    for (CElement* element : m_doc->GetUnitList()) {
        auto* unit = static_cast<CUnit*>(element);
        if (!PrepareUnit(unit))
            continue;
        OpenElement("Task");
        WriteIntElement("UID", unit->GetId());
        // Units and entries both feed this maximum, as either kind of id could be the largest; the
        // assignment numbers start from it.
        m_largestTaskId = std::max(m_largestTaskId, unit->GetId());
        WriteName(unit);
        WriteIntElement("Type", 1);
        WriteIntElement("OutlineLevel", 1);
        WriteIntElement("Milestone", 0);
        WriteIntElement("Summary", 1);
        WriteIntElement("ConstraintType", 0);
        WriteIntElement("CalendarUID", -1);
        WriteIntElement("FixedCostAccrual", 2);
        CloseElement("Task");

        // An entry is either a travel day or treated as a page. A page on 5 May runs from 08:00 to
        // 10:00 that day, a travel day from 08:00 to 16:00, and the duration text below must be
        // changed together with these hours.
        WalkShootDays(*unit, [&](CElement* entry, int, const COleDateTime& date) {
            const bool travel = entry->GetType() == ET_TRAVEL_DAY;
            const COleDateTime start = AtHour(date, 8);
            const COleDateTime finish = AtHour(date, travel ? 16 : 10);
            OpenElement("Task");
            WriteIntElement("UID", entry->GetId());
            m_largestTaskId = std::max(m_largestTaskId, entry->GetId());
            if (travel)
                WriteElement("Name", "Travel Day");
            else
                WriteName(entry);
            WriteIntElement("Type", 1);
            WriteIntElement("OutlineLevel", 2);
            WriteDateTime("Start", start);
            WriteDateTime("Finish", finish);
            // The duration is the span of the times written.
            WriteElement("Duration", travel ? "PT8H0M0S" : "PT2H0M0S");
            WriteElement("Work", "PT0H0M0S");
            WriteIntElement("EffortDriven", 0);
            WriteIntElement("ConstraintType", 3);
            WriteIntElement("CalendarUID", -1);
            WriteDateTime("ConstraintDate", finish);
            WriteIntElement("FixedCostAccrual", 2);
            if (!travel) {
                WriteIntElement("LevelAssignments", 0);
                const CString notes = entry->GetName(PF_NOTES);
                if (!notes.IsEmpty())
                    WriteElement("Notes", notes);
            }
            CloseElement("Task");
        });
        // Freed only after the walk, which needs the computed days. WriteAssignments computes them
        // again.
        unit->FreeCalendar();
    }
    CloseElement("Tasks");
}

void CXMLProjectWriter::WriteResource(const CResource* resource, const CString& group)
{
    OpenElement("Resource");
    WriteIntElement("UID", resource->GetId());
    WriteName(resource);
    WriteIntElement("Type", 0);
    WriteElement("Group", group);
    WriteIntElement("IsCostResource", 1);
    // The calendar number repeats the resource's own id.
    WriteUIntElement("CalendarUID", unsigned(resource->GetId()));
    const CString notes = resource->GetName(RF_NOTES);
    if (!notes.IsEmpty())
        WriteElement("Notes", notes);
    CloseElement("Resource");
}

void CXMLProjectWriter::WriteResources()
{
    OpenElement("Resources");
    OpenElement("Resource");
    WriteIntElement("UID", 0);
    WriteIntElement("Type", 1);
    WriteIntElement("CalendarUID", 2);
    CloseElement("Resource");

    const CStringArray& names = m_doc->GetCategoryNames();
    CElementList& resources = m_doc->GetResourceList();
    // Each category makes its own pass over the whole resource list, which groups the output by
    // category and keeps the list's order within a group.
    ForEachCategory(names.GetSize(), [&](int category) {
        // The index test is needed because cast, location and set are asked for even when the name
        // list is shorter. A category with an empty name is passed over.
        if (category >= names.GetSize() || names.GetAt(category).IsEmpty())
            return;
        for (CElement* element : resources)
            if (const CResource* resource = AsResource(element); resource && resource->GetCategory() == category)
                WriteResource(resource, names.GetAt(category));
    });
    CloseElement("Resources");
}

void CXMLProjectWriter::WriteAssignment(int taskUid, const CResource* resource, const COleDateTime& start,
                                        const COleDateTime& finish)
{
    // One number is taken per call and used for both the assignment and its time data, which must
    // agree.
    const int uid = m_nextAssignmentId++;
    OpenElement("Assignment");
    WriteIntElement("UID", uid);
    WriteIntElement("TaskUID", taskUid);
    WriteIntElement("ResourceUID", resource->GetId());
    WriteDateTime("Finish", finish);
    WriteDateTime("Start", start);
    WriteDateTime("Stop", start);
    WriteDateTime("Resume", start);
    OpenElement("TimephasedData");
    WriteIntElement("Type", 1);
    WriteIntElement("UID", uid);
    WriteDateTime("Start", start);
    WriteDateTime("Finish", finish);
    WriteIntElement("Unit", 2);
    WriteElement("Value", "PT0H0M17.28S");
    CloseElement("TimephasedData");
    CloseElement("Assignment");
}

void CXMLProjectWriter::WritePageAssignments(const CBreakdownPage* page, const COleDateTime& start,
                                             const COleDateTime& finish)
{
    // The set and the locations it stands in, innermost first.
    if (const CSetResource* set = page->GetSet()) {
        // A set in a room that belongs to a house yields three assignments for the page: set,
        // room, house. The depth limit ends the climb should the parent links ever form a loop.
        WriteAssignment(page->GetId(), set, start, finish);
        int depth = 0;
        for (const CLocationResource* place = set->GetParent(); place && depth < 1000; place = place->GetParent(), ++depth)
            WriteAssignment(page->GetId(), place, start, finish);
    }
    const int count = m_doc->GetCategoryNames().GetSize();
    // Matches by category only, so resources come out in the page's own order within each
    // category.
    auto writeCategory = [&](int category) {
        for (CElement* element : page->GetResources())
            if (const CResource* resource = AsResource(element); resource && resource->GetCategory() == category)
                WriteAssignment(page->GetId(), resource, start, finish);
    };
    writeCategory(CAT_CAST);
    // Sets and locations are left out here because they were written from the page's set above.
    // The upper bound covers the predefined categories even when the document names fewer.
    for (int c = 0; c < std::max(count, int(CAT_PREDEFINED)); ++c)
        if (c < CAT_LOCATION || c > CAT_CAST)
            writeCategory(c);
}

void CXMLProjectWriter::WriteAssignments()
{
    if (m_doc->GetBreakdownPageList().CountOfType(ET_BREAKDOWN_PAGE) == 0) {
        WriteElement("Assignments", nullptr);
        return;
    }
    // With a largest task id of 40 the first assignment is 41, so no assignment shares a number
    // with a task.
    m_nextAssignmentId = m_largestTaskId + 1;
    OpenElement("Assignments");
    for (CElement* element : m_doc->GetUnitList()) {
        auto* unit = static_cast<CUnit*>(element);
        if (!PrepareUnit(unit))
            continue;
        // Travel days get no assignments. The hours must match those WriteTasks gives a page, or
        // the assignment would not cover its task.
        WalkShootDays(*unit, [&](CElement* entry, int, const COleDateTime& date) {
            if (entry->GetType() == ET_BREAKDOWN_PAGE)
                WritePageAssignments(static_cast<const CBreakdownPage*>(entry), AtHour(date, 8), AtHour(date, 10));
        });
        unit->FreeCalendar();
    }
    CloseElement("Assignments");
}
