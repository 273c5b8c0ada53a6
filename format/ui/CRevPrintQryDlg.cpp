/*
 * Lets the user pick one entry of m_model's list and ends with OK only when the model accepts it.
 * The controls are made in ShowModal, so GetList gives null before that call, and one object
 * should serve one call. Selecting an entry runs Follow; a double click or the Preview button runs
 * OnPreview.
 */
#include "format/ui/CRevPrintQryDlg.h"

#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CRevPrintQryDlg::CRevPrintQryDlg(wxWindow* parent, CWinAppEx& app, bool hasRevisions)
    : CMyDialog(parent, 511, "Print What?", app), m_model(hasRevisions)
{
}

int CRevPrintQryDlg::ShowModal()
{
    const int margin = FromDIP(10);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxListBox(this, 1212, wxDefaultPosition, FromDIP(wxSize(170, 90)));
    // The entries keep the model's order, because the list index is what Follow and OnPreview pass
    // back to the model.
    for (const auto& entry : m_model.GetEntries())
        m_list->Append(entry.text);
    m_list->SetSelection(m_model.GetInitialSelection());
    row->Add(m_list, 0, wxALL, margin);
    m_description = new wxStaticText(this, 1853, "", wxDefaultPosition, FromDIP(wxSize(220, 90)));
    row->Add(m_description, 1, wxTOP | wxRIGHT | wxBOTTOM | wxEXPAND, margin);
    sizer->Add(row, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_slug = new wxButton(this, 1872, "Revision Slug...");
    auto* preview = new wxButton(this, wxID_OK, "Preview...");
    auto* close = new wxButton(this, wxID_CANCEL, "Close");
    auto* help = new wxButton(this, wxID_HELP, "&Help");
    buttons->Add(m_slug, 0, wxRIGHT, margin);
    buttons->AddStretchSpacer();
    for (wxButton* b : {preview, close, help})
        buttons->Add(b, 0, wxLEFT, FromDIP(6));
    sizer->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, margin);
    SetSizerAndFit(sizer);
    preview->SetDefault();
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { Follow(); });
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnPreview(); });
    // This handler does not skip the event, so the dialog's standard wxID_OK handling does not
    // close the window behind OnPreview's back.
    preview->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPreview(); });
    m_slug->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (editSlug)
            editSlug();
    });
    // SetSelection sends no event, so the first description and the state of the slug button are
    // set here.
    Follow();
    m_list->SetFocus();
    OnInitDialog();
    return CMyDialog::ShowModal();
}

void CRevPrintQryDlg::Follow()
{
    const int selection = m_list->GetSelection();
    m_description->SetLabel(ToWx(m_model.GetDescription(selection)));
    m_description->Wrap(m_description->GetSize().x);
    m_slug->Enable(m_model.IsSlugEnabled(selection));
}

void CRevPrintQryDlg::OnPreview()
{
    // When Choose refuses the selection the window simply stays open.
    if (m_model.Choose(m_list->GetSelection()))
        EndModal(wxID_OK);
}
