/*
 * Lets the user edit the install options on a private copy. The constructor builds the controls,
 * loads the form from the installer and shows it; after that, values travel between controls and
 * form through Read and Show. Enabling is worked out from the form, not from the controls, so the
 * form has to be brought up to date before Enable runs. The installer object receives the choices
 * only when OnOk stores the form.
 */
#include "companions/installer/ui/COptionsDlg.h"

#include "companions/installer/ui/CWelcomeDlg.h"
#include "platform/base/AfxMessageBox.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// The controls are created before the form is loaded, because Show writes to all of them.
COptionsDlg::COptionsDlg(wxWindow* parent, CTaviInstallApp& app) : wxDialog(parent, wxID_ANY, "Install Options"), m_app(app)
{
    SetInstallerIcon(this, app.Payload());
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* location = new wxStaticBoxSizer(wxHORIZONTAL, this, "Install Location");
    // Controls inside a group are children of its static box, not of the dialog, as wxWidgets
    // advises for wxStaticBoxSizer.
    location->Add(new wxStaticText(location->GetStaticBox(), wxID_ANY, "Install to:"), 0,
                  wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    m_folder = new wxTextCtrl(location->GetStaticBox(), ID_FOLDER, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    location->Add(m_folder, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxBOTTOM, 4);
    m_browse = new wxButton(location->GetStaticBox(), ID_BROWSE, "Browse...");
    location->Add(m_browse, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxBOTTOM, 4);
    sizer->Add(location, 0, wxEXPAND | wxALL, 8);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* to = new wxStaticBoxSizer(wxVERTICAL, this, "Install shortcuts to: ");
    m_startMenu = new wxCheckBox(to->GetStaticBox(), ID_START_MENU, "Start menu");
    m_desktop = new wxCheckBox(to->GetStaticBox(), ID_DESKTOP, "Desktop");
    to->Add(m_startMenu, 0, wxALL, 4);
    to->Add(m_desktop, 0, wxALL, 4);
    row->Add(to, 1, wxEXPAND | wxRIGHT, 8);
    auto* forWhom = new wxStaticBoxSizer(wxVERTICAL, this, "Install shortcuts for: ");
    // wxRB_GROUP opens a new radio group, and the next button joins it by leaving the style out.
    // Setting one of the two therefore clears the other.
    m_allUsers = new wxRadioButton(forWhom->GetStaticBox(), ID_ALL_USERS, "All users", wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
    m_currentUser = new wxRadioButton(forWhom->GetStaticBox(), ID_CURRENT_USER, "Current user only");
    forWhom->Add(m_allUsers, 0, wxALL, 4);
    forWhom->Add(m_currentUser, 0, wxALL, 4);
    row->Add(forWhom, 1, wxEXPAND);
    sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    // The first row already belongs to the outer sizer, so the variable can be reused for the
    // second.
    row = new wxBoxSizer(wxHORIZONTAL);
    auto* perUser = new wxStaticBoxSizer(wxVERTICAL, this, "Per-user files");
    m_scripts = new wxCheckBox(perUser->GetStaticBox(), ID_SAMPLE_SCRIPTS, "Sample scripts");
    m_budgets = new wxCheckBox(perUser->GetStaticBox(), ID_SAMPLE_BUDGETS, "Sample budgets");
    perUser->Add(m_scripts, 0, wxALL, 4);
    perUser->Add(m_budgets, 0, wxALL, 4);
    row->Add(perUser, 1, wxEXPAND | wxRIGHT, 8);
    auto* common = new wxStaticBoxSizer(wxVERTICAL, this, "Common files");
    m_programFiles = new wxCheckBox(common->GetStaticBox(), ID_PROGRAM_FILES, "Program files");
    m_formats = new wxCheckBox(common->GetStaticBox(), ID_DEFAULT_FORMATS, "Default formats");
    common->Add(m_programFiles, 0, wxALL, 4);
    common->Add(m_formats, 0, wxALL, 4);
    row->Add(common, 1, wxEXPAND);
    sizer->Add(row, 0, wxEXPAND | wxALL, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* defaults = new wxButton(this, ID_DEFAULTS, "Defaults");
    buttons->Add(defaults, 0);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, "OK");
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
    Centre();
    ok->SetDefault();
    SetEscapeId(wxID_CANCEL);

    // A check box can change which other controls are usable, so the form is read first and the
    // enabling follows from the new values. The radio buttons and the folder have no handler;
    // their values are picked up by the next Read.
    for (wxCheckBox* box : {m_startMenu, m_desktop, m_scripts, m_budgets, m_programFiles, m_formats})
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
            Read();
            Enable();
        });
    m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
    // This resets the form alone, so Cancel still discards the defaults.
    defaults->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_form.Defaults(m_app);
        Show();
    });
    // The handler does not skip the event, so the dialog's own treatment of wxID_OK does not run
    // and OnOk has to end the dialog itself.
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); });

    m_form.Load(app);
    Show();
}

// This hides wxDialog::Show(bool) by name but does not override it, so ShowModal still opens the
// window in the usual way.
void COptionsDlg::Show()
{
    // ChangeValue sets the text without sending a text event, which SetValue would do.
    m_folder->ChangeValue(wxString::FromUTF8(m_form.folder));
    const INSTALL_OPTIONS& o = m_form.options;
    m_startMenu->SetValue(o.startMenu);
    m_desktop->SetValue(o.desktop);
    m_scripts->SetValue(o.sampleScripts);
    m_budgets->SetValue(o.sampleBudgets);
    m_programFiles->SetValue(o.programFiles);
    m_formats->SetValue(o.defaultFormats);
    (o.allUsers ? m_allUsers : m_currentUser)->SetValue(true);
    Enable();
}

void COptionsDlg::Read()
{
    m_form.folder = m_folder->GetValue().utf8_string();
    INSTALL_OPTIONS& o = m_form.options;
    o.startMenu = m_startMenu->GetValue();
    o.desktop = m_desktop->GetValue();
    o.sampleScripts = m_scripts->GetValue();
    o.sampleBudgets = m_budgets->GetValue();
    o.programFiles = m_programFiles->GetValue();
    o.defaultFormats = m_formats->GetValue();
    // One button is enough to decide, as the two exclude each other.
    o.allUsers = !m_currentUser->GetValue();
}

void COptionsDlg::Enable()
{
    m_folder->Enable(m_form.FolderEnabled());
    m_browse->Enable(m_form.FolderEnabled());
    m_allUsers->Enable(m_form.UsersEnabled());
    m_currentUser->Enable(m_form.UsersEnabled());
}

void COptionsDlg::OnBrowse()
{
    // A non-null result is the text explaining why browsing is refused, and the folder dialog is
    // then not opened.
    if (const char* refusal = CInstallOptionsForm::BrowseRefusal(m_app)) {
        AfxMessageBox(refusal);
        return;
    }
    wxDirDialog browser(this, "Select install folder:", m_folder->GetValue(), wxDD_DEFAULT_STYLE);
    if (browser.ShowModal() != wxID_OK)
        return;
    // Edits made since the last Read, such as a typed folder, must reach the form before it judges
    // the browsed one.
    Read();
    // When the form declines the folder, the text field keeps what it had.
    if (m_form.TakeBrowsedFolder(browser.GetPath().utf8_string()))
        m_folder->ChangeValue(wxString::FromUTF8(m_form.folder));
}

void COptionsDlg::OnOk()
{
    // Folder text and radio choices may exist only in the controls until now, so storing without
    // this Read would lose them.
    Read();
    m_form.Store(m_app);
    EndModal(wxID_OK);
}
