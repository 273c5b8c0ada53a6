/*
 * Works out which units and cast members can be chosen for a shooting day and keeps the dialog's
 * choices. The day decides the units, and the day with the selected unit decides the characters,
 * so SetDay runs FillUnits, which ends in FillCharacters, while SelectUnit runs only the latter.
 * m_unit and m_character remember the last choice apart from the list selections, so that a refill
 * can find it again. The selected day, unit and character go back to the document in Close, or in
 * Preview once its checks have passed.
 */
#include "document/CSidesModel.h"

#include "common/CWinAppEx.h"
#include "document/CTaviDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"

#include <set>

// Entry i here, in kMembers and in m_options stands for the same option, so a row moved or added
// here needs the same change in kMembers.
const CSidesModel::OPTION CSidesModel::kOptions[6] = {
    {1670, "Mark scene headers", "SidesHeaders", false},
    {1671, "Mark cues", "SidesCues", true},
    {1672, "Mark dialogue", "SidesLines", true},
    {1673, "Adjacent unscheduled pages", "SidesPages", false},
    {1668, "Adjacent unscheduled scenes", "SidesAdjacent", false},
    {1669, "Unscheduled scenes in gray", "SidesGray", true},
};

namespace {

// The document's fields of the options, in the table's order.
bool CTaviDoc::SIDES_CHOICE::*const kMembers[6] = {
    &CTaviDoc::SIDES_CHOICE::markHeaders,   &CTaviDoc::SIDES_CHOICE::markCues,
    &CTaviDoc::SIDES_CHOICE::markLines,     &CTaviDoc::SIDES_CHOICE::adjacentPages,
    &CTaviDoc::SIDES_CHOICE::adjacentScenes, &CTaviDoc::SIDES_CHOICE::gray,
};

// The dates are compared through the unit's own day index, so the answer depends on the unit as
// well as on the two dates.
bool SameDay(const CUnit* unit, const COleDateTime& a, const COleDateTime& b)
{
    return unit->GetDayIndex(a) == unit->GetDayIndex(b);
}

} // namespace

CSidesModel::CSidesModel(CTaviDoc& doc) : m_doc(doc), m_daysOff(doc.GetDaysOff())
{
    // The options must be loaded before the choice is read, since the loop below copies them from
    // there.
    doc.LoadSidesOptions();
    const CTaviDoc::SIDES_CHOICE& choice = doc.GetSidesChoice();
    for (int i = 0; i < 6; i++)
        m_options[i] = choice.*kMembers[i];
    m_day = choice.day;
    // A day that is not valid, or lies before 1900, counts as not chosen yet; the call sheet's
    // default date takes its place.
    if (m_day.GetStatus() != COleDateTime::valid || m_day.GetYear() < 1900) {
        doc.DefaultCallDate();
        m_day = doc.GetCallSheetDate();
    }
    // A unit or character that has left the document since counts as none chosen.
    m_unit = choice.unit && doc.GetUnitList().FindNode(choice.unit) ? choice.unit : nullptr;
    m_character = choice.character && doc.GetResourceList().FindNode(choice.character) ? choice.character : nullptr;
    FillUnits();
}

void CSidesModel::SetDay(const COleDateTime& day)
{
    m_day = day;
    FillUnits();
}

void CSidesModel::FillUnits()
{
    // Both flags and lists are built afresh, so item indexes from before a call no longer hold.
    m_units.clear();
    m_anyUnit = false;
    for (CElement* e : m_doc.GetUnitList()) {
        auto* unit = static_cast<CUnit*>(e);
        if (!unit->IsShootDate(m_day))
            continue;
        CString name = unit->GetName();
        if (!m_doc.HasScheduleDays(unit))
            name += " (no schedule)";
        m_units.push_back({name, unit});
        m_anyUnit = true;
    }
    m_unitSelection = 0;
    if (m_anyUnit) {
        // The item for all units goes last and is the default. With two shooting units it has
        // index 2, and the selection moves to 0 or 1 only if the remembered unit is one of them. A
        // remembered unit that does not shoot on this day stays in m_unit and is selected again on
        // a day when it does.
        m_units.push_back({"All scheduled units", nullptr});
        m_unitSelection = int(m_units.size()) - 1;
        for (size_t i = 0; i < m_units.size(); i++)
            if (m_unit && m_units[i].element == m_unit)
                m_unitSelection = int(i);
        m_status.Empty();
    } else {
        m_units.push_back({"No scheduled units", nullptr});
        m_status = "NO SHOOTING SCHEDULED FOR " + m_day.Format("%m/%d/%y");
    }
    FillCharacters();
}

void CSidesModel::FillCharacters()
{
    m_characters.clear();
    // Null stands for all units here, so the filter below then skips none.
    CUnit* chosen = m_anyUnit ? GetSelectedUnit() : nullptr;
    std::set<const CElement*> cast;
    if (m_anyUnit)
        for (CElement* e : m_doc.GetUnitList()) {
            auto* unit = static_cast<CUnit*>(e);
            if (chosen && unit != chosen)
                continue;
            for (CElement* p : unit->GetSchedule()) {
                // Only breakdown pages that this unit has scheduled count; other schedule elements
                // are passed over.
                if (p->GetType() != ET_BREAKDOWN_PAGE || !unit->IsScheduled(p))
                    continue;
                const auto* page = static_cast<CBreakdownPage*>(p);
                if (!SameDay(unit, unit->GetDayOfElement(page).date, m_day))
                    continue;
                for (CElement* r : page->GetResources())
                    cast.insert(r);
            }
        }
    // In the order of the resource list, each cast member once.
    for (CElement* e : m_doc.GetResourceList()) {
        if (e->GetType() != ET_CHARACTER || !cast.count(e))
            continue;
        auto* character = static_cast<CCharacterResource*>(e);
        if (character->GetCategory() != CAT_CAST)
            continue;
        m_characters.push_back({character->GetName(), character});
    }
    // This item is added even when no cast member was found, so the list is never empty and the
    // selection has a valid index.
    m_characters.push_back({"All scheduled characters", nullptr});
    m_characterSelection = int(m_characters.size()) - 1;
    for (size_t i = 0; i < m_characters.size(); i++)
        if (m_character && m_characters[i].element == m_character)
            m_characterSelection = int(i);
}

void CSidesModel::SelectUnit(int index)
{
    if (index < 0 || index >= int(m_units.size()))
        return;
    m_unitSelection = index;
    // When no unit shoots, the single item is only a message with a null element; storing it would
    // wipe out the remembered unit.
    if (m_anyUnit)
        m_unit = static_cast<CUnit*>(m_units[size_t(index)].element);
    FillCharacters();
}

void CSidesModel::SelectCharacter(int index)
{
    if (index < 0 || index >= int(m_characters.size()))
        return;
    m_characterSelection = index;
    // The item for all characters has a null element, so choosing it also clears the remembered
    // character.
    m_character = static_cast<CCharacterResource*>(m_characters[size_t(index)].element);
}

CUnit* CSidesModel::GetSelectedUnit() const
{
    if (!m_anyUnit || m_unitSelection < 0 || m_unitSelection >= int(m_units.size()))
        return nullptr;
    return static_cast<CUnit*>(m_units[size_t(m_unitSelection)].element);
}

CCharacterResource* CSidesModel::GetSelectedCharacter() const
{
    if (m_characterSelection < 0 || m_characterSelection >= int(m_characters.size()))
        return nullptr;
    return static_cast<CCharacterResource*>(m_characters[size_t(m_characterSelection)].element);
}

bool CSidesModel::AreCharacterMarksEnabled() const { return GetSelectedCharacter() != nullptr; }

void CSidesModel::SaveOptions()
{
    // The current choice is copied first, so that only the six options change and the day, unit
    // and character stay as stored.
    CTaviDoc::SIDES_CHOICE choice = m_doc.GetSidesChoice();
    for (int i = 0; i < 6; i++)
        choice.*kMembers[i] = m_options[i];
    m_doc.SetSidesChoice(choice);
    m_doc.SaveSidesOptions();
}

void CSidesModel::StoreChoice()
{
    CTaviDoc::SIDES_CHOICE choice = m_doc.GetSidesChoice();
    choice.day = m_day;
    // The selected items are stored, not the remembered ones: a unit that is not listed for the
    // day is stored as null.
    choice.unit = GetSelectedUnit();
    choice.character = GetSelectedCharacter();
    m_doc.SetSidesChoice(choice);
}

bool CSidesModel::Preview()
{
    // The options are saved before the checks, so they are kept even when the preview is refused.
    SaveOptions();
    if (!m_anyUnit)
        return false;
    CUnit* unit = GetSelectedUnit();
    if (unit && !m_doc.HasScheduleDays(unit)) {
        AfxMessageBox("A schedule has not been prepared for the selected unit.");
        return false;
    }
    // For all units a missing schedule is only a warning. Cancel is the default button, so
    // pressing Enter at once does not go on.
    if (!unit && !m_doc.AreSchedulesPrepared() &&
        AfxMessageBox("Note: A schedule has not been prepared for one or more units.",
                      MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
        return false;
    StoreChoice();
    return true;
}

void CSidesModel::Close()
{
    SaveOptions();
    StoreChoice();
}
