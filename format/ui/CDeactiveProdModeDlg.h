// CDeactiveProdModeDlg: "Revision Tracking Notice", asked before revision tracking is
// turned off once a draft has been locked: OK turns it off only with the check set.
#pragma once

#include "app/ui/CMyDialog.h"

class CDeactiveProdModeDlg : public CMyDialog {
public:
    enum { IDD = 250, IDC_CONFIRM = 1312 };
    CDeactiveProdModeDlg(wxWindow* parent, CWinAppEx& app);
    // True when the dialog ended with OK and the check set.
    bool IsConfirmed() const { return m_confirmed; }
    bool TransferDataFromWindow() override;

    static const char* const kNotice;

private:
    bool m_checked = false;
    bool m_confirmed = false;
};

// The question the print engine asks before tracking goes: true to turn it off.
bool AskTurnOffRevisionTracking(wxWindow* parent, CWinAppEx& app);
