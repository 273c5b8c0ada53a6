/*
 * Keeps one unit's shooting schedule as a list of breakdown pages and day dividers, and answers
 * which pages and resources fall on which day. ComputeDays turns the list, the start date and the
 * days off into a calendar and writes the day numbers back into the pages. InputSignature records
 * what that result was built from, so EnsureDays can tell when it must be rebuilt. Date queries
 * run through EnsureDays, then GetDayRange, then ForEachPage over the nodes found. Stored
 * schedules and their start dates sit in two parallel vectors that have to change together. The
 * stored form refers to pages by index, not by content.
 */
#include "production/CUnit.h"

#include "budget/CBudget.h"
#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "common/TextHelpers.h"
#include "platform/base/CArchive.h"
#include "platform/base/Exceptions.h"
#include "production/CBreakdownPage.h"
#include "production/CDaysOff.h"
#include "production/CLocationResource.h"
#include "production/CResource.h"
#include "story/CDivider.h"

#include <functional>

namespace {

bool IsDivider(const CElement* e) { return e->GetType() == ET_END_OF_DAY || e->GetType() == ET_TRAVEL_DAY; }

// A schedule in the layout of a list stored against its owner (name, list value, count,
// per node the owner index, DWORD and WORD). Dividers belong to no owner list; they are
// written as the negative of their type code instead of -1, so that saving keeps them.
void SerializeSchedule(CArchive& ar, CElementList& list, CElementList& owner)
{
    const CElementIndex& ownerIndex = owner.GetIndex();
    if (ar.IsStoring()) {
        ar << list.GetName() << DWORD(list.GetListValue()) << DWORD(list.GetCount());
        for (ELEMENT_NODE* n = list.GetNextNode(); n; n = list.GetNextNode(n)) {
            const int in = ownerIndex.IndexOf(n->element);
            // A page in the owner list is written as its index, so the fourth page becomes 3. An
            // element that is neither in that list nor a divider becomes -1, which matches no
            // divider code on reading.
            const int at = in >= 0 ? in : IsDivider(n->element) ? -int(n->element->GetType()) : -1;
            ar << at << n->value << n->wordValue;
        }
        return;
    }
    list.Clear();
    CString name;
    DWORD value, count;
    ar >> name >> value >> count;
    list.SetName(name);
    list.SetListValue(int(value));
    // Each node takes 10 bytes: an int, a DWORD and a WORD. Checking the count against the
    // remaining data first keeps a damaged count from driving the loop.
    ar.CheckAvailable(count, 10);
    for (DWORD i = 0; i < count; i++) {
        int at;
        DWORD nodeValue;
        WORD wordValue;
        ar >> at >> nodeValue >> wordValue;
        ELEMENT_NODE* node = nullptr;
        // The index is resolved at once, so the owner list must already hold its pages when a
        // schedule is read. The type check keeps any other element out of the page branch.
        if (CElement* page = ownerIndex.At(at); page && page->GetType() == ET_BREAKDOWN_PAGE) {
            CElement::CheckRoomForListRef(ar, page);
            node = list.AddElement(page);
        } else if (at == -int(ET_END_OF_DAY) || at == -int(ET_TRAVEL_DAY)) {
            // Dividers are not shared through an owner list, so each one is created anew from its
            // negated type code. The unique_ptr frees it if AddElement throws.
            auto divider = std::make_unique<CDivider>(BYTE(-at));
            node = list.AddElement(divider.get());
            divider.release(); // the schedule holds it now
        }
        // The entry's three values have already been read, so skipping it leaves the archive at
        // the start of the next entry; the loaded list is then shorter than count.
        if (!node)
            continue;
        node->value = nodeValue;
        node->wordValue = wordValue;
    }
}

const CDaysOff& NoDaysOff()
{
    // Static because DaysOff returns a reference, which has to outlive the call when the unit has
    // no document.
    static const CDaysOff none;
    return none;
}

} // namespace

// Sets up the unit type and the budget that IsCorrupt later insists on. The document may be null,
// which is why the methods that use it test it first.
CUnit::CUnit(IUnitDocument* doc) : m_doc(doc), m_startDate(DateOnly(COleDateTime::GetCurrentTime()))
{
    SetType(ET_UNIT);
    m_budget = std::make_unique<CBudget>(this, doc);
}

// The budget goes first: deactivating it frees the resources' days through this unit.
CUnit::~CUnit() { m_budget.reset(); }

// Swaps budgets and passes the old one to the caller, carrying the active state over. The old
// budget is deactivated while it is still the unit's own and before the new one is activated; in
// the other order its clean-up would free the resource days the new budget had just built.
std::unique_ptr<CBudget> CUnit::SetBudget(std::unique_ptr<CBudget> budget)
{
    const bool wasActive = m_budget && m_budget->IsActive();
    if (wasActive)
        m_budget->Deactivate();
    std::unique_ptr<CBudget> old = std::move(m_budget);
    m_budget = std::move(budget);
    if (wasActive && m_budget)
        m_budget->Activate();
    return old;
}

// Reads the calendar as it stands without calling EnsureDays, so the figures are only as current
// as the last computation.
BUDGET_DAYS CUnit::GetBudgetDays() const
{
    const CDood& calendar = m_calendar.GetDood();
    BUDGET_DAYS days;
    days.studio = calendar.GetStudioDays();
    days.location = calendar.GetLocationDays();
    days.holidays = calendar.GetHolidays();
    days.travel = calendar.GetTravelDays();
    days.span = calendar.GetLength();
    return days;
}

void CUnit::BuildResourceDays()
{
    if (!m_doc)
        return;
    // The calendar must be current before its length is taken, because that length sizes every
    // working day-out-of-days created below.
    EnsureDays();
    const int span = m_calendar.GetLength();
    for (CElement* e : m_doc->GetResourceList()) {
        // The document's list may hold other element kinds; this range test is what makes the cast
        // to CResource valid.
        if (e->GetType() < ET_RESOURCE || e->GetType() > ET_CHARACTER)
            continue;
        auto* resource = static_cast<CResource*>(e);
        // CreateDood has to come first, since the next line dereferences the working record it
        // makes.
        resource->CreateDood(span);
        resource->BuildDood(*this, *resource->GetWorkingDood());
    }
}

void CUnit::FreeResourceDays()
{
    if (m_doc)
        for (CElement* e : m_doc->GetResourceList())
            if (e->GetType() >= ET_RESOURCE && e->GetType() <= ET_CHARACTER)
                static_cast<CResource*>(e)->DeleteDood();
    FreeCalendar();
}

const CDaysOff& CUnit::DaysOff() const { return m_doc ? m_doc->GetDaysOff() : NoDaysOff(); }

void CUnit::SetStartDate(const COleDateTime& date)
{
    // The time of day is cut off because days are counted as whole offsets from this date.
    m_startDate = DateOnly(date);
    InvalidateCalendar();
}

void CUnit::SetName(int field, const CString& text)
{
    // The unit's own text fields are consecutive and index m_texts from UF_DIRECTOR, so that field
    // lands in slot 0. Any other field goes to the base class.
    if (field >= UF_DIRECTOR && field <= UF_SECOND_AD)
        SetStringCompact(m_texts[field - UF_DIRECTOR], text);
    else
        CElement::SetName(field, text);
}

CString CUnit::GetName(int field) const
{
    if (field >= UF_DIRECTOR && field <= UF_SECOND_AD)
        return m_texts[field - UF_DIRECTOR];
    return CElement::GetName(field);
}

// ---- calendar

std::vector<SCHEDULE_SLOT> CUnit::BuildSlots() const
{
    std::vector<SCHEDULE_SLOT> slots;
    slots.reserve(size_t(m_schedule.GetCount()));
    for (CElement* e : m_schedule) {
        SCHEDULE_SLOT s;
        // The slot keeps a pointer to its element so that ComputeDays and ComputeDaySpans can
        // write their results back to the right page.
        s.element = e;
        if (e->GetType() == ET_BREAKDOWN_PAGE) {
            auto* page = static_cast<CBreakdownPage*>(e);
            s.kind = SLOT_PAGE;
            s.shot = page->IsShot();
            // A page without a set keeps the slot's default locale.
            if (CSetResource* set = page->GetSet())
                s.locale = BYTE(set->GetLocale());
        } else if (e->GetType() == ET_TRAVEL_DAY) {
            s.kind = SLOT_TRAVEL;
        } else if (e->GetType() == ET_END_OF_DAY) {
            s.kind = SLOT_END_OF_DAY;
        } else {
            continue; // nothing else belongs in a schedule; it takes no day
        }
        slots.push_back(s);
    }
    return slots;
}

// Condenses the start date, the days off, the schedule's elements in order and each page's set
// into one number. Every mix step folds in the previous value, so swapping two elements also
// changes the result. Elements and sets are hashed by address, so the value means something only
// while these objects live and must not be stored.
size_t CUnit::InputSignature() const
{
    size_t h = std::hash<double>()(m_startDate.m_dt);
    auto mix = [&h](size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    const CDaysOff& off = DaysOff();
    mix(off.GetMask());
    for (int i = 0; i < off.GetDateCount(); ++i)
        mix(std::hash<double>()(off.GetDate(i).m_dt));
    for (CElement* e : m_schedule) {
        mix(std::hash<const void*>()(e));
        if (e->GetType() == ET_BREAKDOWN_PAGE) {
            const CSetResource* set = static_cast<CBreakdownPage*>(e)->GetSet();
            mix(std::hash<const void*>()(set));
        }
    }
    return h;
}

// Refreshes only the span of each page. The unit's calendar, its signature and the pages' day
// numbers stay as they were.
void CUnit::ComputeDaySpans()
{
    std::vector<SCHEDULE_SLOT> slots = BuildSlots();
    CUnitCalendar::ComputeDaySpans(slots);
    for (const SCHEDULE_SLOT& s : slots)
        if (s.kind == SLOT_PAGE)
            static_cast<CBreakdownPage*>(const_cast<void*>(s.element))->m_daysSpanned = s.span;
}

bool CUnit::ComputeDays()
{
    // Invalidated before the document test, so that a unit without a document is left with no
    // calendar that counts as current.
    m_calendar.Invalidate();
    if (!m_doc)
        return false;
    std::vector<SCHEDULE_SLOT> slots = BuildSlots();
    const bool ok = m_calendar.Compute(m_startDate, DaysOff(), slots);
    for (const SCHEDULE_SLOT& s : slots) {
        if (s.kind != SLOT_PAGE)
            continue;
        auto* page = static_cast<CBreakdownPage*>(const_cast<void*>(s.element));
        page->m_calendarDay = s.calendarDay;
        page->m_shootDay = s.shootDay;
        page->m_daysSpanned = s.span;
    }
    // Taken even when Compute reports failure; EnsureDays compares it with a fresh signature to
    // decide whether to compute again.
    m_calendarSignature = InputSignature();
    return ok;
}

// Works the length out afresh from the schedule instead of reading m_calendar, which gives
// IsCorrupt an independent figure to compare with.
int CUnit::GetCalendarLength() const
{
    return CUnitCalendar::GetCalendarLength(BuildSlots(), CDaysOffWalk(DaysOff(), m_startDate));
}

// Calls f for each page from first to last, both included, passing over dividers. A null first
// means the start of the schedule and a null last means its end, so two nulls cover everything.
// The walk stops early when f returns false. If last does not follow first, the walk runs to the
// end of the list.
template <typename F>
void CUnit::ForEachPage(const ELEMENT_NODE* first, const ELEMENT_NODE* last, F f) const
{
    for (const ELEMENT_NODE* n = first ? first : m_schedule.GetNextNode(); n; n = m_schedule.GetNextNode(n)) {
        if (n->element->GetType() == ET_BREAKDOWN_PAGE && !f(n, static_cast<CBreakdownPage*>(n->element)))
            return;
        if (n == last)
            return;
    }
}

// Finds the first and last page nodes that cover shoot day n, counted from 1. It succeeds only if
// at least one of those pages is still unshot; otherwise both nodes are null. It reads the day
// numbers stored in the pages, so the caller must have the calendar current, as IsDateScheduledFor
// does through EnsureDays.
bool CUnit::GetDayRange(int n, ELEMENT_NODE*& first, ELEMENT_NODE*& last) const
{
    first = last = nullptr;
    bool toShoot = false;
    ForEachPage(nullptr, nullptr, [&](const ELEMENT_NODE* node, CBreakdownPage* page) {
        // m_shootDay counts from 0 while n counts from 1. A page with m_shootDay 2 and a span of 2
        // covers days 3 and 4. Pages with a negative calendar day are passed over.
        if (page->m_calendarDay >= 0 && n >= page->m_shootDay + 1 && n <= page->m_shootDay + page->m_daysSpanned) {
            if (!first)
                first = const_cast<ELEMENT_NODE*>(node);
            last = const_cast<ELEMENT_NODE*>(node);
            toShoot = toShoot || !page->IsShot();
        }
        return true;
    });
    // The nodes are cleared because a null pair would otherwise differ from the result for a day
    // with no pages at all.
    if (!toShoot)
        first = last = nullptr;
    return toShoot;
}

// Counts the dividers before the given one; travel days count as days just like ends of day. The
// first divider is day 1 on the first working date. With a null divider, or one not in the
// schedule, the loop passes them all and the answer is the day after the last.
SHOOT_DAY_INFO CUnit::GetDayOfDivider(const CElement* divider) const
{
    SHOOT_DAY_INFO info;
    int day = 1, i = CDaysOffWalk(DaysOff(), m_startDate).SkipDaysOff(0);
    const CDaysOffWalk walk(DaysOff(), m_startDate);
    for (CElement* e : m_schedule) {
        if (!IsDivider(e))
            continue;
        if (e == divider)
            break;
        ++day;
        // i is an offset in calendar days from the start date. If offsets 1 and 2 are days off,
        // the day after offset 0 falls on offset 3, while the day number rises only from 1 to 2.
        i = walk.SkipDaysOff(i + 1);
    }
    info.day = day;
    info.date = AddDays(m_startDate, i);
    return info;
}

// An element belongs to the day closed by the next end-of-day divider at or after it. Travel
// dividers in between do not end the search, though GetDayOfDivider counts them. With no such
// divider, the answer is the day following the last one.
SHOOT_DAY_INFO CUnit::GetDayOfElement(const CElement* element) const
{
    const ELEMENT_NODE* n = m_schedule.FindNode(element);
    for (; n; n = m_schedule.GetNextNode(n))
        if (n->element->GetType() == ET_END_OF_DAY)
            return GetDayOfDivider(n->element);
    return GetDayOfDivider(nullptr);
}

// A null resource asks for any unshot page on that date.
bool CUnit::IsShootDate(const COleDateTime& date) const { return IsDateScheduledFor(date, nullptr); }

void CUnit::EnsureDays() const
{
    // The signature catches changes that nobody reported through InvalidateCalendar, such as a
    // reordered schedule or a page given another set.
    if (!m_calendar.IsCurrent() || m_calendarSignature != InputSignature())
        const_cast<CUnit*>(this)->ComputeDays();
}

bool CUnit::IsDateScheduledFor(const COleDateTime& date, const CResource* resource) const
{
    // The shoot days come from the calendar, which is derived: it may never have been
    // computed, or the schedule may have changed since.
    EnsureDays();
    const int n = GetShootDayOfDate(date);
    ELEMENT_NODE *first, *last;
    // Success guarantees non-null nodes. This matters because a null first would make the
    // ForEachPage call below start from the beginning of the schedule.
    if (n < 0 || !GetDayRange(n, first, last))
        return false;
    bool found = false;
    ForEachPage(first, last, [&](const ELEMENT_NODE*, CBreakdownPage* page) {
        found = !page->IsShot() && (!resource || page->HasResource(resource));
        return !found;
    });
    return found;
}

// ---- schedule queries

bool CUnit::IsScheduled(const CElement* element) const { return IsInRange(element, nullptr, nullptr); }

bool CUnit::IsResourceScheduled(const CResource* resource) const { return IsResourceInRange(resource, nullptr, nullptr); }

int CUnit::CountPagesUsing(const CResource* resource) const
{
    int count = 0;
    ForEachPage(nullptr, nullptr, [&](const ELEMENT_NODE*, CBreakdownPage* page) {
        count += page->HasResource(resource);
        return true;
    });
    return count;
}

bool CUnit::HasCategoryScheduled(int category) const { return HasCategoryInRange(category, nullptr, nullptr); }

// Compares addresses with pages only, so a divider is not found even when it is in the range.
// Overwriting found on each page works because the walk ends at the first match; the two queries
// that follow use the same pattern.
bool CUnit::IsInRange(const CElement* element, const ELEMENT_NODE* first, const ELEMENT_NODE* last) const
{
    bool found = false;
    ForEachPage(first, last, [&](const ELEMENT_NODE*, CBreakdownPage* page) {
        found = page == element;
        return !found;
    });
    return found;
}

bool CUnit::IsResourceInRange(const CResource* resource, const ELEMENT_NODE* first, const ELEMENT_NODE* last) const
{
    bool found = false;
    ForEachPage(first, last, [&](const ELEMENT_NODE*, CBreakdownPage* page) {
        found = page->HasResource(resource);
        return !found;
    });
    return found;
}

bool CUnit::HasCategoryInRange(int category, const ELEMENT_NODE* first, const ELEMENT_NODE* last) const
{
    bool found = false;
    ForEachPage(first, last, [&](const ELEMENT_NODE*, CBreakdownPage* page) {
        found = page->HasCategory(category);
        return !found;
    });
    return found;
}

// Adds up the resource lists page by page, so a resource on two pages counts twice.
int CUnit::CountResourcesInRange(const ELEMENT_NODE* first, const ELEMENT_NODE* last) const
{
    int count = 0;
    ForEachPage(first, last, [&](const ELEMENT_NODE*, CBreakdownPage* page) {
        count += page->GetResources().GetCount();
        return true;
    });
    return count;
}

int CUnit::GetMaxCountInRange(const CResource* resource, const ELEMENT_NODE* first, const ELEMENT_NODE* last) const
{
    // Here two nulls mean an empty range and give 0, unlike the other range queries, where they
    // mean the whole schedule.
    if (!first && !last)
        return 0;
    int most = 0;
    ForEachPage(first, last, [&](const ELEMENT_NODE*, CBreakdownPage* page) {
        most = std::max(most, page->GetResourceCount(resource));
        return true;
    });
    return most;
}

// Compares the page's set with that of the nearest page before it, ignoring dividers: true when
// the two sets have different parents. It is also true when there is nothing to compare, that is,
// when the page is not scheduled, either page has no set, or no page comes before.
bool CUnit::IsLocationMoveAfter(const CBreakdownPage* page) const
{
    const ELEMENT_NODE* n = m_schedule.FindNode(page);
    const CSetResource* set = page ? page->GetSet() : nullptr;
    if (!n || !set)
        return true;
    for (n = m_schedule.GetPrevNode(n); n; n = m_schedule.GetPrevNode(n)) {
        if (n->element->GetType() != ET_BREAKDOWN_PAGE)
            continue;
        const CSetResource* before = static_cast<CBreakdownPage*>(n->element)->GetSet();
        return !before || before->GetParent() != set->GetParent();
    }
    return true;
}

// ---- stored schedules

void CUnit::StoreSchedule(const CString& name)
{
    auto copy = std::make_unique<CElementList>(name);
    m_schedule.CopyTo(*copy);
    // Set again after the copy, so the stored list ends up with the requested name whatever CopyTo
    // does to it.
    copy->SetName(name);
    m_stored.push_back(std::move(copy));
    m_storedDates.push_back(m_startDate);
}

CElementList* CUnit::GetStoredSchedule(int i) const
{
    return i >= 0 && i < int(m_stored.size()) ? m_stored[size_t(i)].get() : nullptr;
}

COleDateTime CUnit::GetStoredScheduleStartDate(int i) const
{
    return i >= 0 && i < int(m_storedDates.size()) ? m_storedDates[size_t(i)] : COleDateTime();
}

int CUnit::IndexOfStoredSchedule(const CElementList* list) const
{
    for (size_t i = 0; i < m_stored.size(); ++i)
        if (m_stored[i].get() == list)
            return int(i);
    return -1;
}

// Destroys the list, so the caller's pointer is dangling afterwards. A list that is not stored
// here is left alone.
void CUnit::DeleteStoredSchedule(CElementList* list)
{
    const int i = IndexOfStoredSchedule(list);
    if (i < 0)
        return;
    m_stored.erase(m_stored.begin() + i);
    if (i < int(m_storedDates.size()))
        m_storedDates.erase(m_storedDates.begin() + i);
}

void CUnit::RenameStoredSchedule(CElementList* list, const CString& name)
{
    if (IndexOfStoredSchedule(list) >= 0)
        list->SetName(name);
}

bool CUnit::MoveStoredScheduleUp(CElementList* list)
{
    const int i = IndexOfStoredSchedule(list);
    if (i <= 0)
        return false;
    std::swap(m_stored[size_t(i)], m_stored[size_t(i - 1)]);
    // The dates move with their lists; otherwise each schedule would take on its neighbour's start
    // date.
    std::swap(m_storedDates[size_t(i)], m_storedDates[size_t(i - 1)]);
    return true;
}

bool CUnit::MoveStoredScheduleDown(CElementList* list)
{
    const int i = IndexOfStoredSchedule(list);
    if (i < 0 || i + 1 >= int(m_stored.size()))
        return false;
    // Moving a list down is the same as moving the next one up: for position 1 of three, the list
    // at 2 moves up and the two trade places.
    return MoveStoredScheduleUp(m_stored[size_t(i + 1)].get());
}

bool CUnit::IsStoredScheduleName(const CString& name) const
{
    for (const auto& list : m_stored)
        if (list->GetName().CompareNoCase(name) == 0)
            return true;
    return false;
}

// ---- stored form

CElementList& CUnit::PageOwner() const
{
    // Stands in for the page list when there is no document. It is shared by all units and must
    // stay empty, so that no index resolves to a page.
    static CElementList none;
    return m_doc ? m_doc->GetBreakdownPageList() : none;
}

// The order of the fields is the file format, so the storing and loading branches have to change
// together. All stored schedules come first and then all their dates, not in pairs.
void CUnit::Serialize(CArchive& ar)
{
    CElement::Serialize(ar);
    CElementList& owner = PageOwner();
    SerializeSchedule(ar, m_schedule, owner);
    if (ar.IsStoring()) {
        ar << int(m_stored.size());
        for (auto& list : m_stored)
            SerializeSchedule(ar, *list, owner);
        for (const COleDateTime& d : m_storedDates)
            ar << d;
    } else {
        int count;
        // The sign is tested before the count is widened to an unsigned type, where a negative
        // number would turn into a huge one.
        ar >> count;
        if (count < 0)
            ar.ThrowDamage(CArchiveException::badIndex, "stored schedules");
        // Each stored schedule is at least its name and two DWORDs, each date 12 bytes.
        ar.CheckAvailable(ULONGLONG(count), 9 + 12);
        m_stored.clear();
        m_storedDates.clear();
        for (int i = 0; i < count; ++i) {
            auto list = std::make_unique<CElementList>();
            SerializeSchedule(ar, *list, owner);
            m_stored.push_back(std::move(list));
        }
        for (int i = 0; i < count; ++i) {
            COleDateTime d;
            ar >> d;
            m_storedDates.push_back(DateOnly(d));
        }
    }
    SerializeExtensionBlock(ar);
    SerializeBudget(ar);
    if (ar.IsStoring()) {
        for (const CString& t : m_texts)
            ar << t;
        ar << m_startDate << m_topRow[0] << m_topRow[1];
    } else {
        for (CString& t : m_texts)
            ar >> t;
        COleDateTime start;
        ar >> start >> m_topRow[0] >> m_topRow[1];
        m_startDate = DateOnly(start);
        // The start date, the schedule and possibly the pages are new, so any calendar computed
        // earlier no longer applies.
        InvalidateCalendar();
    }
    SerializeExtensionBlock(ar);
}

// The stored form always holds a budget block; the budget reads its extension block by
// the document's file version.
void CUnit::SerializeBudget(CArchive& ar)
{
    if (!m_budget)
        m_budget = std::make_unique<CBudget>(this, m_doc);
    // The document's file version replaces the archive's schema only while the budget is
    // serialized. The old value is put back because the unit's last extension block follows in the
    // same archive.
    const UINT schema = ar.GetObjectSchema();
    if (m_doc)
        ar.SetObjectSchema(UINT(m_doc->GetFileVersion()));
    m_budget->Serialize(ar);
    ar.SetObjectSchema(schema);
}

bool CUnit::IsCorrupt() const
{
    if (CElement::IsCorrupt())
        return true;
    if (m_budget && m_budget->IsCorrupt())
        return true;
    TraceStep("CUnit::IsCorrupt");
    if (GetType() != ET_UNIT) {
        ReportCorruptValue(100, "TYP", GetType());
        return true;
    }
    if (!m_budget) {
        ReportCorruptCode(200);
        return true;
    }
    // Stored schedules and dates are matched by position, so differing counts mean that some
    // schedule has no date or some date has no schedule.
    if (m_storedDates.size() != m_stored.size()) {
        ReportCorruptValues(300, "DTS/SCDLS", int(m_storedDates.size()), int(m_stored.size()));
        return true;
    }
    // Only a calendar built from what the unit holds now can disagree with it; one left
    // behind by a later change is merely stale and is rebuilt by its next reader.
    const int length = m_calendar.GetLength();
    if (length > 0 && m_calendar.IsCurrent() && m_calendarSignature == InputSignature()) {
        const int expected = GetCalendarLength();
        if (length != expected) {
            ReportCorruptValues(400, "DAYS", length, expected);
            return true;
        }
    }
    return false;
}
