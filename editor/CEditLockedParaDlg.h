// The "Edit Locked Paragraph" dialog without its window: the paragraph's plain text and,
// for an Action or a Scene Header, the choice between those two types; OK stores a
// changed text and type under one undo group.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

#include <vector>

class CParagraph;
class CTaviDoc;

class CEditLockedParaDlg {
public:
    CEditLockedParaDlg(CTaviDoc* doc, CParagraph* para) : m_doc(doc), m_para(para) {}
    void OnInitDialog();
    // The type list's entries (empty, and the list disabled, for other types).
    const std::vector<BYTE>& GetTypes() const { return m_types; }
    // true: the dialog ends with OK (an edit was made or nothing changed); false: it
    // ends with Cancel (an empty text).
    bool OnOK();

    CString m_text;
    int m_typeIndex = -1;

private:
    CTaviDoc* m_doc;
    CParagraph* m_para;
    std::vector<BYTE> m_types;
};
