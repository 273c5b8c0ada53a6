/*
 * Draws and runs a tree with three-state check boxes on a scrolled window. Items live in m_nodes,
 * a flat vector linked by indices, with a hidden root at 0; the ids handed out are indices plus
 * one. Rows lists the items that show, and painting, hit testing and keys all work from it. A
 * change of structure calls RowsChanged, which drops that list and puts off the new extent. Clicks
 * on a box and the space key send a state click event, whose handler updates the item, its
 * subtree, its ancestors and, with m_linkByData, items with the same data.
 */
#include "app/ui/CCheckTreeCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>
#include <functional>

namespace {
// The space between an item's parts, and around the text.
constexpr int GAP = 3;

// The theme's check boxes (unchecked, checked, partly checked) and expanders (closed,
// open) on the list colour. Each drawing of a themed part costs the toolkit a style
// lookup, so they are drawn once for all trees.
struct THEME_PICTURES {
    wxSize box, expander;
    wxBitmap boxes[3], expanders[2];
};

const THEME_PICTURES& ThemePictures(wxWindow* window)
{
    static THEME_PICTURES pictures;
    if (pictures.boxes[0].IsOk())
        return pictures;
    wxRendererNative& renderer = wxRendererNative::Get();
    pictures.box = renderer.GetCheckBoxSize(window);
    pictures.expander = renderer.GetExpanderSize(window);
    const wxColour background = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX);
    auto draw = [&](const wxSize& size, const std::function<void(wxDC&)>& paint) {
        wxBitmap bitmap(size);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        paint(dc);
        // The bitmap must leave the DC before it is returned, as wxWidgets does not allow one
        // still selected into a DC to be used elsewhere.
        dc.SelectObject(wxNullBitmap);
        return bitmap;
    };
    // The order is that of a node's state: 0 unchecked, 1 checked, 2 partly checked. OnPaint picks
    // the picture with the state as index.
    const int checks[3] = {0, wxCONTROL_CHECKED, wxCONTROL_UNDETERMINED};
    for (int i = 0; i < 3; i++)
        pictures.boxes[i] = draw(pictures.box, [&](wxDC& dc) {
            renderer.DrawCheckBox(window, dc, wxRect(pictures.box), checks[i]);
        });
    for (int i = 0; i < 2; i++)
        pictures.expanders[i] = draw(pictures.expander, [&](wxDC& dc) {
            renderer.DrawTreeItemButton(window, dc, wxRect(pictures.expander), i ? int(wxCONTROL_EXPANDED) : 0);
        });
    return pictures;
}
} // namespace

CCheckTreeCtrl::CCheckTreeCtrl(wxWindow* parent, wxWindowID id)
    : wxScrolled<wxWindow>(parent, id, wxDefaultPosition, wxDefaultSize,
                           wxBORDER_THEME | wxHSCROLL | wxVSCROLL | wxWANTS_CHARS)
{
    // wxAutoBufferedPaintDC in OnPaint needs this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    const THEME_PICTURES& pictures = ThemePictures(this);
    m_box = pictures.box;
    const wxSize expander = pictures.expander;
    m_indent = std::max(expander.x, FromDIP(12)) + GAP;
    // A line of the font is as high for every item (a text's width is measured only where
    // the selection is drawn behind it).
    m_textHeight = GetCharHeight();
    m_rowHeight = std::max({m_textHeight, m_box.y, expander.y}) + FromDIP(4);
    // The steps only: SetScrollRate would also fit the scroll bars to a window that has no
    // size yet, which costs the toolkit a measuring of both bars; they are fitted when the
    // window is first sized and when the rows give it its extent.
    m_xScrollPixelsPerLine = GetCharWidth();
    // One vertical scroll step is one row, so the y of GetViewStart is a row number, which
    // EnsureVisible relies on.
    m_yScrollPixelsPerLine = m_rowHeight;
    m_nodes.emplace_back(); // the hidden root
    m_nodes[0].expanded = true;
    Bind(wxEVT_PAINT, &CCheckTreeCtrl::OnPaint, this);
    Bind(wxEVT_TREE_STATE_IMAGE_CLICK, &CCheckTreeCtrl::OnStateClick, this);
    // The second press of a quick pair arrives as a double click in place of a press, so both
    // types go to OnMouse.
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK})
        Bind(type, &CCheckTreeCtrl::OnMouse, this);
    Bind(wxEVT_KEY_DOWN, &CCheckTreeCtrl::OnKey, this);
    // The selection shows in the focus colour only while the tree has the focus.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        RefreshItem(m_selected);
        e.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        RefreshItem(m_selected);
        e.Skip();
    });
}

// Gives a parent's state from its children's: {1, 1} gives 1, {0, 0} gives 0, {1, 0} and {2} give
// 2. An empty list leaves both flags true and gives 1; SetCheckAndPropagate starts from an item's
// parent, which has at least that child.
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

// ---- items

int CCheckTreeCtrl::Index(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return -1;
    // Ids are indices plus one, since a null id counts as invalid in wxTreeItemId and the root at
    // 0 could not be named otherwise. An id outside m_nodes gives -1.
    const intptr_t index = reinterpret_cast<intptr_t>(item.GetID()) - 1;
    return index >= 0 && index < intptr_t(m_nodes.size()) ? int(index) : -1;
}

const CCheckTreeCtrl::NODE* CCheckTreeCtrl::Node(const wxTreeItemId& item) const
{
    const int index = Index(item);
    return index < 0 ? nullptr : &m_nodes[size_t(index)];
}

// An invalid parent puts the item at the top level, and a state outside 0 to 2 becomes 0, as it
// later indexes the box pictures. The parent is held by index because push_back may move the
// nodes.
wxTreeItemId CCheckTreeCtrl::InsertItem(const wxString& text, void* data, wxTreeItemId parent, int state)
{
    int up = Index(parent);
    if (up < 0)
        up = 0;
    NODE node;
    node.text = text;
    node.data = data;
    node.parent = up;
    node.depth = m_nodes[size_t(up)].depth + 1;
    node.state = state >= 0 && state <= 2 ? state : 0;
    const int index = int(m_nodes.size());
    m_nodes.push_back(std::move(node));
    m_nodes[size_t(up)].children.push_back(index);
    RowsChanged();
    return Id(index);
}

// Keeps only the root. Indices start again at 1, so ids from before must not be used: one could
// name a new item that took the same index.
void CCheckTreeCtrl::DeleteAllItems()
{
    m_nodes.resize(1);
    m_nodes[0].children.clear();
    m_selected = -1;
    RowsChanged();
}

wxString CCheckTreeCtrl::GetItemText(const wxTreeItemId& item) const
{
    const NODE* node = Node(item);
    return node ? node->text : wxString();
}

void* CCheckTreeCtrl::GetData(const wxTreeItemId& item) const
{
    const NODE* node = Node(item);
    return node ? node->data : nullptr;
}

// For a top-level item this is the id of the hidden root, which is valid; a loop climbing to the
// top must allow for it.
wxTreeItemId CCheckTreeCtrl::GetItemParent(const wxTreeItemId& item) const
{
    const NODE* node = Node(item);
    return node && node->parent >= 0 ? Id(node->parent) : wxTreeItemId();
}

bool CCheckTreeCtrl::ItemHasChildren(const wxTreeItemId& item) const
{
    const NODE* node = Node(item);
    return node && !node->children.empty();
}

size_t CCheckTreeCtrl::GetChildrenCount(const wxTreeItemId& item) const
{
    const NODE* node = Node(item);
    return node ? node->children.size() : 0;
}

wxTreeItemId CCheckTreeCtrl::GetFirstChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const
{
    cookie = nullptr;
    return GetNextChild(item, cookie);
}

// The cookie is the position of the next child, stored as a pointer: GetFirstChild sets it to 0,
// and a call that finds a child moves it on by one. Past the last child the id is invalid.
wxTreeItemId CCheckTreeCtrl::GetNextChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const
{
    const NODE* node = Node(item);
    const size_t at = size_t(reinterpret_cast<intptr_t>(cookie));
    if (!node || at >= node->children.size())
        return wxTreeItemId();
    cookie = reinterpret_cast<wxTreeItemIdValue>(intptr_t(at + 1));
    return Id(node->children[at]);
}

std::vector<wxTreeItemId> CCheckTreeCtrl::GetAllItems() const
{
    std::vector<wxTreeItemId> items;
    items.reserve(m_nodes.size());
    // An explicit stack takes the place of recursion. Children go on in reverse so that the first
    // one comes off first, giving the order of the tree, closed branches included.
    std::vector<int> stack(m_nodes[0].children.rbegin(), m_nodes[0].children.rend());
    while (!stack.empty()) {
        const int index = stack.back();
        stack.pop_back();
        items.push_back(Id(index));
        const std::vector<int>& children = m_nodes[size_t(index)].children;
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return items;
}

void CCheckTreeCtrl::Expand(const wxTreeItemId& item)
{
    const int index = Index(item);
    if (index > 0 && !m_nodes[size_t(index)].expanded) {
        m_nodes[size_t(index)].expanded = true;
        RowsChanged();
    }
}

void CCheckTreeCtrl::Collapse(const wxTreeItemId& item)
{
    const int index = Index(item);
    if (index <= 0 || !m_nodes[size_t(index)].expanded)
        return;
    m_nodes[size_t(index)].expanded = false;
    // A selection inside goes to the collapsed item.
    for (int up = m_selected; up > 0; up = m_nodes[size_t(up)].parent)
        if (m_nodes[size_t(up)].parent == index) {
            m_selected = index;
            break;
        }
    RowsChanged();
}

bool CCheckTreeCtrl::IsExpanded(const wxTreeItemId& item) const
{
    const NODE* node = Node(item);
    return node && node->expanded;
}

void CCheckTreeCtrl::SelectItem(const wxTreeItemId& item)
{
    const int index = Index(item);
    if (index <= 0 || index == m_selected)
        return;
    RefreshItem(m_selected);
    m_selected = index;
    RefreshItem(m_selected);
}

wxTreeItemId CCheckTreeCtrl::GetSelection() const { return m_selected > 0 ? Id(m_selected) : wxTreeItemId(); }

// Opens closed ancestors first, so that the item has a row, then scrolls as little as needed. With
// 10 rows to a page and row 5 on top, row 20 scrolls to 20 - 10 + 1 = 11, which puts it last.
void CCheckTreeCtrl::EnsureVisible(const wxTreeItemId& item)
{
    const int index = Index(item);
    if (index <= 0)
        return;
    for (int up = m_nodes[size_t(index)].parent; up > 0; up = m_nodes[size_t(up)].parent)
        if (!m_nodes[size_t(up)].expanded) {
            m_nodes[size_t(up)].expanded = true;
            RowsChanged();
        }
    const int row = RowOf(index);
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    const int page = std::max(1, GetClientSize().y / m_rowHeight);
    if (row < y)
        Scroll(-1, row);
    else if (row >= y + page)
        Scroll(-1, row - page + 1);
}

// ---- checks

int CCheckTreeCtrl::GetCheck(const wxTreeItemId& item) const
{
    const NODE* node = Node(item);
    return node ? node->state : 0;
}

void CCheckTreeCtrl::SetCheck(const wxTreeItemId& item, int state)
{
    const int index = Index(item);
    if (index > 0 && state >= 0 && state <= 2)
        SetState(index, state);
}

void CCheckTreeCtrl::SetState(int index, int state)
{
    if (m_nodes[size_t(index)].state == state)
        return;
    m_nodes[size_t(index)].state = state;
    RefreshItem(index);
}

// A partly checked item becomes checked: only state 1 turns to 0, while 0 and 2 turn to 1.
void CCheckTreeCtrl::ToggleItem(const wxTreeItemId& item)
{
    const int state = GetCheck(item) == 1 ? 0 : 1;
    SetCheckAndPropagate(item, state);
    if (m_linkByData)
        ApplyToSameData(GetData(item), state);
}

// Sets the item and its whole subtree, then works out the ancestors again. An item already in the
// state returns at once, subtree included, which also stops the walk over linked items when it
// comes back to one already set.
void CCheckTreeCtrl::SetCheckAndPropagate(const wxTreeItemId& item, int state)
{
    const int index = Index(item);
    if (index <= 0 || m_nodes[size_t(index)].state == state)
        return;
    SetState(index, state);
    // Depth first: each child's subtree before its next sibling.
    const std::vector<int>& top = m_nodes[size_t(index)].children;
    std::vector<int> stack(top.rbegin(), top.rend());
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        if (m_nodes[size_t(c)].state != state) {
            // The state is set before the links are followed: ApplyToSameData searches from the
            // root and may meet this item again, and then finds nothing to do.
            SetState(c, state);
            if (m_linkByData)
                ApplyToSameData(m_nodes[size_t(c)].data, state);
        }
        const std::vector<int>& children = m_nodes[size_t(c)].children;
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    UpdateAncestors(Id(m_nodes[size_t(index)].parent));
}

// Works upwards until an ancestor keeps its state; those above it depend only on that state, so
// they stay too. With children now {1, 0}, a parent at 0 becomes 2 and its own parent is looked at
// next. The root is left out.
void CCheckTreeCtrl::UpdateAncestors(const wxTreeItemId& start)
{
    for (int index = Index(start); index > 0; index = m_nodes[size_t(index)].parent) {
        std::vector<int> states;
        for (int c : m_nodes[size_t(index)].children)
            states.push_back(m_nodes[size_t(c)].state);
        const int state = AncestorState(states);
        if (state == m_nodes[size_t(index)].state)
            return;
        SetState(index, state);
        if (m_linkByData)
            ApplyToSameData(m_nodes[size_t(index)].data, state);
    }
}

void CCheckTreeCtrl::ApplyToSameData(void* data, int state)
{
    // Null data links nothing, otherwise all groups without data would count as one item.
    if (data)
        ApplyToSameDataUnder(0, data, state);
}

// Goes down only through items without data, treating them as groups. An item with the same data
// takes its subtree along in SetCheckAndPropagate, and one with other data is passed over with
// everything under it.
void CCheckTreeCtrl::ApplyToSameDataUnder(int under, void* data, int state)
{
    // By position: the propagation below may not add items, but it reads the node again.
    for (size_t i = 0; i < m_nodes[size_t(under)].children.size(); i++) {
        const int c = m_nodes[size_t(under)].children[i];
        if (m_nodes[size_t(c)].data == data)
            SetCheckAndPropagate(Id(c), state);
        else if (!m_nodes[size_t(c)].data)
            ApplyToSameDataUnder(c, data, state);
    }
}

void CCheckTreeCtrl::OnStateClick(wxTreeEvent& event) { ToggleItem(event.GetItem()); }

void CCheckTreeCtrl::SendStateClick(int index)
{
    wxTreeEvent click(wxEVT_TREE_STATE_IMAGE_CLICK, GetId());
    click.SetEventObject(this);
    click.SetItem(Id(index));
    GetEventHandler()->ProcessEvent(click);
}

// ---- rows

const std::vector<int>& CCheckTreeCtrl::Rows() const
{
    // Builds the list only after a change. m_rows goes from row to index and m_rowOf back, with -1
    // for what does not show. With items 1 and 2 at the top and 3 under an open 1, m_rows is {1,
    // 3, 2} and m_rowOf is {-1, 0, 2, 1}.
    if (m_rowsValid)
        return m_rows;
    m_rows.clear();
    m_rowOf.assign(m_nodes.size(), -1);
    std::vector<int> stack(m_nodes[0].children.rbegin(), m_nodes[0].children.rend());
    while (!stack.empty()) {
        const int index = stack.back();
        stack.pop_back();
        m_rowOf[size_t(index)] = int(m_rows.size());
        m_rows.push_back(index);
        const NODE& node = m_nodes[size_t(index)];
        if (node.expanded)
            stack.insert(stack.end(), node.children.rbegin(), node.children.rend());
    }
    m_rowsValid = true;
    return m_rows;
}

void CCheckTreeCtrl::RowsChanged()
{
    // Filling the tree calls this for each item, but only the first call posts the work below; the
    // rest just mark the rows as stale.
    m_rowsValid = false;
    if (m_extentPending)
        return;
    m_extentPending = true;
    // The scrolled extent follows once the changes of this turn are made.
    CallAfter([this] {
        m_extentPending = false;
        const std::vector<int>& rows = Rows();
        // Texts are measured only as they are drawn: the width is an estimate from their lengths.
        size_t longest = 0;
        int deepest = 0;
        for (int index : rows) {
            longest = std::max(longest, m_nodes[size_t(index)].text.length());
            deepest = std::max(deepest, m_nodes[size_t(index)].depth);
        }
        const int width = (deepest + 1) * m_indent + m_box.x + 3 * GAP + int(longest + 2) * GetCharWidth();
        // Goes first: while it is false AdjustScrollbars does nothing, and the bars could not
        // follow the new size.
        m_hasExtent = true;
        SetVirtualSize(width, int(rows.size()) * m_rowHeight);
        Refresh(false);
    });
}

void CCheckTreeCtrl::AdjustScrollbars()
{
    if (m_hasExtent)
        wxScrolled<wxWindow>::AdjustScrollbars();
}

int CCheckTreeCtrl::RowOf(int index) const
{
    Rows();
    return index >= 0 && size_t(index) < m_rowOf.size() ? m_rowOf[size_t(index)] : -1;
}

int CCheckTreeCtrl::ItemLeft(const NODE& node) const { return node.depth * m_indent; }

void CCheckTreeCtrl::RefreshItem(int index)
{
    if (index <= 0 || !m_rowsValid)
        return; // a tree being rebuilt repaints whole
    const int row = RowOf(index);
    if (row < 0)
        return;
    int x = 0, y = 0;
    CalcScrolledPosition(0, row * m_rowHeight, &x, &y);
    RefreshRect(wxRect(0, y, GetClientSize().x, m_rowHeight), false);
}

wxTreeItemId CCheckTreeCtrl::HitTest(const wxPoint& point, int& flags) const
{
    flags = wxTREE_HITTEST_NOWHERE;
    int x = 0, y = 0;
    CalcUnscrolledPosition(point.x, point.y, &x, &y);
    const std::vector<int>& rows = Rows();
    // point.y is tested too, because in a scrolled tree a point above the window could still fall
    // on a row.
    if (point.y < 0 || y < 0 || y >= int(rows.size()) * m_rowHeight)
        return wxTreeItemId();
    const int index = rows[size_t(y / m_rowHeight)];
    const NODE& node = m_nodes[size_t(index)];
    // Zones from left to right: indent, expander, box, label, rest. At depth 1 with indent 15 and
    // box 13, the box zone begins at 30 and the label at 30 + 13 + 3 = 46. An item without
    // children has no expander, so that zone counts as indent.
    const int left = ItemLeft(node);
    const int box = left + m_indent;
    const int text = box + m_box.x + GAP;
    if (x < left)
        flags = wxTREE_HITTEST_ONITEMINDENT;
    else if (x < box)
        flags = node.children.empty() ? wxTREE_HITTEST_ONITEMINDENT : wxTREE_HITTEST_ONITEMBUTTON;
    else if (x < text)
        flags = wxTREE_HITTEST_ONITEMICON;
    else if (x < text + GetTextExtent(node.text).x + 2 * GAP)
        flags = wxTREE_HITTEST_ONITEMLABEL;
    else
        flags = wxTREE_HITTEST_ONITEMRIGHT;
    return Id(index);
}

// False for an invalid id or an item under a closed branch, with rect untouched. The result is in
// window coordinates and may lie out of sight; with textOnly it is the label area that OnPaint
// highlights.
bool CCheckTreeCtrl::GetBoundingRect(const wxTreeItemId& item, wxRect& rect, bool textOnly) const
{
    const int index = Index(item);
    const int row = index > 0 ? RowOf(index) : -1;
    if (row < 0)
        return false;
    int x = 0, y = 0;
    CalcScrolledPosition(0, row * m_rowHeight, &x, &y);
    const NODE& node = m_nodes[size_t(index)];
    if (!textOnly) {
        rect = wxRect(x, y, std::max(GetVirtualSize().x, GetClientSize().x), m_rowHeight);
        return true;
    }
    const int text = x + ItemLeft(node) + m_indent + m_box.x + GAP;
    rect = wxRect(text, y, GetTextExtent(node.text).x + 2 * GAP, m_rowHeight);
    return true;
}

// ---- drawing and input

void CCheckTreeCtrl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    const std::vector<int>& rows = Rows();
    int left = 0, top = 0;
    CalcUnscrolledPosition(0, 0, &left, &top);
    const wxSize client = GetClientSize();
    // Only rows in sight are drawn, the cut ones included. With a row height of 20, top at 50 and
    // 100 of client height, first is 2 and last is 150 / 20 + 1 = 8, so rows 2 to 7.
    const size_t first = size_t(std::max(0, top / m_rowHeight));
    const size_t last = std::min(rows.size(), size_t((top + client.y) / m_rowHeight + 1));
    wxRendererNative& renderer = wxRendererNative::Get();
    const THEME_PICTURES& pictures = ThemePictures(this);
    dc.SetFont(GetFont());
    const bool focused = HasFocus();
    for (size_t row = first; row < last; row++) {
        const int index = rows[row];
        const NODE& node = m_nodes[size_t(index)];
        const int y = int(row) * m_rowHeight - top;
        const int x = ItemLeft(node) - left;
        if (!node.children.empty()) {
            const wxBitmap& expander = pictures.expanders[node.expanded ? 1 : 0];
            dc.DrawBitmap(expander, x + (m_indent - expander.GetWidth()) / 2,
                          y + (m_rowHeight - expander.GetHeight()) / 2);
        }
        const int boxX = x + m_indent;
        dc.DrawBitmap(pictures.boxes[node.state], boxX, y + (m_rowHeight - m_box.y) / 2);
        const int textX = boxX + m_box.x + GAP;
        const bool selected = index == m_selected;
        if (selected) {
            const wxRect label(textX, y, dc.GetTextExtent(node.text).x + 2 * GAP, m_rowHeight);
            renderer.DrawItemSelectionRect(this, dc, label, wxCONTROL_SELECTED | (focused ? int(wxCONTROL_FOCUSED) : 0));
        }
        dc.SetTextForeground(wxSystemSettings::GetColour(selected && focused ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                                             : wxSYS_COLOUR_LISTBOXTEXT));
        dc.DrawText(node.text, textX + GAP, y + (m_rowHeight - m_textHeight) / 2);
    }
}

void CCheckTreeCtrl::OnMouse(wxMouseEvent& event)
{
    SetFocus();
    int flags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), flags);
    const int index = Index(item);
    if (index <= 0)
        return;
    // A double click on the expander does nothing more here: the first press has already opened or
    // closed the item.
    if (event.GetEventType() == wxEVT_LEFT_DCLICK) {
        if (flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMRIGHT))
            IsExpanded(item) ? Collapse(item) : Expand(item);
        else if (flags & wxTREE_HITTEST_ONITEMICON)
            SendStateClick(index); // the second click of a quick pair on the box
        return;
    }
    if (flags & wxTREE_HITTEST_ONITEMBUTTON)
        IsExpanded(item) ? Collapse(item) : Expand(item);
    else if (flags & wxTREE_HITTEST_ONITEMICON)
        SendStateClick(index);
    else
        SelectItem(item);
}

void CCheckTreeCtrl::MoveSelection(int row)
{
    const std::vector<int>& rows = Rows();
    if (rows.empty())
        return;
    // Callers may pass a row out of range: with 10 rows, 9 + 5 becomes 9 and -1 becomes 0.
    row = std::clamp(row, 0, int(rows.size()) - 1);
    SelectItem(Id(rows[size_t(row)]));
    EnsureVisible(Id(rows[size_t(row)]));
}

void CCheckTreeCtrl::OnKey(wxKeyEvent& event)
{
    // wxWANTS_CHARS sends Tab here and not to the dialog's navigation, so the focus is moved on by
    // hand.
    if (event.GetKeyCode() == WXK_TAB) {
        Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        return;
    }
    if (event.HasModifiers()) {
        event.Skip();
        return;
    }
    const int row = m_selected > 0 ? RowOf(m_selected) : -1;
    // One row less than fits, so that a row of the old page stays in sight; at least 1 in a very
    // low window.
    const int page = std::max(1, GetClientSize().y / m_rowHeight - 1);
    switch (event.GetKeyCode()) {
    case WXK_DOWN: MoveSelection(row + 1); break;
    case WXK_UP: MoveSelection(row < 0 ? 0 : row - 1); break;
    case WXK_PAGEDOWN: MoveSelection(row + page); break;
    case WXK_PAGEUP: MoveSelection(row - page); break;
    case WXK_HOME: MoveSelection(0); break;
    case WXK_END: MoveSelection(int(Rows().size()) - 1); break;
    // Right opens a closed item first and on the next press goes to its first child, which is the
    // row just below. The plus key only opens.
    case WXK_RIGHT:
    case WXK_NUMPAD_ADD:
        if (m_selected <= 0)
            MoveSelection(0);
        else if (!m_nodes[size_t(m_selected)].children.empty() && !m_nodes[size_t(m_selected)].expanded)
            Expand(Id(m_selected));
        else if (event.GetKeyCode() == WXK_RIGHT && !m_nodes[size_t(m_selected)].children.empty())
            MoveSelection(row + 1);
        break;
    // Left closes an open item, otherwise goes to its parent; a top-level item stays, as the root
    // has no row. The minus key only closes.
    case WXK_LEFT:
    case WXK_NUMPAD_SUBTRACT:
        if (m_selected <= 0)
            MoveSelection(0);
        else if (m_nodes[size_t(m_selected)].expanded)
            Collapse(Id(m_selected));
        else if (event.GetKeyCode() == WXK_LEFT && m_nodes[size_t(m_selected)].parent > 0)
            MoveSelection(RowOf(m_nodes[size_t(m_selected)].parent));
        break;
    case WXK_SPACE:
        // Space toggles the selected item as a click on its box does.
        if (m_selected > 0)
            SendStateClick(m_selected);
        break;
    default: event.Skip(); break;
    }
}
