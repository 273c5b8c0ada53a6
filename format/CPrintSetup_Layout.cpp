// Page layout of paragraphs with the format's device metrics, and the header and footer.
#include "format/CPrintSetup.h"

#include "common/Diagnostics.h"
#include "content/CParagraph.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CDC.h"

#include <algorithm>

// The returned x is not touched by the screen conversion below, so RecalcBreaks can go on using it
// together with widths in twips.
int CPrintSetup::LayoutParagraph(CParagraph* para, int firstLineIndent, int fromChar, int pitch)
{
    const int end = para->LayoutLines(m_types, m_left, m_right, GetWidthTable(0), GetWidthTable(TF_BOLD),
                      m_screenConversion ? CParagraph::LAYOUT_PAGE_ON_SCREEN : CParagraph::LAYOUT_PRINT,
                      m_dialogueStyle == 2 || m_dialogueStyle == 3, firstLineIndent, fromChar, pitch);
    // The breaks stay the printer's; only where each line starts moves to the screen.
    if (m_screenConversion && m_screenScale > 0)
        for (int i = 0; i < para->GetLineCount(); i++)
            if (PARA_LINE* line = para->GetLineRecord(i))
                line->x = ToScreenUnits(line->x) + m_screenOrigin;
    return end;
}

int CPrintSetup::ToScreenUnits(int value, int scale) const
{
    // With 96 pixels per inch and a 12 point screen font the scale is 1152, so 1440 twips of a 12
    // point format become 1440 x 1152 / 17280 = 96 pixels. 1200 serves when neither scale is set.
    return MulDiv(value, scale > 0 ? scale : m_screenScale > 0 ? m_screenScale : 1200, std::max(m_pointSize, 1) * 1440);
}

// The pass over many paragraphs takes the layout in whole (the link-time optimizer would
// inline it only while it stays under its size limits), so that the loop's invariants,
// the device tables, the pitch, no limit, are worked into the layout once.
[[gnu::flatten]] void CPrintSetup::RecalcBreaks(CParagraph* first, CParagraph* stop, int fromChar)
{
    const int* widths = GetWidthTable(0);
    const int pitch = CParagraph::GetFixedPitch(widths, GetWidthTable(TF_BOLD));
    const bool play = m_dialogueStyle == 2;
    int cueEnd = 0;
    for (CParagraph* p = first; p && p != stop; p = p->GetNext()) {
        if (p->GetType() == PT_SENTINEL)
            continue;
        int indent = 0;
        // Leaves room for a colon and one more character after the cue. A cue ending at 3600 with
        // widths of 144 gives 3888, but a Dialogue margin of 4032 would win.
        if (play && p->GetType() == PT_DIALOGUE && cueEnd)
            indent = std::max(cueEnd + widths[BYTE(':')] + widths[BYTE('X')], m_left[FMT_DIALOGUE]);
        // Only the first paragraph is re-wrapped from a character; the ones after it are laid out
        // whole.
        const int endX = LayoutParagraph(p, indent, p == first ? fromChar : 0, pitch);
        // Any other paragraph clears the cue's end, so only a Dialogue directly after its cue is
        // indented. A pass that starts at the Dialogue knows no cue end and gives no indent.
        cueEnd = play && p->GetType() == PT_CUE ? endX : 0;
    }
}

void CPrintSetup::ForceWrap(CParagraph* para, int fromChar)
{
    TraceStep("ForceWrap");
    if (fromChar < 0 || fromChar >= para->GetLength())
        fromChar = 0;
    // Empty lines are skipped, since one may share its start with the text being looked for.
    for (int i = 0; i < para->GetLineCount(); i++)
        if (para->GetLineRecord(i)->length && para->GetLineRecord(i)->start == fromChar)
            return;
    LayoutParagraph(para, 0, fromChar);
}

void CPrintSetup::WrapAtSentence(CParagraph* para, int line)
{
    const int type = para->GetType();
    // The type indexes m_types, so types beyond the slots leave first. Scene headings are not
    // re-wrapped here even with the sentence flag.
    if (type >= FORMAT_SLOTS || !(m_types[type].flags & TF_SENTENCE) || type == PT_SCENE)
        return;
    // A result of 0 means there is nothing to re-wrap.
    if (const int at = para->FindSentenceStart(line))
        ForceWrap(para, at);
}

namespace {

void PrintHeaderOrFooter(CPrintSetup& setup, CDC* dc, int kind, const CString& text, WORD align,
                         const HEADER_FONT& font, int y)
{
    if (text.IsEmpty() || (kind == 1 && !(font.printFlags & HF_FIRST_PAGE)) ||
        (kind == 2 && !(font.printFlags & HF_TITLE_PAGE)))
        return;
    const int left = setup.m_left[FMT_ACTION], right = setup.m_right[FMT_ACTION];
    // Without a device context the text goes to the text page, so font and colour are left alone.
    const bool ownFont = dc && (font.printFlags & HF_OWN_FONT);
    // The font must be selected before drawing, because DrawAligned takes its widths from the font
    // in m_font.
    if (ownFont)
        setup.SelectScriptFont(dc, font.face, font.points, font.codes);
    COLORREF colour = 0;
    if (dc && (font.printFlags & HF_GREY))
        colour = dc->SetTextColor(PALETTERGB(160, 160, 160));
    const int style = ownFont ? font.codes : 0;
    // Alignment is relative to the Action margins, not the paper: 2160 and 10800 centre the text
    // on 6480.
    if (align == HF_ALIGN_CENTRE)
        setup.DrawAligned(dc, (left + right) / 2, y, text, style, 3);
    else if (align == HF_ALIGN_RIGHT)
        setup.DrawAligned(dc, right, y, text, style, 2);
    else
        setup.DrawAligned(dc, left, y, text, style, 1);
    if (dc && (font.printFlags & HF_GREY))
        dc->SetTextColor(colour);
    // Without this the body text that follows would be drawn and measured in the header's font.
    if (ownFont)
        setup.SelectScriptFont(dc);
}

} // namespace

void CPrintSetup::PrintHeader(CDC* dc, int kind)
{
    PrintHeaderOrFooter(*this, dc, kind, m_headerText, m_headerAlign, m_headerFont, m_headerY);
}

void CPrintSetup::PrintFooter(CDC* dc, int kind)
{
    PrintHeaderOrFooter(*this, dc, kind, m_footerText, m_footerAlign, m_footerFont, m_footerY);
}
