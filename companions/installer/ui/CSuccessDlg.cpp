/*
 * Builds the closing message with its check box, whose state the caller can ask for after the
 * dialog ends.
 */
#include "companions/installer/ui/CSuccessDlg.h"

#include "companions/installer/ui/CWelcomeDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CSuccessDlg::CSuccessDlg(wxWindow* parent, const CPayload& payload, const wxString& text)
    : wxDialog(parent, wxID_ANY, "Tavistrel")
{
    SetInstallerIcon(this, payload);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, ID_TEXT, text), 0, wxALL, 16);
    m_run = new wxCheckBox(this, ID_RUN, "Run Tavistrel now");
    m_run->SetValue(true);
    sizer->Add(m_run, 0, wxLEFT | wxRIGHT, 16);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    sizer->Add(ok, 0, wxALL | wxALIGN_RIGHT, 16);
    SetSizerAndFit(sizer);
    SetMinSize(wxSize(300, -1));
    Fit();
    Centre();
    ok->SetDefault();
    // Escape counts as OK, so it does not cancel a ticked "Run Tavistrel now".
    SetEscapeId(wxID_OK);
}

// Reads the live control, so call it while the dialog object still exists.
bool CSuccessDlg::RunChecked() const { return m_run->GetValue(); }
