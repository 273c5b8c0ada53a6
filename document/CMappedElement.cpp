/*
 * Ties an element to a script paragraph and takes its name from that paragraph's heading label.
 * The constructor sets ELF_MAPPED, which other code tests before casting to this class, and
 * IsCorrupt checks that flag and the paragraph pointer.
 */
#include "document/CMappedElement.h"

#include "common/Diagnostics.h"
#include "document/CTaviDoc.h"

CMappedElement::CMappedElement(CParagraph* para) : m_para(para) { SetFlags(GetFlags() | ELF_MAPPED); }

bool CMappedElement::IsCorrupt() const
{
    if (CElement::IsCorrupt())
        return true;
    TraceStep("CMappedElement::IsCorrupt");
    if (!m_para) {
        ReportCorruptCode(100);
        return true;
    }
    if (!HasFlag(ELF_MAPPED)) {
        ReportCorruptValue(200, "TYP", GetType());
        return true;
    }
    return false;
}

CString CMappedElement::GetName(int field) const
{
    if (!m_para || m_para->GetType() == PT_SENTINEL || (field != EF_NAME && field != EF_HEADING_LABEL && field != EF_HEADING_OWN))
        return CElement::GetName(field);
    const CTaviDoc* doc = CTaviDoc::GetTheDocument();
    // The heading's own label needs no document, and it also serves as the fallback when none is
    // open.
    if (field == EF_HEADING_OWN || !doc)
        return m_para->GetHeadingLabel(0, false, false, 0);
    return doc->GetHeadingLabel(m_para, field == EF_HEADING_LABEL ? 1 : 2);
}
