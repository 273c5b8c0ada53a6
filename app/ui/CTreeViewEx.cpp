/*
 * Fills a view with one tree control and lets the view's owner draw over it. The tree is a local
 * subclass that paints itself and then calls the view's paintOverTree, if one is set at that
 * moment. The item helpers accept invalid ids and then do nothing or give a negative answer.
 */
#include "app/ui/CTreeViewEx.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>

namespace {

// The toolkit's tree with a paint of the view's own after each of its paints.
class CTreeCtrlWithOverlay : public wxTreeCtrl {
public:
    CTreeCtrlWithOverlay(CTreeViewEx* view, long style)
        : wxTreeCtrl(view, wxID_ANY, wxDefaultPosition, wxDefaultSize, style), m_view(view)
    {
        // Bound handlers run before the class's own table: paint first as usual, then over it.
        Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            // Called directly and the event is not skipped, so the tree does not paint a second
            // time over the overlay.
            wxTreeCtrl::OnPaint(event);
            if (m_view->paintOverTree) {
                wxPaintDC dc(this);
                m_view->paintOverTree(dc);
            }
        });
    }

private:
    CTreeViewEx* m_view;
};

} // namespace

CTreeViewEx::CTreeViewEx(wxWindow* parent, long treeStyle) : CWxView(parent, nullptr)
{
    m_tree = new CTreeCtrlWithOverlay(this, treeStyle);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_tree, 1, wxEXPAND);
    SetSizer(sizer);
}

void CTreeViewEx::SetFocus() { m_tree->SetFocus(); }

void CTreeViewEx::InvalidateItemRow(const wxTreeItemId& item)
{
    wxRect row;
    // An item that is not visible has no rectangle, and nothing is repainted.
    if (item.IsOk() && m_tree->GetBoundingRect(item, row)) {
        row.x = 0;
        row.width = m_tree->GetClientSize().GetWidth();
        m_tree->RefreshRect(row, false);
    }
}

bool CTreeViewEx::IsItemAfter(const wxTreeItemId& item, const wxTreeItemId& other) const
{
    if (!item.IsOk() || !other.IsOk())
        return false;
    // The walk starts at the parent, so an item does not count as below itself. With A over B over
    // C, C is after A, but A is not after C.
    for (wxTreeItemId p = m_tree->GetItemParent(item); p.IsOk(); p = m_tree->GetItemParent(p))
        if (p == other)
            return true;
    return false;
}

wxTreeItemId CTreeViewEx::GetLastChild(const wxTreeItemId& item) const
{
    return item.IsOk() ? m_tree->GetLastChild(item) : wxTreeItemId();
}

void CTreeViewEx::ExpandFollowingSiblings(const wxTreeItemId& item)
{
    // Earlier siblings, the item itself and the siblings' own children are left as they are.
    for (wxTreeItemId s = item.IsOk() ? m_tree->GetNextSibling(item) : wxTreeItemId(); s.IsOk();
         s = m_tree->GetNextSibling(s))
        m_tree->Expand(s);
}
