// CGraphSettingsWnd: the window of "Relation Settings" (dialog 461) over the headless
// CGraphSettingsDlg: four sliders, three check boxes, Close, Defaults, Refresh and Help.
// Every end of the dialog applies the controls to the document.
#pragma once

#include "app/ui/CMyDialog.h"
#include "story/relations/CGraphSettingsDlg.h"

class CGraphView;
class CTaviDoc;
class wxSlider;

class CGraphSettingsWnd : public CMyDialog {
public:
    CGraphSettingsWnd(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc, CGraphView* graph);
    ~CGraphSettingsWnd() override;

    CGraphSettingsDlg& GetModel() { return m_model; }
    wxSlider* GetSlider(int id) const;
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    CGraphSettingsDlg m_model;
    bool m_closed = false;
};
