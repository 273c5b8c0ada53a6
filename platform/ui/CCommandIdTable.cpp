/*
 * Hands out wx ids in rising order and records each pair in both maps, so that either id leads
 * back to the other.
 */
#include "platform/ui/CCommandIdTable.h"

int CCommandIdTable::ToWx(UINT systemId)
{
    auto it = m_toWx.find(systemId);
    if (it != m_toWx.end())
        return it->second;
    // Ids assigned earlier were already answered above, so they keep working when the range is
    // full.
    if (m_next > kLastWxId)
        return -1;
    int id = m_next++;
    m_toWx[systemId] = id;
    m_fromWx[id] = systemId;
    return id;
}

UINT CCommandIdTable::FromWx(int wxId) const
{
    auto it = m_fromWx.find(wxId);
    return it == m_fromWx.end() ? 0 : it->second;
}
