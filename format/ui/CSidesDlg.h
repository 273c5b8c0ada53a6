// CSidesDlg: "Print/Preview Sides": the day in a calendar (every day bold but the days
// off), the units shooting that day and the cast in their scenes, the day's status, and
// the six marking options. "Preview..." hands the choice to the document once the
// schedule allows it; "Close" keeps the choice without previewing.
#pragma once

#include "app/ui/CMyDialog.h"
#include "document/CSidesModel.h"

#include <wx/calctrl.h>

class wxListBox;
class wxStaticText;

class CSidesDlg : public CMyDialog {
public:
    enum { IDD = 421, IDC_CALENDAR = 1628, IDC_CHARACTER = 1592, IDC_UNIT = 1507, IDC_STATUS = 1667 };
    CSidesDlg(wxWindow* parent, CWinAppEx& app, CSidesModel& model);

    CSidesModel& GetModel() { return m_model; }
    wxCalendarCtrl* GetCalendar() const { return m_calendar; }
    wxListBox* GetUnitList() const;
    wxListBox* GetCharacterList() const;
    // Whether the calendar shows the day of the month it shows in bold.
    bool IsDayBold(int day) const;
    // Another day, as a click in the calendar chooses it.
    void ChooseDay(const COleDateTime& day);
    bool TransferDataFromWindow() override;

private:
    void FillLists();
    void MarkDays();
    void FollowCharacter();
    CSidesModel& m_model;
    wxCalendarCtrl* m_calendar = nullptr;
};
