/*
 * Builds its form at ShowModal rather than in the constructor, because the prompt, flags and
 * binding come from public fields the caller fills in between.
 */
#include "app/ui/CInputDlg.h"

#include "platform/ui/WxStrings.h"

#include <wx/textctrl.h>

CInputDlg::CInputDlg(wxWindow* parent, CWinAppEx& app) : CMyDialog(parent, 332, "Input Box", app) {}

int CInputDlg::ShowModal()
{
    BuildForm({{.id = 1534, .kind = FK_STATIC, .label = m_prompt},
               {.id = 1035,
                .kind = FK_EDIT,
                .bind = m_numeric ? FormBind(m_number) : FormBind(m_text),
                .flags = m_uppercase ? unsigned(FF_UPPERCASE) : 0u,
                .width = 280}},
              {{wxID_OK}, {wxID_CANCEL}});
    if (!m_title.IsEmpty())
        SetTitle(ToWx(m_title));
    m_edit = m_form.Find<wxTextCtrl>(1035);
    m_edit->SetFocus();
    m_edit->SelectAll();
    OnInitDialog();
    return CMyDialog::ShowModal();
}

bool CInputDlg::AskText(wxWindow* parent, CWinAppEx& app, const CString& title, const CString& prompt, CString& text)
{
    CInputDlg dlg(parent, app);
    dlg.m_title = title;
    dlg.m_prompt = prompt;
    dlg.m_text = text;
    // Editing works on the dialog's copy, so returning here leaves the caller's text as it was.
    if (dlg.ShowModal() != wxID_OK)
        return false;
    text = dlg.m_text;
    return true;
}
