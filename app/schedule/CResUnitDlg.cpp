/*
 * Offers the resources of one category and, for the chosen one, the units that schedule it. The
 * constructor fills the resource lists and calls SelectResource, which rebuilds the unit lists;
 * each item text shares its index with the pointer it describes. OnOK turns the two selections
 * into results.
 */
#include "app/schedule/CResUnitDlg.h"

#include "document/CTaviDoc.h"
#include "production/CCharacterResource.h"
#include "production/CUnit.h"

CResUnitDlg::CResUnitDlg(CTaviDoc& doc, int category, int resourcePosition, int unitPosition)
    : m_doc(doc), m_rememberedUnit(unitPosition)
{
    const CElementList& list = doc.GetResourceList();
    for (const ELEMENT_NODE* n = list.GetNextInCategory(nullptr, category); n; n = list.GetNextInCategory(n, category)) {
        auto* r = static_cast<CResource*>(n->element);
        CString item = r->GetName(EF_NAME);
        if (r->GetType() == ET_CHARACTER) {
            const CString actor = r->GetName(8);
            if (!actor.IsEmpty())
                item += "  (" + actor + ")";
        }
        m_resources.push_back(r);
        m_resourceItems.push_back(item);
    }
    if (!m_resources.empty())
        SelectResource(resourcePosition >= 0 && resourcePosition < int(m_resources.size()) ? resourcePosition : 0);
}

void CResUnitDlg::SelectResource(int index)
{
    // An index out of range leaves nothing chosen and the unit lists empty, which makes OnOK fail.
    m_resourceSel = index >= 0 && index < int(m_resources.size()) ? index : -1;
    m_units.clear();
    m_unitItems.clear();
    m_unitSel = -1;
    if (m_resourceSel < 0)
        return;
    for (CElement* e : m_doc.GetUnitList()) {
        auto* u = static_cast<CUnit*>(e);
        if (u->IsResourceScheduled(m_resources[size_t(m_resourceSel)])) {
            m_units.push_back(u);
            m_unitItems.push_back(u->GetName(EF_NAME));
        }
    }
    // A remembered position that does not fit this list, such as 4 among three units, falls back
    // to the first unit.
    if (!m_units.empty())
        m_unitSel = m_rememberedUnit >= 0 && m_rememberedUnit < int(m_units.size()) ? m_rememberedUnit : 0;
    // The remembered positions are used once.
    m_rememberedUnit = -1;
}

bool CResUnitDlg::OnOK()
{
    if (m_resourceSel < 0 || m_unitSel < 0) {
        resource = nullptr;
        unit = nullptr;
        return false;
    }
    resource = m_resources[size_t(m_resourceSel)];
    unit = m_units[size_t(m_unitSel)];
    resourcePosition = m_resourceSel;
    unitPosition = m_unitSel;
    return true;
}
