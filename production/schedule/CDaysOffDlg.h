// CDaysOffDlg: the "No-Shoot Days" dialog without its window: a copy of the document's
// days off edited through a month calendar (the days off shown bold), a "No-shoot day"
// box for the selected date and seven weekday boxes. The caller copies the result back on
// OK.
#pragma once

#include "production/CDaysOff.h"

class CDaysOffDlg {
public:
    enum : int { IDC_CALENDAR = 1450, IDC_NO_SHOOT = 1451, IDC_SUNDAY = 1452 }; // weekdays 1452..1458
    static constexpr const char* Heading = "The shooting schedule will skip over the days you select (in bold).";
    static constexpr const char* AllWeekdaysMessage = "At least one weekday must be left un-checked.";

    CDaysOffDlg(const CDaysOff& daysOff, const COleDateTime& initial);
    const CDaysOff& GetDaysOff() const { return m_daysOff; }

    // ---- the calendar
    const COleDateTime& GetSelected() const { return m_selected; }
    void Select(const COleDateTime& date) { m_selected = date; }
    // The date shows bold: a day off by the rule.
    bool IsBold(const COleDateTime& date) const { return m_daysOff.IsDayOff(date); }

    // ---- the "No-shoot day" box for the selected date
    CString GetNoShootCaption() const;
    bool IsNoShootChecked() const { return IsBold(m_selected); }
    bool IsNoShootEnabled() const { return m_selected.GetStatus() == COleDateTime::valid; }
    void ToggleNoShoot();

    // ---- the weekday boxes, 1 Sunday .. 7 Saturday
    bool IsWeekdayChecked(int weekday) const { return m_daysOff.IsWeekdayOff(weekday); }
    // False, with the message, when every weekday would be a day off.
    bool ToggleWeekday(int weekday);

    // OK: false, with the message, while every weekday is checked.
    bool OnOK();

private:
    CDaysOff m_daysOff;
    COleDateTime m_selected;
};
