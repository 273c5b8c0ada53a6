// Commands that name, merge and arrange cast members, aliases, locations and sets. Each
// checks first, then opens its one undo group and changes the model only through the
// recording primitives. Messages that hold a user's name are put together piece by
// piece, never passed through a format.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "common/WordLists.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/CharClass.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/ResourceCategories.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

const CString kQuote = "\"";

// FindOneOf gives the index of the first match or -1, so a separator in the very first place
// (index 0) counts as well.
bool HasSeparator(const CString& text) { return text.FindOneOf("&/\\,") >= 0; }

} // namespace

// ---- naming rules and uniqueness

bool CTaviDoc::CheckResourceName(int category, const CString& name)
{
    // An empty name is refused without a message. This test has to stay first, because the digit
    // rule further down reads name[0].
    if (name.IsEmpty())
        return false;
    if (category == CAT_CAST && HasSeparator(name)) {
        AfxMessageBox("Character names can't include ampersands, slashes, back-slashes, or commas.");
        return false;
    }
    if (category != CAT_SET && IsIntExtHeader(name, name.GetLength(), FALSE) > 0) {
        AfxMessageBox("Only set names can begin with an interior or exterior designator.");
        return false;
    }
    // Cast, sets and locations may start with a digit: "12 CHAIRS" passes for them and is refused
    // for the other categories.
    if (category != CAT_LOCATION && category != CAT_SET && category != CAT_CAST && IsCharClass(name[0], CC_DIGIT)) {
        AfxMessageBox("Leading digits not allowed in resource names.");
        return false;
    }
    // Exactly 128 characters still pass and 129 do not. Cast names fall under this limit; sets and
    // locations have none here.
    if (category != CAT_LOCATION && category != CAT_SET && name.GetLength() > 128) {
        AfxMessageBox("Resource names can't be longer than 128 characters.");
        return false;
    }
    return true;
}

// Returns true when the name is already taken, the reverse of CheckResourceName, so callers write
// "!Check || Validate" to refuse. The element being renamed is skipped, so it can't clash with
// itself or its own aliases. Resources of ignoreCategory are skipped too, for callers that settle
// a clash inside that category themselves. Without messages it is a silent test.
bool CTaviDoc::ValidateResourceName(const CString& name, const CElement* element, int ignoreCategory, bool messages)
{
    for (CElement* e : m_resources) {
        auto* resource = static_cast<CResource*>(e);
        if (e == element || resource->GetCategory() == ignoreCategory)
            continue;
        if (resource->GetName().CompareNoCase(name) == 0) {
            if (messages) {
                const int category = resource->GetCategory();
                if (category == CAT_LOCATION)
                    AfxMessageBox(kQuote + name + kQuote + " is already in use as a location name");
                else if (category == CAT_SET)
                    AfxMessageBox(kQuote + name + kQuote + " is already in use as a set name");
                else if (category == CAT_CAST)
                    AfxMessageBox(kQuote + name + kQuote + " is already in use as a character name");
                else
                    AfxMessageBox("A resource named " + kQuote + name + kQuote + " already exists under the category " +
                                  kQuote + GetCategoryName(category) + kQuote);
            }
            return true;
        }
        // A name can also be taken by an alias, which has no entry of its own in the resource
        // list. That is why each character's aliases are searched besides its primary name.
        if (e->GetType() == ET_CHARACTER)
            for (const CString& alias : static_cast<CCharacterResource*>(e)->GetAliases())
                if (alias.CompareNoCase(name) == 0) {
                    if (messages)
                        AfxMessageBox(kQuote + name + kQuote + " already in use as a character alias");
                    return true;
                }
    }
    return false;
}

// ---- characters

namespace {

// Walks the whole document and lets the character decide through MatchesCue which cues are its
// own. The result feeds the threshold and the wording of the first question in ConfirmCueRename.
int CountCuesNaming(CTaviDoc& doc, const CCharacterResource* character)
{
    int count = 0;
    for (const CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetType() == PT_CUE && character->MatchesCue(p->GetCueName()))
            count++;
    return count;
}

bool IsOnAnyPage(CTaviDoc& doc, const CElement* resource)
{
    for (CElement* e : doc.GetBreakdownPageList())
        if (static_cast<CBreakdownPage*>(e)->GetResources().FindNode(resource))
            return true;
    return false;
}

} // namespace

// Asks up to two questions, and both must be agreed to. Callers run it before they open the undo
// group, so a refusal leaves the model and the undo list as they were.
bool CTaviDoc::ConfirmCueRename(CCharacterResource* character, const CString& newName)
{
    const int cues = CountCuesNaming(*this, character);
    // One cue or none is changed without asking; with five, the text speaks of "all 5 instances".
    if (cues > 1) {
        const CString text = "This operation will change all " + CString::Formatted("%d", cues) +
                             " instances of the cue " + character->GetName() + " to " + newName +
                             "\r\n\r\nDo you wish to proceed?";
        if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    // This notice doesn't depend on the cue count: a character that is on a breakdown page but has
    // no cues still brings it up. The page search comes first in the condition, so the box is not
    // shown for a character on no page.
    if (IsOnAnyPage(*this, character) &&
        AfxMessageBox("NOTICE:  This operation will change cue paragraphs only.  Action and dialogue paragraphs "
                      "containing the name must be changed manually, or by using the search/replace function.",
                      MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return false;
    return true;
}

// Ends in one of three ways: a merge when another character already answers to the name, an
// exchange when the name is one of the character's own aliases, or a plain rename. The new name is
// trimmed and put in capitals before any comparison.
bool CTaviDoc::DoCmdRenameCharacter(const void* view, CElement* element, const CString& newName)
{
    TraceCommand("Rename Character");
    // The cast gives null for a null element or one of another class, and the list lookup turns
    // away a character that is no longer among the resources.
    auto* character = dynamic_cast<CCharacterResource*>(element);
    if (!character || !m_resources.FindNode(character)) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    CString name = newName;
    name.Trim();
    name.MakeUpper();
    if (name.IsEmpty() || name == character->GetName())
        return false;
    // MatchesName is asked rather than the primary name compared, so a character known by this
    // name as an alias is found too. The loop runs to the end, so the last match is the one used.
    CCharacterResource* other = nullptr;
    for (CElement* e : m_resources)
        if (e != character && e->GetType() == ET_CHARACTER && static_cast<CCharacterResource*>(e)->MatchesName(name))
            other = static_cast<CCharacterResource*>(e);
    // The name rules and the uniqueness test are passed over here, since the name is already in
    // use by a character. The renamed character is passed first and the one that has the name
    // second.
    if (other) {
        if (!ConfirmCueRename(character, name))
            return false;
        UndoAddHeadAtPara(UG_RENAME_CHARACTER, nullptr, view);
        MergeCharacter(character, other);
        return true;
    }
    // An own alias is a name the character already holds, so neither the naming rules nor the
    // uniqueness test is run on it again.
    const bool ownAlias = character->MatchesName(name);
    if (!ownAlias && (!CheckResourceName(CAT_CAST, name) || ValidateResourceName(name, character, -1, true)))
        return false;
    if (!ConfirmCueRename(character, name))
        return false;
    UndoAddHeadAtPara(UG_RENAME_CHARACTER, nullptr, view);
    LockSelection();
    if (ownAlias) {
        // The primary name and the alias change places.
        for (const CString& alias : character->GetAliases())
            if (alias.CompareNoCase(name) == 0) {
                // The loop must be left right after the removal, because the list being walked may
                // just have lost an entry.
                RemoveAlias(character, alias);
                break;
            }
        // The old name has to be stored as an alias before RenameCharacter replaces it. For BOB
        // with alias BOBBY renamed to BOBBY: the alias BOBBY goes, BOB becomes an alias, then the
        // primary name becomes BOBBY.
        AddAlias(character, character->GetName());
    }
    UnlockSelection();
    RenameCharacter(view, character, name);
    PinResource(character);
    return true;
}

// What happens depends on who answers to the name now: the character itself (refused), another
// character through an alias (the alias is taken over), another character as its primary name
// (that whole character is absorbed), or nobody (the alias is just added).
bool CTaviDoc::DoCmdAddAlias(CElement* element, const CString& aliasText)
{
    TraceCommand("Add Alias");
    auto* character = dynamic_cast<CCharacterResource*>(element);
    if (!character || aliasText.IsEmpty())
        return false;
    if (HasSeparator(aliasText)) {
        AfxMessageBox("Aliases can't include ampersands, slashes, or commas.");
        return false;
    }
    CString alias = aliasText;
    alias.MakeUpper();
    CCharacterResource* owner = nullptr;
    for (CElement* e : m_resources)
        if (e->GetType() == ET_CHARACTER && static_cast<CCharacterResource*>(e)->MatchesName(alias)) {
            owner = static_cast<CCharacterResource*>(e);
            break;
        }
    // MatchesName covers the primary name as well as the aliases, so both end here with the same
    // message.
    if (owner == character) {
        AfxMessageBox(character->GetName() + " is already known as " + alias + ".");
        return false;
    }
    // The owner answers to the name but it isn't the owner's primary name, so it must be one of
    // its aliases.
    if (owner && owner->GetName().CompareNoCase(alias) != 0) {
        // The alias changes hands; its cues count for the new owner.
        UndoAddHeadAtPara(UG_REASSIGN_ALIAS, nullptr);
        LockSelection();
        // The comparison ignores case, so the owner's own spelling of the alias is picked up and
        // handed on instead of the capitals made from the typed text.
        CString owned;
        for (const CString& a : owner->GetAliases())
            if (a.CompareNoCase(alias) == 0)
                owned = a;
        ReassignAliasCues(owner, owned);
        // Looked up only after the cues were reassigned, since a cast member bearing the alias as
        // its primary name may exist by then. The extra tests make sure that it is another
        // character and that the match is on its primary name before it is merged.
        auto* named = static_cast<CCharacterResource*>(FindResource(CAT_CAST, alias));
        if (named && named != character && named->GetName().CompareNoCase(alias) == 0)
            MergeCharacter(named, character);
        // Tested again because the merge may already have given the character this name.
        if (!character->MatchesName(alias))
            AddAlias(character, alias);
        RefreshSceneCast(character);
        UnlockSelection();
        SetCurrentCharacter(nullptr, character);
        return true;
    }
    if (owner) {
        // The owner is about to turn into a single alias, which leaves no place for aliases of its
        // own. The test comes before the undo group, so a refusal changes nothing.
        if (owner->GetAliasCount() > 0) {
            AfxMessageBox(owner->GetName() + " can't be assigned as an alias because it has aliases itself.");
            return false;
        }
        UndoAddHeadAtPara(UG_ASSIGN_ALIAS, nullptr);
        LockSelection();
        // Both characters are held by an extra reference during the move. The owner leaves the
        // resource list below but its pointer is still used at the end, so it must not be deleted
        // in between.
        character->AddUndoRef();
        owner->AddUndoRef();
        // Its scene presence moves onto the character.
        for (CElement* e : m_breakdownPages) {
            auto* page = static_cast<CBreakdownPage*>(e);
            ELEMENT_NODE* from = FindPageNode(page, owner);
            if (!from)
                continue;
            ELEMENT_NODE* to = FindPageNode(page, character);
            // A page that lacks the character gets a new node with the owner's flags; a page that
            // already has it keeps the flags it had.
            if (!to) {
                to = AddPageResource(page, character);
                SetPageResourceFlags(page, to, from->wordValue);
            }
            // Quantities are added up: 3 for the character and 2 for the owner make 5. The owner's
            // node is read here, so it can be removed only afterwards.
            SetPageQuantity(page, to, to->value + from->value);
            RemovePageResource(page, from);
        }
        // The owner leaves the list before its name is added as an alias, so that the name doesn't
        // belong to two characters at once.
        RemoveResource(owner, true);
        AddAlias(character, alias);
        // The reference taken above has to be given back first, otherwise DeleteIfUnreferenced
        // would still count it. The owner must not be used after that call.
        owner->RemoveUndoRef();
        CElement::DeleteIfUnreferenced(owner);
        character->RemoveUndoRef();
        UnlockSelection();
        SetCurrentCharacter(nullptr, character);
        return true;
    }
    // Nobody answers to the name yet, so there is nothing to take over. The scenes whose cues
    // already carry it are counted again.
    UndoAddHeadAtPara(UG_ASSIGN_ALIAS, nullptr);
    AddAlias(character, alias);
    RefreshSceneCast(character);
    return true;
}

bool CTaviDoc::DoCmdRemoveAlias(CElement* element, const CString& alias)
{
    TraceCommand("Remove Alias");
    auto* character = dynamic_cast<CCharacterResource*>(element);
    if (!character)
        return false;
    if (character->GetName().CompareNoCase(alias) == 0) {
        AfxMessageBox("The character's primary name can't be removed.");
        return false;
    }
    // Holds the alias in its stored spelling. Aliases are matched without regard to case, and an
    // empty result means that none matched.
    CString owned;
    for (const CString& a : character->GetAliases())
        if (a.CompareNoCase(alias) == 0)
            owned = a;
    if (owned.IsEmpty()) {
        AfxMessageBox("The character is not using that name as an alias.");
        return false;
    }
    UndoAddHeadAtPara(UG_REMOVE_ALIAS, nullptr);
    LockSelection();
    // The removal is left entirely to ReassignAliasCues, the same call that takes an alias from
    // its old owner in DoCmdAddAlias.
    ReassignAliasCues(character, owned);
    UnlockSelection();
    SetCurrentCharacter(nullptr, character);
    return true;
}

// The pages of the scenes whose cues name the character, counted again (a new alias
// makes cues that named a cast member of that name count for the character).
void CTaviDoc::RefreshSceneCast(CCharacterResource* character)
{
    CBreakdownPage* page = nullptr;
    bool named = false;
    // The loop has no end condition on purpose: the body runs once more with a null paragraph, so
    // that the last scene is refreshed too before the break.
    for (CParagraph* p = GetFirstParagraph();; p = p->GetNext()) {
        // A paragraph of outline level 2 or more closes the scene gathered so far. The refresh
        // waits until then, so a scene with three matching cues is counted again once, not three
        // times.
        if (!p || p->GetOutlineLevel() >= 2) {
            if (named)
                RefreshCharacterResources(page);
            named = false;
            if (!p)
                break;
            // A heading that is not a scene header ends the previous scene as well but has no page
            // of its own.
            page = p->GetType() == PT_SCENE ? GetBreakdownPage(p) : nullptr;
        } else if (p->GetType() == PT_CUE && character->MatchesCue(p->GetCueName())) {
            named = true;
        }
    }
}

// ---- locations

bool CTaviDoc::DoCmdSetParentLocation(CElement* element, CElement* parentElement, const CParagraph* para)
{
    // The item may be a set or a location, but a parent has to be a location. A null parent is
    // allowed and puts the item at the top level.
    auto* item = dynamic_cast<CLocationResource*>(element);
    if (!item || (parentElement && parentElement->GetType() != ET_LOCATION))
        return false;
    auto* parent = static_cast<CLocationResource*>(parentElement);
    // Making an item the child of itself or of something below it would close the parent chain
    // into a ring.
    if (parent && (parent == item || item->Contains(parent))) {
        AfxMessageBox("A descendant of an item can't serve as that item's parent.");
        return false;
    }
    // Nothing would change, so no undo group is opened.
    if (item->GetParent() == parent)
        return false;
    UndoAddHeadAtPara(UG_LOCATION_ASSIGNMENT, para);
    SetLocationParent(item, parent);
    return true;
}

void CTaviDoc::RemoveAllLocations()
{
    // The pointers are gathered first because RemoveResource changes the very list the loop would
    // be walking. Sets are not touched.
    std::vector<CElement*> locations;
    for (CElement* e : m_resources)
        if (e->GetType() == ET_LOCATION)
            locations.push_back(e);
    for (CElement* e : locations)
        RemoveResource(e, true);
}

bool CTaviDoc::DoCmdDeleteAllLocations()
{
    TraceCommand("Delete All Locations");
    // Looks for a location first, so that the command doesn't leave an empty undo group behind.
    bool any = false;
    for (CElement* e : m_resources)
        any = any || e->GetType() == ET_LOCATION;
    if (!any)
        return false;
    UndoAddHeadAtPara(UG_DELETE_ALL_LOCATIONS, nullptr);
    LockSelection();
    RemoveAllLocations();
    UnlockSelection();
    return true;
}

void CTaviDoc::SwapResourceNodes(ELEMENT_NODE* a, ELEMENT_NODE* b)
{
    if (!a || !b || a == b)
        return;
    // The record holds two list indexes, not pointers. Exchanging the same two places again brings
    // back the old order, so one kind of record is enough for undo.
    if (m_undoSuspend == 0)
        UndoAdd(UT_SWAP_RESOURCES, m_resources.IndexOf(a->element), m_resources.IndexOf(b->element));
    m_resources.SwapNodes(a, b);
    SetDeferredChange(DEFER_RESOURCE_ORDER);
}

int CTaviDoc::SortResourcesOfType(BYTE type, int key)
{
    // The resources of the type keep the nodes they sit in; the sort exchanges the
    // elements of two nodes at a time, as a selection sort does, so that undo replays
    // the same swaps. The swaps are those of the selection sort (each step brings the
    // first of the smallest left to its place), found by ranks and an ordered pool
    // instead of a scan per step: a sort of n resources costs n log n.
    std::vector<ELEMENT_NODE*> nodes;
    // Position in the whole resource list, needed for the undo records. If resources of this type
    // sit at 2, 5 and 7, nodes 0, 1 and 2 are recorded as 2, 5 and 7.
    std::vector<int> listIndex;
    int index = 0;
    for (ELEMENT_NODE* n = m_resources.GetNextNode(); n; n = m_resources.GetNextNode(n), index++)
        if (n->element->GetType() == type) {
            nodes.push_back(n);
            listIndex.push_back(index);
        }
    const int count = int(nodes.size());
    if (count < 2)
        return 0;
    // Each element's key is read once, and its rank among the others (equal keys share
    // one) stands for it in every comparison.
    std::vector<const CElement*> elements;
    for (const ELEMENT_NODE* n : nodes)
        elements.push_back(n->element);
    const std::vector<CElementList::SORT_KEY> keys = CElementList::GetSortKeys(elements, *this);
    // Reads the elements through their nodes, so it holds true only until the first swap. After
    // that the ranks and the at table must be used instead.
    auto compare = [&](int a, int b) {
        return CElementList::CompareSortKeys(nodes[size_t(a)]->element, keys[size_t(a)], nodes[size_t(b)]->element,
                                             keys[size_t(b)], key);
    };
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; i++)
        order[size_t(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(a, b) < 0; });
    // Turns the sorted order into ranks. Keys C, A, B, A give the order 1, 3, 2, 0 and so the
    // ranks 2, 0, 1, 0 by starting place; both A's share rank 0.
    std::vector<int> rank(static_cast<size_t>(count));
    for (int i = 0, r = 0; i < count; i++) {
        if (i > 0 && compare(order[size_t(i - 1)], order[size_t(i)]) < 0)
            r++;
        rank[size_t(order[size_t(i)])] = r;
    }
    // at[p]: the element (by its first position) now in the p-th node; the pool holds the
    // places not yet sorted by (rank, place).
    std::vector<int> at(static_cast<size_t>(count));
    std::set<std::pair<int, int>> pool;
    for (int i = 0; i < count; i++) {
        at[size_t(i)] = i;
        pool.emplace(rank[size_t(i)], i);
    }
    int moved = 0;
    for (int i = 0; i < count; i++) {
        // The pool is ordered by rank and then by place, so its first entry is the leftmost of the
        // smallest elements not yet placed. For C, A, B, A the first step takes j = 1 and the
        // second j = 3, and two swaps give A, A, B, C.
        const int j = pool.begin()->second;
        pool.erase(pool.begin());
        if (j == i)
            continue;
        // The element pushed out of place i goes to place j, so its pool entry is filed again
        // under the same rank. Both lines read at[i] and must run before the swap below.
        pool.erase({rank[size_t(at[size_t(i)])], i});
        pool.emplace(rank[size_t(at[size_t(i)])], j);
        std::swap(at[size_t(i)], at[size_t(j)]);
        // The indexes stay right throughout the sort, because a swap exchanges the elements and
        // leaves the nodes where they are.
        if (m_undoSuspend == 0)
            UndoAdd(UT_SWAP_RESOURCES, listIndex[size_t(i)], listIndex[size_t(j)]);
        m_resources.SwapNodes(nodes[size_t(i)], nodes[size_t(j)]);
        moved++;
    }
    if (moved)
        SetDeferredChange(DEFER_RESOURCE_ORDER);
    return moved;
}

// Builds the location tree in three passes, from scene headers, from slash names and from common
// beginnings, and then sorts. DoCmdAutoLocations calls it within its undo group after removing the
// old locations.
void CTaviDoc::RunAutoLocationPasses()
{
    // Sets: the place of the first scene header that uses each names its location.
    std::set<const CElement*> created;
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        if (p->GetType() != PT_SCENE)
            continue;
        CSetResource* set = GetPageSet(GetBreakdownPage(p));
        // A set that has a parent is left alone, which is what makes the first usable header
        // decide for later scenes in the same set.
        if (!set || set->GetParent())
            continue;
        CString place;
        GetScenePlaceText(p, place);
        if (place.IsEmpty())
            continue;
        auto* location = static_cast<CLocationResource*>(FindOrCreateResource(CAT_LOCATION, place, false)->element);
        // A location that already lies under another one isn't used as the parent. The set then
        // stays open, and a later scene header may still supply a place.
        if (!location->GetParent())
            SetLocationParent(set, location);
    }
    // Slash names: locations sharing the text before a slash at the same place go under a
    // location of that text.
    std::set<const CElement*> marked;
    // Each grouping starts the walk over, since the list may have changed under it. This comes to
    // an end because every new round needs a location not yet marked, and marks it.
    for (bool again = true; again;) {
        again = false;
        for (CElement* e : m_resources) {
            if (e->GetType() != ET_LOCATION || marked.count(e))
                continue;
            auto* first = static_cast<CLocationResource*>(e);
            marked.insert(e);
            const CString name = first->GetName();
            const int slash = name.Find('/');
            // Text is needed on both sides of the slash: "PARK/POND" qualifies, "/POND" and
            // "PARK/" do not.
            if (slash <= 0 || slash >= name.GetLength() - 1)
                continue;
            const CString prefix = name.Left(slash);
            CResource* group = FindResource(CAT_LOCATION, prefix);
            // An existing location named like the prefix serves as the group only if it sits under
            // the same parent; otherwise grouping would move the names to another branch.
            if (group && static_cast<CLocationResource*>(group)->GetParent() != first->GetParent())
                continue;
            std::vector<CLocationResource*> members;
            for (CElement* o : m_resources) {
                if (o == e || o->GetType() != ET_LOCATION || marked.count(o))
                    continue;
                auto* other = static_cast<CLocationResource*>(o);
                // Compares the place of the first slash and the text before it, with case.
                // "HOUSE/KITCHEN" and "HOUSE/HALL" both have the slash at 5 and "HOUSE" before it,
                // so they belong together.
                if (other->GetParent() == first->GetParent() && other->GetName().Find('/') == slash &&
                    other->GetName().Left(slash) == prefix)
                    members.push_back(other);
            }
            if (!group && members.empty())
                continue; // a single such location stays where it is
            if (!group) {
                group = static_cast<CResource*>(FindOrCreateResource(CAT_LOCATION, prefix, false)->element);
                created.insert(group);
                // The new group takes the place the names had in the tree. This must come before
                // the first name is moved under the group, as its parent is read here.
                SetLocationParent(static_cast<CLocationResource*>(group), first->GetParent());
            }
            marked.insert(group);
            for (CLocationResource* member : members) {
                SetLocationParent(member, static_cast<CLocationResource*>(group));
                marked.insert(member);
            }
            SetLocationParent(first, static_cast<CLocationResource*>(group));
            again = true; // the list grew: walk it afresh
            break;
        }
    }
    // Prefix names: a longer name that begins with another goes under it.
    for (CElement* e : m_resources) {
        // Names of four characters or fewer are too short to gather others under them.
        if (e->GetType() != ET_LOCATION || e->GetName().GetLength() <= 4)
            continue;
        auto* base = static_cast<CLocationResource*>(e);
        const CString name = base->GetName();
        for (CElement* o : m_resources) {
            if (o == e || o->GetType() != ET_LOCATION)
                continue;
            auto* other = static_cast<CLocationResource*>(o);
            // The longer name must exceed the base by at least three characters: under "HOUSE"
            // goes "HOUSE ROOF" but not "HOUSES" or "HOUSE 2". Sharing a parent is required too,
            // so "HOUSE ROOF EDGE" ends up under "HOUSE ROOF", which itself goes under "HOUSE".
            if (other->GetParent() == base->GetParent() && other->GetName().GetLength() > name.GetLength() + 2 &&
                other->GetName().Left(name.GetLength()) == name)
                SetLocationParent(other, base);
        }
    }
    SortResourcesOfType(ET_SET);
    SortResourcesOfType(ET_LOCATION);
}

void CTaviDoc::DoCmdAutoLocations()
{
    TraceCommand("Auto Locations");
    UndoAddHeadAtPara(UG_AUTO_LOCATIONS, nullptr);
    LockSelection();
    // The old tree goes first, so the passes build from the script and not on top of locations
    // left from before.
    RemoveAllLocations();
    RunAutoLocationPasses();
    UnlockSelection();
    UndoRemoveLastGroup(0);
}

// Common body of the three sort commands. The types are sorted one after another within a single
// undo group, and the result is false when the order was already right.
bool CTaviDoc::SortResources(const char* command, std::initializer_list<BYTE> types, const char* none, int key)
{
    TraceCommand(command);
    bool any = false;
    for (CElement* e : m_resources)
        for (BYTE type : types)
            any = any || e->GetType() == type;
    if (!any) {
        AfxMessageBox(none);
        return false;
    }
    if (key < CElementList::SORT_BY_USAGE || key > CElementList::SORT_BY_FIRST_SCENE)
        return false; // the "Sort By" choice was cancelled
    UndoAddHeadAtPara(UG_SORT, nullptr);
    int moved = 0;
    for (BYTE type : types)
        moved += SortResourcesOfType(type, key);
    UndoRemoveLastGroup(0);
    return moved > 0;
}

bool CTaviDoc::DoCmdSortCharacters(int key)
{
    return SortResources("Sort Characters", {ET_CHARACTER}, "No characters to sort", key);
}

bool CTaviDoc::DoCmdSortLocations(int key)
{
    // Sets and locations are sorted separately, so each kind stays in the list places it held
    // before.
    return SortResources("Sort Locations", {ET_SET, ET_LOCATION}, "No sets or locations to sort", key);
}

bool CTaviDoc::DoCmdSortResources(int key)
{
    return SortResources("Sort Resources", {ET_RESOURCE}, "No resources to sort", key);
}

// Returns the location that bears the name afterwards, which need not be the one passed in.
// Callers must go on with the result, because the argument may have been removed. The caller opens
// the undo group.
CLocationResource* CTaviDoc::RenameLocationMerging(const void* view, CLocationResource* location, const CString& name)
{
    (void)view;
    CLocationResource* other = nullptr;
    for (CElement* e : m_resources)
        if (e != location && e->GetType() == ET_LOCATION && e->GetName().CompareNoCase(name) == 0) {
            other = static_cast<CLocationResource*>(e);
            break;
        }
    if (other) {
        // Decides which of the two goes. If one contains the other, the outer one stays; otherwise
        // the deeper one stays, so with depths 1 and 3 the one at 1 goes. At equal depth the
        // location being renamed stays.
        CLocationResource* gone;
        if (location->Contains(other))
            gone = other;
        else if (other->Contains(location))
            gone = location;
        else if (location->GetDepth() != other->GetDepth())
            gone = location->GetDepth() < other->GetDepth() ? location : other;
        else
            gone = other;
        CLocationResource* survivor = gone == location ? other : location;
        RemoveResource(gone, true);
        // The survivor already has the name, at most in different case, so it keeps its spelling
        // and no rename follows. In the other case the clash is gone and the rename goes on below.
        if (gone == location) {
            PinResource(survivor);
            return survivor;
        }
    }
    const CString old = location->GetName();
    UndoAddElementString(location, EF_NAME, old);
    location->SetName(EF_NAME, name);
    NotifyViews(nullptr, HINT_STRING_CHANGED, location);
    PinResource(location);
    return location;
}

bool CTaviDoc::DoCmdRenameLocation(const void* view, CElement* element, const CString& newName)
{
    TraceCommand("Rename Location");
    auto* location = dynamic_cast<CLocationResource*>(element);
    // A set passes the cast too, being a kind of location, so the type is compared as well.
    if (!location || element->GetType() != ET_LOCATION)
        return false;
    CString name = newName;
    name.Trim();
    if (name.IsEmpty() || name == location->GetName())
        return false;
    // Locations are left out of the uniqueness test: a clash with another location is no error
    // here but leads to a merge.
    if (!CheckResourceName(CAT_LOCATION, name) || ValidateResourceName(name, location, CAT_LOCATION, true))
        return false;
    UndoAddHeadAtPara(UG_RENAME_LOCATION, nullptr, view);
    LockSelection();
    CLocationResource* result = RenameLocationMerging(view, location, name);
    UnlockSelection();
    SetCurrentLocation(view, result);
    return true;
}

// ---- sets

void CTaviDoc::SetSetName(CSetResource* set, const CString& name)
{
    // One record stands for the whole rename, the scene headers included. The old name goes into
    // it as a heap copy; nothing in this method frees that copy, so its ownership goes with the
    // record.
    if (m_undoSuspend == 0)
        UndoAdd(UT_SET_NAME, m_resources.IndexOf(set), -1, reinterpret_cast<INT_PTR>(new CString(set->GetName())));
    // The header texts are changed with recording off, since the record above already covers them.
    // Each SuspendUndo needs its ResumeUndo, so no early return may be put in between.
    SuspendUndo();
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        if (p->GetType() != PT_SCENE)
            continue;
        CBreakdownPage* page = GetBreakdownPage(p);
        // Scenes are chosen by the set their page points to, not by comparing the header text with
        // the old name.
        if (page && page->GetSet() == set) {
            ReplaceParaText(p, name, name.GetLength(), false, -1, false);
            NotifyViews(nullptr, HINT_PARA_TEXT, p);
        }
    }
    ResumeUndo();
    set->SetName(EF_NAME, name);
    RebuildHeaderStatistics();
    NotifyViews(nullptr, HINT_STRING_CHANGED, set);
}

bool CTaviDoc::DoCmdRenameSet(const void* view, CElement* element, const CString& newName)
{
    TraceCommand("Rename Set");
    auto* set = element && element->GetType() == ET_SET ? static_cast<CSetResource*>(element) : nullptr;
    if (!set || !m_resources.FindNode(set)) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    CString name = newName;
    name.Trim();
    if (name.IsEmpty() || name == set->GetName())
        return false;
    CSetResource* other = nullptr;
    for (CElement* e : m_resources)
        if (e != set && e->GetType() == ET_SET && e->GetName().CompareNoCase(name) == 0)
            other = static_cast<CSetResource*>(e);
    // If another set has the name already, the two will be merged, and so the rules for a new name
    // don't apply.
    if (!other && (!CheckResourceName(CAT_SET, name) || ValidateResourceName(name, set, -1, true)))
        return false;
    // One reference is taken off the count: 4 list references are shown as 3 occurrences, while 2
    // leave one use and no question is asked.
    const int uses = int(set->GetListRefs()) - 1;
    if (uses >= 2) {
        const CString text = "This operation will change all " + CString::Formatted("%d", uses) +
                             " occurrences of the set \r\n\r\n" + set->GetName() + "\r\n\r\n to \r\n\r\n" + name +
                             "\r\n\r\nDo you wish to proceed?";
        if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    UndoAddHeadAtPara(UG_RENAME_SET, nullptr, view);
    if (other) {
        MergeSet(set, other);
        return true;
    }
    SetSetName(set, name);
    SetCurrentLocation(view, set);
    return true;
}

// ---- player type and locale

bool CTaviDoc::DoCmdSetPlayerType(CElement* element, int type)
{
    TraceCommand("Player Type Edit");
    auto* character = element && element->GetType() == ET_CHARACTER ? static_cast<CCharacterResource*>(element) : nullptr;
    if (!character || character->GetPlayerType() == type)
        return false;
    // Has to be read before SetPlayerType, since the test for a character that stops being
    // principal needs the old type.
    const int was = character->GetPlayerType();
    UndoAddHead(UG_PLAYER_TYPE_EDIT, -1, -1);
    SetPlayerType(character, type);
    // A principal is held for the whole shoot; one who stops being principal may be
    // dropped again. A run-of-show cast member keeps the mode whatever the type.
    const int mode = character->Info().doodMode;
    // A change between two types that are both not principal leaves the mode as it is. A mode that
    // is already right isn't set again, so it adds nothing to the undo group.
    if (mode != DOOD_MODE_RUNOFSHOW) {
        if (type == CCharacterResource::PLAYER_PRINCIPAL && mode != DOOD_MODE_HOLD)
            SetDoodMode(character, DOOD_MODE_HOLD);
        else if (was == CCharacterResource::PLAYER_PRINCIPAL && type != CCharacterResource::PLAYER_PRINCIPAL &&
                 mode != DOOD_MODE_AUTODROP)
            SetDoodMode(character, DOOD_MODE_AUTODROP);
    }
    return true;
}

bool CTaviDoc::DoCmdSetLocale(CElement* element, int locale, const CParagraph* para)
{
    TraceCommand("Locale Edit");
    auto* location = element && (element->GetType() == ET_LOCATION || element->GetType() == ET_SET)
                         ? static_cast<CLocationResource*>(element)
                         : nullptr;
    // The comparison is with the value stored on the item itself; setting the same one again opens
    // no undo group.
    if (!location || location->GetStoredLocale() == locale)
        return false;
    UndoAddHeadAtPara(UG_LOCALE_EDIT, para);
    SetLocationLocale(location, locale);
    return true;
}
