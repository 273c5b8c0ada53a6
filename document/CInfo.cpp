/*
 * Keeps the information items in a fixed array addressed by code, and stores them in array order
 * without codes.
 */
#include "document/CInfo.h"

#include "common/ArchiveHelpers.h"
#include "platform/base/CArchive.h"

void CInfo::SetItem(int code, const CString& text)
{
    // Code 21 maps to slot 0 and code 28 to slot 7.
    if (code >= INFO_FIRST && code <= INFO_LAST)
        m_items[code - INFO_FIRST] = text;
}

CString CInfo::GetItem(int code) const
{
    return code >= INFO_FIRST && code <= INFO_LAST ? m_items[code - INFO_FIRST] : CString();
}

void CInfo::Serialize(CArchive& ar)
{
    for (CString& item : m_items) {
        if (ar.IsStoring())
            ar << item;
        else
            ar >> item;
    }
    SerializeExtensionBlock(ar);
}

void CInfo::Clear()
{
    for (CString& item : m_items)
        item.Empty();
}
