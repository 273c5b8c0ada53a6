// The paragraph type box of the script view's toolbar without its control: the nine
// entries, the type shown, and choosing a type, which converts the current paragraph.
#pragma once

#include "platform/base/Types.h"

class CTaviDoc;

class CTypeComboBox {
public:
    enum { EntryCount = 9, NoType = 255 };
    static const char* GetEntryText(int index);
    // An entry's paragraph type; 255 for any other index.
    static BYTE IndexToType(int index);
    // A type's entry; -1 for a type without one.
    static int TypeToIndex(BYTE type);

    // Shows the type (no entry for 255 or an unknown type).
    void SetType(BYTE type);
    BYTE GetType() const { return m_type; }
    int GetSelection() const { return m_selection; }
    // The user chose an entry: the current paragraph is converted and the box shows the
    // type it now has. Nothing without a document or for an index without a type.
    void OnChoose(CTaviDoc* doc, int index);
    // What the view shows: the current paragraph's type, nothing (and disabled) for a
    // selection over paragraphs or a view that is not the active one with the focus.
    void Update(CTaviDoc* doc, bool enable, bool multiParagraphSelection);
    bool IsEnabled() const { return m_enabled; }

private:
    BYTE m_type = NoType;
    int m_selection = -1;
    bool m_enabled = true;
};
