/*
 * Lets the user answer a set of questions through one shared edit. The caller adds the questions
 * with AddField and sets the title and label before ShowModal, since InitDialog reads them once
 * while building the controls. m_selected names the question whose answer the edit holds, and the
 * text goes back to m_answers under that index. Answers are stored while the dialog is open, so
 * ShowModal's result alone tells whether they were accepted.
 */
#include "app/ui/CStringDlg.h"

#include "platform/ui/WxStrings.h"

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CStringDlg::CStringDlg(wxWindow* parent, CWinAppEx& app) : CMyDialog(parent, 402, "", app) {}

bool CStringDlg::AddField(int fieldId, const CString& caption, const CString& answer)
{
    if (m_count >= MaxFields)
        return false;
    // The three arrays run in parallel: one index stands for the same question in each, and in the
    // list.
    m_fieldIds[m_count] = fieldId;
    m_captions[m_count] = caption;
    m_answers[m_count] = answer;
    m_count++;
    return true;
}

void CStringDlg::InitDialog()
{
    if (m_built)
        return;
    m_built = true;
    SetHelpTopic(m_helpTopic);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_list = new wxListBox(this, 1212, wxDefaultPosition, FromDIP(wxSize(360, 140)));
    sizer->Add(m_list, 1, wxALL | wxEXPAND, 10);
    sizer->Add(new wxStaticText(this, 1605, ToWx(m_label)), 0, wxLEFT | wxRIGHT, 10);
    // Enter is a line break in the answer, not the OK button.
    m_edit = new wxTextCtrl(this, 1035, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(360, 90)),
                            wxTE_MULTILINE | wxTE_PROCESS_ENTER);
    sizer->Add(m_edit, 1, wxALL | wxEXPAND, 10);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxHELP), 0, wxALL | wxEXPAND, 10);
    SetSizerAndFit(sizer);
    SetTitle(ToWx(m_title));
    for (int i = 0; i < m_count; i++)
        m_list->Append(ToWx(m_captions[i]));
    if (m_count > 0) {
        m_list->SetSelection(0);
        m_selected = 0;
        m_edit->ChangeValue(ToWx(m_answers[0]));
    }
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelChange(); });
    m_edit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        OnEditKillFocus();
        // Skipped so that the control still does its own focus handling.
        e.Skip();
    });
    OnInitDialog();
}

int CStringDlg::ShowModal()
{
    InitDialog();
    return CMyDialog::ShowModal();
}

void CStringDlg::OnEditKillFocus()
{
    // With no question selected, m_selected is -1 and the text belongs to no answer.
    if (m_selected < 0 || m_selected >= m_count)
        return;
    CString text = FromWx(m_edit->GetValue());
    text.Trim();
    m_answers[m_selected] = text;
}

void CStringDlg::OnSelChange()
{
    // The answer typed for the question that was selected is kept first.
    OnEditKillFocus();
    // Changed only after the save: going from question 0 to 2, the other order would put the text
    // of 0 into m_answers[2].
    m_selected = m_list->GetSelection();
    if (m_selected < 0 || m_selected >= m_count)
        return;
    m_edit->ChangeValue(ToWx(m_answers[m_selected]));
    m_edit->SetFocus();
}

bool CStringDlg::TransferDataFromWindow()
{
    // The edit may still have the focus when OK is handled, so its text is stored here too.
    OnEditKillFocus();
    return true;
}
