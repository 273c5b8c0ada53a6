/*
 * Each constructor reads the document once and keeps what its dialog shows: units with their
 * texts, or the call date.
 */
#include "app/schedule/CUnitSelectorDlg.h"

#include "document/CTaviDoc.h"
#include "production/CUnit.h"
#include "production/CDaysOff.h"
#include "production/schedule/AvailabilityViolation.h"

CUnitSelectorDlg::CUnitSelectorDlg(CTaviDoc& doc, bool displayNames)
{
    const CUnit* current = doc.GetCurrentUnit();
    for (CElement* e : doc.GetUnitList()) {
        auto* unit = static_cast<CUnit*>(e);
        if (unit == current)
            m_selection = int(m_units.size());
        // Both vectors grow together, so one index serves a unit and its text.
        m_units.push_back(unit);
        m_items.push_back(displayNames ? doc.GetUnitDisplayName(unit) : unit->GetName(EF_NAME));
    }
    // Without a current unit in the list the first is chosen; an empty list keeps -1 and GetUnit
    // returns null.
    if (m_selection < 0 && !m_units.empty())
        m_selection = 0;
}

CActiveUnitsDlg::CActiveUnitsDlg(CTaviDoc& doc, const COleDateTime& date) : m_date(date)
{
    for (CElement* e : doc.GetUnitList()) {
        auto* unit = static_cast<CUnit*>(e);
        // The days are computed before the unit is asked about the date.
        unit->ComputeDays();
        if (unit->IsShootDate(date)) {
            m_units.push_back(unit);
            m_items.push_back(unit->GetName(EF_NAME));
        }
    }
}

CString CActiveUnitsDlg::GetCaption() const { return "Units Shooting " + FormatDateOnly(m_date); }

CCallDateDlg::CCallDateDlg(CTaviDoc& doc) : m_doc(doc)
{
    // Runs first so that the date read next has been provided for.
    doc.EnsureCallDate();
    date = doc.GetCallSheetDate();
}

void CCallDateDlg::OnOK() { m_doc.SetCallDate(DateOnly(date)); }
