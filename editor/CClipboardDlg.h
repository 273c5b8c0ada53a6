// CClipboardDlg: the model of the "Paste Text" dialog. Plain text from another program is
// split into lines, each line's paragraph type guessed from its wording, case and
// indentation (the user may correct the types), and the lines become a chain of new
// paragraphs for CTaviDoc::InsertChainAtPos.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

#include <vector>

class CParagraph;

class CClipboardDlg {
public:
    enum : BYTE { LINE_BLANK = 255 };
    struct LINE {
        CString text; // without its indentation
        int indent = 0;
        BYTE type = 0;
    };

    // Splits the text into lines and classifies them; false when it holds no line. Control
    // bytes, the attribute codes and soft hyphens of outside text become blanks.
    bool SetText(const CString& text);
    std::vector<LINE>& GetLines() { return m_lines; }
    void Classify();
    // The type the combo shows for the selected lines (indexes into the lines): their
    // common type, or -1 when they are all blank or differ; enabled while one is not blank.
    int GetTypeOfLines(const std::vector<int>& selected, bool& enabled) const;
    // The chosen type for every selected line that is not blank.
    void SetTypeOfLines(const std::vector<int>& selected, BYTE type);
    // The chain of the lines (null for none); current is the document's current paragraph,
    // whose cue names a speech that the text starts with.
    CParagraph* BuildChain(bool preserveBreaks, const CParagraph* current) const;

private:
    std::vector<LINE> m_lines;
};
