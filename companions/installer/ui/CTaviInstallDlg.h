// "Install Tavistrel": the welcome, the licence text (from the payload's licence) and
// " I accept", which enables "Install" while it is checked.
#pragma once

#include "companions/installer/ui/CWelcomeDlg.h"

class wxCheckBox;
class wxTextCtrl;

class CTaviInstallDlg : public CWelcomeDlg {
public:
    enum { ID_LICENSE = 1110, ID_ACCEPT = 1111 };

    CTaviInstallDlg(wxWindow* parent, CTaviInstallApp& app);

private:
    void ShowLicense(wxTextCtrl* view);
};
