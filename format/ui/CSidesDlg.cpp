/*
 * Lets the user choose a day, unit and character for sides, keeping the CSidesModel and the
 * controls in step. Each choice goes to the model first, and the lists, status line and enabling
 * are then read back from it, since a new day or unit changes what can be chosen below. Bold days
 * are a separate matter, redone by MarkDays whenever the calendar may show another month. OK ends
 * in the model's Preview, and closing stores the options without it.
 */
#include "format/ui/CSidesDlg.h"

#include "platform/ui/WxStrings.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

namespace {

wxDateTime ToWxDate(const COleDateTime& d)
{
    // A date that is invalid or before 1900 opens the calendar on today.
    if (d.GetStatus() != COleDateTime::valid || d.GetYear() < 1900)
        return wxDateTime::Today();
    // wxDateTime counts months from 0 and COleDateTime from 1, so March is 2 here and 3 there;
    // FromWxDate adds the 1 back.
    return wxDateTime(wxDateTime::wxDateTime_t(d.GetDay()), wxDateTime::Month(d.GetMonth() - 1), d.GetYear());
}

COleDateTime FromWxDate(const wxDateTime& d)
{
    return COleDateTime(d.GetYear(), int(d.GetMonth()) + 1, d.GetDay());
}

} // namespace

CSidesDlg::CSidesDlg(wxWindow* parent, CWinAppEx& app, CSidesModel& model)
    : CMyDialog(parent, IDD, "Print/Preview Sides", app), m_model(model)
{
    std::vector<FORM_ROW> rows = {
        {.kind = FK_STATIC, .label = "Select day to print sides for:"},
        {.id = IDC_CALENDAR,
         .kind = FK_STATIC,
         .make = [this](wxWindow* parent, const FORM_ROW& row) {
             m_calendar = new wxCalendarCtrl(parent, row.id, ToWxDate(m_model.GetDay()));
             return m_calendar;
         }},
        {.id = IDC_UNIT, .kind = FK_LIST, .label = "Unit:", .width = 220, .height = 70},
        {.id = IDC_CHARACTER, .kind = FK_LIST, .label = "Character:", .width = 220, .height = 110},
        {.id = IDC_STATUS, .kind = FK_STATIC, .label = " ", .flags = FF_WIDE},
    };
    // Odd entries join the row before them, giving three rows of two: 0 and 1, 2 and 3, 4 and 5.
    for (int i = 0; i < 6; i++) {
        const CSidesModel::OPTION& o = CSidesModel::kOptions[i];
        rows.push_back({.id = o.id, .kind = FK_CHECK, .label = o.label, .bind = FormBind(m_model.m_options[i]),
                        .group = "Print Options", .flags = i % 2 ? unsigned(FF_SAME_ROW) : 0u});
    }
    BuildForm(std::move(rows), {{wxID_OK, "Preview..."}, {wxID_CANCEL, "Close"}, {wxID_HELP, "&Help"}});
    m_calendar->Bind(wxEVT_CALENDAR_SEL_CHANGED, [this](wxCalendarEvent& e) { ChooseDay(FromWxDate(e.GetDate())); });
    m_calendar->Bind(wxEVT_CALENDAR_PAGE_CHANGED, [this](wxCalendarEvent&) { MarkDays(); });
    GetUnitList()->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        m_model.SelectUnit(e.GetSelection());
        FillLists();
    });
    GetCharacterList()->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        m_model.SelectCharacter(e.GetSelection());
        FollowCharacter();
    });
    // Close keeps the choice, without the schedule's checks.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
        // The form is read directly because the dialog's own TransferDataFromWindow would go on to
        // Preview. Skip then lets the dialog close as usual.
        m_form.TransferDataFromWindow();
        m_model.Close();
        e.Skip();
    }, wxID_CANCEL);
    FillLists();
    MarkDays();
    OnInitDialog();
}

wxListBox* CSidesDlg::GetUnitList() const { return m_form.Find<wxListBox>(IDC_UNIT); }
wxListBox* CSidesDlg::GetCharacterList() const { return m_form.Find<wxListBox>(IDC_CHARACTER); }

// Rebuilds both lists from the model, which holds the selections. SetSelection sends no list
// event, so the handlers that call this are not entered again. When no unit shoots, the unit list
// and the preview button are disabled.
void CSidesDlg::FillLists()
{
    wxListBox* units = GetUnitList();
    units->Clear();
    for (const CSidesModel::ITEM& item : m_model.GetUnits())
        units->Append(ToWx(item.text));
    units->SetSelection(m_model.GetUnitSelection());
    units->Enable(m_model.AnyUnitShoots());
    wxListBox* characters = GetCharacterList();
    characters->Clear();
    for (const CSidesModel::ITEM& item : m_model.GetCharacters())
        characters->Append(ToWx(item.text));
    characters->SetSelection(m_model.GetCharacterSelection());
    if (wxWindow* preview = FindWindow(wxID_OK))
        preview->Enable(m_model.AnyUnitShoots());
    if (auto* status = m_form.Find<wxStaticText>(IDC_STATUS))
        status->SetLabel(ToWx(m_model.GetStatusText()));
    FollowCharacter();
}

void CSidesDlg::FollowCharacter()
{
    // Cues and dialogue are marked for one actor only.
    for (int id : {1671, 1672})
        if (wxWindow* w = FindWindow(id))
            w->Enable(m_model.AreCharacterMarksEnabled());
}

void CSidesDlg::MarkDays()
{
    const wxDateTime shown = m_calendar->GetDate();
    const int days = wxDateTime::GetNumberOfDays(shown.GetMonth(), shown.GetYear());
    // Marks belong to day numbers, not dates, so each day of the shown month is set or cleared;
    // otherwise the last month's marks would stay. February 2024, for example, runs to 29.
    for (int day = 1; day <= days; day++)
        m_calendar->Mark(size_t(day), m_model.IsBoldDay(COleDateTime(shown.GetYear(), int(shown.GetMonth()) + 1, day)));
}

bool CSidesDlg::IsDayBold(int day) const
{
    // Asks the GTK calendar behind the wx control, so the answer is what is displayed rather than
    // what the model says.
    return gtk_calendar_get_day_is_marked(GTK_CALENDAR(m_calendar->GetHandle()), guint(day)) != FALSE;
}

void CSidesDlg::ChooseDay(const COleDateTime& day)
{
    // After a click the calendar already stands on the day; it is moved only when code chooses
    // another one. The marks are redone at the end because that day may lie in another month.
    if (m_calendar->GetDate() != ToWxDate(day))
        m_calendar->SetDate(ToWxDate(day));
    m_model.SetDay(day);
    FillLists();
    MarkDays();
}

bool CSidesDlg::TransferDataFromWindow()
{
    // The base writes the check boxes into m_options before Preview uses the model. A false from
    // Preview keeps the dialog open.
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    return m_model.Preview();
}
