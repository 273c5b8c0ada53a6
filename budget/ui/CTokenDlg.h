// CTokenDlg: "Add Token" / "Edit Token", a token's name, description and formula. OK checks
// the name (every refusal puts the focus back into it) and adds the token at the end of the
// list, or edits it, in one document command. The formula is not evaluated here: the token
// list shows its value or "ERR".
#pragma once

#include "app/ui/CMyDialog.h"
#include "budget/BudgetPageForms.h"

class CBudget;
class CExpToken;
class CTaviDoc;

class CTokenDlg : public CMyDialog {
public:
    enum { IDD = 5303, IDC_NAME = 1211, IDC_DESCRIPTION, IDC_FORMULA };
    // edited: the token to edit; null adds one.
    CTokenDlg(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc, CBudget& budget, CExpToken* edited);
    bool TransferDataFromWindow() override;

private:
    CTaviDoc& m_doc;
    CBudget& m_budget;
    CExpToken* m_edited;
    budgetpages::CTokenForm m_data;
};
