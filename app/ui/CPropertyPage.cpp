/*
 * Takes a page from its first showing to its written settings. The sheet calls Make to build and
 * fill the controls once; after that a user's edit marks the page modified and so updates the
 * sheet's Apply. The checks and exchange in OnKillActive have to pass before OnOK or OnApply
 * commits what the form took.
 */
#include "app/ui/CPropertyPage.h"

#include "app/ui/CPropertySheet.h"

#include <wx/clrpicker.h>
#include <wx/dateevt.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

CPropertyPage::CPropertyPage(const CString& caption, int helpTopic) : m_caption(caption), m_helpTopic(helpTopic) {}

void CPropertyPage::BuildForm(std::vector<FORM_ROW> rows)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_form.Build(this, std::move(rows)), 1, wxALL | wxEXPAND, FromDIP(int(DLG_MARGIN)));
    SetSizer(sizer);
}

void CPropertyPage::Make()
{
    if (m_made)
        return;
    m_made = true;
    OnCreatePage();
    m_transferring = true;
    TransferDataToWindow();
    m_transferring = false;
    // What the user changes marks the page modified; what the exchange shows does not.
    auto modified = [this](wxCommandEvent& e) {
        if (!m_transferring)
            SetModified(true);
        e.Skip();
    };
    auto bindAll = [&](auto... types) { (Bind(types, modified), ...); };
    bindAll(wxEVT_TEXT, wxEVT_CHECKBOX, wxEVT_RADIOBUTTON, wxEVT_CHOICE, wxEVT_COMBOBOX, wxEVT_LISTBOX, wxEVT_SPINCTRL,
            wxEVT_COLOURPICKER_CHANGED, wxEVT_DATE_CHANGED);
    // The best size cached while the panel was empty is dropped, because the sheet measures the
    // page right after this.
    InvalidateBestSize();
}

bool CPropertyPage::OnKillActive() { return Validate() && TransferDataFromWindow(); }

void CPropertyPage::OnOK() { m_form.Commit(); }

bool CPropertyPage::OnApply()
{
    // Goes through the virtual OnOK, so a page that overrides just OnOK has its settings written
    // on Apply too.
    OnOK();
    SetModified(false);
    return true;
}

void CPropertyPage::SetModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    if (m_sheet)
        m_sheet->UpdateApply();
}

bool CPropertyPage::TransferDataToWindow() { return wxPanel::TransferDataToWindow() && m_form.TransferDataToWindow(); }

bool CPropertyPage::Validate() { return wxPanel::Validate() && m_form.Validate(); }

bool CPropertyPage::TransferDataFromWindow()
{
    return wxPanel::TransferDataFromWindow() && m_form.TransferDataFromWindow();
}
