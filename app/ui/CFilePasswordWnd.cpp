/*
 * Asks for a password in a modal window and hands the typed text to a CFilePasswordDlg, whose OnOK
 * decides whether it is accepted. The dialog object is held by reference, so it must outlive the
 * window and carries the password back to the caller.
 */
#include "app/ui/CFilePasswordWnd.h"

#include "platform/base/AfxMessageBox.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>


CFilePasswordWnd::CFilePasswordWnd(wxWindow* parent, CWinAppEx& app, CFilePasswordDlg& dlg)
    : CMyDialog(parent, CFilePasswordDlg::IDD, "Password", app), m_dlg(dlg)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, CFilePasswordDlg::IDC_PROMPT, ToWx(dlg.m_prompt)), 0, wxLEFT | wxRIGHT | wxTOP, 12);
    m_edit = new wxTextCtrl(this, CFilePasswordDlg::IDC_PASSWORD, ToWx(dlg.m_password), wxDefaultPosition,
                            FromDIP(wxSize(220, -1)), wxTE_PASSWORD | wxTE_PROCESS_ENTER);
    // Enter in the edit is OK, as in any dialog with a default button.
    m_edit->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
        if (Validate() && TransferDataFromWindow())
            EndModal(wxID_OK);
    });
    // One more than the longest password, so that the rule's message can be reached.
    m_edit->SetMaxLength(CFilePasswordDlg::MaxLength + 1);
    sizer->Add(m_edit, 0, wxALL | wxEXPAND, 12);
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 12);
    SetSizerAndFit(sizer);
    m_edit->SetFocus();
    OnInitDialog();
}

// A false result keeps the window open: the rejected text has already been copied into m_dlg, but
// the edit is emptied and focused for another try.
bool CFilePasswordWnd::TransferDataFromWindow()
{
    m_dlg.m_password = FromWx(m_edit->GetValue());
    if (m_dlg.OnOK())
        return true;
    m_edit->Clear();
    m_edit->SetFocus();
    return false;
}

int CFilePasswordWnd::Prompt::DoModal(CFilePasswordDlg& dlg)
{
    // An empty m_parent function gives a window without a parent.
    CFilePasswordWnd wnd(m_parent ? m_parent() : nullptr, m_app, dlg);
    return wnd.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
}

