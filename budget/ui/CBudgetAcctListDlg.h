// CBudgetAcctListDlg: a dialog that lists budget accounts with their amounts (Arial 9
// points, full-row selection, grid lines), each row carrying its account. Two of them:
// CFringeAcctsDlg, "<fringe> Accounts", the accounts a fringe applies to with their
// fringeable and fringe amounts (a double click opens the account's fringes), and
// CTokenAcctsDlg, "<token> Accounts", the detail accounts whose components name a token
// (a double click chooses the account and closes the dialog).
#pragma once

#include "app/ui/CMyDialog.h"
#include "budget/BudgetPageForms.h"

class CBudget;
class CBudgetAcct;
class CTaviDoc;
class wxListView;
struct FRINGE;

class CBudgetAcctListDlg : public CMyDialog {
public:
    wxListView* GetList() const { return m_list; }

protected:
    // A column: heading, width (a divisor of the list's width; 0 takes what is left),
    // right-aligned.
    struct COLUMN {
        const char* heading;
        int divisor;
        bool right;
    };
    CBudgetAcctListDlg(wxWindow* parent, CWinAppEx& app, int dialogId, const CString& caption,
                       const std::vector<COLUMN>& columns, std::vector<budgetpages::ACCT_ROW> rows);
    virtual void OnRowActivated(const budgetpages::ACCT_ROW& row) {}

    std::vector<budgetpages::ACCT_ROW> m_rows;
    wxListView* m_list = nullptr;
};

class CFringeAcctsDlg : public CBudgetAcctListDlg {
public:
    enum { IDD = 5302 };
    CFringeAcctsDlg(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc, CBudget& budget, const FRINGE& fringe);

protected:
    void OnRowActivated(const budgetpages::ACCT_ROW& row) override;

private:
    CTaviDoc& m_doc;
};

class CTokenAcctsDlg : public CBudgetAcctListDlg {
public:
    enum { IDD = 5304 };
    CTokenAcctsDlg(wxWindow* parent, CWinAppEx& app, CBudget& budget, const CString& tokenName);
    // The account picked by a double click; null until then.
    CBudgetAcct* GetChosenAccount() const { return m_chosen; }

protected:
    void OnRowActivated(const budgetpages::ACCT_ROW& row) override;

private:
    CBudgetAcct* m_chosen = nullptr;
};
