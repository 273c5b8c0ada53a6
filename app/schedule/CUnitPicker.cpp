/*
 * Keeps a plain list of pointers to the document's units, where GetText and Pick look a pointer up
 * in the document's unit list before using it, while the date half holds one date and applies it
 * through a document command after the same lookup.
 */
#include "app/schedule/CUnitPicker.h"

#include "document/CTaviDoc.h"
#include "production/CUnit.h"

void CUnitPicker::FillUnits(const CUnit* unit)
{
    m_units.clear();
    m_selection = -1;
    for (CElement* e : m_doc.GetUnitList()) {
        // The size before the push is the index this unit is about to get: the third unit gives 2.
        if (e == unit)
            m_selection = int(m_units.size());
        m_units.push_back(static_cast<CUnit*>(e));
    }
    // A null or unlisted unit leaves -1, so the picker is filled but disabled.
    m_enabled = m_selection >= 0;
}

CUnit* CUnitPicker::GetUnitAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_units[size_t(index)] : nullptr;
}

CString CUnitPicker::GetText(int index) const
{
    const CUnit* unit = GetUnitAt(index);
    return unit && m_doc.GetUnitList().FindNode(unit) ? unit->GetName(EF_NAME) : CString();
}

CUnit* CUnitPicker::Pick(int index)
{
    CUnit* unit = GetUnitAt(index);
    if (!unit || !m_doc.GetUnitList().FindNode(unit))
        return nullptr;
    m_selection = index;
    return unit;
}

void CStartDatePicker::SetUnit(CUnit* unit)
{
    m_unit = unit;
    if (unit && unit->GetStartDate().GetStatus() == COleDateTime::valid)
        m_date = unit->GetStartDate();
    else
        m_date = COleDateTime::GetCurrentTime();
}

CString CStartDatePicker::GetText() const
{
    return CString::Formatted("Day 1 = %02d/%02d/%04d", m_date.GetMonth(), m_date.GetDay(), m_date.GetYear());
}

bool CStartDatePicker::ApplyDate(CUnit* unit)
{
    // A unit passed in takes precedence over the one set by SetUnit.
    if (!unit)
        unit = m_unit;
    if (!unit || !m_doc.GetUnitList().FindNode(unit) || m_date.GetStatus() != COleDateTime::valid)
        return false;
    return m_doc.DoCmdSetStartDate(unit, m_date);
}
