/*
 * Hands out process-wide shared pens, brushes and one font by index. Pointers stay owned here, so
 * callers must not delete them; changing one changes it for every later caller.
 */
#include "platform/gdi/CGdiObject.h"

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"

CGdiObject* GetStockObject(int index)
{
    static CBrush brushes[] = {CBrush(RGB(255, 255, 255)), CBrush(RGB(192, 192, 192)), CBrush(RGB(128, 128, 128)),
                               CBrush(RGB(64, 64, 64)), CBrush(RGB(0, 0, 0))};
    static CBrush nullBrush = [] {
        CBrush b;
        LOGBRUSH lb;
        lb.lbStyle = BS_NULL;
        b.CreateBrushIndirect(lb);
        return b;
    }();
    static CPen whitePen(PS_SOLID, 0, RGB(255, 255, 255));
    static CPen blackPen(PS_SOLID, 0, RGB(0, 0, 0));
    static CPen nullPen(PS_NULL, 0, RGB(0, 0, 0));
    switch (index) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
        // The constant itself is the array index, so the brushes must stay in the order of the
        // constants' values: GRAY_BRUSH, 2 in the Windows API, picks RGB 128,128,128.
        return &brushes[index];
    case NULL_BRUSH:
        return &nullBrush;
    case WHITE_PEN:
        return &whitePen;
    case BLACK_PEN:
        return &blackPen;
    case NULL_PEN:
        return &nullPen;
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT: {
        // Created on first use: the face comes from the installed fonts.
        static CFont font = [] {
            CFont f;
            LOGFONT lf;
            lf.SetFaceName("Arial");
            f.CreateFontIndirect(lf);
            return f;
        }();
        // The static font is built once, so a failed creation keeps answering null on later calls.
        return font.IsCreated() ? &font : nullptr;
    }
    default:
        return nullptr;
    }
}
