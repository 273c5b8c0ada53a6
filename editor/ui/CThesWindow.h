// The window of the thesaurus (template 194 "Thesaurus"): the word's combo with its
// history, the clusters it appears in, the contents of the chosen cluster as a tree whose
// sets open when expanded, and "Replace with:". Everything is the headless CThesDlg's;
// the window shows its members and forwards the notifications.
#pragma once

#include "app/ui/CMyDialog.h"
#include "editor/CThesDlg.h"

class wxButton;
class wxComboBox;
class wxListBox;
class wxStaticText;
class wxTreeCtrl;
class wxTreeItemId;

class CThesWindow : public CMyDialog {
public:
    // Opens the data; IsOpen is false (the message was shown) when it cannot be read.
    CThesWindow(wxWindow* parent, CThesDlg& model, CWinAppEx& app);
    ~CThesWindow() override;
    bool IsOpen() const { return m_open; }
    wxComboBox* GetCombo() { return m_combo; }
    wxListBox* GetClusterList() { return m_list; }
    wxTreeCtrl* GetTree() { return m_tree; }

private:
    // The combo, the list, the tree and the replacement as the model has them.
    void ShowModel();
    void ShowTree();
    void AddChildren(const wxTreeItemId& item, int node);
    // Selects the item of the model's chosen node below the item.
    void SelectModelNode(const wxTreeItemId& item);
    void ShowReplacement();
    CThesDlg& m_model;
    bool m_open = false;
    wxComboBox* m_combo = nullptr;
    wxListBox* m_list = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    wxStaticText* m_replace = nullptr;
    wxButton* m_replaceButton = nullptr;
};
