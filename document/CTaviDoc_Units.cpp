// The production-unit primitives of the document and the command that adds a unit.
#include "document/CTaviDoc.h"

#include "app/Diagnostics.h"
#include "platform/base/AfxMessageBox.h"
#include "production/CUnit.h"

namespace {

const char* const kUnitNames[] = {"First Unit", "Second Unit", "Third Unit",   "Fourth Unit", "Fifth Unit",
                                  "Sixth Unit", "Seventh Unit", "Eighth Unit", "Ninth Unit"};

} // namespace

CUnit* CTaviDoc::DoCmdAddUnit()
{
    TraceCommand("Add Unit");
    const int n = m_units.GetCount();
    if (n >= MaxUnits) {
        AfxMessageBox("Limit is 16 units", MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    auto* unit = new CUnit(this);
    unit->SetName(EF_NAME, n < int(std::size(kUnitNames)) ? CString(kUnitNames[n]) : CString::Formatted("Unit %d", n + 1));
    InsertUnitNode(unit, nullptr);
    SetModifiedFlag(TRUE);
    return unit;
}

ELEMENT_NODE* CTaviDoc::InsertUnitNode(CUnit* unit, ELEMENT_NODE* before)
{
    ELEMENT_NODE* node = m_units.AddElement(unit, before);
    NotifyViews(nullptr, HINT_UNIT_INSERTED, unit);
    return node;
}

void CTaviDoc::RemoveUnitNode(ELEMENT_NODE* node)
{
    CElement* unit = node->element;
    m_units.RemoveNode(node);
    NotifyViews(nullptr, HINT_UNIT_REMOVED, unit);
}

void CTaviDoc::InvalidateCalendars()
{
    for (CElement* e : m_units)
        static_cast<CUnit*>(e)->InvalidateCalendar();
}
