/*
 * Mirrors the document's non-empty checklist items and carries the selection across each rebuild
 * by slot number. An index alone would not do, because skipped empty slots make the two differ.
 */
#include "app/CustomChecklist.h"

#include "document/CTaviDoc.h"

void CCustomChecklist::Fill()
{
    const int slot = GetSelectedSlot();
    m_entries.clear();
    for (int i = 0; i < CTaviDoc::ChecklistItemCount; i++)
        if (!m_doc.GetChecklistItem(i).IsEmpty())
            m_entries.push_back({i, m_doc.GetChecklistItem(i)});
    // With slots 0, 2 and 5 filled, slot 5 is index 2; once slot 2 is emptied it is found again at
    // index 1.
    m_selection = IndexOfSlot(slot);
}

void CCustomChecklist::Select(int index) { m_selection = index >= 0 && index < int(m_entries.size()) ? index : -1; }

int CCustomChecklist::GetSelectedSlot() const { return m_selection >= 0 ? m_entries[size_t(m_selection)].slot : -1; }

int CCustomChecklist::IndexOfSlot(int slot) const
{
    if (slot < 0)
        return -1;
    for (size_t i = 0; i < m_entries.size(); i++)
        if (m_entries[i].slot == slot)
            return int(i);
    return -1;
}

bool CCustomChecklist::Add()
{
    const int slot = m_doc.DoCmdAddDetailFlag();
    if (slot < 0)
        return false;
    Fill();
    m_selection = IndexOfSlot(slot);
    return true;
}

void CCustomChecklist::Delete()
{
    if (!CanDelete())
        return;
    m_doc.DoCmdDeleteDetailFlag(GetSelectedSlot());
    // Cleared first, or Fill() would reselect the slot if it still held text.
    m_selection = -1;
    Fill();
}

void CCustomChecklist::Edit()
{
    if (!CanEdit())
        return;
    m_doc.DoCmdRenameDetailFlag(GetSelectedSlot());
    Fill();
}

void CCustomChecklist::Move(int direction)
{
    if (direction < 0 ? !CanMoveUp() : !CanMoveDown())
        return;
    // Read before the swap, while the entries and the selection still agree.
    const int other = m_entries[size_t(m_selection + (direction < 0 ? -1 : 1))].slot;
    m_doc.DoCmdSwapDetailFlag(GetSelectedSlot(), other);
    // The moved text now stands in the neighbour's slot.
    m_selection = -1;
    Fill();
    m_selection = IndexOfSlot(other);
}

void CCustomChecklist::Defaults()
{
    m_doc.DoCmdDetailFlagDefault();
    m_selection = -1;
    Fill();
}
