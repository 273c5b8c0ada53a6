// CLoadScheduleList: what the "Load Schedule" dialog shows and does, without its window:
// the unit's stored schedules by name (" *" after one whose scenes changed since it was
// stored, and then the note), and the buttons that load, delete, rename and reorder them
// through the document.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CTaviDoc;
class CUnit;

class CLoadScheduleList {
public:
    static constexpr const char* Note = "* Scenes have been added or removed since this schedule was stored.";

    CLoadScheduleList(CTaviDoc& doc, CUnit& unit);

    CString GetCaption() const;
    const std::vector<CString>& GetItems() const { return m_items; }
    // The note's text: empty when no stored schedule carries the mark.
    CString GetNote() const { return m_marked ? CString(Note) : CString(); }
    int GetSelection() const { return m_selection; }
    // The five action buttons are enabled exactly while an item is selected.
    void Select(int index);
    bool AreActionsEnabled() const { return m_selection >= 0; }

    // "Load" (or a double click): true when the schedule was loaded and the dialog closes.
    bool Load();
    // "Delete": asks first; not undoable.
    void Delete();
    // "Rename": the answer of the input dialog, trimmed; a blank answer changes nothing.
    void Rename(const CString& answer);
    // "Move Up" / "Move Dn": the error sound at the top (bottom).
    void MoveUp() { Move(true); }
    void MoveDown() { Move(false); }

private:
    void Fill(int select);
    void Move(bool up);

    CTaviDoc& m_doc;
    CUnit& m_unit;
    std::vector<CString> m_items;
    bool m_marked = false;
    int m_selection = -1;
};
