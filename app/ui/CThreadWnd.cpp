/*
 * Builds the thread form on fields of the caller's CThreadDlg and sends both ways of accepting it
 * through one check. The type list has no binding of its own: a picked line is copied into the
 * type field, and only that field is bound to the type. The OK button and a double click both end
 * in TransferDataFromWindow, where CThreadDlg has the last word. The caller's object is held by
 * reference and must outlive the window.
 */
#include "app/ui/CThreadWnd.h"

#include "platform/ui/WxStrings.h"

#include <wx/clrpicker.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <algorithm>

CThreadWnd::CThreadWnd(wxWindow* parent, CWinAppEx& app, CThreadDlg& dlg)
    : CMyDialog(parent, CThreadDlg::IDD, "Thread Properties", app), m_dlg(dlg)
{
    if (!dlg.title.IsEmpty())
        SetTitle(ToWx(dlg.title));
    BuildForm({{.id = CThreadDlg::IDC_NAME, .kind = FK_EDIT, .label = "Thread name:", .bind = FormBind(dlg.name), .width = 260},
               {.id = CThreadDlg::IDC_TYPE, .kind = FK_EDIT, .label = "Thread type:", .bind = FormBind(dlg.type)},
               {.id = IDC_TYPE_LIST, .kind = FK_LIST, .choices = CThreadDlg::GetTypeChoices(), .flags = FF_BELOW | FF_GROW, .height = 160},
               {.id = CThreadDlg::IDC_FOREGROUND, .kind = FK_COLOUR, .label = "Foreground", .bind = FormBind(dlg.foreground)},
               {.id = CThreadDlg::IDC_BACKGROUND,
                .kind = FK_COLOUR,
                .label = "Background",
                .bind = FormBind(dlg.background),
                .flags = FF_SAME_ROW}},
              {{wxID_OK}, {wxID_CANCEL}});
    wxListBox* themes = GetTypeList();
    int widest = 0;
    for (unsigned i = 0; i < themes->GetCount(); i++)
        widest = std::max(widest, themes->GetTextExtent(themes->GetString(i)).GetWidth());
    // Wide enough for the longest theme beside the scroll bar: no sideways scrolling.
    themes->SetMinSize(wxSize(std::max(themes->GetMinSize().x, widest + FromDIP(48)), themes->GetMinSize().y));
    // Runs after the list's minimum has grown, so that the window's own minimum takes it in.
    GetSizer()->SetSizeHints(this);
    // ChangeValue sets the text without sending a text event.
    themes->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { GetTypeEdit()->ChangeValue(e.GetString()); });
    themes->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        // A double click does not pass through the OK button, so the same checks are made here
        // before the dialog ends.
        if (Validate() && TransferDataFromWindow())
            EndModal(wxID_OK);
    });
    GetNameEdit()->SetFocus();
    GetNameEdit()->SelectAll();
    OnInitDialog();
}

wxTextCtrl* CThreadWnd::GetNameEdit() const { return m_form.Find<wxTextCtrl>(CThreadDlg::IDC_NAME); }
wxTextCtrl* CThreadWnd::GetTypeEdit() const { return m_form.Find<wxTextCtrl>(CThreadDlg::IDC_TYPE); }
wxListBox* CThreadWnd::GetTypeList() const { return m_form.Find<wxListBox>(IDC_TYPE_LIST); }
wxColourPickerCtrl* CThreadWnd::GetPicker(int id) const
{
    // Other ids give null, so a control of another kind is never looked up as a picker.
    return id == CThreadDlg::IDC_FOREGROUND || id == CThreadDlg::IDC_BACKGROUND ? m_form.Find<wxColourPickerCtrl>(id)
                                                                                : nullptr;
}

bool CThreadWnd::TransferDataFromWindow()
{
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    // Asked only after the base class's transfer has succeeded. A refusal returns false, which
    // keeps the dialog open with the focus in the name field.
    if (!m_dlg.OnOK()) {
        GetNameEdit()->SetFocus();
        return false;
    }
    return true;
}
