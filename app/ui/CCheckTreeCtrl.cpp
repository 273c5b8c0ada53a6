#include "app/ui/CCheckTreeCtrl.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>

namespace {
struct ItemData : wxTreeItemData {
    explicit ItemData(void* d) : data(d) {}
    void* data;
};
} // namespace

CCheckTreeCtrl::CCheckTreeCtrl(wxWindow* parent, wxWindowID id)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT)
{
    // Three state images drawn by the theme: unchecked, checked, partly checked.
    const wxSize size = FromDIP(wxSize(16, 16));
    auto* images = new wxImageList(size.x, size.y, true, 3);
    const int flags[3] = {0, wxCONTROL_CHECKED, wxCONTROL_UNDETERMINED};
    for (int f : flags) {
        wxBitmap bitmap(size);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxRendererNative::Get().DrawCheckBox(this, dc, wxRect(size), f);
        dc.SelectObject(wxNullBitmap);
        images->Add(bitmap);
    }
    AssignImageList(images);
    AddRoot("");
    Bind(wxEVT_TREE_STATE_IMAGE_CLICK, &CCheckTreeCtrl::OnStateClick, this);
    Bind(wxEVT_LEFT_DOWN, &CCheckTreeCtrl::OnLeftDown, this);
}

int CCheckTreeCtrl::AncestorState(const std::vector<int>& children)
{
    bool all = true, none = true;
    for (int s : children) {
        // Only a checked child counts as checked: a partly checked one keeps its parent partly checked.
        if (s != 1)
            all = false;
        if (s != 0)
            none = false;
    }
    return all ? 1 : none ? 0 : 2;
}

wxTreeItemId CCheckTreeCtrl::InsertItem(const wxString& text, void* data, wxTreeItemId parent, int state)
{
    return AppendItem(parent.IsOk() ? parent : GetRootItem(), text, state, -1, new ItemData(data));
}

int CCheckTreeCtrl::GetCheck(const wxTreeItemId& item) const
{
    int state = GetItemImage(item);
    return state >= 0 && state <= 2 ? state : 0;
}

void* CCheckTreeCtrl::GetData(const wxTreeItemId& item) const
{
    auto* d = dynamic_cast<ItemData*>(GetItemData(item));
    return d ? d->data : nullptr;
}

void CCheckTreeCtrl::ToggleItem(const wxTreeItemId& item)
{
    const int state = GetCheck(item) == 1 ? 0 : 1;
    SetCheckAndPropagate(item, state);
    if (m_linkByData)
        ApplyToSameData(GetData(item), state);
}

void CCheckTreeCtrl::SetCheckAndPropagate(const wxTreeItemId& item, int state)
{
    if (GetCheck(item) == state)
        return;
    SetState(item, state);
    // Depth first: each child's subtree before its next sibling.
    std::vector<wxTreeItemId> stack;
    auto pushChildren = [&](const wxTreeItemId& parent) {
        std::vector<wxTreeItemId> children;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = GetFirstChild(parent, cookie); c.IsOk(); c = GetNextChild(parent, cookie))
            children.push_back(c);
        stack.insert(stack.end(), children.rbegin(), children.rend());
    };
    pushChildren(item);
    while (!stack.empty()) {
        wxTreeItemId c = stack.back();
        stack.pop_back();
        if (GetCheck(c) != state) {
            SetState(c, state);
            if (m_linkByData)
                ApplyToSameData(GetData(c), state);
        }
        pushChildren(c);
    }
    UpdateAncestors(GetItemParent(item));
}

void CCheckTreeCtrl::UpdateAncestors(const wxTreeItemId& start)
{
    for (wxTreeItemId item = start; item.IsOk() && item != GetRootItem(); item = GetItemParent(item)) {
        std::vector<int> states;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = GetFirstChild(item, cookie); c.IsOk(); c = GetNextChild(item, cookie))
            states.push_back(GetCheck(c));
        const int state = AncestorState(states);
        if (state == GetCheck(item))
            return;
        SetState(item, state);
        if (m_linkByData)
            ApplyToSameData(GetData(item), state);
    }
}

void CCheckTreeCtrl::ApplyToSameData(void* data, int state)
{
    if (data)
        ApplyToSameDataUnder(GetRootItem(), data, state);
}

void CCheckTreeCtrl::ApplyToSameDataUnder(const wxTreeItemId& under, void* data, int state)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = GetFirstChild(under, cookie); c.IsOk(); c = GetNextChild(under, cookie)) {
        if (GetData(c) == data)
            SetCheckAndPropagate(c, state);
        else if (!GetData(c))
            ApplyToSameDataUnder(c, data, state);
    }
}

void CCheckTreeCtrl::OnStateClick(wxTreeEvent& event) { ToggleItem(event.GetItem()); }

void CCheckTreeCtrl::OnLeftDown(wxMouseEvent& event)
{
    int flags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), flags);
    if (!item.IsOk() || !(flags & wxTREE_HITTEST_ONITEMICON)) {
        event.Skip();
        return;
    }
    wxTreeEvent click(wxEVT_TREE_STATE_IMAGE_CLICK, this, item);
    GetEventHandler()->ProcessEvent(click);
}
