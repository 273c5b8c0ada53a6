// CUnitSelectorDlg, CActiveUnitsDlg and CCallDateDlg: three small choices of the schedule
// without their windows. "Select Unit" lists every unit (by name, or by its display name
// with its budget's unit accounts) with the document's current unit chosen; "Active
// Units" lists the units shooting on a date; "Select Call Date" picks the call sheet's date.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Time.h"

#include <vector>

class CTaviDoc;
class CUnit;

class CUnitSelectorDlg {
public:
    enum : int { IDC_UNITS = 1470 };
    CUnitSelectorDlg(CTaviDoc& doc, bool displayNames);
    const std::vector<CString>& GetItems() const { return m_items; }
    int GetSelection() const { return m_selection; }
    void Select(int index) { m_selection = index >= 0 && index < int(m_units.size()) ? index : -1; }
    // OK: the chosen unit (null without a selection).
    CUnit* GetUnit() const { return m_selection >= 0 ? m_units[size_t(m_selection)] : nullptr; }

private:
    std::vector<CUnit*> m_units;
    std::vector<CString> m_items;
    int m_selection = -1;
};

class CActiveUnitsDlg {
public:
    enum : int { IDC_UNITS = 1471 };
    CActiveUnitsDlg(CTaviDoc& doc, const COleDateTime& date);
    // "Units Shooting " and the date.
    CString GetCaption() const;
    const std::vector<CString>& GetItems() const { return m_items; }
    void Select(int index) { m_selection = index >= 0 && index < int(m_units.size()) ? index : -1; }
    int GetSelection() const { return m_selection; }
    bool CanOK() const { return m_selection >= 0; }
    CUnit* GetUnit() const { return m_selection >= 0 ? m_units[size_t(m_selection)] : nullptr; }
    int GetCount() const { return int(m_units.size()); }

private:
    COleDateTime m_date;
    std::vector<CUnit*> m_units;
    std::vector<CString> m_items;
    int m_selection = -1;
};

class CCallDateDlg {
public:
    enum : int { IDC_CALENDAR = 1472 };
    explicit CCallDateDlg(CTaviDoc& doc);
    COleDateTime date;
    // OK: the date, without its time of day, becomes the document's call date.
    void OnOK();

private:
    CTaviDoc& m_doc;
};
