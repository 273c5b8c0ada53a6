// The production side following the script: cues count their characters on the
// breakdown page of their scene, headings own their details and scene headers their
// breakdown pages and sets, and new names of characters and sets are carried through the
// script. Every change goes through a recording primitive, so it lands in the undo group
// of the edit that caused it; none of this runs while undo is suspended (a replay brings
// the production side back through its own entries).
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "content/CMappedElement.h"
#include "platform/base/CharClass.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace {

// Must name the same characters as IsSeparator. DynamicCueAdded and DynamicCueRemoved test with
// this string and split with IsSeparator; a character listed only here would leave the name
// unsplit, and they would call themselves with it without end.
const char kSeparators[] = "&/\\,";

bool IsSeparator(char ch) { return ch == '&' || ch == '/' || ch == '\\' || ch == ','; }

// The names a cue name holds: split at every separator, each part trimmed, empty parts
// left out.
std::vector<CString> SplitCueName(const CString& name)
{
    std::vector<CString> parts;
    int start = 0;
    // The loop runs one step past the last character to close the final part. In "ANNA/BOB" the
    // slash at 4 yields Mid(0, 4), then i = 8 yields Mid(5, 3).
    for (int i = 0; i <= name.GetLength(); i++) {
        if (i < name.GetLength() && !IsSeparator(name[i]))
            continue;
        CString part = name.Mid(start, i - start);
        part.Trim();
        if (!part.IsEmpty())
            parts.push_back(part);
        start = i + 1;
    }
    return parts;
}

// The key a name is counted under: trimmed, in capitals as cue names are.
std::string NameKey(const CString& name)
{
    CString text = name;
    text.Trim();
    std::string key;
    key.reserve(size_t(text.GetLength()));
    for (int i = 0; i < text.GetLength(); i++) {
        const char ch = text[i];
        key += IsCharClass(ch, CC_LOWER) ? CharToUpper(ch) : ch;
    }
    return key;
}

bool IsHeading(BYTE type) { return type == PT_SCENE || type == PT_ACT || type == PT_SEQUENCE; }

// The paragraph after the scene's last paragraph (the next heading), or null.
CParagraph* SectionEnd(CParagraph* header)
{
    // The search starts behind the header, so the header does not end its own section. Acts and
    // sequences end a scene just as the next scene does.
    CParagraph* p = header->GetNext();
    while (p && !IsHeading(p->GetType()))
        p = p->GetNext();
    return p;
}

} // namespace

// ---- per-name cue counts

void CTaviDoc::TrackCue(const CParagraph* para)
{
    if (!para)
        return;
    auto found = m_cueNames.find(para);
    // Any paragraph may be passed. One that was counted as a cue and has since changed its type is
    // taken out of the counts here.
    if (para->GetType() != PT_CUE) {
        if (found != m_cueNames.end())
            UntrackCue(para);
        return;
    }
    // A name that occurs twice in one cue is kept twice and counted twice; UntrackCue takes both
    // off again because it walks the same list.
    std::vector<std::string> keys;
    for (const CString& part : SplitCueName(para->GetCueName()))
        keys.push_back(NameKey(part));
    if (found != m_cueNames.end() && found->second == keys)
        return;
    // The old names come off before the new ones are counted. This also erases the paragraph's
    // entry, without which the emplace below would keep the old keys.
    UntrackCue(para);
    for (const std::string& key : keys)
        m_cueNameCounts[key]++;
    m_cueNames.emplace(para, std::move(keys));
}

// Works from the keys stored by TrackCue and not from the cue's text, which may have changed
// since. A paragraph that was not counted is ignored.
void CTaviDoc::UntrackCue(const CParagraph* para)
{
    auto found = m_cueNames.find(para);
    if (found == m_cueNames.end())
        return;
    for (const std::string& key : found->second) {
        auto count = m_cueNameCounts.find(key);
        // A name is erased when its count reaches zero, so the map holds just the names in use and
        // a missing one reads as 0 in GetCueNameCount.
        if (count != m_cueNameCounts.end() && --count->second <= 0)
            m_cueNameCounts.erase(count);
    }
    m_cueNames.erase(found);
}

// Both maps are cleared together, since m_cueNameCounts is the sum of the keys in m_cueNames and
// would drift if one were kept.
void CTaviDoc::RebuildCueCounts()
{
    m_cueNames.clear();
    m_cueNameCounts.clear();
    for (const CParagraph* p = GetFirstParagraph(); p; p = p->GetNext())
        TrackCue(p);
}

int CTaviDoc::GetCueNameCount(const CString& name) const
{
    auto found = m_cueNameCounts.find(NameKey(name));
    return found == m_cueNameCounts.end() ? 0 : found->second;
}

// Answers from the keys stored at the last TrackCue, so a cue that is not tracked names nobody.
// The whole part must match: a cue "ANNA/BOB" names BOB but not BO.
bool CTaviDoc::CueNamesName(const CParagraph* cue, const CString& name) const
{
    auto found = m_cueNames.find(cue);
    if (found == m_cueNames.end())
        return false;
    const std::string key = NameKey(name);
    for (const std::string& counted : found->second)
        if (counted == key)
            return true;
    return false;
}

// Tells whether a cue anywhere in the script still uses the character's name or one of its
// aliases. The cue upkeep asks this before it drops a character.
bool CTaviDoc::AnyCueNames(const CCharacterResource* character) const
{
    if (!character)
        return false;
    if (GetCueNameCount(character->GetName()) > 0)
        return true;
    for (const CString& alias : character->GetAliases())
        if (GetCueNameCount(alias) > 0)
            return true;
    return false;
}

// ---- resources

std::string CTaviDoc::RESOURCE_NAME_INDEX::Key(int category, const CString& name)
{
    // The control character keeps the number and the name apart; without it category 1 with "2nd"
    // and category 12 with "nd" would share the key "12nd". Lower case makes the lookup ignore
    // case, as the list search does with CompareNoCase.
    std::string key = std::to_string(category);
    key.push_back('\x1f');
    for (int i = 0; i < name.GetLength(); i++)
        key.push_back(CharToLower(name[i]));
    return key;
}

// The emplace calls leave an existing key alone, so the first node in list order wins, as in the
// search without an index. Characters are entered under each alias too.
void CTaviDoc::RESOURCE_NAME_INDEX::Add(ELEMENT_NODE* node)
{
    auto* resource = static_cast<CResource*>(node->element);
    const int category = resource->GetCategory();
    nodes.emplace(Key(category, resource->GetName()), node);
    if (category == CAT_CAST && resource->GetType() == ET_CHARACTER)
        for (const CString& alias : static_cast<CCharacterResource*>(resource)->GetAliases())
            nodes.emplace(Key(category, alias), node);
}

// The index starts out stale and is filled by the first FindResourceNode. Until
// EndResourceNameIndex drops it, lookups go through it instead of walking the list.
void CTaviDoc::BeginResourceNameIndex()
{
    m_resourceNames = std::make_unique<RESOURCE_NAME_INDEX>();
    m_resourceNames->stale = true;
}

void CTaviDoc::EndResourceNameIndex() { m_resourceNames.reset(); }

void CTaviDoc::AddToResourceNameIndex(ELEMENT_NODE* node, bool atEnd)
{
    if (!m_resourceNames)
        return;
    // A node put before others could come first for a name already in the index.
    if (atEnd && !m_resourceNames->stale)
        m_resourceNames->Add(node);
    else
        m_resourceNames->stale = true;
}

// Returns the first node in list order that fits, whether the index or the list is searched, so a
// change to the matching rules has to be made in both. An empty name finds nothing.
ELEMENT_NODE* CTaviDoc::FindResourceNode(int category, const CString& name) const
{
    if (name.IsEmpty())
        return nullptr;
    if (m_resourceNames) {
        RESOURCE_NAME_INDEX& index = *m_resourceNames;
        // A stale index is rebuilt from the whole list in order, which the first-wins rule of Add
        // depends on.
        if (index.stale) {
            index.nodes.clear();
            for (ELEMENT_NODE* n = m_resources.GetNextNode(); n; n = m_resources.GetNextNode(n))
                index.Add(n);
            index.stale = false;
        }
        auto it = index.nodes.find(RESOURCE_NAME_INDEX::Key(category, name));
        return it == index.nodes.end() ? nullptr : it->second;
    }
    for (ELEMENT_NODE* n = m_resources.GetNextNode(); n; n = m_resources.GetNextNode(n)) {
        auto* resource = static_cast<CResource*>(n->element);
        if (resource->GetCategory() != category)
            continue;
        // Characters also answer to their aliases; any other resource is found by its own name
        // alone.
        if (category == CAT_CAST && n->element->GetType() == ET_CHARACTER) {
            if (static_cast<CCharacterResource*>(n->element)->MatchesName(name))
                return n;
        } else if (resource->GetName().CompareNoCase(name) == 0) {
            return n;
        }
    }
    return nullptr;
}

CResource* CTaviDoc::FindResource(int category, const CString& name) const
{
    ELEMENT_NODE* node = FindResourceNode(category, name);
    return node ? static_cast<CResource*>(node->element) : nullptr;
}

// A cast name that is an alias gives the existing character and creates nothing. An empty name is
// never found and would create a new resource at each call, so callers filter it out: SplitCueName
// drops empty parts and RefreshSetResource tests the heading.
ELEMENT_NODE* CTaviDoc::FindOrCreateResource(int category, const CString& name, bool pin)
{
    ELEMENT_NODE* node = FindResourceNode(category, name);
    if (!node) {
        CResource* resource = category == CAT_LOCATION ? new CLocationResource()
                              : category == CAT_SET    ? new CSetResource()
                              : category == CAT_CAST   ? static_cast<CResource*>(new CCharacterResource())
                                                       : new CResource(category);
        resource->SetName(EF_NAME, name);
        node = InsertResourceNode(resource, nullptr);
    }
    // Pinning applies to a resource that was found as well as to a new one.
    if (pin)
        PinResource(node->element);
    return node;
}

void CTaviDoc::RemoveResource(CElement* resource, bool forced)
{
    // Bit 0x01 on the list node protects the resource from an unforced removal. A resource that is
    // not in the list is left alone.
    ELEMENT_NODE* node = m_resources.FindNode(resource);
    if (!node || (!forced && (node->wordValue & 0x01)))
        return;
    // The children of a removed location move up to its own parent, so none keeps pointing at it.
    // If S lies in B and B in A, removing B puts S directly in A; without an A, S has no parent.
    if (resource->GetType() == ET_LOCATION) {
        auto* location = static_cast<CLocationResource*>(resource);
        for (CElement* e : m_resources) {
            if (e->GetType() != ET_LOCATION && e->GetType() != ET_SET)
                continue;
            auto* child = static_cast<CLocationResource*>(e);
            if (child->GetParent() == location)
                SetLocationParent(child, location->GetParent());
        }
    } else if (resource->GetType() == ET_SET && static_cast<CSetResource*>(resource)->GetParent()) {
        SetLocationParent(static_cast<CSetResource*>(resource), nullptr);
    }
    RemoveResourceNode(node);
}

void CTaviDoc::RemovePageResourceClean(CBreakdownPage* page, ELEMENT_NODE* node, bool removeEmptyParent)
{
    if (!page || !node)
        return;
    // The resource and its parent are held by undo references because they are still used after
    // the calls that take them off the page and out of the list.
    CElement* resource = node->element;
    resource->AddUndoRef();
    if (node->value != 0)
        SetPageQuantity(page, node, 0);
    RemovePageResource(page, node);
    auto* place = dynamic_cast<CLocationResource*>(resource);
    CLocationResource* parent = place ? place->GetParent() : nullptr;
    if (parent)
        parent->AddUndoRef();
    // The resource goes when nothing else uses it, and by force, so its 0x01 bit does not keep it.
    // Its parent is detached first and read from the local copy afterwards; it goes unforced, so a
    // protected parent stays even when empty.
    if (static_cast<CResource*>(resource)->IsEmpty() && m_resources.FindNode(resource)) {
        if (parent)
            SetLocationParent(place, nullptr);
        RemoveResource(resource, true);
        if (parent && removeEmptyParent && parent->IsEmpty() && m_resources.FindNode(parent))
            RemoveResource(parent, false);
    }
    if (parent) {
        parent->RemoveUndoRef();
        CElement::DeleteIfUnreferenced(parent);
    }
    resource->RemoveUndoRef();
    CElement::DeleteIfUnreferenced(resource);
    // UpkeepRemovedRun holds the statistics back while it removes many pages, so that they are
    // rebuilt once at its end.
    if (m_headerStatsHeld > 0)
        m_headerStatsDue = true;
    else
        RebuildHeaderStatistics();
}

// ---- cues

void CTaviDoc::DynamicCueAdded(CBreakdownPage* page, const CString& name, bool hasExtension)
{
    TraceStep("DynamicCueAdded");
    if (name.IsEmpty())
        return;
    // A name with separators is handled part by part. The parts contain no separator, so the
    // recursion is one level deep, and a name made of separators alone does nothing.
    if (name.FindOneOf(kSeparators) >= 0) {
        for (const CString& part : SplitCueName(name))
            DynamicCueAdded(page, part, hasExtension);
        return;
    }
    // The character is created even if nothing is counted, as for a cue with an extension or one
    // outside any scene page.
    CElement* character = FindOrCreateResource(CAT_CAST, name, false)->element;
    if (!page || hasExtension)
        return;
    LockSelection();
    // The node's value is the number of counted cues on this page: the first cue adds the
    // character with 1, and a third one brings it to 3.
    if (ELEMENT_NODE* node = FindPageNode(page, character))
        SetPageQuantity(page, node, node->value + 1);
    else
        SetPageQuantity(page, AddPageResource(page, character), 1);
    UnlockSelection();
    SetCurrentCharacter(nullptr, character);
}

// The reverse of DynamicCueAdded for a cue that leaves. The cue must be out of the name counts by
// now, or AnyCueNames still finds it and the character stays.
void CTaviDoc::DynamicCueRemoved(CBreakdownPage* page, const CString& name, bool hasExtension)
{
    TraceStep("DynamicCueRemoved");
    if (name.IsEmpty())
        return;
    if (name.FindOneOf(kSeparators) >= 0) {
        for (const CString& part : SplitCueName(name))
            DynamicCueRemoved(page, part, hasExtension);
        return;
    }
    CResource* found = FindResource(CAT_CAST, name);
    if (!found || found->GetType() != ET_CHARACTER)
        return;
    auto* character = static_cast<CCharacterResource*>(found);
    LockSelection();
    // A cue with an extension was never counted on the page; its character still goes
    // when it was the last cue that named it, as it came with that cue.
    if (ELEMENT_NODE* node = hasExtension ? nullptr : FindPageNode(page, character)) {
        // The quantity is unsigned, so it is held at 0 instead of wrapping around.
        const DWORD quantity = node->value > 0 ? node->value - 1 : 0;
        SetPageQuantity(page, node, quantity);
        // An entry with bit 0x01 stays on the page with quantity 0.
        if (quantity == 0 && !(node->wordValue & 0x01))
            RemovePageResource(page, node);
    }
    if (character->IsEmpty() && !AnyCueNames(character))
        RemoveResource(character, false);
    UnlockSelection();
}

void CTaviDoc::OnCueAdded(CParagraph* cue)
{
    DynamicCueAdded(GetBreakdownPage(cue->GetSceneHeader()), cue->GetCueName(), cue->HasBracketedExtension());
}

// The page comes from the caller, since a removed cue can't be relied on to lead to the scene it
// stood in.
void CTaviDoc::OnCueRemoved(CParagraph* cue, CBreakdownPage* page)
{
    DynamicCueRemoved(page, cue->GetCueName(), cue->HasBracketedExtension());
}

// Recounts the whole scene instead of adjusting single cues, so it can be called after any change
// and gives the same result when repeated. It counts first, then sets the page's quantities, and
// last drops the cast that is no longer needed.
void CTaviDoc::RefreshCharacterResources(CBreakdownPage* page)
{
    TraceStep("RefreshCharacterResources");
    CParagraph* header = page ? page->GetParagraph() : nullptr;
    if (!header)
        return;
    LockSelection();
    // The counts the scene's cues give, in the order the characters are first named.
    std::vector<std::pair<CElement*, DWORD>> counts;
    // Maps a character to its position in counts. An index stays valid while the vector grows,
    // which a pointer into it would not.
    std::unordered_map<CElement*, size_t> at;
    CElement* last = nullptr;
    CParagraph* end = SectionEnd(header);
    for (CParagraph* p = header->GetNext(); p != end; p = p->GetNext()) {
        if (p->GetType() != PT_CUE)
            continue;
        const bool extension = p->HasBracketedExtension();
        for (const CString& part : SplitCueName(p->GetCueName())) {
            CElement* character = FindOrCreateResource(CAT_CAST, part, false)->element;
            auto slot = at.find(character);
            // The slot is made before the extension is looked at, so a character named only with
            // extensions ends up with count 0 and is considered for removal below. Two plain cues
            // and one with an extension give 2.
            if (slot == at.end()) {
                slot = at.emplace(character, counts.size()).first;
                counts.emplace_back(character, 0);
            }
            if (!extension) {
                counts[slot->second].second++;
                last = character;
            }
        }
    }
    // Quantities on the page follow; new cast members join it.
    CElementList& list = page->GetResources();
    for (ELEMENT_NODE* n = list.GetNextNode(); n; n = list.GetNextNode(n)) {
        if (n->element->GetType() != ET_CHARACTER)
            continue;
        auto slot = at.find(n->element);
        // A character that no cue in the scene names falls to 0 here and is sorted out in the loop
        // over the nodes further down.
        SetPageQuantity(page, n, slot == at.end() ? 0 : counts[slot->second].second);
    }
    for (const auto& [character, count] : counts)
        if (count > 0 && !FindPageNode(page, character))
            SetPageQuantity(page, AddPageResource(page, character), count);
    // Counted cast is no longer entered by hand; uncounted cast not entered by hand goes.
    std::vector<CElement*> gone;
    for (ELEMENT_NODE* n = list.GetNextNode(); n;) {
        // The next node is fetched first because the current one may be removed in this turn.
        ELEMENT_NODE* next = list.GetNextNode(n);
        if (n->element->GetType() == ET_CHARACTER) {
            if (n->value > 0)
                SetPageResourceFlags(page, n, WORD(n->wordValue & ~0x01));
            else if (!(n->wordValue & 0x01)) {
                gone.push_back(n->element);
                // The reference is taken before the node goes, so the element is still there for
                // the last loop.
                n->element->AddUndoRef();
                RemovePageResource(page, n);
            }
        }
        n = next;
    }
    // A character can enter gone twice, from the page and from here. Each entry takes its own
    // reference and the loop below releases one per entry, so the second visit still finds the
    // object.
    for (auto& [character, count] : counts)
        if (count == 0)
            gone.push_back(character), character->AddUndoRef();
    for (CElement* e : gone) {
        auto* character = static_cast<CCharacterResource*>(e);
        // Leaving this page is not enough: the character must be empty and unnamed by any cue, and
        // the unforced call still spares a protected one.
        if (character->IsEmpty() && !AnyCueNames(character))
            RemoveResource(character, false);
        e->RemoveUndoRef();
        CElement::DeleteIfUnreferenced(e);
    }
    UnlockSelection();
    if (last)
        SetCurrentCharacter(nullptr, last);
}

// Moves the cues that use an alias away from its character. The first pass takes them off while
// the alias still leads to the character; after RemoveAlias the second pass finds or creates a
// character of that name and counts them there. The order can't be changed, as both passes resolve
// the name through the resource list.
void CTaviDoc::ReassignAliasCues(CCharacterResource* character, const CString& alias)
{
    auto pass = [&](bool add) {
        CBreakdownPage* page = nullptr;
        for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
            // The page follows the headings as the loop goes down the script. Cues after an act or
            // sequence belong to no page until the next scene.
            if (p->GetType() == PT_SCENE)
                page = GetBreakdownPage(p);
            else if (p->GetType() == PT_ACT || p->GetType() == PT_SEQUENCE)
                page = nullptr;
            else if (p->GetType() == PT_CUE) {
                CString name = p->GetCueName();
                // With a null new name this is just a test. A matching cue is then taken off and
                // added with its full name, so in "ANNA/BOB" with alias BOB the count for ANNA
                // drops by one and returns.
                if (!ReplaceNameInText(name, alias, nullptr))
                    continue;
                if (add)
                    DynamicCueAdded(page, p->GetCueName(), p->HasBracketedExtension());
                else
                    DynamicCueRemoved(page, p->GetCueName(), p->HasBracketedExtension());
            }
        }
    };
    character->AddUndoRef();
    pass(false);
    RemoveAlias(character, alias);
    pass(true);
    character->RemoveUndoRef();
    CElement::DeleteIfUnreferenced(character);
}

void CTaviDoc::OnParagraphTextChanged(CParagraph* para)
{
    // During a replay the production side is restored by its own undo entries, and a refresh here
    // would change it a second time.
    if (!para || m_undoSuspend != 0)
        return;
    if (para->GetType() == PT_SCENE) {
        if (CBreakdownPage* page = GetBreakdownPage(para))
            RefreshSetResource(page, nullptr);
        return;
    }
    if (para->GetType() != PT_CUE)
        return;
    // The cue's former name is not known here, so the whole scene is recounted. A cue without a
    // scene page has no quantities, and adding it just makes sure that its characters exist.
    if (CBreakdownPage* page = GetBreakdownPage(para->GetSceneHeader()))
        RefreshCharacterResources(page);
    else
        OnCueAdded(para);
    CCharacterResource* character = GetCueCharacter(para);
    SetCurrentCharacter(nullptr, character && m_resources.FindNode(character) ? character : nullptr);
}

// ---- headings

CUnit* CTaviDoc::GetCurrentUnit() const
{
    CElement* unit = nullptr;
    // The unit that schedules the current scene is preferred; without one the first unit stands
    // in.
    if (m_curScene && m_paraToUnit.Lookup(m_curScene, unit) && unit)
        return static_cast<CUnit*>(unit);
    return GetUnit(0);
}

bool CTaviDoc::AddBreakdownPage(CParagraph* sceneHeader, bool firstUnit)
{
    CUnit* unit = firstUnit ? GetUnit(0) : GetCurrentUnit();
    // One page per scene: a header that already has one is refused, which makes a repeated call
    // harmless.
    if (!sceneHeader || !unit || GetBreakdownPage(sceneHeader))
        return false;
    LockSelection();
    auto* page = new CBreakdownPage(sceneHeader, &m_resources);
    page->ParseSceneHeading(0);
    InsertScheduleEntry(unit, page, FindSchedulePosition(unit, sceneHeader), true, false);
    RefreshCharacterResources(page);
    // The new heading cuts the scene before it in two. If ANNA had 5 cues and 2 stand above the
    // heading, the new page counts 3 and the previous one must be recounted to 2.
    if (CParagraph* prev = sceneHeader->GetPrev() ? sceneHeader->GetPrev()->GetSceneHeader() : nullptr)
        RefreshCharacterResources(GetBreakdownPage(prev));
    RefreshSetResource(page, nullptr);
    UnlockSelection();
    return true;
}

void CTaviDoc::RemoveBreakdownPage(CParagraph* sceneHeader, bool keepQuantities)
{
    (void)keepQuantities;
    CBreakdownPage* page = GetBreakdownPage(sceneHeader);
    CElement* unitElement = nullptr;
    if (!page || !m_paraToUnit.Lookup(sceneHeader, unitElement) || !unitElement)
        return;
    auto* unit = static_cast<CUnit*>(unitElement);
    LockSelection();
    page->AddUndoRef();
    CElementList& list = page->GetResources();
    // Takes the first entry until the list is empty, which ends because each turn removes one.
    // Sets take the clean path, so a set used nowhere else goes together with an empty parent;
    // other resources just leave the page.
    while (ELEMENT_NODE* n = list.GetNextNode()) {
        if (n->element->GetType() == ET_SET)
            RemovePageResourceClean(page, n, true);
        else
            RemovePageResource(page, n);
    }
    // The page leaves the schedule after its resources and is held by the undo reference until
    // both steps are done.
    if (ELEMENT_NODE* node = unit->GetSchedule().FindNode(page))
        DeleteScheduleEntry(unit, node, true, false);
    page->RemoveUndoRef();
    CElement::DeleteIfUnreferenced(page);
    UnlockSelection();
}

void CTaviDoc::RefreshSetResource(CBreakdownPage* page, CLocationResource* location)
{
    TraceStep("RefreshSetResource");
    CParagraph* header = page ? page->GetParagraph() : nullptr;
    if (!header)
        return;
    CString name = header->GetPlainText();
    name.Trim();
    LockSelection();
    CSetResource* set = page->GetSet();
    // Same name apart from case: the set stays as it is, and the location passed in is not
    // applied.
    if (set && set->GetName().CompareNoCase(name) == 0) {
        UnlockSelection();
        return;
    }
    // The old set leaves before the new one is looked up. An empty heading then leaves the page
    // without a set.
    if (set)
        RemovePageResourceClean(page, FindPageNode(page, set), true);
    CSetResource* now = name.IsEmpty() ? nullptr : PutSetOnPage(page, name, location);
    UnlockSelection();
    if (now)
        SetCurrentLocation(nullptr, now);
}

CSetResource* CTaviDoc::PutSetOnPage(CBreakdownPage* page, const CString& setName, CLocationResource* location)
{
    auto* set = static_cast<CSetResource*>(FindOrCreateResource(CAT_SET, setName, false)->element);
    // A parent the set already has takes precedence over the location passed in, so a page can't
    // pull a shared set into another location.
    if (set->GetParent())
        location = set->GetParent();
    if (FindPageNode(page, set))
        return set;
    SetPageQuantity(page, AddPageResource(page, set), 1);
    if (location)
        SetLocationParent(set, location);
    return set;
}

bool CTaviDoc::DynamicHeaderAdded(CParagraph* para)
{
    TraceStep("DynamicHeaderAdded");
    if (!IsParagraphInScript(para))
        return false;
    LockSelection();
    auto* detail = new CDetail(para);
    ELEMENT_NODE* before = nullptr;
    // The outline hint counts only while its node is still in the list. Otherwise the detail goes
    // before that of the next heading, or at the end if none follows.
    if (m_outlineHint && m_scriptOrder.ContainsNode(m_outlineHint))
        before = m_outlineHint;
    else if (CParagraph* next = SectionEnd(para))
        before = m_scriptOrder.FindMappedNode(next);
    InsertOutlineElement(detail, before);
    bool result = false;
    // True is returned only when a breakdown page was added. Acts, sequences and omitted scenes
    // get no page but still shorten the scene before them, so that one is recounted here; for a
    // scene AddBreakdownPage does it.
    if (para->GetType() == PT_SCENE && !para->IsOmitted()) {
        result = AddBreakdownPage(para, false);
    } else if (CParagraph* prev = para->GetPrev() ? para->GetPrev()->GetSceneHeader() : nullptr) {
        RefreshCharacterResources(GetBreakdownPage(prev));
    }
    UnlockSelection();
    return result;
}

void CTaviDoc::DynamicHeaderRemoved(CParagraph* para, BYTE oldType)
{
    TraceStep("DynamicHeaderRemoved");
    // The previous scene is looked up before anything is removed. The type comes in as a parameter
    // because the paragraph may already have a new one.
    CParagraph* prevScene = para->GetPrev() && IsParagraphInScript(para) ? para->GetPrev()->GetSceneHeader() : nullptr;
    LockSelection();
    const BYTE type = BYTE(oldType & 0xFF);
    // The page goes first; then the previous scene takes in the cues that stood under the heading.
    if (type == PT_SCENE && !para->IsOmitted())
        RemoveBreakdownPage(para, true);
    if ((type == PT_SCENE || type == PT_ACT || type == PT_SEQUENCE) && prevScene)
        RefreshCharacterResources(GetBreakdownPage(prevScene));
    if (CElement* element = GetParaElement(para))
        RemoveOutlineElementNode(m_scriptOrder.FindNode(element));
    UnlockSelection();
}

void CTaviDoc::UpkeepRemovedRun(CParagraph* first, CParagraph* last, CParagraph* scene)
{
    if (m_undoSuspend != 0 || !first)
        return;
    // What the upkeep needs of the run is read before anything is recorded: the run
    // belongs to its undo entry, which a full ring may free while the upkeep records.
    struct LEFT {
        const CParagraph* para;
        BYTE type;
        bool omitted;
        bool extension;
        CString cue;
    };
    std::vector<LEFT> run;
    // Stops at last, or at the end of the chain if last is not met. Paragraphs other than cues and
    // headings need no upkeep and are not copied.
    for (CParagraph* p = first;; p = p->GetNext()) {
        if (p->GetType() == PT_CUE)
            run.push_back({p, PT_CUE, false, p->HasBracketedExtension(), p->GetCueName()});
        else if (IsHeading(p->GetType()))
            run.push_back({p, p->GetType(), p->IsOmitted(), false, CString()});
        if (p == last || !p->GetNext())
            break;
    }
    LockSelection();
    m_headerStatsHeld++;
    // Cues at the start of the run were counted on the page of the scene before it.
    CBreakdownPage* page = GetBreakdownPage(scene);
    bool headingGone = false;
    for (const LEFT& left : run) {
        if (left.type == PT_CUE) {
            DynamicCueRemoved(page, left.cue, left.extension);
            continue;
        }
        headingGone = true;
        // Cues behind a heading in the run belonged to that heading, whose page is removed as a
        // whole. They are passed on without a page, so no quantity is lowered, but a character
        // named by no other cue can still go.
        page = nullptr;
        if (left.type == PT_SCENE && !left.omitted)
            RemoveBreakdownPage(const_cast<CParagraph*>(left.para), true);
        if (CElement* element = GetParaElement(left.para))
            RemoveOutlineElementNode(m_scriptOrder.FindNode(element));
    }
    // The cues after the run belong to the scene before it now.
    if (headingGone && scene)
        RefreshCharacterResources(GetBreakdownPage(scene));
    // The hold is a counter, so a nested call leaves the rebuild to the outermost one, and it runs
    // only if a removal asked for it.
    if (--m_headerStatsHeld == 0 && m_headerStatsDue) {
        m_headerStatsDue = false;
        RebuildHeaderStatistics();
    }
    UnlockSelection();
}

void CTaviDoc::RefreshSceneResources()
{
    TraceStep("RefreshSceneResources - Begin");
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        if (p->GetType() != PT_SCENE || p->IsOmitted())
            continue;
        if (CBreakdownPage* page = GetBreakdownPage(p)) {
            // The parent of the present set is handed on, so that a set made for a changed heading
            // lands in the same location.
            CSetResource* set = GetPageSet(page);
            RefreshSetResource(page, set ? set->GetParent() : nullptr);
            RefreshCharacterResources(page);
        }
    }
    TraceStep("RefreshSceneResources - End");
}

// ---- new names through the script

bool CTaviDoc::ReplaceNameInText(CString& text, const CString& oldName, const CString* newName)
{
    // An empty old name has no length to step over, so the search below might never move on.
    if (oldName.IsEmpty() || text.IsEmpty())
        return false;
    bool replaced = false;
    int from = 0;
    while (from < text.GetLength()) {
        const int at = text.Find(oldName.GetString(), from);
        if (at < 0)
            break;
        // The name must start a name: nothing but blanks after the text's start or a
        // separator or bracket before it.
        int before = at - 1;
        // Skipping the blanks keeps parts of longer names out: in "OLD ANN" the character before
        // ANN is then D, so ANN does not start a name there.
        while (before >= 0 && text[before] == ' ')
            before--;
        const bool starts = before < 0 || IsSeparator(text[before]) || text[before] == '(' || text[before] == ')';
        // ...and end one: the text's end (blanks allowed) or a separator or bracket next.
        int after = at + oldName.GetLength();
        while (after < text.GetLength() && text[after] == ' ')
            after++;
        const bool ends = after >= text.GetLength() || IsSeparator(text[after]) || text[after] == '(' ||
                          text[after] == ')';
        // Replacing ANN by JO in "ANNA/ANN": the match at 0 is followed by A and skipped, the one
        // at 5 stands between the slash and the end, and the text becomes "ANNA/JO".
        if (starts && ends) {
            if (!newName)
                return true;
            text = text.Left(at) + *newName + text.Mid(at + oldName.GetLength());
            replaced = true;
            // The search goes on behind the inserted name, so a new name that contains the old
            // one, as in ANN to ANN LEE, is not replaced again.
            from = at + newName->GetLength();
        } else {
            from = at + oldName.GetLength();
        }
    }
    return replaced;
}

void CTaviDoc::RenameCharacter(const void* sender, CCharacterResource* character, const CString& newName)
{
    if (!character)
        return;
    SetCharacterName(character, newName, true);
    SetCurrentCharacter(sender, character);
}

void CTaviDoc::MergeCharacter(CCharacterResource* character, CCharacterResource* into)
{
    if (!character || !into || character == into)
        return;
    LockSelection();
    into->AddUndoRef();
    character->AddUndoRef();
    // The names are copied before the script changes, and the target name below likewise, because
    // both characters are altered on the way.
    std::vector<CString> names{character->GetName()};
    for (const CString& alias : character->GetAliases())
        names.push_back(alias);
    const CString target = into->GetName();
    // The target answers to the old character's aliases too.
    for (const CString& alias : character->GetAliases())
        if (!into->MatchesName(alias))
            AddAlias(into, alias);
    CBreakdownPage* page = nullptr;
    bool changed = false;
    // The loop takes one more turn with a null paragraph, so that the last scene is refreshed too.
    // A scene with changed cues is recounted once, at the heading that ends it.
    for (CParagraph* p = GetFirstParagraph();; p = p->GetNext()) {
        if (!p || IsHeading(p->GetType())) {
            if (changed)
                RefreshCharacterResources(page);
            changed = false;
            if (!p)
                break;
            page = p->GetType() == PT_SCENE ? GetBreakdownPage(p) : nullptr;
            continue;
        }
        if (p->GetType() != PT_CUE)
            continue;
        CString text = p->GetPlainText();
        bool hit = false;
        // The call stands before hit on purpose: the other way round, the first match would stop
        // the remaining names from being replaced in the same cue.
        for (const CString& name : names)
            hit = ReplaceNameInText(text, name, &target) || hit;
        if (hit) {
            ReplaceParaText(p, text, text.GetLength(), true, -1, false);
            changed = true;
        }
    }
    // Without its cues the old character goes, whatever it holds: the target has it all.
    for (CElement* e : m_breakdownPages) {
        auto* onPage = static_cast<CBreakdownPage*>(e);
        if (ELEMENT_NODE* node = FindPageNode(onPage, character))
            RemovePageResource(onPage, node);
    }
    // Forced, so that the protecting bit does not keep the merged character; into is pinned below.
    RemoveResource(character, true);
    character->RemoveUndoRef();
    CElement::DeleteIfUnreferenced(character);
    PinResource(into);
    into->RemoveUndoRef();
    UnlockSelection();
    SetCurrentCharacter(nullptr, into);
}

void CTaviDoc::MergeSet(CSetResource* set, CSetResource* into)
{
    if (!set || !into || set == into)
        return;
    LockSelection();
    into->AddUndoRef();
    set->AddUndoRef();
    const CString target = into->GetName();
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        if (p->GetType() != PT_SCENE)
            continue;
        CBreakdownPage* page = GetBreakdownPage(p);
        // Only the scenes that use the old set get the new heading text.
        if (!page || page->GetSet() != set)
            continue;
        ReplaceParaText(p, target, target.GetLength(), true, -1, false);
        // Reads the new heading and moves the page to the target set; if the page already has that
        // set, it returns at once.
        RefreshSetResource(page, into->GetParent());
    }
    // The old set may have gone with its last page, so it is looked up again. More than one list
    // reference means it is still used somewhere, and then it stays.
    if (m_resources.FindNode(set) && set->GetListRefs() <= 1)
        RemoveResource(set, true);
    set->RemoveUndoRef();
    CElement::DeleteIfUnreferenced(set);
    into->RemoveUndoRef();
    UnlockSelection();
    SetCurrentLocation(nullptr, into);
}
