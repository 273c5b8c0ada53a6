// CRgn: a rectangular clipping region in device units.
#pragma once

#include "platform/base/CRect.h"
#include "platform/base/Types.h"

// Holds a single rectangle, normalized as it is set, so left never exceeds right nor top bottom
// whichever corners are given; a later create call replaces it.
class CRgn {
public:
    BOOL CreateRectRgn(int left, int top, int right, int bottom)
    {
        m_rect = CRect(left, top, right, bottom);
        m_rect.NormalizeRect();
        return TRUE;
    }
    BOOL CreateRectRgnIndirect(const CRect& rect) { return CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom); }
    const CRect& GetRect() const { return m_rect; }

private:
    CRect m_rect;
};
