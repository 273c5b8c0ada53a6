// The installer's windows: the install or update dialog (kept between showings, so a
// cancelled running-program prompt returns to it as the user left it) and the success
// dialog.
#pragma once

#include "companions/installer/CTaviInstallApp.h"

#include <memory>

class CWelcomeDlg;

class CWxInstallerUi : public IInstallerUi {
public:
    explicit CWxInstallerUi(const CPayload& payload) : m_payload(payload) {}
    ~CWxInstallerUi() override;

    bool ConfirmInstall(CTaviInstallApp& app, bool update) override;
    bool ShowSuccess(const CString& text) override;

private:
    CWelcomeDlg* m_dialog = nullptr; // destroyed with the UI
    const CPayload& m_payload;
};
