// CResUnitDlg: "Select Resource & Unit" without its window: the resources of a category
// (a cast member with its actor), and for the chosen one the units whose schedules list
// it. The positions remembered from the last choice are preselected once.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CResource;
class CTaviDoc;
class CUnit;

class CResUnitDlg {
public:
    enum : int { IDC_RESOURCES = 1480, IDC_UNITS = 1481 };
    CResUnitDlg(CTaviDoc& doc, int category, int resourcePosition, int unitPosition);
    const std::vector<CString>& GetResourceItems() const { return m_resourceItems; }
    const std::vector<CString>& GetUnitItems() const { return m_unitItems; }
    int GetResourceSelection() const { return m_resourceSel; }
    int GetUnitSelection() const { return m_unitSel; }
    // Another resource: its units listed anew.
    void SelectResource(int index);
    void SelectUnit(int index) { m_unitSel = index >= 0 && index < int(m_units.size()) ? index : -1; }
    // OK: true with both chosen (the results and positions set); otherwise both results
    // are cleared and the dialog ends as Cancel.
    bool OnOK();
    CResource* resource = nullptr;
    CUnit* unit = nullptr;
    int resourcePosition = 0;
    int unitPosition = 0;

private:
    CTaviDoc& m_doc;
    std::vector<CResource*> m_resources;
    std::vector<CString> m_resourceItems;
    std::vector<CUnit*> m_units;
    std::vector<CString> m_unitItems;
    int m_resourceSel = -1;
    int m_unitSel = -1;
    int m_rememberedUnit = -1;
};
