// CThreadPicker: the drop-down list of threads on the step and chrono views' toolbars,
// without its window. Item 0 is "No Thread"; then every thread of the document in list
// order. It shows and sets the thread of the current step, and is enabled only while a
// step is the current outline element.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

#include <vector>

class CTaviDoc;
class CThread;

class CThreadPicker {
public:
    explicit CThreadPicker(CTaviDoc& doc) : m_doc(doc) {}
    // The items again, the current step's thread selected.
    void Fill();
    // Selects the current step's thread (item 0 without one).
    void SelectCurrent();
    int GetCount() const { return int(m_items.size()); }
    CThread* GetThreadAt(int index) const;
    int GetSelection() const { return m_selection; }
    bool IsEnabled() const { return m_enabled; }
    // The text of an item: the thread's name as it is now, or "No Thread".
    CString GetText(int index) const;
    // Drawing colours of an item (resolved through the program palette): the thread's
    // own, window colour and black for "No Thread", exchanged when selected, grey on
    // button face while no step is current.
    void GetColors(int index, bool selected, COLORREF& text, COLORREF& background) const;
    // The user picked an item: the current step takes its thread. True when changed.
    bool Pick(int index);

private:
    CTaviDoc& m_doc;
    std::vector<CThread*> m_items; // null for "No Thread"
    int m_selection = 0;
    bool m_enabled = false;
};
