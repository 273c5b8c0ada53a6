// CUnitPicker and CStartDatePicker: the strip board's toolbar controls without their
// windows. The unit picker lists the document's units and shows the one chosen; the
// start-date picker shows a unit's day 1 ("Day 1 = 03/16/2026") and sets it, with undo.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Time.h"

#include <vector>

class CTaviDoc;
class CUnit;

class CUnitPicker {
public:
    explicit CUnitPicker(CTaviDoc& doc) : m_doc(doc) {}
    // Every unit of the document, the given one selected; enabled only when it was found.
    void FillUnits(const CUnit* unit);
    int GetCount() const { return int(m_units.size()); }
    CString GetText(int index) const;
    CUnit* GetUnitAt(int index) const;
    int GetSelection() const { return m_selection; }
    bool IsEnabled() const { return m_enabled; }
    // The unit picked, when it still belongs to the document (null otherwise).
    CUnit* Pick(int index);

private:
    CTaviDoc& m_doc;
    std::vector<CUnit*> m_units;
    int m_selection = -1;
    bool m_enabled = false;
};

class CStartDatePicker {
public:
    static constexpr const char* Format = "'Day 1 = 'MM'/'dd'/'yyyy";
    explicit CStartDatePicker(CTaviDoc& doc) : m_doc(doc) {}
    // Shows the unit's start date (today when it is not valid); enabled only with a unit.
    void SetUnit(CUnit* unit);
    CUnit* GetUnit() const { return m_unit; }
    const COleDateTime& GetDate() const { return m_date; }
    bool IsEnabled() const { return m_unit != nullptr; }
    // The text the control shows.
    CString GetText() const;
    // The user picked a date.
    void SetDate(const COleDateTime& date) { m_date = date; }
    // The date shown becomes the unit's start date (the picker's unit without one); true
    // when it changed. Nothing when the day is the same.
    bool ApplyDate(CUnit* unit = nullptr);

private:
    CTaviDoc& m_doc;
    CUnit* m_unit = nullptr;
    COleDateTime m_date;
};
