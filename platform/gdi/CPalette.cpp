/*
 * Keeps a colour table that can be read, written and resized in ranges, and turns colour values
 * into plain RGB through it.
 */
#include "platform/gdi/CPalette.h"

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
{
    UINT copied = 0;
    for (UINT i = start; i < m_entries.size() && copied < count; ++i, ++copied)
        entries[copied] = m_entries[i];
    return copied;
}

UINT CPalette::SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries)
{
    UINT copied = 0;
    for (UINT i = start; i < m_entries.size() && copied < count; ++i, ++copied)
        m_entries[i] = entries[copied];
    return copied;
}

BOOL CPalette::ResizePalette(UINT count)
{
    if (count > 4096)
        return FALSE;
    // Shrinking drops the tail; growing keeps the existing entries and appends value-initialised
    // ones.
    m_entries.resize(count);
    return TRUE;
}

COLORREF CPalette::GetEntryColor(int index) const
{
    if (index < 0 || index >= GetEntryCount())
        return RGB(0, 0, 0);
    const PALETTEENTRY& e = m_entries[size_t(index)];
    return RGB(e.peRed, e.peGreen, e.peBlue);
}

COLORREF CPalette::Resolve(COLORREF color) const
{
    // Top byte 0x01 marks a palette index held in the low 16 bits: 0x01000003 reads entry 3.
    if ((color >> 24) == 0x01)
        return GetEntryColor(int(color & 0xFFFF));
    return color & 0x00FFFFFF;
}
