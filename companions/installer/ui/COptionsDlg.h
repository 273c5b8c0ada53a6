// "Install Options": a thin window over CInstallOptionsForm. Each check box writes its
// option into the form and the enabling is evaluated again; "OK" stores the form in the
// installer, "Cancel" leaves the installer as it was.
#pragma once

#include "companions/installer/CInstallOptionsForm.h"

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

class COptionsDlg : public wxDialog {
public:
    enum {
        ID_FOLDER = 1201, ID_BROWSE, ID_START_MENU, ID_DESKTOP, ID_ALL_USERS, ID_CURRENT_USER,
        ID_SAMPLE_SCRIPTS, ID_SAMPLE_BUDGETS, ID_PROGRAM_FILES, ID_DEFAULT_FORMATS, ID_DEFAULTS
    };

    COptionsDlg(wxWindow* parent, CTaviInstallApp& app);

private:
    void Show(); // the form into the controls
    void Read(); // the controls into the form
    void Enable();
    void OnBrowse();
    void OnOk();

    CTaviInstallApp& m_app;
    CInstallOptionsForm m_form;
    wxTextCtrl* m_folder;
    wxButton* m_browse;
    wxCheckBox *m_startMenu, *m_desktop, *m_scripts, *m_budgets, *m_programFiles, *m_formats;
    wxRadioButton *m_allUsers, *m_currentUser;
};
