// CSidesModel: "Print/Preview Sides" without its window: the shooting day, the unit (or
// all units) and the actor (or all characters) whose sides print, and the six marking
// and page options, each kept under its settings value. The units and characters listed
// follow the day; the calendar shows every day bold but the days off.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Time.h"
#include "production/CDaysOff.h"

#include <vector>

class CCharacterResource;
class CElement;
class CTaviDoc;
class CUnit;

class CSidesModel {
public:
    // The day, unit and character the document keeps for the sides; the options from the
    // settings (into the document too); a copy of the document's days off.
    explicit CSidesModel(CTaviDoc& doc);

    // The six check boxes in their order, with their ids and settings values.
    struct OPTION {
        int id;
        const char* label;
        const char* key;
        bool defaultValue;
    };
    static const OPTION kOptions[6];
    bool m_options[6] = {};

    // ---- the day and the lists for it
    const COleDateTime& GetDay() const { return m_day; }
    // Another day: both lists again, keeping the unit and character when still listed.
    void SetDay(const COleDateTime& day);
    bool IsBoldDay(const COleDateTime& day) const { return !m_daysOff.IsDayOff(day); }
    struct ITEM {
        CString text;
        CElement* element; // null: "All scheduled units" / "All scheduled characters"
    };
    const std::vector<ITEM>& GetUnits() const { return m_units; }
    const std::vector<ITEM>& GetCharacters() const { return m_characters; }
    int GetUnitSelection() const { return m_unitSelection; }
    int GetCharacterSelection() const { return m_characterSelection; }
    void SelectUnit(int index);
    void SelectCharacter(int index);
    // No unit shoots on the day: the unit list and "Preview..." are disabled and the
    // status line says so.
    bool AnyUnitShoots() const { return m_anyUnit; }
    const CString& GetStatusText() const { return m_status; }
    // "Mark cues" and "Mark dialogue": only for a single character.
    bool AreCharacterMarksEnabled() const;

    // ---- the buttons
    // "Preview...": the options saved; false (after the message, or the question answered
    // Cancel) when the schedule does not allow it, else the choice is the document's.
    bool Preview();
    // "Close": the options saved and the choice stored without the schedule checks.
    void Close();

    CUnit* GetSelectedUnit() const;
    CCharacterResource* GetSelectedCharacter() const;

private:
    void FillUnits();
    void FillCharacters();
    void SaveOptions();
    void StoreChoice();

    CTaviDoc& m_doc;
    CDaysOff m_daysOff;
    COleDateTime m_day;
    CUnit* m_unit = nullptr;
    CCharacterResource* m_character = nullptr;
    std::vector<ITEM> m_units;
    std::vector<ITEM> m_characters;
    int m_unitSelection = 0;
    int m_characterSelection = 0;
    bool m_anyUnit = false;
    CString m_status;
};
