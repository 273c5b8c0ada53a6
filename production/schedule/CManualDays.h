// CManualDays: what the "Manual Days" dialog edits, without its window: a copy of one
// resource's day-out-of-days in one unit, its manual travel and rehearsal days and which
// of its idle periods are dropped rather than held. Open builds the copy from the unit's
// current calendar; Commit remembers it with the resource (the caller marks the document
// modified when it changed and frees the unit's calendar).
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Time.h"
#include "platform/base/Types.h"
#include "production/CDood.h"

#include <vector>

class CResource;
class CUnit;

struct IDLE_PERIOD {
    CString text;     // "Shoot day %d" or "Shoot days %d-%d", maybe " (%d calendar days)"
    int firstDay = 0; // calendar day the run begins on
    bool checked = false; // dropped
};

struct MANUAL_DAY {
    CString text; // the date, " - ", "Travel Day" or "Rehearsal Day"
    int day = 0;
};

class CManualDays {
public:
    CManualDays(CUnit& unit, CResource& resource) : m_unit(unit), m_resource(resource) {}

    // Has the unit compute its days; false (after "No schedule has been implemented for
    // the selected unit") when it cannot. Then the copy is sized and built.
    bool Open();
    CString GetCaption() const;
    const CUnit& GetUnit() const { return m_unit; }
    // The date picker's range: the first and the last day of the unit's calendar.
    COleDateTime GetFirstDate() const;
    COleDateTime GetLastDate() const;

    const std::vector<IDLE_PERIOD>& GetIdlePeriods() const { return m_idle; }
    const std::vector<MANUAL_DAY>& GetManualDays() const { return m_manual; }
    const CDood& GetDood() const { return m_dood; }

    // A travel (6) or rehearsal (7) day at the date, with the dialog's messages and its
    // question; false when nothing was added. Both lists are refilled after an addition.
    bool AddDay(const COleDateTime& date, BYTE code);
    // Removes the manual day at the list position; the idle days around it take the code
    // of their neighbours.
    void RemoveDay(int index);
    // The check box of an idle period: its run becomes drops (checked) or holds. The list
    // keeps its items.
    void SetIdlePeriodChecked(int index, bool checked);
    // "Default": the copy rebuilt from the unit's calendar alone.
    void Default();
    // OK: the copy is remembered with the resource; true when that changed it.
    bool Commit();

private:
    void Refill();
    void FillIdlePeriods();
    void FillManualDays();
    bool IsIdle(int day) const { return m_dood.GetCode(day) <= DOOD_DROP; }

    CUnit& m_unit;
    CResource& m_resource;
    CDood m_dood;
    std::vector<IDLE_PERIOD> m_idle;
    std::vector<MANUAL_DAY> m_manual;
};
