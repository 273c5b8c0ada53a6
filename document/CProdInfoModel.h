// CProdInfoModel: "Report Strings" without its window: the four texts of the document
// that report headers print (production title or number, writer, production company,
// producer) and the four crew names of every production unit (director, production
// manager, first and second assistant director), stored in one undo step.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CTaviDoc;
class CUnit;

class CProdInfoModel {
public:
    explicit CProdInfoModel(CTaviDoc& doc);

    // Information items 21 to 24.
    CString m_docTexts[4];
    struct UNIT_RECORD {
        CUnit* unit;
        CString name;
        CString texts[4]; // unit fields 17 to 20
    };
    const std::vector<UNIT_RECORD>& GetUnits() const { return m_units; }
    // The unit whose texts the four unit edits show (-1: none).
    int GetShownUnit() const { return m_shown; }
    // The texts of the unit shown, as the edits hold them now.
    CString m_unitTexts[4];
    // Another unit: the edits' texts go into the record of the unit shown so far, then
    // the new unit's texts are shown.
    void SelectUnit(int index);
    // OK: every text that changed is stored through the document's undoable setter, all
    // in one group ("String Edit"); false, with no group left, when nothing changed.
    bool OnOK();

private:
    CTaviDoc& m_doc;
    std::vector<UNIT_RECORD> m_units;
    int m_shown = -1;
};
