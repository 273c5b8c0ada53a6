/*
 * Assembles the shared palette and answers default colours by index. Build lays down scheme, fixed
 * and thread entries in that order and replaces the whole palette; the constructor takes the same
 * path with the default scheme and no threads. The static lookups read the constant tables, so a
 * rebuild does not change their answers.
 */
#include "common/CProgramPalette.h"

namespace {

// Position is the palette index, so inserting or moving a row recolours what other code draws by
// number.
constexpr COLORREF kDefaultScheme[CProgramPalette::SchemeCount] = {
    PALETTERGB(0, 0, 0),       // Action
    PALETTERGB(0, 62, 3),      // Dialog
    PALETTERGB(91, 28, 31),    // Transition in
    PALETTERGB(91, 28, 31),    // Transition out
    PALETTERGB(138, 0, 0),     // Scene header
    PALETTERGB(255, 255, 174), // Locked text
    PALETTERGB(0, 0, 0),       // Act header
    PALETTERGB(0, 0, 0),       // Sequence header
    PALETTERGB(164, 164, 164), // Extensions
    PALETTERGB(113, 0, 109),   // Custom paragraph
    PALETTERGB(0, 0, 85),      // Character cue
    PALETTERGB(255, 255, 255), // Default background
    PALETTERGB(144, 144, 144), // Act background
    PALETTERGB(231, 231, 231), // Sequence background
    PALETTERGB(255, 255, 255), // Scene background
    PALETTERGB(0, 0, 0),       // not offered
};

// Entry i lands at palette index 16 + i: RGB(255, 255, 208), at i = 16, is index 32.
constexpr COLORREF kFixed[CProgramPalette::FixedCount] = {
    RGB(204, 232, 255), RGB(255, 197, 197), RGB(255, 255, 153), RGB(204, 255, 204), RGB(248, 193, 6),
    RGB(252, 228, 145), RGB(255, 204, 153), RGB(255, 170, 170), RGB(229, 200, 148), RGB(229, 229, 229),
    RGB(249, 251, 204), RGB(255, 255, 255), RGB(0, 96, 0),      RGB(96, 96, 16),    RGB(96, 0, 0),
    RGB(0, 0, 128),     RGB(255, 255, 208), RGB(239, 0, 0),     RGB(0, 255, 0),     RGB(0, 0, 255),
    RGB(255, 255, 0),   RGB(224, 224, 224), RGB(254, 204, 92),  RGB(128, 0, 0),     RGB(255, 255, 178),
};

// Keeps the three colour bytes and drops the top one, so PALETTERGB and RGB values give the same
// entry.
PALETTEENTRY Entry(COLORREF c) { return PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0}; }

} // namespace

CProgramPalette::CProgramPalette() { Build(kDefaultScheme, {}); }

COLORREF CProgramPalette::DefaultSchemeColor(int index)
{
    return index >= 0 && index < SchemeCount ? kDefaultScheme[index] : PALETTERGB(0, 0, 0);
}

COLORREF CProgramPalette::FixedColor(int index)
{
    return index >= FixedFirst && index < FixedFirst + FixedCount ? kFixed[index - FixedFirst] : RGB(0, 0, 0);
}

void CProgramPalette::Build(const COLORREF scheme[SchemeCount], const std::vector<COLORREF>& threadColors)
{
    std::vector<PALETTEENTRY> entries;
    entries.reserve(size_t(ThreadFirst) + threadColors.size());
    // The parameter is really a pointer, so its length is not checked: the caller must supply 16
    // colours.
    for (int i = 0; i < SchemeCount; ++i)
        entries.push_back(Entry(scheme[i]));
    for (COLORREF c : kFixed)
        entries.push_back(Entry(c));
    // Thread n, counted from 0, has its text colour at 41 + 2n and its background at 42 + 2n,
    // provided the vector holds complete pairs.
    for (COLORREF c : threadColors)
        entries.push_back(Entry(c));
    m_palette = CPalette(entries);
}

CProgramPalette& GetProgramPalette()
{
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static CProgramPalette palette;
    return palette;
}
