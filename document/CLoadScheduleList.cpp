/*
 * Mirrors the unit's stored schedules as a list of texts whose indexes are the schedule indexes
 * passed to the document's commands. After a command the texts are rebuilt by Fill, since names,
 * marks and order may have changed. Each action does nothing while no item is selected.
 */
#include "document/CLoadScheduleList.h"

#include "document/CTaviDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "production/CUnit.h"

CLoadScheduleList::CLoadScheduleList(CTaviDoc& doc, CUnit& unit) : m_doc(doc), m_unit(unit) { Fill(-1); }

CString CLoadScheduleList::GetCaption() const { return "Load Schedule: " + m_unit.GetName(); }

void CLoadScheduleList::Fill(int select)
{
    m_items.clear();
    m_marked = false;
    for (int i = 0; i < m_unit.GetStoredScheduleCount(); ++i) {
        const CElementList* list = m_unit.GetStoredSchedule(i);
        // A nonzero list value is what marks a schedule as changed; one such schedule is enough to
        // show the note.
        const bool changed = list->GetListValue() != 0;
        m_items.push_back(list->GetName() + (changed ? " *" : ""));
        m_marked = m_marked || changed;
    }
    m_selection = select >= 0 && select < int(m_items.size()) ? select : -1;
}

void CLoadScheduleList::Select(int index) { m_selection = index >= 0 && index < int(m_items.size()) ? index : -1; }

bool CLoadScheduleList::Load()
{
    if (m_selection < 0)
        return false;
    const bool loaded = m_doc.DoCmdLoadStoredSchedule(&m_unit, m_selection);
    Fill(m_selection);
    return loaded;
}

void CLoadScheduleList::Delete()
{
    if (m_selection < 0)
        return;
    // The name is copied for the question while the schedule still exists.
    const CString name = m_unit.GetStoredSchedule(m_selection)->GetName();
    if (AfxMessageBox("Are you sure you wish to delete " + name + "?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_doc.DoCmdDeleteStoredSchedule(&m_unit, m_selection);
    Fill(-1);
}

void CLoadScheduleList::Rename(const CString& answer)
{
    if (m_selection >= 0 && m_doc.DoCmdRenameStoredSchedule(&m_unit, m_selection, answer))
        Fill(m_selection);
}

void CLoadScheduleList::Move(bool up)
{
    if (m_selection < 0)
        return;
    // The selection follows the moved schedule: moving item 2 up selects item 1. A refused move
    // leaves the list untouched.
    if (m_doc.DoCmdMoveStoredSchedule(&m_unit, m_selection, up))
        Fill(m_selection + (up ? -1 : 1));
}
