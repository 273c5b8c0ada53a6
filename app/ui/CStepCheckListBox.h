// CStepCheckListBox: the steps of the current scene on the scene card, each with its
// implemented mark: the steps that directly follow the scene's detail in the script-order
// outline list, up to the first entry that is not a step. Without a current scene, or
// for a scene the outline does not hold, the list is empty and disabled. It refills on
// the hints of the outline and of the steps (42, 62, 63, 67, 68, 133, 165, and 80 for a
// step) and when the document is read or emptied (19, 20), so it never keeps a step
// that is gone.
//
// A click in a box only changes the box: the form applies it with ApplyCheck
// (CTaviDoc::DoCmdSetStepImplemented, the list as the sender, one undo step).
#pragma once

#include "app/ui/CMyCheckListBox.h"

class CStep;
class CTaviDoc;

class CStepCheckListBox : public CMyCheckListBox {
public:
    CStepCheckListBox(wxWindow* parent, wxWindowID id, CTaviDoc* doc);

    void Fill() override;
    void OnDocUpdate(LPARAM hint, void* object) override;
    // The step of a line, or null.
    CStep* GetStepAt(int index) const;
    void ApplyCheck(int index);

private:
    CTaviDoc* Doc() const;
    CTaviDoc* m_doc;
};
