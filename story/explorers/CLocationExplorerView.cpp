#include "story/explorers/CLocationExplorerView.h"

#include "content/CMappedElement.h"
#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"
#include "production/CLocationResource.h"
#include "production/ResourceCategories.h"
#include "resources/CommandIds.h"
#include "story/explorers/IExplorerWindow.h"

#include <algorithm>

namespace {

bool IsLocation(const CElement* e) { return e && e->GetType() == ET_LOCATION; }
bool IsSet(const CElement* e) { return e && e->GetType() == ET_SET; }
bool IsPlace(const CElement* e) { return IsLocation(e) || IsSet(e); }

CLocationResource* Place(CElement* e) { return IsPlace(e) ? static_cast<CLocationResource*>(e) : nullptr; }
const CLocationResource* Place(const CElement* e) { return IsPlace(e) ? static_cast<const CLocationResource*>(e) : nullptr; }

// The deepest the explorer follows a chain of locations (loops are broken when a file is
// read; this only bounds the walk).
constexpr int kMaxDepth = 256;

} // namespace

CLocationExplorerView::CLocationExplorerView(CTaviDoc* doc) : CExplorerView(doc)
{
    m_paneId = 1819;
    m_helpContext = 3;
    m_reportSubtype = 4;
    m_rootCaption = "Locations & Sets";
    AddCommand(ID_NEW_LOCATION, [this] { InsertLocation(); });
    AddCommand(ID_SORT_EXPLORER, [this] {
        const CElementList& list = m_doc->GetResourceList();
        const bool any = list.CountOfCategory(CAT_LOCATION) + list.CountOfCategory(CAT_SET) > 0;
        m_doc->DoCmdSortLocations(any ? CTaviDoc::AskSortOrder() : CElementList::SORT_BY_NAME);
    });
    AddCommand(
        ID_RESOURCE_PROPERTIES,
        [this] {
            ActivateItem(GetTreeSelection());
            m_doc->OpenPropertySheet(ET_LOCATION, false);
        },
        [this](EXPLORER_CMD_UI& ui) { ui.check = m_doc->IsPropertySheetChecked(ET_LOCATION) ? 1 : 0; });
    AddCommand(ID_AUTO_LOCATIONS, [this] { m_doc->DoCmdAutoLocations(); });
    AddCommand(ID_DELETE_ALL_LOCATIONS, [this] { m_doc->DoCmdDeleteAllLocations(); });
}

CElement* CLocationExplorerView::SelectedPlace() const
{
    CElement* e = GetItemElement(GetTreeSelection());
    return IsPlace(e) ? e : nullptr;
}

bool CLocationExplorerView::CanInsertLocation() const
{
    EXPLORER_ITEM* sel = GetTreeSelection();
    return !IsDragging() && (!sel || sel == GetRootItem() || SelectedPlace());
}

void CLocationExplorerView::InsertLocation()
{
    // Next to the selected place, taking its parent.
    if (ELEMENT_NODE* node = m_doc->DoCmdInsertResource(CAT_LOCATION, nullptr, SelectedPlace()))
        EditNewItem(node->element);
}

bool CLocationExplorerView::OnKey(int key)
{
    if (IsDestroying())
        return true;
    if (key == EXK_INSERT && !IsLabelEditActive()) {
        if (CanInsertLocation())
            InsertLocation();
        else
            ErrorSound();
        return true;
    }
    if (key == EXK_ESCAPE && !IsLabelEditActive())
        m_doc->SetCurrentLocation(this, nullptr);
    return CExplorerView::OnKey(key);
}

// ---- the tree

void CLocationExplorerView::CollectPlaces(PLACES& places) const
{
    for (CElement* e : m_doc->GetResourceList())
        if (const CLocationResource* place = Place(e))
            (IsLocation(e) ? places.locations : places.sets)[place->GetParent()].push_back(e);
}

void CLocationExplorerView::FillPlace(EXPLORER_ITEM* item, CElement* parent, const PLACES& places, int depth)
{
    if (depth > kMaxDepth)
        return;
    if (auto it = places.locations.find(parent); it != places.locations.end())
        for (CElement* location : it->second)
            if (EXPLORER_ITEM* child = InsertElementItem(location, item, Last, true))
                FillPlace(child, location, places, depth + 1);
    if (auto it = places.sets.find(parent); it != places.sets.end())
        for (CElement* set : it->second)
            if (EXPLORER_ITEM* child = InsertElementItem(set, item, Last, true))
                InsertResourceScenes(child, set);
}

void CLocationExplorerView::InsertResourceScenes(EXPLORER_ITEM* item, CElement* resource)
{
    const bool set = IsSet(resource);
    auto insert = [&](CElement* scene) {
        InsertElementItem(scene, item, Last, set);
        if (set)
            InsertParagraphChildren(scene);
    };
    if (m_scenesOfSet && set) {
        if (auto it = m_scenesOfSet->find(resource); it != m_scenesOfSet->end())
            for (CElement* scene : it->second)
                insert(scene);
        return;
    }
    for (CElement* e : m_doc->GetScriptOrderList()) {
        if (e->GetType() != ET_SCENE_DETAIL)
            continue;
        const CBreakdownPage* page = m_doc->GetBreakdownPage(static_cast<CMappedElement*>(e)->GetParagraph());
        if (page && page->HasResource(static_cast<const CResource*>(resource)))
            insert(e);
    }
}

void CLocationExplorerView::FillChildren(EXPLORER_ITEM* item)
{
    if (!item)
        return;
    CElement* e = item == GetRootItem() ? nullptr : GetItemElement(item);
    if (item != GetRootItem() && !IsPlace(e))
        return;
    if (IsSet(e)) {
        InsertResourceScenes(item, e);
        return;
    }
    // One pass over the scenes and one over the places serve the whole fill.
    std::unordered_map<const CElement*, std::vector<CElement*>> scenes;
    for (CElement* scene : m_doc->GetScriptOrderList()) {
        if (scene->GetType() != ET_SCENE_DETAIL)
            continue;
        if (const CBreakdownPage* page = m_doc->GetBreakdownPage(static_cast<CMappedElement*>(scene)->GetParagraph()))
            for (CElement* r : page->GetResources())
                if (IsSet(r))
                    scenes[r].push_back(scene);
    }
    PLACES places;
    CollectPlaces(places);
    m_scenesOfSet = &scenes;
    FillPlace(item, e, places, 0);
    m_scenesOfSet = nullptr;
}

int CLocationExplorerView::GetItemLevel(EXPLORER_ITEM* item)
{
    const CElement* e = GetItemElement(item);
    if (IsLocation(e))
        return Place(e)->GetDepth() + 1;
    if (IsSet(e))
        return Place(e)->GetDepth() + m_depth + 1;
    return 100;
}

void CLocationExplorerView::ExpandToLevel(int level)
{
    int deepest = 0;
    for (CElement* e : m_doc->GetResourceList())
        if (IsLocation(e))
            deepest = std::max(deepest, Place(e)->GetDepth());
    m_depth = deepest + 1;
    CExplorerView::ExpandToLevel(level);
}

void CLocationExplorerView::SaveRestoreExpansion(int mode)
{
    CElementList& resources = m_doc->GetResourceList();
    SaveExpansionOfType(resources, ET_LOCATION, mode);
    SaveExpansionOfType(resources, ET_SET, mode);
    // The story elements' own list, so that the scene items here and in the Scenes tab
    // (which keeps the script-order nodes) are expanded each on their own.
    SaveExpansionOfType(m_doc->GetOutlineElementList(), ET_SCENE_DETAIL, mode);
}

const void* CLocationExplorerView::GetDefaultElement()
{
    if (CElement* scene = m_doc->GetSceneDetail())
        return scene;
    if (CElement* set = m_doc->GetSceneSet(m_doc->GetCurrentScene()))
        return set;
    return m_doc->GetCurrentLocation();
}

EXPLORER_ITEM* CLocationExplorerView::GetSelectedItem()
{
    if (EXPLORER_ITEM* set = LookupItem(m_doc->GetSceneSet(m_doc->GetCurrentScene())))
        return DescendToCurrentParagraph(set, true);
    if (EXPLORER_ITEM* location = LookupItem(m_doc->GetCurrentLocation()))
        return location;
    return CExplorerView::GetSelectedItem();
}

// ---- drag and drop

bool CLocationExplorerView::CanDrag(EXPLORER_ITEM* item) const
{
    const CElement* e = GetItemElement(item);
    return e && e->HasFlag(ELF_RESOURCE);
}

int CLocationExplorerView::Drop(EXPLORER_ITEM* source, EXPLORER_ITEM* target, bool above, bool below, bool test)
{
    CElement* from = GetItemElement(source);
    if (!IsPlace(from) || !target)
        return EDP_REFUSED;
    if (target == GetRootItem()) {
        if (!test)
            m_doc->DoCmdSetParentLocation(from, nullptr, m_doc->GetCurrentScene());
        return EDP_ONTO;
    }
    CElement* onto = GetItemElement(target);
    const bool expanded = target->expanded && target->HasChildren();
    if (IsLocation(from)) {
        if (!IsLocation(onto) || Place(from)->Contains(Place(onto)))
            return EDP_REFUSED;
        if (above) {
            if (!test)
                m_doc->DoCmdRelocateResource(from, onto, true, false);
            return EDP_ABOVE;
        }
        if (below) {
            if (expanded)
                return EDP_REFUSED;
            if (!test)
                m_doc->DoCmdRelocateResource(from, onto, true, true);
            return EDP_BELOW;
        }
        if (!test)
            m_doc->DoCmdSetParentLocation(from, onto, m_doc->GetCurrentScene());
        return EDP_ONTO;
    }
    if (IsSet(onto)) {
        if (below) {
            if (expanded)
                return EDP_REFUSED;
            if (!test)
                m_doc->DoCmdRelocateResource(from, onto, true, true);
            return EDP_BELOW;
        }
        if (!test)
            m_doc->DoCmdRelocateResource(from, onto, true, false);
        return EDP_ABOVE;
    }
    if (IsLocation(onto)) {
        if (!test)
            m_doc->DoCmdSetParentLocation(from, onto, m_doc->GetCurrentScene());
        return EDP_ONTO;
    }
    return EDP_REFUSED;
}

// ---- the legend and the menu

CString CLocationExplorerView::GetStatusText() const
{
    return (CanInsertLocation() ? CString("INS=Insert Location") : CString()) + CExplorerView::GetStatusText();
}

void CLocationExplorerView::AddContextMenuItems(std::vector<EXPLORER_MENU_ITEM>& menu)
{
    if (CanInsertLocation())
        menu.push_back({ID_NEW_LOCATION, "Insert Location    \tIns"});
    if (SelectedPlace()) {
        menu.push_back({0, CString()});
        menu.push_back({ID_BOOKMARK_SCENES, "Bookmark Scenes   "});
        menu.push_back({ID_RESOURCE_PROPERTIES, "Properties...   \tShift+F4"});
    }
    CExplorerView::AddContextMenuItems(menu);
}

// ---- hints

void CLocationExplorerView::NewPlace(CElement* place)
{
    const CLocationResource* location = Place(place);
    CElement* parent = location->GetParent();
    EXPLORER_ITEM* parentItem = parent ? LookupItem(parent) : GetRootItem();
    if (!parentItem || (IsSet(place) && place->GetListRefs() <= 1)) {
        SetRefreshFlags(ERF_REBUILD | ERF_REFILL);
        return;
    }
    // The previous place of its kind with the same parent (a set follows the locations).
    CElementList& list = m_doc->GetResourceList();
    EXPLORER_ITEM* after = nullptr;
    for (ELEMENT_NODE* n = list.GetPrevNode(list.FindNode(place)); n && !after; n = list.GetPrevNode(n))
        if (n->element->GetType() == place->GetType() && Place(n->element)->GetParent() == parent)
            after = LookupItem(n->element);
    if (!after && IsSet(place))
        for (EXPLORER_ITEM* child = parentItem->last; child && !after; child = child->prev)
            if (IsLocation(GetItemElement(child)))
                after = child;
    if (after && after->parent != parentItem) {
        MarkItem(parentItem);
        return;
    }
    EXPLORER_ITEM* item = InsertElementItem(place, parentItem, after ? after : First, true);
    if (!item)
        return;
    if (IsSet(place))
        InsertResourceScenes(item, place);
    else
        MarkItem(item);
    SetRefreshFlags(ERF_BOLD);
}

void CLocationExplorerView::RefillSetScenes(CElement* set)
{
    EXPLORER_ITEM* item = LookupItem(set);
    if (!item) {
        SetRefreshFlags(ERF_REBUILD | ERF_REFILL);
        return;
    }
    DeleteChildren(item);
    InsertResourceScenes(item, set);
    SetRefreshFlags(ERF_OVERLAYS);
}

void CLocationExplorerView::OnUpdate(const void* sender, LPARAM hint, void* object)
{
    CExplorerView::OnUpdate(sender, hint, object);
    if (IsDestroying() || SkipsSubclassHint(sender) || !IsTreeVisible())
        return;
    auto* element = static_cast<CElement*>(object);
    switch (hint) {
    case HINT_PARA_REMOVING:
    case HINT_PARA_TYPE_CHANGING:
        // A scene header that goes takes its scene's items with it.
        if (auto* para = static_cast<CParagraph*>(object); para && para->GetType() == PT_SCENE)
            if (CElement* scene = m_doc->GetParaElement(para))
                if (EXPLORER_ITEM* item = LookupItem(scene))
                    DeleteItemTree(item);
        break;
    case HINT_RESOURCE_ADDED:
        if (IsPlace(element))
            NewPlace(element);
        break;
    case HINT_RESOURCE_REMOVED:
        if (IsPlace(element)) {
            EXPLORER_ITEM* item = LookupItem(element);
            if (item && (IsSet(element) || !item->HasChildren()))
                DeleteItemTree(item);
            else
                SetRefreshFlags(ERF_REBUILD | ERF_REFILL);
        }
        break;
    case HINT_PAGE_RESOURCE_ADDED:
        if (IsSet(element))
            RefillSetScenes(element);
        break;
    case HINT_PAGE_RESOURCE_REMOVED:
        if (IsSet(element)) {
            if (element->GetListRefs() > 1)
                RefillSetScenes(element);
            else
                SetRefreshFlags(ERF_REBUILD | ERF_REFILL);
        }
        break;
    case HINT_PARENT_LOCATION:
        if (IsPlace(element))
            MoveUnderOwner(element, Place(element)->GetParent());
        break;
    case HINT_DEFERRED_RESOURCE_ORDER: SetRefreshFlags(ERF_REBUILD | ERF_REFILL); break;
    case HINT_CURRENT_PARAGRAPH:
    case HINT_CURRENT_LOCATION: DeferRefresh(NoElement); break;
    default: break;
    }
}
