// The schedule primitives of the document, their replays, and the commands that reorder
// a unit's schedule as a whole: applying an auto-schedule and the stored schedules.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "platform/base/AfxMessageBox.h"
#include "production/CBreakdownPage.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"
#include "production/schedule/AvailabilityViolation.h"
#include "story/CDivider.h"

#include <algorithm>
#include <cstring>

namespace {

// Changes a unit's schedule through a few primitives that edit the lists and record undo entries,
// and builds the whole-schedule commands on top of them. A command checks its input, opens an undo
// group, locks the selection, runs the primitives and then sets the modified flag. The replays
// read positions and kept elements out of an undo entry and mostly call the same primitives again.
// The move flag runs through all of this: it tells a reordering, which leaves stored copies and
// paragraph maps alone, from a real addition or removal. The remaining queries give the scheduler
// scene positions, timings and quantities.
bool IsDivider(const CElement* e) { return e->GetType() == ET_END_OF_DAY || e->GetType() == ET_TRAVEL_DAY; }

bool IsPage(const CElement* e) { return e->GetType() == ET_BREAKDOWN_PAGE; }

// Position of node counted from 0, or -1 when it is null or not in the list.
int NodeIndex(const CElementList& list, const ELEMENT_NODE* node)
{
    // The node just appended, without a walk.
    if (node && list.IsLastNode(node))
        return list.GetCount() - 1;
    int i = 0;
    for (const ELEMENT_NODE* n = list.GetNextNode(); n; n = list.GetNextNode(n), ++i)
        if (n == node)
            return i;
    return -1;
}

// An undo entry's a field packs two things: the position in the low bits and the move mark above
// them. This strips the mark, so the result can go straight to GetNodeAt.
int EntryIndex(const UNDO_ENTRY& entry) { return int(unsigned(entry.a) & UndoScheduleIndexMask); }

bool IsMoveEntry(const UNDO_ENTRY& entry) { return (unsigned(entry.a) & UndoScheduleMove) == UndoScheduleMove; }

int MarkedIndex(int index, bool move) { return int(unsigned(index) | (move ? UndoScheduleMove : 0u)); }

// An undo entry's c field is an INT_PTR, so the date travels as its raw bits and comes back from
// DateOfBits exactly, with no rounding. The assertion stops a build where the two sizes differ, as
// with 32-bit pointers.
INT_PTR DateBits(double day)
{
    INT_PTR bits = 0;
    static_assert(sizeof bits == sizeof day);
    std::memcpy(&bits, &day, sizeof day);
    return bits;
}

double DateOfBits(INT_PTR bits)
{
    double day;
    std::memcpy(&day, &bits, sizeof day);
    return day;
}

} // namespace

int CTaviDoc::IndexOfUnit(const CUnit* unit) const { return m_units.IndexOf(unit); }

// ---- primitives

ELEMENT_NODE* CTaviDoc::AddScheduleEntry(CUnit* unit, CElement* entry, ELEMENT_NODE* before, bool notify, bool move)
{
    // With move set, the page is already known to the document, so the stored copies and the two
    // paragraph maps are left untouched. A null before appends the entry.
    CElementList& schedule = unit->GetSchedule();
    if (!move && IsPage(entry)) {
        // Every stored copy of the schedule gets the page before the first page that
        // follows it here, so the copies keep the script's pages.
        const CElement* nextPage = nullptr;
        // The walk starts at before itself and passes over dividers. For a schedule P1, divider,
        // P2 and a page going in ahead of the divider, nextPage is P2. If no page follows, the
        // stored copies get the new page at their end.
        for (const ELEMENT_NODE* n = before; n && !nextPage; n = schedule.GetNextNode(n))
            if (IsPage(n->element))
                nextPage = n->element;
        for (int i = 0; i < unit->GetStoredScheduleCount(); ++i) {
            CElementList* stored = unit->GetStoredSchedule(i);
            stored->AddElement(entry, nextPage ? stored->FindNode(nextPage) : nullptr);
            // A nonzero list value marks the copy as changed since it was stored;
            // DoCmdLoadStoredSchedule asks the user before loading such a copy.
            stored->SetListValue(1);
        }
        const CParagraph* para = static_cast<CBreakdownPage*>(entry)->GetParagraph();
        m_paraToPage.SetAt(para, entry);
        m_paraToUnit.SetAt(para, unit);
    }
    ELEMENT_NODE* node = schedule.AddElement(entry, before);
    // The index is read after the insertion, so it is the new entry's own position, which is where
    // UndoTakeOutScheduleEntry looks for it.
    UndoAdd(UT_ADD_SCHEDULE_ENTRY, MarkedIndex(NodeIndex(schedule, node), move), IndexOfUnit(unit));
    // Any change to the order makes the computed days stale. They are not rebuilt here but on
    // demand, as GetAvailabilityViolation does.
    unit->InvalidateCalendar();
    SetDeferredChange(DEFER_SCHEDULES);
    if (notify) {
        NotifyViews(nullptr, HINT_SCHEDULE_ENTRY_ADDED, entry);
        SelectBreakdownPage(nullptr, entry);
    }
    return node;
}

void CTaviDoc::RemoveScheduleEntry(CUnit* unit, ELEMENT_NODE* node, bool notify, bool move)
{
    // The counterpart of AddScheduleEntry. The order matters: the views hear of the removal while
    // the entry is still in the list, and the undo index is taken before the node goes.
    CElementList& schedule = unit->GetSchedule();
    CElement* entry = node->element;
    if (notify)
        NotifyViews(nullptr, HINT_SCHEDULE_ENTRY_REMOVING, entry);
    // The test stands outside UndoAdd because the arguments would be evaluated first:
    // UndoKeepElement would then hold the entry for a record that is not wanted.
    if (m_undoSuspend == 0)
        UndoAdd(UT_REMOVE_SCHEDULE_ENTRY, MarkedIndex(NodeIndex(schedule, node), move), IndexOfUnit(unit),
                UndoKeepElement(entry));
    if (!move && IsPage(entry)) {
        for (int i = 0; i < unit->GetStoredScheduleCount(); ++i) {
            CElementList* stored = unit->GetStoredSchedule(i);
            if (ELEMENT_NODE* copy = stored->FindNode(entry)) {
                stored->RemoveNode(copy);
                stored->SetListValue(1);
            }
        }
        const CParagraph* para = static_cast<CBreakdownPage*>(entry)->GetParagraph();
        m_paraToPage.RemoveKey(para);
        m_paraToUnit.RemoveKey(para);
    }
    // The entry to select next has to be found now, since the node's links are gone once
    // RemoveNode has run.
    ELEMENT_NODE* neighbour = schedule.GetNextOrPrevNode(node);
    CElement* next = neighbour ? neighbour->element : nullptr;
    schedule.RemoveNode(node);
    unit->InvalidateCalendar();
    SetDeferredChange(DEFER_SCHEDULES);
    if (notify) {
        NotifyViews(nullptr, HINT_SCHEDULE_ENTRY_REMOVED, entry);
        SelectBreakdownPage(nullptr, next);
    }
    // Nothing keeps an entry removed while nothing records (its replay keeps its own).
    CElement::DeleteIfUnreferenced(entry);
}

ELEMENT_NODE* CTaviDoc::InsertScheduleEntry(CUnit* unit, CElement* entry, ELEMENT_NODE* before, bool notify, bool move)
{
    // A page without list references is in no list yet, so it joins the document's page list
    // first. A page being moved or loaded from a stored copy is still listed and skips this.
    if (IsPage(entry) && entry->GetListRefs() == 0)
        InsertPageNode(entry);
    return AddScheduleEntry(unit, entry, before, notify, move);
}

void CTaviDoc::DeleteScheduleEntry(CUnit* unit, ELEMENT_NODE* node, bool notify, bool move)
{
    CElement* entry = node->element;
    // The type is read before the removal because a divider that nothing refers to is deleted
    // inside RemoveScheduleEntry, after which entry must not be touched.
    const bool page = IsPage(entry);
    if (page)
        entry->AddUndoRef(); // alive until we know whether the page list still holds it
    RemoveScheduleEntry(unit, node, notify, move);
    if (page) {
        // One remaining list reference that is found in m_breakdownPages means no schedule or
        // stored copy holds the page any more, so it leaves the page list too. In a move it stays
        // listed, ready for reinsertion.
        if (!move && entry->GetListRefs() == 1)
            if (ELEMENT_NODE* listed = m_breakdownPages.FindNode(entry))
                RemovePageNode(listed);
        // The temporary reference has to go first, or the page would still count as referenced in
        // the next call.
        entry->RemoveUndoRef();
        CElement::DeleteIfUnreferenced(entry);
    }
}

void CTaviDoc::SwapScheduleNodes(CUnit* unit, ELEMENT_NODE* a, ELEMENT_NODE* b)
{
    if (!a || !b || a == b)
        return;
    CElementList& schedule = unit->GetSchedule();
    // The two positions fill a and b, so the unit's index goes into the one-byte code field, where
    // UndoSwapScheduleNodes reads it. Swapping the same positions again restores the order, so one
    // record serves both directions.
    UndoAdd(UT_SWAP_SCHEDULE_NODES, NodeIndex(schedule, a), NodeIndex(schedule, b), 0, BYTE(IndexOfUnit(unit)));
    schedule.SwapNodes(a, b);
    unit->InvalidateCalendar();
    SetDeferredChange(DEFER_SCHEDULES);
}

ELEMENT_NODE* CTaviDoc::InsertPageNode(CElement* page)
{
    // AddElement appends here, so the new position is simply the count less one: the fifth page is
    // recorded at 4.
    ELEMENT_NODE* node = m_breakdownPages.AddElement(page);
    UndoAdd(UT_INSERT_PAGE_NODE, m_breakdownPages.GetCount() - 1, -1);
    SetDeferredChange(DEFER_SCHEDULES);
    return node;
}

void CTaviDoc::RemovePageNode(ELEMENT_NODE* node)
{
    // Same order as RemoveScheduleEntry: index and kept element are recorded before the node goes,
    // and the page is deleted at the end if nothing holds it.
    CElement* page = node->element;
    if (m_undoSuspend == 0)
        UndoAdd(UT_REMOVE_PAGE_NODE, NodeIndex(m_breakdownPages, node), -1, UndoKeepElement(page));
    m_breakdownPages.RemoveNode(node);
    SetDeferredChange(DEFER_SCHEDULES);
    CElement::DeleteIfUnreferenced(page);
}

void CTaviDoc::SetUnitStartDate(CUnit* unit, const COleDateTime& date)
{
    // The old date is saved in two parts, status in b and value bits in c, so that a date that is
    // not valid is also restored as it was.
    const COleDateTime old = unit->GetStartDate();
    UndoAdd(UT_UNIT_START_DATE, IndexOfUnit(unit), int(old.GetStatus()), DateBits(old.m_dt));
    unit->SetStartDate(DateOnly(date));
    NotifyViews(nullptr, HINT_UNIT_START_DATE, unit);
}

// ---- replays

void CTaviDoc::UndoSwapStartDate(UNDO_ENTRY& entry)
{
    // Exchanges the date in the entry with the unit's current one, so running the same entry again
    // goes the other way. It sets the date directly, because SetUnitStartDate would record a
    // further entry.
    CUnit* unit = GetUnit(entry.a);
    if (!unit)
        return;
    COleDateTime other(DateOfBits(entry.c));
    other.SetStatus(COleDateTime::DateTimeStatus(entry.b));
    const COleDateTime current = unit->GetStartDate();
    entry.b = int(current.GetStatus());
    entry.c = DateBits(current.m_dt);
    unit->SetStartDate(other);
    NotifyViews(nullptr, HINT_UNIT_START_DATE, unit);
}

void CTaviDoc::UndoTakeOutScheduleEntry(UNDO_ENTRY& entry)
{
    CUnit* unit = GetUnit(entry.b);
    ELEMENT_NODE* node = unit ? unit->GetSchedule().GetNodeAt(EntryIndex(entry)) : nullptr;
    // A nonzero c means the entry already holds an element, so the take-out has been done and must
    // not run twice.
    if (!node || entry.c)
        return;
    // Kept before the removal, because RemoveScheduleEntry deletes an entry that nothing refers
    // to.
    entry.c = UndoKeepElement(node->element);
    RemoveScheduleEntry(unit, node, false, IsMoveEntry(entry));
}

void CTaviDoc::UndoPutBackScheduleEntry(UNDO_ENTRY& entry)
{
    CUnit* unit = GetUnit(entry.b);
    CElement* element = UndoKeptElement(entry);
    // An index equal to the count is valid and means the end. If the last of five entries was
    // removed, index is 4 and the count is now 4, so GetNodeAt finds no node and the entry is
    // appended.
    const int index = EntryIndex(entry);
    if (!unit || !element || index > unit->GetSchedule().GetCount())
        return;
    AddScheduleEntry(unit, element, unit->GetSchedule().GetNodeAt(index), false, IsMoveEntry(entry));
    // Released only after the schedule holds the element again; the other way round it could be
    // left without an owner.
    UndoFreeEntry(entry);
}

void CTaviDoc::UndoSwapScheduleNodes(UNDO_ENTRY& entry)
{
    if (CUnit* unit = GetUnit(entry.code))
        SwapScheduleNodes(unit, unit->GetSchedule().GetNodeAt(entry.a), unit->GetSchedule().GetNodeAt(entry.b));
}

void CTaviDoc::UndoTakeOutPage(UNDO_ENTRY& entry)
{
    ELEMENT_NODE* node = m_breakdownPages.GetNodeAt(entry.a);
    if (!node || entry.c)
        return;
    // As with schedule entries, the page is kept by the undo entry before RemovePageNode could
    // delete it.
    entry.c = UndoKeepElement(node->element);
    RemovePageNode(node);
}

void CTaviDoc::UndoPutBackPage(UNDO_ENTRY& entry)
{
    CElement* page = UndoKeptElement(entry);
    if (!page || entry.a < 0 || entry.a > m_breakdownPages.GetCount())
        return;
    // Inserts directly instead of through InsertPageNode, which can only append; the page has to
    // return to its recorded position.
    m_breakdownPages.AddElement(page, m_breakdownPages.GetNodeAt(entry.a));
    SetDeferredChange(DEFER_SCHEDULES);
    UndoFreeEntry(entry);
}

// ---- commands

bool CTaviDoc::DoCmdApplyAutoSchedule(CUnit* unit, const CGenePool& pool, bool withDividers)
{
    TraceCommand("DoCmdApplyAutoSchedule");
    // The pool must have been built for this very unit and its best order must name one position
    // per strip, since the loops below index the strips through that order.
    const int n = pool.GetStripCount();
    if (!unit || pool.GetUnit() != unit || IndexOfUnit(unit) < 0 || n == 0 ||
        pool.GetBestOrder().size() != size_t(n))
        return false;
    CElementList& schedule = unit->GetSchedule();
    // The strips must still be the unit's pages not marked as shot.
    int unshot = 0;
    // Equal counts alone would not notice a page exchanged for another, so the loop after this
    // also looks up each strip's page and checks that it is still unshot.
    for (CElement* e : schedule)
        unshot += IsPage(e) && !static_cast<CBreakdownPage*>(e)->IsShot();
    if (unshot != n)
        return false;
    for (int i = 0; i < n; ++i)
        if (!schedule.FindNode(pool.GetStrip(i).page) || pool.GetStrip(i).page->IsShot())
            return false;

    UndoAddHeadAtPara(UG_AUTO_SCHEDULE, nullptr);
    LockSelection();
    for (ELEMENT_NODE* node = schedule.GetNextNode(); node;) {
        // Read before the deletion, which destroys the node.
        ELEMENT_NODE* next = schedule.GetNextNode(node);
        if (IsDivider(node->element))
            DeleteScheduleEntry(unit, node, false, true);
        node = next;
    }
    const std::vector<WORD>& best = pool.GetBestOrder();
    // Fills the page slots from the front. With strips A, B, C and best order 2, 0, 1, the slots
    // go from A B C to C B A and then C A B. A shot page met in the first n slots is swapped out
    // behind the strips. The walk continues from node after a swap, so it relies on SwapNodes
    // leaving the nodes themselves in place.
    int k = 0;
    for (ELEMENT_NODE* node = schedule.GetNextNode(); node && k < n; node = schedule.GetNextNode(node)) {
        if (!IsPage(node->element))
            continue;
        CElement* wanted = pool.GetStrip(best[size_t(k++)]).page;
        if (node->element != wanted)
            SwapScheduleNodes(unit, node, schedule.FindNode(wanted));
    }

    if (withDividers) {
        // After the last day: before the first page marked as shot (they follow the strips).
        const CElement* firstShot = nullptr;
        for (CElement* e : schedule)
            if (IsPage(e) && static_cast<CBreakdownPage*>(e)->IsShot()) {
                firstShot = e;
                break;
            }
        // Each round simulates from strip position start and gets back the position where the next
        // begins. travel and days start at 0 each time, while carry lives outside the loop and
        // passes from one round to the next.
        int start = 0, carry = 0;
        while (start < n) {
            int travel = 0, days = 0;
            const int next = pool.SimulateDay(start, best.data(), travel, carry, days);
            // Without progress the loop would never end, so it stops and leaves the remaining
            // strips without further dividers.
            if (next <= start)
                break;
            // If next is 3 of 5 strips, the dividers go before the page at best[3]. They share one
            // insertion point, so the end-of-day dividers come first and the travel day follows
            // them. With no strip and no shot page left, they are appended.
            const CElement* at = next < n ? pool.GetStrip(best[size_t(next)]).page : firstShot;
            ELEMENT_NODE* before = at ? schedule.FindNode(at) : nullptr;
            for (int d = 0; d < days; ++d)
                InsertScheduleEntry(unit, new CDivider(ET_END_OF_DAY), before, false, false);
            if (travel)
                InsertScheduleEntry(unit, new CDivider(ET_TRAVEL_DAY), before, false, false);
            start = next;
        }
        if (pool.GetStrip(best.front()).locale == CLocationResource::LOCALE_REMOTE)
            InsertScheduleEntry(unit, new CDivider(ET_TRAVEL_DAY), schedule.GetNextNode(), false, false);
        if (pool.GetStrip(best.back()).locale == CLocationResource::LOCALE_REMOTE)
            InsertScheduleEntry(unit, new CDivider(ET_TRAVEL_DAY), nullptr, false, false);
    }
    UnlockSelection();
    // A true result from UndoRemoveLastGroup ends the command as having changed nothing, so the
    // modified flag is not set.
    if (UndoRemoveLastGroup(0))
        return false;
    SetModifiedFlag(TRUE);
    return true;
}

bool CTaviDoc::DoCmdLoadStoredSchedule(CUnit* unit, int index)
{
    TraceCommand("DoCmdLoadStoredSchedule");
    CElementList* stored = unit ? unit->GetStoredSchedule(index) : nullptr;
    if (!stored)
        return false;
    // Cancelling leaves the mark in place, so the question comes again next time. Confirming
    // clears it, and the mark stays clear below because the moves do not touch stored copies.
    if (stored->GetListValue() != 0) {
        if (AfxMessageBox("NOTICE: Scenes have been added and/or removed since this schedule was last active.",
                          MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
            return false;
        stored->SetListValue(0);
    }
    UndoAddHeadAtPara(UG_LOAD_SCHEDULE, nullptr);
    LockSelection();
    CElementList& schedule = unit->GetSchedule();
    // The move flag is essential here: without it, RemoveScheduleEntry would strip each page from
    // the stored copies as well, including the one about to be loaded.
    while (ELEMENT_NODE* node = schedule.GetNextNode())
        DeleteScheduleEntry(unit, node, false, true);
    SetUnitStartDate(unit, unit->GetStoredScheduleStartDate(index));
    for (CElement* e : *stored) {
        if (IsPage(e)) {
            // Pages of omitted scenes are skipped in the schedule but remain in the stored copy.
            const CParagraph* para = static_cast<CBreakdownPage*>(e)->GetParagraph();
            if (para && para->IsOmitted())
                continue;
        }
        InsertScheduleEntry(unit, e, nullptr, false, true);
    }
    UnlockSelection();
    SetModifiedFlag(TRUE);
    return true;
}

void CTaviDoc::DoCmdDeleteStoredSchedule(CUnit* unit, int index)
{
    TraceCommand("DoCmdDeleteStoredSchedule");
    if (!unit || !unit->GetStoredSchedule(index))
        return;
    unit->DeleteStoredSchedule(unit->GetStoredSchedule(index));
    SetModifiedFlag(TRUE);
}

void CTaviDoc::DoCmdStoreCurrentSchedule(CUnit* unit, const CString& name)
{
    TraceCommand("DoCmdStoreCurrentSchedule");
    if (!unit)
        return;
    // Called before the new copy exists. Replaying a page entry without the move mark edits
    // whatever stored copies the unit has at that moment, so older entries would reach into the
    // new copy too.
    UndoFlushCue();
    unit->StoreSchedule(name);
    SetModifiedFlag(TRUE);
}

bool CTaviDoc::DoCmdRenameStoredSchedule(CUnit* unit, int index, const CString& name)
{
    CString trimmed = name;
    // Trimmed before the test, so a name of nothing but spaces is refused like an empty one.
    trimmed.Trim();
    CElementList* list = unit ? unit->GetStoredSchedule(index) : nullptr;
    if (!list || trimmed.IsEmpty())
        return false;
    unit->RenameStoredSchedule(list, trimmed);
    SetModifiedFlag(TRUE);
    return true;
}

bool CTaviDoc::DoCmdMoveStoredSchedule(CUnit* unit, int index, bool up)
{
    CElementList* list = unit ? unit->GetStoredSchedule(index) : nullptr;
    if (!list || !(up ? unit->MoveStoredScheduleUp(list) : unit->MoveStoredScheduleDown(list))) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    SetModifiedFlag(TRUE);
    return true;
}

void CTaviDoc::SetCallDate(const COleDateTime& date) { m_callSheetDate = DateOnly(date); }

int CTaviDoc::GetDetailOrdinal(const CBreakdownPage* page) const
{
    // Counts from 1 over the scene details in script order, so the second scene gives 2. The
    // result is 0 when the page has no paragraph, no mapped element, or one that is not a listed
    // scene detail.
    CElement* detail = nullptr;
    if (!page || !page->GetParagraph() || !m_paraToElement.Lookup(page->GetParagraph(), detail) || !detail)
        return 0;
    int ordinal = 0;
    for (CElement* e : m_scriptOrder) {
        if (e->GetType() != ET_SCENE_DETAIL)
            continue;
        ++ordinal;
        if (e == detail)
            return ordinal;
    }
    return 0;
}

bool CTaviDoc::GetAvailabilityViolation(CUnit* unit, const CBreakdownPage* page, AVAILABILITY_VIOLATION& out)
{
    // Reset first, so the caller does not see old values when the result is false.
    out = AVAILABILITY_VIOLATION();
    if (!unit || !page || !unit->IsScheduled(page))
        return false;
    // GetDayOfElement reads the calendar, which schedule changes only mark as stale, so it has to
    // be brought up to date first.
    if (!unit->GetCalendar().IsCurrent())
        unit->ComputeDays();
    return BuildAvailabilityViolation(*page, GetDetailOrdinal(page), unit->GetDayOfElement(page).date, m_resources, out);
}

// ---- what the scheduler asks of the document

int CTaviDoc::GetSceneOutlineIndex(const CBreakdownPage& page) const
{
    // The position is counted among all elements of the script order, not just scenes, so it
    // serves for comparing places rather than for numbering. A page without an element gives -1
    // and therefore sorts to the front in DoCmdRevertSchedule.
    CElement* detail = nullptr;
    if (!page.GetParagraph() || !m_paraToElement.Lookup(page.GetParagraph(), detail) || !detail)
        return -1;
    return m_scriptOrder.IndexOf(detail);
}

void CTaviDoc::GetSceneTiming(const CBreakdownPage& page, int& sectionMs, int& actionMs) const
{
    sectionMs = actionMs = 0;
    const CParagraph* heading = page.GetParagraph();
    if (!heading)
        return;
    sectionMs = GetSectionDuration(heading);
    // Runs to the next paragraph of outline level 2 or higher. An action paragraph counts 500 ms
    // plus 10 ms for each unit of length after the first: length 101 gives (100 + 50) * 10 = 1500,
    // and an empty one still gives 500.
    for (const CParagraph* p = heading->GetNext(); p && p->GetOutlineLevel() < 2; p = p->GetNext())
        if (p->GetType() == PT_ACTION)
            actionMs += (std::max(p->GetLength() - 1, 0) + 50) * 10;
}

void CTaviDoc::GetSceneSections(const CBreakdownPage& page, int& first, int& last) const
{
    first = last = -1;
    CElement* detail = nullptr;
    if (!page.GetParagraph() || !m_paraToElement.Lookup(page.GetParagraph(), detail) || !detail)
        return;
    const ELEMENT_NODE* node = m_scriptOrder.FindNode(detail);
    if (!node)
        return;
    // A step's section: the chronological dividers before it, counted.
    auto sectionOf = [this](const CElement* step) {
        // With the chronology S1, divider, S2, the step S1 is in section 0 and S2 in section 1. A
        // step missing from the list would count all dividers, hence the FindNode checks before
        // this is used.
        int section = 0;
        for (const ELEMENT_NODE* n = m_chrono.GetNextNode(); n && n->element != step; n = m_chrono.GetNextNode(n))
            section += n->element->GetType() == ET_CHRONO_DIVIDER;
        return section;
    };
    const CElement *firstStep = nullptr, *lastStep = nullptr;
    for (node = m_scriptOrder.GetNextNode(node); node; node = m_scriptOrder.GetNextNode(node)) {
        const BYTE type = node->element->GetType();
        // The next scene or higher detail ends the scene. The range test relies on these type
        // values lying next to each other in the enumeration.
        if (type >= ET_SCENE_DETAIL && type <= ET_ACT_DETAIL)
            break;
        if (type != ET_STEP)
            continue;
        if (!firstStep)
            firstStep = node->element;
        lastStep = node->element;
    }
    if (!firstStep || !m_chrono.FindNode(firstStep) || !m_chrono.FindNode(lastStep))
        return;
    // First and last follow script order while the sections follow the chronology, so first can be
    // greater than last. Both stay -1 for a scene without steps.
    first = sectionOf(firstStep);
    last = sectionOf(lastStep);
}

int CTaviDoc::GetMaxSceneQuantity(const CResource& resource) const
{
    const int category = resource.GetCategory();
    if (category == CAT_LOCATION || category == CAT_SET || category == CAT_CAST)
        return 1;
    // The largest count on a single page, over all the document's pages; 0 if no page uses the
    // resource.
    int most = 0;
    for (CElement* e : m_breakdownPages)
        most = std::max(most, static_cast<CBreakdownPage*>(e)->GetResourceCount(&resource));
    return most;
}
