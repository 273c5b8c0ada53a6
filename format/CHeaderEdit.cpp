/*
 * Works on its own copy of the header record; OnOK checks the text length before it stores
 * anything, so a refused text leaves the members unchanged.
 */
#include "format/CHeaderEdit.h"

#include "common/TextHelpers.h"

#include <cstdlib>

double CHeaderEdit::GetShownPosition() const { return NearestRounding(m_font.position, 100, 16); }

CString CHeaderEdit::DescribeFont() const
{
    CString text = m_font.face;
    if (m_font.codes & 0x002)
        text += " Bold";
    if (m_font.codes & 0x800)
        text += " Italic";
    return text + CString::Formatted(" %d pt", m_font.points);
}

bool CHeaderEdit::OnOK(const CString& text, const CString& position, bool firstPage, bool titlePage, bool grey)
{
    if (text.GetLength() > CPrintSetup::MaxHeaderFooterText)
        return false;
    m_text = text;
    CString shown = position;
    shown.Trim();
    char* end = nullptr;
    const double value = std::strtod(shown.GetString(), &end);
    // The number must use up the whole trimmed text: "0.5" is taken, while "0.5in" stops at the
    // "i" and keeps the old position.
    if (!shown.IsEmpty() && end && *end == 0)
        m_font.position = float(value);
    int flags = m_font.printFlags & ~(HF_FIRST_PAGE | HF_TITLE_PAGE | HF_GREY);
    if (firstPage)
        flags |= HF_FIRST_PAGE;
    if (titlePage)
        flags |= HF_TITLE_PAGE;
    if (grey)
        flags |= HF_GREY;
    m_font.printFlags = flags;
    return true;
}
