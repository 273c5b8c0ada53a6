// The production-unit primitives of the document and the command that adds a unit.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "document/IScheduleDialogs.h"
#include "platform/base/AfxMessageBox.h"
#include "production/CUnit.h"
#include "production/schedule/CDaysOffDlg.h"

namespace {

const char* const kUnitNames[] = {"First Unit", "Second Unit", "Third Unit",   "Fourth Unit", "Fifth Unit",
                                  "Sixth Unit", "Seventh Unit", "Eighth Unit", "Ninth Unit"};

} // namespace

// Returns null at the limit, before an undo group is opened. Otherwise the group head comes first,
// so that the entry recorded by InsertUnitNode falls into it.
CUnit* CTaviDoc::DoCmdAddUnit()
{
    TraceCommand("Add Unit");
    const int n = m_units.GetCount();
    if (n >= MaxUnits) {
        AfxMessageBox("Limit is 16 units", MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    UndoAddHeadAtPara(UG_ADD_UNIT, nullptr);
    auto* unit = new CUnit(this);
    // The name follows the count before the insertion: with 8 units present the new one is "Ninth
    // Unit", with 9 it is "Unit 10".
    unit->SetName(EF_NAME, n < int(std::size(kUnitNames)) ? CString(kUnitNames[n]) : CString::Formatted("Unit %d", n + 1));
    InsertUnitNode(unit, nullptr);
    SetModifiedFlag(TRUE);
    return unit;
}

ELEMENT_NODE* CTaviDoc::InsertUnitNode(CUnit* unit, ELEMENT_NODE* before)
{
    // A null before appends. The index is read after the insertion because undo finds the unit
    // again by that position.
    ELEMENT_NODE* node = m_units.AddElement(unit, before);
    UndoAdd(UT_INSERT_UNIT, m_units.IndexOf(unit), -1);
    NotifyViews(nullptr, HINT_UNIT_INSERTED, unit);
    return node;
}

void CTaviDoc::RemoveUnitNode(ELEMENT_NODE* node)
{
    // The element and its index are read first, as the node is gone after RemoveNode.
    CElement* unit = node->element;
    const int index = m_units.IndexOf(unit);
    // A kept element takes a pool node and a reference, so it is made only when an entry can be
    // recorded to own them.
    if (m_undoSuspend == 0)
        UndoAdd(UT_REMOVE_UNIT, index, -1, UndoKeepElement(unit));
    m_units.RemoveNode(node);
    NotifyViews(nullptr, HINT_UNIT_REMOVED, unit);
}

void CTaviDoc::UndoTakeOutUnit(UNDO_ENTRY& entry)
{
    // A filled c means this entry already holds its unit, so there is nothing to take out.
    ELEMENT_NODE* node = m_units.GetNodeAt(entry.a);
    if (!node || entry.c)
        return;
    entry.c = UndoKeepElement(node->element);
    RemoveUnitNode(node);
}

void CTaviDoc::UndoPutBackUnit(UNDO_ENTRY& entry)
{
    // An index equal to the count is allowed and appends: with 3 units, position 3 has no node and
    // the unit goes to the end.
    CElement* unit = UndoKeptElement(entry);
    if (!unit || entry.a < 0 || entry.a > m_units.GetCount())
        return;
    InsertUnitNode(static_cast<CUnit*>(unit), m_units.GetNodeAt(entry.a));
    // The entry is freed last, when the unit is back in the list.
    UndoFreeEntry(entry);
}

void CTaviDoc::InvalidateCalendars()
{
    for (CElement* e : m_units)
        static_cast<CUnit*>(e)->InvalidateCalendar();
}

namespace {
IScheduleDialogs* s_scheduleDialogs = nullptr;
}

void CTaviDoc::SetScheduleDialogs(IScheduleDialogs* dialogs) { s_scheduleDialogs = dialogs; }
IScheduleDialogs* CTaviDoc::GetScheduleDialogs() { return s_scheduleDialogs; }

bool CTaviDoc::EditDaysOff()
{
    TraceCommand("EditDaysOff");
    // Without any unit the dialog starts from a default date. The document's days off change only
    // after the dialog returns true, and then every unit's calendar is invalidated.
    const CUnit* first = m_units.GetCount() ? GetUnit(0) : nullptr;
    CDaysOffDlg dlg(m_daysOff, first ? first->GetStartDate() : COleDateTime());
    if (!s_scheduleDialogs || !s_scheduleDialogs->EditDaysOff(dlg))
        return false;
    m_daysOff.Copy(dlg.GetDaysOff());
    InvalidateCalendars();
    SetModifiedFlag(TRUE);
    return true;
}
