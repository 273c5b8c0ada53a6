// CAboutDlg: "About Tavistrel": the product name, the running program's version and the
// licence button.
#pragma once

#include <wx/dialog.h>

class CWinAppEx;

class CAboutDlg : public wxDialog {
public:
    CAboutDlg(wxWindow* parent, CWinAppEx& app);
    // "Version %u.%u.%u.%u" of the four version words.
    static wxString VersionText(const CWinAppEx& app);

private:
    void OnLicense();
    CWinAppEx& m_app;
};
