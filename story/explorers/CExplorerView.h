// CExplorerView: the base of the explorer tabs (scenes, characters, locations, threads,
// resources): a tree of items over the document's story and production elements, kept
// in step with the document's hints without rebuilding on every keystroke. It is headless:
// it owns the item tree and decides everything (what the tree holds, refreshes, texts,
// colours, selection, drag and drop, renaming, commands, menus, tips); a window draws the
// tree through IExplorerWindow and hands it the user's input.
//
// Items. Each item is an EXPLORER_ITEM from the tree-item pool with a kind (root,
// element, category number, paragraph) and a pointer-wide payload. A registered item is
// the one item of its payload in the element-to-item map; inserting a second registered
// item for the same payload deletes the first with its children, unless the first is an
// ancestor of the new one. Expansion is kept outside the tree, in bit 0x02 of the word of
// the element-list node the item was built from, so that it survives rebuilds and files.
//
// Refresh. Hints only mark items (EIM_REFILL) and set refresh flags; FlushPendingRefresh,
// run at idle time while the tree is visible (and by commands and the report engine before
// they read the tree), rebuilds the tree or refills the marked items. A full rebuild that
// is pending makes the present items dead: nothing looks them up or reads their elements
// until the rebuild has replaced them, so elements freed in the meantime (an undo followed
// by a new edit frees what the undo kept) are never touched. The expansion is saved to
// the list nodes when the rebuild is first asked for, while the items still match.
//
// Every change to the model goes through a document command, whose hint comes back here.
#pragma once

#include "common/ViewCommands.h"
#include "platform/base/CDocument.h"
#include "platform/base/CString.h"
#include "reports/CReport.h"
#include "story/explorers/EXPLORER_ITEM.h"

#include <functional>
#include <unordered_map>
#include <vector>

class CElement;
class CElementList;
class CParagraph;
class CTaviDoc;
class IExplorerWindow;

// Refresh flags.
enum : WORD {
    ERF_REBUILD = 0x01,    // rebuild the whole tree
    ERF_REFILL = 0x02,     // refill the marked items
    ERF_SELECTION = 0x04,  // apply the pending selection
    ERF_BOLD = 0x08,       // update the bold marks (current act, sequence, scene)
    ERF_OVERLAYS = 0x10,   // update the overlay images (bookmarks, omitted scenes)
    ERF_IMAGES = 0x20,     // set the item images again
};

// Drop positions (Drop's answer).
enum : int { EDP_NONE = -1, EDP_REFUSED = 0, EDP_ABOVE = 1, EDP_BELOW = 2, EDP_ONTO = 3 };

// The explorers' commands are the views' own (common/ViewCommands.h).
using EXPLORER_CMD_UI = VIEW_CMD_UI;
using EXPLORER_COMMAND = VIEW_COMMAND;

// A context-menu entry; id 0 is a separator.
struct EXPLORER_MENU_ITEM {
    UINT id;
    CString text;
};

// Keys the explorer handles itself.
enum : int { EXK_ESCAPE = 1, EXK_DELETE = 2, EXK_INSERT = 3 };

// The cursors of the explorer (the program's cursor resources).
enum : int { ECUR_DEFAULT = 0, ECUR_DRAG_HANDLE = 224, ECUR_DROP = 226, ECUR_LABEL = 1162, ECUR_NO_DROP = 1163 };

class CExplorerView : public CView, public IReportTree {
public:
    // The special insert-after places of InsertItem.
    static EXPLORER_ITEM* const First;
    static EXPLORER_ITEM* const Last;
    // The pending-element value for "none pending" and for "whatever GetSelectedItem says".
    static constexpr intptr_t NoElement = -1;

    explicit CExplorerView(CTaviDoc* doc);
    ~CExplorerView() override;
    CExplorerView(const CExplorerView&) = delete;
    CExplorerView& operator=(const CExplorerView&) = delete;

    // ---- window and identity
    void SetWindow(IExplorerWindow* window) { m_window = window; }
    IExplorerWindow* GetWindow() const { return m_window; }
    CTaviDoc* GetDoc() const { return m_doc; }
    WORD GetPaneId() const { return m_paneId; }
    int GetHelpContext() const { return m_helpContext; }
    int GetFontKey() const { return m_fontKey; }
    const CString& GetRootCaption() const { return m_rootCaption; }
    // The caption strip's name ("Characters", "Scenes", ...).
    static CString PaneName(WORD paneId);
    bool IsTreeVisible() const;
    bool IsViewVisible() const override { return IsTreeVisible(); }
    // The explorer style flags: the tree's fixed styles plus the ExpStyles setting.
    static int GetTreeStyles();

    // ---- life cycle
    // Takes the fonts and asks for the first build.
    void OnInitialUpdate();
    // Empties the tree; every handler does nothing from here on.
    void OnDestroy();
    bool IsDestroying() const { return m_destroying; }

    void OnUpdate(const void* sender, LPARAM hint, void* object) override;

    // ---- the tree
    EXPLORER_ITEM* GetRootItem() const { return m_root; }
    EXPLORER_ITEM* GetTreeSelection() const { return m_selected; }
    static EXPLORER_ITEM* GetParentItem(const EXPLORER_ITEM* item) { return item ? item->parent : nullptr; }
    static EXPLORER_ITEM* GetChildItem(const EXPLORER_ITEM* item) { return item ? item->first : nullptr; }
    static EXPLORER_ITEM* GetNextSiblingItem(const EXPLORER_ITEM* item) { return item ? item->next : nullptr; }
    static EXPLORER_ITEM* GetPrevSiblingItem(const EXPLORER_ITEM* item) { return item ? item->prev : nullptr; }
    static EXPLORER_ITEM* GetLastChild(const EXPLORER_ITEM* item) { return item ? item->last : nullptr; }
    // Whether other is an ancestor of item.
    static bool IsItemAfter(const EXPLORER_ITEM* item, const EXPLORER_ITEM* other);
    // The next item of a depth-first walk (within the subtree of `within` when given).
    static EXPLORER_ITEM* NextInWalk(const EXPLORER_ITEM* item, const EXPLORER_ITEM* within = nullptr);
    int CountItems() const { return m_itemCount; }
    // Expands (true) or collapses an item; the window follows.
    void ExpandItem(EXPLORER_ITEM* item, bool expand);
    // Selects the item (null: none); does nothing for the selected one.
    void SelectItem(EXPLORER_ITEM* item);
    // A new item with the payload under the parent (null: the top level) after the given
    // sibling (First, Last); null when the pool has no block left.
    EXPLORER_ITEM* InsertItem(intptr_t payload, EXPLORER_ITEM* parent, EXPLORER_ITEM* after, BYTE kind, bool reg);
    EXPLORER_ITEM* InsertElementItem(CElement* element, EXPLORER_ITEM* parent, EXPLORER_ITEM* after, bool reg);
    EXPLORER_ITEM* InsertCategoryItem(int code, EXPLORER_ITEM* parent, EXPLORER_ITEM* after, bool reg);
    EXPLORER_ITEM* InsertParagraphItem(CParagraph* para, EXPLORER_ITEM* parent, EXPLORER_ITEM* after, bool reg);
    // Deletes the item with its children (only while refreshing or visible; when hidden it
    // asks for a rebuild instead).
    void DeleteItemTree(EXPLORER_ITEM* item);
    void DeleteChildren(EXPLORER_ITEM* item);
    void ClearTree();

    // ---- lookups
    // The registered item of a payload; none while a full rebuild is pending.
    EXPLORER_ITEM* LookupItem(const void* payload) const;
    // The element of an element item whose element is alive (listed somewhere), else null.
    CElement* GetItemElement(const EXPLORER_ITEM* item) const;
    // The paragraph of a paragraph item or of an item of an element bound to a paragraph.
    CParagraph* GetItemParagraph(const EXPLORER_ITEM* item) const;
    int GetItemNumber(const EXPLORER_ITEM* item) const;
    int GetItemCategory(const EXPLORER_ITEM* item) const;
    EXPLORER_ITEM* FindAncestorItemOfType(EXPLORER_ITEM* item, BYTE type) const;
    static EXPLORER_ITEM* FindChildOf(const EXPLORER_ITEM* item, intptr_t payload);

    // ---- refresh
    WORD GetRefreshFlags() const { return m_flags; }
    void SetRefreshFlags(WORD flags);
    bool IsRebuildPending() const { return (m_flags & ERF_REBUILD) != 0; }
    // The counted update lock: redrawing off while held; with saveRestore the expansion
    // is saved when it is taken and restored when it is released.
    void LockUpdates(bool lock, bool saveRestore);
    int GetLockCount() const { return m_lockCount; }
    EXPLORER_ITEM* DescendToCurrentParagraph(EXPLORER_ITEM* item, bool expandedOnly) const;
    void DeferRefresh(intptr_t element);
    // Marks the item for refill (the root or none: the whole tree); answers whether the
    // tree is visible.
    bool MarkItem(EXPLORER_ITEM* item);
    void RebuildAll();
    void RebuildMarked();
    void UpdateItemStates();
    void FlushPendingRefresh(bool noScrollRestore = false, bool force = false);
    bool IsRefreshing() const { return m_refreshing; }
    void InsertParagraphChildren(CElement* heading);
    void InsertParagraphInOrder(CElement* heading, CParagraph* para);
    void RefreshElementItems(const CParagraph* para, bool withAncestors);
    void RepaintPayloadItems(intptr_t payload);
    // Saves (mode 2) or restores (mode 1) the expansion of the items of a list's elements
    // (all of them, those of a type, or the resources of a category).
    void SaveExpansion(CElementList& list, int mode);
    void SaveExpansionOfType(CElementList& list, BYTE type, int mode);
    void SaveExpansionOfCategory(CElementList& list, int category, int mode);
    bool HasParagraphItems() const { return m_hasParagraphItems; }

    // ---- what the window shows
    CString GetItemText(const EXPLORER_ITEM* item) const;
    // Colours of an item (palette-relative or RGB); false: the default ones.
    virtual bool GetItemColors(const EXPLORER_ITEM* item, COLORREF& text, COLORREF& back) const;
    // Whether the row shows as a drop target onto it.
    bool IsDropHighlighted(const EXPLORER_ITEM* item) const { return item && item == m_dropTarget && m_dropPosition == EDP_ONTO; }
    EXPLORER_ITEM* GetDropTarget() const { return m_dropTarget; }
    int GetDropPosition() const { return m_dropPosition; }
    EXPLORER_ITEM* GetDragSource() const { return m_dragSource; }

    // ---- virtual operations
    virtual CString GetStatusText() const;
    virtual void SyncToElement(intptr_t element, bool expand);
    virtual CString GetDeleteText(EXPLORER_ITEM* item) const;
    virtual void AddContextMenuItems(std::vector<EXPLORER_MENU_ITEM>& menu);
    virtual bool CanDrag(EXPLORER_ITEM* item) const;
    virtual int Drop(EXPLORER_ITEM* source, EXPLORER_ITEM* target, bool above, bool below, bool test);
    virtual void ActivateItem(EXPLORER_ITEM* item);
    virtual EXPLORER_ITEM* GetSelectedItem();
    virtual void SaveRestoreExpansion(int mode);
    // The payload Sync Explorer looks for (an element, or a paragraph of a paragraph item).
    virtual const void* GetDefaultElement();
    virtual void FillChildren(EXPLORER_ITEM* item);
    virtual int GetItemLevel(EXPLORER_ITEM* item);
    virtual void ExpandToLevel(int level);
    virtual CString GetParagraphText(const CParagraph* para) const;
    virtual CString GetElementText(const CElement* element) const;
    virtual CString GetMappedElementText(const CElement* element, const EXPLORER_ITEM* item) const;
    virtual bool IsOmittedMark(const EXPLORER_ITEM* item) const;
    virtual bool HasBookmarkMark(const EXPLORER_ITEM* item) const;
    virtual bool IsCurrentMark(const EXPLORER_ITEM* item) const;
    virtual bool ShowsParagraph(const CParagraph* para) const;
    virtual void RecreateFonts();
    // A key the explorer answers (Insert, Delete, Escape); false: the tree's own.
    virtual bool OnKey(int key);

    // ---- commands (the window binds them to the program's routing)
    const std::vector<EXPLORER_COMMAND>& GetCommands() const { return m_commands.GetCommands(); }
    bool RunCommand(UINT id);
    // False when the explorer has no such command.
    bool UpdateCommand(UINT id, EXPLORER_CMD_UI& ui) const;
    // The context menu for the selected item (the subclass's items, then the base's).
    std::vector<EXPLORER_MENU_ITEM> BuildContextMenu();

    // ---- mouse and selection
    // A left click on a row part (icon, label, state icon) of the item, at tick `now`;
    // true when the click is swallowed (no selection change, no label edit).
    bool OnLeftButtonDown(EXPLORER_ITEM* hit, bool onItemPart, DWORD now);
    // The tree's selection changed (by the mouse or the keyboard when byUser).
    void OnSelectionChanged(EXPLORER_ITEM* item, bool byUser);
    // A right click: the item hit is selected and activated.
    void OnRightButtonDown(EXPLORER_ITEM* hit);
    // A double click on an item part: false leaves it to the tree (expand or collapse).
    bool OnDoubleClick(EXPLORER_ITEM* hit);
    // The view became the active one.
    void OnActivated(DWORD now) { m_activationTime = now; }
    bool IgnoresClicks() const { return m_destroying || m_lockCount > 0; }
    // The cursor over an item part: 0 default, else a cursor id.
    int GetCursorOver(EXPLORER_ITEM* item, bool onIcon, bool onLabel) const;

    // ---- drag and drop
    bool BeginDrag(EXPLORER_ITEM* item);
    bool IsDragging() const { return m_dragSource != nullptr; }
    // The zone of a point in a row: 1 upper third, 2 lower third, 3 the middle.
    static int ZoneOf(int yInRow, int rowHeight);
    // The pointer moved during a drag (y in client coordinates of a client of `height`);
    // target: the item under it (none: null), zone by ZoneOf. Answers the cursor.
    int DragOver(EXPLORER_ITEM* target, int zone, int y, int height);
    int GetAutoScrollStep() const { return m_autoScroll; }
    // The 100 ms tick: scrolls by the auto-scroll step while dragging.
    void OnTimerTick();
    // Button up at the target and zone (none: no target there).
    void EndDrag(EXPLORER_ITEM* target, int zone);
    void CancelDrag();

    // ---- label editing
    bool CanRenameItem(const EXPLORER_ITEM* item) const;
    // Begins an in-place edit: false cancels it; else the editor's text and case.
    bool BeginLabelEdit(EXPLORER_ITEM* item, CString& text, bool& upperCase);
    // Ends the edit begun last (the item is not read again: the tree may have been
    // rebuilt meanwhile); a cancelled or empty edit does nothing.
    void EndLabelEdit(EXPLORER_ITEM* item, const CString& text, bool cancelled);
    bool IsLabelEditActive() const { return m_labelEditActive; }
    // The Rename command: the editor opens on the selected item, else the error sound.
    void OnRename();
    void OnEditDelete();

    // ---- hover tips
    // The title and text of an item's tip; false when it has none.
    bool GetItemTip(const EXPLORER_ITEM* item, CString& title, CString& text) const;
    // The text with its line breaks: a blank met after more than the line length since
    // the last break becomes one (the length: the title's + 5, at most 100, for a title
    // of 55 or more characters, else 60); carriage returns become blanks.
    static CString WrapTipText(const CString& title, const CString& text);

    // ---- printing (the tree as a story report)
    int GetReportSubtype() const { return m_reportSubtype; }
    // Whether a preview may start: a document that passes the forced integrity check.
    bool CanPreviewReport() const;
    // The report Print Preview shows for the tree (kind and subtype); false: none.
    virtual bool GetPreviewReport(int& kind, int& subtype);
    // The print font: with no face and size -1 loaded again from the profile.
    void SetPrintFont(const char* face, int size);
    const CString& GetPrintFace() const { return m_printFace; }
    int GetPrintSize() const { return m_printSize; }
    void SaveReportFont() const;

    // ---- IReportTree
    void Rebuild() override { FlushPendingRefresh(true, true); }
    const void* GetFirstItem() const override { return m_root ? m_root->first : nullptr; }
    const void* GetChildItem(const void* item) const override { return static_cast<const EXPLORER_ITEM*>(item)->first; }
    const void* GetNextSiblingItem(const void* item) const override
    {
        return static_cast<const EXPLORER_ITEM*>(item)->next;
    }
    CElement* GetItemElement(const void* item) const override
    {
        return GetItemElement(static_cast<const EXPLORER_ITEM*>(item));
    }
    CString GetItemText(const void* item) const override { return GetItemText(static_cast<const EXPLORER_ITEM*>(item)); }

    // The explorer of a hint's sender, when the sender is one.
    static CExplorerView* FromSender(const void* sender);

protected:
    void AddCommand(UINT id, std::function<void()> run, std::function<void(EXPLORER_CMD_UI&)> update = {});
    // Hints of an explorer of the same class, and hints while a rebuild is pending, are
    // not for the subclass's own handling.
    bool SkipsSubclassHint(const void* sender) const;
    // Full rebuild: the expansion is saved first while the items still match the document.
    void AskRebuild();
    // The image of an item as the data model says.
    void SetItemImages(EXPLORER_ITEM* item) const;
    // The element's item to insert a new child after: the last child whose paragraph
    // comes at or before the paragraph in script order (First when none).
    EXPLORER_ITEM* FindInsertAfterByParagraph(EXPLORER_ITEM* parent, const CParagraph* para) const;
    // Script order of two paragraphs (false when either is not in the script).
    bool IsAtOrBefore(const CParagraph* a, const CParagraph* b) const;
    // The paragraph following a cue when it is dialogue.
    static CParagraph* DialogueOfCue(const CParagraph* para);
    // Starts the label editor on the element's item after an insert command.
    void EditNewItem(CElement* element);
    // Saves (mode 2) or restores (mode 1) one item's expansion in bit 0x02 of a node.
    void SaveItemExpansion(EXPLORER_ITEM* item, ELEMENT_NODE* node, int mode);
    // An element moved under another owner (a thread, a parent): its item goes and the
    // owner's item is filled again; a rebuild when either is not at hand.
    void MoveUnderOwner(CElement* element, CElement* owner);
    void ErrorSound() const;
    // A name for a menu text: cut to 50 characters, "&" doubled, in double quotes.
    static CString QuotedMenuName(const CString& name);

    CTaviDoc* m_doc;
    IExplorerWindow* m_window = nullptr;
    WORD m_paneId = 0;
    int m_fontKey = 3;
    int m_helpContext = 1;
    int m_reportSubtype = 0;
    CString m_rootCaption;

private:
    void LinkItem(EXPLORER_ITEM* item, EXPLORER_ITEM* parent, EXPLORER_ITEM* after);
    void UnlinkItem(EXPLORER_ITEM* item);
    void FreeItem(EXPLORER_ITEM* item);
    void FreeSubtree(EXPLORER_ITEM* item);
    void Unregister(EXPLORER_ITEM* item);
    void ApplyPendingSelection();
    int UpdateStatesOf(EXPLORER_ITEM* item);
    void CollapseAll();
    void BindBaseCommands();
    CString ItemKindWord(const EXPLORER_ITEM* item) const;
    void SaveNodeExpansion(ELEMENT_NODE* node, int mode);

    bool m_destroying = false;
    bool m_refreshing = false;
    bool m_initialised = false;
    EXPLORER_ITEM* m_root = nullptr;
    EXPLORER_ITEM* m_selected = nullptr;
    EXPLORER_ITEM* m_dragSource = nullptr;
    EXPLORER_ITEM* m_dropTarget = nullptr;
    int m_dropPosition = EDP_NONE;
    bool m_labelEditActive = false;
    // What an open label edit works on, taken when it began.
    struct EDIT {
        BYTE kind = 0;
        intptr_t payload = 0;
        CParagraph* paragraph = nullptr;
        CElement* element = nullptr;
    };
    EDIT m_edit;
    bool IsElementInDocument(const CElement* element) const;
    intptr_t m_pendingElement = NoElement;
    WORD m_flags = 0;
    DWORD m_activationTime = 0;
    bool m_hasParagraphItems = false;
    std::unordered_map<intptr_t, EXPLORER_ITEM*> m_map;
    int m_itemCount = 0;
    int m_lockCount = 0;
    bool m_redrawOff = false;
    int m_autoScroll = 0;
    CString m_printFace;
    int m_printSize = 0;
    CViewCommands m_commands;
};
