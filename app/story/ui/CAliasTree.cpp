/*
 * Shows the model's rows as a tree of two levels and lets the mouse carry one row onto another.
 * Fill copies the rows into m_rows and gives each item its index there, by which GetRow finds the
 * row again. A drag goes from BeginDrag through TrackDrag on mouse motion to EndDrag, and a valid
 * m_dragged is what marks it as under way. The tree makes no alias itself: it hands the two rows
 * to onDrop.
 */
#include "app/story/ui/CAliasTree.h"

#include "platform/ui/WxStrings.h"
#include "production/CCharacterResource.h"

namespace {

// The row index an item carries.
struct ROW_DATA : wxTreeItemData {
    explicit ROW_DATA(size_t index) : index(index) {}
    size_t index;
};

} // namespace

CAliasTree::CAliasTree(wxWindow* parent, wxWindowID id)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN),
      m_timer(this)
{
    Bind(wxEVT_TIMER, &CAliasTree::OnTimer, this);
    // The event is not allowed, so the control's own dragging stays off and the mouse handlers
    // below do the work.
    Bind(wxEVT_TREE_BEGIN_DRAG, [this](wxTreeEvent& e) { BeginDrag(e.GetItem()); });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
        if (IsDragging())
            TrackDrag(e.GetPosition());
        else
            e.Skip();
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
        if (IsDragging())
            EndDrag();
        else
            e.Skip();
    });
    // The target is dropped first, so EndDrag only tidies up and makes no alias.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        SetTarget(wxTreeItemId());
        EndDrag();
    });
}

// Emptying m_rows ends the life of every row pointer that GetRow gave out before.
void CAliasTree::Fill(const CAliasModel& model, const CCharacterResource* select)
{
    Freeze();
    DeleteAllItems();
    m_rows.clear();
    const wxTreeItemId root = AddRoot("");
    wxTreeItemId selected;
    for (const CAliasModel::GROUP& group : model.GetGroups()) {
        m_rows.push_back(group.row);
        // The control owns the ROW_DATA and deletes it with the item. A first character with two
        // aliases gets index 0 and its aliases 1 and 2; the next character gets 3. An index stays
        // right when the vector grows, where a pointer would not.
        const wxTreeItemId item = AppendItem(root, ToWx(group.row.GetText()), -1, -1, new ROW_DATA(m_rows.size() - 1));
        SetItemBold(item);
        for (const CAliasModel::ROW& alias : group.aliases) {
            m_rows.push_back(alias);
            AppendItem(item, ToWx(alias.GetText()), -1, -1, new ROW_DATA(m_rows.size() - 1));
        }
        Expand(item);
        if (group.row.character == select)
            selected = item;
    }
    // Selecting waits until m_rows is complete, because the selection event can make a listener
    // ask for the row.
    if (selected.IsOk())
        SelectItem(selected);
    Thaw();
}

const CAliasModel::ROW* CAliasTree::GetRow(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return nullptr;
    auto* data = dynamic_cast<ROW_DATA*>(GetItemData(item));
    return data && data->index < m_rows.size() ? &m_rows[data->index] : nullptr;
}

const CAliasModel::ROW* CAliasTree::GetSelectedRow() const { return GetRow(GetSelection()); }

// Matches the whole shown text and takes the first hit, testing a character before its aliases;
// the result is an invalid id when nothing matches.
wxTreeItemId CAliasTree::FindItem(const CString& text) const
{
    const wxString wanted = ToWx(text);
    wxTreeItemIdValue cookie, inner;
    for (wxTreeItemId item = GetFirstChild(GetRootItem(), cookie); item.IsOk(); item = GetNextChild(GetRootItem(), cookie)) {
        if (GetItemText(item) == wanted)
            return item;
        for (wxTreeItemId alias = GetFirstChild(item, inner); alias.IsOk(); alias = GetNextChild(item, inner))
            if (GetItemText(alias) == wanted)
                return alias;
    }
    return wxTreeItemId();
}

void CAliasTree::BeginDrag(const wxTreeItemId& item)
{
    const CAliasModel::ROW* row = GetRow(item);
    // A character with aliases under it stays where it is.
    if (!row || ItemHasChildren(item) || !CAliasModel::CanDrag(*row) || IsDragging())
        return;
    // Set before Unselect, so that a listener to a selection event already sees IsDragging() as
    // true.
    m_dragged = item;
    Unselect();
    // The capture keeps motion and button-up events coming when the pointer leaves the tree.
    if (!HasCapture())
        CaptureMouse();
    if (!m_timer.IsRunning())
        m_timer.Start(50);
    if (onDragStart)
        onDragStart(*row);
}

// Keeps at most one item highlighted by clearing the old target before marking the new one; an
// invalid id just clears.
void CAliasTree::SetTarget(const wxTreeItemId& item)
{
    if (m_target.IsOk() && m_target != item)
        SetItemDropHighlight(m_target, false);
    m_target = item;
    if (m_target.IsOk())
        SetItemDropHighlight(m_target, true);
}

void CAliasTree::TrackDrag(const wxPoint& point)
{
    const int height = GetClientSize().y;
    // With a client height of 240, y = -10 gives 1, y = -31 gives 3, y = 250 gives -1 and y = 271
    // gives -3. From 0 to 240 the step is 0, and only then is a target looked for.
    m_scrollStep = point.y < -30 ? 3 : point.y < 0 ? 1 : point.y > height + 30 ? -3 : point.y > height ? -1 : 0;
    wxTreeItemId target;
    if (m_scrollStep == 0) {
        int flags = 0;
        const wxTreeItemId item = HitTest(point, flags);
        const CAliasModel::ROW* dragged = GetRow(m_dragged);
        const CAliasModel::ROW* row = GetRow(item);
        if (item.IsOk() && item != m_dragged && dragged && row && CAliasModel::IsDropTarget(*dragged, *row))
            target = item;
    }
    SetTarget(target);
    SetCursor(target.IsOk() ? wxCursor(wxCURSOR_HAND) : wxCursor(wxCURSOR_NO_ENTRY));
}

void CAliasTree::OnTimer(wxTimerEvent&)
{
    if (!IsDragging()) {
        m_timer.Stop();
        return;
    }
    // ScrollLines moves down for positive numbers, so the sign is turned: a pointer above the tree
    // scrolls up.
    if (m_scrollStep)
        ScrollLines(-m_scrollStep);
}

void CAliasTree::EndDrag()
{
    if (HasCapture())
        ReleaseMouse();
    m_timer.Stop();
    SetCursor(wxNullCursor);
    const CAliasModel::ROW* dragged = GetRow(m_dragged);
    const CAliasModel::ROW* target = GetRow(m_target);
    // The rows are copied: the drop refills the tree.
    const CAliasModel::ROW from = dragged ? *dragged : CAliasModel::ROW{};
    const CAliasModel::ROW to = target ? *target : CAliasModel::ROW{};
    // The drag state is cleared before the callbacks run: onDragEnd leads to a test of
    // IsDragging(), and a refill from onDrop deletes the items these ids stand for.
    SetTarget(wxTreeItemId());
    m_dragged = wxTreeItemId();
    m_scrollStep = 0;
    if (dragged && target && onDrop)
        onDrop(from, to);
    if (onDragEnd)
        onDragEnd();
}
