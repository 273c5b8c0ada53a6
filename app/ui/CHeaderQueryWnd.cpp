/*
 * Lays out the delete question by hand instead of through form rows, and carries the answer in
 * CHeaderQueryDlg::m_choice. The constructor reads that field to check one radio button, and
 * TransferDataFromWindow writes it back. The dialog object is held by reference, so it must
 * outlive the window.
 */
#include "app/ui/CHeaderQueryWnd.h"

#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CHeaderQueryWnd::CHeaderQueryWnd(wxWindow* parent, CWinAppEx& app, CHeaderQueryDlg& dlg)
    : CMyDialog(parent, CHeaderQueryDlg::IDD, "Delete Header Query", app), m_dlg(dlg)
{
    auto* question = new wxStaticText(this, CHeaderQueryDlg::IDC_QUESTION, ToWx(dlg.GetQuestionText()));
    // wxRB_GROUP starts the group and the next radio button joins it by creation order, so the two
    // must stay adjacent.
    m_headerOnly = new wxRadioButton(this, CHeaderQueryDlg::IDC_HEADER_ONLY, ToWx(dlg.GetHeaderOnlyText()),
                                     wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_withParagraphs = new wxRadioButton(this, CHeaderQueryDlg::IDC_WITH_PARAGRAPHS, ToWx(dlg.GetWithParagraphsText()));
    (dlg.m_choice == CHeaderQueryDlg::CHOICE_WITH_PARAGRAPHS ? m_withParagraphs : m_headerOnly)->SetValue(true);

    auto* buttons = new wxStdDialogButtonSizer();
    auto* ok = new wxButton(this, wxID_OK, "Delete");
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    // Realize arranges the buttons in the platform's order, so it must follow the last AddButton.
    buttons->Realize();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(question, 0, wxALL, 12);
    sizer->Add(m_headerOnly, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
    // No bottom border here: the button row's own top border already gives the 12 pixel gap.
    sizer->Add(m_withParagraphs, 0, wxLEFT | wxRIGHT, 12);
    sizer->Add(buttons, 0, wxALL | wxEXPAND, 12);
    SetSizerAndFit(sizer);
    ok->SetFocus();
    OnInitDialog();
}

wxRadioButton* CHeaderQueryWnd::GetChoice(int choice) const
{
    return choice == CHeaderQueryDlg::CHOICE_WITH_PARAGRAPHS ? m_withParagraphs : m_headerOnly;
}

bool CHeaderQueryWnd::TransferDataFromWindow()
{
    m_dlg.m_choice = m_withParagraphs->GetValue() ? CHeaderQueryDlg::CHOICE_WITH_PARAGRAPHS
                                                  : CHeaderQueryDlg::CHOICE_HEADER_ONLY;
    return true;
}
