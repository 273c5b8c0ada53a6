// What the install and the update dialogs share: the icon, "Welcome!" in a larger font,
// the dialog's sentence, the buttons "Options...", "Install" / "Update" and "Cancel".
// "Install" / "Update" ends the dialog with wxID_OK, "Cancel" with wxID_CANCEL.
#pragma once

#include <wx/dialog.h>

class CTaviInstallApp;
class wxBoxSizer;
class wxButton;

class CWelcomeDlg : public wxDialog {
public:
    enum { ID_OPTIONS = 1101, ID_WELCOME = 1102 };

    wxButton* GetOkButton() const { return m_ok; }

protected:
    // caption "Install " / "Update " and the button "Install" / "Update".
    CWelcomeDlg(wxWindow* parent, CTaviInstallApp& app, const char* verb, const char* sentence);
    // Lays the dialog out with the subclass's controls between the sentence and the buttons.
    void Finish(wxBoxSizer* body);

    CTaviInstallApp& m_app;

private:
    void OnOptions();

    wxBoxSizer* m_sizer;
    wxButton* m_ok;
};

// The installer's icon from its payload (the icon it installs), for every window it shows.
class CPayload;
void SetInstallerIcon(wxWindow* window, const CPayload& payload);
