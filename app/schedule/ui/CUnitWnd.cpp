/*
 * Builds three dialogs. The unit and no-shoot dialogs pass each user action to a model held by
 * reference and then redraw from it, through Refill or RefreshMarks, so the model decides what is
 * selected, checked or enabled. The violation dialog only displays the text it is given. Their
 * constructors create the controls, hand them to SetContent and finish with OnInitDialog.
 */
#include "app/schedule/ui/CUnitWnd.h"

#include "app/schedule/CUnitDlg.h"
#include "platform/ui/WxDates.h"
#include "platform/ui/WxStrings.h"
#include "production/schedule/CDaysOffDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// ---- Production Units

CUnitWnd::CUnitWnd(wxWindow* parent, CWinAppEx& app, CUnitDlg& dlg,
                   std::function<bool(const CString&, const CString&, CString&)> ask)
    : CMyDialog(parent, IDD, "Production Units", app), m_dlg(dlg), m_ask(std::move(ask))
{
    m_list = new wxListBox(this, CUnitDlg::IDC_LIST, wxDefaultPosition, FromDIP(wxSize(220, 160)));
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        m_dlg.Select(e.GetSelection());
        Refill();
    });
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    // This helper runs only during construction, so it may capture locals by reference. The
    // handler it binds lives longer and therefore takes this and a copy of run. Refill follows
    // each action, even one that changed nothing.
    auto add = [&](int id, const char* label, std::function<void()> run) {
        auto* b = new wxButton(this, id, label);
        b->Bind(wxEVT_BUTTON, [this, run](wxCommandEvent&) {
            run();
            Refill();
        });
        buttons->Add(b, 0, wxEXPAND | wxBOTTOM, FromDIP(DLG_GAP));
    };
    add(CUnitDlg::IDC_ADD, "&Add Unit", [this] { m_dlg.Add(); });
    add(CUnitDlg::IDC_DELETE, "&Delete Unit", [this] { m_dlg.Delete(); });
    add(CUnitDlg::IDC_RENAME, "&Rename Unit...", [this] {
        // The model calls this back with the text to edit. An empty m_ask counts as a false
        // answer.
        m_dlg.Rename([this](CString& text) { return m_ask && m_ask("Rename Unit", "Enter new unit name:", text); });
    });
    auto* content = new wxBoxSizer(wxHORIZONTAL);
    content->Add(m_list, 1, wxEXPAND | wxRIGHT, FromDIP(DLG_MARGIN));
    content->Add(buttons, 0);
    SetContent(content, {{wxID_CANCEL, "Close"}, {wxID_HELP, "&Help"}});
    Refill();
    OnInitDialog();
}

void CUnitWnd::Refill()
{
    m_list->Clear();
    for (const CString& item : m_dlg.GetItems())
        m_list->Append(ToWx(item));
    // Clear has dropped the list box's own selection, so it is restored from the model; a negative
    // index leaves no row selected.
    if (m_dlg.GetSelection() >= 0)
        m_list->SetSelection(m_dlg.GetSelection());
    if (wxWindow* b = FindWindow(CUnitDlg::IDC_DELETE))
        b->Enable(m_dlg.CanDelete());
    if (wxWindow* b = FindWindow(CUnitDlg::IDC_RENAME))
        b->Enable(m_dlg.CanRename());
}

// ---- Availability Violation

CAvailabilityViolationWnd::CAvailabilityViolationWnd(wxWindow* parent, CWinAppEx& app, const CString& heading,
                                                     const CString& text)
    : CMyDialog(parent, IDD, "Availability Violation", app)
{
    auto* content = new wxBoxSizer(wxVERTICAL);
    auto* title = new wxStaticText(this, IDC_HEADING, ToWx(heading));
    title->Wrap(FromDIP(380));
    content->Add(title, 0, wxBOTTOM, FromDIP(DLG_GAP));
    CString shown = text;
    // A multi-line wxTextCtrl takes "\n" as its line end, so each "\r\n" pair is reduced to one
    // character in a local copy.
    shown.Replace("\r\n", "\n");
    content->Add(new wxTextCtrl(this, IDC_TEXT, ToWx(shown), wxDefaultPosition, FromDIP(wxSize(380, 160)),
                                wxTE_MULTILINE | wxTE_READONLY),
                 1, wxEXPAND);
    SetContent(content, {{wxID_CANCEL, "Close"}, {wxID_HELP, "&Help"}});
    OnInitDialog();
}

// ---- No-Shoot Days

CDaysOffWnd::CDaysOffWnd(wxWindow* parent, CWinAppEx& app, CDaysOffDlg& dlg)
    : CMyDialog(parent, IDD, "No-Shoot Days", app), m_dlg(dlg)
{
    auto* content = new wxBoxSizer(wxVERTICAL);
    auto* heading = new wxStaticText(this, wxID_ANY, CDaysOffDlg::Heading);
    heading->Wrap(FromDIP(320));
    content->Add(heading, 0, wxBOTTOM, FromDIP(DLG_GAP));
    m_calendar = new wxGenericCalendarCtrl(this, CDaysOffDlg::IDC_CALENDAR, ToWxDate(dlg.GetSelected()),
                                           wxDefaultPosition, wxDefaultSize,
                                           wxCAL_SUNDAY_FIRST | wxCAL_SHOW_SURROUNDING_WEEKS);
    m_calendar->Bind(wxEVT_CALENDAR_SEL_CHANGED, [this](wxCalendarEvent& e) {
        m_dlg.Select(FromWxDate(e.GetDate()));
        RefreshMarks();
    });
    // Marks are stored by day number and not by full date, so another month needs them worked out
    // again. Otherwise a bold 5th would stay bold in the next month.
    m_calendar->Bind(wxEVT_CALENDAR_PAGE_CHANGED, [this](wxCalendarEvent&) { RefreshMarks(); });
    content->Add(m_calendar, 0, wxALIGN_CENTER | wxBOTTOM, FromDIP(DLG_GAP));
    m_noShoot = new wxCheckBox(this, CDaysOffDlg::IDC_NO_SHOOT, "No-shoot day");
    m_noShoot->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        // The click only toggles the model; RefreshMarks then sets the box from it, so the two
        // cannot drift apart.
        m_dlg.ToggleNoShoot();
        RefreshMarks();
    });
    content->Add(m_noShoot, 0, wxBOTTOM, FromDIP(DLG_GAP));
    auto* weekly = new wxStaticBoxSizer(wxVERTICAL, this, " Weekly No-Shoot Days");
    static const char* const names[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    auto* grid = new wxGridSizer(2, FromDIP(wxSize(DLG_MARGIN, 2)));
    for (int i = 0; i < 7; i++) {
        // The boxes take consecutive ids from IDC_SUNDAY in the order of names, and their parent
        // is the static box that surrounds them.
        m_weekdays[i] = new wxCheckBox(weekly->GetStaticBox(), CDaysOffDlg::IDC_SUNDAY + i, names[i]);
        m_weekdays[i]->Bind(wxEVT_CHECKBOX, [this, i](wxCommandEvent&) {
            // The model counts weekdays from 1 for Sunday, the array from 0: i = 3, Wednesday,
            // toggles weekday 4.
            m_dlg.ToggleWeekday(i + 1);
            RefreshMarks();
        });
        grid->Add(m_weekdays[i]);
    }
    weekly->Add(grid, 0, wxEXPAND);
    content->Add(weekly, 0, wxEXPAND);
    SetContent(content, {{wxID_OK}, {wxID_CANCEL}, {wxID_HELP, "&Help"}});
    // RefreshMarks touches the calendar, the no-shoot box and all seven weekday boxes, so it must
    // not run before they exist.
    RefreshMarks();
    OnInitDialog();
}

void CDaysOffWnd::RefreshMarks()
{
    // wxCheckBox::SetValue sends no event, so these calls do not trigger the toggle handlers.
    for (int i = 0; i < 7; i++)
        m_weekdays[i]->SetValue(m_dlg.IsWeekdayChecked(i + 1));
    m_noShoot->SetLabel(ToWx(m_dlg.GetNoShootCaption()));
    m_noShoot->SetValue(m_dlg.IsNoShootChecked());
    m_noShoot->Enable(m_dlg.IsNoShootEnabled());
    // The days off of the month shown, bold.
    const wxDateTime shown = m_calendar->GetDate();
    // The count depends on the year as well: February gives 29 days in 2024 and 28 in 2023.
    const int days = wxDateTime::GetNumberOfDays(shown.GetMonth(), shown.GetYear());
    wxFont bold = m_calendar->GetFont().Bold();
    for (int day = 1; day <= days; day++) {
        // wxDateTime numbers months from 0 and COleDateTime from 1, so March is 2 in one and 3 in
        // the other.
        const COleDateTime date(shown.GetYear(), int(shown.GetMonth()) + 1, day);
        if (m_dlg.IsBold(date)) {
            auto* attr = new wxCalendarDateAttr();
            attr->SetFont(bold);
            attr->SetTextColour(*wxBLACK);
            // The calendar takes ownership of the attribute and deletes it, so each bold day needs
            // a new object of its own.
            m_calendar->SetAttr(size_t(day), attr);
        } else {
            // A day that is no longer off, or that was bold in the month shown before, must lose
            // its old attribute.
            m_calendar->ResetAttr(size_t(day));
        }
    }
    m_calendar->Refresh();
}

// The standard OK handling of wxDialog closes only when this returns true, so a false from the
// model keeps the dialog open.
bool CDaysOffWnd::TransferDataFromWindow() { return m_dlg.OnOK(); }
