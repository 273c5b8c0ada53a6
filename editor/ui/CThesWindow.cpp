/*
 * Shows the state of a thesaurus model and forwards the user's actions to it. A look-up or a
 * choice from the combo refreshes everything through ShowModel; choosing a cluster rebuilds only
 * the tree and the replacement; choosing a tree item updates only the replacement. Tree items
 * carry the number of their model node, which is how tree events find their way back. The handlers
 * are bound before the model is opened, and the destructor closes the model only if opening
 * succeeded.
 */
#include "editor/ui/CThesWindow.h"

#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

namespace {
enum { ID_LOOK_UP = 1286 };

// A tree item knows its node of the model.
class CNodeData : public wxTreeItemData {
public:
    explicit CNodeData(int node) : node(node) {}
    int node;
};

// Gives -1 for an invalid item and for one without data, such as the hidden root. Callers take a
// negative number to mean that there is no node.
int NodeOf(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    auto* data = item.IsOk() ? static_cast<CNodeData*>(tree->GetItemData(item)) : nullptr;
    return data ? data->node : -1;
}
} // namespace

CThesWindow::CThesWindow(wxWindow* parent, CThesDlg& model, CWinAppEx& app)
    : CMyDialog(parent, CThesDlg::IDD, "Thesaurus", app), m_model(model)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "1. The word to look up:"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_combo = new wxComboBox(this, 1173, "", wxDefaultPosition, wxSize(260, -1));
    row->Add(m_combo, 1, wxRIGHT, 6);
    auto* lookUp = new wxButton(this, ID_LOOK_UP, "&Look up");
    row->Add(lookUp, 0);
    top->Add(row, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "2. The cluster(s) in which the word appears:"), 0, wxLEFT | wxRIGHT, 8);
    m_list = new wxListBox(this, 1212, wxDefaultPosition, wxSize(360, 90));
    top->Add(m_list, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "3. Contents of the selected cluster:"), 0, wxLEFT | wxRIGHT, 8);
    m_tree = new wxTreeCtrl(this, 1285, wxDefaultPosition, wxSize(360, 200),
                            wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_FULL_ROW_HIGHLIGHT);
    top->Add(m_tree, 1, wxEXPAND | wxALL, 8);
    auto* replaceRow = new wxBoxSizer(wxHORIZONTAL);
    replaceRow->Add(new wxStaticText(this, wxID_ANY, "Replace with:"), 0, wxRIGHT, 6);
    m_replace = new wxStaticText(this, 1287, "", wxDefaultPosition, wxSize(200, -1), wxST_NO_AUTORESIZE);
    replaceRow->Add(m_replace, 1);
    top->Add(replaceRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_replaceButton = new wxButton(this, 3, "&Replace");
    buttons->Add(m_replaceButton, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Close"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
    // Enter looks the word up; it does not replace.
    lookUp->SetDefault();
    SetEscapeId(wxID_CANCEL);

    lookUp->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_model.SetComboText(FromWx(m_combo->GetValue()));
        m_model.OnLookUp();
        ShowModel();
    });
    m_combo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
        m_model.OnComboCloseUp(e.GetSelection());
        ShowModel();
    });
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        m_model.OnListSelChange(e.GetSelection());
        ShowTree();
        ShowReplacement();
    });
    m_tree->Bind(wxEVT_TREE_ITEM_EXPANDING, [this](wxTreeEvent& e) {
        const int node = NodeOf(m_tree, e.GetItem());
        if (node < 0)
            return;
        // The flag is read before OnItemExpanding, which may change it. On the first opening the
        // item's present children are replaced by those the model has after the call. When
        // ShowTree expands a node that the model already holds open, the flag is true and the
        // children stay.
        const bool unopened = !m_model.GetTreeNode(node).expanded;
        m_model.OnItemExpanding(node);
        if (unopened) {
            m_tree->DeleteChildren(e.GetItem());
            AddChildren(e.GetItem(), node);
        }
    });
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& e) {
        const int node = NodeOf(m_tree, e.GetItem());
        // Selecting an item from code raises this event too, so SelectModelNode also ends up here,
        // with the node the model has already chosen.
        if (node >= 0) {
            m_model.OnTreeSelChanged(node);
            ShowReplacement();
        }
    });
    m_replaceButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_model.OnReplace();
        // The model acts first; the result code then lets the caller tell a replacement from
        // Close.
        EndModal(CThesDlg::RESULT_REPLACE);
    });

    // The result is kept for IsOpen and for the destructor. When opening fails the controls stay
    // empty.
    m_open = m_model.OnInitDialog();
    if (m_open)
        ShowModel();
    OnInitDialog();
    m_combo->SetFocus();
}

CThesWindow::~CThesWindow()
{
    // Pairs with a successful OnInitDialog only.
    if (m_open)
        m_model.OnDestroy();
}

void CThesWindow::ShowModel()
{
    m_combo->Clear();
    const CStringArray& entries = m_model.GetComboEntries();
    for (int i = 0; i < entries.GetSize(); i++)
        m_combo->Append(ToWx(entries[i]));
    // Set after the entries, because clearing a combo box empties its text as well. ChangeValue
    // raises no text event.
    m_combo->ChangeValue(ToWx(m_model.GetComboText()));
    m_list->Clear();
    for (const CThesDlg::LIST_ITEM& item : m_model.GetListItems())
        m_list->Append(ToWx(item.text));
    // A negative index, or one past the last row, leaves the list without a selection.
    if (m_model.GetListSelection() >= 0 && m_model.GetListSelection() < int(m_list->GetCount()))
        m_list->SetSelection(m_model.GetListSelection());
    ShowTree();
    ShowReplacement();
}

// Rebuilds the whole tree. The root is hidden and carries no node, so the model's roots appear as
// the top level. Only these are expanded from the model's flag; deeper items are added closed.
void CThesWindow::ShowTree()
{
    m_tree->DeleteAllItems();
    const wxTreeItemId root = m_tree->AddRoot("");
    for (int node : m_model.GetTreeRoots()) {
        // The tree owns the CNodeData and deletes it together with the item.
        const wxTreeItemId item = m_tree->AppendItem(root, ToWx(m_model.GetTreeNode(node).text), -1, -1, new CNodeData(node));
        AddChildren(item, node);
        if (m_model.GetTreeNode(node).expanded)
            m_tree->Expand(item);
    }
    // Comes last, since the item to select must already exist.
    if (m_model.GetTreeSelection() >= 0)
        SelectModelNode(root);
}

// Adds the whole subtree by recursion, down to nodes without children, so the model's nodes must
// not form a cycle. Having children is also what gives an item its expand button.
void CThesWindow::AddChildren(const wxTreeItemId& item, int node)
{
    for (int child : m_model.GetTreeNode(node).children) {
        const CThesDlg::TREE_NODE& n = m_model.GetTreeNode(child);
        const wxTreeItemId added = m_tree->AppendItem(item, ToWx(n.text), -1, -1, new CNodeData(child));
        AddChildren(added, child);
    }
}

// Searches depth first: an item is compared before its own children are searched. With root, 4 and
// 5 below it and 7 below 4, the order is 4, 7, 5.
void CThesWindow::SelectModelNode(const wxTreeItemId& item)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(item, cookie); child.IsOk(); child = m_tree->GetNextChild(item, cookie)) {
        if (NodeOf(m_tree, child) == m_model.GetTreeSelection()) {
            m_tree->SelectItem(child);
            return;
        }
        SelectModelNode(child);
    }
}

void CThesWindow::ShowReplacement()
{
    m_replace->SetLabel(ToWx(m_model.GetReplaceText()));
    // An empty text keeps Replace disabled even when the model would allow it.
    m_replaceButton->Enable(m_model.IsReplaceEnabled() && !m_model.GetReplaceText().IsEmpty());
}
