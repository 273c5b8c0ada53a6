// CChartWnd: the "Chart" tab: the statistics charts' window with the subject picker
// (CChartPicker: "Words", "Paragraphs", "Characters", "Scenes") above the page, and the
// two statistics dialogs of its commands.
#pragma once

#include "reports/CChartView.h"
#include "reports/ui/CSinglePageWnd.h"

#include <wx/combobox.h>

class CChartPicker : public wxComboBox {
public:
    explicit CChartPicker(wxWindow* parent);
};

class CChartWnd : public CSinglePageWnd {
public:
    CChartWnd(wxWindow* parent, CTaviDoc* doc);
    CChartView& GetChart() { return static_cast<CChartView&>(GetView()); }
    CChartPicker* GetPicker() const { return m_picker; }

private:
    CChartPicker* m_picker = nullptr;
};
