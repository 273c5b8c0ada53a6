// CAboutDlg: "About Tavistrel": the product name, the running program's version and the
// licence button.
#pragma once

#include "app/ui/CMyDialog.h"

class CAboutDlg : public CMyDialog {
public:
    CAboutDlg(wxWindow* parent, CWinAppEx& app);
    // "Version %u.%u.%u.%u" of the four version words.
    static wxString VersionText(const CWinAppEx& app);

private:
    void OnLicense();
};
