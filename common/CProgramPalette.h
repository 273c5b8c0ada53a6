// CProgramPalette: the one palette every view draws through. Entries 0-15 are the colour
// scheme, 16-40 fixed colours (revision colour c at 16 + c), then two entries per story
// thread (its text and background colour). Views name colours by palette index
// (PALETTEINDEX); ResolvePaletteColor turns those into RGB. The colour-scheme code
// rebuilds it with Build.
#pragma once

#include "platform/gdi/CPalette.h"

#include <vector>

class CProgramPalette {
public:
    enum { SchemeCount = 16, FixedFirst = 16, FixedCount = 25, ThreadFirst = 41 };

    // The default scheme and the fixed colours, no threads.
    CProgramPalette();

    // The default of a scheme element, palette-relative (top byte 0x02); black outside 0-15.
    static COLORREF DefaultSchemeColor(int index);
    // A fixed entry (16-40) as plain RGB; black outside.
    static COLORREF FixedColor(int index);

    // Entries 0-15 from the scheme (the low 24 bits of each), the fixed colours, then one
    // pair per thread from threadColors (text, background, text, background, ...).
    void Build(const COLORREF scheme[SchemeCount], const std::vector<COLORREF>& threadColors);

    int GetEntryCount() const { return m_palette.GetEntryCount(); }
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
    {
        return m_palette.GetPaletteEntries(start, count, entries);
    }
    // The palette views select into their DCs.
    CPalette& GetPalette() { return m_palette; }

private:
    CPalette m_palette;
};

// The program's palette.
CProgramPalette& GetProgramPalette();
