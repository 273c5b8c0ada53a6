// CCheckTreeCtrl: a tree whose items carry tri-state check boxes: 0 unchecked, 1 checked,
// 2 partly checked. Checking an item checks its whole subtree and brings its ancestors up
// to date: an ancestor is checked when every child is checked, unchecked when every child
// is, and partly checked otherwise. With linking by data, items sharing non-null item data
// follow one another. A click on an item's box, or Space on the selected item, sends
// wxEVT_TREE_STATE_IMAGE_CLICK, whose handling here toggles the item.
//
// The tree draws itself: its items are plain records, and only the rows in sight are
// measured and drawn, so a tree of thousands of items is filled and shown at once. Items
// are named by wxTreeItemId as in the toolkit's own tree; the hidden root holds the top
// level.
#pragma once

#include <wx/scrolwin.h>
#include <wx/treebase.h>

#include <vector>

class CCheckTreeCtrl : public wxScrolled<wxWindow> {
public:
    CCheckTreeCtrl(wxWindow* parent, wxWindowID id = wxID_ANY);

    // The state a parent takes from its children's states.
    static int AncestorState(const std::vector<int>& children);

    // ---- items
    wxTreeItemId GetRootItem() const { return Id(0); }
    wxTreeItemId InsertItem(const wxString& text, void* data = nullptr, wxTreeItemId parent = wxTreeItemId(),
                            int state = 0);
    // Every item but the root goes.
    void DeleteAllItems();
    // Room for this many items in all, so that filling a large tree does not move the
    // items made before.
    void ReserveItems(size_t count) { m_nodes.reserve(count + 1); }
    wxString GetItemText(const wxTreeItemId& item) const;
    void* GetData(const wxTreeItemId& item) const;
    wxTreeItemId GetItemParent(const wxTreeItemId& item) const;
    bool ItemHasChildren(const wxTreeItemId& item) const;
    size_t GetChildrenCount(const wxTreeItemId& item) const;
    // Children in order: the cookie keeps the place.
    wxTreeItemId GetFirstChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const;
    wxTreeItemId GetNextChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const;
    // Every item in the tree's order (a parent before its children), the root left out.
    std::vector<wxTreeItemId> GetAllItems() const;

    void Expand(const wxTreeItemId& item);
    void Collapse(const wxTreeItemId& item);
    bool IsExpanded(const wxTreeItemId& item) const;
    void SelectItem(const wxTreeItemId& item);
    wxTreeItemId GetSelection() const;
    // Expands the item's ancestors and scrolls it into sight.
    void EnsureVisible(const wxTreeItemId& item);

    // ---- checks
    int GetCheck(const wxTreeItemId& item) const;
    // The item's own box only (no propagation).
    void SetCheck(const wxTreeItemId& item, int state);
    // Checked becomes unchecked; unchecked and partly checked become checked.
    void ToggleItem(const wxTreeItemId& item);
    void SetCheckAndPropagate(const wxTreeItemId& item, int state);
    void UpdateAncestors(const wxTreeItemId& item);
    void ApplyToSameData(void* data, int state);
    void SetLinkByData(bool on) { m_linkByData = on; }

    // ---- where the items lie, in client pixels (as the toolkit's tree tells them):
    // wxTREE_HITTEST_ONITEMBUTTON, ONITEMICON (the box), ONITEMLABEL, ONITEMRIGHT, NOWHERE.
    wxTreeItemId HitTest(const wxPoint& point, int& flags) const;
    // The item's row, or its text only; false when the item is not in sight.
    bool GetBoundingRect(const wxTreeItemId& item, wxRect& rect, bool textOnly = false) const;

private:
    struct NODE {
        wxString text;
        void* data = nullptr;
        int parent = -1;
        int depth = -1; // the root's; its children stand at 0
        int state = 0;
        bool expanded = false;
        std::vector<int> children;
    };
    static wxTreeItemId Id(int index) { return wxTreeItemId(reinterpret_cast<void*>(intptr_t(index) + 1)); }
    int Index(const wxTreeItemId& item) const;
    const NODE* Node(const wxTreeItemId& item) const;
    void SetState(int index, int state);
    void ApplyToSameDataUnder(int under, void* data, int state);
    void OnStateClick(wxTreeEvent& event);
    // The rows in sight: the expanded items, in order.
    const std::vector<int>& Rows() const;
    void RowsChanged();
    // Until the rows first give the tree its extent, its bars stay as they were made, with
    // nothing to scroll: fitting them to a size (the dialog's first layout) would cost the
    // toolkit a measuring of both bars.
    void AdjustScrollbars() override;
    int RowOf(int index) const;
    void RefreshItem(int index);
    void SendStateClick(int index);
    void MoveSelection(int row);
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);
    int ItemLeft(const NODE& node) const;

    std::vector<NODE> m_nodes;
    mutable std::vector<int> m_rows;
    mutable std::vector<int> m_rowOf; // per item, its row or -1
    mutable bool m_rowsValid = false;
    bool m_extentPending = false;
    bool m_hasExtent = false;
    int m_selected = -1;
    int m_rowHeight = 18;
    int m_textHeight = 14;
    int m_indent = 18;
    wxSize m_box;
    bool m_linkByData = false;
};
