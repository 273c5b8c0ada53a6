// Production-unit commands: removing a unit and moving a scene's page to another unit.
#include "document/CTaviDoc.h"

#include "budget/CBudget.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "platform/base/AfxMessageBox.h"
#include "production/CBreakdownPage.h"
#include "production/CUnit.h"

ELEMENT_NODE* CTaviDoc::FindSchedulePosition(CUnit* unit, const CParagraph* para)
{
    // Before the page of the next scene the unit schedules; at the end without one.
    CElementList& schedule = unit->GetSchedule();
    for (const CParagraph* p = para ? para->GetNext() : nullptr; p; p = p->GetNext())
        if (p->GetType() == PT_SCENE)
            if (CBreakdownPage* next = GetBreakdownPage(p))
                if (ELEMENT_NODE* node = schedule.FindNode(next))
                    return node;
    return nullptr;
}

bool CTaviDoc::DoCmdRemoveUnit(CUnit* unit)
{
    TraceCommand("Remove Unit");
    ELEMENT_NODE* node = unit ? m_units.FindNode(unit) : nullptr;
    // The last unit stays: every new scene needs a unit to be scheduled in.
    if (!node || m_units.GetCount() <= 1) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    // The budget question comes first, then the scenes.
    if (unit->GetBudget() && unit->GetBudget()->HoldsAmounts() &&
        AfxMessageBox("The budget for that unit contains dollar entries. Delete the unit anyway?",
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    int scenes = 0;
    for (CElement* e : unit->GetSchedule())
        scenes += e->GetType() == ET_BREAKDOWN_PAGE;
    if (scenes > 0) {
        AfxMessageBox(CString::Formatted("That unit can't be removed because it has %d scene(s) assigned to it.", scenes));
        return false;
    }
    UndoAddHeadAtPara(UG_REMOVE_UNIT, nullptr);
    // Its dividers go with it, so that the unit's schedule holds nothing when it leaves.
    while (ELEMENT_NODE* entry = unit->GetSchedule().GetNextNode())
        DeleteScheduleEntry(unit, entry, false, false);
    RemoveUnitNode(node);
    return true;
}

int CTaviDoc::DoCmdSetUnit(CBreakdownPage* page, CUnit* unit)
{
    TraceCommand("Set Unit");
    if (!page)
        return 0;
    if (page->IsShot() &&
        AfxMessageBox("The scene has already been shot. Change unit anyway?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    CElement* current = nullptr;
    if (!unit || !m_units.FindNode(unit) || !m_paraToUnit.Lookup(page->GetParagraph(), current) || !current ||
        current == unit)
        return 1;
    auto* from = static_cast<CUnit*>(current);
    ELEMENT_NODE* node = from->GetSchedule().FindNode(page);
    if (!node)
        return 0;
    ELEMENT_NODE* before = FindSchedulePosition(unit, page->GetParagraph());
    UndoAddHeadAtPara(UG_SELECT_UNIT, page->GetParagraph());
    const WORD flags = node->wordValue;
    page->AddUndoRef();
    LockSelection();
    DeleteScheduleEntry(from, node, true, false);
    UnlockSelection();
    InsertScheduleEntry(unit, page, before, true, false)->wordValue = flags;
    page->RemoveUndoRef();
    return 1;
}
