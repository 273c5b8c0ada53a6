/*
 * Adds one text to a mapped element: it is stored and loaded with the element, and the name calls
 * answer for its field and pass other fields to the base classes.
 */
#include "document/CParaNote.h"

#include "common/ArchiveHelpers.h"
#include "platform/base/CArchive.h"

CParaNote::CParaNote(CParagraph* para) : CMappedElement(para) { SetType(ET_PARA_NOTE); }

void CParaNote::Serialize(CArchive& ar)
{
    CElement::Serialize(ar);
    if (ar.IsStoring())
        ar << m_note;
    else
        ar >> m_note;
    // Comes last in both directions, so reading stays in step with writing.
    SerializeExtensionBlock(ar);
}

void CParaNote::SetName(int field, const CString& text)
{
    if (field == EF_NOTE_TEXT)
        m_note = text;
    else
        CElement::SetName(field, text);
}

CString CParaNote::GetName(int field) const { return field == EF_NOTE_TEXT ? m_note : CMappedElement::GetName(field); }

int CParaNote::GetImage(int& selected) const
{
    selected = 41;
    return 40;
}
