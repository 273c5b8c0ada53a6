// CCheckTreeCtrl: a tree whose items carry tri-state check boxes: 0 unchecked, 1 checked,
// 2 partly checked. Checking an item checks its whole subtree and brings its ancestors up
// to date: an ancestor is checked when every child is checked, unchecked when every child
// is, and partly checked otherwise. With linking by data, items sharing non-null item data
// follow one another.
#pragma once

#include <wx/treectrl.h>

#include <vector>

class CCheckTreeCtrl : public wxTreeCtrl {
public:
    CCheckTreeCtrl(wxWindow* parent, wxWindowID id = wxID_ANY);

    // The state a parent takes from its children's states.
    static int AncestorState(const std::vector<int>& children);

    wxTreeItemId InsertItem(const wxString& text, void* data = nullptr, wxTreeItemId parent = wxTreeItemId());
    int GetCheck(const wxTreeItemId& item) const;
    // Checked becomes unchecked; unchecked and partly checked become checked.
    void ToggleItem(const wxTreeItemId& item);
    void SetCheckAndPropagate(const wxTreeItemId& item, int state);
    void UpdateAncestors(const wxTreeItemId& item);
    void ApplyToSameData(void* data, int state);
    void SetLinkByData(bool on) { m_linkByData = on; }
    void* GetData(const wxTreeItemId& item) const;

private:
    void SetState(const wxTreeItemId& item, int state) { SetItemState(item, state); }
    void ApplyToSameDataUnder(const wxTreeItemId& under, void* data, int state);
    void OnStateClick(wxTreeEvent& event);
    bool m_linkByData = false;
};
