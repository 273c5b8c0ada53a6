/*
 * Lets the user choose a resource with a unit, and then edit that kind of pair's travel, rehearsal
 * and idle days. In both windows the events write each change to the dialog object at once, and
 * the controls are then filled again from that object, which stays the one source of what is
 * shown. List positions double as indexes into the object's vectors, so a refill has to follow
 * whenever those vectors change.
 */
#include "app/schedule/ui/CDoodWnd.h"

#include "app/schedule/CResUnitDlg.h"
#include "platform/ui/WxDates.h"
#include "platform/ui/WxStrings.h"
#include "production/CUnit.h"
#include "production/schedule/CManualDays.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace {

// Replaces the whole content, which also drops the old selection; a negative index then leaves
// nothing selected.
void FillChoice(wxChoice* choice, const std::vector<CString>& items, int selection)
{
    choice->Clear();
    for (const CString& item : items)
        choice->Append(ToWx(item));
    choice->SetSelection(selection >= 0 ? selection : wxNOT_FOUND);
}

} // namespace

// ---- Select Resource & Unit

CResUnitWnd::CResUnitWnd(wxWindow* parent, CWinAppEx& app, CResUnitDlg& dlg)
    : CMyDialog(parent, IDD, "Select Resource & Unit", app), m_dlg(dlg)
{
    // The rows have no bindings or choices: the lists are filled by hand below, and the event
    // handlers report the selections.
    BuildForm({{.id = CResUnitDlg::IDC_RESOURCES, .kind = FK_CHOICE, .label = "Resource:", .width = 240},
               {.id = CResUnitDlg::IDC_UNITS, .kind = FK_CHOICE, .label = "Unit:"}},
              {{wxID_OK}, {wxID_CANCEL}, {wxID_HELP, "&Help"}});
    auto* resources = m_form.Find<wxChoice>(CResUnitDlg::IDC_RESOURCES);
    FillChoice(resources, dlg.GetResourceItems(), dlg.GetResourceSelection());
    FillUnits();
    resources->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        // The object takes the new resource first, because FillUnits then reads both the unit list
        // and its selection back from it.
        m_dlg.SelectResource(e.GetSelection());
        FillUnits();
    });
    m_form.Find<wxChoice>(CResUnitDlg::IDC_UNITS)->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        m_dlg.SelectUnit(e.GetSelection());
    });
    OnInitDialog();
}

void CResUnitWnd::FillUnits()
{
    FillChoice(m_form.Find<wxChoice>(CResUnitDlg::IDC_UNITS), m_dlg.GetUnitItems(), m_dlg.GetUnitSelection());
}

bool CResUnitWnd::TransferDataFromWindow()
{
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    // When the object refuses, the dialog is ended as Cancel here, and false is returned so that
    // the standard OK handling doesn't end it again with wxID_OK.
    if (m_dlg.OnOK())
        return true;
    EndModal(wxID_CANCEL);
    return false;
}

// ---- Manual Days

CDoodWnd::CDoodWnd(wxWindow* parent, CWinAppEx& app, CManualDays& days)
    : CMyDialog(parent, IDD, "Manual Days", app), m_days(days)
{
    SetTitle(ToWx(days.GetCaption()));
    auto* travel = new wxStaticBoxSizer(wxHORIZONTAL, this, " Travel && Rehearsal Days ");
    wxWindow* box = travel->GetStaticBox();
    m_manual = new wxListBox(box, IDC_MANUAL_DAYS, wxDefaultPosition, FromDIP(wxSize(220, 110)));
    // The handler uses m_remove and m_date, which are created further down; that works because it
    // reads the members when an event arrives, not when it is bound.
    m_manual->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        const int index = e.GetSelection();
        if (index < 0 || index >= int(m_days.GetManualDays().size()))
            return;
        m_remove->Enable();
        // Moves the date picker to the selected entry's date, converted from its day number by the
        // unit.
        m_date->SetValue(ToWxDate(m_days.GetUnit().GetDateOfDay(m_days.GetManualDays()[size_t(index)].day)));
    });
    travel->Add(m_manual, 1, wxEXPAND | wxRIGHT, FromDIP(DLG_GAP));
    auto* actions = new wxBoxSizer(wxVERTICAL);
    auto* addTravel = new wxButton(box, IDC_ADD_TRAVEL, "<< Add &Travel Day");
    addTravel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddDay(DOOD_TRAVEL); });
    auto* addRehearsal = new wxButton(box, IDC_ADD_REHEARSAL, "<< Add &Rehearsal Day");
    addRehearsal->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddDay(DOOD_REHEARSAL); });
    m_date = new wxDatePickerCtrl(box, IDC_DATE, ToWxDate(days.GetUnit().GetStartDate()), wxDefaultPosition, wxDefaultSize,
                                  wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    // Limits the picker to the model's first and last dates, so a day outside them can't be
    // picked.
    m_date->SetRange(ToWxDate(days.GetFirstDate()), ToWxDate(days.GetLastDate()));
    m_remove = new wxButton(box, IDC_REMOVE, "Remove Day >>");
    m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        const int index = m_manual->GetSelection();
        // With nothing selected there is no index to remove.
        if (index == wxNOT_FOUND)
            return;
        m_days.RemoveDay(index);
        // Removing an entry shifts the ones after it: without entry 1, the old entry 2 becomes 1,
        // so the list is rebuilt to match.
        Refill();
    });
    for (wxWindow* w : std::initializer_list<wxWindow*>{addTravel, addRehearsal, m_date, m_remove})
        actions->Add(w, 0, wxEXPAND | wxBOTTOM, FromDIP(DLG_GAP));
    travel->Add(actions, 0);

    auto* idle = new wxStaticBoxSizer(wxVERTICAL, this, " Idle Periods (check to drop) ");
    m_idle = new wxCheckListBox(idle->GetStaticBox(), IDC_IDLE, wxDefaultPosition, FromDIP(wxSize(340, 110)));
    m_idle->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& e) {
        // The event carries the row's index, and the new check state is read from the control and
        // stored straight away.
        const unsigned index = unsigned(e.GetInt());
        m_days.SetIdlePeriodChecked(int(index), m_idle->IsChecked(index));
    });
    idle->Add(m_idle, 1, wxEXPAND);
    auto* byDefault = new wxButton(idle->GetStaticBox(), IDC_DEFAULT, "&Default");
    byDefault->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_days.Default();
        Refill();
    });
    idle->Add(byDefault, 0, wxTOP, FromDIP(DLG_GAP));

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(travel, 0, wxEXPAND | wxBOTTOM, FromDIP(DLG_GAP));
    content->Add(idle, 1, wxEXPAND);
    SetContent(content, {{wxID_OK}, {wxID_CANCEL}, {wxID_HELP, "&Help"}});
    // Comes after all the controls exist, since it fills both lists and disables the remove
    // button.
    Refill();
    OnInitDialog();
}

void CDoodWnd::AddDay(unsigned char code)
{
    // If the model refuses the day, the lists and their selection are left alone.
    if (m_days.AddDay(FromWxDate(m_date->GetValue()), code))
        Refill();
}

void CDoodWnd::Refill()
{
    m_manual->Clear();
    // Entries are appended in the model's order to an unsorted list, which keeps row and vector
    // index equal.
    for (const MANUAL_DAY& day : m_days.GetManualDays())
        m_manual->Append(ToWx(day.text));
    m_idle->Clear();
    for (const IDLE_PERIOD& period : m_days.GetIdlePeriods()) {
        const unsigned at = m_idle->Append(ToWx(period.text));
        // Checking a row from code raises no event, so the refill doesn't write back to the model.
        m_idle->Check(at, period.checked);
    }
    // Clearing the list dropped its selection, so there is nothing to remove until the user
    // selects a day.
    m_remove->Disable();
}
