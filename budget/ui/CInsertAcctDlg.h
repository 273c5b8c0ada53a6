// CInsertAcctDlg: "Add Account", a new account of a chosen kind at the top level or under a
// top-level parent. The kind decides which fields show and what the one choice box lists
// (category, unit, initial components or reference account); OK checks in order and
// creates the account through one document command, after which it is the current one.
// A refusal (a message, or "Associated Cost" cancelled) leaves the dialog open.
#pragma once

#include "app/ui/CMyDialog.h"
#include "budget/BudgetAccountForms.h"

class CBudgetAcct;
class CTaviDoc;

class CInsertAcctDlg : public CMyDialog {
public:
    enum {
        IDD = 601,
        IDC_KIND = 1611,
        IDC_NUMBER1,
        IDC_NUMBER2,
        IDC_DESCRIPTION,
        IDC_CHOICE,
    };
    // topLevel: parent is the budget's root account; else a top-level parent account.
    CInsertAcctDlg(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc, bool topLevel, CBudgetAcct& parentAcct,
                   CBudgetAcct* current);
    bool TransferDataFromWindow() override;
    // The account made on OK.
    CBudgetAcct* GetCreated() const { return m_created; }

private:
    void ApplyKind();
    // The label the builder set beside a control.
    wxWindow* LabelOf(int id) const;
    CBudgetAcct* Create(const CString& number, const CString& description);

    CTaviDoc& m_doc;
    budgetwin::CInsertAcctModel m_model;
    CBudgetAcct* m_created = nullptr;
};
