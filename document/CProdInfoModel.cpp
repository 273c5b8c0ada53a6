/*
 * Edits copies of the document's texts and writes back only those that differ. The constructor
 * reads the document texts and makes one record per unit, SelectUnit moves the four edit texts
 * between the records, and OnOK compares the copies with the document.
 */
#include "document/CProdInfoModel.h"

#include "document/CInfo.h"
#include "document/CTaviDoc.h"
#include "document/UndoGroupCodes.h"
#include "production/CUnit.h"

CProdInfoModel::CProdInfoModel(CTaviDoc& doc) : m_doc(doc)
{
    for (int i = 0; i < 4; i++)
        m_docTexts[i] = doc.GetInfo().GetItem(INFO_FIRST + i);
    for (CElement* e : doc.GetUnitList()) {
        auto* unit = static_cast<CUnit*>(e);
        UNIT_RECORD record{unit, unit->GetName(), {}};
        for (int f = 0; f < 4; f++)
            record.texts[f] = unit->GetName(UF_DIRECTOR + f);
        m_units.push_back(record);
    }
    // With no units m_shown stays -1, and the later copies into a record are skipped.
    if (!m_units.empty()) {
        m_shown = 0;
        for (int f = 0; f < 4; f++)
            m_unitTexts[f] = m_units.front().texts[f];
    }
}

void CProdInfoModel::SelectUnit(int index)
{
    if (index < 0 || index >= int(m_units.size()))
        return;
    // The edits go back into the old record before the switch, or what was typed for that unit
    // would be lost.
    if (m_shown >= 0)
        for (int f = 0; f < 4; f++)
            m_units[size_t(m_shown)].texts[f] = m_unitTexts[f];
    m_shown = index;
    for (int f = 0; f < 4; f++)
        m_unitTexts[f] = m_units[size_t(index)].texts[f];
}

bool CProdInfoModel::OnOK()
{
    // The shown unit's latest texts are only in m_unitTexts until this copy.
    if (m_shown >= 0)
        for (int f = 0; f < 4; f++)
            m_units[size_t(m_shown)].texts[f] = m_unitTexts[f];
    bool changed = false;
    // The group is opened before the first store, so it is taken off again below when nothing
    // differed.
    m_doc.UndoAddHeadAtPara(UG_STRING_EDIT, nullptr);
    for (int i = 0; i < 4; i++)
        if (m_doc.GetInfo().GetItem(INFO_FIRST + i) != m_docTexts[i]) {
            m_doc.SetItemString(nullptr, INFO_FIRST + i, m_docTexts[i]);
            changed = true;
        }
    for (const UNIT_RECORD& record : m_units) {
        // A unit removed while the dialog was open is left alone.
        if (!m_doc.GetUnitList().FindNode(record.unit))
            continue;
        for (int f = 0; f < 4; f++)
            if (record.unit->GetName(UF_DIRECTOR + f) != record.texts[f]) {
                m_doc.SetItemString(record.unit, UF_DIRECTOR + f, record.texts[f]);
                changed = true;
            }
    }
    if (!changed) {
        m_doc.UndoRemoveLastGroup(0);
        return false;
    }
    m_doc.SetModifiedFlag(TRUE);
    return true;
}
