// CAcctFringesDlg: "Account Fringes", which of the budget's fringes apply to one account.
// OK changes the account's fringes in one document command, and only when a check differs.
#pragma once

#include "app/ui/CMyDialog.h"

class CBudgetAcct;
class CTaviDoc;
class wxCheckListBox;

class CAcctFringesDlg : public CMyDialog {
public:
    CAcctFringesDlg(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc, CBudgetAcct& account, const CString& fullNumber);
    bool TransferDataFromWindow() override;
    wxCheckListBox* GetList() const { return m_list; }

private:
    CTaviDoc& m_doc;
    CBudgetAcct& m_account;
    wxCheckListBox* m_list = nullptr;
};
