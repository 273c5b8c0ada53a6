/*
 * Keeps unit names and pointers in two parallel arrays filled from the document's unit list, so
 * one index serves both. Document hints either refill them or just reselect. A pick becomes a
 * document command, after which the selection is read back from the current scene.
 */
#include "app/schedule/CUnitCombo.h"

#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "production/CBreakdownPage.h"
#include "production/CUnit.h"

void CUnitCombo::Fill()
{
    m_units.clear();
    m_items.clear();
    for (CElement* e : m_doc.GetUnitList()) {
        m_units.push_back(static_cast<CUnit*>(e));
        m_items.push_back(e->GetName(EF_NAME));
    }
    RefreshSelection();
}

void CUnitCombo::RefreshSelection()
{
    const CUnit* unit = m_doc.GetSceneUnit(m_doc.GetCurrentScene());
    m_selection = -1;
    if (unit)
        for (int i = 0; i < int(m_items.size()); i++)
            if (m_items[size_t(i)] == unit->GetName(EF_NAME)) {
                // Names are compared, not pointers, so of two units with equal names the first is
                // selected even when the scene belongs to the second.
                m_selection = i;
                break;
            }
    m_enabled = m_selection >= 0;
}

bool CUnitCombo::OnDocUpdate(int hint, void* object)
{
    const auto* element = static_cast<const CElement*>(object);
    switch (hint) {
    case HINT_SCHEDULE_ENTRY_ADDED:
        if (!element || element->GetType() != ET_BREAKDOWN_PAGE)
            return false;
        RefreshSelection();
        return true;
    case HINT_CURRENT_SCENE: RefreshSelection(); return true;
    case HINT_STRING_CHANGED:
        if (!element || element->GetType() != ET_UNIT)
            return false;
        Fill();
        return true;
    case HINT_UNIT_INSERTED:
    case HINT_UNIT_REMOVED: Fill(); return true;
    default: return false;
    }
}

bool CUnitCombo::OnSelChange(int index)
{
    CBreakdownPage* page = m_doc.GetBreakdownPage(m_doc.GetCurrentScene());
    CUnit* unit = index >= 0 && index < int(m_units.size()) ? m_units[size_t(index)] : nullptr;
    // The pointer dates from the last Fill, so its presence in the document's list is checked
    // before the command uses it.
    const bool done = page && unit && m_doc.GetUnitList().FindNode(unit) && m_doc.DoCmdSetUnit(page, unit);
    RefreshSelection();
    return done;
}
