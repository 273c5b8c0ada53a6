// CMyBrush: a solid brush that stays printable. In the preview of a printer with few
// colours (31 or fewer) a colour becomes the grey that printer would print; the colour
// cycle of charts and strips has six pale colours there and nine strong ones elsewhere.
#pragma once

#include "platform/gdi/CBrush.h"

class CDC;

class CMyBrush : public CBrush {
public:
    // The colour as the DC's device shows it: grey in a few-colour printer's preview.
    static COLORREF ColorForDevice(COLORREF color, const CDC& dc);
    // The index-th colour of the cycle for the DC (black for a negative index).
    static COLORREF CycleColor(int index, const CDC& dc);

    BOOL CreateForDevice(COLORREF color, const CDC& dc) { return CreateSolidBrush(ColorForDevice(color, dc)); }
    BOOL CreateCycle(int index, const CDC& dc) { return CreateSolidBrush(CycleColor(index, dc)); }
};
