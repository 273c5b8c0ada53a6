// CPalette: a table of colours that palette-index colours (PALETTEINDEX) refer to.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <vector>

class CPalette {
public:
    CPalette() = default;
    explicit CPalette(const std::vector<PALETTEENTRY>& entries) : m_entries(entries) {}

    int GetEntryCount() const { return int(m_entries.size()); }
    // Both answer the number of entries copied; entries outside the palette are left out.
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
    UINT SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries);
    BOOL ResizePalette(UINT count);

    // The RGB of an entry; black for an index outside the palette.
    COLORREF GetEntryColor(int index) const;
    // A palette index becomes its entry's RGB; any other colour loses its top byte.
    COLORREF Resolve(COLORREF color) const;

private:
    std::vector<PALETTEENTRY> m_entries;
};
