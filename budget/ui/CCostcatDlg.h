// CCostcatDlg: "Associated Cost", asked while a resource account is added: whether the
// account carries its resources' primary cost or an associated cost of the given name.
#pragma once

#include "app/ui/CMyDialog.h"

class CCostcatDlg : public CMyDialog {
public:
    enum { IDD = 602, IDC_PRIMARY = 1621, IDC_ASSOCIATED = 1622, IDC_NAME = 1623 };
    CCostcatDlg(wxWindow* parent, CWinAppEx& app);
    bool TransferDataFromWindow() override;
    // The associated cost's name; empty for a primary-cost account. Valid after OK.
    const CString& GetCostName() const { return m_name; }

private:
    void EnableName();

    int m_choice = 0; // 0 primary, 1 associated
    CString m_typed;
    CString m_name;
};
