// CBudgetEntryPage: the budget window's "Make Entries" page, where amounts are typed. For a
// standard account it lists the components and edits the selected one's fields; for a
// resource account it lists the resources it covers and edits their daily and flat rates.
// A field commits when it loses the focus, one document command (one undo step) each.
#pragma once

#include "budget/ui/CBudgetPropSheet.h"

class CAcctStatic;
class CBudgetComponent;
class CBudgetLeafAcct;
class CBudgetResourceAcct;
class CBudgetTreeCtrl;
class CResource;
class wxButton;
class wxCheckBox;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

class CBudgetEntryPage : public CBudgetPage {
public:
    enum {
        IDC_TREE = 1101, IDC_LIST, IDC_LIST_LABEL, IDC_FLAT, IDC_COPY, IDC_PASTE, IDC_ALL_DAILY, IDC_ALL_FLAT,
        IDC_ASSOC, IDC_ROW,
        IDC_LABEL1 = 1121, // labels 1121-1124, fields 1131-1134
        IDC_FIELD1 = 1131,
    };
    explicit CBudgetEntryPage(CTaviDoc& doc);

    void OnCreatePage() override;
    void RefreshPage() override;
    bool OnKillActive() override;
    void OnWindowDeactivated() override;
    void SelectAccount(CBudgetAcct* account) override;
    void OnDocumentHint(LPARAM hint, void* object) override;

    CBudgetTreeCtrl* GetTree() const { return m_tree; }
    wxListBox* GetList() const { return m_list; }
    wxTextCtrl* GetField(int row) const { return m_fields[row]; }
    CAcctStatic* GetRowDisplay() const { return m_row; }

protected:
    // "Save Resource Costs" and "Load Resource Costs" (CBudgetEntryPage_Costs.cpp).
    void OnStripButton(int icon) override;

private:
    void SaveResourceCosts();
    void LoadResourceCosts();
    CBudgetAcct* Current() const;
    CBudgetLeafAcct* CurrentLeaf() const;
    CBudgetResourceAcct* CurrentResourceAcct() const;
    void FillList();
    void ShowSelection();
    void CommitField(int row);
    void CommitComponentField(int row, const CString& text);
    void CommitResourceField(int row, const CString& text);
    void Copy();
    void Paste();
    void HighlightRow(int row);

    wxStaticText* m_listLabel = nullptr;
    wxListBox* m_list = nullptr;
    wxStaticText* m_labels[4] = {};
    wxTextCtrl* m_fields[4] = {};
    wxCheckBox* m_flat = nullptr;
    wxButton* m_copy = nullptr;
    wxButton* m_paste = nullptr;
    wxButton* m_allDaily = nullptr;
    wxButton* m_allFlat = nullptr;
    wxStaticText* m_assoc = nullptr;

    CBudgetComponent* m_component = nullptr;
    CResource* m_resource = nullptr;
    std::vector<CResource*> m_listed;
    bool m_showing = false;
    // The copy buffer: the kind copied (0: none), its flat check, its rows' texts.
    int m_copyKind = 0;
    bool m_copyFlat = false;
    CString m_copyTexts[4];
    CString m_costFile;
};
