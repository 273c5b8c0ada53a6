// CUnit: a production unit (element type 15): one crew's shooting schedule of breakdown
// pages and dividers (7 end of day, 8 company travel day), named stored copies of it with
// their start dates, the crew's four names and the start date of day 1.
//
// The calendar is derived from the schedule, the start date and the document's days off;
// it is never stored. ComputeDays rebuilds it and writes the pages' schedule values;
// InvalidateCalendar drops it. The calendar remembers what it was built from, so a
// calendar left stale by a change is told apart from damage and never reported.
//
// The unit owns its budget (created with the unit, stored between the schedule block and
// the texts) and is the budget's IBudgetUnit: its name, its day counters and, while the
// budget is active, the working day-out-of-days of every resource of the document.
#pragma once

#include "budget/IBudgetUnit.h"
#include "content/CElement.h"
#include "content/CElementList.h"
#include "platform/base/Time.h"
#include "production/CDaysOff.h"
#include "production/CUnitCalendar.h"
#include "production/IUnitDocument.h"

#include <memory>
#include <vector>

class CBreakdownPage;
class CBudget;
class CDaysOff;
class CResource;

enum : int { UF_DIRECTOR = 17, UF_PRODUCTION_MANAGER = 18, UF_FIRST_AD = 19, UF_SECOND_AD = 20 };

struct SHOOT_DAY_INFO {
    int day = 0;          // 1-based day number; the count of days + 1 past the end
    COleDateTime date;
    int screenTime = 0;   // milliseconds of the day's pages
};

class CUnit : public CElement, public IBudgetUnit {
public:
    // The budget is made for the unit and the document; it has no accounts until the
    // first activation gives every empty budget of the document its default budget.
    explicit CUnit(IUnitDocument* doc);
    ~CUnit() override;

    void Serialize(CArchive& ar) override;
    void SetName(int field, const CString& text) override;
    CString GetName(int field = EF_NAME) const override;
    bool IsCorrupt() const override;

    IUnitDocument* GetDocument() const { return m_doc; }
    CElementList& GetSchedule() { return m_schedule; }
    const CElementList& GetSchedule() const { return m_schedule; }
    const COleDateTime& GetStartDate() const { return m_startDate; }
    void SetStartDate(const COleDateTime& date);
    int m_topRow[2] = {0, 0};

    // ---- budget
    CBudget* GetBudget() const { return m_budget.get(); }
    // Gives the unit another budget and answers the old one, which the caller keeps (for
    // its undo entry). An active old budget is deactivated and the new one activated.
    std::unique_ptr<CBudget> SetBudget(std::unique_ptr<CBudget> budget);

    // ---- IBudgetUnit
    CString GetUnitName() const override { return GetName(EF_NAME); }
    CBudget* GetUnitBudget() const override { return m_budget.get(); }
    // Studio, location, holiday and travel days and the span of the current calendar.
    BUDGET_DAYS GetBudgetDays() const override;
    // A working day-out-of-days of the calendar's span for every resource of the
    // document, built for this unit; freed again with the calendar.
    void BuildResourceDays() override;
    void FreeResourceDays() override;

    // ---- calendar
    bool ComputeDays() override;
    void ComputeDaySpans();
    void InvalidateCalendar() { m_calendar.Invalidate(); }
    void FreeCalendar() { m_calendar.Invalidate(); }
    const CUnitCalendar& GetCalendar() const { return m_calendar; }
    const CDood& GetCalendarDood() const { return m_calendar.GetDood(); }
    int GetCalendarLength() const;
    int GetShootDay(int calendarDay) const { return m_calendar.GetShootDay(calendarDay); }
    int GetDayIndexOfShootDay(int n) const { return m_calendar.GetDayIndexOfShootDay(n); }
    COleDateTime GetDateOfDay(int calendarDay) const { return AddDays(m_startDate, calendarDay); }
    int GetDayIndex(const COleDateTime& date) const { return DaysBetween(m_startDate, date); }
    int GetShootDayOfDate(const COleDateTime& date) const { return m_calendar.GetShootDayOfDate(date); }
    void GetDayLabel(int calendarDay, bool wantSpan, CString& label, CString& dateText) const
    {
        m_calendar.GetDayLabel(calendarDay, wantSpan, label, dateText);
    }
    // The first and last node of the pages of day n; false (both null) when none to shoot.
    bool GetDayRange(int n, ELEMENT_NODE*& first, ELEMENT_NODE*& last) const;
    SHOOT_DAY_INFO GetDayOfDivider(const CElement* divider) const;
    SHOOT_DAY_INFO GetDayOfElement(const CElement* element) const;
    bool IsShootDate(const COleDateTime& date) const;
    bool IsDateScheduledFor(const COleDateTime& date, const CResource* resource) const;

    // ---- schedule queries (pages only)
    bool IsScheduled(const CElement* element) const;
    bool IsResourceScheduled(const CResource* resource) const;
    int CountPagesUsing(const CResource* resource) const;
    bool HasCategoryScheduled(int category) const;
    bool IsInRange(const CElement* element, const ELEMENT_NODE* first, const ELEMENT_NODE* last) const;
    bool IsResourceInRange(const CResource* resource, const ELEMENT_NODE* first, const ELEMENT_NODE* last) const;
    bool HasCategoryInRange(int category, const ELEMENT_NODE* first, const ELEMENT_NODE* last) const;
    int CountResourcesInRange(const ELEMENT_NODE* first, const ELEMENT_NODE* last) const;
    int GetMaxCountInRange(const CResource* resource, const ELEMENT_NODE* first, const ELEMENT_NODE* last) const;
    bool IsLocationMoveAfter(const CBreakdownPage* page) const;

    // ---- stored schedules
    void StoreSchedule(const CString& name);
    int GetStoredScheduleCount() const { return int(m_stored.size()); }
    CElementList* GetStoredSchedule(int i) const;
    COleDateTime GetStoredScheduleStartDate(int i) const;
    int IndexOfStoredSchedule(const CElementList* list) const;
    void DeleteStoredSchedule(CElementList* list);
    void RenameStoredSchedule(CElementList* list, const CString& name);
    bool MoveStoredScheduleUp(CElementList* list);
    bool MoveStoredScheduleDown(CElementList* list);
    bool IsStoredScheduleName(const CString& name) const;

private:
    friend struct CUnitTestAccess;

    template <typename F>
    void ForEachPage(const ELEMENT_NODE* first, const ELEMENT_NODE* last, F f) const;
    std::vector<SCHEDULE_SLOT> BuildSlots() const;
    // What the calendar is derived from: the schedule's entries, the start date, the days off.
    size_t InputSignature() const;
    // Computes the calendar when it is missing or older than the schedule.
    void EnsureDays() const;
    const CDaysOff& DaysOff() const;
    CElementList& PageOwner() const;
    void SerializeBudget(CArchive& ar);

    IUnitDocument* m_doc;
    CString m_texts[4];
    COleDateTime m_startDate;
    CElementList m_schedule{"Schedule"};
    std::vector<std::unique_ptr<CElementList>> m_stored;
    std::vector<COleDateTime> m_storedDates;
    std::unique_ptr<CBudget> m_budget;
    CUnitCalendar m_calendar;
    size_t m_calendarSignature = 0;
};
