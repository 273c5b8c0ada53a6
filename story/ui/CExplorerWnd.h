// CExplorerWnd: the window of an explorer tab. It owns the headless explorer (the item
// tree and every decision) and draws its tree in the toolkit's tree control, copying each
// change as the explorer makes it (frozen while the explorer holds its update lock). It
// turns clicks, keys, drags, label edits and the context menu into calls on the explorer,
// binds the explorer's commands to the program's routing, shows the hover tips and the
// drop marks, and refreshes a tree that became visible before it is painted.
#pragma once

#include "app/ui/CTreeViewEx.h"
#include "story/explorers/CExplorerView.h"
#include "story/explorers/IExplorerWindow.h"

#include <wx/timer.h>

#include <functional>
#include <memory>

class CTaviDoc;
class CExplorerTip;

class CExplorerWnd : public CTreeViewEx, public IExplorerWindow {
public:
    CExplorerWnd(wxWindow* parent, std::unique_ptr<CExplorerView> explorer);
    ~CExplorerWnd() override;

    CExplorerView& GetExplorer() { return *m_explorer; }
    CString GetStatusText() const override { return m_explorer->GetStatusText(); }
    // The entries of the context menu for the selection as it is now.
    std::vector<UINT> GetContextMenuCommands() override;
    // The window's tree item of an explorer item (invalid for none) and back.
    static wxTreeItemId IdOf(const EXPLORER_ITEM* item);
    EXPLORER_ITEM* ItemOf(const wxTreeItemId& id) const;
    // How often the tree was emptied (each rebuild empties it first).
    int GetClearCount() const { return m_clears; }
    // The tip showing (null: none).
    CExplorerTip* GetTip() const { return m_tip; }
    // Shows the tip of an item now (the hover timer's sixth tick does it otherwise).
    void ShowTipFor(EXPLORER_ITEM* item);

    // Dialogs other builds provide (the relations and aliases of a character), by
    // command, set before the views are made; without it the two commands are left
    // unanswered.
    static std::function<bool(UINT command, CElement* element)> elementDialogs;

    // ---- IExplorerWindow
    bool IsTreeVisible() const override;
    void SetRedraw(bool on) override;
    void ItemInserted(EXPLORER_ITEM* item) override;
    void ItemDeleting(EXPLORER_ITEM* item) override;
    void AllItemsDeleted() override;
    void ItemStateChanged(EXPLORER_ITEM* item) override;
    void ItemExpansionChanged(EXPLORER_ITEM* item) override;
    void RepaintItem(EXPLORER_ITEM* item) override;
    void RepaintAll() override;
    void SelectionChanged(EXPLORER_ITEM* item) override;
    void EnsureVisible(EXPLORER_ITEM* item) override;
    void EditLabel(EXPLORER_ITEM* item) override;
    int GetScrollPos() const override;
    void SetScrollPos(int pos) override;
    void ScrollRows(int rows) override;
    void CloseTip() override;
    void SetTreeStyles(int styles) override;
    void SetTreeFont(int fontKey) override;
    bool RunElementDialog(UINT command, CElement* element) override;

private:
    void BindCommands();
    void BindTreeEvents();
    void ApplyLook(EXPLORER_ITEM* item);
    // The item under a point of the tree's client area, whether the point is on its
    // icon, on its label, and the drop zone of its row.
    EXPLORER_ITEM* HitTest(const wxPoint& point, bool* onIcon = nullptr, bool* onLabel = nullptr, int* zone = nullptr) const;
    void ShowContextMenu(const wxPoint& clientPoint);
    void PaintDropMarks(wxDC& dc);
    void OnTimer(wxTimerEvent& event);
    void OnMotion(wxMouseEvent& event);
    void EndDragAt(const wxPoint& point);
    void ShownChanged(bool shown);
    bool IsLiveItem(const EXPLORER_ITEM* item) const;

    std::unique_ptr<CExplorerView> m_explorer;
    wxTimer m_timer;
    int m_frozen = 0;
    int m_clears = 0;
    bool m_flushQueued = false;
    int m_syncing = 0; // > 0 while the window follows the explorer (its events are not the user's)
    bool m_dragging = false;
    EXPLORER_ITEM* m_pressItem = nullptr; // the item a left press landed on (a drag may start)
    wxPoint m_pressPoint;
    int m_singleExpand = 0;
    wxPoint m_lastMouse{-1, -1};
    int m_hoverTicks = 0;
    CExplorerTip* m_tip = nullptr;
    wxPoint m_tipAnchor;
};
