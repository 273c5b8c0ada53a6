// The explorer's item tree: items and the element-to-item map, lookups, the counted
// update lock, expansion kept in the list nodes.
#include "story/explorers/CExplorerView.h"

#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "content/CMappedElement.h"
#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"
#include "production/CResource.h"
#include "story/explorers/IExplorerWindow.h"

#include <algorithm>
#include <cstring>
#include <new>

// Keeps a doubly linked tree of pool-allocated items beside the window's own tree and mirrors each
// structural change to the window when there is one. Items carry an element, paragraph or number
// as payload, and a map leads from a payload to its one registered item. Inserts go through
// InsertItem; deletions run bottom-up through DeleteItemTree, or turn into a pending rebuild when
// the tree is hidden. While ERF_REBUILD is set, lookups answer null, so expansion has to be saved
// before that flag goes up. Expansion lives in the document's list nodes and therefore outlasts
// the items.
EXPLORER_ITEM* const CExplorerView::First = reinterpret_cast<EXPLORER_ITEM*>(uintptr_t(1));
// First and Last are marker addresses for the "after" argument and are compared, never
// dereferenced. A null "after" acts like First.
EXPLORER_ITEM* const CExplorerView::Last = reinterpret_cast<EXPLORER_ITEM*>(uintptr_t(2));

namespace {

// The live explorers, so that a hint's sender can be recognised as one.
std::vector<CExplorerView*>& LiveExplorers()
{
    static std::vector<CExplorerView*> views;
    return views;
}

constexpr intptr_t kRootPayload = -2;

} // namespace

CExplorerView::CExplorerView(CTaviDoc* doc) : m_doc(doc)
{
    LiveExplorers().push_back(this);
    if (m_doc)
        m_doc->AddView(this);
    BindBaseCommands();
}

CExplorerView::~CExplorerView()
{
    m_destroying = true;
    // The items are freed without telling the window. After OnDestroy the root is already null and
    // this does nothing.
    FreeSubtree(m_root);
    m_root = nullptr;
    if (m_doc)
        m_doc->RemoveView(this);
    auto& views = LiveExplorers();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

// Compares addresses without reading through the sender, so any pointer may be passed. It matches
// only if the sender was passed as the address of the CExplorerView part of the object.
CExplorerView* CExplorerView::FromSender(const void* sender)
{
    if (!sender)
        return nullptr;
    for (CExplorerView* v : LiveExplorers())
        if (static_cast<const void*>(v) == sender)
            return v;
    return nullptr;
}

CString CExplorerView::PaneName(WORD paneId)
{
    switch (paneId) {
    case 1816: return "Characters";
    case 1817: return "Scenes";
    case 1818: return "Threads";
    case 1819: return "Locations";
    case 1820: return "Resources";
    case 1826: return "Timeline";
    default: return CString();
    }
}

bool CExplorerView::IsTreeVisible() const { return m_window && !m_destroying && m_window->IsTreeVisible(); }

// The mask lets the setting contribute only bits 0x0002, 0x0008, 0x0200 and 0x0400. With ExpStyles
// 0xFFFF the result is 0x16AB, with 0 it is 0x10A1.
int CExplorerView::GetTreeStyles()
{
    // Has buttons, show selection always, no tooltips, full-row select, then the options.
    return 0x0001 | 0x0020 | 0x0080 | 0x1000 | (g_Settings.ExpStyles & 0x060a);
}

void CExplorerView::ErrorSound() const { PlayWaveSound(SOUND_ERROR); }

// ---- life cycle

void CExplorerView::OnInitialUpdate()
{
    RecreateFonts();
    m_initialised = true;
    m_flags |= ERF_REBUILD | ERF_REFILL;
}

void CExplorerView::OnDestroy()
{
    // Set before the tree is cleared: from here on InsertItem returns null, RunCommand returns
    // false and the tree counts as hidden.
    m_destroying = true;
    m_dragSource = m_dropTarget = nullptr;
    m_dropPosition = EDP_NONE;
    ClearTree();
}

// ---- items

void CExplorerView::LinkItem(EXPLORER_ITEM* item, EXPLORER_ITEM* parent, EXPLORER_ITEM* after)
{
    item->parent = parent;
    EXPLORER_ITEM* head = parent ? parent->first : m_root;
    EXPLORER_ITEM* tail = parent ? parent->last : m_root;
    EXPLORER_ITEM* prev = nullptr;
    // An "after" that belongs to another parent cannot be a neighbour here, so the item is
    // appended instead of joining two sibling lists.
    if (after == Last || (after != First && after && after->parent != parent))
        prev = tail;
    else if (after != First)
        prev = after;
    EXPLORER_ITEM* next = prev ? prev->next : head;
    item->prev = prev;
    item->next = next;
    if (prev)
        prev->next = item;
    if (next)
        next->prev = item;
    if (parent) {
        if (!prev)
            parent->first = item;
        if (!next)
            parent->last = item;
    } else if (!prev) {
        m_root = item;
    }
}

// Takes the item out of its sibling list but leaves its own children attached. The neighbours are
// patched first because the item's links are cleared at the end.
void CExplorerView::UnlinkItem(EXPLORER_ITEM* item)
{
    if (item->prev)
        item->prev->next = item->next;
    else if (item->parent)
        item->parent->first = item->next;
    else if (m_root == item)
        m_root = item->next;
    if (item->next)
        item->next->prev = item->prev;
    else if (item->parent)
        item->parent->last = item->prev;
    item->prev = item->next = item->parent = nullptr;
}

void CExplorerView::Unregister(EXPLORER_ITEM* item)
{
    if (!item->IsRegistered())
        return;
    auto it = m_map.find(item->payload);
    // Another item may have taken over this payload in the map; its entry must survive when the
    // older item goes.
    if (it != m_map.end() && it->second == item)
        m_map.erase(it);
    item->marks &= BYTE(~EIM_REGISTERED);
}

// Frees one item only, without unlinking it or its children. Selection, drop target and drag
// source are dropped first so that none of them points into freed pool memory.
void CExplorerView::FreeItem(EXPLORER_ITEM* item)
{
    if (item == m_selected)
        m_selected = nullptr;
    if (item == m_dropTarget) {
        m_dropTarget = nullptr;
        m_dropPosition = EDP_NONE;
    }
    if (item == m_dragSource)
        m_dragSource = nullptr;
    Unregister(item);
    // The item was built with placement new in a pool block, so its destructor is called by hand
    // before the block goes back.
    item->~EXPLORER_ITEM();
    g_TreeItemPool.Free(item);
    m_itemCount--;
}

// Frees the item, everything below it and also all its following siblings. Pass only the head of a
// list that is being given up whole; to remove one item from a living tree use DeleteItemTree.
void CExplorerView::FreeSubtree(EXPLORER_ITEM* item)
{
    // Iterative, so that a deep tree cannot exhaust the stack.
    while (item) {
        EXPLORER_ITEM* next = item->next;
        if (item->first) {
            EXPLORER_ITEM* child = item->first;
            item->first = item->last = nullptr;
            FreeSubtree(child);
        }
        FreeItem(item);
        item = next;
    }
}

// Creates, links and optionally registers an item; returns null during teardown or when the pool
// is empty, so callers must check. With reg false the item is shown but LookupItem cannot find it,
// which allows several items for one payload.
EXPLORER_ITEM* CExplorerView::InsertItem(intptr_t payload, EXPLORER_ITEM* parent, EXPLORER_ITEM* after, BYTE kind,
                                         bool reg)
{
    if (m_destroying)
        return nullptr;
    void* block = g_TreeItemPool.Alloc();
    if (!block)
        return nullptr; // the pool is exhausted: the item cannot be shown
    auto* item = new (block) EXPLORER_ITEM{};
    // The kind shares this byte with the mark bits, so it is masked here and later changes touch
    // single bits.
    item->marks = BYTE(kind & EIK_KIND_MASK);
    item->payload = payload;
    item->image = item->selectedImage = -1;
    m_itemCount++;
    LinkItem(item, parent, after);
    if (kind == EIK_ROOT) {
        item->bold = true;
        item->expanded = true;
    } else if (kind == EIK_NUMBER) {
        item->expanded = true;
    } else if (kind == EIK_PARAGRAPH) {
        m_hasParagraphItems = true;
    }
    SetItemImages(item);
    if (reg) {
        auto it = m_map.find(payload);
        if (it != m_map.end() && it->second != item) {
            EXPLORER_ITEM* old = it->second;
            // A payload has one registered item. If the old one is an ancestor of the new one,
            // deleting it would take the new item along, so it stays and only loses its
            // registration. Otherwise the old item is deleted with its subtree, so that
            // registering an element in a second place moves it there.
            if (IsItemAfter(item, old)) {
                old->marks &= BYTE(~EIM_REGISTERED);
            } else {
                m_map.erase(it);
                DeleteItemTree(old);
            }
        }
        m_map[payload] = item;
        item->marks |= EIM_REGISTERED;
    }
    // Told last, when links, images and registration are complete.
    if (m_window)
        m_window->ItemInserted(item);
    return item;
}

EXPLORER_ITEM* CExplorerView::InsertElementItem(CElement* element, EXPLORER_ITEM* parent, EXPLORER_ITEM* after, bool reg)
{
    if (!element)
        return nullptr;
    return InsertItem(reinterpret_cast<intptr_t>(element), parent, after, EIK_ELEMENT, reg);
}

EXPLORER_ITEM* CExplorerView::InsertCategoryItem(int code, EXPLORER_ITEM* parent, EXPLORER_ITEM* after, bool reg)
{
    if (code > 128)
        return nullptr;
    return InsertItem(code, parent, after, EIK_NUMBER, reg);
}

EXPLORER_ITEM* CExplorerView::InsertParagraphItem(CParagraph* para, EXPLORER_ITEM* parent, EXPLORER_ITEM* after,
                                                  bool reg)
{
    if (!para)
        return nullptr;
    return InsertItem(reinterpret_cast<intptr_t>(para), parent, after, EIK_PARAGRAPH, reg);
}

// The visibility test stands before the loop because DeleteItemTree on a hidden tree only asks for
// a rebuild; the first child would stay and the loop would not end.
void CExplorerView::DeleteChildren(EXPLORER_ITEM* item)
{
    if (!item || !item->first)
        return;
    if (!m_refreshing && !IsTreeVisible()) {
        AskRebuild();
        return;
    }
    while (item->first)
        DeleteItemTree(item->first);
}

// Outside a refresh, a hidden tree is not edited: the item stays in memory and the whole tree is
// marked for rebuilding. Otherwise children go first, and the window hears of each item while it
// is still linked and readable.
void CExplorerView::DeleteItemTree(EXPLORER_ITEM* item)
{
    if (!item)
        return;
    if (!m_refreshing && !IsTreeVisible()) {
        AskRebuild();
        return;
    }
    DeleteChildren(item);
    if (m_window)
        m_window->ItemDeleting(item);
    UnlinkItem(item);
    FreeItem(item);
}

void CExplorerView::ClearTree()
{
    // The window is told once for the whole tree, before the items are freed, instead of once per
    // item.
    if (m_window)
        m_window->AllItemsDeleted();
    EXPLORER_ITEM* root = m_root;
    m_root = nullptr;
    m_selected = m_dropTarget = m_dragSource = nullptr;
    FreeSubtree(root);
    m_map.clear();
    m_hasParagraphItems = false;
}

// True when "other" is an ancestor of "item"; sibling order plays no part, and an item is not
// after itself.
bool CExplorerView::IsItemAfter(const EXPLORER_ITEM* item, const EXPLORER_ITEM* other)
{
    if (!item || !other)
        return false;
    for (const EXPLORER_ITEM* p = item->parent; p; p = p->parent)
        if (p == other)
            return true;
    return false;
}

// Steps through a subtree parent first, without leaving "within". If S holds A and B, and A holds
// a1, the walk from S is A, a1, B, null. A null "within" lets it run on through the rest of the
// tree.
EXPLORER_ITEM* CExplorerView::NextInWalk(const EXPLORER_ITEM* item, const EXPLORER_ITEM* within)
{
    if (!item)
        return nullptr;
    if (item->first)
        return item->first;
    for (const EXPLORER_ITEM* p = item; p && p != within; p = p->parent)
        if (p->next)
            return p->next;
    return nullptr;
}

void CExplorerView::ExpandItem(EXPLORER_ITEM* item, bool expand)
{
    if (!item || item->expanded == expand)
        return;
    item->expanded = expand;
    if (m_window)
        m_window->ItemExpansionChanged(item);
}

void CExplorerView::SelectItem(EXPLORER_ITEM* item)
{
    // Cleared even if the selection does not change, so that any explicit selection cancels a
    // pending one.
    m_pendingElement = NoElement;
    if (item == m_selected)
        return;
    m_selected = item;
    if (m_window)
        m_window->SelectionChanged(item);
}

void CExplorerView::SetItemImages(EXPLORER_ITEM* item) const
{
    int image = -1, selected = -1;
    switch (item->Kind()) {
    case EIK_ROOT:
        image = 5;
        selected = 6;
        break;
    case EIK_ELEMENT:
        image = reinterpret_cast<const CElement*>(item->payload)->GetImage(selected);
        break;
    case EIK_NUMBER:
        image = 23;
        selected = 24;
        break;
    case EIK_PARAGRAPH: {
        const auto* para = reinterpret_cast<const CParagraph*>(item->payload);
        // A note outranks the revision mark, so a paragraph with both shows the note image.
        if (para->GetFlags2() & PARA2_HAS_NOTE) {
            image = 40;
            selected = 41;
        } else if (m_doc && m_doc->IsRevisedDraft() && !(para->GetFlags2() & PARA2_TWIN_EQUAL)) {
            image = 44;
            selected = 45;
        } else {
            image = 7;
            selected = 8;
        }
        break;
    }
    default: break;
    }
    item->image = SHORT(image);
    item->selectedImage = SHORT(selected);
}

// ---- lookups

EXPLORER_ITEM* CExplorerView::LookupItem(const void* payload) const
{
    if (!payload || (m_flags & ERF_REBUILD))
        return nullptr;
    auto it = m_map.find(reinterpret_cast<intptr_t>(payload));
    return it == m_map.end() ? nullptr : it->second;
}

CElement* CExplorerView::GetItemElement(const EXPLORER_ITEM* item) const
{
    // Items are dead while a full rebuild is pending: their elements may be gone.
    if (!item || item->Kind() != EIK_ELEMENT || (m_flags & ERF_REBUILD))
        return nullptr;
    auto* element = reinterpret_cast<CElement*>(item->payload);
    // An element that is in no list any more counts as gone, though its item is still there.
    return element->GetListRefs() != 0 ? element : nullptr;
}

CParagraph* CExplorerView::GetItemParagraph(const EXPLORER_ITEM* item) const
{
    if (!item || (m_flags & ERF_REBUILD))
        return nullptr;
    if (item->Kind() == EIK_PARAGRAPH)
        return reinterpret_cast<CParagraph*>(item->payload);
    if (CElement* e = GetItemElement(item); e && e->HasFlag(ELF_MAPPED))
        return static_cast<CMappedElement*>(e)->GetParagraph();
    return nullptr;
}

// Needs no rebuild test, unlike the element and paragraph lookups, because the number is held in
// the item itself.
int CExplorerView::GetItemNumber(const EXPLORER_ITEM* item) const
{
    return item && item->Kind() == EIK_NUMBER ? int(item->payload) : -1;
}

int CExplorerView::GetItemCategory(const EXPLORER_ITEM* item) const
{
    if (item && item->Kind() == EIK_NUMBER)
        return int(item->payload);
    CElement* e = GetItemElement(item);
    return e && e->HasFlag(ELF_RESOURCE) ? static_cast<CResource*>(e)->GetCategory() : -1;
}

// The search begins with the item itself and stops short of the root.
EXPLORER_ITEM* CExplorerView::FindAncestorItemOfType(EXPLORER_ITEM* item, BYTE type) const
{
    for (; item && item != m_root; item = item->parent)
        if (CElement* e = GetItemElement(item); e && e->GetType() == type)
            return item;
    return nullptr;
}

// Compares direct children by payload without the map, so it also finds unregistered items and
// works under one given parent.
EXPLORER_ITEM* CExplorerView::FindChildOf(const EXPLORER_ITEM* item, intptr_t payload)
{
    for (EXPLORER_ITEM* child = item ? item->first : nullptr; child; child = child->next)
        if (child->payload == payload)
            return child;
    return nullptr;
}

// Both paragraphs must have an index in the document: 3 and 7 give true, while an index of -1 on
// either side gives false. The same paragraph passes without an index.
bool CExplorerView::IsAtOrBefore(const CParagraph* a, const CParagraph* b) const
{
    if (!a || !b)
        return false;
    if (a == b)
        return true;
    const int ia = m_doc->GetParagraphIndex(a);
    const int ib = m_doc->GetParagraphIndex(b);
    return ia >= 0 && ib >= 0 && ia <= ib;
}

CParagraph* CExplorerView::DialogueOfCue(const CParagraph* para)
{
    if (para && para->GetType() == PT_CUE && para->GetNext() && para->GetNext()->GetType() == PT_DIALOGUE)
        return para->GetNext();
    return nullptr;
}

// For children at paragraphs 10, 20 and 30 and a new one at 25, 30 is rejected and the item at 20
// is returned. Children without a paragraph are passed over; if none qualifies, First puts the new
// item at the head.
EXPLORER_ITEM* CExplorerView::FindInsertAfterByParagraph(EXPLORER_ITEM* parent, const CParagraph* para) const
{
    EXPLORER_ITEM* after = First;
    if (!parent)
        return after;
    // Walk back from the last child: appending in script order stays cheap.
    for (EXPLORER_ITEM* child = parent->last; child; child = child->prev) {
        const CParagraph* p = GetItemParagraph(child);
        if (p && IsAtOrBefore(p, para))
            return child;
    }
    return after;
}

// ---- refresh flags and the update lock

void CExplorerView::SetRefreshFlags(WORD flags)
{
    // AskRebuild must run before the flag is set, since it saves expansion only while ERF_REBUILD
    // is still clear.
    if ((flags & ERF_REBUILD) && !(m_flags & ERF_REBUILD))
        AskRebuild();
    m_flags |= flags;
}

void CExplorerView::AskRebuild()
{
    if (m_flags & ERF_REBUILD)
        return;
    // The items still match the document here: keep their expansion before they go dead.
    if (m_root && !m_destroying)
        SaveRestoreExpansion(2);
    m_flags |= ERF_REBUILD | ERF_REFILL;
}

// Calls nest, and only the outermost pair acts: two locks and two unlocks count 1, 2, 1, 0.
// Expansion is saved at the first lock and restored at the last unlock, each only if that call
// asks for it. A surplus unlock leaves the count at 0.
void CExplorerView::LockUpdates(bool lock, bool saveRestore)
{
    if (lock) {
        if (m_lockCount++ != 0)
            return;
        if (saveRestore && !(m_flags & ERF_REBUILD))
            SaveRestoreExpansion(2);
        if (IsTreeVisible()) {
            m_window->SetRedraw(false);
            // Remembers that redraw was really turned off, because the tree's visibility may
            // differ by the time of the unlock.
            m_redrawOff = true;
        }
        return;
    }
    // Restored before redraw comes back on, so the expansion changes are not drawn one by one.
    if (saveRestore && m_lockCount == 1)
        SaveRestoreExpansion(1);
    if (m_lockCount > 0)
        m_lockCount--;
    if (m_lockCount == 0 && m_redrawOff) {
        m_redrawOff = false;
        if (m_window)
            m_window->SetRedraw(true);
    }
}

// Mode 2 stores the state in bit 0x02 of the node, mode 1 applies it to the item, and other modes
// do nothing. The remaining bits are kept: 0x05 becomes 0x07 for an expanded item and stays 0x05
// for a collapsed one.
void CExplorerView::SaveItemExpansion(EXPLORER_ITEM* item, ELEMENT_NODE* node, int mode)
{
    if (!item || !node)
        return;
    if (mode == 2)
        node->wordValue = item->expanded ? WORD(node->wordValue | 0x02) : WORD(node->wordValue & ~0x02);
    else if (mode == 1)
        ExpandItem(item, (node->wordValue & 0x02) != 0);
}

// Reaches only the registered item of the element. If there is none, or a rebuild is pending, the
// node keeps its stored state.
void CExplorerView::SaveNodeExpansion(ELEMENT_NODE* node, int mode) { SaveItemExpansion(LookupItem(node->element), node, mode); }

// The item is not reinserted here: it is deleted and the new owner is marked for the deferred
// refresh. If either item is missing or already marked, a full rebuild replaces this partial
// update.
void CExplorerView::MoveUnderOwner(CElement* element, CElement* owner)
{
    EXPLORER_ITEM* item = LookupItem(element);
    EXPLORER_ITEM* ownerItem = owner ? LookupItem(owner) : nullptr;
    if (!owner || !item || !ownerItem || item->IsMarked() || ownerItem->IsMarked()) {
        SetRefreshFlags(ERF_REBUILD | ERF_REFILL);
        return;
    }
    LockUpdates(true, false);
    DeleteItemTree(item);
    MarkItem(ownerItem);
    LockUpdates(false, false);
    DeferRefresh(NoElement);
    SetRefreshFlags(ERF_BOLD | ERF_OVERLAYS);
}

void CExplorerView::SaveExpansion(CElementList& list, int mode)
{
    for (ELEMENT_NODE* n = list.GetNextNode(); n; n = list.GetNextNode(n))
        SaveNodeExpansion(n, mode);
}

void CExplorerView::SaveExpansionOfType(CElementList& list, BYTE type, int mode)
{
    for (ELEMENT_NODE* n = list.GetNextNode(); n; n = list.GetNextNode(n))
        if (n->element->GetType() == type)
            SaveNodeExpansion(n, mode);
}

void CExplorerView::SaveExpansionOfCategory(CElementList& list, int category, int mode)
{
    for (ELEMENT_NODE* n = list.GetNextResourceInCategory(nullptr, category); n;
         n = list.GetNextResourceInCategory(n, category))
        SaveNodeExpansion(n, mode);
}

// ---- commands

void CExplorerView::AddCommand(UINT id, std::function<void()> run, std::function<void(EXPLORER_CMD_UI&)> update)
{
    m_commands.Add(id, std::move(run), std::move(update));
}

bool CExplorerView::RunCommand(UINT id) { return !m_destroying && m_commands.Run(id); }

bool CExplorerView::UpdateCommand(UINT id, EXPLORER_CMD_UI& ui) const { return m_commands.Update(id, ui); }

// With a rebuild pending there is no use in handling a single hint. Otherwise hints from an
// explorer with the same class name are skipped, which includes those this view sent itself.
bool CExplorerView::SkipsSubclassHint(const void* sender) const
{
    if (m_flags & ERF_REBUILD)
        return true;
    const CExplorerView* from = FromSender(sender);
    return from && std::strcmp(from->GetViewClassName(), GetViewClassName()) == 0;
}
