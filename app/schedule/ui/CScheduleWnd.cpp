/*
 * Puts a unit choice, a start-date picker and command tools on the outline window's strip and
 * keeps both pickers in step with the board. The board's own picker objects hold the state: a
 * user's choice goes to them first, and FollowPickers copies their state into the controls. The
 * constructor hooks onPickersChanged before it chooses a unit, so a change reported during that
 * choice is not missed.
 */
#include "app/schedule/ui/CScheduleWnd.h"

#include "app/schedule/CScheduleView.h"
#include "platform/ui/WxDates.h"
#include "platform/ui/WxStrings.h"
#include "production/CUnit.h"
#include "resources/CommandIds.h"

#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

CScheduleWnd::CScheduleWnd(wxWindow* parent, CTaviDoc* doc)
    : COutlineWnd(parent, doc,
                  [](CTaviDoc& d, IOutlineWindow& w) -> std::unique_ptr<COutlineView> {
                      return std::make_unique<CScheduleView>(d, w);
                  })
{
    GetBoard().onPickersChanged = [this](int what) { FollowPickers(what); };
    GetBoard().ChooseUnit();
    GetBoard().RestoreScrollPosition();
}

// The cast is unchecked. It holds because the factory given to COutlineWnd in the constructor
// makes a CScheduleView.
CScheduleView& CScheduleWnd::GetBoard() const { return static_cast<CScheduleView&>(GetOutline()); }

void CScheduleWnd::AddStripTools(wxToolBar* strip)
{
    m_units = new wxChoice(strip, wxID_ANY, wxDefaultPosition, strip->FromDIP(wxSize(160, -1)));
    m_units->SetName("CUnitPicker");
    m_units->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        // A null result from Pick leaves the board on its present unit.
        if (CUnit* unit = GetBoard().GetUnitPicker().Pick(e.GetSelection()))
            GetBoard().SetUnit(unit);
        // Focus leaves the drop-down whether or not a unit was picked, so later keys do not change
        // the choice.
        SetFocus();
    });
    strip->AddControl(m_units);
    m_dayOne = new wxStaticText(strip, wxID_ANY, " Day 1 = ");
    strip->AddControl(m_dayOne);
    m_date = new wxDatePickerCtrl(strip, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                  wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    m_date->SetName("CStartDatePicker");
    m_date->SetFont(wxFont(wxFontInfo(9).FaceName("Liberation Sans")));
    m_date->Bind(wxEVT_DATE_CHANGED, &CScheduleWnd::OnDatePicked, this);
    strip->AddControl(m_date);
    strip->AddSeparator();
    AddTool(strip, ID_INSERT_END_OF_DAY, "Insert End-Of-Day (Ins)");
    AddTool(strip, ID_INSERT_TRAVEL_DAY, "Insert Travel Day");
    AddTool(strip, ID_DELETE_ITEM, "Delete Item (Del)");
    AddTool(strip, ID_REMOVE_ALL_DIVIDERS, "Remove All Dividers");
    AddTool(strip, ID_REVERT_SCRIPT_ORDER, "Revert to Script Order");
    strip->AddSeparator();
    AddTool(strip, ID_STORE_SCHEDULE, "Store Schedule");
    AddTool(strip, ID_LOAD_SCHEDULE, "Load Schedule");
    AddTool(strip, ID_AUTO_SCHEDULE, "Auto-Schedule");
    AddTool(strip, ID_SHOW_AVAILABILITY, "Show Availability Violations");
    FollowPickers(0);
}

// The argument is ignored: both pickers are refreshed in full for any change. The null tests let
// this run before AddStripTools has made the controls.
void CScheduleWnd::FollowPickers(int what)
{
    (void)what;
    CScheduleView& board = GetBoard();
    if (m_units) {
        CUnitPicker& picker = board.GetUnitPicker();
        picker.FillUnits(board.GetUnit());
        m_units->Clear();
        for (int i = 0; i < picker.GetCount(); i++)
            m_units->Append(ToWx(picker.GetText(i)));
        if (picker.GetSelection() >= 0)
            m_units->SetSelection(picker.GetSelection());
        m_units->Enable(picker.IsEnabled());
    }
    if (m_date) {
        CStartDatePicker& picker = board.GetStartDatePicker();
        // The unit goes in first, because the date and the enabled state are read from the picker
        // afterwards.
        picker.SetUnit(board.GetUnit());
        // SetValue sends no date-changed event, so this does not come back through OnDatePicked.
        m_date->SetValue(ToWxDate(picker.GetDate()));
        m_date->Enable(picker.IsEnabled());
    }
}

void CScheduleWnd::OnDatePicked(wxDateEvent& event)
{
    CStartDatePicker& picker = GetBoard().GetStartDatePicker();
    picker.SetDate(FromWxDate(event.GetDate()));
    picker.ApplyDate();
}
