/*
 * Provides the common frame of the install and update prompts. Construction happens in two stages:
 * the base constructor creates the heading, sentence and confirming button, then the subclass adds
 * its own controls and calls Finish, which places the button row and fixes the size.
 */
#include "companions/installer/ui/CWelcomeDlg.h"

#include "companions/installer/CTaviInstallApp.h"
#include "companions/installer/ui/COptionsDlg.h"

#include <wx/bmpbndl.h>
#include <wx/button.h>
#include <wx/iconbndl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

void SetInstallerIcon(wxWindow* window, const CPayload& payload)
{
    // The cast gives null for a window that is not top-level, and the icon is then left alone.
    auto* top = wxDynamicCast(window, wxTopLevelWindow);
    BYTES svg;
    if (!top || !payload.Contents(RES_ICON, svg))
        return;
    // FromSVG takes text without a length, so the data needs a terminating zero.
    svg.push_back(0);
    const wxBitmapBundle bundle = wxBitmapBundle::FromSVG(reinterpret_cast<const char*>(svg.data()), wxSize(48, 48));
    if (!bundle.IsOk())
        return;
    wxIconBundle icons;
    for (int size : {16, 32, 48})
        icons.AddIcon(bundle.GetIcon(wxSize(size, size)));
    top->SetIcons(icons);
}

CWelcomeDlg::CWelcomeDlg(wxWindow* parent, CTaviInstallApp& app, const char* verb, const char* sentence)
    : wxDialog(parent, wxID_ANY, wxString(verb) + " Tavistrel Zelk Beta"), m_app(app)
{
    SetInstallerIcon(this, app.Payload());
    m_sizer = new wxBoxSizer(wxVERTICAL);
    auto* welcome = new wxStaticText(this, ID_WELCOME, "Welcome!");
    welcome->SetFont(welcome->GetFont().Bold().Scaled(1.25f));
    m_sizer->Add(welcome, 0, wxLEFT | wxRIGHT | wxTOP, 12);
    auto* text = new wxStaticText(this, wxID_ANY, sentence);
    text->Wrap(440);
    m_sizer->Add(text, 0, wxALL, 12);
    // Created here but placed by Finish, so a subclass can disable it beforehand.
    m_ok = new wxButton(this, wxID_OK, verb);
}

// Call it once, at the end of the subclass constructor. The body sizer passes to the dialog's
// sizer; null means there is none.
void CWelcomeDlg::Finish(wxBoxSizer* body)
{
    if (body)
        m_sizer->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT, 12);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* options = new wxButton(this, ID_OPTIONS, "Options...");
    buttons->Add(options, 0);
    buttons->AddStretchSpacer();
    buttons->Add(m_ok, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0);
    m_sizer->Add(buttons, 0, wxEXPAND | wxALL, 12);
    SetSizerAndFit(m_sizer);
    // The fitted size becomes the smallest one allowed.
    SetMinSize(GetSize());
    Centre();
    options->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOptions(); });
    SetEscapeId(wxID_CANCEL);
}

void CWelcomeDlg::OnOptions()
{
    COptionsDlg options(this, m_app);
    // The result is not needed, because the options dialog stores the choices itself on OK.
    options.ShowModal();
}
