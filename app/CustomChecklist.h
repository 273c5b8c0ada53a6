// The "Customize Checklist" dialog without its window: the document's structural
// checklist items in slot order (empty slots left out), the selected entry, which buttons
// it allows, and what each button asks of the document. Every change is a document command
// (one undo step each); the list is made again from the document after each one.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CTaviDoc;

struct CHECKLIST_ENTRY {
    int slot;
    CString text;
};

class CCustomChecklist {
public:
    explicit CCustomChecklist(CTaviDoc& doc) : m_doc(doc) {}

    // The entries from the document; the selected slot stays selected when it still has
    // an item, else nothing is selected.
    void Fill();
    const std::vector<CHECKLIST_ENTRY>& GetEntries() const { return m_entries; }
    int GetSelection() const { return m_selection; }
    // -1 (or any index outside the list): nothing selected.
    void Select(int index);
    int GetSelectedSlot() const;
    int IndexOfSlot(int slot) const;

    bool CanDelete() const { return m_selection >= 0; }
    bool CanEdit() const { return m_selection >= 0; }
    bool CanMoveUp() const { return m_selection > 0; }
    bool CanMoveDown() const { return m_selection >= 0 && m_selection + 1 < int(m_entries.size()); }

    // "Add...": the document asks for the text (or reports the limit); the new item is
    // selected. False when nothing was added.
    bool Add();
    void Delete();
    // "Edit..." and a double click: the document asks for the new text.
    void Edit();
    // "Move Up" (-1), "Move Dn" (+1): the entry trades slots with its neighbour and stays
    // selected.
    void Move(int direction);
    // "Defaults": the seven default items.
    void Defaults();

private:
    CTaviDoc& m_doc;
    std::vector<CHECKLIST_ENTRY> m_entries;
    int m_selection = -1;
};
