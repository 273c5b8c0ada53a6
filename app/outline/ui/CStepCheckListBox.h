// CStepCheckListBox: the steps of the current scene, each with its implemented box, on a
// scene card form. The form hands it the document's hints; a click in a box sets the
// step's flag through the document, selecting a line makes its step current, and a
// double click on a step opens the Step tab.
#pragma once

#include "app/outline/CStepCheckList.h"
#include "app/ui/CMyCheckListBox.h"

class CTaviDoc;

class CStepCheckListBox : public CMyCheckListBox {
public:
    CStepCheckListBox(wxWindow* parent, wxWindowID id, CTaviDoc& doc);

    void Fill() override;
    void OnDocUpdate(LPARAM hint, void* object) override;
    CStep* GetStepAt(int line) const { return m_list.GetStepAt(line); }
    const CStepCheckList& GetModel() const { return m_list; }

private:
    // The lines as the model holds them.
    void ShowModel();
    CStepCheckList m_list;
};
