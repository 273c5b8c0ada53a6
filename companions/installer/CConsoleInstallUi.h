// The installer without a window: "--accept-license" stands for " I accept" and "Install",
// "--run" for "Run Tavistrel now"; the success text goes to stdout. Messages and questions
// go through AfxMessageBox, which without a window answers with the default button.
#pragma once

#include "companions/installer/CTaviInstallApp.h"

class CConsoleInstallUi : public IInstallerUi {
public:
    bool ConfirmInstall(CTaviInstallApp& app, bool update) override;
    bool ShowSuccess(const CString& text) override;

    bool acceptLicense = false, run = false;

private:
    bool m_asked = false;
};

// The console switches (--accept-license, --run) among the arguments: the installer then
// runs without its windows.
bool HasConsoleInstallSwitch(const std::vector<std::string>& args);
