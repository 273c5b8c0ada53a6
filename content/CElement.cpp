/*
 * Implements what all elements share: the constructor takes an attribute block from g_AttrPool and
 * the destructor gives it back. Holders in lists and in undo entries are counted in that block,
 * and ReleaseListRef drops a list holder and frees the element once both counts are 0.
 */
#include "content/CElement.h"

#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "content/CMemAllocator.h"
#include "platform/base/CArchive.h"
#include "platform/base/Exceptions.h"

namespace {
int s_nextElementId = 1000;
}

int GetNextElementId() { return s_nextElementId; }
void SetNextElementId(int id) { s_nextElementId = id; }

CElement::CElement() : m_attr(static_cast<ELEMENT_ATTR*>(g_AttrPool.Alloc()))
{
    if (!m_attr)
        AfxThrowMemoryException();
    *m_attr = ELEMENT_ATTR{};
    // Each construction uses up a number, even when Serialize then replaces it with a stored id.
    m_attr->id = s_nextElementId++;
}

CElement::~CElement() { g_AttrPool.Free(m_attr); }

void CElement::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_name;
        SerializeExtensionBlock(ar);
        ar << DWORD(m_attr->id);
        return;
    }
    ar >> m_name;
    SerializeExtensionBlock(ar);
    DWORD id;
    // Below schema 5 no id is read, and the element keeps the one from its constructor.
    if (ar.GetObjectSchema() >= 5) {
        ar >> id;
        m_attr->id = int(id);
    }
}

void CElement::SetName(int, const CString& text) { m_name = text; }

CString CElement::GetName(int) const { return m_name; }

int CElement::GetImage(int& selected) const
{
    selected = -1;
    return -1;
}

bool CElement::IsCorrupt() const
{
    TraceStep("CElement::IsCorrupt");
    if (m_attr->type == 0) {
        ReportCorruptValue(200, "TYP", 0);
        return true;
    }
    // Exactly MaxListRefs still passes, in line with CheckRoomForListRef, which lets a count of
    // 0xEFFF rise to 0xF000 and no further.
    if (m_attr->listRefs > MaxListRefs) {
        ReportCorruptValue(300, "REF", int(m_attr->listRefs));
        return true;
    }
    if (m_attr->undoRefs > MaxUndoRefs) {
        ReportCorruptValue(400, "REF", int(m_attr->undoRefs));
        return true;
    }
    return false;
}

bool CElement::DeleteIfUnreferenced(CElement* element)
{
    // A new element has no holders yet, so passing it here before something holds it deletes it.
    if (!element || !element->IsUnreferenced())
        return false;
    delete element;
    return true;
}

void CElement::CheckRoomForListRef(CArchive& ar, const CElement* element)
{
    if (element && element->GetListRefs() >= MaxListRefs)
        ar.ThrowDamage(CArchiveException::badIndex, "element references");
}

void CElement::ReleaseListRef(CElement* element)
{
    if (!element)
        return;
    element->RemoveListRef();
    // An element still held by an undo entry survives this; otherwise the caller's pointer is dead
    // afterwards.
    DeleteIfUnreferenced(element);
}
