// CElementList over production resources: walks and counts by category, player type and
// locale, and the orders the sort commands put resources in.
#include "content/CElementList.h"

#include "content/CMappedElement.h"
#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/ResourceCategories.h"

#include <unordered_map>

namespace {

// Null and elements without ELF_RESOURCE both give null, so callers can test the result instead of
// checking the flag before the cast.
const CResource* AsResource(const CElement* e)
{
    return e && e->HasFlag(ELF_RESOURCE) ? static_cast<const CResource*>(e) : nullptr;
}

} // namespace

ELEMENT_NODE* CElementList::GetNextResourceInCategory(const ELEMENT_NODE* node, int category) const
{
    // The search starts after the given node, and null starts it at the head. Passing each
    // returned node back in therefore visits every match once, in list order.
    for (ELEMENT_NODE* n = GetNextNode(node); n; n = GetNextNode(n))
        if (const CResource* r = AsResource(n->element); r && r->IsInCategory(category))
            return n;
    return nullptr;
}

bool CElementList::HasCategory(int category) const { return GetNextResourceInCategory(nullptr, category) != nullptr; }

int CElementList::CountOfCategory(int category) const { return CountInCategory(category, nullptr); }

// A null except leaves nothing out, which is how CountOfCategory gets the full count.
int CElementList::CountInCategory(int category, const CElement* except) const
{
    int count = 0;
    for (const ELEMENT_NODE* n = GetNextResourceInCategory(nullptr, category); n;
         n = GetNextResourceInCategory(n, category))
        if (n->element != except)
            count++;
    return count;
}

int CElementList::IndexInCategory(const CElement* element, int category) const
{
    // The index counts only members of the category. In a list holding a step, prop A, a cast
    // member and prop B, prop B has index 1 among the props. An element that is absent or of
    // another category gives -1.
    int index = 0;
    for (const ELEMENT_NODE* n = GetNextResourceInCategory(nullptr, category); n;
         n = GetNextResourceInCategory(n, category), index++)
        if (n->element == element)
            return index;
    return -1;
}

ELEMENT_NODE* CElementList::GetNextCastMember(const ELEMENT_NODE* node, int playerType) const
{
    // Cast members are recognised by element type, not by category. A playerType of 0 accepts any
    // of them.
    for (ELEMENT_NODE* n = GetNextNode(node); n; n = GetNextNode(n))
        if (n->element->GetType() == ET_CHARACTER &&
            (!playerType || static_cast<const CCharacterResource*>(n->element)->GetPlayerType() == playerType))
            return n;
    return nullptr;
}

ELEMENT_NODE* CElementList::GetNextPlaceOfLocale(const ELEMENT_NODE* node, int category, int locale) const
{
    for (ELEMENT_NODE* n = GetNextNode(node); n; n = GetNextNode(n)) {
        const CResource* r = AsResource(n->element);
        // The category test must come before the cast below, because only locations and sets are
        // treated as CLocationResource. Any other category finds nothing.
        if (!r || r->GetCategory() != category || (category != CAT_LOCATION && category != CAT_SET))
            continue;
        // The locale a place answers is inherited from above when its own is 0.
        if (!locale || const_cast<CLocationResource*>(static_cast<const CLocationResource*>(r))->GetLocale() == locale)
            return n;
    }
    return nullptr;
}

ELEMENT_NODE* CElementList::GetNextInCategory(const ELEMENT_NODE* node, int category) const
{
    // Places are matched by their exact category and cast members by their type; all other
    // categories go through IsInCategory. Locale 0 and player type 0 switch the extra filters off.
    if (category == CAT_LOCATION || category == CAT_SET)
        return GetNextPlaceOfLocale(node, category, 0);
    if (category == CAT_CAST)
        return GetNextCastMember(node, 0);
    return GetNextResourceInCategory(node, category);
}

// The member pointer picks which int of RESOURCE_INFO is written. The method is const because the
// list stays as it is, but the elements it points to do change.
void CElementList::SetAllResourceField(int RESOURCE_INFO::* field, int value) const
{
    for (CElement* e : *this)
        if (e->HasFlag(ELF_RESOURCE))
            static_cast<CResource*>(e)->Info().*field = value;
}

void CElementList::SetCategoryField(int category, int RESOURCE_INFO::* field, int value) const
{
    // The category must be equal to the resource's own here, whereas GetNextResourceInCategory
    // asks IsInCategory.
    for (CElement* e : *this)
        if (e->HasFlag(ELF_RESOURCE) && static_cast<CResource*>(e)->GetCategory() == category)
            static_cast<CResource*>(e)->Info().*field = value;
}

// ---- orders

int CElementList::CompareTypeThenName(const CElement* a, const CElement* b)
{
    // Types are ordered by their numeric code, so names are compared only within one type.
    if (a->GetType() != b->GetType())
        return a->GetType() < b->GetType() ? -1 : 1;
    const int c = a->GetName().Compare(b->GetName());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Builds the key of one element by walking the script, and for a location the resource list too.
// GetSortKeys applies the same rules to many elements at once, so a change to either must be made
// in both.
CElementList::SORT_KEY CElementList::GetSortKey(const CElement* element, const CTaviDoc& doc)
{
    SORT_KEY key;
    if (!element)
        return key;
    key.usage = int(element->GetListRefs());
    const bool location = element->GetType() == ET_LOCATION;
    // A location also gets ten times the list references of each set directly under it. With 3
    // references of its own and sets holding 2 and 1, its usage is 3 + 20 + 10 = 33.
    if (location)
        for (const CElement* e : doc.GetResourceList())
            if (e->GetType() == ET_SET && static_cast<const CSetResource*>(e)->GetParent() == element)
                key.usage += 10 * int(e->GetListRefs());
    int position = 0;
    for (const CElement* e : doc.GetScriptOrderList()) {
        if (e->GetType() != ET_SCENE_DETAIL)
            continue;
        const CBreakdownPage* page = doc.GetBreakdownPage(static_cast<const CMappedElement*>(e)->GetParagraph());
        if (page && (location ? page->IsAtLocation(static_cast<const CLocationResource*>(element))
                              : page->GetResources().FindNode(element) != nullptr)) {
            key.firstScene = position;
            break;
        }
        // Scene details without a breakdown page are counted as well, so the position is the
        // zero-based place among all scene details. If no scene matches, firstScene keeps its
        // initial value.
        position++;
    }
    return key;
}

// Returns keys in the order of the input. One pass over the resources and one over the script
// serve all elements, where calling GetSortKey for each would repeat both walks. A null element
// keeps a default key.
std::vector<CElementList::SORT_KEY> CElementList::GetSortKeys(const std::vector<const CElement*>& elements,
                                                              const CTaviDoc& doc)
{
    std::vector<SORT_KEY> keys(elements.size());
    std::unordered_map<const CElement*, size_t> slot;
    bool locations = false;
    for (size_t i = 0; i < elements.size(); i++) {
        if (!elements[i])
            continue;
        slot.emplace(elements[i], i);
        keys[i].usage = int(elements[i]->GetListRefs());
        locations |= elements[i]->GetType() == ET_LOCATION;
    }
    // Nulls never enter the map, so a set without a parent stops at the failed find, before its
    // type is read. The location flag keeps the two sources apart: locations take scenes only from
    // the set chain, other elements only from the page's resources.
    auto keyOf = [&](const CElement* e, bool location) -> SORT_KEY* {
        auto it = slot.find(e);
        if (it == slot.end() || (e->GetType() == ET_LOCATION) != location)
            return nullptr;
        return &keys[it->second];
    };
    if (locations)
        for (const CElement* e : doc.GetResourceList())
            if (e->GetType() == ET_SET)
                if (SORT_KEY* k = keyOf(static_cast<const CSetResource*>(e)->GetParent(), true))
                    k->usage += 10 * int(e->GetListRefs());
    int position = 0;
    for (const CElement* e : doc.GetScriptOrderList()) {
        if (e->GetType() != ET_SCENE_DETAIL)
            continue;
        if (const CBreakdownPage* page = doc.GetBreakdownPage(static_cast<const CMappedElement*>(e)->GetParagraph())) {
            // Scenes come in script order, so the first hit is the earliest, and the test for a
            // negative firstScene keeps later ones from replacing it.
            for (const CElement* r : page->GetResources())
                if (SORT_KEY* k = keyOf(r, false); k && k->firstScene < 0)
                    k->firstScene = position;
            // Climbing from the page's set credits every location above it with the scene.
            if (locations)
                for (const CLocationResource* l = page->GetSet(); l; l = l->GetParent())
                    if (SORT_KEY* k = keyOf(l, true); k && k->firstScene < 0)
                        k->firstScene = position;
        }
        position++;
    }
    return keys;
}

int CElementList::CompareSortKeys(const CElement* a, const SORT_KEY& ka, const CElement* b, const SORT_KEY& kb,
                                  int mode)
{
    if (a == b)
        return 0;
    if (!a || !b)
        return a ? -1 : 1; // a missing element sorts last
    // The higher usage sorts first, so 33 comes before 3.
    auto usage = [&] { return ka.usage > kb.usage ? -1 : ka.usage < kb.usage ? 1 : 0; };
    auto firstScene = [&] {
        if (ka.firstScene == kb.firstScene)
            return 0;
        // A negative firstScene means no scene was found, and such elements go after those that
        // have one.
        if (ka.firstScene < 0 || kb.firstScene < 0)
            return ka.firstScene >= 0 ? -1 : 1;
        return ka.firstScene < kb.firstScene ? -1 : 1;
    };
    int c = 0;
    switch (mode) {
    case SORT_BY_USAGE:
        c = usage();
        // Two sets with equal usage are ordered by name before their first scenes are considered.
        if (!c && a->GetType() == ET_SET && b->GetType() == ET_SET) {
            const int n = a->GetName().Compare(b->GetName());
            c = n < 0 ? -1 : n > 0 ? 1 : 0;
        }
        return c ? c : firstScene();
    case SORT_BY_NAME:
        c = CompareTypeThenName(a, b);
        return c ? c : usage();
    case SORT_BY_FIRST_SCENE:
        return firstScene();
    // An unknown mode makes every pair of present elements equal.
    default:
        return 0;
    }
}

// Compares usage alone, with no tie-break by name or scene.
int CElementList::CompareUsage(const CElement* a, const CElement* b, const CTaviDoc& doc)
{
    const int ua = GetSortKey(a, doc).usage;
    const int ub = GetSortKey(b, doc).usage;
    return ua > ub ? -1 : ua < ub ? 1 : 0;
}

int CElementList::CompareFirstScene(const CElement* a, const CElement* b, const CTaviDoc& doc)
{
    return CompareSortKeys(a, GetSortKey(a, doc), b, GetSortKey(b, doc), SORT_BY_FIRST_SCENE);
}

// Both keys are computed afresh on each call, which repeats the script walk for every comparison.
// To sort many elements, get the keys once from GetSortKeys and compare them with CompareSortKeys.
int CElementList::CompareForSort(const CElement* a, const CElement* b, int mode, const CTaviDoc& doc)
{
    return CompareSortKeys(a, GetSortKey(a, doc), b, GetSortKey(b, doc), mode);
}
