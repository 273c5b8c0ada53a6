// "Update Tavistrel": the welcome and "Options...", "Update", "Cancel".
#pragma once

#include "companions/installer/ui/CWelcomeDlg.h"

class CTaviUpdateDlg : public CWelcomeDlg {
public:
    CTaviUpdateDlg(wxWindow* parent, CTaviInstallApp& app);
};
