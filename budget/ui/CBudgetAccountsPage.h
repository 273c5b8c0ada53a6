// CBudgetAccountsPage: the budget window's "Edit Accounts" page: the chart of accounts as a
// tree and the current account's number, description, exclusion and type; it adds,
// deletes, moves and renumbers accounts, each through one document command. Below the
// fields stands the form of the current account's kind (CSubDlg), made when first needed.
#pragma once

#include "budget/ui/CBudgetPropSheet.h"

class CAcctStatic;
class CBudgetParentAcct;
class CBudgetTreeCtrl;
class CSubDlg;
class wxButton;
class wxCheckBox;
class wxStaticText;
class wxBoxSizer;
class wxTextCtrl;

class CBudgetAccountsPage : public CBudgetPage {
public:
    enum {
        IDC_TREE = 1001, IDC_MOVE_UP, IDC_MOVE_DOWN, IDC_ADD_TOP, IDC_ADD_CHILD, IDC_DELETE, IDC_FRINGES,
        IDC_NUMBER1, IDC_NUMBER2, IDC_DESCRIPTION, IDC_EXCLUDE, IDC_TYPE, IDC_ROW,
    };
    explicit CBudgetAccountsPage(CTaviDoc& doc);

    void OnCreatePage() override;
    void RefreshPage() override;
    void OnWindowDeactivated() override;
    void SelectAccount(CBudgetAcct* account) override;
    void OnDocumentHint(LPARAM hint, void* object) override;

    CBudgetTreeCtrl* GetTree() const { return m_tree; }
    CAcctStatic* GetRowDisplay() const { return m_row; }
    // The form shown below the fields (null: none), and the one of a kind (null until made).
    CSubDlg* GetShownSubDlg() const { return m_shownSub; }
    CSubDlg* GetSubDlg(int kind) const { return kind >= 0 && kind < 5 ? m_subs[kind] : nullptr; }
    // The current account's tree item and row drawn again (its text may have changed).
    void RenewAccountItem();
    // "Save Table": the account's children as a table file, its description offered.
    void SaveTableThroughDialog(CBudgetParentAcct& table);

private:
    CBudgetAcct* Current() const;
    // Fills the fields from the account (the tree's selection, made current).
    void ShowAccount(CBudgetAcct* account);
    void FillNumbers();
    void FillButtons();
    void CommitNumber(wxTextCtrl* field);
    void CommitDescription();
    void OnAddTop();
    void OnAddChild();
    // Opens "Add Account" for the parent; the new account is shown when one was made.
    void RunInsertDialog(bool topLevel, CBudgetAcct& parent);
    // Shows the form of the account's kind, hiding the one shown before.
    void ShowSubDlg(CBudgetAcct* account);
    void SaveChart();
    void LoadChart();

    wxButton* m_moveUp = nullptr;
    wxButton* m_moveDown = nullptr;
    wxButton* m_addTop = nullptr;
    wxButton* m_addChild = nullptr;
    wxButton* m_delete = nullptr;
    wxButton* m_fringes = nullptr;
    wxTextCtrl* m_number1 = nullptr;
    wxTextCtrl* m_number2 = nullptr;
    wxTextCtrl* m_description = nullptr;
    wxCheckBox* m_exclude = nullptr;
    wxStaticText* m_type = nullptr;
    wxBoxSizer* m_subArea = nullptr;
    CSubDlg* m_subs[5] = {};
    CSubDlg* m_shownSub = nullptr;
    bool m_showing = false;
    CString m_chartFile;
};
