// CParaNote: the note attached to a paragraph (type 16). Field EF_NOTE_TEXT is its text.
#pragma once

#include "content/CMappedElement.h"

class CParaNote : public CMappedElement {
public:
    explicit CParaNote(CParagraph* para);

    // The element part, the note text, then an extension block.
    void Serialize(CArchive& ar) override;
    void SetName(int field, const CString& text) override;
    CString GetName(int field = EF_NAME) const override;
    int GetImage(int& selected) const override;

private:
    CString m_note;
};
