/*
 * Binds an element to a paragraph and sets ELF_MAPPED at construction, the flag that list code
 * tests before it casts an element to this class.
 */
#include "content/CMappedElement.h"

#include "common/Diagnostics.h"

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
