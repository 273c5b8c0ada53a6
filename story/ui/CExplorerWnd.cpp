/*
 * Mirrors the explorer's item tree in a wx tree control and turns the control's input into calls
 * on the explorer. Items hold the handle of their node and nodes hold an ITEM_DATA pointing back,
 * so either side can be found from the other. Changes come down through calls such as ItemInserted
 * and ItemExpansionChanged, which raise m_syncing so that the events they cause are not taken for
 * the user's. Mouse, key and label events go up after a hit test or item lookup. One timer drives
 * both the explorer's ticks and the hover tip.
 */
#include "story/ui/CExplorerWnd.h"

#include "app/CTaviApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ElementImages.h"
#include "common/DrawHelpers.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "platform/base/Time.h"
#include "platform/ui/WxStrings.h"
#include "reports/ui/CReportPreviewView.h"
#include "resources/CommandIds.h"
#include "story/ui/CExplorerTip.h"

#include <wx/bookctrl.h>
#include <wx/dcclient.h>
#include <wx/notebook.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

// Has to be set before a window is constructed for the relations and aliases commands to work
// there, since BindCommands tests it once and leaves them unbound when it is empty.
std::function<bool(UINT, CElement*)> CExplorerWnd::elementDialogs;

namespace {

// Back from a tree item to the explorer's item.
struct ITEM_DATA : wxTreeItemData {
    explicit ITEM_DATA(EXPLORER_ITEM* i) : item(i) {}
    // Not owned. The tree deletes this record with its node, and the item is unaffected.
    EXPLORER_ITEM* item;
};

// The tree's wx styles for the explorer's style flags (label editing 0x0008, lines 0x0002).
long WxTreeStyle(int styles)
{
    // For example 0x000A has both bits, so lines stay and labels can be edited; 0 gives
    // wxTR_NO_LINES and no editing.
    long style = wxTR_HAS_BUTTONS | wxTR_FULL_ROW_HIGHLIGHT | wxTR_SINGLE | wxBORDER_NONE;
    if (!(styles & 0x0002))
        style |= wxTR_NO_LINES;
    if (styles & 0x0008)
        style |= wxTR_EDIT_LABELS;
    return style;
}

wxColour WxColour(COLORREF c)
{
    const COLORREF rgb = ResolvePaletteColor(c);
    return wxColour(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// The explorer's own keys and the commands some keys stand for there.
struct KEY_COMMAND {
    int key;
    int modifiers;
    UINT command;
};
// Modifiers are compared for equality, so F4 and Shift+F4 are separate entries and Ctrl+F2 matches
// none.
const KEY_COMMAND kKeyCommands[] = {{WXK_F2, wxMOD_NONE, ID_EXPLORER_RENAME},
                                    {'W', wxMOD_CONTROL, ID_SYNC_EXPLORER},
                                    {WXK_F4, wxMOD_SHIFT, ID_RESOURCE_PROPERTIES},
                                    {WXK_F4, wxMOD_NONE, ID_ALIASES}};

} // namespace

// The explorer gets its window, and commands and events are bound, before OnInitialUpdate, so that
// whatever it inserts or selects reaches a connected tree. The styles come from a static call
// because m_explorer is not yet set when the base is constructed.
CExplorerWnd::CExplorerWnd(wxWindow* parent, std::unique_ptr<CExplorerView> explorer)
    : CTreeViewEx(parent, WxTreeStyle(CExplorerView::GetTreeStyles())), m_explorer(std::move(explorer)), m_timer(this)
{
    TraceStep("CExplorerView::OnCreate()");
    SetName(m_explorer->GetViewClassName());
    GetTree()->SetImageList(&GetElementImageList());
    paintOverTree = [this](wxDC& dc) {
        PaintDropMarks(dc);
        // A tree shown before any refresh (a new tab set, a pane brought back) fills
        // itself at once rather than at the next input's idle pass.
        if (m_explorer->IsRebuildPending() && !m_flushQueued) {
            // The refresh may delete and insert nodes, so it waits until painting is over. The
            // flag keeps repeated paints from queuing it more than once.
            m_flushQueued = true;
            CallAfter([this] {
                m_flushQueued = false;
                m_explorer->FlushPendingRefresh();
            });
        }
    };
    m_explorer->SetWindow(this);
    BindCommands();
    BindTreeEvents();
    Bind(wxEVT_TIMER, &CExplorerWnd::OnTimer, this);
    // A tab brought forward shows its tree refreshed at once, before it is painted.
    if (wxWindow* host = GetParent()) {
        host->Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
            ShownChanged(event.IsShown());
            event.Skip();
        });
        if (auto* tabs = dynamic_cast<wxBookCtrlBase*>(host->GetParent()))
            tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this, host, tabs](wxBookCtrlEvent& event) {
                ShownChanged(tabs->GetCurrentPage() == host);
                event.Skip();
            });
    }
    m_explorer->OnInitialUpdate();
    // The 100 ms period is also the unit of the hover delay counted in OnTimer.
    m_timer.Start(100);
}

// The timer and tip go first, so no tick reaches an explorer that is shutting down. OnDestroy
// still has its window; the link is cut afterwards because m_explorer itself is destroyed only
// after this body.
CExplorerWnd::~CExplorerWnd()
{
    m_timer.Stop();
    CloseTip();
    m_explorer->OnDestroy();
    m_explorer->SetWindow(nullptr);
}

// A null item, or one without a node, gives an id whose IsOk is false.
wxTreeItemId CExplorerWnd::IdOf(const EXPLORER_ITEM* item) { return wxTreeItemId(item ? item->handle : nullptr); }

// The cast relies on ItemInserted having attached an ITEM_DATA to the node. An invalid id, such as
// a click on empty space, gives null.
EXPLORER_ITEM* CExplorerWnd::ItemOf(const wxTreeItemId& id) const
{
    if (!id.IsOk())
        return nullptr;
    auto* data = static_cast<ITEM_DATA*>(GetTree()->GetItemData(id));
    return data ? data->item : nullptr;
}

// Compares addresses without reading through the pointer, so it may be asked about an item that
// has since been freed. It walks the tree, so the cost grows with the number of items.
bool CExplorerWnd::IsLiveItem(const EXPLORER_ITEM* item) const
{
    for (EXPLORER_ITEM* i = m_explorer->GetRootItem(); i; i = CExplorerView::NextInWalk(i))
        if (i == item)
            return true;
    return false;
}

// ---- the copy of the tree

bool CExplorerWnd::IsTreeVisible() const { return IsShownOnScreen(); }

// Calls nest: off, off, on, on counts 1, 2, 1, 0, freezing at the first and thawing at the last.
// An extra on at zero does nothing.
void CExplorerWnd::SetRedraw(bool on)
{
    if (!on) {
        if (m_frozen++ == 0)
            GetTree()->Freeze();
    } else if (m_frozen > 0 && --m_frozen == 0) {
        GetTree()->Thaw();
    }
}

// The null colours matter as much as the set ones: without them a node that once had its own
// colours would keep them after the explorer stops giving any.
void CExplorerWnd::ApplyLook(EXPLORER_ITEM* item)
{
    wxTreeCtrl* tree = GetTree();
    const wxTreeItemId id = IdOf(item);
    COLORREF text = 0, back = 0;
    if (m_explorer->GetItemColors(item, text, back)) {
        tree->SetItemTextColour(id, WxColour(text));
        tree->SetItemBackgroundColour(id, WxColour(back));
    } else {
        tree->SetItemTextColour(id, wxNullColour);
        tree->SetItemBackgroundColour(id, wxNullColour);
    }
    tree->SetItemDropHighlight(id, m_explorer->IsDropHighlighted(item));
}

// The item must already be linked to its parent and siblings, because its place is read from those
// links, and the parent and previous sibling must have nodes. With A, new, B the new node goes in
// after A; with no next sibling it is appended.
void CExplorerWnd::ItemInserted(EXPLORER_ITEM* item)
{
    wxTreeCtrl* tree = GetTree();
    const wxString text = ToWx(m_explorer->GetItemText(item));
    const int image = ElementImageWithOverlay(item->image, item->overlay);
    const int selected = ElementImageWithOverlay(item->selectedImage, item->overlay);
    auto* data = new ITEM_DATA(item);
    m_syncing++;
    wxTreeItemId id;
    if (!item->parent) {
        id = tree->AddRoot(text, image, selected, data);
    } else {
        const wxTreeItemId parent = IdOf(item->parent);
        if (!item->next)
            id = tree->AppendItem(parent, text, image, selected, data);
        else if (!item->prev)
            id = tree->PrependItem(parent, text, image, selected, data);
        else
            id = tree->InsertItem(parent, IdOf(item->prev), text, image, selected, data);
        // A wx node without children can't be expanded, so a parent marked expanded while empty is
        // opened here, when its first child arrives.
        if (item->parent->expanded && !tree->IsExpanded(parent))
            tree->Expand(parent);
    }
    item->handle = id.GetID();
    if (item->bold)
        tree->SetItemBold(id, true);
    COLORREF fore = 0, back = 0;
    if (m_explorer->GetItemColors(item, fore, back)) {
        tree->SetItemTextColour(id, WxColour(fore));
        tree->SetItemBackgroundColour(id, WxColour(back));
    }
    m_syncing--;
}

void CExplorerWnd::ItemDeleting(EXPLORER_ITEM* item)
{
    if (!item->handle)
        return;
    // Deleting a node can move the selection, and the raised count marks the resulting event as
    // not the user's.
    m_syncing++;
    GetTree()->Delete(IdOf(item));
    m_syncing--;
    // With the handle null, later repaint, state and expansion calls for this item return early
    // instead of using a dead node.
    item->handle = nullptr;
}

void CExplorerWnd::AllItemsDeleted()
{
    m_clears++;
    m_syncing++;
    GetTree()->DeleteAllItems();
    m_syncing--;
    // Items still linked under the root would otherwise keep handles to nodes that no longer
    // exist.
    for (EXPLORER_ITEM* i = m_explorer->GetRootItem(); i; i = CExplorerView::NextInWalk(i))
        i->handle = nullptr;
}

void CExplorerWnd::ItemStateChanged(EXPLORER_ITEM* item)
{
    if (!item->handle)
        return;
    wxTreeCtrl* tree = GetTree();
    const wxTreeItemId id = IdOf(item);
    tree->SetItemImage(id, ElementImageWithOverlay(item->image, item->overlay), wxTreeItemIcon_Normal);
    tree->SetItemImage(id, ElementImageWithOverlay(item->selectedImage, item->overlay), wxTreeItemIcon_Selected);
    if (tree->IsBold(id) != item->bold)
        tree->SetItemBold(id, item->bold);
}

// Brings the tree in line with the item and does nothing when they already agree, as when the user
// opened the node in the tree itself. An expanded item without children is left for ItemInserted
// to open.
void CExplorerWnd::ItemExpansionChanged(EXPLORER_ITEM* item)
{
    if (!item->handle)
        return;
    wxTreeCtrl* tree = GetTree();
    const wxTreeItemId id = IdOf(item);
    m_syncing++;
    if (item->expanded && !tree->IsExpanded(id) && tree->ItemHasChildren(id))
        tree->Expand(id);
    else if (!item->expanded && tree->IsExpanded(id))
        tree->Collapse(id);
    m_syncing--;
}

void CExplorerWnd::RepaintItem(EXPLORER_ITEM* item)
{
    if (!item->handle)
        return;
    const wxTreeItemId id = IdOf(item);
    const wxString text = ToWx(m_explorer->GetItemText(item));
    // The text is set only when it differs, which spares the tree needless work on a repaint for
    // colours alone.
    if (GetTree()->GetItemText(id) != text)
        GetTree()->SetItemText(id, text);
    ApplyLook(item);
    InvalidateItemRow(id);
}

void CExplorerWnd::RepaintAll()
{
    for (EXPLORER_ITEM* i = m_explorer->GetRootItem(); i; i = CExplorerView::NextInWalk(i))
        if (i->handle)
            ApplyLook(i);
    GetTree()->Refresh(false);
}

void CExplorerWnd::SelectionChanged(EXPLORER_ITEM* item)
{
    // The selection handler still calls the explorer for this change, but passes false for its
    // second argument because the count is not zero.
    m_syncing++;
    if (item && item->handle)
        GetTree()->SelectItem(IdOf(item));
    else
        GetTree()->Unselect();
    m_syncing--;
}

void CExplorerWnd::EnsureVisible(EXPLORER_ITEM* item)
{
    if (item && item->handle)
        GetTree()->EnsureVisible(IdOf(item));
}

void CExplorerWnd::EditLabel(EXPLORER_ITEM* item)
{
    if (item && item->handle)
        GetTree()->EditLabel(IdOf(item));
}

int CExplorerWnd::GetScrollPos() const { return GetTree()->GetScrollPos(wxVERTICAL); }

void CExplorerWnd::SetScrollPos(int pos)
{
    // Where the tree is a native control rather than a wxScrollHelper the cast gives null and the
    // call does nothing. The -1 leaves the horizontal position alone.
    if (auto* scrolled = dynamic_cast<wxScrollHelper*>(GetTree()))
        scrolled->Scroll(-1, pos);
}

void CExplorerWnd::ScrollRows(int rows) { GetTree()->ScrollLines(rows); }

// Has to run even after the tip has hidden itself at the end of its time: m_tip stays set until
// then, and OnTimer shows no new tip while it is set.
void CExplorerWnd::CloseTip()
{
    if (m_tip) {
        m_tip->Destroy();
        m_tip = nullptr;
    }
}

void CExplorerWnd::SetTreeStyles(int styles)
{
    // This bit has no counterpart in WxTreeStyle; the expansion handler in BindTreeEvents carries
    // it out.
    m_singleExpand = styles & 0x0400;
    GetTree()->SetWindowStyleFlag(WxTreeStyle(styles));
}

void CExplorerWnd::SetTreeFont(int fontKey)
{
    CTaviApp* app = GetTaviApp();
    if (!app)
        return;
    int size = 0;
    const CString face = app->LoadFontInfo(fontKey, size);
    // A stored size of zero or less falls back to 10 points.
    GetTree()->SetFont(wxFont(wxFontInfo(size > 0 ? size : 10).FaceName(ToWx(face))));
}

// False both when no dialogs are installed and when the installed function declines the command.
bool CExplorerWnd::RunElementDialog(UINT command, CElement* element)
{
    return elementDialogs && elementDialogs(command, element);
}

// ---- commands

void CExplorerWnd::BindCommands()
{
    for (const EXPLORER_COMMAND& c : m_explorer->GetCommands()) {
        const UINT id = c.id;
        // Bound separately below, where an open label editor takes precedence over the explorer.
        if (id == ID_EDIT_COPY || id == ID_EDIT_CUT || id == ID_EDIT_PASTE)
            continue;
        // A character's relations and aliases are other windows': without them the
        // commands are left unanswered (greyed) rather than answered by a sound.
        if ((id == ID_CHARACTER_RELATIONS || id == ID_ALIASES) && !elementDialogs)
            continue;
        OnCommand(id, [this, id] { m_explorer->RunCommand(id); });
        CCmdTarget::OnUpdate(id, [this, id](CCmdUI& ui) {
            EXPLORER_CMD_UI state;
            m_explorer->UpdateCommand(id, state);
            state.ApplyTo(ui);
        });
    }
    // With a label editor open the clipboard commands are the editor's.
    for (UINT id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE})
        OnCommand(id, [this, id] {
            if (wxTextCtrl* editor = GetTree()->GetEditControl()) {
                if (id == ID_EDIT_COPY)
                    editor->Copy();
                else if (id == ID_EDIT_CUT)
                    editor->Cut();
                else
                    editor->Paste();
                return;
            }
            m_explorer->RunCommand(id);
        });
    auto stepFont = [this](int direction) {
        if (CTaviApp* app = GetTaviApp())
            app->StepFontSize(m_explorer->GetFontKey(), direction);
    };
    // The handlers copy stepFont, since they outlive this function and its local.
    OnCommand(ID_FONT_ENLARGE, [stepFont] { stepFont(+1); });
    OnCommand(ID_FONT_REDUCE, [stepFont] { stepFont(-1); });
    // The tree printed as its story report, in the report preview.
    OnCommand(ID_FILE_PRINT_PREVIEW, [this] {
        wxBusyCursor wait;
        int kind = 0, subtype = 0;
        if (m_explorer->GetPreviewReport(kind, subtype))
            PreviewReport(*m_explorer->GetDoc(), kind, subtype);
    });
}

// ---- input

EXPLORER_ITEM* CExplorerWnd::HitTest(const wxPoint& point, bool* onIcon, bool* onLabel, int* zone) const
{
    int flags = 0;
    const wxTreeItemId id = GetTree()->HitTest(point, flags);
    if (onIcon)
        *onIcon = (flags & (wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMSTATEICON)) != 0;
    if (onLabel)
        *onLabel = (flags & wxTREE_HITTEST_ONITEMLABEL) != 0;
    if (zone) {
        wxRect row;
        *zone = id.IsOk() && GetTree()->GetBoundingRect(id, row) ? CExplorerView::ZoneOf(point.y - row.y, row.height)
                                                                 : EDP_ONTO;
    }
    return ItemOf(id);
}

void CExplorerWnd::BindTreeEvents()
{
    wxTreeCtrl* tree = GetTree();
    tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
        // The second argument is true when the change came from the tree rather than from one of
        // this window's own calls.
        m_explorer->OnSelectionChanged(ItemOf(event.GetItem()), m_syncing == 0);
    });
    auto expansion = [this](wxTreeEvent& event, bool expanded) {
        if (m_syncing)
            return;
        EXPLORER_ITEM* item = ItemOf(event.GetItem());
        // Raised so that tree changes made while the explorer records the new state do not come
        // back into this handler.
        m_syncing++;
        m_explorer->ExpandItem(item, expanded);
        m_syncing--;
        // Single expand: opening an item closes its open siblings.
        if (expanded && m_singleExpand && item)
            for (EXPLORER_ITEM* s = item->parent ? item->parent->first : nullptr; s; s = s->next)
                if (s != item)
                    m_explorer->ExpandItem(s, false);
    };
    tree->Bind(wxEVT_TREE_ITEM_EXPANDED, [expansion](wxTreeEvent& e) { expansion(e, true); });
    tree->Bind(wxEVT_TREE_ITEM_COLLAPSED, [expansion](wxTreeEvent& e) { expansion(e, false); });
    // Drags are the explorer's own (the tree's begin-drag would come on its third motion
    // only and take the mouse): a press on an item that then moves a few pixels.
    tree->Bind(wxEVT_MOTION, &CExplorerWnd::OnMotion, this);
    tree->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        // Forgotten on release, so a later motion can't start a drag from an old press.
        m_pressItem = nullptr;
        if (!m_dragging) {
            event.Skip();
            return;
        }
        EndDragAt(event.GetPosition());
    });
    tree->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        // The capture is already gone here, so unlike the focus handler below this one must not
        // release it.
        m_dragging = false;
        m_explorer->CancelDrag();
        GetTree()->Refresh(false);
    });
    tree->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        if (m_dragging) {
            // Cleared before the release, so that events arising from it no longer find a drag in
            // progress.
            m_dragging = false;
            if (GetTree()->HasCapture())
                GetTree()->ReleaseMouse();
            m_explorer->CancelDrag();
            GetTree()->Refresh(false);
        }
        CloseTip();
        event.Skip();
    });
    tree->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        m_explorer->OnActivated(GetTickCount());
        event.Skip();
    });
    tree->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        CloseTip();
        bool onIcon = false, onLabel = false;
        EXPLORER_ITEM* hit = HitTest(event.GetPosition(), &onIcon, &onLabel);
        if (!GetTree()->HasFocus())
            GetTree()->SetFocus();
        // A press beside the icon and label, on the expand button for instance, leaves no item and
        // so can't begin a drag.
        m_pressItem = onIcon || onLabel ? hit : nullptr;
        m_pressPoint = event.GetPosition();
        if (m_explorer->OnLeftButtonDown(hit, onIcon || onLabel, GetTickCount()))
            return; // swallowed: no selection change and no label edit
        event.Skip();
    });
    tree->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) {
        CloseTip();
        if (!GetTree()->HasFocus())
            GetTree()->SetFocus();
        // The event is not skipped, so the tree's own right-button handling stays out and the menu
        // waits for the release.
        m_explorer->OnRightButtonDown(HitTest(event.GetPosition()));
    });
    tree->Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& event) {
        if (!m_explorer->IgnoresClicks())
            ShowContextMenu(event.GetPosition());
    });
    tree->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
        // From the keyboard: just inside the tree's top-left corner.
        const wxPoint at = event.GetPosition() == wxDefaultPosition ? wxPoint(5, 5)
                                                                     : GetTree()->ScreenToClient(event.GetPosition());
        ShowContextMenu(at);
    });
    // Scrolling closes a showing tip.
    auto closeOnScroll = [this](wxScrollWinEvent& event) {
        if (event.GetOrientation() == wxVERTICAL)
            CloseTip();
        event.Skip();
    };
    for (const wxEventTypeTag<wxScrollWinEvent>& scroll :
         {wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
          wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM})
        tree->Bind(scroll, closeOnScroll);
    tree->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) {
        CloseTip();
        event.Skip();
    });
    tree->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) {
        bool onIcon = false, onLabel = false;
        EXPLORER_ITEM* hit = HitTest(event.GetPosition(), &onIcon, &onLabel);
        // A double click the explorer handles is kept from the tree, which would otherwise go on
        // to its default action, opening or closing the branch.
        if (!m_explorer->IgnoresClicks() && hit && (onIcon || onLabel) && m_explorer->OnDoubleClick(hit))
            return;
        event.Skip();
    });
    tree->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        int explorerKey = 0;
        if (key == WXK_ESCAPE)
            explorerKey = EXK_ESCAPE;
        else if (key == WXK_DELETE || key == WXK_NUMPAD_DELETE)
            explorerKey = EXK_DELETE;
        else if (key == WXK_INSERT || key == WXK_NUMPAD_INSERT)
            explorerKey = EXK_INSERT;
        // A key the explorer declines, or one pressed with a modifier, goes on to the command
        // table and then to the tree.
        if (explorerKey && event.GetModifiers() == wxMOD_NONE && m_explorer->OnKey(explorerKey))
            return;
        for (const KEY_COMMAND& k : kKeyCommands)
            if (k.key == key && k.modifiers == event.GetModifiers())
                if (CMainFrame* frame = CMainFrame::GetMainFrame()) {
                    // The key counts as used even when the command fails: the sound answers it and
                    // the tree does not see it. Without a main frame it is skipped to the tree.
                    if (!frame->ExecuteCommand(k.command))
                        PlayWaveSound(SOUND_ERROR);
                    return;
                }
        event.Skip();
    });
    tree->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [this](wxTreeEvent& event) {
        CString text;
        bool upper = false;
        if (!m_explorer->BeginLabelEdit(ItemOf(event.GetItem()), text, upper)) {
            event.Veto();
            return;
        }
        // The editor shows the text to edit (a character's name, not its label with its
        // number), in capitals where the names are.
        CallAfter([this, text, upper] {
            // The editor is created only after the begin event returns, hence the deferred call.
            // It may also have closed again by the time this runs.
            wxTextCtrl* editor = GetTree()->GetEditControl();
            if (!editor)
                return;
            editor->ChangeValue(ToWx(text));
            editor->SelectAll();
            if (upper)
                editor->Bind(wxEVT_TEXT, [editor](wxCommandEvent& e) {
                    const wxString value = editor->GetValue();
                    if (value != value.Upper()) {
                        const long at = editor->GetInsertionPoint();
                        // ChangeValue sends no text event, so this handler does not call itself.
                        // It loses the caret position, which is why that is saved and put back.
                        editor->ChangeValue(value.Upper());
                        editor->SetInsertionPoint(at);
                    }
                    e.Skip();
                });
        });
        if (CMainFrame* frame = CMainFrame::GetMainFrame())
            frame->IdleUpdateFocus();
    });
    tree->Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& event) {
        // The tree keeps its label: the document's command, if any, sets the new one. It
        // runs once the tree is done with its editor, as it may replace the item.
        event.Veto();
        // Text and cancel flag are copied out now because the event no longer exists when the
        // deferred call runs.
        const CString text = FromWx(event.GetLabel());
        const bool cancelled = event.IsEditCancelled();
        CallAfter([this, text, cancelled] { m_explorer->EndLabelEdit(nullptr, text, cancelled); });
    });
}

// The same entries as ShowContextMenu offers, without the separators, whose id is 0.
std::vector<UINT> CExplorerWnd::GetContextMenuCommands()
{
    std::vector<UINT> ids;
    for (const EXPLORER_MENU_ITEM& item : m_explorer->BuildContextMenu())
        if (item.id)
            ids.push_back(item.id);
    return ids;
}

void CExplorerWnd::ShowContextMenu(const wxPoint& clientPoint)
{
    CMainFrame* frame = CMainFrame::GetMainFrame();
    if (!frame || m_explorer->IsDestroying())
        return;
    wxMenu menu;
    const std::vector<EXPLORER_MENU_ITEM> items = m_explorer->BuildContextMenu();
    for (const EXPLORER_MENU_ITEM& item : items) {
        if (item.id == 0) {
            // Drops a separator at the top or straight after another: ids 0, 5, 0, 0, 7 give 5,
            // one separator, 7.
            if (menu.GetMenuItemCount() > 0 && !menu.FindItemByPosition(menu.GetMenuItemCount() - 1)->IsSeparator())
                menu.AppendSeparator();
            continue;
        }
        // Menu entries carry wx ids, so the pick has to be mapped back with FromWx before it is
        // executed.
        const int wxId = frame->GetIds().ToWx(item.id);
        menu.Append(wxId, ToWx(item.text));
        menu.Enable(wxId, frame->GetRouter().Update(item.id).m_enabled);
    }
    const int picked = GetTree()->GetPopupMenuSelectionFromUser(menu, clientPoint);
    // Runs after the menu has closed; wxID_NONE means it was dismissed without a choice.
    if (picked != wxID_NONE)
        frame->ExecuteCommand(frame->GetIds().FromWx(picked));
}

void CExplorerWnd::OnMotion(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    // Motion events can arrive without any movement. Letting them through would reset the hover
    // count and keep the tip from appearing.
    if (point == m_lastMouse) {
        event.Skip();
        return;
    }
    m_lastMouse = point;
    m_hoverTicks = 0;
    if (m_tip) {
        const wxPoint screen = GetTree()->ClientToScreen(point);
        // With the anchor at (300, 200) the tip survives a pointer at (308, 204) and closes at
        // (309, 200). Reaching the tree's left edge closes it as well.
        if (point.x <= 0 || std::abs(screen.x - m_tipAnchor.x) > 8 || std::abs(screen.y - m_tipAnchor.y) > 4)
            CloseTip();
    }
    bool onIcon = false, onLabel = false;
    int zone = EDP_ONTO;
    EXPLORER_ITEM* hit = HitTest(point, &onIcon, &onLabel, &zone);
    if (!m_dragging && event.LeftIsDown() && m_pressItem) {
        // The distances are added: 2 across and 1 down make 3 and wait, 2 and 2 make 4 and start
        // the drag. The tree may have been rebuilt since the press, so the item is checked before
        // it is used.
        if (std::abs(point.x - m_pressPoint.x) + std::abs(point.y - m_pressPoint.y) < 4 || !IsLiveItem(m_pressItem))
            return;
        EXPLORER_ITEM* source = m_pressItem;
        // Cleared before BeginDrag, so a refused drag is not tried again at the next motion of the
        // same press.
        m_pressItem = nullptr;
        CloseTip();
        if (!m_explorer->BeginDrag(source))
            return;
        m_dragging = true;
        // With the capture, motion and the button release still arrive when the pointer leaves the
        // tree.
        GetTree()->CaptureMouse();
    }
    if (!m_dragging) {
        const int cursor = m_explorer->GetCursorOver(hit, onIcon, onLabel);
        GetTree()->SetCursor(cursor ? GetProgramCursor(cursor) : wxNullCursor);
        event.Skip();
        return;
    }
    // Target and position are noted before DragOver changes them, so that the tree is repainted
    // only when the mark has to move.
    EXPLORER_ITEM* before = m_explorer->GetDropTarget();
    const int position = m_explorer->GetDropPosition();
    const int cursor = m_explorer->DragOver(hit, zone, point.y, GetTree()->GetClientSize().GetHeight());
    GetTree()->SetCursor(GetProgramCursor(cursor));
    if (before != m_explorer->GetDropTarget() || position != m_explorer->GetDropPosition())
        GetTree()->Refresh(false); // the drop line moves
}

// The drag state and capture are given up before EndDrag, which may change the tree or open a
// window. The drop item is looked up first, while the rows are still as the user sees them.
void CExplorerWnd::EndDragAt(const wxPoint& point)
{
    m_dragging = false;
    if (GetTree()->HasCapture())
        GetTree()->ReleaseMouse();
    GetTree()->SetCursor(wxNullCursor);
    int zone = EDP_ONTO;
    EXPLORER_ITEM* hit = HitTest(point, nullptr, nullptr, &zone);
    m_explorer->EndDrag(hit, zone);
    GetTree()->Refresh(false);
}

void CExplorerWnd::PaintDropMarks(wxDC& dc)
{
    EXPLORER_ITEM* target = m_explorer->GetDropTarget();
    const int position = m_explorer->GetDropPosition();
    wxRect row;
    // A drop onto an item gets no line; ApplyLook shows it by highlighting the node. A target
    // scrolled out of view has no rectangle and gets none either.
    if (!target || !target->handle || (position != EDP_ABOVE && position != EDP_BELOW) ||
        !GetTree()->GetBoundingRect(IdOf(target), row))
        return;
    // Both lines stay within the row: for one at y 40 and 20 high, above covers 40 and 41, and
    // below covers 58 and 59.
    const int y = position == EDP_ABOVE ? row.y : row.GetBottom() - 1;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(0, 0, 255)));
    dc.DrawRectangle(0, y, GetTree()->GetClientSize().GetWidth(), 2);
}

void CExplorerWnd::OnTimer(wxTimerEvent&)
{
    m_explorer->OnTimerTick();
    // Testing for exactly 6 tries once per rest, about 600 ms after the last movement. The count
    // then runs on until OnMotion resets it, so a pointer left in place does not try again.
    if (++m_hoverTicks != 6 || m_tip || m_dragging || !IsShownOnScreen())
        return;
    const wxPoint point = GetTree()->ScreenToClient(wxGetMousePosition());
    // A pointer that has left the tree sends it no more motion, so its position no longer matches
    // the last one seen.
    if (point != m_lastMouse)
        return;
    bool onIcon = false;
    EXPLORER_ITEM* hit = HitTest(point, &onIcon);
    if (hit && onIcon)
        ShowTipFor(hit);
}

void CExplorerWnd::ShowTipFor(EXPLORER_ITEM* item)
{
    CloseTip();
    CString title, text;
    wxRect label;
    // The final true asks for the rectangle of the label alone, not the whole row, so the tip
    // lines up with the text.
    if (!item || !item->handle || !m_explorer->GetItemTip(item, title, text) ||
        !GetTree()->GetBoundingRect(IdOf(item), label, true))
        return;
    // Two pixels above the label, in screen coordinates, and kept because OnMotion measures the
    // pointer's distance from it.
    m_tipAnchor = GetTree()->ClientToScreen(wxPoint(label.x, label.y - 2));
    const int below = GetTree()->ClientToScreen(wxPoint(0, label.GetBottom() + 2)).y;
    m_tip = new CExplorerTip(this, title, CExplorerView::WrapTipText(title, text), m_tipAnchor, below);
    m_tip->Show();
}

void CExplorerWnd::ShownChanged(bool shown)
{
    // Being marked shown is not enough: inside a hidden parent the window is still off screen, so
    // the refresh stays pending and any tip is closed.
    if (shown && IsShownOnScreen())
        m_explorer->FlushPendingRefresh();
    else
        CloseTip();
}
