/*
 * Shows one remove dialog, created on first use and reused for later questions, and keeps it
 * visible but disabled during the removal.
 */
#include "companions/uninstaller/ui/CWxRemoveUi.h"

#include "companions/uninstaller/ui/CRemoveDlg.h"

#include <wx/utils.h>

CWxRemoveUi::~CWxRemoveUi()
{
    if (m_dialog)
        m_dialog->Destroy();
}

bool CWxRemoveUi::ConfirmRemove()
{
    if (!m_dialog)
        m_dialog = new CRemoveDlg(nullptr);
    // An earlier "Remove" left the dialog disabled, so it must be enabled before it can be
    // answered again.
    m_dialog->Enable();
    const bool remove = m_dialog->ShowModal() == wxID_OK;
    // Up, idle, while the removal runs; its messages stand over it.
    if (remove) {
        m_dialog->Show();
        m_dialog->Disable();
    }
    return remove;
}

void CWxRemoveUi::Sleep(DWORD milliseconds)
{
    wxBusyCursor wait;
    wxMilliSleep(milliseconds);
}
