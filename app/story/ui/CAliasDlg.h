// CAliasDlg: "Aliases" (dialog 361): the cast with their aliases in a tree, an alias typed
// for the selected character or made by dragging a row onto another character, an alias
// row unassigned; Undo and Redo step through the changes made while the dialog is open.
// Every change is a document command with its own undo group (see CAliasModel).
#pragma once

#include "app/story/CAliasModel.h"
#include "app/ui/CMyDialog.h"

class CAliasTree;
class CTaviDoc;
class wxButton;
class wxComboBox;
class wxStaticText;

class CAliasDlg : public CMyDialog {
public:
    enum : int {
        IDC_TREE = 1511, IDC_TREE_LABEL = 1519, IDC_UNASSIGN = 1468, IDC_ALIAS_LABEL = 1518, IDC_ALIAS = 1517,
        IDC_UNDO = 1515, IDC_REDO = 1516,
    };
    CAliasDlg(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc);

    // The tree, the suggestions, the labels and every button again.
    void Refresh();
    void UpdateButtons();
    void Assign();
    void Unassign();

    CAliasModel& GetModel() { return m_model; }
    CAliasTree* GetTree() const { return m_tree; }
    wxComboBox* GetAliasBox() const { return m_alias; }

private:
    CTaviDoc& m_doc;
    CAliasModel m_model;
    CAliasTree* m_tree = nullptr;
    wxStaticText* m_treeLabel = nullptr;
    wxStaticText* m_aliasLabel = nullptr;
    wxComboBox* m_alias = nullptr;
    wxButton* m_unassign = nullptr;
    wxButton* m_undo = nullptr;
    wxButton* m_redo = nullptr;
};
