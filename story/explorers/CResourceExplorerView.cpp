/*
 * Shows the document's resources as a tree and turns commands, keys and drops into calls on the
 * document. An item carries either a category number or an element, and most decisions here start
 * by telling the two apart. A change made through the document comes back to OnUpdate as a hint,
 * which patches single items where their place can be found and asks for a rebuild where it
 * cannot. Rebuilds run through FillChildren, which reads the hide-empty flag and lends
 * InsertScenes a temporary index of scenes.
 */
#include "story/explorers/CResourceExplorerView.h"

#include "content/CMappedElement.h"
#include "document/CTaviDoc.h"
#include "document/IStoryDialogs.h"
#include "platform/base/AfxMessageBox.h"
#include "production/CBreakdownPage.h"
#include "production/CResource.h"
#include "production/ResourceCategories.h"
#include "resources/CommandIds.h"
#include "story/explorers/IExplorerWindow.h"

#include <algorithm>

namespace {

bool IsPlainResource(const CElement* e) { return e && e->GetType() == ET_RESOURCE; }
// Tests a flag, not the type, so it may accept elements that IsPlainResource turns down; both
// accept null and answer false.
bool IsCategorised(const CElement* e) { return e && e->HasFlag(ELF_RESOURCE); }

} // namespace

CResourceExplorerView::CResourceExplorerView(CTaviDoc* doc) : CExplorerView(doc)
{
    m_paneId = 1820;
    m_helpContext = 4;
    m_rootCaption = "Production Resources";
    // The enabling rule is looser than CanInsertResource, which also refuses during a drag and for
    // unlisted categories. The handler therefore checks again and beeps instead of inserting.
    AddCommand(
        ID_NEW_RESOURCE,
        [this] {
            if (CanInsertResource())
                InsertResource();
            else
                ErrorSound();
        },
        [this](EXPLORER_CMD_UI& ui) { ui.Enable(GetTreeSelection() && GetTreeSelection() != GetRootItem()); });
    AddCommand(ID_NEW_RESOURCE_CATEGORY, [this] { InsertCategory(); });
    // One command serves two kinds of item: a category is removed by the number in its payload,
    // while anything else goes to the general delete of the base class.
    AddCommand(
        ID_EXPLORER_DELETE,
        [this] {
            EXPLORER_ITEM* sel = GetTreeSelection();
            if (!sel || sel == GetRootItem())
                ErrorSound();
            else if (sel->Kind() == EIK_NUMBER)
                m_doc->DoCmdRemoveRescat(int(sel->payload));
            else
                OnEditDelete();
        },
        [this](EXPLORER_CMD_UI& ui) {
            EXPLORER_ITEM* sel = GetTreeSelection();
            const CElement* e = GetItemElement(sel);
            // Type 0 stands for an item without an element, so a category passes only through the
            // kind test below.
            const BYTE type = e ? e->GetType() : 0;
            ui.Enable((sel && sel->Kind() == EIK_NUMBER) || type == ET_RESOURCE || type == ET_SCENE_DETAIL);
        });
    AddCommand(
        ID_HIDE_EMPTY_CATEGORIES, [this] { SetHideEmpty(!m_hideEmpty); },
        [this](EXPLORER_CMD_UI& ui) { ui.check = m_hideEmpty ? 1 : 0; });
    AddCommand(ID_SORT_EXPLORER, [this] {
        // The order is asked for only when there is at least one resource; with none the command
        // runs straight away with the name order.
        const bool any = m_doc->GetResourceList().CountOfType(ET_RESOURCE) > 0;
        m_doc->DoCmdSortResources(any ? CTaviDoc::AskSortOrder() : CElementList::SORT_BY_NAME);
    });
    AddCommand(
        ID_RESOURCE_PROPERTIES,
        [this] {
            // Activating first makes the selected resource, or the one owning a selected scene,
            // the current one before the sheet opens. On a category the current resource stays as
            // it was.
            ActivateItem(GetTreeSelection());
            m_doc->OpenPropertySheet(ET_RESOURCE, true);
        },
        [this](EXPLORER_CMD_UI& ui) { ui.check = m_doc->IsPropertySheetChecked(ET_RESOURCE) ? 1 : 0; });
}

bool CResourceExplorerView::IsListedCategory(const CTaviDoc& doc, int category)
{
    // The range test comes first, so the name lookup below gets only numbers from 0 to CAT_MAX -
    // 1.
    if (category < 0 || category >= CAT_MAX || category == CAT_LOCATION || category == CAT_SET || category == CAT_CAST)
        return false;
    return !doc.GetCategoryName(category).IsEmpty();
}

EXPLORER_ITEM* CResourceExplorerView::FindCategoryItem(int category) const
{
    // While a rebuild is pending the items may no longer match the document, so none is handed
    // out. NewResource takes the null as a reason to ask for a rebuild.
    if (IsRebuildPending() || !GetRootItem())
        return nullptr;
    for (EXPLORER_ITEM* c = GetRootItem()->first; c; c = c->next)
        if (c->Kind() == EIK_NUMBER && c->payload == category)
            return c;
    return nullptr;
}

CResource* CResourceExplorerView::ResourceOf(EXPLORER_ITEM* item) const
{
    CElement* e = GetItemElement(item);
    // The type is checked before the cast, so categories and scenes give null; ActivateItem and
    // GetItemLevel use that to tell resources from other items.
    return IsPlainResource(e) ? static_cast<CResource*>(e) : nullptr;
}

CResource* CResourceExplorerView::SelectedResource() const { return ResourceOf(GetTreeSelection()); }

// ---- new resources and categories

CString CResourceExplorerView::GetInsertText() const
{
    const int category = GetItemCategory(GetTreeSelection());
    // An empty result is the signal for GetStatusText and AddContextMenuItems to leave the insert
    // entry out; it covers a missing category, a running drag and an unnamed category.
    if (category < 0 || IsDragging())
        return CString();
    const CString name = m_doc->GetCategoryName(category);
    // A category named Props gives: Insert "Props" Resource.
    return name.IsEmpty() ? CString() : "Insert \"" + name + "\" Resource";
}

bool CResourceExplorerView::CanInsertResource() const
{
    EXPLORER_ITEM* sel = GetTreeSelection();
    return sel && sel != GetRootItem() && !IsDragging() && IsListedCategory(*m_doc, GetItemCategory(sel));
}

void CResourceExplorerView::InsertResource()
{
    // Call this only after CanInsertResource has returned true, as the command and the Insert key
    // do: the selection is used below without a null test.
    EXPLORER_ITEM* sel = GetTreeSelection();
    const int category = GetItemCategory(sel);
    // Before the selected resource, or first in a selected category.
    CElement* before = nullptr;
    if (sel->Kind() == EIK_NUMBER) {
        if (ELEMENT_NODE* first = m_doc->GetResourceList().GetNextResourceInCategory(nullptr, category))
            before = first->element;
    } else {
        // With a scene selected this gives null, the same as for an empty category, and the
        // command then gets no resource to insert before.
        before = SelectedResource();
    }
    ELEMENT_NODE* node = m_doc->DoCmdInsertResource(category, nullptr, before);
    if (!node)
        return;
    // The new resource is the current one, so that the selection stays on it.
    m_doc->SetCurrentResource(this, node->element);
    // The insertion may only have queued a rebuild, for instance when NewResource found no
    // category item. Without this flush the lookup below could miss the new resource.
    FlushPendingRefresh(true);
    if (EXPLORER_ITEM* item = LookupItem(node->element)) {
        // Its category open (kept so across the rebuild the new order brings), the item
        // selected, and the selection kept on it by the next refresh.
        ExpandItem(item->parent, true);
        SelectItem(item);
        DeferRefresh(reinterpret_cast<intptr_t>(node->element));
        if (m_window)
            m_window->EnsureVisible(item);
    }
}

void CResourceExplorerView::InsertCategory()
{
    IStoryDialogs* dialogs = CTaviDoc::GetStoryDialogs();
    CString name;
    // Without a dialog provider, or when the dialog returns false, nothing is added.
    if (!dialogs || !dialogs->AskText("New Resource Category", "Enter name of new resource category:", name))
        return;
    // Trimming comes before the empty test, so a name made only of spaces adds no category.
    name.Trim();
    if (!name.IsEmpty())
        m_doc->DoCmdAddRescat(&name);
}

void CResourceExplorerView::SetHideEmpty(bool hide)
{
    // FillChildren reads the flag during the rebuild, so it has to be set before the rebuild is
    // asked for and flushed.
    m_hideEmpty = hide;
    AskRebuild();
    FlushPendingRefresh();
}

bool CResourceExplorerView::OnKey(int key)
{
    // During teardown each key is reported as handled, so it reaches neither the commands nor the
    // base class.
    if (IsDestroying())
        return true;
    // While a label is being edited, Insert, Delete and Escape skip the branches here and go on to
    // the base class.
    if (key == EXK_INSERT && !IsLabelEditActive()) {
        if (CanInsertResource())
            InsertResource();
        else
            ErrorSound();
        return true;
    }
    if (key == EXK_DELETE && !IsLabelEditActive()) {
        // Running the registered command keeps the key and the menu on the same rules for
        // categories, resources and the root.
        RunCommand(ID_EXPLORER_DELETE);
        return true;
    }
    // There is no return here on purpose of control flow: after the current resource is cleared,
    // the base class still gets the Escape.
    if (key == EXK_ESCAPE && !IsLabelEditActive())
        m_doc->SetCurrentResource(this, nullptr);
    return CExplorerView::OnKey(key);
}

// ---- the tree

void CResourceExplorerView::InsertScenes(EXPLORER_ITEM* item, CElement* resource)
{
    // Inside a FillChildren pass for the root or a category the index answers, and a resource
    // missing from it simply has no scenes. At other times, as from NewResource, the script order
    // is walked for this one resource. Both ways give the scenes in script order.
    if (m_scenesOf) {
        if (auto it = m_scenesOf->find(resource); it != m_scenesOf->end())
            for (CElement* scene : it->second)
                InsertElementItem(scene, item, Last, false);
        return;
    }
    for (CElement* e : m_doc->GetScriptOrderList()) {
        // The type test must come before the cast below, since the list can hold other elements.
        if (e->GetType() != ET_SCENE_DETAIL)
            continue;
        const CBreakdownPage* page = m_doc->GetBreakdownPage(static_cast<CMappedElement*>(e)->GetParagraph());
        // A scene without a breakdown page lists no resources and is passed over.
        if (page && page->HasResource(static_cast<const CResource*>(resource)))
            InsertElementItem(e, item, Last, false);
    }
}

void CResourceExplorerView::FillCategory(EXPLORER_ITEM* item, int category)
{
    const CElementList& list = m_doc->GetResourceList();
    // Passing null starts the search and passing the last node continues it, so the items keep the
    // order of the resource list.
    for (ELEMENT_NODE* n = list.GetNextResourceInCategory(nullptr, category); n;
         n = list.GetNextResourceInCategory(n, category))
        if (IsPlainResource(n->element))
            if (EXPLORER_ITEM* child = InsertElementItem(n->element, item, Last, true))
                InsertScenes(child, n->element);
}

void CResourceExplorerView::FillChildren(EXPLORER_ITEM* item)
{
    if (!item)
        return;
    // A single resource needs no index, so InsertScenes walks the script for it. Any other
    // element, such as a scene, gets no children.
    if (item != GetRootItem() && item->Kind() == EIK_ELEMENT) {
        if (CElement* resource = ResourceOf(item))
            InsertScenes(item, resource);
        return;
    }
    if (item != GetRootItem() && item->Kind() != EIK_NUMBER)
        return;
    // One pass over the scenes and one over the resources serve the whole fill.
    std::unordered_map<const CElement*, std::vector<CElement*>> scenes;
    // Maps each resource to its scenes. Walking the script once per resource instead would, with
    // 200 resources and 100 scenes, take 20,000 page checks; here each scene's page is fetched
    // once.
    for (CElement* scene : m_doc->GetScriptOrderList()) {
        if (scene->GetType() != ET_SCENE_DETAIL)
            continue;
        if (const CBreakdownPage* page = m_doc->GetBreakdownPage(static_cast<CMappedElement*>(scene)->GetParagraph()))
            for (CElement* r : page->GetResources())
                if (IsPlainResource(r))
                    scenes[r].push_back(scene);
    }
    // The member points at a local map, so it must be cleared before this method ends. An early
    // return added between here and the reset would leave it dangling.
    m_scenesOf = &scenes;
    if (item->Kind() == EIK_NUMBER) {
        FillCategory(item, int(item->payload));
    } else {
        // One bucket per category, filled in list order. A resource whose category lies outside 0
        // to CAT_MAX - 1 enters no bucket and gets no item.
        std::vector<std::vector<CElement*>> byCategory(CAT_MAX);
        for (CElement* e : m_doc->GetResourceList())
            if (IsPlainResource(e)) {
                const int c = static_cast<CResource*>(e)->GetCategory();
                if (c >= 0 && c < CAT_MAX)
                    byCategory[size_t(c)].push_back(e);
            }
        for (int c = 0; c < CAT_MAX; c++) {
            // A category hidden here for being empty has no item, so the first resource later
            // added to it makes NewResource ask for a rebuild, which brings the category in.
            if (!IsListedCategory(*m_doc, c) || (m_hideEmpty && byCategory[size_t(c)].empty()))
                continue;
            EXPLORER_ITEM* category = InsertCategoryItem(c, item, Last, true);
            if (!category)
                continue;
            for (CElement* e : byCategory[size_t(c)])
                if (EXPLORER_ITEM* child = InsertElementItem(e, category, Last, true))
                    InsertScenes(child, e);
        }
    }
    m_scenesOf = nullptr;
}

int CResourceExplorerView::GetItemLevel(EXPLORER_ITEM* item)
{
    // Categories are level 1, resources level 2 and everything else level 3.
    if (item && item->Kind() == EIK_NUMBER)
        return 1;
    return ResourceOf(item) ? 2 : 3;
}

void CResourceExplorerView::SaveRestoreExpansion(int mode)
{
    CByteArray& flags = m_doc->GetCategoryExpansion();
    // The flags belong to the document and are indexed by category number, so the array is grown
    // before any index is used.
    if (flags.GetSize() < CAT_MAX)
        flags.SetSize(CAT_MAX);
    if (EXPLORER_ITEM* root = GetRootItem())
        for (EXPLORER_ITEM* c = root->first; c; c = c->next) {
            if (c->Kind() != EIK_NUMBER || c->payload < 0 || c->payload >= CAT_MAX)
                continue;
            BYTE& flag = flags[int(c->payload)];
            // Mode 2 stores the state of each category and mode 1 applies it; other modes leave
            // the categories alone. When restoring, an item is touched only if its state differs
            // and it has children to show.
            if (mode == 2)
                flag = c->expanded ? 1 : 0;
            else if (mode == 1 && c->expanded != (flag != 0) && c->HasChildren())
                ExpandItem(c, flag != 0);
        }
    SaveExpansionOfType(m_doc->GetResourceList(), ET_RESOURCE, mode);
}

void CResourceExplorerView::ActivateItem(EXPLORER_ITEM* item)
{
    // Climbs to the nearest resource. For a scene, its resource becomes current first and the base
    // class then activates the scene itself. For a category or the root the climb ends at null and
    // nothing happens.
    EXPLORER_ITEM* owner = item;
    while (owner && !ResourceOf(owner))
        owner = owner->parent;
    if (!owner)
        return;
    m_doc->SetCurrentResource(this, ResourceOf(owner));
    if (owner != item)
        CExplorerView::ActivateItem(item);
}

const void* CResourceExplorerView::GetDefaultElement() { return m_doc->GetCurrentResource(); }

EXPLORER_ITEM* CResourceExplorerView::GetSelectedItem()
{
    // The current resource decides the selection, refined to an item below it that matches the
    // current paragraph; the base class decides when that resource has no item.
    if (EXPLORER_ITEM* item = LookupItem(m_doc->GetCurrentResource()))
        return DescendToCurrentParagraph(item, true);
    return CExplorerView::GetSelectedItem();
}

// ---- drag and drop

bool CResourceExplorerView::CanDrag(EXPLORER_ITEM* item) const { return ResourceOf(item) != nullptr; }

int CResourceExplorerView::Drop(EXPLORER_ITEM* source, EXPLORER_ITEM* target, bool above, bool below, bool test)
{
    (void)above;
    // With test set, the result tells what a drop would do and no command runs. The same path
    // gives the verdict for both uses, so any new condition must stand before the commands.
    CElement* from = GetItemElement(source);
    if (!target || target == GetRootItem() || !IsCategorised(from))
        return EDP_REFUSED;
    // Dropping on a category changes the category of the resource.
    if (target->Kind() == EIK_NUMBER) {
        if (!IsPlainResource(from))
            return EDP_REFUSED;
        if (!test)
            m_doc->DoCmdSetRescat(from, int(target->payload));
        return EDP_ONTO;
    }
    CElement* onto = GetItemElement(target);
    if (!IsCategorised(onto) || !IsPlainResource(from) || !IsPlainResource(onto))
        return EDP_REFUSED;
    // Anything that is not the lower zone counts as above, the middle included, because a resource
    // cannot be dropped into another one. That is why the above flag is not read.
    if (!below) {
        if (!test)
            m_doc->DoCmdRelocateResource(from, onto, true, false);
        return EDP_ABOVE;
    }
    // Below an open resource the drop mark would stand between it and its first scene, which is no
    // place for a resource.
    if (target->expanded && target->HasChildren())
        return EDP_REFUSED;
    if (!test)
        m_doc->DoCmdRelocateResource(from, onto, true, true);
    return EDP_BELOW;
}

// ---- the legend, the menu and the preview

CString CResourceExplorerView::GetStatusText() const
{
    const CString insert = GetInsertText();
    return (insert.IsEmpty() ? CString() : "INS=" + insert) + CExplorerView::GetStatusText();
}

void CResourceExplorerView::AddContextMenuItems(std::vector<EXPLORER_MENU_ITEM>& menu)
{
    const CString insert = GetInsertText();
    if (!insert.IsEmpty())
        menu.push_back({ID_NEW_RESOURCE, insert + "    \tIns"});
    const CElement* e = GetItemElement(GetTreeSelection());
    // Categories carry no element, so they skip the bookmark, properties and add entries.
    if (e && !e->GetName().IsEmpty()) {
        const CString name = QuotedMenuName(e->GetName());
        menu.push_back({0, CString()});
        menu.push_back({ID_BOOKMARK_SCENES, "Bookmark " + name + " Scenes   "});
        menu.push_back({ID_RESOURCE_PROPERTIES, "Properties for " + name + "...   \tShift+F4"});
        const CParagraph* scene = m_doc->GetCurrentScene();
        if (scene && scene->HasSceneRecord()) {
            const CString number = scene->GetSceneRangeText(0, m_doc->IsRevisedDraft());
            const int quantity = m_doc->GetResourceQuantityNearCaret(e->GetName());
            // The number appears only from 2 upwards: a quantity of 3 starts the entry with "Add 3
            // ", while 0 or 1 starts it with "Add ".
            menu.push_back({ID_ADD_RESOURCE_TO_SCENE, (quantity > 1 ? CString::Formatted("Add %d ", quantity) : CString("Add ")) +
                                                          name + " to Scn " + number});
        }
        menu.push_back({0, CString()});
    }
    CExplorerView::AddContextMenuItems(menu);
}

bool CResourceExplorerView::GetPreviewReport(int& kind, int& subtype)
{
    EXPLORER_ITEM* sel = GetTreeSelection();
    if (!sel || sel == GetRootItem()) {
        AfxMessageBox("Please select a resource category and try again.");
        return false;
    }
    if (!CanPreviewReport())
        return false;
    kind = RK_RESOURCE_BREAKDOWN;
    // A negative category, meaning none was found, becomes 0. Both outputs are written only when
    // the method returns true.
    subtype = std::max(0, GetItemCategory(sel));
    return true;
}

// ---- hints

void CResourceExplorerView::NewResource(CElement* resource)
{
    // The caller must have checked that the element is a plain resource, as OnUpdate does, because
    // the cast is unchecked.
    const int category = static_cast<CResource*>(resource)->GetCategory();
    EXPLORER_ITEM* categoryItem = FindCategoryItem(category);
    if (!categoryItem) {
        AskRebuild();
        return;
    }
    // After the nearest earlier resource of the category (or first).
    const CElementList& list = m_doc->GetResourceList();
    EXPLORER_ITEM* after = nullptr;
    // Walks back past other categories and past resources that have no item. With A in category 1,
    // B in category 2 and a new C in category 1, B is skipped and C goes right after A.
    for (ELEMENT_NODE* n = list.GetPrevNode(list.FindNode(resource)); n && !after; n = list.GetPrevNode(n))
        if (IsPlainResource(n->element) && static_cast<CResource*>(n->element)->GetCategory() == category)
            after = LookupItem(n->element);
    // An anchor that still sits under another category cannot fix the position, so the category is
    // marked instead of inserting at a wrong place.
    if (after && after->parent != categoryItem) {
        MarkItem(categoryItem);
        return;
    }
    if (EXPLORER_ITEM* item = InsertElementItem(resource, categoryItem, after ? after : First, true))
        InsertScenes(item, resource);
}

void CResourceExplorerView::OnUpdate(const void* sender, LPARAM hint, void* object)
{
    // The base class sees every hint first, even those that this view then ignores because its
    // tree is not visible.
    CExplorerView::OnUpdate(sender, hint, object);
    if (IsDestroying() || SkipsSubclassHint(sender) || !IsTreeVisible())
        return;
    auto* element = static_cast<CElement*>(object);
    switch (hint) {
    case HINT_RESOURCE_ADDED:
        if (IsPlainResource(element))
            NewResource(element);
        break;
    case HINT_RESOURCE_REMOVED:
        // A removed resource without an item means that the tree and the document have drifted
        // apart, so the tree is rebuilt.
        if (IsPlainResource(element)) {
            if (EXPLORER_ITEM* item = LookupItem(element))
                DeleteItemTree(item);
            else
                AskRebuild();
        }
        break;
    case HINT_PAGE_RESOURCE_ADDED:
    case HINT_PAGE_RESOURCE_REMOVED:
        // The object is the resource, not the scene whose page changed, so the mark goes on the
        // resource's item.
        if (IsPlainResource(element)) {
            if (EXPLORER_ITEM* item = LookupItem(element))
                MarkItem(item);
            SetRefreshFlags(ERF_OVERLAYS);
        }
        break;
    case HINT_RESOURCE_CATEGORY:
        // Handled as a removal and a fresh insertion. NewResource reads the category from the
        // resource, so the new value must be set before the hint is sent.
        if (IsPlainResource(element)) {
            if (EXPLORER_ITEM* item = LookupItem(element))
                DeleteItemTree(item);
            NewResource(element);
        }
        break;
    // A name given or cleared changes what IsListedCategory answers, so the top level itself may
    // gain or lose an item.
    case HINT_CATEGORY_NAME:
    case HINT_DEFERRED_RESOURCE_ORDER: AskRebuild(); break;
    case HINT_CURRENT_PARAGRAPH:
    case HINT_CURRENT_RESOURCE: DeferRefresh(NoElement); break;
    default: break;
    }
}
