// CScheduleWnd: the strip board's window in the Schedule tab: the outline window with the
// unit picker, the start-date picker ("Day 1 = ") and the board's commands on its strip.
#pragma once

#include "app/outline/ui/COutlineWnd.h"

class CScheduleView;
class wxChoice;
class wxDatePickerCtrl;
class wxDateEvent;
class wxStaticText;

class CScheduleWnd : public COutlineWnd {
public:
    CScheduleWnd(wxWindow* parent, CTaviDoc* doc);
    void AddStripTools(wxToolBar* strip) override;
    CScheduleView& GetBoard() const;
    wxChoice* GetUnitPicker() const { return m_units; }
    wxDatePickerCtrl* GetDatePicker() const { return m_date; }
    // The pickers show what the board's headless pickers hold.
    void FollowPickers(int what);

private:
    void OnDatePicked(wxDateEvent& event);
    wxChoice* m_units = nullptr;
    wxStaticText* m_dayOne = nullptr;
    wxDatePickerCtrl* m_date = nullptr;
};
