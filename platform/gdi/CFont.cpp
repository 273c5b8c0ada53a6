/*
 * Builds a font request and finds the face that serves it. All the creation methods fill a LOGFONT
 * and end in CreateFontIndirect, which asks CFontFace::Find for the face and keeps the error text.
 * The point size variants first turn tenths of a point into a logical height.
 */
#include "platform/gdi/CFont.h"

#include "platform/base/MulDiv.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/DeviceCaps.h"

#include <cstdlib>
#include <cstring>

void LOGFONT::SetFaceName(const char* face)
{
    // Clearing the whole array keeps the name terminated, because strncpy adds no 0 when it cuts a
    // long name.
    std::memset(lfFaceName, 0, sizeof(lfFaceName));
    if (face)
        std::strncpy(lfFaceName, face, LF_FACESIZE - 1);
}

BOOL CFont::CreateFontIndirect(const LOGFONT& font)
{
    // The request is kept even when no face is found, so GetLogFont still answers it after a
    // failure.
    m_logFont = font;
    m_logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    m_face = CFontFace::Find(m_logFont, &m_error);
    return m_face != nullptr;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, const char* face)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    lf.SetFaceName(face);
    return CreateFontIndirect(lf);
}

BOOL CFont::CreatePointFont(int pointSize, const char* face, CDC* dc)
{
    LOGFONT lf;
    lf.lfHeight = pointSize;
    lf.SetFaceName(face);
    return CreatePointFontIndirect(lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT& font, CDC* dc)
{
    LOGFONT lf = font;
    // The height is in tenths of a point: to device pixels, then to logical units.
    if (dc) {
        // 720 is 72 points per inch times ten: 120 tenths at 96 pixels per inch give 16 pixels.
        // Converting two points and subtracting them cancels the origins.
        CPoint pt[2] = {CPoint(0, 0), CPoint(0, MulDiv(dc->GetDeviceCaps(LOGPIXELSY), lf.lfHeight, 720))};
        dc->DPtoLP(pt, 2);
        // The negative sign asks for the character height; abs comes first because y may run
        // either way in the mapping mode.
        lf.lfHeight = -std::abs(pt[1].y - pt[0].y);
    } else {
        lf.lfHeight = -MulDiv(ScreenCaps().logPixelsY, lf.lfHeight, 720);
    }
    return CreateFontIndirect(lf);
}

void CFont::DeleteObject()
{
    // Only this font's share of the face is dropped; the cache behind CFontFace::Find holds its
    // own. The LOGFONT stays as it was.
    m_face.reset();
    m_error.Empty();
}

int CFont::GetLogFont(LOGFONT* font) const
{
    if (!font)
        return 0;
    *font = m_logFont;
    return int(sizeof(LOGFONT));
}
