/*
 * Answers capability queries from the plain fields of a DEVICE_CAPS and builds the sets used for a
 * printer, a turned page and a screen. Physical sizes are derived from pixels and resolution
 * rather than stored, so they follow whatever the builders set.
 */
#include "platform/gdi/DeviceCaps.h"

#include <utility>

int DEVICE_CAPS::Get(int index) const
{
    switch (index) {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return technology;
    case HORZSIZE:
        // Millimetres, with 25.4 per inch written as 254 / 10: 11520 pixels at 1440 per inch give
        // 203. The wide product avoids overflow, and a resolution of zero gives 0 instead of a
        // division by zero.
        return logPixelsX > 0 ? int((long long)horzRes * 254 / (logPixelsX * 10LL)) : 0;
    case VERTSIZE:
        return logPixelsY > 0 ? int((long long)vertRes * 254 / (logPixelsY * 10LL)) : 0;
    case HORZRES:
        return horzRes;
    case VERTRES:
        return vertRes;
    case BITSPIXEL:
        return bitsPixel;
    case PLANES:
        return planes;
    case NUMBRUSHES:
    case NUMPENS:
        return -1;
    case NUMFONTS:
        return 0;
    case NUMCOLORS:
        return numColors;
    case CURVECAPS:
        return curveCaps;
    case LINECAPS:
        return lineCaps;
    case POLYGONALCAPS:
        return polygonalCaps;
    case TEXTCAPS:
        return textCaps;
    case CLIPCAPS:
        return 1;
    case RASTERCAPS:
        return rasterCaps;
    case LOGPIXELSX:
        return logPixelsX;
    case LOGPIXELSY:
        return logPixelsY;
    case SIZEPALETTE:
        return sizePalette;
    case NUMRESERVED:
        // Reserved system colours exist only on a device that has a palette.
        return sizePalette ? 20 : 0;
    case COLORRES:
        return bitsPixel >= 24 ? 24 : 18;
    case PHYSICALWIDTH:
        return physicalWidth;
    case PHYSICALHEIGHT:
        return physicalHeight;
    case PHYSICALOFFSETX:
        return physicalOffsetX;
    case PHYSICALOFFSETY:
        return physicalOffsetY;
    default:
        return 0;
    }
}

const DEVICE_CAPS& VirtualPrinterCaps()
{
    // Built on the first call and kept for the rest of the program, so callers may hold on to the
    // reference.
    static const DEVICE_CAPS caps = [] {
        DEVICE_CAPS c;
        c.technology = DT_RASPRINTER;
        c.logPixelsX = 1440;
        c.logPixelsY = 1440;
        c.physicalWidth = 12240;
        c.physicalHeight = 15840;
        c.physicalOffsetX = 360;
        c.physicalOffsetY = 360;
        c.horzRes = 12240 - 2 * 360;
        c.vertRes = 15840 - 2 * 360;
        c.bitsPixel = 24;
        c.numColors = -1;
        return c;
    }();
    return caps;
}

DEVICE_CAPS LandscapeCaps(const DEVICE_CAPS& portrait)
{
    // Works on a copy, so the caller's set is unchanged; turning the result again gives back the
    // original. A printable area of 11520 by 15120 becomes 15120 by 11520.
    DEVICE_CAPS c = portrait;
    std::swap(c.physicalWidth, c.physicalHeight);
    std::swap(c.physicalOffsetX, c.physicalOffsetY);
    std::swap(c.horzRes, c.vertRes);
    std::swap(c.logPixelsX, c.logPixelsY);
    return c;
}

DEVICE_CAPS ScreenCaps(int width, int height, int dpi)
{
    // Fields not assigned below keep the defaults of DEVICE_CAPS.
    DEVICE_CAPS c;
    c.technology = DT_RASDISPLAY;
    c.horzRes = width;
    c.vertRes = height;
    c.logPixelsX = dpi;
    c.logPixelsY = dpi;
    c.bitsPixel = 32;
    c.numColors = -1;
    return c;
}
