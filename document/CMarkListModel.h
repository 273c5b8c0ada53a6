// CMarkListModel: "Manual Revision Marks" and "Forced Page-Breaks" without their windows.
// It lists every hand-made revision mark (line flags 0x02 mark forced on, 0x04 mark forced
// off) or every forced page break (0x08) of the script, each named by its page and line,
// and removes the checked ones in one undo step.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CParagraph;
class CTaviDoc;

class CMarkListModel {
public:
    enum KIND { MARKS, BREAKS };
    // Rebuilds the document's list of the kind from the script's lines and lists them.
    CMarkListModel(CTaviDoc& doc, KIND kind);

    KIND GetKind() const { return m_kind; }
    struct ENTRY {
        CParagraph* para;
        int line;
        CString text;
    };
    const std::vector<ENTRY>& GetEntries() const { return m_entries; }
    // Shown when the list is empty: "The script contains no manual revision marks" or
    // "... no forced page-breaks".
    CString GetEmptyMessage() const;
    // "Go": the caret to the start of the entry's line.
    void Go(int index);
    // OK: the checked entries whose paragraph is still in the script lose their flags in
    // one undo group ("Remove Manual Marks" 111, "Remove Page Breaks" 110); false, and no
    // group left, when nothing was removed.
    bool Apply(const std::vector<bool>& checked);

private:
    CTaviDoc& m_doc;
    KIND m_kind;
    std::vector<ENTRY> m_entries;
};
