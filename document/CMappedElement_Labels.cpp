// CMappedElement's names: the heading labels of its paragraph, which the document numbers.
#include "content/CMappedElement.h"

#include "content/CParagraph.h"
#include "document/CTaviDoc.h"

CString CMappedElement::GetName(int field) const
{
    if (!m_para || m_para->GetType() == PT_SENTINEL || (field != EF_NAME && field != EF_HEADING_LABEL && field != EF_HEADING_OWN))
        return CElement::GetName(field);
    const CTaviDoc* doc = CTaviDoc::GetTheDocument();
    if (field == EF_HEADING_OWN || !doc)
        return m_para->GetHeadingLabel(0, false, false, 0);
    return doc->GetHeadingLabel(m_para, field == EF_HEADING_LABEL ? 1 : 2);
}
