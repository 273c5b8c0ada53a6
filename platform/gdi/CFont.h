// CFont: a font request (LOGFONT) and the installed face that serves it. Creation fails
// when the face is not installed; GetError then says why, so that callers can report it.
#pragma once

#include "platform/gdi/CFontFace.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiTypes.h"

#include <memory>

class CDC;

class CFont : public CGdiObject {
public:
    CFont() = default;

    BOOL CreateFontIndirect(const LOGFONT& font);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, const char* face);
    // A font of a point size in tenths of a point for a DC: the height becomes the
    // character height in the DC's logical units (the screen's when dc is null).
    BOOL CreatePointFont(int pointSize, const char* face, CDC* dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT& font, CDC* dc = nullptr);
    void DeleteObject();

    int GetLogFont(LOGFONT* font) const;
    const LOGFONT& GetLogFont() const { return m_logFont; }
    const std::shared_ptr<const CFontFace>& GetFace() const { return m_face; }
    // Why the last creation failed; empty after a success.
    const CString& GetError() const { return m_error; }

    int GetObjectType() const override { return OBJ_FONT; }
    bool IsCreated() const override { return m_face != nullptr; }

private:
    LOGFONT m_logFont;
    std::shared_ptr<const CFontFace> m_face;
    CString m_error;
};
