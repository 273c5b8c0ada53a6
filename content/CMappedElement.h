// CMappedElement: an element bound to one paragraph of the script (attribute flag
// ELF_MAPPED): details, breakdown pages and paragraph notes. The paragraph is not owned.
#pragma once

#include "content/CElement.h"

class CParagraph;

class CMappedElement : public CElement {
public:
    explicit CMappedElement(CParagraph* para);

    CParagraph* GetParagraph() const { return m_para; }
    void SetParagraph(CParagraph* para) { m_para = para; }
    // EF_NAME and EF_HEADING_LABEL: the heading label of the paragraph from the document
    // (numbers behind, resp. in front); EF_HEADING_OWN: the paragraph's own label.
    CString GetName(int field = EF_NAME) const override;
    // The element check, then: no paragraph (100), flag ELF_MAPPED missing (200).
    bool IsCorrupt() const override;

private:
    CParagraph* m_para;
};
