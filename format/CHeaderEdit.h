// CHeaderEdit: the running header or footer as its dialog edits it, without the window:
// the text and alignment (the format's), the position, print flags and font (the
// header's or footer's record of the settings).
#pragma once

#include "format/CPrintSetup.h"

class CHeaderEdit {
public:
    CHeaderEdit(bool footer, const CString& text, WORD align, const HEADER_FONT& font)
        : m_footer(footer), m_text(text), m_align(align), m_font(font)
    {
    }
    const char* GetTitle() const { return m_footer ? "Footer" : "Header"; }
    // The alignment's radio: 2 right, 3 centred, anything else left.
    WORD GetShownAlign() const { return m_align == HF_ALIGN_RIGHT || m_align == HF_ALIGN_CENTRE ? m_align : WORD(HF_ALIGN_LEFT); }
    // A radio clicked; the stored value changes only then.
    void SetAlign(WORD align) { m_align = align; }
    // The position as shown: the nearer of its roundings to 1/100 and to 1/16 inch.
    double GetShownPosition() const;
    // The font's description: the face, " Bold", " Italic", then " %d pt".
    CString DescribeFont() const;
    // OK: the position from the edit's text (trimmed; a text that is no number keeps the
    // position), the switches of the page 1, title page and grey boxes; other flag bits
    // stay. False (nothing taken) when the text is longer than a header can be stored.
    bool OnOK(const CString& text, const CString& position, bool firstPage, bool titlePage, bool grey);

    bool m_footer;
    CString m_text;
    WORD m_align;
    HEADER_FONT m_font;
};
