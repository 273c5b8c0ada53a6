// The explorer's deferred refresh: marks and flags from the hints, the refresh at idle
// time, the item states, the pending selection, texts and colours, activation, sync and
// the expand-level commands.
#include "story/explorers/CExplorerView.h"

#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "content/CMappedElement.h"
#include "document/CTaviDoc.h"
#include "platform/gdi/GdiTypes.h"
#include "production/CBreakdownPage.h"
#include "production/CLocationResource.h"
#include "production/CResource.h"
#include "story/CStep.h"
#include "story/CThread.h"
#include "story/explorers/IExplorerWindow.h"

namespace {
// A root payload of its own, distinct from NoElement (-1), so that the registered root is never
// taken for "none pending".
constexpr intptr_t kRootPayload = -2;
}

// ---- marks

bool CExplorerView::MarkItem(EXPLORER_ITEM* item)
{
    // Visibility is read once at the start because the caller gets it back as the answer, whatever
    // flags are raised below.
    const bool visible = IsTreeVisible();
    if (!item || item == m_root)
        SetRefreshFlags(ERF_REBUILD | ERF_REFILL);
    // A hidden tree is not refilled piece by piece: a full rebuild is asked for instead. During a
    // refresh the marks are still accepted, since the items are then being worked on.
    if (!m_refreshing && !visible)
        SetRefreshFlags(ERF_REBUILD | ERF_REFILL);
    // A mark is worth setting only while no rebuild is pending, because a rebuild replaces the
    // items together with their marks.
    if (item && !(m_flags & ERF_REBUILD)) {
        item->marks |= EIM_REFILL;
        m_flags |= ERF_REFILL;
    }
    return visible;
}

// The first pending element wins: with A pending, a later call for B keeps A. Passing NoElement
// only raises the flag, so ApplyPendingSelection falls back on GetSelectedItem.
void CExplorerView::DeferRefresh(intptr_t element)
{
    if (m_pendingElement == NoElement)
        m_pendingElement = element;
    m_flags |= ERF_SELECTION;
}

// ---- the refresh

void CExplorerView::FlushPendingRefresh(bool noScrollRestore, bool force)
{
    // Locks still held by callers are released first, without restoring the expansion. The pairs
    // taken below then start from a count of zero, and redrawing is on again even when the
    // function returns early.
    while (m_lockCount > 0)
        LockUpdates(false, false);
    if (force)
        AskRebuild();
    // An open label editor keeps its item: the refresh waits until the edit ends.
    if (!m_flags || (!force && !IsTreeVisible()) || !m_doc || m_destroying || (m_dragSource && m_dropTarget) ||
        (m_labelEditActive && !force))
        return;
    // Raised before any item is deleted, because DeleteItemTree deletes in a hidden tree only
    // while refreshing; a forced refresh may run on a hidden one.
    m_refreshing = true;
    if (!m_root)
        m_flags |= ERF_REBUILD;
    // A pending rebuild takes precedence over marked items. This lock saves the expansion and its
    // release restores it, since the items in between are new ones.
    if (m_flags & (ERF_REBUILD | ERF_REFILL)) {
        const int position = !noScrollRestore && m_window ? m_window->GetScrollPos() : 0;
        LockUpdates(true, true);
        if (m_flags & ERF_REBUILD)
            RebuildAll();
        else
            RebuildMarked();
        UpdateItemStates();
        LockUpdates(false, true);
        // Applied after the lock is released, because the choice of a visible item depends on the
        // expanded flags which that release restores.
        ApplyPendingSelection();
        // The old scroll position comes last so that it overrides any scrolling caused by the
        // selection. Callers that scroll for themselves pass noScrollRestore.
        if (position > 0 && m_window)
            m_window->SetScrollPos(position);
    } else {
        // No item is created or deleted on this path, so the expansion needs no saving; the lock
        // only holds back redrawing.
        LockUpdates(true, false);
        if (m_flags & (ERF_BOLD | ERF_OVERLAYS | ERF_IMAGES))
            UpdateItemStates();
        if (m_flags & ERF_SELECTION)
            ApplyPendingSelection();
        LockUpdates(false, false);
    }
    if (m_window)
        m_window->CloseTip();
    m_refreshing = false;
}

// The order matters: ClearTree runs while the old items still count as dead, and ERF_REBUILD is
// dropped before the fill, because LookupItem finds nothing while it is set and the fill may look
// up parents. If the pool has no block for the root, nothing is filled.
void CExplorerView::RebuildAll()
{
    ClearTree();
    // The old items are gone: lookups answer again from here.
    m_flags &= WORD(~ERF_REBUILD);
    EXPLORER_ITEM* root = InsertItem(kRootPayload, nullptr, Last, EIK_ROOT, true);
    if (root)
        FillChildren(root);
    // Marks set during the fill are dropped, since everything has just been built from the current
    // model.
    for (EXPLORER_ITEM* i = m_root; i; i = NextInWalk(i))
        i->marks &= BYTE(~EIM_REFILL);
    m_flags &= WORD(~(ERF_REBUILD | ERF_REFILL | ERF_IMAGES));
    // The new items have no bold or overlay marks yet. FlushPendingRefresh calls UpdateItemStates
    // and ApplyPendingSelection next, and they clear these flags again.
    m_flags |= ERF_SELECTION | ERF_BOLD | ERF_OVERLAYS;
}

void CExplorerView::RebuildMarked()
{
    // One marked item at a time, found afresh from the root: a refill may delete items
    // elsewhere (a registered item moving under its new parent, a scene that no longer
    // belongs to its character), so no pointer is kept across one. A marked item comes
    // before its marked descendants, which its refill takes away.
    for (;;) {
        EXPLORER_ITEM* found = m_root;
        while (found && !(found->marks & EIM_REFILL))
            found = NextInWalk(found);
        if (!found)
            break;
        // Cleared before the fill, so that a mark set on this item by its own fill leads to
        // another pass instead of being lost.
        found->marks &= BYTE(~EIM_REFILL);
        DeleteChildren(found);
        FillChildren(found);
    }
    m_flags &= WORD(~(ERF_REFILL | ERF_IMAGES));
    m_flags |= ERF_SELECTION | ERF_BOLD | ERF_OVERLAYS;
}

// Works from the children up and returns bits: 1 omitted, 2 bookmarked, 4 current. Bit 1 passes to
// the parent only when all children have it, bits 2 and 4 when any child does. For example,
// children returning 1 and 2 give all = 0 and any = 2, so the parent shows a bookmark.
int CExplorerView::UpdateStatesOf(EXPLORER_ITEM* item)
{
    int all = item->first ? 1 : 0;
    int any = 0;
    for (EXPLORER_ITEM* child = item->first; child; child = child->next) {
        const int b = UpdateStatesOf(child);
        if (!(b & 1))
            all = 0;
        any |= b & 6;
    }
    int bits = all | any;
    const BYTE oldOverlay = item->overlay;
    const bool oldBold = item->bold;
    const SHORT oldImage = item->image, oldSelected = item->selectedImage;
    // Without ERF_OVERLAYS the bits 1 and 2 are incomplete, so the overlay keeps its old value;
    // bold follows the same rule below.
    if (m_flags & ERF_OVERLAYS) {
        if (IsOmittedMark(item))
            bits |= 1;
        if (HasBookmarkMark(item))
            bits |= 2;
        // Omitted wins over bookmarked in the picture, but both bits are still returned: a scene
        // with bits 3 shows as omitted and can still give its parent a bookmark.
        if (item != m_root)
            item->overlay = (bits & 1) ? EIO_OMITTED : (bits & 2) ? EIO_BOOKMARK : EIO_NONE;
    }
    if (m_flags & ERF_BOLD) {
        if (IsCurrentMark(item))
            bits |= 4;
        if (item != m_root)
            item->bold = (bits & 4) != 0;
    }
    if (m_flags & ERF_IMAGES)
        SetItemImages(item);
    // The window hears only about items whose look has changed, so a pass over an unchanged tree
    // causes no repainting.
    if (m_window && (item->overlay != oldOverlay || item->bold != oldBold || item->image != oldImage ||
                     item->selectedImage != oldSelected))
        m_window->ItemStateChanged(item);
    return bits;
}

void CExplorerView::UpdateItemStates()
{
    // The loop runs over the top-level items; UpdateStatesOf takes care of each one's subtree.
    for (EXPLORER_ITEM* item = m_root; item; item = item->next)
        UpdateStatesOf(item);
    m_flags &= WORD(~(ERF_BOLD | ERF_OVERLAYS | ERF_IMAGES));
}

void CExplorerView::ApplyPendingSelection()
{
    m_flags &= WORD(~ERF_SELECTION);
    // The pending element is taken and reset before the lookup, so one that has no item is
    // forgotten, not tried again at the next refresh.
    const intptr_t pending = m_pendingElement;
    m_pendingElement = NoElement;
    if (pending != NoElement)
        if (EXPLORER_ITEM* item = LookupItem(reinterpret_cast<const void*>(pending))) {
            SelectItem(item);
            return;
        }
    EXPLORER_ITEM* item = GetSelectedItem();
    if (!item)
        return;
    // The deepest item of its path that shows: every ancestor above it expanded.
    EXPLORER_ITEM* shown = item;
    // The walk goes on to the top, so the highest collapsed ancestor remains. With root expanded
    // and A and B collapsed on the path root, A, B, item, shown becomes B and then A, and A is
    // selected.
    for (EXPLORER_ITEM* p = item->parent; p; p = p->parent)
        if (!p->expanded)
            shown = p;
    SelectItem(shown);
}

// Follows the current paragraph down the tree and returns the deepest item reached, or the given
// item when there is no current paragraph or no child fits. It relies on the children being in
// script order.
EXPLORER_ITEM* CExplorerView::DescendToCurrentParagraph(EXPLORER_ITEM* item, bool expandedOnly) const
{
    const CParagraph* current = m_doc ? m_doc->GetCurrentPara() : nullptr;
    if (!item || !current)
        return item;
    // When the current paragraph is a cue, its dialogue stands in for it, so that an item made for
    // the dialogue counts as reached.
    if (const CParagraph* dialogue = DialogueOfCue(current))
        current = dialogue;
    bool first = true;
    // Only the starting item may be entered while collapsed, and only when expandedOnly is false;
    // deeper levels must be expanded.
    while (item && item->first && ((first && !expandedOnly) || item->expanded)) {
        EXPLORER_ITEM* pick = nullptr;
        // Searched from the end, so the first child at or before the current paragraph is the
        // nearest one. With children at paragraphs 10, 40 and 80 and the current one at 55, 80 is
        // passed over and 40 is picked.
        for (EXPLORER_ITEM* child = item->last; child && !pick; child = child->prev) {
            const CParagraph* p = GetItemParagraph(child);
            if (p && IsAtOrBefore(p, current))
                pick = child;
        }
        if (!pick)
            break;
        item = pick;
        first = false;
    }
    return item;
}

// ---- paragraph items

void CExplorerView::InsertParagraphChildren(CElement* heading)
{
    // Without a heading the paragraphs go under the root, starting at the beginning of the script.
    // A heading that has no item, is not mapped or has no paragraph gets no children.
    EXPLORER_ITEM* parent = heading ? LookupItem(heading) : m_root;
    if (!parent)
        return;
    CParagraph* p = nullptr;
    if (heading) {
        if (!heading->HasFlag(ELF_MAPPED))
            return;
        CParagraph* own = static_cast<CMappedElement*>(heading)->GetParagraph();
        p = own ? own->GetNext() : nullptr;
    } else {
        p = m_doc->GetFirstParagraph();
    }
    // Stops at the first paragraph of outline level 2 or more; level 1 is passed over without
    // ending the run. Levels 0, 1, 0, 2, 0 offer the first and third paragraphs to ShowsParagraph
    // and never reach the last. Appending keeps script order.
    for (; p && p->GetOutlineLevel() < 2; p = p->GetNext())
        if (p->GetOutlineLevel() != 1 && ShowsParagraph(p))
            InsertParagraphItem(p, parent, Last, true);
}

void CExplorerView::InsertParagraphInOrder(CElement* heading, CParagraph* para)
{
    EXPLORER_ITEM* parent = heading ? LookupItem(heading) : m_root;
    if (!parent)
        return;
    InsertParagraphItem(para, parent, FindInsertAfterByParagraph(parent, para), true);
    // The new item and its ancestors need their overlays worked out at the next refresh.
    m_flags |= ERF_OVERLAYS;
}

void CExplorerView::RefreshElementItems(const CParagraph* para, bool withAncestors)
{
    if (!para || !IsTreeVisible())
        return;
    // The walk does not stop at the first match, because unregistered items may show the same
    // paragraph in several places.
    for (EXPLORER_ITEM* item = m_root; item; item = NextInWalk(item)) {
        if (GetItemParagraph(item) != para)
            continue;
        m_window->RepaintItem(item);
        // The row colours of a heading depend on SectionHasChange, so a change in one paragraph
        // can alter the rows above it.
        if (withAncestors)
            for (EXPLORER_ITEM* p = item->parent; p && p != m_root; p = p->parent)
                m_window->RepaintItem(p);
    }
}

void CExplorerView::RepaintPayloadItems(intptr_t payload)
{
    if (!IsTreeVisible())
        return;
    // Payloads are compared as plain values and nothing is read through them.
    for (EXPLORER_ITEM* item = m_root; item; item = NextInWalk(item))
        if (item->payload == payload)
            m_window->RepaintItem(item);
}

// ---- hints

void CExplorerView::OnUpdate(const void* sender, LPARAM hint, void* object)
{
    if (m_destroying || !m_initialised)
        return;
    // Meaningful only in the cases whose hint carries a paragraph; elsewhere the object is read as
    // a number or an element, or not at all.
    auto* para = static_cast<CParagraph*>(object);
    // The marking phase.
    switch (hint) {
    case HINT_DOCUMENT_STORING:
        // Puts the current expansion into the list nodes before they are stored. With a rebuild
        // pending the items are dead, and their expansion was already saved when it was asked for.
        if (!(m_flags & ERF_REBUILD))
            SaveRestoreExpansion(2);
        break;
    case HINT_PARA_REMOVING:
    case HINT_PARA_INSERTED:
    case HINT_PARA_TYPE_CHANGING:
    case HINT_PARA_TYPE_CHANGED:
        // A bookmarked paragraph that comes, goes or changes type can alter the overlays of the
        // headings above it.
        if (para && para->IsBookmarked())
            m_flags |= ERF_OVERLAYS;
        break;
    case HINT_REVISION_MODE:
    case HINT_PAGES_LOCKED:
    case HINT_LOCKED_PARA_EDIT:
    case HINT_DEFERRED_OMITTED:
        SetRefreshFlags(ERF_REBUILD | ERF_REFILL);
        break;
    case HINT_DOCUMENT_CHANGED:
    case HINT_DOCUMENT_EMPTIED:
        // The items' elements are about to go (or have gone): clear at once, no save.
        LockUpdates(true, false);
        ClearTree();
        LockUpdates(false, false);
        // Set directly, since the tree is empty and there is no expansion left to save.
        m_flags |= ERF_REBUILD | ERF_REFILL;
        return;
    case HINT_LAYOUT_OR_FONT:
        if (reinterpret_cast<intptr_t>(object) == m_fontKey)
            RecreateFonts();
        return;
    case HINT_PAGE_SHOT:
    case HINT_DEFERRED_BOOKMARKS:
        m_flags |= ERF_OVERLAYS;
        break;
    case HINT_SCHEME_COLOUR:
        if (reinterpret_cast<intptr_t>(object) == 25) {
            if (m_window)
                m_window->SetTreeStyles(GetTreeStyles());
            SetRefreshFlags(ERF_REBUILD | ERF_REFILL);
        }
        return;
    case HINT_NOTE_ATTACHED:
    case HINT_NOTE_REMOVED:
        // Returns before the visibility test, so a hidden explorer keeps these flags without
        // asking for a rebuild.
        if (m_hasParagraphItems)
            m_flags |= ERF_OVERLAYS | ERF_IMAGES;
        return;
    case HINT_CURRENT_SCENE:
    case HINT_CURRENT_SEQUENCE:
    case HINT_CURRENT_ACT:
        m_flags |= ERF_BOLD;
        break;
    default: break;
    }
    // A hidden tree turns every hint that gets this far into one pending rebuild, so no item has
    // to be tracked until it shows again.
    if (!IsTreeVisible()) {
        SetRefreshFlags(ERF_REBUILD | ERF_REFILL);
        return;
    }
    // The action phase; a pending rebuild will show everything afresh.
    if (m_flags & ERF_REBUILD)
        return;
    switch (hint) {
    case HINT_REDRAW_ALL:
    case HINT_REVISION_SLUG:
    case HINT_SCENE_REVERTED:
        m_window->RepaintAll();
        break;
    case HINT_TIMING_MARKS:
        for (EXPLORER_ITEM* item = m_root; item; item = NextInWalk(item)) {
            CElement* e = GetItemElement(item);
            if (!e || !e->HasFlag(ELF_MAPPED))
                continue;
            CElement* parent = GetItemElement(item->parent);
            // The same conditions under which GetMappedElementText appends the running time:
            // always for a scene under a set, otherwise only with the time markers on.
            if ((e->GetType() == ET_SCENE_DETAIL && parent && parent->GetType() == ET_SET) ||
                g_Settings.ExplorerTimeMarkers)
                m_window->RepaintItem(item);
        }
        break;
    case HINT_PARA_TEXT:
        RefreshElementItems(para, false);
        break;
    case HINT_PAGE_RESOURCE_ADDED:
    case HINT_PAGE_RESOURCE_REMOVED:
        // The text of a set shows a number taken from its list references, so its rows are drawn
        // again when a page gains or loses it.
        if (auto* e = static_cast<CElement*>(object); e && e->GetType() == ET_SET)
            RepaintPayloadItems(reinterpret_cast<intptr_t>(e));
        break;
    case HINT_STRING_CHANGED:
        if (object)
            RepaintPayloadItems(reinterpret_cast<intptr_t>(object));
        break;
    case HINT_REVISION_MARK:
    case HINT_PARA_REVERTED:
        // The flags bring overlays and images up to date at idle time, while the rows and their
        // ancestors are repainted now for the colours.
        m_flags |= ERF_OVERLAYS | ERF_IMAGES;
        RefreshElementItems(para, true);
        break;
    case HINT_DEFERRED_SCENE_NUMBERS:
        m_flags |= ERF_OVERLAYS | ERF_IMAGES;
        break;
    case HINT_DEFERRED_RESERVED:
        if (m_hasParagraphItems) {
            m_flags |= ERF_OVERLAYS | ERF_IMAGES;
            m_window->RepaintAll();
        }
        break;
    default: break;
    }
    (void)sender;
}

// ---- texts

CString CExplorerView::GetItemText(const EXPLORER_ITEM* item) const
{
    // While a rebuild is pending only the root has a text: its caption comes from the view,
    // whereas the other payloads may point to freed elements.
    if (!item || m_destroying || ((m_flags & ERF_REBUILD) && item->Kind() != EIK_ROOT))
        return CString();
    switch (item->Kind()) {
    case EIK_ROOT: return m_rootCaption;
    case EIK_ELEMENT: {
        const auto* e = reinterpret_cast<const CElement*>(item->payload);
        if (e->GetListRefs() == 0)
            return CString(); // deleted, kept only for undo
        return e->HasFlag(ELF_MAPPED) ? GetMappedElementText(e, item) : GetElementText(e);
    }
    case EIK_NUMBER: return m_doc ? m_doc->GetCategoryName(int(item->payload)) : CString();
    case EIK_PARAGRAPH: return GetParagraphText(reinterpret_cast<const CParagraph*>(item->payload));
    default: return CString();
    }
}

CString CExplorerView::GetParagraphText(const CParagraph* para) const
{
    if (!para || !m_doc)
        return CString();
    return m_doc->GetHeadingLabel(para, g_Settings.ExpLeftNums ? 1 : 2);
}

CString CExplorerView::GetElementText(const CElement* element) const
{
    CString text = element->GetName();
    CString suffix;
    switch (element->GetType()) {
    case ET_THREAD: suffix = static_cast<const CThread*>(element)->GetLabel(true); break;
    // One list reference is left out of the number shown: 4 references give "(x3)".
    case ET_SET: suffix = CString::Formatted("  (x%d)", int(element->GetListRefs()) - 1); break;
    case ET_CHARACTER:
        if (m_doc)
            suffix = CString::Formatted(
                "  (#%d)", m_doc->GetResourceList().IndexInCategory(element, static_cast<const CResource*>(element)->GetCategory()) + 1);
        break;
    default: break;
    }
    return suffix.IsEmpty() ? text : text + suffix;
}

CString CExplorerView::GetMappedElementText(const CElement* element, const EXPLORER_ITEM* item) const
{
    const CParagraph* para = static_cast<const CMappedElement*>(element)->GetParagraph();
    if (!para)
        return CString();
    // The running time behind, when the script has been timed.
    const CString timing = para->FormatTiming(false, false);
    const CString suffix = timing.IsEmpty() ? CString() : "  (" + timing + ")";
    // The same scene reads differently by its place in the tree: directly under a set it shows its
    // number and always the timing, elsewhere its heading label, with the timing only when the
    // setting asks for it.
    const CElement* parent = GetItemElement(item ? item->parent : nullptr);
    if (element->GetType() == ET_SCENE_DETAIL && parent && parent->GetType() == ET_SET) {
        CString number = para->GetSceneRangeText(1, m_doc->IsRevisedDraft());
        // Without scene numbers the scene is named by its heading.
        if (number.IsEmpty())
            number = GetParagraphText(para);
        return number + suffix;
    }
    CString text = GetParagraphText(para);
    if (g_Settings.ExplorerTimeMarkers)
        text += suffix;
    return text;
}

// ---- colours

bool CExplorerView::GetItemColors(const EXPLORER_ITEM* item, COLORREF& text, COLORREF& back) const
{
    // Selected and drop-target rows keep the window's own colours, so that the highlight stays
    // visible.
    if (m_destroying || !item || IsDropHighlighted(item) || item == m_selected)
        return false;
    if (const CParagraph* para = GetItemParagraph(item)) {
        // The revision colour comes before the outline colours. It applies in a revised draft when
        // the paragraph lacks PARA2_TWIN_EQUAL or its section has a change, so a heading is
        // coloured for a change below it. A negative colour index falls through to the outline
        // colours.
        if (m_doc->IsRevisedDraft() && (!(para->GetFlags2() & PARA2_TWIN_EQUAL) || para->SectionHasChange())) {
            const int colour = m_doc->GetPrintSetup().m_slug.GetColourIndex();
            if (colour >= 0) {
                text = RGB(0, 0, 0);
                // The revision colours start at palette entry 16: colour index 3 gives entry 19.
                back = PALETTEINDEX(16 + colour);
                return true;
            }
        }
        if (g_Settings.ExplrParClr) {
            para->GetOutlineColors(text, back);
            return true;
        }
        // An item with a paragraph ends here; the thread and step colours below are for items
        // without one.
        return false;
    }
    const CElement* e = GetItemElement(item);
    if (!e)
        return false;
    if (e->GetType() == ET_THREAD) {
        static_cast<const CThread*>(e)->GetColors(text, back);
        return true;
    }
    // A step borrows the colours of its thread; without a thread or with the setting off it keeps
    // the default ones.
    if (e->GetType() == ET_STEP && g_Settings.ExplorerStepColor)
        if (const CThread* thread = static_cast<const CStep*>(e)->GetThread()) {
            thread->GetColors(text, back);
            return true;
        }
    return false;
}

// ---- marks the states come from

bool CExplorerView::IsOmittedMark(const EXPLORER_ITEM* item) const
{
    const CElement* e = GetItemElement(item);
    if (!e || e->GetType() != ET_SCENE_DETAIL)
        return false;
    const CParagraph* para = static_cast<const CMappedElement*>(e)->GetParagraph();
    if (!para)
        return false;
    if (para->IsOmitted())
        return true;
    // A scene whose breakdown page is marked as shot gets the same mark as an omitted one.
    const CBreakdownPage* page = m_doc->GetBreakdownPage(para);
    return page && page->IsShot();
}

bool CExplorerView::HasBookmarkMark(const EXPLORER_ITEM* item) const
{
    const CParagraph* para = GetItemParagraph(item);
    // The section counts too, so a heading shows the bookmark of a paragraph that has no item of
    // its own.
    return para && (para->IsBookmarked() || para->SectionHasBookmark());
}

bool CExplorerView::IsCurrentMark(const EXPLORER_ITEM* item) const
{
    const CElement* e = GetItemElement(item);
    if (!e)
        return false;
    switch (e->GetType()) {
    case ET_SCENE_DETAIL: return e == m_doc->GetSceneDetail();
    case ET_SEQUENCE_DETAIL: return e == m_doc->GetSequenceDetail();
    case ET_ACT_DETAIL: return e == m_doc->GetActDetail();
    default: return false;
    }
}

// By default no paragraph gets an item, so InsertParagraphChildren adds nothing unless a subclass
// overrides this.
bool CExplorerView::ShowsParagraph(const CParagraph*) const { return false; }

// ---- base behaviour of the virtual operations

EXPLORER_ITEM* CExplorerView::GetSelectedItem() { return m_selected; }

void CExplorerView::SaveRestoreExpansion(int) {}

// The current scene comes first, then the current sequence; the answer is null when there is
// neither.
const void* CExplorerView::GetDefaultElement()
{
    if (CElement* scene = m_doc->GetSceneDetail())
        return scene;
    return m_doc->GetSequenceDetail();
}

void CExplorerView::FillChildren(EXPLORER_ITEM*) {}

// With level 0 for every item, ExpandToLevel expands the whole tree for any level from 0 up.
int CExplorerView::GetItemLevel(EXPLORER_ITEM*) { return 0; }

void CExplorerView::RecreateFonts()
{
    if (m_window)
        m_window->SetTreeFont(m_fontKey);
}

// ---- activation

void CExplorerView::ActivateItem(EXPLORER_ITEM* item)
{
    if (!item || m_destroying)
        return;
    // The paragraph goes first, so an element bound to one moves the current paragraph and never
    // reaches the switch below. The view passes itself as sender to each document call.
    if (CParagraph* para = GetItemParagraph(item)) {
        m_doc->UpdateCurrentPara(this, para);
        if (para->GetType() == PT_SCENE) {
            // Cleared first, so that the location views follow even when it stays the same.
            m_doc->SetCurrentLocation(this, nullptr);
            m_doc->SetCurrentLocation(this, m_doc->GetSceneSet(para));
        }
        return;
    }
    CElement* e = GetItemElement(item);
    if (!e)
        return;
    switch (e->GetType()) {
    case ET_STEP: m_doc->SelectElement(this, e); break;
    case ET_THREAD: m_doc->SetCurrentElement(this, e); break;
    case ET_RESOURCE: m_doc->SetCurrentResource(this, e); break;
    case ET_LOCATION:
    case ET_SET: m_doc->SetCurrentLocation(this, e); break;
    case ET_CHARACTER: m_doc->SetCurrentCharacter(this, e); break;
    default: break;
    }
}

// ---- sync, collapse, expand to a level

void CExplorerView::SyncToElement(intptr_t element, bool expand)
{
    // Brings the tree up to date before it is searched. The scroll position is not restored,
    // because EnsureVisible sets it below.
    FlushPendingRefresh(true);
    if (element == NoElement)
        element = reinterpret_cast<intptr_t>(GetDefaultElement());
    if (!element && !m_root)
        return;
    LockUpdates(true, false);
    EXPLORER_ITEM* found = nullptr;
    // Everything except the root is collapsed first, so only the paths to the matches end up open.
    // When there is no element to look for, the tree stays collapsed and the selection is left
    // alone.
    for (EXPLORER_ITEM* item = m_root; item; item = NextInWalk(item))
        if (item != m_root)
            ExpandItem(item, false);
    for (EXPLORER_ITEM* item = m_root; item; item = NextInWalk(item)) {
        if (!element || item->payload != element)
            continue;
        if (expand)
            ExpandItem(item, true);
        // The path to every match is opened, but only the first match in walk order is selected
        // and scrolled to.
        for (EXPLORER_ITEM* p = item->parent; p; p = p->parent)
            ExpandItem(p, true);
        if (!found)
            found = item;
    }
    if (found) {
        SelectItem(found);
        if (m_window)
            m_window->EnsureVisible(found);
    }
    LockUpdates(false, false);
    // Saved explicitly, because this lock was taken without saving or restoring and a later
    // rebuild takes the expansion from the list nodes.
    SaveRestoreExpansion(2);
}

void CExplorerView::CollapseAll()
{
    LockUpdates(true, false);
    // The root alone is expanded, so the top-level items stay in sight.
    for (EXPLORER_ITEM* item = m_root; item; item = NextInWalk(item))
        ExpandItem(item, item == m_root);
    SaveRestoreExpansion(2);
    LockUpdates(false, false);
}

void CExplorerView::ExpandToLevel(int level)
{
    if (!m_root)
        return;
    LockUpdates(true, false);
    for (EXPLORER_ITEM* item = m_root; item;) {
        // Items up to the given level are expanded and deeper ones collapsed: with level 2, an
        // item of level 2 opens and one of level 3 closes with all that is below it.
        if (item != m_root && level < GetItemLevel(item)) {
            // Collapsed with its whole subtree, which the walk then leaves out.
            for (EXPLORER_ITEM* i = item; i; i = NextInWalk(i, item))
                ExpandItem(i, false);
            EXPLORER_ITEM* next = nullptr;
            // Finds the next item outside the collapsed subtree: its own next sibling or that of
            // the nearest ancestor that has one. None up to the top ends the walk.
            for (EXPLORER_ITEM* p = item; p && !next; p = p->parent)
                next = p->next;
            item = next;
            continue;
        }
        ExpandItem(item, true);
        item = NextInWalk(item);
    }
    SaveRestoreExpansion(2);
    LockUpdates(false, false);
    // The selected item may now lie in a collapsed branch, so the next refresh chooses the
    // selection again and moves it to an ancestor that shows.
    DeferRefresh(NoElement);
}
