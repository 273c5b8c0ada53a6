// CBrush: a solid, hatched, pattern or null brush.
#pragma once

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiTypes.h"

// Holds a brush's description, and a copy of the bitmap for a pattern, behind a created flag that
// drawing code tests first. A successful Create call ends in Set, which replaces style, colour and
// hatch together and raises the flag, so a brush can be created again without deleting it.
class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }

    BOOL CreateSolidBrush(COLORREF color) { return Set(BS_SOLID, color, 0); }
    BOOL CreateHatchBrush(int hatch, COLORREF color) { return Set(BS_HATCHED, color, hatch); }
    // The bitmap is copied.
    BOOL CreatePatternBrush(const CBitmap* bitmap)
    {
        if (!bitmap || !bitmap->IsCreated())
            return FALSE;
        // Copied only after the check, so a refused bitmap leaves the brush as it was.
        m_pattern = *bitmap;
        return Set(BS_PATTERN, 0, 0);
    }
    BOOL CreateBrushIndirect(const LOGBRUSH& brush) { return Set(brush.lbStyle, brush.lbColor, brush.lbHatch); }
    // Lowers only the flag; the description and the bitmap keep their last values.
    void DeleteObject() { m_created = false; }

    const LOGBRUSH& GetLogBrush() const { return m_brush; }
    const CBitmap& GetPattern() const { return m_pattern; }

    int GetObjectType() const override { return OBJ_BRUSH; }
    bool IsCreated() const override { return m_created; }

private:
    BOOL Set(UINT style, COLORREF color, int hatch)
    {
        m_brush.lbStyle = style;
        m_brush.lbColor = color;
        m_brush.lbHatch = hatch;
        m_created = true;
        return TRUE;
    }

    LOGBRUSH m_brush;
    CBitmap m_pattern;
    bool m_created = false;
};
