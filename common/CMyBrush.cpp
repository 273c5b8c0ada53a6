/*
 * Chooses brush colours from the colour count of the DC's attribute device. CycleColor picks its
 * table by that count and sends a pale colour on through ColorForDevice, which greys it only when
 * the attribute DC is a separate object.
 */
#include "common/CMyBrush.h"

#include "platform/gdi/CDC.h"

namespace {
// NUMCOLORS is -1 on a true-colour device: many colours.
bool HasFewColors(const CDC& dc)
{
    const int colors = dc.GetAttribDC()->GetDeviceCaps(NUMCOLORS);
    return colors >= 0 && colors <= 31;
}
} // namespace

COLORREF CMyBrush::ColorForDevice(COLORREF color, const CDC& dc)
{
    if (dc.GetAttribDC() == &dc || !HasFewColors(dc))
        return color;
    // Each weighted part is truncated on its own, so white gives 150 + 28 + 76 = 254, not 255.
    const int g = (int(0.59 * GetGValue(color)) + int(0.11 * GetBValue(color)) + int(0.3 * GetRValue(color))) % 256;
    return RGB(g, g, g);
}

COLORREF CMyBrush::CycleColor(int index, const CDC& dc)
{
    if (index < 0)
        return RGB(0, 0, 0);
    static const COLORREF pale[6] = {PALETTERGB(76, 236, 255),  PALETTERGB(255, 192, 192), PALETTERGB(255, 255, 160),
                                     PALETTERGB(192, 255, 192), PALETTERGB(255, 192, 128), PALETTERGB(255, 255, 255)};
    static const COLORREF strong[9] = {RGB(228, 26, 28),  RGB(55, 126, 184), RGB(77, 175, 74),
                                       RGB(152, 78, 163), RGB(255, 127, 0),   RGB(255, 255, 51),
                                       RGB(166, 86, 40),  RGB(247, 129, 191), RGB(153, 153, 153)};
    // When the DC is its own attribute DC, the pale colour comes back ungreyed.
    if (HasFewColors(dc))
        return ColorForDevice(pale[index % 6], dc);
    return strong[index % 9];
}
