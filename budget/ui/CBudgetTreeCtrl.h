// CBudgetTreeCtrl: the chart of accounts of a budget as a tree, shared by the entry and the
// accounts pages of the budget window. Parent accounts open onto their children; the lines a
// resource, unit or fringe account draws are not shown. Each item carries its account; the
// tree is rebuilt, never patched, when accounts come and go.
#pragma once

#include <wx/treectrl.h>

class CBudget;
class CBudgetAcct;
class CTaviDoc;

class CBudgetTreeCtrl : public wxTreeCtrl {
public:
    CBudgetTreeCtrl(wxWindow* parent, wxWindowID id, CTaviDoc& doc);
    ~CBudgetTreeCtrl() override;

    // Rebuilds from the budget (null: empty and disabled) and selects the document's current
    // account; when that has no item the document's current account is cleared.
    void Fill(CBudget* budget);
    // Selects and shows the account's item, when it is not the selected one already.
    void Select(const CBudgetAcct* account);
    CBudgetAcct* GetSelectedAccount() const;
    CBudgetAcct* GetItemAccount(const wxTreeItemId& item) const;
    wxTreeItemId FindItem(const CBudgetAcct* account) const;
    // While Fill runs, selection changes are the tree's own, not the user's.
    bool IsFilling() const { return m_filling; }

private:
    void InsertChildren(const wxTreeItemId& parentItem, CBudgetAcct* parent);
    wxTreeItemId FindIn(const wxTreeItemId& item, const CBudgetAcct* account) const;

    CTaviDoc& m_doc;
    bool m_filling = false;
};
