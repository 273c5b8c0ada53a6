// CCheckTreeCtrl: a tree whose items carry tri-state check boxes: 0 unchecked, 1 checked,
// 2 partly checked. Checking an item checks its whole subtree and brings its ancestors up
// to date: an ancestor is checked when every child is checked, unchecked when every child
// is, and partly checked otherwise. With linking by data, items sharing non-null item data
// follow one another. A click on an item's box sends wxEVT_TREE_STATE_IMAGE_CLICK, whose
// handling here toggles the item.
#pragma once

#include <wx/treectrl.h>

#include <vector>

class CCheckTreeCtrl : public wxTreeCtrl {
public:
    CCheckTreeCtrl(wxWindow* parent, wxWindowID id = wxID_ANY);

    // The state a parent takes from its children's states.
    static int AncestorState(const std::vector<int>& children);

    // An item with its check state. The check box is the item's image: an image given
    // with the item costs nothing, while each change of it has the toolkit measure the
    // item again, so a tree filled in one pass gives each item its state here.
    wxTreeItemId InsertItem(const wxString& text, void* data = nullptr, wxTreeItemId parent = wxTreeItemId(),
                            int state = 0);
    int GetCheck(const wxTreeItemId& item) const;
    // Checked becomes unchecked; unchecked and partly checked become checked.
    void ToggleItem(const wxTreeItemId& item);
    void SetCheckAndPropagate(const wxTreeItemId& item, int state);
    void UpdateAncestors(const wxTreeItemId& item);
    void ApplyToSameData(void* data, int state);
    void SetLinkByData(bool on) { m_linkByData = on; }
    void* GetData(const wxTreeItemId& item) const;

private:
    void SetState(const wxTreeItemId& item, int state)
    {
        if (GetItemImage(item) != state)
            SetItemImage(item, state);
    }
    // A click on an item's box is told as the toolkit's state-image click.
    void OnLeftDown(wxMouseEvent& event);
    void ApplyToSameDataUnder(const wxTreeItemId& under, void* data, int state);
    void OnStateClick(wxTreeEvent& event);
    bool m_linkByData = false;
};
