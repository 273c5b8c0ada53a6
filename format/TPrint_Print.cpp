// Printing one built page: the page number, "CONTINUED:", the repeated cue, the
// paragraphs line by line, omitted scenes, "(MORE)" and "(CONTINUED)", onto a device
// context or into the format's text page for the plain-text export.
#include "format/TPrint.h"

#include "common/Diagnostics.h"
#include "common/DrawHelpers.h"
#include "common/TextHelpers.h"
#include "content/CParagraph.h"
#include "platform/gdi/CDC.h"
#include "writers/CDocWriter.h"

#include <algorithm>

namespace {

constexpr int kOmittedGap = 144; // twips between a scene number and "(OMITTED)"

bool ContainsNoCase(const CString& text, const char* word)
{
    CString upper = text;
    upper.MakeUpper();
    CString w(word);
    w.MakeUpper();
    return !w.IsEmpty() && upper.Find(w) >= 0;
}

// Works from the end and drops spaces and characters of code 30. Text made of nothing else becomes
// an empty string.
CString TrimTrailingBlanks(const char* text, int length)
{
    while (length > 0 && (text[length - 1] == ' ' || BYTE(text[length - 1]) == 30))
        length--;
    return CString(text, length);
}

} // namespace

// Builds the cue that is repeated over continued dialogue. A cue that already holds the
// continuation word in some spelling comes back merely trimmed, so the word is not added twice;
// the search ignores case and also matches inside longer text.
CString TPrint::ContinuedCueText(const CString& cueText, const CString& contd)
{
    CString cue = TrimTrailingBlanks(cueText.GetString(), cueText.GetLength());
    for (const char* word : {contd.GetString(), "CONTD", "CONT'D", "CONTINUED"})
        if (ContainsNoCase(cue, word))
            return cue;
    if (!contd.IsEmpty() && cue.GetLength() && cue[cue.GetLength() - 1] == ')') {
        // Keep one pair of brackets: JOHN (V.O.) becomes JOHN (V.O.; CONT'D).
        CString inner;
        for (int i = 0; i < contd.GetLength(); i++)
            if (contd[i] != '(' && contd[i] != ')')
                inner += contd[i];
        return cue.Left(cue.GetLength() - 1) + "; " + inner + ")";
    }
    return contd.IsEmpty() ? cue : cue + " " + contd;
}

// Builds the text from the inside out: number, indicator in front, the format around both, then
// brackets. Number 12 with indicator II, format "#." and enclosing gives "(II-12.)".
CString TPrint::PageNumberText(const CPage* page) const
{
    if (m_printMode == PRINT_SPEC) {
        if (m_setup.m_noPageNumbers)
            return CString();
        // In this mode the page that opens the script goes without a number unless the setup asks
        // for one. A page that starts in the middle of that same first paragraph is a later page
        // and keeps its number.
        if (page->m_firstPara == Shown().GetAnchor() && !page->StartsMidParagraph() && !m_setup.m_numberPageOne)
            return CString();
    }
    CString number = page->m_number.Format();
    const CString indicator = IndicatorText(page);
    const bool combined = m_setup.m_combineIndicators && !indicator.IsEmpty();
    if (combined)
        number = indicator + "-" + number;
    CString text = m_setup.m_pageNumberFormat;
    // Just the first '#' is replaced. A format without one prints as it stands, with no number in
    // it.
    const int hash = text.Find('#');
    if (hash >= 0)
        text = text.Left(hash) + number + text.Mid(hash + 1);
    if (combined && m_setup.m_encloseIndicators)
        text = "(" + text + ")";
    return text;
}

namespace {

CString IndicatorInStyle(int style, int count, const CParagraph* header)
{
    switch (style) {
    case 1: return IntToString(count);
    case 2: return ColumnLetters(count);
    case 3: return RomanNumeral(count);
    case 4: return header ? header->GetPlainText() : CString();
    default: return CString();
    }
}

} // namespace

// Counts act and sequence headers afresh from the anchor on each call, so nothing has to be kept
// in step when pages change. With act style 3 and sequence style 1, the third sequence of the
// second act gives "II-3".
CString TPrint::IndicatorText(const CPage* page) const
{
    const int actStyle = m_setup.m_actIndicator, seqStyle = m_setup.m_sequenceIndicator;
    if (m_printMode != PRINT_SPEC || (!actStyle && !seqStyle) || !page->m_firstPara)
        return CString();
    // Counts up to the page's first paragraph; an act header restarts the sequences.
    int acts = 0, sequences = 0;
    const CParagraph* act = nullptr;
    const CParagraph* sequence = nullptr;
    // This walk stops before the page's first paragraph, which the next loop starts with, so a
    // header standing there is counted once.
    for (const CParagraph* p = Shown().GetAnchor(); p && p != page->m_firstPara; p = p->GetNext()) {
        if (p->GetType() == PT_ACT) {
            acts++;
            act = p;
            sequences = 0;
            sequence = nullptr;
        } else if (p->GetType() == PT_SEQUENCE) {
            sequences++;
            sequence = p;
        }
    }
    // Headers on the page: only the first of each counts, a sequence only after the act.
    bool actOnPage = false, sequenceOnPage = false;
    for (const CParagraph* p = page->m_firstPara; p; p = p->GetNext()) {
        if (p->GetType() == PT_ACT && !actOnPage) {
            actOnPage = true;
            acts++;
            act = p;
            sequences = 0;
            sequence = nullptr;
            // Lets the first sequence after the act count again. A page holding a sequence, an act
            // and another sequence ends with a sequence count of 1.
            sequenceOnPage = false;
        } else if (p->GetType() == PT_SEQUENCE && !sequenceOnPage) {
            sequenceOnPage = true;
            sequences++;
            sequence = p;
        }
        if (p == page->m_lastPara)
            break;
    }
    bool useAct = actStyle && acts > 0;
    bool useSequence = seqStyle && sequences > 0;
    // With just one of the two indicators in use, a page that itself carries a header of that kind
    // goes without it. With both in use, the page shows them.
    if (!actStyle && sequenceOnPage)
        useSequence = false;
    if (!seqStyle && actOnPage)
        useAct = false;
    CString text;
    if (useAct)
        text = IndicatorInStyle(actStyle, acts, act);
    if (useSequence) {
        if (!text.IsEmpty())
            text += "-";
        text += IndicatorInStyle(seqStyle, sequences, sequence);
    }
    return text;
}

// Draws the indicator by itself under the number when the two are not combined. In MM_TWIPS y
// grows upward, so subtracting a line height moves down the page; the printing methods here rely
// on this throughout.
void TPrint::PrintPageNumber(CDC* dc, const CPage* page)
{
    const CString text = PageNumberText(page);
    if (text.IsEmpty())
        return;
    m_setup.DrawAligned(dc, m_setup.m_xPageNumber, m_setup.m_pageNumberY, text, 0, 2);
    if (m_setup.m_combineIndicators)
        return;
    CString indicator = IndicatorText(page);
    indicator.Trim();
    if (indicator.IsEmpty())
        return;
    // An indicator that already has both brackets, such as a header's own text, does not get a
    // second pair. The empty case has returned above, so reading its first and last characters is
    // valid.
    if (m_setup.m_encloseIndicators && !(indicator[0] == '(' && indicator[indicator.GetLength() - 1] == ')'))
        indicator = "(" + indicator + ")";
    m_setup.DrawAligned(dc, m_setup.m_xPageNumber, m_setup.m_pageNumberY - m_setup.m_lineHeight, indicator, 0, 2);
}

void TPrint::PrintSceneNumbers(CDC* dc, const CParagraph* scene, int y)
{
    const CString number = scene->GetSceneNumber();
    const int style = m_setup.m_boldSceneNumbers ? TF_BOLD : 0;
    m_setup.DrawAligned(dc, m_setup.m_xLeftScene, y, number, style, 2);
    if (m_setup.m_rightSceneNumbers)
        m_setup.DrawAligned(dc, m_setup.m_xRightScene, y, number, style, 2);
}

// y: where the heading's line is drawn (text is aligned at its bottom); the hook gets the
// top of the characters' cell, so that a view opened there shows the whole line.
void TPrint::ReportHeading(CDC* dc, const CParagraph* para, int y) const
{
    // There is nothing to report without a hook, and no position to report without a device, as in
    // the text export.
    if (!m_headingHook || !dc || m_printMode == PRINT_REVISION_SET)
        return;
    int level = para->GetOutlineLevel();
    if (para->GetType() == PT_DIALOGUE)
        return;
    if (m_printMode == PRINT_SIDES) {
        // Only the day's scenes and the actor's cues.
        const bool scene = para->GetType() == PT_SCENE && IsSceneInSides(para);
        const bool cue = para->GetType() == PT_CUE && IsSidesHighlighted(para);
        if (!scene && !cue)
            return;
        // Sides entries have passed their own test, so a level of 0 is raised to 1 here instead of
        // being dropped by the level test used for other jobs.
        level = std::max(level, 1);
    } else if (level < 2) {
        return;
    }
    // The taller of the character cell and the line height is added because up is positive: y is
    // the bottom of the line and the hook wants its top.
    m_headingHook(dc, para, level, y + std::max(m_setup.m_ascent + m_setup.m_descent, m_setup.m_lineHeight));
}

void TPrint::PrintRevisionMark(CDC* dc, int y)
{
    m_setup.DrawAligned(dc, m_setup.m_xRevisionMark, y, m_setup.m_revisionMark, 0, 1);
}

void TPrint::PrintSlug(CDC* dc, const CPage* page)
{
    const CString& text = page->m_slug.GetText();
    if (text.IsEmpty())
        return;
    // A text area that starts below the page number has room for the slug on the number's line;
    // otherwise the slug goes to the header line.
    const int y = m_setup.m_textTop < m_setup.m_pageNumberY ? m_setup.m_pageNumberY : m_setup.m_headerY;
    const int indent = m_setup.m_xSlug;
    // The last argument of DrawAligned goes with the x chosen: 2 with a right margin, 3 with the
    // middle between two margins, 1 with a left margin.
    switch (m_setup.m_slugAlign) {
    case 0: m_setup.DrawAligned(dc, m_setup.m_right[FMT_ACTION] - indent, y, text, 0, 2); break;
    case 2: m_setup.DrawAligned(dc, (m_setup.m_left[FMT_ACTION] + m_setup.m_right[FMT_ACTION]) / 2, y, text, 0, 3); break;
    case 3:
        m_setup.DrawAligned(dc, (m_setup.m_left[FMT_DIALOGUE] + m_setup.m_right[FMT_DIALOGUE]) / 2, y, text, 0, 3);
        break;
    default: m_setup.DrawAligned(dc, m_setup.m_left[FMT_ACTION] + indent, y, text, 0, 1); break;
    }
}

// Sets the mapping mode, alignment, colour and background that the drawing below counts on, so it
// needs a real device. The text export has none and calls PrintPaged directly, which leaves out
// header and footer.
void TPrint::PrintPage(CDC* dc, int pageIndex, bool preview)
{
    dc->SetMapMode(MM_TWIPS);
    m_currentPageIndex = pageIndex;
    dc->SetTextAlign(TA_BOTTOM);
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SetBkMode(TRANSPARENT);
    m_setup.m_font.SelectStyle(dc, m_setup.m_selectedCodes, 0);
    // Header and footer tell three kinds of page apart: 2 for the title page, 1 for the first
    // script page and 0 for the rest.
    const int kind = pageIndex == 0 ? 2 : pageIndex == 1 ? 1 : 0;
    m_setup.PrintHeader(dc, kind);
    PrintPaged(dc, pageIndex);
    m_setup.PrintFooter(dc, kind);
    m_setup.m_font.SelectStyle(dc, m_setup.m_selectedCodes, 0);
}

// Answers whether the paragraph gets a shaded box, and sets left and right only when it does.
// Devices that cannot draw lines or polygons, or that take plain characters, get none. The box
// reaches 144 twips, a tenth of an inch, past the text on both sides.
bool TPrint::SidesHighlightBox(CDC* dc, const CParagraph* para, int slot, int& left, int& right) const
{
    if (!dc || !IsSidesHighlighted(para) || dc->GetDeviceCaps(LINECAPS) == LC_NONE ||
        dc->GetDeviceCaps(POLYGONALCAPS) == PC_NONE || dc->GetDeviceCaps(TECHNOLOGY) == DT_CHARSTREAM)
        return false;
    left = m_setup.m_left[slot] - 144;
    right = m_setup.m_right[slot] + 144;
    // Gives a cue and its dialogue the same edges, so that the shading of a speech forms one
    // block. With the cue at 5300 and dialogue at 3600, both boxes start at 3456. Dual columns
    // keep their own margins, or the boxes would overlap.
    if (m_printMode == PRINT_SIDES && !(para->GetFlags() & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT))) {
        right = m_setup.m_right[FMT_DIALOGUE] + 144;
        if (para->GetType() == PT_CUE)
            left = std::min(m_setup.m_left[FMT_CUE], m_setup.m_left[FMT_DIALOGUE]) - 144;
    }
    return true;
}

bool TPrint::SidesGreyText(CDC* dc, const CParagraph* para) const
{
    // Windows reports -1 colours for devices with more than 8 bits per pixel. The cast turns that
    // into a very large number, so such devices pass the test for 32 colours.
    if (!dc || !IsSidesGrey(para) || UINT(dc->GetDeviceCaps(NUMCOLORS)) < 32)
        return false;
    // The new colour stays selected after the return, so a caller that gets true must put the old
    // one back.
    dc->SetTextColor(PALETTERGB(192, 192, 192));
    return true;
}

// Prints the lines from firstLine to lastLine and answers the y below them. Line numbers include
// the leading blank lines, and lastLine may lie past the end, as it is cut to the last line. A
// paragraph split over two pages is printed by two calls with different ranges.
int TPrint::PrintParagraphLines(CDC* dc, CParagraph* para, int y, int firstLine, int lastLine, bool skipBlankBefore)
{
    const int lh = m_setup.m_lineHeight;
    const CString text(para->GetText(), para->GetLength());
    const int type = para->GetType();
    int slot = type;
    if (para->GetFlags() & PARA_DUAL_LEFT)
        slot = type == PT_DIALOGUE ? FMT_DUAL_LEFT : type == PT_CUE ? FMT_CUE_LEFT : type;
    else if (para->GetFlags() & PARA_DUAL_RIGHT)
        slot = type == PT_DIALOGUE ? FMT_DUAL_RIGHT : type == PT_CUE ? FMT_CUE_RIGHT : type;
    const PARA_FORMAT& rec = m_setup.m_types[type];
    const bool play = m_setup.m_dialogueStyle == 2;
    const int blanks = para->GetLeadingBlankLines();
    const int n = para->GetLineCount();
    lastLine = std::min(lastLine, n - 1);
    const bool continued = firstLine > blanks;
    const int start = std::max(firstLine, blanks);

    // The attribute state in force at the first printed line.
    int attributes = 0;
    // Codes 1 to 3 switch a style on and 4 to 6 switch it off. They are replayed from the start of
    // the text because a style opened on an earlier page may still be in force where this part
    // begins.
    const int from = para->GetLineRecord(start) ? para->GetLineRecord(start)->start : 0;
    for (int i = 0; i < from; i++) {
        switch (text[i]) {
        case 1: attributes |= TF_UNDERLINE; break;
        case 2: attributes |= TF_BOLD; break;
        case 3: attributes |= TF_ITALIC; break;
        case 4: attributes &= ~TF_UNDERLINE; break;
        case 5: attributes &= ~TF_BOLD; break;
        case 6: attributes &= ~TF_ITALIC; break;
        default: break;
        }
    }
    const bool enclose = (rec.flags & TF_PARENS) && type != FMT_PAREN &&
                         !(text.GetLength() > 1 && text[0] == '(' && TrimTrailingBlanks(text, text.GetLength()).Right(1) == ")");

    // Sides: the actor's cues and lines marked, other scenes in grey.
    int highlightLeft = 0, highlightRight = 0;
    const bool highlight = SidesHighlightBox(dc, para, slot, highlightLeft, highlightRight);
    const COLORREF oldColor = dc ? dc->GetTextColor() : 0;
    const bool grey = SidesGreyText(dc, para);

    // A change in the gap before a paragraph shows its mark even if the blank lines are left out.
    // Then y is already the first text line, so the mark goes one line above it.
    if (!continued)
        if (const PARA_LINE* gap = para->GetGapLine(); gap && GetLineMarkBits(gap))
            PrintRevisionMark(dc, skipBlankBefore ? y + lh : y);
    for (int i = start; i <= lastLine; i++) {
        const PARA_LINE* l = para->GetLineRecord(i);
        // A parenthetical inside dialogue starts a run with its own blank lines.
        if (type == PT_DIALOGUE && l->length && text[l->start] == '(' && i != start) {
            if (!play)
                y -= m_setup.m_types[FMT_PAREN].blankBefore * lh;
            skipBlankBefore = false;
        } else if (i == start && !continued) {
            if (!skipBlankBefore && !(play && type == PT_DIALOGUE))
                y -= blanks * lh;
        } else if (i != start || !skipBlankBefore) {
            // The spacing inside a paragraph goes above each line after the first. The first line
            // of a continued part gets it too, unless the caller asked to skip blanks.
            y -= rec.blankWithin * lh;
        }
        if (i == start && !continued)
            ReportHeading(dc, para, y);
        if (i == start && !continued && type == PT_SCENE && para->HasSceneRecord() && m_revisionTracking) {
            PrintSceneNumbers(dc, para, y);
            // When the number and the heading do not fit on one line, the number keeps this line
            // and the heading's text moves to the next.
            if (!SceneNumbersFit(para))
                y -= lh;
        }
        if (l->length && GetLineMarkBits(l))
            PrintRevisionMark(dc, y);
        // Text hangs from the bottom of its line, so the band runs from y up to y + lh. It is
        // filled before the text is drawn, or it would cover it.
        if (highlight)
            DcFillShade(dc, CRect(highlightLeft, y + lh, highlightRight, y), 1);
        int x = l->x;
        // The bracket is set to the left of the line by its own width, so the text keeps its
        // indent. A continued part opens with another bracket only if the format has TF_SENTENCE.
        if (enclose && ((i == start && !continued) || (i == start && continued && (rec.flags & TF_SENTENCE)))) {
            int none = 0;
            x = m_setup.DrawFormattedRun(dc, x - m_setup.GetWidthTable(0)[BYTE('(')], y, "(", 0, 1, slot, none);
        }
        int end = l->start + l->length;
        // Trailing blanks and break characters are cut from what is drawn, so that a colon or
        // closing bracket stands directly after the last visible character.
        while (end > l->start && (text[end - 1] == ' ' || BYTE(text[end - 1]) == 30 || BYTE(text[end - 1]) == 0xAD))
            end--;
        x = m_setup.DrawFormattedRun(dc, x, y, text, l->start, end, slot, attributes);
        if (play && type == PT_CUE) {
            int none = 0;
            x = m_setup.DrawFormattedRun(dc, x, y, ":", 0, 1, slot, none);
        }
        // The test is against the paragraph's last line, not the last one printed here, so a
        // paragraph cut by the page gets its closing bracket where it really ends.
        if (enclose && i == n - 1) {
            int none = 0;
            m_setup.DrawFormattedRun(dc, x, y, ")", 0, 1, slot, none);
        }
        y -= lh;
    }
    if (grey)
        dc->SetTextColor(oldColor);
    return y;
}

// Prints neighbouring omitted scenes as one entry and moves para to the last scene of the run, so
// that the caller's loop goes on after it. Scenes join the run if they have the first one's
// insertion level, and the search does not go past last.
int TPrint::PrintOmittedRun(CDC* dc, CParagraph*& para, CParagraph* last, int y, bool skipBlank)
{
    const int lh = m_setup.m_lineHeight;
    CParagraph* first = para;
    CParagraph* end = first;
    int count = 1;
    for (CParagraph* q = first->GetNext(); q; q = q->GetNext()) {
        if (!IsPrinted(q)) {
            // Paragraphs that are not printed do not break the run. If last is one of them, the
            // search stops but end stays at the last scene found, and the caller walks on from
            // there.
            if (q == last)
                break;
            continue;
        }
        if (q->GetType() != PT_SCENE || !q->IsOmitted() || q->GetInsertionLevel() != first->GetInsertionLevel())
            break;
        end = q;
        count++;
        if (q == last)
            break;
    }
    // Omitted now but numbered in the locked draft.
    const bool newlyOmitted = GetRevisionAnchor() && first->GetTwin() && !first->GetTwin()->IsOmitted();
    if (!skipBlank)
        y -= lh;
    // The blank line has just been passed, or was left out, so the mark for a changed gap goes on
    // the line above y.
    if (const PARA_LINE* gap = first->GetGapLine(); gap && GetLineMarkBits(gap))
        PrintRevisionMark(dc, y + lh);
    if (newlyOmitted)
        PrintRevisionMark(dc, y);
    // The run's scenes are outline entries at its first line.
    for (CParagraph* q = first;; q = q->GetNext()) {
        if (q->GetType() == PT_SCENE && q->IsOmitted())
            ReportHeading(dc, q, y);
        if (q == end)
            break;
    }
    PrintSceneNumbers(dc, first, y);
    const CString number = first->GetSceneNumber();
    // The omitted text starts 144 twips past the left scene number, or at the scene margin if that
    // lies further left. With the number at 1080 and the margin at 2160, it starts at 1224.
    const int numberEnd = m_setup.m_xLeftScene + kOmittedGap;
    const int x = std::min(m_setup.m_left[FMT_SCENE], numberEnd);
    m_setup.DrawAligned(dc, x, y, m_setup.m_omittedString, 0, 1);
    y -= lh;
    // A run of one scene takes a single line. Longer runs take three: the first number, a joining
    // word and the last number. Two scenes are joined by the "and" string, three or more by the
    // "thru" string.
    if (count > 1) {
        const CString& word = count == 2 ? m_setup.m_andString : m_setup.m_thruString;
        const int style = m_setup.m_boldSceneNumbers ? TF_BOLD : 0;
        m_setup.DrawAligned(dc, m_setup.m_xLeftScene, y, word, style, 2);
        if (m_setup.m_rightSceneNumbers)
            m_setup.DrawAligned(dc, m_setup.m_xRightScene, y, word, style, 2);
        if (newlyOmitted)
            PrintRevisionMark(dc, y);
        y -= lh;
        PrintSceneNumbers(dc, end, y);
        if (newlyOmitted)
            PrintRevisionMark(dc, y);
        y -= lh;
    }
    para = end;
    return y;
}

namespace {

// Where dual dialogue prints: both columns from one line, what follows below both.
struct DUAL_PRINT {
    int startY = 0;            // where both columns start
    int leftEndY = 0;          // where the left column ended
    bool inLeft = false, inRight = false;
    bool beganPage = false;    // the left column is the page's first paragraph
    bool firstRight = false;   // the right column follows its left one on this page

    // Moves y for a paragraph with these flags.
    void Enter(BYTE flags, bool isFirst, int& y)
    {
        // Needs the printed paragraphs in order, since it tells the columns by the change of
        // flags. If the left column runs from -1440 to -2400 and the right one ends at -1920, the
        // right starts back at -1440 and the next paragraph at -2400, the lower of the two ends.
        if (flags & PARA_DUAL_LEFT) {
            // A left column after a right one starts the next block below both columns
            // of the one before.
            if (inRight) {
                y = std::min(y, leftEndY);
                inRight = false;
                firstRight = false;
            }
            if (!inLeft) {
                startY = y;
                beganPage = isFirst;
            }
            inLeft = true;
        } else if (flags & PARA_DUAL_RIGHT) {
            // True for just the first paragraph of the right column, as inLeft is cleared below.
            // Later ones in that column keep their leading blank lines.
            firstRight = inLeft;
            if (inLeft) {
                leftEndY = y;
                y = startY;
            }
            inLeft = false;
            inRight = true;
        } else if (inLeft || inRight) {
            if (inRight)
                y = std::min(y, leftEndY);
            inLeft = inRight = false;
        }
    }
};

} // namespace

// "CONTINUED:" (with its count) for a page that continues a scene, and the repeated cue
// for one that continues dialogue. Answers the y below them.
int TPrint::PrintPageTop(CDC* dc, const CPage* page, bool cueRepeated, int y)
{
    const int lh = m_setup.m_lineHeight;
    // The caller gets y back unchanged if neither the continued line nor a cue is printed here, so
    // the body then starts at the text top.
    if (m_revisionTracking && m_setup.m_continuedScenes && page->m_contCount > 0) {
        const CParagraph* scene = page->m_contScene;
        // In sides the line is marked or greyed as its scene's header is.
        int left = 0, right = 0;
        if (scene && SidesHighlightBox(dc, scene, FMT_SCENE, left, right))
            DcFillShade(dc, CRect(left, y + lh, right, y), 1);
        const COLORREF oldColor = dc ? dc->GetTextColor() : 0;
        const bool grey = scene && SidesGreyText(dc, scene);
        if (scene)
            PrintSceneNumbers(dc, scene, y);
        // A page flagged as revised already has a mark beside its page number, so the scene's own
        // mark is left out there.
        if (scene && !(page->m_flags & PAGE_REVISED) && scene->HasMarkedLine())
            PrintRevisionMark(dc, y);
        CString text("CONTINUED:");
        // The first continuation stands without a number; a count of 3 prints "CONTINUED: (3)".
        if (page->m_contCount > 1) {
            CString n;
            n.Format(" (%d)", int(page->m_contCount));
            text += n;
        }
        m_setup.DrawAligned(dc, m_setup.m_left[FMT_SCENE], y, text, 0, 1);
        if (grey)
            dc->SetTextColor(oldColor);
        // One line for the text and one blank line below it.
        y -= 2 * lh;
    }
    if (cueRepeated) {
        CParagraph* first = page->m_firstPara;
        // Captures y by value before it moves, so the cues of both dual columns land on the same
        // line.
        auto repeat = [this, dc, y](const CParagraph* dialogue, int slot) {
            const CParagraph* cue = dialogue->GetCueOfDialogue();
            // Dialogue that answers itself has no cue to repeat. The line is still taken below,
            // which keeps the body where cueRepeated makes it expected.
            if (cue == dialogue)
                return;
            const CString text = ContinuedCueText(CString(cue->GetText(), cue->GetLength()), m_setup.m_contdString);
            int attributes = 0;
            m_setup.DrawFormattedRun(dc, m_setup.m_left[slot], y, text, 0, text.GetLength(), slot, attributes);
        };
        const BYTE column = first->GetFlags() & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT);
        repeat(first, column == PARA_DUAL_LEFT ? FMT_CUE_LEFT : column == PARA_DUAL_RIGHT ? FMT_CUE_RIGHT : FMT_CUE);
        // Dual dialogue resumed in both columns repeats both cues.
        if (column == PARA_DUAL_LEFT) {
            const int skipRows = DualSkipRow(page);
            for (CParagraph* q = AfterLeftColumn(first); q && (q->GetFlags() & PARA_DUAL_RIGHT);
                 q = q->GetNext())
                if (IsPrinted(q) && LineAtRow(q, skipRows) < q->GetLineCount()) {
                    if (q->GetType() == PT_DIALOGUE && LineAtRow(q, skipRows) > 0)
                        repeat(q, FMT_CUE_RIGHT);
                    break;
                }
        }
        y -= lh;
    }
    return y;
}

// The page's paragraphs from its first line to its last. Answers the y below them.
int TPrint::PrintPageBody(CDC* dc, const CPage* page, bool cueRepeated, int y)
{
    const int lh = m_setup.m_lineHeight;
    const PARA_FORMAT* formats = m_setup.m_types;
    const bool play = m_setup.m_dialogueStyle == 2;
    CParagraph* first = page->m_firstPara;
    bool prevNewPage = false;
    DUAL_PRINT dual;
    // The rows of the dual block the page starts in that printed before.
    const int skipRows = DualSkipRow(page);
    // Stays null unless the page starts inside a dual block, so later blocks on the page print
    // their right columns from the top.
    CParagraph* skipBlock = skipRows > 0 ? DualBlockFirst(first) : nullptr;
    for (CParagraph* p = first; p; p = p->GetNext()) {
        const bool isLast = p == page->m_lastPara;
        if (IsPrinted(p)) {
            const bool isFirst = p == first;
            const int type = p->GetType();
            // Must come before the test for remaining lines: even a right-column paragraph with
            // nothing left to print has to move y back to the start of the columns.
            dual.Enter(p->GetFlags(), isFirst, y);
            int firstLine = isFirst ? page->FirstLine() : 0;
            // The page break cut both columns at the same row, so the right column resumes at the
            // row where the left one does, not at its first line.
            if ((p->GetFlags() & PARA_DUAL_RIGHT) && skipBlock && DualBlockFirst(p) == skipBlock)
                firstLine = std::max(firstLine, LineAtRow(p, skipRows));
            if (firstLine >= p->GetLineCount()) {
                if (isLast)
                    break;
                continue;
            }
            // The blank lines before a paragraph are left out at the top of the page,
            // before a right column that began it, and between new-page paragraphs.
            const bool newPage = (formats[type].flags & TF_NEW_PAGE) != 0;
            bool skip = false;
            // Under a repeated cue the first paragraph is no longer at the top, so its spacing is
            // kept. A new-page paragraph keeps its blank lines even there, as they set how far
            // down the page it starts.
            if (isFirst)
                skip = !cueRepeated && !newPage;
            else if (dual.inRight && dual.firstRight && dual.beganPage)
                skip = !cueRepeated;
            else if (newPage && prevNewPage && !isLast)
                skip = true;
            prevNewPage = newPage;
            if (type == PT_SCENE && p->IsOmitted()) {
                // The call may move p forward, which makes isLast out of date. The page's end is
                // therefore tested again with the new p, or the loop would run on into the next
                // page.
                y = PrintOmittedRun(dc, p, page->m_lastPara, y, skip);
                if (p == page->m_lastPara)
                    break;
                continue;
            }
            // Just the page's last paragraph can be cut at the foot; the others print to their
            // end.
            const int lastLine = isLast ? page->LastLine() : p->GetLineCount() - 1;
            y = PrintParagraphLines(dc, p, y, firstLine, lastLine, skip);
            if (newPage)
                y -= formats[type].blankAfter * lh;
            if (play && type == PT_CUE)
                y += lh; // a play's dialogue starts on its cue's line
        }
        if (isLast)
            break;
    }
    // A page that ends inside a dual block's left column holds the right column's rows
    // beside it.
    CParagraph* last = page->m_lastPara;
    if (last && (last->GetFlags() & PARA_DUAL_LEFT) && IsPrinted(last)) {
        // The left column's last row on this page limits the right one. With a cut at row 9, each
        // right paragraph prints up to the line before its line at row 10, and one that starts
        // later prints nothing.
        const int cut = RowOfLine(last, page->LastLine());
        CParagraph* block = DualBlockFirst(last);
        for (CParagraph* q = AfterLeftColumn(last); q && (q->GetFlags() & PARA_DUAL_RIGHT);
             q = q->GetNext()) {
            if (!IsPrinted(q))
                continue;
            dual.Enter(q->GetFlags(), false, y);
            // If the block also began on an earlier page, the rows printed there are left out at
            // this end too.
            const int from = skipBlock == block ? LineAtRow(q, skipRows) : 0;
            const int to = LineAtRow(q, cut + 1) - 1;
            if (from > to)
                continue;
            const bool skip = dual.firstRight && dual.beganPage && !cueRepeated;
            y = PrintParagraphLines(dc, q, y, from, to, skip);
        }
        // Leaves y below the longer column, so that what stands at the foot does not run into it.
        if (dual.inRight)
            y = std::min(y, dual.leftEndY);
    }
    return y;
}

// "(MORE)" under dialogue that goes on over the page, and "(CONTINUED)" at the foot of a
// page whose scene goes on.
void TPrint::PrintPageFoot(CDC* dc, const CPage* page, int y)
{
    const int lh = m_setup.m_lineHeight;
    const PARA_FORMAT* formats = m_setup.m_types;
    // Applies to speech cut by the page break. An empty string switches the line off, and dialogue
    // style 2 does without it, just as it does without the repeated cue.
    if (page->m_lastPara && page->m_lastPara->GetType() == PT_DIALOGUE && page->EndsMidParagraph() &&
        !m_setup.m_moreString.IsEmpty() && m_setup.m_dialogueStyle != 2) {
        y -= formats[FMT_DIALOGUE].blankWithin * lh;
        const CString& more = m_setup.m_moreString;
        CParagraph* last = page->m_lastPara;
        const BYTE column = last->GetFlags() & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT);
        int attributes = 0;
        if (!column) {
            const int x = m_setup.m_moreAtCue ? m_setup.m_left[FMT_CUE] : m_setup.m_xMore;
            m_setup.DrawFormattedRun(dc, x, y, more, 0, more.GetLength(), FMT_DIALOGUE, attributes);
        } else {
            // Dual dialogue: under each column whose speech goes on over the page.
            const int slot = column == PARA_DUAL_LEFT ? FMT_CUE_LEFT : FMT_CUE_RIGHT;
            m_setup.DrawFormattedRun(dc, m_setup.m_left[slot], y, more, 0, more.GetLength(), slot, attributes);
            if (column == PARA_DUAL_LEFT) {
                // The first row of the next page. What the right column has there tells whether
                // its speech is cut as well.
                const int next = RowOfLine(last, page->LastLine()) + 1;
                for (CParagraph* q = AfterLeftColumn(last); q && (q->GetFlags() & PARA_DUAL_RIGHT);
                     q = q->GetNext()) {
                    if (!IsPrinted(q))
                        continue;
                    const int line = LineAtRow(q, next);
                    if (line >= q->GetLineCount())
                        continue;
                    if (q->GetType() == PT_DIALOGUE && line > 0)
                        m_setup.DrawFormattedRun(dc, m_setup.m_left[FMT_CUE_RIGHT], y, more, 0, more.GetLength(),
                                                 FMT_CUE_RIGHT, attributes);
                    break;
                }
            }
        }
        y -= lh;
    }
    if (page->m_flags & PAGE_END_MARK)
        PrintRevisionMark(dc, y);
    if (m_printMode != PRINT_SPEC && m_setup.m_continuedScenes) {
        const CPage* next = Shown().GetNext(page);
        // Looks at the next page of the list, because that page's count is also what brings its
        // "CONTINUED:" line; the last page has no next one and prints nothing here.
        if (next && next->ContinuesScene(formats) && next->m_contCount > 0) {
            y -= lh;
            m_setup.DrawAligned(dc, m_setup.m_xBottomContinued, y, "(CONTINUED)", 0, 1);
        }
    }
}

// Draws one page without header and footer, to a device or, with a null dc, to the text page.
// Index 0 is a title page, and a negative index or one without a page draws nothing.
void TPrint::PrintPaged(CDC* dc, int pageIndex)
{
    TraceStep("TPrint::PrintPaged()");
    if (pageIndex <= 0) {
        if (pageIndex == 0 && m_printMode == PRINT_SIDES)
            PrintSidesTitlePage(dc);
        else if (pageIndex == 0)
            PrintTitlePage(dc);
        return;
    }
    CPage* page = Shown().PageAt(pageIndex, true);
    if (!page || !page->m_firstPara)
        return;
    // The page prints at the line height it was built with.
    const int savedLineHeight = m_setup.m_lineHeight;
    // The drawing methods read the line height from m_setup, so the page's own value is put there
    // for the time being. It is restored at the end, and a return added in between would leave it
    // changed for later pages.
    if (page->m_lineHeight > 0)
        m_setup.m_lineHeight = page->m_lineHeight;

    PrintSlug(dc, page);
    if (page->m_flags & PAGE_REVISED)
        m_setup.DrawAligned(dc, m_setup.m_xRevisionMark, m_setup.m_pageNumberY, m_setup.m_revisionMark, 0, 1);
    PrintPageNumber(dc, page);
    // Dialogue at the head of a page has its cue on an earlier one. The answer is worked out once
    // and given to both top and body, which must agree on whether a line was used for the cue.
    const bool cueRepeated = page->m_firstPara->GetType() == PT_DIALOGUE && m_setup.m_dialogueStyle != 2;
    int y = PrintPageTop(dc, page, cueRepeated, m_setup.m_textTop);
    y = PrintPageBody(dc, page, cueRepeated, y);
    PrintPageFoot(dc, page, y);
    m_setup.m_lineHeight = savedLineHeight;
}

// Writes each page in two steps: PrintPaged draws it into the text page, then the rows are copied
// to the writer. False means that the file could not be opened or the text page could not be
// allocated.
bool TPrint::PrintToFile(CDocWriter& writer, const char* path)
{
    TraceStep("TPrint::PrintToFile()");
    if (!writer.Open(path))
        return false;
    // One row more than the whole lines that fit: a height of 15840 at 240 per line gives 67. The
    // max guards against division by a line height of zero.
    const int rows = m_setup.m_physicalHeight / std::max(m_setup.m_lineHeight, 1) + 1;
    if (!m_setup.AllocateTextPage(rows)) {
        // Nothing was exported: keep a file of that name as it was.
        writer.Discard();
        return false;
    }
    writer.BeginDocument();
    const int pages = Shown().GetCount(true);
    // Starts at 0 and includes the upper bound, so the title page is exported along with all the
    // counted pages.
    for (int index = 0; index <= pages; index++) {
        // The same text page serves for each page, so what the page before left in it must go
        // first.
        m_setup.ClearTextPage();
        PrintPaged(nullptr, index);
        writer.BeginPage();
        // Finds the last row with something on it. Blank rows above it are written to keep the
        // spacing and those below are dropped; an entirely blank page stays at -1 and gives just a
        // page break.
        int lastRow = -1;
        for (int r = 0; r < m_setup.GetTextPageRows(); r++) {
            const CString row = m_setup.GetTextPageRow(r);
            for (int i = 0; i < row.GetLength(); i++)
                if (row[i] != ' ') {
                    lastRow = r;
                    break;
                }
        }
        for (int r = 0; r <= lastRow; r++) {
            const CString row = m_setup.GetTextPageRow(r);
            const CString trimmed = TrimTrailingBlanks(row.GetString(), row.GetLength());
            writer.WriteLine(trimmed.GetString(), trimmed.GetLength());
        }
        writer.PageBreak();
    }
    writer.EndDocument();
    // The text page lives as long as the export. An early return added after its allocation would
    // have to free it too.
    m_setup.FreeTextPage();
    return true;
}
