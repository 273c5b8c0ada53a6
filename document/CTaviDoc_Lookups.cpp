// The production questions that schedules, sheets and reports ask of the document, and
// the texts it composes from its elements.
#include "document/CTaviDoc.h"

#include "common/CAppSettings.h"
#include "common/CWinAppEx.h"
#include "budget/CBudget.h"
#include "budget/CBudgetAcct.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetParentAcct.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "platform/base/MulDiv.h"
#include "production/ResourceCategories.h"

#include <algorithm>
#include <vector>

// Goes from the header to its breakdown page and from there to the page's set. Both steps pass
// null through, so a null header, or one with no page or no set, gives null.
CSetResource* CTaviDoc::GetSceneSet(const CParagraph* sceneHeader) const
{
    return GetPageSet(GetBreakdownPage(sceneHeader));
}

// Tries the direct paragraph-to-unit map first, then falls back to searching every unit's schedule
// for the scene's breakdown page. In the fallback the first unit in m_units order that holds the
// page wins.
CUnit* CTaviDoc::GetSceneUnit(const CParagraph* sceneHeader) const
{
    if (!sceneHeader)
        return nullptr;
    CElement* unit = nullptr;
    // The map stores plain elements, so the type is checked before the cast; an entry of another
    // type falls through to the schedule search.
    if (m_paraToUnit.Lookup(sceneHeader, unit) && unit && unit->GetType() == ET_UNIT)
        return static_cast<CUnit*>(unit);
    const CBreakdownPage* page = GetBreakdownPage(sceneHeader);
    if (!page)
        return nullptr;
    for (CElement* e : m_units)
        if (static_cast<CUnit*>(e)->GetSchedule().FindNode(page))
            return static_cast<CUnit*>(e);
    return nullptr;
}

// A breakdown page is looked up as itself in the schedules, while any other mapped element is
// answered through its paragraph by GetSceneUnit. The ELF_MAPPED test must come first, because the
// cast to CMappedElement below relies on it.
CUnit* CTaviDoc::GetElementUnit(const CElement* element) const
{
    if (!element || !element->HasFlag(ELF_MAPPED))
        return nullptr;
    if (element->GetType() == ET_BREAKDOWN_PAGE) {
        for (CElement* e : m_units)
            if (static_cast<CUnit*>(e)->GetSchedule().FindNode(element))
                return static_cast<CUnit*>(e);
        return nullptr;
    }
    return GetSceneUnit(static_cast<const CMappedElement*>(element)->GetParagraph());
}

namespace {

// Schedules hold dividers as well as breakdown pages, so a schedule with nothing but dividers does
// not count as having work in it.
bool HasScheduledPage(const CUnit& unit)
{
    for (CElement* e : unit.GetSchedule())
        if (e->GetType() == ET_BREAKDOWN_PAGE)
            return true;
    return false;
}

} // namespace

// True when at least one unit has a scheduled page and every such unit also has an end-of-day
// divider. Units without pages are passed over, and a document where no unit has pages gives
// false.
bool CTaviDoc::AreSchedulesPrepared() const
{
    bool any = false;
    for (CElement* e : m_units) {
        const CUnit& unit = *static_cast<CUnit*>(e);
        if (!HasScheduledPage(unit))
            continue;
        any = true;
        bool divider = false;
        for (CElement* s : unit.GetSchedule())
            divider = divider || s->GetType() == ET_END_OF_DAY;
        if (!divider)
            return false;
    }
    return any;
}

// A negative category asks for units with any breakdown page scheduled; zero or above asks for
// that category alone.
int CTaviDoc::CountUnitsScheduling(int category) const
{
    int count = 0;
    for (CElement* e : m_units) {
        const CUnit& unit = *static_cast<CUnit*>(e);
        count += category < 0 ? HasScheduledPage(unit) : unit.HasCategoryScheduled(category);
    }
    return count;
}

// With a null unit the whole document is counted; otherwise only the resources scheduled in that
// unit.
int CTaviDoc::CountResourcesInCategory(int category, const CUnit* unit) const
{
    int count = 0;
    for (CElement* e : m_resources) {
        const auto* resource = static_cast<const CResource*>(e);
        if (resource->IsInCategory(category) && (!unit || unit->IsResourceScheduled(resource)))
            ++count;
    }
    return count;
}

// ---- lengths

namespace {

// Zero and negative values both print as "0.0". One decimal is kept, so 2.5 with the suffix reads
// "2.5 mins" or "2.5 pgs".
CString FormatLength(double value, bool minutes, bool suffix)
{
    CString text = value > 0 ? CString::Formatted("%.1f", value) : CString("0.0");
    if (suffix)
        text += minutes ? " mins" : " pgs";
    return text;
}

} // namespace

// Adds up the breakdown pages from first to last, both included, in milliseconds or hundredths of
// a page depending on ScnMins. The sum stays whole and is converted once at the end, so rounding
// does not build up: scenes of 150 and 80 hundredths make 230, shown as 2.3. Dividers in the range
// add nothing.
CString CTaviDoc::FormatRangeLength(const ELEMENT_NODE* first, const ELEMENT_NODE* last, bool suffix) const
{
    const bool minutes = g_Settings.ScnMins != 0;
    long long sum = 0;
    for (const ELEMENT_NODE* n = first; n; n = n->next) {
        if (n->element && n->element->GetType() == ET_BREAKDOWN_PAGE) {
            const CParagraph* scene = static_cast<const CBreakdownPage*>(n->element)->GetParagraph();
            sum += minutes ? GetSectionDuration(scene) : m_print.GetScenePercentOfPage(scene);
        }
        // The last node is tested after its length was added, which keeps it in the sum. A
        // following node without an element also ends the walk, so a null last means up to the end
        // of the list.
        if (n == last || !n->next || !n->next->element)
            break;
    }
    return FormatLength(minutes ? sum / 60000.0 : sum / 100.0, minutes, suffix);
}

// Gives minutes whatever ScnMins says, and without a suffix: 90000 ms reads "1.5".
CString CTaviDoc::FormatSectionMinutes(const CParagraph* para) const
{
    if (!para)
        return CString();
    return FormatLength(GetSectionDuration(para) / 60000.0, true, false);
}

// Measures a single element in the unit that ScnMins selects, with the same divisors as
// FormatRangeLength, so the length of one scene and that of a range can be compared.
CString CTaviDoc::FormatElementLength(const CElement* element, bool suffix) const
{
    if (!element)
        return CString();
    const bool minutes = g_Settings.ScnMins != 0;
    const CParagraph* scene =
        element->HasFlag(ELF_MAPPED) ? static_cast<const CMappedElement*>(element)->GetParagraph() : nullptr;
    const double value = minutes ? GetSectionDuration(scene) / 60000.0 : m_print.GetScenePercentOfPage(scene) / 100.0;
    return FormatLength(value, minutes, suffix);
}

// ---- cast, scenes, quantities

int CTaviDoc::GetCastNumber(const CElement* character) const
{
    if (!character || character->GetType() != ET_CHARACTER)
        return 0;
    // The cast number is not stored: it is the 1-based place among the characters of m_resources,
    // other resources being skipped. With a character, a prop and a character, the second
    // character is 2. Reordering the list therefore renumbers the cast. A character not in the
    // list gives 0.
    int n = 0;
    for (CElement* e : m_resources) {
        if (e->GetType() != ET_CHARACTER)
            continue;
        ++n;
        if (e == character)
            return n;
    }
    return 0;
}

// Counts characters exactly as GetCastNumber does, including those not on the page, so both give a
// character the same number. The two must change together. The numbers come out in ascending
// order, such as "1, 4".
CString CTaviDoc::FormatCastNumbers(const CBreakdownPage* page) const
{
    if (!page)
        return CString();
    std::vector<int> numbers;
    int n = 0;
    for (CElement* e : m_resources) {
        if (e->GetType() != ET_CHARACTER)
            continue;
        ++n;
        if (page->HasResource(static_cast<const CResource*>(e)))
            numbers.push_back(n);
    }
    CString text;
    for (int number : numbers) {
        if (!text.IsEmpty())
            text += ", ";
        text.AppendFormat("%d", number);
    }
    return text;
}

// Walks the script in order and folds neighbouring listed scenes into runs. If the resource is in
// scenes 3, 5, 6 and 7 but not in 4, scene 4 closes the run of 3 and the result is "3, 5-7". With
// a unit given, scenes missing from its schedule break a run too.
CString CTaviDoc::FormatSceneList(const CElement* resource, const CUnit* unit) const
{
    const bool revised = IsRevisedDraft();
    CString text, runFirst, runLast;
    // Writes the open run, if there is one, and clears it. A run of one scene gets no dash, and a
    // call with no open run does nothing, so it may be called for each unlisted scene in a row.
    auto closeRun = [&] {
        if (runFirst.IsEmpty())
            return;
        if (!text.IsEmpty())
            text += ", ";
        text += runFirst;
        if (!runLast.IsEmpty() && runLast != runFirst)
            text += "-" + runLast;
        runFirst.Empty();
        runLast.Empty();
    };
    const CBreakdownPage* page = nullptr;
    // The page is kept from the last scene header, so a later paragraph that has a scene record
    // but is not itself a scene header is judged by the page above it. Paragraphs without a record
    // neither extend nor break a run.
    for (const CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        if (p->GetType() == PT_SCENE)
            page = GetBreakdownPage(p);
        if (!p->HasSceneRecord())
            continue;
        const bool listed = page && page->HasResource(static_cast<const CResource*>(resource)) &&
                            (!unit || unit->GetSchedule().FindNode(page));
        if (!listed) {
            closeRun();
            continue;
        }
        runLast = p->GetSceneNumber(revised);
        if (runFirst.IsEmpty())
            runFirst = runLast;
    }
    // A run that reaches the end of the script has no unlisted scene after it to close it.
    closeRun();
    return text;
}

// The first 17 categories have fixed codes, indexed by category, so the table order must match the
// category values. Those from CAT_PREDEFINED up to CAT_MAX get "C" and the category less 19.
// Anything outside both ranges gives an empty string.
CString CTaviDoc::GetCategoryCode(int category)
{
    static const char* const kCodes[17] = {"P",  "D",  "S",  "V",  "A",  "W",  "H",  "M", "SE",
                                           "MC", "SX", "OX", "FX", "SI", "XA", "XB", "XS"};
    if (category >= 0 && category < 17)
        return kCodes[category];
    if (category >= CAT_PREDEFINED && category < CAT_MAX)
        return CString::Formatted("C%d", category - 19);
    return CString();
}

// The largest count on any single breakdown page: 2, 5 and 3 give 5, where GetTotalSceneQuantity
// gives 10. Locations, sets and cast answer 1 without looking at the pages, even when they are on
// none.
int CTaviDoc::GetMaxSceneQuantity(const CElement* resource) const
{
    if (!resource)
        return 0;
    const int category = static_cast<const CResource*>(resource)->GetCategory();
    if (category == CAT_LOCATION || category == CAT_SET || category == CAT_CAST)
        return 1;
    int most = 0;
    for (CElement* e : m_breakdownPages)
        most = std::max(most, static_cast<CBreakdownPage*>(e)->GetResourceCount(static_cast<const CResource*>(resource)));
    return most;
}

int CTaviDoc::GetTotalSceneQuantity(const CElement* resource) const
{
    int total = 0;
    for (CElement* e : m_breakdownPages)
        total += static_cast<CBreakdownPage*>(e)->GetResourceCount(static_cast<const CResource*>(resource));
    return total;
}

// Each heading is parsed with the flags that the one before it returned, so the scenes must be
// visited in script order. A scene without a breakdown page is skipped and the flags pass over it
// unchanged.
void CTaviDoc::RefreshSceneHeadingFlags()
{
    WORD flags = 0;
    for (const CParagraph* p = GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetType() == PT_SCENE)
            if (CBreakdownPage* page = GetBreakdownPage(p))
                flags = page->ParseSceneHeading(flags);
}

// Matches by paragraph rather than by element, so a breakdown page gets the same 1-based ordinal
// as the scene detail that shares its header. Unmapped elements and paragraphs without a scene
// detail give 0.
int CTaviDoc::GetDetailOrdinal(const CElement* element) const
{
    if (!element || !element->HasFlag(ELF_MAPPED))
        return 0;
    const CParagraph* para = static_cast<const CMappedElement*>(element)->GetParagraph();
    int n = 0;
    for (CElement* e : m_scriptOrder) {
        if (e->GetType() != ET_SCENE_DETAIL)
            continue;
        ++n;
        if (static_cast<CMappedElement*>(e)->GetParagraph() == para)
            return n;
    }
    return 0;
}

// Climbs from the parent to the topmost ancestor. A location that has no parent gives null, not
// itself, so a caller must read null as "already at the top" as well as "not a location".
CElement* CTaviDoc::GetRootLocation(const CElement* location) const
{
    if (!location || (location->GetType() != ET_LOCATION && location->GetType() != ET_SET))
        return nullptr;
    CLocationResource* root = static_cast<const CLocationResource*>(location)->GetParent();
    while (root && root->GetParent())
        root = root->GetParent();
    return root;
}

// Joins the unit's own name with the descriptions of the unit accounts on the budget's top level,
// as in "A+B". Without a budget or a top level the plain name is returned.
CString CTaviDoc::GetUnitDisplayName(const CUnit* unit) const
{
    if (!unit)
        return CString();
    CString name = unit->GetName();
    if (const CBudget* budget = unit->GetBudget())
        if (const CBudgetAcctList* top = budget->GetTopLevel())
            for (CBudgetAcct* a = top->GetFirst(); a; a = top->GetNext(a))
                if (a->GetType() == CBudgetAcct::TYPE_UNIT)
                    name += "+" + a->GetDescription();
    return name;
}

// Takes the steps that directly follow the scene's detail in script order and, for each, the name
// of the nearest chronology divider before it. Several steps under one divider add its name once.
CString CTaviDoc::GetSceneSections(const CElement* element) const
{
    const CParagraph* para =
        element && element->HasFlag(ELF_MAPPED) ? static_cast<const CMappedElement*>(element)->GetParagraph() : nullptr;
    const CElement* detail = GetParaElement(para);
    const ELEMENT_NODE* node = detail ? m_scriptOrder.FindNode(detail) : nullptr;
    CString text;
    for (node = node ? m_scriptOrder.GetNextNode(node) : nullptr; node && node->element->GetType() == ET_STEP;
         node = m_scriptOrder.GetNextNode(node)) {
        // Walks back from the step's place in the chronology. A step that is not in the
        // chronology, or stands before its first divider, ends with null and adds nothing.
        const ELEMENT_NODE* at = m_chrono.FindNode(node->element);
        while (at && at->element->GetType() != ET_CHRONO_DIVIDER)
            at = m_chrono.GetPrevNode(at);
        if (!at)
            continue;
        const CString name = at->element->GetName();
        if (name.IsEmpty() || text.Find(name) >= 0)
            continue;
        if (!text.IsEmpty())
            text += ", ";
        text += name;
    }
    return text;
}

// ---- call date

void CTaviDoc::EnsureCallDate()
{
    // A valid date is kept, so a date already chosen is not moved by later changes to the
    // schedule.
    if (m_callSheetDate.GetStatus() == COleDateTime::valid)
        return;
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // Adding 20 hours and later dropping the time moves to tomorrow from 4:00 in the morning on:
    // 03:00 becomes 23:00 of the same day, 05:00 becomes 01:00 of the next.
    COleDateTime date = now + COleDateTimeSpan(0, 20, 0, 0);
    bool any = false;
    COleDateTime earliest, latest;
    for (CElement* e : m_units) {
        CUnit& unit = *static_cast<CUnit*>(e);
        if (!HasScheduledPage(unit) || !unit.ComputeDays())
            continue;
        const COleDateTime start = DateOnly(unit.GetStartDate());
        // The last day is inclusive here: a start on the 10th with a length of 5 ends on the 14th.
        const COleDateTime end = AddDays(start, unit.GetCalendarLength() - 1);
        if (!any || start < earliest)
            earliest = start;
        if (!any || end > latest)
            latest = end;
        any = true;
    }
    date = DateOnly(date);
    // A date outside the span of all scheduled units falls back to the first day of the earliest
    // one.
    if (any && (date < earliest || date > latest))
        date = earliest;
    // Moves past days off, but by 90 days at most, so a calendar with nothing but days off cannot
    // keep the loop running.
    for (int i = 0; i < 90 && m_daysOff.IsDayOff(date); ++i)
        date = AddDays(date, 1);
    m_callSheetDate = date;
}

// ---- report fonts

void CTaviDoc::GetReportFont(int kind, int subtype, CString& face, int& size) const
{
    // The defaults are set before the application is asked for, so the caller has a usable face
    // and size even when there is none. They also serve as the fallback for profile entries that
    // do not exist.
    const bool story = kind == 4 || kind == 10;
    face = story ? "Times New Roman" : "Arial";
    size = story ? 9 : kind == 2 ? 7 : 8;
    CWinAppEx* app = GetWinAppEx();
    if (!app)
        return;
    const CString key = ReportProfileKey(kind, subtype);
    face = app->GetProfileString("Settings", "ReportFace" + key, face);
    const int stored = app->GetProfileInt("Settings", "ReportPoint" + key, size);
    // A stored size outside 5 to 16 is limited and written back, so a stored 40 becomes 16 in the
    // profile too.
    size = std::clamp(stored, 5, 16);
    if (size != stored)
        app->WriteProfileInt("Settings", "ReportPoint" + key, size);
}

// Uses the same key as GetReportFont, or the choice would not be found again. The size is stored
// as given; the limits are applied on reading.
void CTaviDoc::SaveReportFont(int kind, int subtype, const CString& face, int size) const
{
    if (CWinAppEx* app = GetWinAppEx()) {
        const CString key = ReportProfileKey(kind, subtype);
        app->WriteProfileString("Settings", "ReportFace" + key, face);
        app->WriteProfileInt("Settings", "ReportPoint" + key, size);
    }
}

// ---- schedule range and nearby quantities

bool CTaviDoc::GetScheduleDateRange(COleDateTime& first, COleDateTime& last)
{
    // The end is the day after the last one, unlike in EnsureCallDate: a start on the 10th with a
    // length of 5 ends on the 15th. GetScheduleDaySpan relies on this to get 5 from the
    // difference.
    bool found = false;
    for (CElement* e : m_units) {
        auto* unit = static_cast<CUnit*>(e);
        if (!unit->GetSchedule().CountOfType(ET_BREAKDOWN_PAGE))
            continue;
        const COleDateTime start = unit->GetStartDate();
        const COleDateTime end = AddDays(start, unit->GetCalendarLength());
        if (!found || start < first)
            first = start;
        if (!found || end > last)
            last = end;
        found = true;
    }
    // With units but no scheduled page, both dates become the first unit's start and the result is
    // still false. With no units the caller's dates are left untouched.
    if (!found && m_units.GetCount())
        first = last = static_cast<CUnit*>(m_units.GetElementAt(0))->GetStartDate();
    return found;
}

int CTaviDoc::GetScheduleDaySpan()
{
    COleDateTime first, last;
    return GetScheduleDateRange(first, last) ? DaysBetween(first, last) : 0;
}

// Proposes a quantity from the nearest other scene that uses the resource, searching outwards from
// the current scene in both directions. The answer is 1 when the name is unknown or not a plain
// resource, when there is no current scene with a page, or when no other scene has a quantity.
int CTaviDoc::GetResourceQuantityNearCaret(const CString& name) const
{
    const CElement* resource = nullptr;
    for (const CElement* e : m_resources)
        if (e->GetName().CompareNoCase(name) == 0) {
            resource = e;
            break;
        }
    if (!resource || resource->GetType() != ET_RESOURCE || !m_curScene || !GetBreakdownPage(m_curScene))
        return 1;
    // A missing page, a missing resource and a quantity of zero all give 0, which the search below
    // takes as "keep looking".
    auto quantity = [&](const CParagraph* scene) {
        const CBreakdownPage* page = GetBreakdownPage(scene);
        const ELEMENT_NODE* node = page ? page->GetResources().FindNode(resource) : nullptr;
        return node ? int(node->value) : 0;
    };
    // The list's sentinel ends the walk just as null does, so neither direction can run round the
    // list.
    auto step = [](const CParagraph* p, bool forward) {
        for (p = forward ? p->GetNext() : p->GetPrev(); p && p->GetType() != PT_SENTINEL;
             p = forward ? p->GetNext() : p->GetPrev())
            if (p->GetType() == PT_SCENE)
                return p;
        return static_cast<const CParagraph*>(nullptr);
    };
    const CParagraph* before = step(m_curScene, false);
    const CParagraph* after = step(m_curScene, true);
    // Each round tries one scene before and then one after, so at equal distance the earlier scene
    // wins. From scene 5, with the resource in 3 and 6, the order is 4, 6 and the answer comes
    // from 6. When one side runs out the other goes on alone.
    while (before || after) {
        if (before) {
            if (const int q = quantity(before))
                return q;
            before = step(before, false);
        }
        if (after) {
            if (const int q = quantity(after))
                return q;
            after = step(after, true);
        }
    }
    return 1;
}

// Several scenes may share a set; the first in script order is returned.
CParagraph* CTaviDoc::FindSceneOfSet(const CElement* set) const
{
    if (!set)
        return nullptr;
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetType() == PT_SCENE && GetSceneSet(p) == set)
            return p;
    return nullptr;
}

// Ignores case and returns the index into m_categories, with -1 for an empty or unknown name.
int CTaviDoc::FindCategoryIndex(const CString& name) const
{
    if (name.IsEmpty())
        return -1;
    for (int i = 0; i < m_categories.GetSize(); i++)
        if (m_categories[i].CompareNoCase(name) == 0)
            return i;
    return -1;
}

// ---- relation weights from shared scenes

void CTaviDoc::CountSharedScenes(const CElement* resource)
{
    // workValue is a scratch counter on each character. It is cleared here, counted up below and
    // read afterwards by AddRelationWeights, so nothing else may use it between the two calls.
    m_resources.SetCategoryField(CAT_CAST, &RESOURCE_INFO::workValue, 0);
    int highest = 0;
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        const CBreakdownPage* page = p->GetType() == PT_SCENE ? GetBreakdownPage(p) : nullptr;
        if (!page || !page->GetResources().FindNode(resource))
            continue;
        for (CElement* e : page->GetResources())
            if (e->GetType() == ET_CHARACTER)
                highest = std::max(highest, ++static_cast<CResource*>(e)->Info().workValue);
    }
    // Counts above 5 are scaled so that the highest becomes 5: with a highest of 10, a count of 4
    // becomes 2. Smaller results stay as counted.
    if (highest > 5)
        for (CElement* e : m_resources)
            if (e->GetType() == ET_CHARACTER) {
                int& mark = static_cast<CResource*>(e)->Info().workValue;
                mark = MulDiv(5, mark, highest);
            }
}

// Needs the counts that CountSharedScenes left in workValue. Each pair of characters is visited in
// both orders, and each visit carries half of the weight through the 2 in the divisor: counts of 4
// and 2 with 3/1 add 2 * 3 / 2 = 3 each way. Characters with a count of zero take no part.
void CTaviDoc::AddRelationWeights(int numerator, int denominator)
{
    if (denominator == 0)
        return;
    for (CElement* a : m_resources) {
        const int countA = a->GetType() == ET_CHARACTER ? static_cast<CResource*>(a)->Info().workValue : 0;
        if (countA <= 0)
            continue;
        for (CElement* b : m_resources) {
            const int countB = b != a && b->GetType() == ET_CHARACTER ? static_cast<CResource*>(b)->Info().workValue : 0;
            if (countB > 0)
                static_cast<CCharacterResource*>(a)->AddRelationWeight(
                    static_cast<CCharacterResource*>(b), MulDiv(std::min(countA, countB), numerator, 2 * denominator));
        }
    }
}

// Looks for an exact name first and only then for a name that contains the word. Locations and
// sets are left out of both passes.
CResource* CTaviDoc::FindResourceByWord(const CString& word) const
{
    CString key = word;
    // Cuts a possessive or contraction, so "Anna's" is looked up as "Anna". A word that begins
    // with the apostrophe leaves nothing and finds nothing.
    const int apostrophe = key.Find('\'');
    if (apostrophe >= 0)
        key = key.Left(apostrophe);
    if (key.IsEmpty())
        return nullptr;
    key.MakeUpper();
    for (CElement* e : m_resources) {
        auto* resource = static_cast<CResource*>(e);
        if (e->GetType() == ET_LOCATION || e->GetType() == ET_SET)
            continue;
        if (e->GetType() == ET_CHARACTER ? static_cast<CCharacterResource*>(e)->MatchesName(key)
                                         : resource->GetName().CompareNoCase(key) == 0)
            return resource;
    }
    // Words under four letters would turn up inside too many names, so they only match exactly.
    if (key.GetLength() < 4)
        return nullptr;
    CResource* best = nullptr;
    for (CElement* e : m_resources) {
        auto* resource = static_cast<CResource*>(e);
        if (e->GetType() == ET_LOCATION || e->GetType() == ET_SET)
            continue;
        CString name = resource->GetName();
        name.MakeUpper();
        // The shortest containing name is the closest match: for LAMP, LAMPSHADE with 9 letters
        // beats FLOOR LAMP with 10. At equal length the earlier resource stays.
        if (name.Find(key) >= 0 && (!best || name.GetLength() < best->GetName().GetLength()))
            best = resource;
    }
    return best;
}

CString CTaviDoc::GetPageSynopsis(const CBreakdownPage* page) const
{
    if (!page)
        return CString();
    CString text = page->GetName(PF_SYNOPSIS);
    const CString sections = GetSceneSections(page);
    if (!sections.IsEmpty()) {
        // A divider's name that the synopsis already holds is not repeated.
        CString names;
        // Splits the list that GetSceneSections joined, so the separator must be the same ", " in
        // both. For "One, Two" the parts start at 0 and 5, and the next start of 10 is past the
        // length of 8 and ends the loop.
        int start = 0;
        while (start <= sections.GetLength()) {
            int end = sections.Find(", ", start);
            if (end < 0)
                end = sections.GetLength();
            const CString name = sections.Mid(start, end - start);
            if (!name.IsEmpty() && text.Find(name) < 0)
                names += (names.IsEmpty() ? "" : ", ") + name;
            start = end + 2;
        }
        if (!names.IsEmpty())
            text += " (" + names + ")";
    }
    return text;
}

// A category without a name is not shown. Below CAT_PREDEFINED the ShowOnStrip setting decides,
// with the index checked against 17 before the array is read; from CAT_PREDEFINED on, having a
// name is enough.
bool CTaviDoc::IsShownOnStrips(int category) const
{
    if (GetCategoryName(category).IsEmpty())
        return false;
    if (category < CAT_PREDEFINED)
        return category < 17 && g_Settings.ShowOnStrip[category] != 0;
    return true;
}
