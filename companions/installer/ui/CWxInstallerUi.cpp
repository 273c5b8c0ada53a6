#include "companions/installer/ui/CWxInstallerUi.h"

#include "companions/installer/ui/CSuccessDlg.h"
#include "companions/installer/ui/CTaviInstallDlg.h"
#include "companions/installer/ui/CTaviUpdateDlg.h"
#include "platform/ui/WxStrings.h"

#include <wx/app.h>

CWxInstallerUi::~CWxInstallerUi()
{
    if (wxIsBusy())
        wxEndBusyCursor();
    if (m_dialog)
        m_dialog->Destroy();
}

bool CWxInstallerUi::ConfirmInstall(CTaviInstallApp& app, bool update)
{
    if (!m_dialog) {
        if (update)
            m_dialog = new CTaviUpdateDlg(nullptr, app);
        else
            m_dialog = new CTaviInstallDlg(nullptr, app);
    }
    m_dialog->Enable();
    const bool confirmed = m_dialog->ShowModal() == wxID_OK;
    // The dialog stays up, idle under a wait cursor, while the install runs; its
    // questions and messages stand over it. It closes when the installer ends.
    if (confirmed) {
        m_dialog->Show();
        m_dialog->Disable();
        wxBeginBusyCursor();
    }
    return confirmed;
}

bool CWxInstallerUi::ShowSuccess(const CString& text)
{
    if (wxIsBusy())
        wxEndBusyCursor();
    CSuccessDlg dialog(m_dialog, m_payload, ToWx(text));
    return dialog.ShowModal() == wxID_OK && dialog.RunChecked();
}
