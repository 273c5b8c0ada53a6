// CPen: a pen by style, width (logical units; 0 draws one device pixel) and colour.
#pragma once

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiTypes.h"

// Holds a LOGPEN and a flag that says whether it counts as created. Both create calls overwrite
// the old values and answer TRUE without checking style or width. DeleteObject clears just the
// flag, so GetLogPen still answers the last values.
class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }

    BOOL CreatePen(int style, int width, COLORREF color)
    {
        m_pen.lopnStyle = UINT(style);
        // The width travels in x alone; y is set to 0.
        m_pen.lopnWidth = CPoint(width, 0);
        m_pen.lopnColor = color;
        m_created = true;
        return TRUE;
    }
    BOOL CreatePenIndirect(const LOGPEN& pen)
    {
        m_pen = pen;
        m_created = true;
        return TRUE;
    }
    void DeleteObject() { m_created = false; }
    const LOGPEN& GetLogPen() const { return m_pen; }

    int GetObjectType() const override { return OBJ_PEN; }
    bool IsCreated() const override { return m_created; }

private:
    LOGPEN m_pen;
    bool m_created = false;
};
