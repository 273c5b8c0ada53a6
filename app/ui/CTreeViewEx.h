// CTreeViewEx: the base of the explorer views: a view window filled by one tree control,
// with the helpers the explorers use on it (repaint an item's full-width row, whether an
// item lies below another, an item's last child) and a hook that draws over the tree once
// it has painted itself (the drop marks of a drag). The view takes the focus into its tree.
#pragma once

#include "platform/ui/CWxView.h"

#include <wx/treectrl.h>

#include <functional>

class CTreeViewEx : public CWxView {
public:
    // treeStyle: the tree control's wx styles.
    CTreeViewEx(wxWindow* parent, long treeStyle);

    wxTreeCtrl* GetTree() const { return m_tree; }
    // The focus goes to the tree.
    void SetFocus() override;
    void OnDraw(CDC&) override {}

    // Repaints the item's row across the whole width of the tree.
    void InvalidateItemRow(const wxTreeItemId& item);
    // Whether `other` is an ancestor of `item`.
    bool IsItemAfter(const wxTreeItemId& item, const wxTreeItemId& other) const;
    // The item's last child; an invalid id when it has none.
    wxTreeItemId GetLastChild(const wxTreeItemId& item) const;
    // Expands every sibling that follows the item.
    void ExpandFollowingSiblings(const wxTreeItemId& item);

    // Drawn over the tree after each of its paints, in the tree's client coordinates.
    std::function<void(wxDC&)> paintOverTree;

private:
    wxTreeCtrl* m_tree;
};
