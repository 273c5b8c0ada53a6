// CUnitCombo: the unit box of a scene's breakdown without its window: every unit, the one
// that schedules the current scene selected, enabled only while one does. Picking another
// unit moves the scene there through the document (which may ask first).
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CTaviDoc;
class CUnit;

class CUnitCombo {
public:
    explicit CUnitCombo(CTaviDoc& doc) : m_doc(doc) {}
    void Fill();
    // Selects the current scene's unit by its name; enabled only when found.
    void RefreshSelection();
    // A document hint: true when the box changed (refilled or reselected).
    bool OnDocUpdate(int hint, void* object);
    // The user picked an item; false when the document refused (the selection goes back).
    bool OnSelChange(int index);
    const std::vector<CString>& GetItems() const { return m_items; }
    int GetSelection() const { return m_selection; }
    bool IsEnabled() const { return m_enabled; }

private:
    CTaviDoc& m_doc;
    std::vector<CUnit*> m_units;
    std::vector<CString> m_items;
    int m_selection = -1;
    bool m_enabled = false;
};
