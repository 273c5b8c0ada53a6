// The forms below the accounts page's fields, one for each kind of account that has more
// to edit: the components of a standard account, the table files of a top-level parent,
// the percent and reference of a percent account, the category, subtype and options of a
// resource account and the mode of a sum account. Each reads the document's current
// budget account afresh on every refresh and hint, so it never holds a stale account, and
// changes the budget only through document commands (one undo step each).
#pragma once

#include "app/ui/CFormBuilder.h"
#include "platform/base/Types.h"

#include <wx/panel.h>

class CBudgetAccountsPage;
class CBudgetAcct;
class CBudgetComponent;
class CBudgetLeafAcct;
class CTaviDoc;
class CWinAppEx;
class wxTextCtrl;

class CSubDlg : public wxPanel {
public:
    CSubDlg(CBudgetAccountsPage& page, CTaviDoc& doc, CWinAppEx& app);

    // The document's current budget account.
    CBudgetAcct* GetCurrentAcct() const;
    // The page's account row shows the current account with that component and field lit.
    void Highlight(int component, int field);
    // After the page's own handling: a budget hint; codes a form does not know are ignored.
    virtual void OnHint(LPARAM hint, void* object) {}
    // Rereads everything from the current account; one of another kind counts as none.
    virtual void RefreshForm() = 0;

    CFormBuilder& GetForm() { return m_form; }

protected:
    void Build(std::vector<FORM_ROW> rows);
    // Calls `commit` when the edit loses the focus (the page's fields commit the same way).
    void OnLeave(int id, std::function<void()> commit);
    wxTextCtrl* Edit(int id) const;
    // The label the builder set just after the control.
    wxWindow* LabelOf(int id) const;
    void EnableWithLabel(int id, bool on);
    // A name typed into an edit or combo: trimmed; empty puts the stored one back, the
    // stored one changes nothing, any other goes to `apply`.
    static void CommitName(wxWindow* control, const CString& stored, const std::function<void(const CString&)>& apply);

    CBudgetAccountsPage& m_page;
    CTaviDoc& m_doc;
    CWinAppEx& m_app;
    CFormBuilder m_form;
    bool m_filling = false;
};

// Standard (detail) accounts: the components with insert, delete and move, and the
// selected component's name and field name.
class CLeafAcctSubDlg : public CSubDlg {
public:
    enum { IDC_LIST = 1701, IDC_INSERT, IDC_DELETE, IDC_UP, IDC_DOWN, IDC_NAME, IDC_FIELD };
    CLeafAcctSubDlg(CBudgetAccountsPage& page, CTaviDoc& doc, CWinAppEx& app);
    void OnHint(LPARAM hint, void* object) override;
    void RefreshForm() override;
    CBudgetComponent* GetSelected() const;

private:
    CBudgetLeafAcct* Leaf() const;
    void FillList();
    void ShowFields();
    void Insert();
    void CommitName();
    void CommitField();

    CBudgetComponent* m_remembered = nullptr;
};

// Top-level parent accounts: the account's children saved as a table, or replaced by one.
class CParentAcctSubDlg : public CSubDlg {
public:
    enum { IDC_LOAD = 1711, IDC_SAVE };
    CParentAcctSubDlg(CBudgetAccountsPage& page, CTaviDoc& doc, CWinAppEx& app);
    void RefreshForm() override;

private:
    void SaveTable();
    void LoadTable();
};

// Percent accounts: the percent and the account it is taken of.
class CPcntAcctSubDlg : public CSubDlg {
public:
    enum { IDC_PERCENT = 1721, IDC_REFERENCE };
    CPcntAcctSubDlg(CBudgetAccountsPage& page, CTaviDoc& doc, CWinAppEx& app);
    void OnHint(LPARAM hint, void* object) override;
    void RefreshForm() override;

private:
    void CommitPercent();
    void CommitReference();
};

// Resource accounts: category, subtype, paid holidays, no-cost resources, associated cost.
class CResourceAcctSubDlg : public CSubDlg {
public:
    enum { IDC_CATEGORY = 1731, IDC_SUBTYPE, IDC_HOLIDAYS, IDC_NO_COST, IDC_ASSOC };
    CResourceAcctSubDlg(CBudgetAccountsPage& page, CTaviDoc& doc, CWinAppEx& app);
    void OnHint(LPARAM hint, void* object) override;
    void RefreshForm() override;

private:
    void FillSubtypes();
    void CommitCategory();
    void CommitAssoc();
};

// Sum accounts: subtotal or running total, and the range it adds up.
class CSumAcctSubDlg : public CSubDlg {
public:
    enum { IDC_SUBTOTAL = 1741, IDC_RUNNING, IDC_RANGE };
    CSumAcctSubDlg(CBudgetAccountsPage& page, CTaviDoc& doc, CWinAppEx& app);
    void OnHint(LPARAM hint, void* object) override;
    void RefreshForm() override;
};
