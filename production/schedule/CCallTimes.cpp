/*
 * Edits one unit's call-sheet texts in a single buffer, m_texts, backed by the application
 * settings. The constructor lists the marked resources once and loads the unit's texts. Select
 * swaps the resource texts in the buffer, saving the old entry before loading the new one. Edits
 * made after the last Select reach the settings only through Close. Loading, saving and clearing
 * all build their keys with GetKey, so they meet on the same values.
 */
#include "production/schedule/CCallTimes.h"

#include "common/CAppSettings.h"
#include "common/CWinAppEx.h"
#include "content/CElementList.h"
#include "platform/base/AfxMessageBox.h"
#include "production/CCharacterResource.h"
#include "production/CResource.h"
#include "production/ResourceCategories.h"

namespace {

const char* const kLabels[CallItemCount] = {"Cast Call:", "Crew Call:", "Special Instructions:",
                                            "Pick-Up:",   "Hair:",      "Makeup:",
                                            "Wardrobe:",  "On Set:",    "Remarks:"};

const char* const kSection = "Call";

// Relies on the type constants from ET_RESOURCE to ET_CHARACTER being contiguous; the casts to
// CResource below depend on it.
bool IsResource(const CElement* e) { return e->GetType() >= ET_RESOURCE && e->GetType() <= ET_CHARACTER; }

} // namespace

CCallTimes::CCallTimes(CWinAppEx& app, CElementList& resources, int unitPosition, const CString& unitName)
    : m_app(app), m_resources(resources), m_unit(unitPosition), m_unitName(unitName)
{
    for (int category = CAT_MAX - 1; category >= 0; --category)
        for (CElement* e : resources) {
            if (!IsResource(e))
                continue;
            auto* resource = static_cast<CResource*>(e);
            if (resource->GetCategory() != category || resource->Info().workValue != unitPosition)
                continue;
            CString label = resource->GetName();
            if (category == CAT_CAST) {
                const CString actor = resource->GetName(CF_ACTOR), shortName = resource->GetName(CF_SHORT_NAME);
                label = actor.IsEmpty() ? shortName : actor + " (" + shortName + ")";
            }
            m_list.push_back({resource, label});
        }
    LoadUnitItems();
}

const char* CCallTimes::GetItemLabel(int item) { return item >= 0 && item < CallItemCount ? kLabels[item] : ""; }

bool CCallTimes::IsItemKept(int item)
{
    switch (item) {
    case CALL_PICKUP: return g_Settings.CallPickup != 0;
    case CALL_HAIR: return g_Settings.CallHair != 0;
    case CALL_MAKEUP: return g_Settings.CallMakeup != 0;
    case CALL_WARDROBE: return g_Settings.CallWardrobe != 0;
    case CALL_REMARKS: return g_Settings.CallRemarks != 0;
    default: return item >= 0 && item < CallItemCount;
    }
}

CString CCallTimes::GetKey(int item, int unitPosition, const CResource* resource)
{
    // Item 3 of the unit at position 2 gives "call3_u2_" and the escaped short name; without a
    // resource the key ends after the position.
    CString key = CString::Formatted("call%d_u%d", item, unitPosition);
    // A name may hold characters the settings file gives meaning to; they are escaped.
    if (resource)
        key += "_" + EscapeSettingsName(resource->GetName(CF_SHORT_NAME));
    return key;
}

CString CCallTimes::Load(const CString& key) const { return m_app.GetProfileString(kSection, key, ""); }

void CCallTimes::Store(const CString& key, const CString& text)
{
    // An empty text removes the value.
    m_app.WriteProfileString(kSection, key, text.IsEmpty() ? nullptr : text.GetString());
}

// True for items 3 to 8 also guarantees a selected entry, so SaveItem and LoadResourceItems may
// then index m_list with m_selection.
bool CCallTimes::IsEnabled(int item) const
{
    if (item < CallUnitItems)
        return item >= 0;
    return item < CallItemCount && m_selection >= 0 && IsItemKept(item);
}

void CCallTimes::SaveItem(int item)
{
    // An item switched off in the settings is skipped, not removed, so its stored text shows again
    // once the setting is back on.
    if (!IsEnabled(item))
        return;
    CString text = m_texts[item];
    text.Trim();
    // Only the stored copy is trimmed and cut to 50 characters; the buffer keeps what was typed.
    // Special instructions have no limit.
    if (item != CALL_INSTRUCTIONS && text.GetLength() > CallTextLimit)
        text = text.Left(CallTextLimit);
    const CResource* resource = item < CallUnitItems ? nullptr : m_list[size_t(m_selection)].resource;
    Store(GetKey(item, m_unit, resource), text);
}

void CCallTimes::LoadUnitItems()
{
    for (int item = 0; item < CallUnitItems; ++item)
        m_texts[item] = Load(GetKey(item, m_unit, nullptr));
}

void CCallTimes::LoadResourceItems()
{
    for (int item = CallUnitItems; item < CallItemCount; ++item)
        m_texts[item] = IsEnabled(item) ? Load(GetKey(item, m_unit, m_list[size_t(m_selection)].resource))
                                        : CString();
}

void CCallTimes::SaveResourceItems()
{
    for (int item = CallUnitItems; item < CallItemCount; ++item)
        SaveItem(item);
}

void CCallTimes::Select(int index)
{
    if (index < -1 || index >= int(m_list.size()))
        index = -1;
    // Must come before m_selection changes: SaveItem takes the resource from it, so the old texts
    // would otherwise be stored under the new one.
    if (m_selection >= 0)
        SaveResourceItems();
    m_selection = index;
    LoadResourceItems();
}

void CCallTimes::Close()
{
    for (int item = 0; item < CallUnitItems; ++item)
        SaveItem(item);
    if (m_selection >= 0)
        SaveResourceItems();
}

bool CCallTimes::ClearAll()
{
    if (AfxMessageBox("This action will clear all entered values for this unit, including the unique values for each "
                      "item in the list.",
                      MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return false;
    // Deselecting saves the shown texts, so it has to precede the removal. It also blanks them in
    // the buffer, and Close then has no resource items to write back.
    Select(-1);
    for (int item = 0; item < CallUnitItems; ++item)
        Store(GetKey(item, m_unit, nullptr), CString());
    for (CElement* e : m_resources) {
        if (!IsResource(e))
            continue;
        auto* resource = static_cast<CResource*>(e);
        if (resource->GetCategory() == CAT_LOCATION || resource->GetCategory() == CAT_SET)
            continue;
        for (int item = CallUnitItems; item < CallItemCount; ++item)
            Store(GetKey(item, m_unit, resource), CString());
    }
    // Empties the unit's texts in the buffer too; otherwise Close would store the old ones again.
    LoadUnitItems();
    return true;
}
