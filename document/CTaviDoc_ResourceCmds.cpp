// The element edit commands of the breakdown: resources, categories, day-out-of-days
// settings, availability windows, scheduling priority, resource order and the resources
// of a scene. Each checks its request first (error sound or message, no group), then
// opens one undo group, changes the model only through the primitives and drops the
// group when nothing was recorded. Messages naming the user's resources are built by
// concatenation, never with user text as a format.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "platform/base/AfxMessageBox.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"

namespace {

// Edits the resource list, the category table and the resources held by breakdown pages. Commands
// look their subject up in the document's own lists before touching it, so a stale pointer or a
// foreign element is refused. Steps that belong together run between LockSelection and
// UnlockSelection, and an early return between them must unlock too. Resources refer to their
// category by index, so category slots are emptied and reused rather than shifted.
const CString kQuote = "\"";

bool IsPlace(const CElement* e) { return e && (e->GetType() == ET_LOCATION || e->GetType() == ET_SET); }

// The class has to match the category, because the commands below test GetType and then cast to
// the location or character class.
CResource* MakeResource(int category)
{
    switch (category) {
    case CAT_LOCATION: return new CLocationResource();
    case CAT_SET: return new CSetResource();
    case CAT_CAST: return new CCharacterResource();
    default: return new CResource(category);
    }
}

} // namespace

// ---- resources

ELEMENT_NODE* CTaviDoc::DoCmdInsertResource(int category, const CString* name, CElement* before)
{
    TraceCommand("Add Resource");
    // Sets live and die with the scene headings that name them.
    if (category == CAT_SET || category < 0 || category >= CAT_MAX) {
        PlayWaveSound(SOUND_ERROR);
        return nullptr;
    }
    CString given;
    if (name) {
        given = *name;
        if (category == CAT_CAST)
            given.MakeUpper(); // cast names are capitals, as their cues are
        // From here name points at the local copy, so the checks and SetName see the capitals
        // while the caller's string stays as it was.
        name = &given;
    }
    // Both checks are skipped when no name is given. ValidateResourceName signals a refusal with a
    // nonzero result, the reverse of CheckResourceName.
    if (name && (!CheckResourceName(category, *name) || ValidateResourceName(*name, nullptr, -1, true)))
        return nullptr;
    // An element that is not in the list gives a null position, the same as passing no element.
    ELEMENT_NODE* at = before ? m_resources.FindNode(before) : nullptr;
    UndoAddHeadAtPara(UG_ADD_RESOURCE, m_curScene);
    LockSelection();
    CResource* resource = MakeResource(category);
    // A resource is never nameless: without a name it is the first free untitled one.
    resource->SetName(EF_NAME, name ? *name : MakeUntitledResourceName(category));
    ELEMENT_NODE* node = InsertResourceNode(resource, at);
    node->wordValue |= 0x01; // made by the user
    // A location inserted before another place becomes its sibling: it takes the same parent, not
    // the place itself as parent.
    if (category == CAT_LOCATION && IsPlace(before))
        SetLocationParent(static_cast<CLocationResource*>(resource), static_cast<CLocationResource*>(before)->GetParent());
    UnlockSelection();
    SetCurrentResourceElement(nullptr, resource);
    return node;
}

bool CTaviDoc::DoCmdDeleteResource(CElement* element)
{
    TraceCommand("Remove Resource");
    // The flag is tested before the cast, so an element that is not a resource ends up as null and
    // is refused with the null case.
    auto* resource = element && element->HasFlag(ELF_RESOURCE) ? static_cast<CResource*>(element) : nullptr;
    if (!resource) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    // The resource list accounts for one reference, so the rest are uses elsewhere: 4 references
    // to a location are reported as 3 child items.
    const int refs = int(resource->GetListRefs());
    // A set that is still referenced beyond the list is refused without a question.
    if (resource->GetType() == ET_SET && refs > 1) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    ELEMENT_NODE* node = m_resources.FindNode(resource);
    if (!node) {
        switch (resource->GetCategory()) {
        case CAT_CAST: AfxMessageBox("No such character exists"); break;
        case CAT_LOCATION: AfxMessageBox("No such location exists"); break;
        case CAT_SET: AfxMessageBox("No such set exists"); break;
        default: AfxMessageBox("No such resource exists"); break;
        }
        return false;
    }
    if (refs > 1) {
        CString question;
        if (resource->GetType() == ET_LOCATION) {
            question = CString::Formatted("That location contains %d child item(s).  Delete anyway?", refs - 1);
        } else if (resource->GetType() == ET_CHARACTER) {
            // Dialogue blocks the deletion outright; being assigned to scenes merely leads to a
            // question.
            if (AnyCueNames(static_cast<CCharacterResource*>(resource))) {
                AfxMessageBox("The character can't be deleted because the character has dialogue in one or more scenes.");
                return false;
            }
            // For a character the pages are counted directly instead of relying on refs. If no
            // page holds it, the question stays empty and the deletion goes ahead unasked.
            int pages = 0;
            for (CElement* e : m_breakdownPages)
                pages += static_cast<CBreakdownPage*>(e)->GetResources().FindNode(resource) != nullptr;
            if (pages > 0)
                question = CString::Formatted("That character is assigned to %d scene(s).  Delete anyway?", pages);
        } else {
            question = CString::Formatted("That resource has been assigned to %d scene(s).  Delete anyway?", refs - 1);
        }
        if (!question.IsEmpty() && AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    // What to select once it is gone.
    CElement* next = nullptr;
    // The next selection is worked out before anything is removed, while parent links and the list
    // node are still intact. A place yields its parent or, at top level, its first child; a
    // character yields the next cast member; a plain resource yields nothing.
    if (IsPlace(resource)) {
        next = static_cast<CLocationResource*>(resource)->GetParent();
        for (CElement* e : m_resources)
            if (!next && IsPlace(e) && static_cast<CLocationResource*>(e)->GetParent() == resource)
                next = e;
    } else if (resource->GetType() == ET_CHARACTER) {
        if (ELEMENT_NODE* n = m_resources.GetNextCastMember(node))
            next = n->element;
    }
    // The group is opened after the question, so answering no leaves the undo history alone.
    UndoAddHeadAtPara(UG_REMOVE_RESOURCE, m_curScene);
    LockSelection();
    resource->AddUndoRef(); // alive until the end of the command
    if (IsPlace(resource)) {
        auto* place = static_cast<CLocationResource*>(resource);
        // Children move up to the place's own parent, which must happen before the place is
        // detached, or that parent would be lost. If A contains B and B contains C, deleting B
        // leaves C under A.
        for (CElement* e : m_resources)
            if (IsPlace(e) && static_cast<CLocationResource*>(e)->GetParent() == place)
                SetLocationParent(static_cast<CLocationResource*>(e), place->GetParent());
        SetLocationParent(place, nullptr);
    } else {
        for (CElement* u : m_units)
            for (CElement* e : static_cast<CUnit*>(u)->GetSchedule()) {
                // A schedule holds other kinds of element too, so the type is tested before the
                // cast.
                if (e->GetType() != ET_BREAKDOWN_PAGE)
                    continue;
                auto* page = static_cast<CBreakdownPage*>(e);
                if (ELEMENT_NODE* n = page->GetResources().FindNode(resource)) {
                    // The quantity is cleared while the node is still on the page, since the
                    // removal that follows takes the node away.
                    SetPageQuantity(page, n, 0);
                    RemovePageResource(page, n);
                }
            }
    }
    RemoveResourceNode(m_resources.FindNode(resource));
    UnlockSelection();
    // The command's own hold is released before the check for remaining references; otherwise that
    // hold itself would keep the resource from being freed. An undo entry that still refers to it
    // keeps it alive.
    resource->RemoveUndoRef();
    CElement::DeleteIfUnreferenced(resource);
    if (next)
        SetCurrentResourceElement(nullptr, next);
    return true;
}

bool CTaviDoc::DoCmdSetRescat(CElement* element, int category)
{
    TraceCommand("Resource Category Assignment");
    // The exact type is required: locations, sets and characters have classes of their own, which
    // a change of category would not convert.
    if (!element || element->GetType() != ET_RESOURCE || !m_resources.FindNode(element)) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    auto* resource = static_cast<CResource*>(element);
    // Plain resources take the categories that are neither places nor cast.
    if (resource->GetCategory() == category || category < 0 || category >= CAT_MAX || category == CAT_LOCATION ||
        category == CAT_SET || category == CAT_CAST)
        return false;
    UndoAddHead(UG_CATEGORY_ASSIGNMENT, -1, -1);
    SetResourceCategory(resource, category);
    return true;
}

// ---- categories

bool CTaviDoc::DoCmdRenameRescat(int index, const CString& name)
{
    TraceCommand("Rename Resource Category");
    if (name.IsEmpty() || index >= CAT_MAX || index < 0 || index >= m_categories.GetSize())
        return false;
    // Indexes below CAT_PREDEFINED have fixed meanings in code, such as the cast and place
    // categories, so their names are locked.
    if (index < CAT_PREDEFINED) {
        AfxMessageBox("The predefined resource categories can't be renamed");
        return false;
    }
    // Setting the name it already has would record an undo step with no effect.
    if (m_categories[index] == name)
        return false;
    UndoAddHead(UG_RENAME_CATEGORY, -1, -1);
    SetCategoryName(index, name);
    return true;
}

// Returns the index of the new category, or -1 when the name is taken or the table is full. A null
// or empty name gets a generated one.
int CTaviDoc::DoCmdAddRescat(const CString* name)
{
    TraceCommand("Add Resource Category");
    if (name && FindCategoryIndex(*name) >= 0) {
        AfxMessageBox("That resource category already exists");
        return -1;
    }
    int slot = -1;
    // The first emptied slot past the predefined ones is reused, so repeated adding and removing
    // does not use up the table. With none free, the slot is one past the end.
    for (int i = CAT_PREDEFINED; i < m_categories.GetSize() && slot < 0; i++)
        if (m_categories[i].IsEmpty())
            slot = i;
    if (slot < 0)
        slot = m_categories.GetSize();
    if (slot >= CAT_MAX) {
        PlayWaveSound(SOUND_ERROR);
        return -1;
    }
    CString text = name ? *name : CString();
    // Runs just when the text is empty and takes the first unused number: if 1 and 2 exist, the
    // name ends in 3.
    for (int n = 1; text.IsEmpty(); n++) {
        const CString candidate = CString::Formatted("untitled resource category %d", n);
        if (FindCategoryIndex(candidate) < 0)
            text = candidate;
    }
    UndoAddHead(UG_ADD_CATEGORY, -1, -1);
    SetCategoryName(slot, text);
    return slot;
}

bool CTaviDoc::DoCmdRemoveRescat(int index)
{
    TraceCommand("Remove Resource Category");
    if (index < 0) {
        AfxMessageBox("Resource category not found");
        return false;
    }
    if (index < CAT_PREDEFINED) {
        AfxMessageBox("The predefined resource categories can't be removed");
        return false;
    }
    // A slot with an empty name counts as already removed.
    if (index >= CAT_MAX || index >= m_categories.GetSize() || m_categories[index].IsEmpty())
        return false;
    // Resources store the index, so emptying an occupied slot would leave them without a category
    // name and hand them to whichever category reuses the slot.
    if (const int held = m_resources.CountOfCategory(index)) {
        AfxMessageBox(
            CString::Formatted("That category can't be removed because it contains %d resource(s).", held));
        return false;
    }
    UndoAddHead(UG_REMOVE_CATEGORY, -1, -1);
    // The slot is blanked rather than erased, because erasing would shift the later indexes that
    // resources hold.
    SetCategoryName(index, CString());
    return true;
}

// ---- day-out-of-days settings, priority and availability

namespace {

// Gives null both for an element that is not a resource and for a resource that is not in the
// list, so callers need a single test.
CResource* ListedResource(const CElementList& list, CElement* element)
{
    return element && element->HasFlag(ELF_RESOURCE) && list.FindNode(element) ? static_cast<CResource*>(element)
                                                                               : nullptr;
}

} // namespace

// Shared body of the setting commands. The member pointer is used to read the current value, while
// the change goes through the set primitive so that it can be undone. An unchanged value returns
// false without opening a group.
bool CTaviDoc::DoCmdSetResourceSetting(CElement* element, BYTE group, int RESOURCE_INFO::* field, int value,
                                       void (CTaviDoc::*set)(CResource*, int), bool policy)
{
    CResource* resource = ListedResource(m_resources, element);
    if (!resource) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    if (resource->Info().*field == value)
        return false;
    UndoAddHead(group, -1, -1);
    (this->*set)(resource, value);
    // The day-out-of-days data is refreshed after the new value is stored, for settings that shape
    // it. Priority does not, so its command passes false.
    if (policy)
        resource->RefreshDoods();
    return true;
}

bool CTaviDoc::DoCmdSetDropOrHold(CElement* resource, int mode)
{
    TraceCommand("Drop/Hold Toggle");
    return DoCmdSetResourceSetting(resource, UG_DROP_HOLD_TOGGLE, &RESOURCE_INFO::doodMode, mode, &CTaviDoc::SetDoodMode,
                                   true);
}

bool CTaviDoc::DoCmdSetMaxPickUps(CElement* resource, int count)
{
    TraceCommand("Max Pickups Edit");
    // Counts below 1 become 1 before the comparison, so entering 0 when 1 is stored is no change
    // and adds no undo step.
    return DoCmdSetResourceSetting(resource, UG_MAX_PICKUPS_EDIT, &RESOURCE_INFO::maxDrops, count > 0 ? count : 1,
                                   &CTaviDoc::SetMaxPickUps, true);
}

bool CTaviDoc::DoCmdSetMinDropDays(CElement* resource, int days)
{
    TraceCommand("Min Drop Edit");
    return DoCmdSetResourceSetting(resource, UG_MIN_DROP_EDIT, &RESOURCE_INFO::minDropDays, days > 0 ? days : 1,
                                   &CTaviDoc::SetMinDropDays, true);
}

bool CTaviDoc::DoCmdSetSchedulingPriority(CElement* resource, int priority)
{
    TraceCommand("Scheduling Priority Edit");
    return DoCmdSetResourceSetting(resource, UG_PRIORITY_EDIT, &RESOURCE_INFO::priority, priority,
                                   &CTaviDoc::SetSchedulingPriority, false);
}

bool CTaviDoc::DoCmdAddAvailabilityWin(CElement* element, const COleDateTime& from, const COleDateTime& to)
{
    TraceCommand("Add Availability Window");
    CResource* resource = ListedResource(m_resources, element);
    if (!resource) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    // Days are compared, and equal ones pass, so a window of a single day is allowed.
    if (GetDayNumber(to) < GetDayNumber(from)) {
        AfxMessageBox(kQuote + "From" + kQuote + " date must precede " + kQuote + "To" + kQuote + " date.");
        return false;
    }
    if (resource->HasAvailabilityWindow(from, to)) {
        AfxMessageBox("Identical window already present in list.");
        return false;
    }
    UndoAddHead(UG_ADD_AVAILABILITY, -1, -1);
    // The window is allocated here and handed over with the call; the remove command below deletes
    // what it gets back.
    AddResourceWindow(resource, new DATEWIN{from, to}, -1);
    return true;
}

bool CTaviDoc::DoCmdRemoveAvailabilityWin(CElement* element, const DATEWIN* window)
{
    TraceCommand("Remove Availability Window");
    CResource* resource = ListedResource(m_resources, element);
    bool ours = false;
    // Windows are matched by address, not by dates, so the caller must pass a pointer obtained
    // from this resource; a copy with equal dates is refused. With no resource the loop does not
    // run, and the same error covers both cases.
    for (int i = 0; resource && i < resource->GetWindowCount(); i++)
        ours = ours || resource->GetWindow(i) == window;
    if (!ours) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    UndoAddHead(UG_REMOVE_AVAILABILITY, -1, -1);
    delete RemoveResourceWindow(resource, window); // null while the entry keeps it
    return true;
}

// ---- order

bool CTaviDoc::DoCmdRelocateResource(CElement* element, CElement* target, bool adopt, bool after)
{
    TraceCommand("Resource Drag/Drop");
    ELEMENT_NODE* node = element ? m_resources.FindNode(element) : nullptr;
    ELEMENT_NODE* targetNode = target ? m_resources.FindNode(target) : nullptr;
    if (!node || !targetNode) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    auto* resource = static_cast<CResource*>(element);
    UndoAddHead(UG_RESOURCE_DRAG_DROP, -1, -1);
    LockSelection();
    // Adopting makes the dragged resource fit its new neighbours: a plain resource takes the
    // target's category, a place takes the target's parent.
    if (adopt) {
        if (resource->GetType() == ET_RESOURCE && target->HasFlag(ELF_RESOURCE))
            SetResourceCategory(resource, static_cast<CResource*>(target)->GetCategory());
        else if (IsPlace(resource) && IsPlace(target)) {
            CLocationResource* parent = static_cast<CLocationResource*>(target)->GetParent();
            auto* place = static_cast<CLocationResource*>(resource);
            // Prevents a loop in the place tree. If A contains B, and A is dropped on C whose
            // parent is B, taking B as parent would put A inside itself, so A keeps its old
            // parent. A target without a parent moves the place to the top level.
            if (!parent || (parent != place && !place->Contains(parent)))
                SetLocationParent(place, parent);
        }
    }
    ELEMENT_NODE* insertAt = after ? m_resources.GetNextNode(targetNode) : targetNode;
    // Skips a move that would not change the order: with X directly before Y among resources of
    // one type, dropping X before Y does nothing.
    if (insertAt != node && insertAt != m_resources.GetNextOfType(node, resource->GetType())) {
        // The flags are read before the node is removed and are then put on the new node; the undo
        // reference keeps the resource alive while it is in no list.
        const WORD flags = node->wordValue;
        resource->AddUndoRef();
        RemoveResourceNode(node);
        ELEMENT_NODE* moved = InsertResourceNode(resource, insertAt);
        moved->wordValue = WORD(flags | 0x01);
        resource->RemoveUndoRef();
    }
    UnlockSelection();
    // The group was opened before it was known whether anything would change. The command still
    // returns true for a drop that changes nothing.
    UndoRemoveLastGroup(0);
    return true;
}

// ---- the resources of a scene

bool CTaviDoc::DoCmdAddSceneResource(int category, const CString& text, int quantity)
{
    TraceCommand("Add Resource");
    CString name = text;
    name.Trim();
    if (name.IsEmpty())
        return false;
    // Cast members carry no quantity, and other resources get at least 1: -2 becomes 1, while 5
    // stays 5.
    quantity = category == CAT_CAST ? 0 : quantity <= 0 ? 1 : quantity;
    auto* page = static_cast<CBreakdownPage*>(m_curPage);
    if (!page || !m_breakdownPages.FindNode(page))
        return false;
    if (category == CAT_SET || category == CAT_CAST)
        name.MakeUpper();
    if (!CheckResourceName(category, name))
        return false;
    // A name may belong to one category at a time, ignoring case: "Ladder" in one blocks "LADDER"
    // in another. A match in the same category is not an error, as that resource is reused below.
    for (CElement* e : m_resources) {
        auto* other = static_cast<CResource*>(e);
        if (other->GetCategory() != category && other->GetName().CompareNoCase(name) == 0) {
            AfxMessageBox("A resource by that name already exists under the category " + kQuote +
                          GetCategoryName(other->GetCategory()) + kQuote);
            return false;
        }
    }
    UndoAddHeadAtPara(UG_ADD_RESOURCE, m_curScene);
    LockSelection();
    // An existing resource is shared between scenes; one is made just when the category has none
    // by this name.
    ELEMENT_NODE* listed = FindResource(category, name) ? m_resources.FindNode(FindResource(category, name)) : nullptr;
    if (!listed) {
        CResource* made = MakeResource(category);
        made->SetName(EF_NAME, name);
        listed = InsertResourceNode(made, nullptr);
        listed->wordValue |= 0x01; // made by the user
    }
    CElement* resource = listed->element;
    // A resource made a moment ago cannot be on the page yet, so this refusal concerns an existing
    // one and nothing has been changed when the group is dropped.
    if (page->GetResources().FindNode(resource)) {
        UnlockSelection();
        AfxMessageBox("That resource is already present in the scene");
        UndoRemoveLastGroup(1);
        return false;
    }
    ELEMENT_NODE* node = AddPageResource(page, resource);
    SetPageFlags(page, node, 0x01);
    SetPageQuantity(page, node, category == CAT_CAST ? 0 : 1);
    if (quantity > 1)
        SetPageQuantity(page, node, DWORD(quantity));
    UnlockSelection();
    SetCurrentResourceElement(nullptr, resource);
    return true;
}

bool CTaviDoc::DoCmdRemoveSceneResource(int category, const CString& name, CBreakdownPage* page)
{
    TraceCommand("Remove Resource");
    // A null page stands for the current one, and the list check that follows covers both.
    if (!page)
        page = static_cast<CBreakdownPage*>(m_curPage);
    if (name.IsEmpty() || !page || !m_breakdownPages.FindNode(page))
        return false;
    ELEMENT_NODE* node = FindPageResource(page, category, name);
    if (!node)
        return false;
    // The walk starts after the page's own paragraph and stops at the first one of outline level 2
    // or higher. Cues with a bracketed extension are passed over, so a character with no other
    // cues in the scene can still be removed.
    if (node->element->GetType() == ET_CHARACTER) {
        // A speaking part is counted from the scene's cues, not entered by hand.
        for (const CParagraph* p = page->GetParagraph()->GetNext(); p && p->GetOutlineLevel() < 2; p = p->GetNext())
            if (p->GetType() == PT_CUE && !p->HasBracketedExtension() &&
                static_cast<CCharacterResource*>(node->element)->MatchesCue(p->GetCueName())) {
                AfxMessageBox("A character who speaks in a scene can't be removed.");
                return false;
            }
    }
    // Placed at the page's own paragraph because the page may not be the current scene.
    UndoAddHeadAtPara(UG_REMOVE_RESOURCE, page->GetParagraph());
    SetPageQuantity(page, node, 0);
    RemovePageResource(page, node);
    return true;
}

bool CTaviDoc::DoCmdCopySceneResources(CBreakdownPage* source, CBreakdownPage* target)
{
    TraceCommand("Copy Scene Resources");
    if (!source || !target || source == target || !m_breakdownPages.FindNode(source) ||
        !m_breakdownPages.FindNode(target))
        return false;
    UndoAddHeadAtPara(UG_COPY_SCENE_RESOURCES, target->GetParagraph());
    LockSelection();
    for (const ELEMENT_NODE* n = source->GetResources().GetNextNode(); n; n = source->GetResources().GetNextNode(n)) {
        CElement* resource = n->element;
        // Sets come from headings and characters from cues, so neither is copied. A resource
        // already in the target keeps its quantity there: 2 stays 2 even if the source has 5.
        if (resource->GetType() == ET_SET || resource->GetType() == ET_CHARACTER ||
            target->GetResources().FindNode(resource))
            continue;
        ELEMENT_NODE* node = AddPageResource(target, resource);
        SetPageFlags(target, node, 0x01);
        SetPageQuantity(target, node, n->value);
    }
    UnlockSelection();
    // A nonzero result means the group was dropped as empty, so the command returns false when
    // there was nothing to copy.
    return UndoRemoveLastGroup(0) == 0;
}
