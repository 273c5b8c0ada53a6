// CUnitComboCtrl: the unit box of a scene's breakdown on its form: every unit, the one
// that schedules the current scene chosen; picking another moves the scene there. The
// form hands it the document's hints.
#pragma once

#include "app/schedule/CUnitCombo.h"
#include "app/ui/CMyComboBox.h"

class CTaviDoc;

class CUnitComboCtrl : public CMyComboBox {
public:
    CUnitComboCtrl(wxWindow* parent, wxWindowID id, CTaviDoc& doc);

    void Fill() override;
    void OnDocUpdate(LPARAM hint, void* object) override;
    void CommitText(const CString& text) override;
    const CUnitCombo& GetModel() const { return m_combo; }

private:
    // The items, the selection and the enabled state as the model holds them.
    void ShowModel(bool items);
    CUnitCombo m_combo;
};
