// Resource, breakdown-page, alias and story-list primitives and the replay of their undo
// entries. Each primitive records its entry while undo records and sends its hint. An
// entry names elements by their list positions; an element out of its list is kept by
// the entry in a detached node (UndoKeepElement), which for a page's resource also keeps
// the node's quantity and flag word.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "content/CMappedElement.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/ResourceCategories.h"

#include <algorithm>
#include <cstring>

namespace {

ELEMENT_NODE* KeptNode(const UNDO_ENTRY& entry) { return reinterpret_cast<ELEMENT_NODE*>(entry.c); }

CString* KeptString(const UNDO_ENTRY& entry) { return reinterpret_cast<CString*>(entry.c); }

// A node's position in its list, for the entries (lists of a page are short).
int PageNodeIndex(CElementList& list, const ELEMENT_NODE* node)
{
    int index = 0;
    for (const ELEMENT_NODE* n = list.GetNextNode(); n && n != node; n = list.GetNextNode(n))
        index++;
    return index;
}

} // namespace

// ---- the resource list

ELEMENT_NODE* CTaviDoc::InsertResourceNode(CElement* resource, ELEMENT_NODE* before)
{
    ELEMENT_NODE* node = m_resources.AddElement(resource, before);
    if (m_undoSuspend == 0)
        UndoAdd(UT_INSERT_RESOURCE, before ? m_resources.IndexOf(resource) : m_resources.GetCount() - 1, -1);
    AddToResourceNameIndex(node, before == nullptr);
    // A listed character is offered when cues are typed.
    if (resource->GetType() == ET_CHARACTER)
        RegisterCharacterCue(resource->GetName(), static_cast<CCharacterResource*>(resource)->GetAliases());
    SetDeferredChange(DEFER_RESOURCE_ORDER);
    NotifyViews(nullptr, HINT_RESOURCE_ADDED, resource);
    return node;
}

void CTaviDoc::RemoveResourceNode(ELEMENT_NODE* node)
{
    if (!node)
        return;
    CElement* resource = node->element;
    const int index = m_resources.IndexOf(resource);
    if (m_undoSuspend == 0) {
        const INT_PTR kept = UndoKeepElement(resource);
        reinterpret_cast<ELEMENT_NODE*>(kept)->wordValue = node->wordValue;
        UndoAdd(UT_REMOVE_RESOURCE, index, -1, kept);
    }
    resource->AddUndoRef(); // alive until the hint went out
    m_resources.RemoveNode(node);
    if (m_resourceNames)
        m_resourceNames->stale = true;
    if (resource->GetType() == ET_CHARACTER)
        UnregisterCharacterCue(resource->GetName(), static_cast<CCharacterResource*>(resource)->GetAliases());
    for (CElement** member : {&m_curCharacter, &m_curLocation, &m_curResource, &m_curElement})
        if (*member == resource)
            *member = nullptr;
    NotifyViews(nullptr, HINT_RESOURCE_REMOVED, resource);
    resource->RemoveUndoRef();
    CElement::DeleteIfUnreferenced(resource);
}

void CTaviDoc::PinResource(CElement* resource)
{
    ELEMENT_NODE* node = m_resources.FindNode(resource);
    if (!node || (node->wordValue & 0x01))
        return;
    // Recorded, so that undo gives back the very list the file stores.
    if (m_undoSuspend == 0)
        UndoAdd(UT_PIN_RESOURCE, m_resources.IndexOf(resource), -1, INT_PTR(node->wordValue));
    node->wordValue |= 0x01;
}

bool CTaviDoc::IsPinned(const CElement* resource) const
{
    const ELEMENT_NODE* node = m_resources.FindNode(resource);
    return node && (node->wordValue & 0x01) != 0;
}

// ---- resources on breakdown pages

ELEMENT_NODE* CTaviDoc::AddPageResource(CBreakdownPage* page, CElement* resource, ELEMENT_NODE* before)
{
    CElementList& list = page->GetResources();
    ELEMENT_NODE* node = list.AddElement(resource, before);
    if (m_undoSuspend == 0)
        UndoAdd(UT_ADD_PAGE_RESOURCE, m_breakdownPages.IndexOf(page), PageNodeIndex(list, node));
    NotifyViews(nullptr, HINT_PAGE_RESOURCE_ADDED, resource);
    return node;
}

void CTaviDoc::RemovePageResource(CBreakdownPage* page, ELEMENT_NODE* node)
{
    if (!page || !node)
        return;
    CElementList& list = page->GetResources();
    CElement* resource = node->element;
    if (m_undoSuspend == 0) {
        const int index = PageNodeIndex(list, node);
        const INT_PTR kept = UndoKeepElement(resource);
        reinterpret_cast<ELEMENT_NODE*>(kept)->value = node->value;
        reinterpret_cast<ELEMENT_NODE*>(kept)->wordValue = node->wordValue;
        UndoAdd(UT_REMOVE_PAGE_RESOURCE, m_breakdownPages.IndexOf(page), index, kept);
    }
    resource->AddUndoRef();
    list.RemoveNode(node);
    NotifyViews(nullptr, HINT_PAGE_RESOURCE_REMOVED, resource);
    resource->RemoveUndoRef();
    CElement::DeleteIfUnreferenced(resource);
}

void CTaviDoc::SetPageQuantity(CBreakdownPage* page, ELEMENT_NODE* node, DWORD quantity)
{
    if (!page || !node || node->value == quantity)
        return;
    if (m_undoSuspend == 0)
        UndoAdd(UT_PAGE_QUANTITY, m_breakdownPages.IndexOf(page), PageNodeIndex(page->GetResources(), node),
                INT_PTR(node->value));
    node->value = quantity;
    NotifyViews(nullptr, HINT_PAGE_RESOURCE_QUANTITY, node->element);
}

void CTaviDoc::SetPageResourceFlags(CBreakdownPage* page, ELEMENT_NODE* node, WORD flags)
{
    if (!page || !node || node->wordValue == flags)
        return;
    if (m_undoSuspend == 0)
        UndoAdd(UT_PAGE_RESOURCE_FLAGS, m_breakdownPages.IndexOf(page), PageNodeIndex(page->GetResources(), node),
                INT_PTR(node->wordValue));
    node->wordValue = flags;
    NotifyViews(nullptr, HINT_PAGE_RESOURCE_FLAGS, page);
}

ELEMENT_NODE* CTaviDoc::FindPageNode(CBreakdownPage* page, const CElement* resource) const
{
    return page && resource ? page->GetResources().FindNode(resource) : nullptr;
}

ELEMENT_NODE* CTaviDoc::FindPageResource(CBreakdownPage* page, int category, const CString& name) const
{
    return FindPageNode(page, FindResource(category, name));
}

// ---- locations and aliases

void CTaviDoc::SetLocationParent(CLocationResource* location, CLocationResource* parent)
{
    if (!location || location->GetParent() == parent)
        return;
    if (parent && (parent == location || location->Contains(parent)))
        return; // a parent under the location would close a loop
    if (m_undoSuspend == 0) {
        const CLocationResource* old = location->GetParent();
        UndoAdd(UT_LOCATION_PARENT, m_resources.IndexOf(location), old ? m_resources.IndexOf(old) : -1);
    }
    location->SetParent(parent);
    NotifyViews(nullptr, HINT_PARENT_LOCATION, location);
}

void CTaviDoc::AddAlias(CCharacterResource* character, const CString& alias, int position)
{
    if (!character)
        return;
    const int at = position < 0 || position > character->GetAliasCount() ? character->GetAliasCount() : position;
    if (m_undoSuspend == 0)
        UndoAdd(UT_ADD_ALIAS, m_resources.IndexOf(character), at, reinterpret_cast<INT_PTR>(new CString(alias)));
    character->InsertAlias(alias, at);
    NotifyViews(nullptr, HINT_ALIAS_ADDED, character);
}

void CTaviDoc::RemoveAlias(CCharacterResource* character, const CString& alias)
{
    if (!character)
        return;
    int at = 0;
    for (const CString& a : character->GetAliases()) {
        if (a == alias)
            break;
        at++;
    }
    if (at >= character->GetAliasCount())
        return;
    if (m_undoSuspend == 0)
        UndoAdd(UT_REMOVE_ALIAS, m_resources.IndexOf(character), at, reinterpret_cast<INT_PTR>(new CString(alias)));
    character->RemoveAlias(alias);
    NotifyViews(nullptr, HINT_ALIAS_REMOVED, character);
}

// ---- story lists

void CTaviDoc::InsertMasterElement(CElement* element, ELEMENT_NODE* before)
{
    m_outlineElements.AddElement(element, before);
    if (element->HasFlag(ELF_MAPPED))
        m_paraToElement.SetAt(static_cast<CMappedElement*>(element)->GetParagraph(), element);
    if (m_undoSuspend == 0)
        UndoAdd(UT_INSERT_MASTER_ELEMENT, m_outlineElements.IndexOf(element), -1);
}

void CTaviDoc::RemoveMasterElement(ELEMENT_NODE* node)
{
    if (!node)
        return;
    CElement* element = node->element;
    if (m_undoSuspend == 0)
        UndoAdd(UT_REMOVE_MASTER_ELEMENT, m_outlineElements.IndexOf(element), -1, UndoKeepElement(element));
    if (element->HasFlag(ELF_MAPPED)) {
        const CParagraph* para = static_cast<CMappedElement*>(element)->GetParagraph();
        CElement* mapped = nullptr;
        if (m_paraToElement.Lookup(para, mapped) && mapped == element)
            m_paraToElement.RemoveKey(para);
    }
    element->AddUndoRef();
    m_outlineElements.RemoveNode(node);
    DropStaleSelection();
    element->RemoveUndoRef();
    CElement::DeleteIfUnreferenced(element);
}

// ---- character names

void CTaviDoc::SetCharacterName(CCharacterResource* character, const CString& name, bool rewrite)
{
    if (!character)
        return;
    const CString old = character->GetName();
    if (m_undoSuspend == 0)
        UndoAdd(UT_CHARACTER_NAME, m_resources.IndexOf(character), rewrite ? 1 : 0,
                reinterpret_cast<INT_PTR>(new CString(old)));
    if (rewrite && !old.IsEmpty() && GetCueNameCount(old) > 0) {
        SuspendUndo();
        for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
            // Only cues counted under the old name can hold it as a name.
            if (p->GetType() != PT_CUE || !CueNamesName(p, old))
                continue;
            CString text = p->GetPlainText();
            if (ReplaceNameInText(text, old, &name)) {
                // A plain cue text needs none of the clean-ups of a typed text, and no
                // position (finding one walks the script).
                const int length = std::min(text.GetLength(), int(MaxSetTextLength));
                char* buffer = new char[size_t(length) + 2];
                std::memcpy(buffer, text.GetString(), size_t(length));
                buffer[length] = ' ';
                buffer[length + 1] = '\0';
                delete[] p->SwapTextBuffer(buffer, length);
                p->RecheckAllWords();
                TrackCue(p);
                RelayoutParagraph(p);
                NotifyViews(nullptr, HINT_PARA_TEXT, p);
            }
        }
        ResumeUndo();
    }
    character->SetName(EF_NAME, name);
    RebuildCueStatistics();
    NotifyViews(nullptr, HINT_STRING_CHANGED, character);
}

// ---- replay

namespace {

// The entry's kept element goes back into the list at its index; the entry lets go.
template <typename Put>
void PutBack(CTaviDoc& doc, UNDO_ENTRY& entry, CElementList& list, Put&& put)
{
    ELEMENT_NODE* kept = KeptNode(entry);
    if (!kept || !kept->element || entry.a < 0 || entry.a > list.GetCount())
        return;
    put(kept, list.GetNodeAt(entry.a));
    doc.UndoFreeEntry(entry);
}

} // namespace

bool CTaviDoc::ReplayUpkeepEntry(UNDO_ENTRY& entry, bool redo)
{
    const BYTE type = entry.type;
    // Paired entries: the insert's undo is the removal's redo and the other way round.
    const bool insertion = type == UT_INSERT_RESOURCE || type == UT_ADD_PAGE_RESOURCE ||
                           type == UT_INSERT_MASTER_ELEMENT || type == UT_INSERT_OUTLINE_ENTRY ||
                           type == UT_ADD_ALIAS;
    const bool takeOut = insertion != redo;
    switch (type) {
    case UT_INSERT_RESOURCE:
    case UT_REMOVE_RESOURCE:
        if (takeOut) {
            ELEMENT_NODE* node = m_resources.GetNodeAt(entry.a);
            if (!node || entry.c)
                break;
            entry.c = UndoKeepElement(node->element);
            KeptNode(entry)->wordValue = node->wordValue;
            RemoveResourceNode(node);
        } else {
            PutBack(*this, entry, m_resources, [this](ELEMENT_NODE* kept, ELEMENT_NODE* before) {
                InsertResourceNode(kept->element, before)->wordValue = kept->wordValue;
            });
        }
        break;
    case UT_ADD_PAGE_RESOURCE:
    case UT_REMOVE_PAGE_RESOURCE: {
        auto* page = dynamic_cast<CBreakdownPage*>(m_breakdownPages.GetElementAt(entry.a));
        if (!page)
            break;
        CElementList& list = page->GetResources();
        if (takeOut) {
            ELEMENT_NODE* node = list.GetNodeAt(entry.b);
            if (!node || entry.c)
                break;
            entry.c = UndoKeepElement(node->element);
            KeptNode(entry)->value = node->value;
            KeptNode(entry)->wordValue = node->wordValue;
            RemovePageResource(page, node);
        } else {
            ELEMENT_NODE* kept = KeptNode(entry);
            if (!kept || entry.b < 0 || entry.b > list.GetCount())
                break;
            ELEMENT_NODE* node = AddPageResource(page, kept->element, list.GetNodeAt(entry.b));
            node->value = kept->value;
            node->wordValue = kept->wordValue;
            UndoFreeEntry(entry);
        }
        break;
    }
    case UT_PAGE_QUANTITY:
    case UT_PAGE_RESOURCE_FLAGS: {
        auto* page = dynamic_cast<CBreakdownPage*>(m_breakdownPages.GetElementAt(entry.a));
        ELEMENT_NODE* node = page ? page->GetResources().GetNodeAt(entry.b) : nullptr;
        if (!node)
            break;
        if (type == UT_PAGE_QUANTITY) {
            const DWORD present = node->value;
            SetPageQuantity(page, node, DWORD(entry.c));
            entry.c = INT_PTR(present);
        } else {
            const WORD present = node->wordValue;
            SetPageResourceFlags(page, node, WORD(entry.c));
            entry.c = INT_PTR(present);
        }
        break;
    }
    case UT_LOCATION_PARENT: {
        auto* location = dynamic_cast<CLocationResource*>(m_resources.GetElementAt(entry.a));
        if (!location)
            break;
        const CLocationResource* present = location->GetParent();
        auto* other = entry.b >= 0 ? dynamic_cast<CLocationResource*>(m_resources.GetElementAt(entry.b)) : nullptr;
        entry.b = present ? m_resources.IndexOf(present) : -1;
        SetLocationParent(location, other);
        break;
    }
    case UT_ADD_ALIAS:
    case UT_REMOVE_ALIAS: {
        auto* character = dynamic_cast<CCharacterResource*>(m_resources.GetElementAt(entry.a));
        if (!character || !KeptString(entry))
            break;
        if (takeOut)
            RemoveAlias(character, *KeptString(entry));
        else
            AddAlias(character, *KeptString(entry), entry.b);
        break;
    }
    case UT_INSERT_MASTER_ELEMENT:
    case UT_REMOVE_MASTER_ELEMENT:
        if (takeOut) {
            ELEMENT_NODE* node = m_outlineElements.GetNodeAt(entry.a);
            if (!node || entry.c)
                break;
            entry.c = UndoKeepElement(node->element);
            RemoveMasterElement(node);
        } else {
            PutBack(*this, entry, m_outlineElements,
                    [this](ELEMENT_NODE* kept, ELEMENT_NODE* before) { InsertMasterElement(kept->element, before); });
        }
        break;
    case UT_INSERT_OUTLINE_ENTRY:
    case UT_REMOVE_OUTLINE_ENTRY:
        if (takeOut) {
            ELEMENT_NODE* node = m_scriptOrder.GetNodeAt(entry.a);
            if (!node || entry.c)
                break;
            // Only the outline entry: the master list has its own entry in the group.
            entry.c = UndoKeepElement(node->element);
            KeptNode(entry)->wordValue = node->wordValue;
            RemoveOutlineNode(node);
        } else {
            PutBack(*this, entry, m_scriptOrder, [this](ELEMENT_NODE* kept, ELEMENT_NODE* before) {
                InsertOutlineNode(kept->element, before)->wordValue = kept->wordValue;
            });
        }
        break;
    case UT_SET_NAME: {
        auto* set = dynamic_cast<CSetResource*>(m_resources.GetElementAt(entry.a));
        if (!set || !KeptString(entry))
            break;
        const CString other = *KeptString(entry);
        *KeptString(entry) = set->GetName();
        SetSetName(set, other);
        break;
    }
    case UT_PIN_RESOURCE:
        if (ELEMENT_NODE* node = m_resources.GetNodeAt(entry.a)) {
            const WORD present = node->wordValue;
            node->wordValue = WORD(entry.c);
            entry.c = INT_PTR(present);
        }
        break;
    case UT_SWAP_RESOURCES:
        SwapResourceNodes(m_resources.GetNodeAt(entry.a), m_resources.GetNodeAt(entry.b));
        break;
    case UT_CHARACTER_NAME: {
        auto* character = dynamic_cast<CCharacterResource*>(m_resources.GetElementAt(entry.a));
        if (!character || !KeptString(entry))
            break;
        const CString other = *KeptString(entry);
        *KeptString(entry) = character->GetName();
        SetCharacterName(character, other, entry.b != 0);
        break;
    }
    default:
        return ReplayResourceEditEntry(entry, redo);
    }
    return true;
}
