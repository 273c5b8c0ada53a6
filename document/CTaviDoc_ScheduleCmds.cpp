// The strip board's commands on units and schedules: shot state, quantities on the
// current scene, dividers, reverting to script order, moving strips and days, the start
// date, and the call-sheet checks. Each checks first, opens one group and changes the
// schedules only through the schedule primitives.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "platform/base/AfxMessageBox.h"
#include "production/CBreakdownPage.h"
#include "production/CUnit.h"
#include "story/CDivider.h"

#include <unordered_map>

namespace {

// Carries out the strip board's edits and answers whether a unit is ready for a call sheet. An
// edit first resolves its unit and entry, and leaves without an undo group when nothing would
// change; where that shows only afterwards, the group is taken back. Dividers and strips are then
// handled by the insert, delete and swap primitives, which record the undo entries and invalidate
// the calendar. Several commands act on the current page or scene, so their effect depends on the
// selection.
bool IsDividerEntry(const CElement* e) { return e && e->HasFlag(ELF_DIVIDER); }

} // namespace

int CTaviDoc::DoCmdSetUnitByIndex(CBreakdownPage* page, int index)
{
    // An index outside the list becomes a null unit and ends in the error sound, so the list is
    // not read out of range.
    CUnit* unit = index >= 0 && index < m_units.GetCount() ? GetUnit(index) : nullptr;
    if (!unit) {
        PlayWaveSound(SOUND_ERROR);
        return 0;
    }
    return DoCmdSetUnit(page, unit);
}

bool CTaviDoc::DoCmdSetAsShot(int value, CBreakdownPage* page)
{
    TraceCommand("Toggle Scene As Shot");
    // value is the state to set, not a toggle. A page already in that state returns before the
    // group is opened, so no empty undo step appears.
    if (!page || !m_breakdownPages.FindNode(page) || page->GetShotValue() == value)
        return false;
    UndoAddHeadAtPara(UG_TOGGLE_SCENE_SHOT, page->GetParagraph());
    SetPageShot(page, value);
    return true;
}

bool CTaviDoc::DoCmdSetResourceQuantity(const void* view, CElement* resource, int quantity)
{
    TraceCommand("Resource Qty Edit");
    CBreakdownPage* page = GetBreakdownPage(m_curScene);
    if (!page) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    // Accepts 1 to 9999; 0 is refused, so a resource can't be taken off the page this way.
    if (quantity < 1 || quantity > 9999) {
        AfxMessageBox("Invalid quantity");
        return false;
    }
    ELEMENT_NODE* node = FindPageNode(page, resource);
    // The quantity is kept in the value of the page's node for the resource. An unlisted resource
    // or an unchanged number ends quietly, without sound or message.
    if (!node || node->value == DWORD(quantity))
        return false;
    UndoAddHeadAtPara(UG_RESOURCE_QTY_EDIT, m_curScene, view);
    SetPageQuantity(page, node, DWORD(quantity));
    return true;
}

// ---- dividers

bool CTaviDoc::DoCmdInsertScheduleDivider(CUnit* unit, BYTE type)
{
    TraceCommand("Insert Divider");
    if (!unit || !m_units.FindNode(unit) || (type != ET_END_OF_DAY && type != ET_TRAVEL_DAY)) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    // The divider goes before the current entry. If nothing is current, or the current entry
    // belongs to another unit, before is null and the divider lands at the end.
    ELEMENT_NODE* before = m_curPage ? unit->GetSchedule().FindNode(m_curPage) : nullptr;
    UndoAddHead(UG_INSERT_DIVIDER, -1, -1);
    InsertScheduleEntry(unit, new CDivider(type), before, true, false);
    return true;
}

bool CTaviDoc::DoCmdRemoveScheduleDivider(CUnit* unit)
{
    TraceCommand("Remove Divider");
    // Acts only when the current entry is itself a divider in this unit's schedule. Since the
    // deletion notifies, the selection then passes to a neighbouring entry.
    ELEMENT_NODE* node = unit && m_curPage && IsDividerEntry(m_curPage) ? unit->GetSchedule().FindNode(m_curPage)
                                                                        : nullptr;
    if (!node) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    UndoAddHead(UG_REMOVE_DIVIDER, -1, -1);
    DeleteScheduleEntry(unit, node, true, false);
    return true;
}

int CTaviDoc::RemoveScheduleDividers(CUnit* unit)
{
    // Opens no undo group of its own, so the caller must have one open. Views are not told of the
    // single removals.
    int count = 0;
    CElementList& schedule = unit->GetSchedule();
    for (ELEMENT_NODE* n = schedule.GetNextNode(); n;) {
        ELEMENT_NODE* next = schedule.GetNextNode(n);
        if (IsDividerEntry(n->element)) {
            DeleteScheduleEntry(unit, n, false, false);
            count++;
        }
        n = next;
    }
    return count;
}

int CTaviDoc::DoCmdRemoveSchedDividers(CUnit* unit)
{
    TraceCommand("Remove All Dividers");
    if (!unit || !m_units.FindNode(unit)) {
        PlayWaveSound(SOUND_ERROR);
        return 0;
    }
    UndoAddHead(UG_REMOVE_ALL_DIVIDERS, -1, -1);
    const int count = RemoveScheduleDividers(unit);
    // The group had to be open before the removals, so it is taken back when there turned out to
    // be nothing to remove.
    if (!count) {
        UndoRemoveLastGroup(0);
        AfxMessageBox("No dividers present");
    }
    return count;
}

bool CTaviDoc::DoCmdRevertSchedule(CUnit* unit)
{
    TraceCommand("Revert Order");
    if (!unit || !m_units.FindNode(unit)) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    CElementList& schedule = unit->GetSchedule();
    bool dividers = false;
    for (CElement* e : schedule)
        dividers = dividers || IsDividerEntry(e);
    // Cancel does not stop the command, it only keeps the dividers. Without dividers the question
    // is not asked.
    const bool removeDividers =
        dividers && AfxMessageBox("This operation will remove all end-of-day and travel day dividers", MB_OKCANCEL) == IDOK;
    UndoAddHead(UG_REVERT_ORDER, -1, -1);
    // Selection sort of the pages by their scenes' places in the outline; the places are
    // read once.
    std::unordered_map<const CElement*, int> place;
    for (CElement* e : schedule)
        if (e->GetType() == ET_BREAKDOWN_PAGE)
            place[e] = GetSceneOutlineIndex(*static_cast<CBreakdownPage*>(e));
    int pages = 0, swaps = 0;
    // Only page slots take part, so dividers keep their positions. Places 7, 3, 5 become 3, 7, 5
    // and then 3, 5, 7, which is two swaps. The strict comparison leaves pages with equal places
    // unswapped.
    for (ELEMENT_NODE* n = schedule.GetNextOfType(nullptr, ET_BREAKDOWN_PAGE); n;
         n = schedule.GetNextOfType(n, ET_BREAKDOWN_PAGE)) {
        pages++;
        ELEMENT_NODE* smallest = n;
        for (ELEMENT_NODE* m = schedule.GetNextOfType(n, ET_BREAKDOWN_PAGE); m;
             m = schedule.GetNextOfType(m, ET_BREAKDOWN_PAGE))
            if (place[m->element] < place[smallest->element])
                smallest = m;
        if (smallest != n) {
            SwapScheduleNodes(unit, n, smallest);
            swaps++;
        }
    }
    // Dividers are removed only once a page has really moved; a schedule already in order keeps
    // them and the undo group is dropped.
    if (pages && swaps) {
        if (removeDividers)
            RemoveScheduleDividers(unit);
        return true;
    }
    UndoRemoveLastGroup(0);
    AfxMessageBox(pages ? "The schedule is already in script order" : "The schedule is empty");
    return false;
}

// ---- moving strips

int CTaviDoc::DoCmdRelocateSchedule(CUnit* unit, CElement* entry, CElement* target, bool test)
{
    // A null target means the end of the schedule, whereas a target that is given but not found is
    // refused. With test set nothing changes and 1 means the drop is possible; a real move ends
    // with 0.
    CElementList* schedule = unit && m_units.FindNode(unit) ? &unit->GetSchedule() : nullptr;
    ELEMENT_NODE* last = schedule && entry ? schedule->FindNode(entry) : nullptr;
    if (!last)
        return 0;
    ELEMENT_NODE* targetNode = target ? schedule->FindNode(target) : nullptr;
    if (target && !targetNode)
        return 0;
    // The moved range: an end-of-day divider takes its whole day along (the pages since
    // the previous divider; a travel day before them is a day of its own and stays).
    ELEMENT_NODE* first = last;
    if (entry->GetType() == ET_END_OF_DAY)
        if (ELEMENT_NODE* dayStart = schedule->GetSectionEnd(last))
            first = dayStart;
    ELEMENT_NODE* after = schedule->GetNextNode(last);
    // The range already stands right before the target, so nothing is moved. The result is 0 only
    // when both are null, that is, when the range is at the end and is dropped there.
    if (targetNode == after)
        return after != nullptr;
    for (ELEMENT_NODE* n = first;; n = schedule->GetNextNode(n)) {
        if (n == targetNode) {
            if (!test)
                AfxMessageBox("An item can't be inserted into its own contents");
            return 0;
        }
        if (n == last)
            break;
    }
    if (test)
        return 1;
    TraceCommand("Schedule Drag/Drop");
    UndoAddHead(UG_SCHEDULE_DRAG_DROP, -1, -1);
    // The nodes are collected beforehand because moving them one by one destroys the links this
    // walk follows.
    std::vector<ELEMENT_NODE*> range;
    for (ELEMENT_NODE* n = first;; n = schedule->GetNextNode(n)) {
        range.push_back(n);
        if (n == last)
            break;
    }
    LockSelection();
    for (ELEMENT_NODE* n : range) {
        CElement* moved = n->element;
        // The flags belong to the node, which is destroyed with the deletion, so they are carried
        // over to the new one by hand.
        const WORD flags = n->wordValue;
        // Holds the element through the gap between deletion and insertion. As each one goes in
        // before the same target, the order is kept: A, B, E before X gives A X, A B X, A B E X.
        moved->AddUndoRef();
        DeleteScheduleEntry(unit, n, true, true);
        InsertScheduleEntry(unit, moved, targetNode, true, true)->wordValue = flags;
        moved->RemoveUndoRef();
    }
    UnlockSelection();
    return 0;
}

bool CTaviDoc::DoCmdRelocateScheduleElement(CUnit* unit, CElement* entry, CElement* target)
{
    TraceCommand("Schedule Drag/Drop");
    CElementList* schedule = unit && m_units.FindNode(unit) ? &unit->GetSchedule() : nullptr;
    ELEMENT_NODE* node = schedule && entry ? schedule->FindNode(entry) : nullptr;
    ELEMENT_NODE* targetNode = schedule && target ? schedule->FindNode(target) : nullptr;
    // Dropping an entry on itself or before its present successor changes nothing. This covers the
    // last entry dropped at the end too, where both nodes are null.
    if (!node || (target && !targetNode) || targetNode == node || targetNode == schedule->GetNextNode(node))
        return false;
    // Only a mapped element has a paragraph to tie the undo step to; for others the cast would be
    // invalid and scene stays null.
    const CParagraph* scene = entry->HasFlag(ELF_MAPPED) ? static_cast<CMappedElement*>(entry)->GetParagraph() : nullptr;
    UndoAddHeadAtPara(UG_SCHEDULE_DRAG_DROP, scene);
    const WORD flags = node->wordValue;
    entry->AddUndoRef();
    LockSelection();
    DeleteScheduleEntry(unit, node, true, true);
    // Unlocked before the insertion, unlike in DoCmdRelocateSchedule, so the deletion does not
    // shift the selection to a neighbour but the insertion can select the moved entry.
    UnlockSelection();
    InsertScheduleEntry(unit, entry, targetNode, true, true)->wordValue = flags;
    entry->RemoveUndoRef();
    return true;
}

bool CTaviDoc::DoCmdSetStartDate(CUnit* unit, const COleDateTime& date)
{
    TraceCommand("Set Start Date");
    if (!unit || !m_units.FindNode(unit))
        return false;
    const COleDateTime& old = unit->GetStartDate();
    // Compares the calendar day alone: 08:00 and 17:00 on the same day count as the same start
    // date.
    if (old.GetYear() == date.GetYear() && old.GetMonth() == date.GetMonth() && old.GetDay() == date.GetDay())
        return false;
    UndoAddHead(UG_SET_START_DATE, -1, -1);
    SetUnitStartDate(unit, date);
    return true;
}

// ---- queries

CUnit* CTaviDoc::GetFirstUnitOf(const CElement* resource) const
{
    // No resource means the document's first unit. Otherwise units are searched in list order, and
    // the first with a page using the resource wins.
    if (!resource)
        return m_units.GetCount() ? GetUnit(0) : nullptr;
    for (CElement* u : m_units)
        for (CElement* e : static_cast<CUnit*>(u)->GetSchedule())
            if (e->GetType() == ET_BREAKDOWN_PAGE && static_cast<CBreakdownPage*>(e)->GetResources().FindNode(resource))
                return static_cast<CUnit*>(u);
    return nullptr;
}

bool CTaviDoc::HasScheduleDays(const CUnit* unit) const
{
    if (!unit)
        return false;
    // An end-of-day divider is what counts; a schedule with only travel days does not qualify.
    for (CElement* e : unit->GetSchedule())
        if (e->GetType() == ET_END_OF_DAY)
            return true;
    return false;
}

int CTaviDoc::CheckSchedulePrepared(const COleDateTime& date, CUnit* unit, int day, bool ask)
{
    // A chosen unit without days is refused outright. With no unit chosen the user may go on, but
    // Cancel is the default button. With ask off, neither check is made.
    if (ask && unit && !HasScheduleDays(unit)) {
        AfxMessageBox("A schedule has not been prepared for the selected unit.");
        return 0;
    }
    if (ask && !unit && !AreSchedulesPrepared() &&
        AfxMessageBox("Note: A schedule has not been prepared for one or more units.", MB_OKCANCEL | MB_DEFBUTTON2) !=
            IDOK)
        return 0;
    // Stored only after the checks have passed, so a refusal leaves the previous call-sheet choice
    // intact.
    m_callSheetDate = date;
    m_callSheetUnit = unit;
    m_callSheetDay = day;
    return 1;
}
