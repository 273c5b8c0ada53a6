// The value primitives of resources, categories and pages (category, locale, priority,
// availability windows, day-out-of-days settings, player type, category names, a page's
// shot value, an element's text field) and the replay of their undo entries. Each
// records its entry while undo records, changes one thing and sends its hint; a value
// entry keeps the other value, so that one replay serves undo and redo.
#include "document/CTaviDoc.h"

#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/ResourceCategories.h"

namespace {

DATEWIN* KeptWindow(const UNDO_ENTRY& entry) { return reinterpret_cast<DATEWIN*>(entry.c); }

} // namespace

void CTaviDoc::SetResourceValue(BYTE type, CResource* resource, int RESOURCE_INFO::* field, int value, int hint)
{
    if (!resource || resource->Info().*field == value)
        return;
    if (m_undoSuspend == 0)
        UndoAdd(type, m_resources.IndexOf(resource), -1, INT_PTR(resource->Info().*field));
    resource->Info().*field = value;
    resource->Info().scheduleWeight = -1;
    NotifyViews(nullptr, hint, resource);
}

void CTaviDoc::SetResourceCategory(CResource* resource, int category)
{
    if (!resource || resource->GetType() != ET_RESOURCE || category < 0 || category >= CAT_MAX)
        return;
    SetResourceValue(UT_RESOURCE_CATEGORY, resource, &RESOURCE_INFO::category, category, HINT_RESOURCE_CATEGORY);
    SetCurrentResource(nullptr, resource);
}

void CTaviDoc::SetSchedulingPriority(CResource* resource, int priority)
{
    SetResourceValue(UT_SCHEDULING_PRIORITY, resource, &RESOURCE_INFO::priority, priority, HINT_RESOURCE_PRIORITY);
    SetCurrentResourceElement(nullptr, resource);
}

void CTaviDoc::SetDoodMode(CResource* resource, int mode)
{
    SetResourceValue(UT_DOOD_MODE, resource, &RESOURCE_INFO::doodMode, mode, HINT_DROP_OR_HOLD);
    SetCurrentResourceElement(nullptr, resource);
}

void CTaviDoc::SetMaxPickUps(CResource* resource, int count)
{
    SetResourceValue(UT_MAX_PICKUPS, resource, &RESOURCE_INFO::maxDrops, count, HINT_MAX_PICKUPS);
    SetCurrentResourceElement(nullptr, resource);
}

void CTaviDoc::SetMinDropDays(CResource* resource, int days)
{
    SetResourceValue(UT_MIN_DROP_DAYS, resource, &RESOURCE_INFO::minDropDays, days, HINT_MIN_DROP_DAYS);
    SetCurrentResourceElement(nullptr, resource);
}

void CTaviDoc::SetLocationLocale(CLocationResource* location, int locale)
{
    if (!location || location->GetStoredLocale() == locale)
        return;
    if (m_undoSuspend == 0)
        UndoAdd(UT_LOCATION_LOCALE, m_resources.IndexOf(location), -1, INT_PTR(location->GetStoredLocale()));
    location->SetLocale(locale);
    NotifyViews(nullptr, HINT_LOCATION_LOCALE, location);
    SetCurrentLocation(nullptr, location);
}

void CTaviDoc::SetPlayerType(CCharacterResource* character, int type)
{
    if (!character || character->GetPlayerType() == type)
        return;
    if (m_undoSuspend == 0)
        UndoAdd(UT_PLAYER_TYPE, m_resources.IndexOf(character), -1, INT_PTR(character->GetPlayerType()));
    character->SetPlayerType(type);
    NotifyViews(nullptr, HINT_PLAYER_TYPE, character);
    SetCurrentCharacter(nullptr, character);
}

void CTaviDoc::AddResourceWindow(CResource* resource, DATEWIN* window, int position)
{
    if (!resource || !window)
        return;
    const int at = position < 0 || position > resource->GetWindowCount() ? resource->GetWindowCount() : position;
    if (m_undoSuspend == 0)
        UndoAdd(UT_ADD_WINDOW, m_resources.IndexOf(resource), at);
    resource->InsertAvailabilityWindow(window, at);
    NotifyViews(nullptr, HINT_AVAILABILITY_ADDED, resource);
    SetCurrentResourceElement(nullptr, resource);
}

DATEWIN* CTaviDoc::RemoveResourceWindow(CResource* resource, const DATEWIN* window)
{
    if (!resource || !window)
        return nullptr;
    auto* owned = const_cast<DATEWIN*>(window);
    const int at = resource->RemoveAvailabilityWindow(owned);
    if (at < 0)
        return nullptr;
    if (m_undoSuspend == 0) {
        UndoAdd(UT_REMOVE_WINDOW, m_resources.IndexOf(resource), at, reinterpret_cast<INT_PTR>(owned));
        owned = nullptr; // the entry keeps it
    }
    NotifyViews(nullptr, HINT_AVAILABILITY_REMOVED, resource);
    SetCurrentResourceElement(nullptr, resource);
    return owned;
}

void CTaviDoc::SetCategoryName(int index, const CString& name)
{
    if (index < 0 || index >= CAT_MAX || index > m_categories.GetSize())
        return;
    const bool grows = index == m_categories.GetSize();
    if (!grows && m_categories[index] == name)
        return;
    if (m_undoSuspend == 0)
        UndoAdd(UT_CATEGORY_NAME, index, grows ? 1 : 0,
                reinterpret_cast<INT_PTR>(new CString(grows ? CString() : m_categories[index])));
    if (grows) {
        m_categories.Add(name);
        // Every category has its byte of the resource explorer's expansion, stored with
        // the names.
        while (m_categoryExpanded.GetSize() < m_categories.GetSize())
            m_categoryExpanded.Add(0);
    } else
        m_categories[index] = name;
    NotifyViews(nullptr, HINT_CATEGORY_NAME, reinterpret_cast<void*>(INT_PTR(index)));
}

void CTaviDoc::SetPageShot(CBreakdownPage* page, int shot)
{
    if (!page || page->GetShotValue() == shot)
        return;
    if (m_undoSuspend == 0)
        UndoAdd(UT_PAGE_SHOT, m_breakdownPages.IndexOf(page), -1, INT_PTR(page->GetShotValue()));
    page->SetShot(shot);
    NotifyViews(nullptr, HINT_PAGE_SHOT, page);
    SelectBreakdownPage(nullptr, page);
}

void CTaviDoc::SetItemString(CElement* element, int field, const CString& text, const void* sender)
{
    if (!element) {
        // An information item has no element to keep: its entry 93 says so by its A.
        const CString old = m_info.GetItem(field);
        if (old == text)
            return;
        if (m_undoSuspend == 0)
            UndoAdd(UT_ELEMENT_STRING, UndoInfoItem, field, reinterpret_cast<INT_PTR>(new CString(old)));
        m_info.SetItem(field, text);
        NotifyViews(sender, HINT_STRING_CHANGED, nullptr);
        return;
    }
    const CString old = element->GetName(field);
    if (old == text)
        return;
    UndoAddElementString(element, field, old);
    element->SetName(field, text);
    NotifyViews(sender, HINT_STRING_CHANGED, element);
}

void CTaviDoc::TogglePageResourceFlags(CBreakdownPage* page, ELEMENT_NODE* node, WORD bits)
{
    if (node && bits)
        SetPageResourceFlags(page, node, WORD(node->wordValue ^ bits));
}

void CTaviDoc::SetPageFlags(CBreakdownPage* page, ELEMENT_NODE* node, WORD bits)
{
    if (node && (node->wordValue & bits) != bits)
        TogglePageResourceFlags(page, node, WORD(bits & ~node->wordValue));
}

void CTaviDoc::ClearPageFlags(CBreakdownPage* page, ELEMENT_NODE* node, WORD bits)
{
    if (node && (node->wordValue & bits))
        TogglePageResourceFlags(page, node, WORD(bits & node->wordValue));
}

// ---- replay

bool CTaviDoc::ReplayResourceEditEntry(UNDO_ENTRY& entry, bool redo)
{
    auto* resource = dynamic_cast<CResource*>(m_resources.GetElementAt(entry.a));
    auto swap = [&](int present, auto&& set) {
        set(int(entry.c));
        entry.c = INT_PTR(present);
    };
    switch (entry.type) {
    case UT_RESOURCE_CATEGORY:
        if (resource)
            swap(resource->GetCategory(), [&](int v) { SetResourceCategory(resource, v); });
        return true;
    case UT_LOCATION_LOCALE:
        if (auto* location = dynamic_cast<CLocationResource*>(resource))
            swap(location->GetStoredLocale(), [&](int v) { SetLocationLocale(location, v); });
        return true;
    case UT_SCHEDULING_PRIORITY:
        if (resource)
            swap(resource->Info().priority, [&](int v) { SetSchedulingPriority(resource, v); });
        return true;
    case UT_DOOD_MODE:
    case UT_MAX_PICKUPS:
    case UT_MIN_DROP_DAYS:
        if (!resource)
            return true;
        if (entry.type == UT_DOOD_MODE)
            swap(resource->Info().doodMode, [&](int v) { SetDoodMode(resource, v); });
        else if (entry.type == UT_MAX_PICKUPS)
            swap(resource->Info().maxDrops, [&](int v) { SetMaxPickUps(resource, v); });
        else
            swap(resource->Info().minDropDays, [&](int v) { SetMinDropDays(resource, v); });
        // The remembered day-out-of-days follow the policy they were given.
        resource->RefreshDoods();
        return true;
    case UT_PLAYER_TYPE:
        if (auto* character = dynamic_cast<CCharacterResource*>(resource))
            swap(character->GetPlayerType(), [&](int v) { SetPlayerType(character, v); });
        return true;
    case UT_ADD_WINDOW:
    case UT_REMOVE_WINDOW: {
        if (!resource)
            return true;
        const bool takeOut = (entry.type == UT_ADD_WINDOW) != redo;
        if (takeOut) {
            if (entry.c || entry.b < 0 || entry.b >= resource->GetWindowCount())
                return true;
            entry.c = reinterpret_cast<INT_PTR>(RemoveResourceWindow(resource, resource->GetWindow(entry.b)));
        } else if (DATEWIN* window = KeptWindow(entry)) {
            entry.c = 0;
            AddResourceWindow(resource, window, entry.b);
        }
        return true;
    }
    case UT_CATEGORY_NAME: {
        auto* kept = reinterpret_cast<CString*>(entry.c);
        if (!kept || entry.a < 0 || entry.a >= m_categories.GetSize())
            return true;
        const CString present = m_categories[entry.a];
        SetCategoryName(entry.a, *kept);
        *kept = present;
        return true;
    }
    case UT_PAGE_SHOT:
        if (auto* page = dynamic_cast<CBreakdownPage*>(m_breakdownPages.GetElementAt(entry.a)))
            swap(page->GetShotValue(), [&](int v) { SetPageShot(page, v); });
        return true;
    default:
        return false;
    }
}

void CTaviDoc::FreeResourceWindowEntry(UNDO_ENTRY& entry) { delete KeptWindow(entry); }
