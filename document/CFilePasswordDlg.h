// CFilePasswordDlg: the headless half of the password dialog (resource 325): its prompt
// text (control 1433) and the password (edit 1035). OnOK checks the password by the
// password rules; on a failure it shows the rule's message, empties the password and the
// dialog stays open. The window that shows it comes with the application shell; the
// model reaches it through IPasswordPrompt, which tests replace with a recording fake.
#pragma once

#include "platform/base/CString.h"

class CFilePasswordDlg {
public:
    enum { IDD = 325, IDC_PROMPT = 1433, IDC_PASSWORD = 1035, MinLength = 4, MaxLength = 16 };

    // True when the dialog may close with OK.
    bool OnOK();

    CString m_prompt;
    CString m_password;
};

class IPasswordPrompt {
public:
    virtual ~IPasswordPrompt() = default;
    // Shows the dialog modally (OK runs dlg.OnOK until it accepts); IDOK or IDCANCEL.
    virtual int DoModal(CFilePasswordDlg& dlg) = 0;
};
