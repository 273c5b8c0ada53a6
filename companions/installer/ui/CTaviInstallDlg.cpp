/*
 * Adds the licence view and the acceptance box to the shared welcome dialog. The base constructor
 * has already made the confirming button, which is disabled here until the box is ticked; Finish
 * then lays everything out, and the licence text is filled in last.
 */
#include "companions/installer/ui/CTaviInstallDlg.h"

#include "companions/installer/CTaviInstallApp.h"
#include "common/RtfText.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

CTaviInstallDlg::CTaviInstallDlg(wxWindow* parent, CTaviInstallApp& app)
    : CWelcomeDlg(parent, app, "Install",
                  "This program will install Tavistrel Zelk to your computer. Please read and accept the license "
                  "agreement.")
{
    auto* body = new wxBoxSizer(wxVERTICAL);
    auto* view = new wxTextCtrl(this, ID_LICENSE, wxEmptyString, wxDefaultPosition, wxSize(460, 220),
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_WORDWRAP);
    body->Add(view, 1, wxEXPAND);
    auto* accept = new wxCheckBox(this, ID_ACCEPT, " I accept");
    body->Add(accept, 0, wxTOP, 8);
    GetOkButton()->Disable();
    accept->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { GetOkButton()->Enable(e.IsChecked()); });
    Finish(body);
    ShowLicense(view);
}

// Appends the licence run by run, setting the style before each piece of text. If the payload has
// no licence to give, the view stays empty.
void CTaviInstallDlg::ShowLicense(wxTextCtrl* view)
{
    BYTES rtf;
    if (!m_app.Payload().Contents(RES_LICENSE, rtf))
        return;
    // Taken before any style is set, so plain runs return to the original font after a bold one.
    const wxFont normal = view->GetFont();
    for (const LICENSE_RUN& run : LicenseRuns(std::string(rtf.begin(), rtf.end()))) {
        view->SetDefaultStyle(wxTextAttr(wxNullColour, wxNullColour, run.bold ? normal.Bold() : normal));
        view->AppendText(ToWx(run.text.c_str()));
    }
    // Appending leaves the view at the end, so it is moved back to the top.
    view->SetInsertionPoint(0);
    view->ShowPosition(0);
}
