/*
 * Puts windows on the call sheet's dialog objects, which keep the data while the windows only show
 * and collect it. The two unit choosers and the call times are forms described as rows, whose
 * bindings carry values between control and object; the calendar is built by hand and copied back
 * on OK. In the call times, the same fields serve whichever list entry is selected, so their
 * contents must be stored before the selection changes.
 */
#include "app/schedule/ui/CCallWnd.h"

#include "app/schedule/CUnitSelectorDlg.h"
#include "platform/ui/WxDates.h"
#include "platform/ui/WxStrings.h"
#include "production/schedule/CCallTimes.h"

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

// A number binding on a selection kept by the headless half.
template <class DLG>
FORM_BIND SelectionOf(DLG& dlg)
{
    // The binding holds a reference, so the dialog object has to outlive the form. Numbers travel
    // as long long, and a value of another type is ignored instead of changing the selection.
    return FormBind([&dlg] { return FORM_VALUE(static_cast<long long>(dlg.GetSelection())); },
                    [&dlg](const FORM_VALUE& v) {
                        if (const auto* index = std::get_if<long long>(&v))
                            dlg.Select(int(*index));
                    });
}

} // namespace

// ---- Select Call Date

CCallDateWnd::CCallDateWnd(wxWindow* parent, CWinAppEx& app, CCallDateDlg& dlg)
    : CMyDialog(parent, IDD, "Select Call Date", app), m_dlg(dlg)
{
    auto* content = new wxBoxSizer(wxVERTICAL);
    m_calendar = new wxGenericCalendarCtrl(this, CCallDateDlg::IDC_CALENDAR, ToWxDate(dlg.date), wxDefaultPosition,
                                           wxDefaultSize, wxCAL_SUNDAY_FIRST | wxCAL_SHOW_SURROUNDING_WEEKS);
    m_calendar->Bind(wxEVT_CALENDAR_DOUBLECLICKED, [this](wxCalendarEvent&) {
        // A double click on a day takes the same steps as OK: the dialog ends only if validation
        // and transfer both succeed.
        if (Validate() && TransferDataFromWindow())
            EndModal(wxID_OK);
    });
    content->Add(m_calendar, 0, wxALIGN_CENTER);
    SetContent(content, {{wxID_OK}, {wxID_CANCEL}, {wxID_HELP, "&Help"}});
    m_calendar->SetFocus();
    OnInitDialog();
}

bool CCallDateWnd::TransferDataFromWindow()
{
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    // The date has to be in the dialog object before OnOK, which passes that member on to the
    // document.
    m_dlg.date = FromWxDate(m_calendar->GetDate());
    m_dlg.OnOK();
    return true;
}

// ---- Call Times

CCallTimeWnd::CCallTimeWnd(wxWindow* parent, CWinAppEx& app, CCallTimes& times)
    : CMyDialog(parent, IDD, "Call Times", app), m_times(times)
{
    SetTitle(ToWx(times.GetCaption()));
    // The item number is captured by value because these bindings are used long after the loops
    // below have ended; the model is captured by reference, so edits reach the caller's object.
    auto field = [&times](int item) {
        return FormBind([&times, item] { return FORM_VALUE(times.GetText(item)); },
                        [&times, item](const FORM_VALUE& v) {
                            if (const auto* text = std::get_if<CString>(&v))
                                times.SetText(item, *text);
                        });
    };
    std::vector<CString> names;
    for (const CALL_ENTRY& entry : times.GetList())
        names.push_back(entry.label);
    std::vector<FORM_ROW> rows;
    // Items below CallUnitItems come first, then the list, then the items that follow the list's
    // selection. Control ids are IDC_ITEM plus the item, so item 3 is 1603; item 10 would collide
    // with IDC_LIST at 1610, which limits the numbering to 0 through 9.
    for (int item = 0; item < CallUnitItems; ++item)
        rows.push_back({.id = IDC_ITEM + item,
                        .kind = FK_EDIT,
                        .label = CCallTimes::GetItemLabel(item),
                        .bind = field(item),
                        .flags = item == CALL_INSTRUCTIONS ? unsigned(FF_MULTILINE) : 0u,
                        .width = 300,
                        .height = item == CALL_INSTRUCTIONS ? 60 : 0});
    rows.push_back({.id = IDC_LIST,
                    .kind = FK_LIST,
                    .group = " Unique Values ",
                    .choices = names,
                    .flags = FF_WIDE,
                    .height = 110});
    for (int item = CallUnitItems; item < CallItemCount; ++item)
        rows.push_back({.id = IDC_ITEM + item,
                        .kind = FK_EDIT,
                        .label = CCallTimes::GetItemLabel(item),
                        .bind = field(item),
                        .group = " Unique Values ",
                        .width = 240});
    rows.push_back({.id = IDC_CLEAR_ALL, .kind = FK_BUTTON, .label = "Clear &All...", .action = [this] {
                        // Pending edits go to the model first, so ClearAll works on what the user
                        // sees. If it returns false, the list and the fields stay as they are.
                        GetForm().TransferDataFromWindow();
                        if (m_times.ClearAll()) {
                            // Setting the selection from code raises no list event, so the fields
                            // have to be refreshed explicitly.
                            GetList()->SetSelection(wxNOT_FOUND);
                            ShowItems();
                        }
                    }});
    BuildForm(std::move(rows), {{wxID_OK, "Close"}, {wxID_HELP, "&Help"}});
    GetList()->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        // The shown resource's values are saved before the next one's are shown.
        GetForm().TransferDataFromWindow();
        // Only now does the model switch entries; done before the transfer, the old entry's texts
        // would be written to the new one.
        m_times.Select(GetList()->GetSelection());
        ShowItems();
    });
    // Needs the finished form, as it looks the fields up by id.
    ShowItems();
    OnInitDialog();
}

wxListBox* CCallTimeWnd::GetList() const { return m_form.Find<wxListBox>(IDC_LIST); }

// Runs after each change of selection, since which items may be edited can change along with their
// texts.
void CCallTimeWnd::ShowItems()
{
    GetForm().TransferDataToWindow();
    for (int item = 0; item < CallItemCount; ++item)
        if (wxWindow* edit = m_form.FindControl(IDC_ITEM + item))
            edit->Enable(m_times.IsEnabled(item));
}

bool CCallTimeWnd::TransferDataFromWindow()
{
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    // Comes after the base transfer, so the model already holds the last edits when it is closed.
    m_times.Close();
    return true;
}

// ---- Units Shooting

CActiveUnitsWnd::CActiveUnitsWnd(wxWindow* parent, CWinAppEx& app, CActiveUnitsDlg& dlg)
    : CMyDialog(parent, IDD, "Units Shooting", app), m_dlg(dlg)
{
    SetTitle(ToWx(dlg.GetCaption()));
    BuildForm({{.id = CActiveUnitsDlg::IDC_UNITS,
                .kind = FK_LIST,
                .bind = SelectionOf(dlg),
                .choices = dlg.GetItems(),
                .flags = FF_WIDE,
                .width = 220,
                .height = 120}},
              {{wxID_OK}, {wxID_CANCEL}});
    // The list is a child of this window, so the pointer captured below stays valid as long as the
    // handlers can run.
    auto* list = m_form.Find<wxListBox>(CActiveUnitsDlg::IDC_UNITS);
    // OK only with a unit chosen; kept by the update pass, which runs after anything
    // else that sets the buttons when the window shows.
    if (wxWindow* ok = FindWindow(wxID_OK)) {
        ok->Enable(false);
        ok->Bind(wxEVT_UPDATE_UI, [list](wxUpdateUIEvent& e) { e.Enable(list->GetSelection() != wxNOT_FOUND); });
    }
    list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        // Follows the same path as OK, so the binding stores the selection before the dialog ends.
        if (Validate() && TransferDataFromWindow())
            EndModal(wxID_OK);
    });
    OnInitDialog();
}

// ---- Select Unit

CUnitSelectorWnd::CUnitSelectorWnd(wxWindow* parent, CWinAppEx& app, CUnitSelectorDlg& dlg)
    : CMyDialog(parent, IDD, "Select Unit", app), m_dlg(dlg)
{
    // The binding does all the work here: it shows the object's selection and writes the chosen
    // index back on transfer.
    BuildForm({{.id = CUnitSelectorDlg::IDC_UNITS,
                .kind = FK_CHOICE,
                .label = "Unit:",
                .bind = SelectionOf(dlg),
                .choices = dlg.GetItems(),
                .width = 220}},
              {{wxID_OK}, {wxID_CANCEL}});
    OnInitDialog();
}
