// CStepCheckList: the steps of the current scene with their implemented flags, without a
// window: one line per step that directly follows the scene's heading in the script-order
// outline (up to the first row that is no step). With no current scene, or one the
// outline does not hold, the list is empty and disabled.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CStep;
class CTaviDoc;

class CStepCheckList {
public:
    explicit CStepCheckList(CTaviDoc& doc) : m_doc(doc) {}

    void Fill();
    // A document hint: true when the lines were refilled.
    bool OnDocUpdate(int hint, void* object);

    int GetCount() const { return int(m_steps.size()); }
    CString GetText(int line) const;
    bool IsChecked(int line) const;
    bool IsEnabled() const { return m_enabled; }
    // The step of a line, or null.
    CStep* GetStepAt(int line) const;

    // The user clicked a line's box to the new state: with a selected line the document
    // sets the step's flag (with undo, the sender named; its hint refills the list),
    // without one the list only refills. True when the document was asked.
    bool OnCheckChanged(int line, bool checked, int selection, const void* sender);
    // Selecting a line makes its step the document's current outline element.
    void OnSelect(int line, const void* sender);

private:
    CTaviDoc& m_doc;
    std::vector<CStep*> m_steps;
    bool m_enabled = false;
};
