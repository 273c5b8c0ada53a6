#include "app/ui/CInputDlg.h"

#include "app/ui/CMyEdit.h"

#include "platform/base/AfxMessageBox.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

CInputDlg::CInputDlg(wxWindow* parent, CWinAppEx& app) : CMyDialog(parent, 332, "Input Box", app) {}

int CInputDlg::ShowModal()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, 1534, ToWx(m_prompt)), 0, wxALL, 10);
    m_edit = new wxTextCtrl(this, 1035, m_numeric ? wxString::Format("%d", m_number) : ToWx(m_text),
                            wxDefaultPosition, FromDIP(wxSize(280, -1)));
    if (m_uppercase)
        CMyEdit::KeepUppercase(m_edit);
    sizer->Add(m_edit, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
    SetSizerAndFit(sizer);
    if (!m_title.IsEmpty())
        SetTitle(ToWx(m_title));
    m_edit->SetFocus();
    m_edit->SelectAll();
    OnInitDialog();
    return CMyDialog::ShowModal();
}

bool CInputDlg::TransferDataFromWindow()
{
    const CString text = FromWx(m_edit->GetValue());
    if (!m_numeric) {
        m_text = text;
        return true;
    }
    CString trimmed = text;
    trimmed.Trim();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(trimmed.GetString(), &end, 10);
    if (trimmed.IsEmpty() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        AfxMessageBox("Please enter an integer.", MB_ICONEXCLAMATION);
        m_edit->SetFocus();
        return false;
    }
    m_number = int(value);
    return true;
}

bool CInputDlg::AskText(wxWindow* parent, CWinAppEx& app, const CString& title, const CString& prompt, CString& text)
{
    CInputDlg dlg(parent, app);
    dlg.m_title = title;
    dlg.m_prompt = prompt;
    dlg.m_text = text;
    if (dlg.ShowModal() != wxID_OK)
        return false;
    text = dlg.m_text;
    return true;
}
