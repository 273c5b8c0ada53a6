/*
 * Turns add, delete and rename into document commands, then rebuilds the names from the document.
 * The selection is a position in the document's unit list, which is how it leads back to a unit. A
 * blank new name sounds an error and changes nothing.
 */
#include "app/schedule/CUnitDlg.h"

#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "production/CUnit.h"

CUnitDlg::CUnitDlg(CTaviDoc& doc) : m_doc(doc) { Fill(-1); }

void CUnitDlg::Fill(int select)
{
    m_items.clear();
    for (CElement* e : m_doc.GetUnitList())
        m_items.push_back(e->GetName(EF_NAME));
    // Out of range selects the last row; an empty list gives 0 - 1 = -1, no selection.
    m_selection = select < 0 || select >= int(m_items.size()) ? int(m_items.size()) - 1 : select;
}

void CUnitDlg::Select(int index) { m_selection = index >= 0 && index < int(m_items.size()) ? index : -1; }

void CUnitDlg::Add()
{
    m_doc.DoCmdAddUnit();
    Fill(-1);
}

void CUnitDlg::Delete()
{
    if (!CanDelete()) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    m_doc.DoCmdRemoveUnit(m_doc.GetUnit(m_selection));
    // Once the last of three units is gone, min(2, 2 - 1) = 1 selects the new last row.
    Fill(std::min(m_selection, int(m_doc.GetUnitList().GetCount()) - 1));
}

void CUnitDlg::Rename(const std::function<bool(CString& text)>& ask)
{
    CUnit* unit = CanRename() ? m_doc.GetUnit(m_selection) : nullptr;
    if (!unit) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    CString name = unit->GetName(EF_NAME);
    if (!ask || !ask(name))
        return;
    name.Trim();
    if (name.IsEmpty()) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    m_doc.DoCmdSetString(nullptr, unit, EF_NAME, name);
    Fill(m_selection);
}
