// IExplorerWindow: what an explorer's item tree needs of the window that draws it. The
// explorer owns the tree and tells the window of every change as it makes it, so the
// window's copy always matches; the window asks the explorer for texts, images and
// colours when it shows an item. Tests put a recording fake here; without a window the
// explorer counts as hidden.
#pragma once

#include "platform/base/CString.h"

class CElement;
struct EXPLORER_ITEM;

class IExplorerWindow {
public:
    virtual ~IExplorerWindow() = default;
    // Whether the tree can be seen now (its tab in front, its pane shown).
    virtual bool IsTreeVisible() const = 0;
    // Redrawing off while the counted update lock is held, on again after.
    virtual void SetRedraw(bool on) = 0;
    // The item is linked under its parent after its previous sibling; its text, images
    // and state are the explorer's to ask.
    virtual void ItemInserted(EXPLORER_ITEM* item) = 0;
    // The item (a leaf by now) is about to be freed.
    virtual void ItemDeleting(EXPLORER_ITEM* item) = 0;
    virtual void AllItemsDeleted() = 0;
    // Images, overlay or bold state changed.
    virtual void ItemStateChanged(EXPLORER_ITEM* item) = 0;
    virtual void ItemExpansionChanged(EXPLORER_ITEM* item) = 0;
    // Shows the item's row again with its text and colours as they are now.
    virtual void RepaintItem(EXPLORER_ITEM* item) = 0;
    virtual void RepaintAll() = 0;
    // The tree's selected item changed (null: none).
    virtual void SelectionChanged(EXPLORER_ITEM* item) = 0;
    virtual void EnsureVisible(EXPLORER_ITEM* item) = 0;
    // Opens the in-place label editor on the item (the explorer decides at its begin).
    virtual void EditLabel(EXPLORER_ITEM* item) = 0;
    // The vertical scroll position in rows.
    virtual int GetScrollPos() const = 0;
    virtual void SetScrollPos(int pos) = 0;
    // Scrolls by whole rows (negative: up).
    virtual void ScrollRows(int rows) = 0;
    virtual void CloseTip() = 0;
    // The tree's optional styles changed (lines, label editing, hot tracking, single expand).
    virtual void SetTreeStyles(int styles) = 0;
    // The tree takes the screen font of the font key (a font area) again.
    virtual void SetTreeFont(int fontKey) = 0;
    // Runs the modal dialog of a command on an element (the relations or the aliases of a
    // character); false when the program has no such dialog.
    virtual bool RunElementDialog(UINT command, CElement* element) { return false; }
};
