/*
 * Builds one GDI font at a time and measures its characters. When the face or size changes,
 * CreateFont goes through a bold and a plain font to fill both width tables, then makes the
 * requested style if it differs from plain. SelectStyle reuses the remembered face and size, so it
 * depends on an earlier CreateFont. On success both leave the font selected in the device context
 * and answer the one that was selected on entry.
 */
#include "format/CFontInterface.h"

#include "common/DrawHelpers.h"
#include "platform/gdi/CDC.h"

#include <algorithm>

namespace {

// The four style bits together, 0x1000 + 0x0800 + 0x0004 + 0x0002; other bits are dropped so that
// they cannot force a new font.
constexpr int kStyleMask = 0x1806;
constexpr int kSmallestSize = 40;

} // namespace

CFontInterface::CFontInterface()
{
    std::fill(std::begin(m_widths), std::end(m_widths), 0);
    std::fill(std::begin(m_boldWidths), std::end(m_boldWidths), 0);
}

void CFontInterface::DeleteFont()
{
    m_font.DeleteObject();
    m_size = -1;
    m_styleCodes = -1;
    m_escapement = 0;
}

bool CFontInterface::Create(CDC* dc, const CString& face, int styleCodes, int escapement)
{
    LOGFONT lf;
    lf.lfHeight = m_size;
    lf.lfEscapement = escapement;
    lf.lfOrientation = escapement;
    lf.lfWeight = (styleCodes & 0x0002) ? FW_BOLD : FW_DONTCARE;
    lf.lfItalic = (styleCodes & 0x0800) ? 1 : 0;
    lf.lfUnderline = (styleCodes & 0x0004) ? 1 : 0;
    lf.lfStrikeOut = (styleCodes & 0x1000) ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.SetFaceName(face);
    m_font.DeleteObject();
    bool made = m_font.CreatePointFontIndirect(lf, dc);
    if (made)
        dc->SelectObject(&m_font);
    // A device without the face answers another one; Courier faces fall back to the
    // one every device has.
    const bool taken = made && dc->GetTextFace().CompareNoCase(lf.lfFaceName) == 0;
    if (!taken && face.Find("Courier") >= 0 && face != "Courier New") {
        lf.SetFaceName("Courier New");
        m_font.DeleteObject();
        made = m_font.CreatePointFontIndirect(lf, dc);
        if (made)
            dc->SelectObject(&m_font);
    }
    // The requested face is kept even when Courier New took its place, so the next CreateFont for
    // that face matches and measures nothing again.
    m_face = face;
    m_styleCodes = styleCodes;
    m_escapement = escapement;
    return made;
}

void CFontInterface::ReadWidths(CDC* dc, int* table)
{
    if (!m_font.IsCreated() || !GetCharWidthsChecked(dc, table, 0, 255))
        std::fill(table, table + 256, 0);
}

CFont* CFontInterface::CreateFont(CDC* dc, const char* face, int sizeTenths, int styleCodes, int escapement)
{
    CFont* previous = dc->GetCurrentFont();
    sizeTenths = std::max(sizeTenths, kSmallestSize);
    const CString wanted(face);
    if (!m_font.IsCreated() || sizeTenths != m_size || wanted != m_face) {
        m_size = sizeTenths;
        Create(dc, wanted, 0x0002, 0);
        ReadWidths(dc, m_boldWidths);
        // Plain comes second because Create leaves style 0 and escapement 0 behind: plain level
        // text then needs no third font.
        Create(dc, wanted, 0, 0);
        ReadWidths(dc, m_widths);
    }
    styleCodes &= kStyleMask;
    if (styleCodes != m_styleCodes || escapement != m_escapement)
        Create(dc, wanted, styleCodes, escapement);
    if (!m_font.IsCreated())
        return nullptr;
    dc->SelectObject(&m_font);
    return previous;
}

CFont* CFontInterface::SelectStyle(CDC* dc, int styleCodes, int escapement)
{
    CFont* previous = dc->GetCurrentFont();
    styleCodes &= kStyleMask;
    // After DeleteFont the size is -1, so there is nothing to rebuild from and the answer is null.
    if (m_size > 0 && (styleCodes != m_styleCodes || escapement != m_escapement))
        Create(dc, m_face, styleCodes, escapement);
    if (!m_font.IsCreated())
        return nullptr;
    dc->SelectObject(&m_font);
    return previous;
}
