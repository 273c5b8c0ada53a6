/*
 * Paints the script's paragraphs line by line into a DC, either in page layout with margins, page
 * breaks and revision colours, or in the plain screen layout. DrawVisible finds the top paragraph,
 * BeginParagraph sets up the state of the pass, and DrawParagraph is called until the clip bottom
 * or the end of the script is reached. The position of the pass is kept in members: m_para,
 * m_lineIndex, m_scriptLine and m_y move down together, while m_x, m_style and the selected font
 * follow the text across a line. Helpers that change the font or the colours put back those of the
 * line, because the next step draws with whatever is set. m_busy marks a running pass, without
 * which DrawParagraph does nothing.
 */
#include "editor/CDrawPara.h"

#include "common/CAppSettings.h"
#include "common/SCREEN_FONT_WIDTHS.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "content/ISpellChecker.h"
#include "content/PARA_LINE.h"
#include "format/CPage.h"
#include "format/ScreenMargins.h"
#include "format/StyleCodes.h"
#include "format/TPrint.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

#include <algorithm>
#include <vector>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kLockedLabel = RGB(128, 0, 0);
constexpr COLORREF kOmittedGrey = CParagraph::OmittedGrey;
constexpr int kOmittedGap = 144; // twips between an omitted scene's number and its text

bool IsStyleCode(BYTE c) { return c >= 1 && c <= 6; }

// Small letters lie 32 above their capitals in both ranges, so 0xE9 gives 0xC9. 0xF7 is the
// division sign and has no capital; 0xFF lies outside the range, since 32 less would be a
// different letter.
char ToCapital(char c)
{
    const BYTE b = BYTE(c);
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
        return char(b - 32);
    return c;
}

// The advances of a label's characters in the width table; answers their sum.
int Advances(const CString& text, const int* widths, std::vector<int>& dx)
{
    // dx runs parallel to the text, one advance per character, as ExtTextOut expects it.
    dx.resize(size_t(text.GetLength()));
    int w = 0;
    for (int i = 0; i < text.GetLength(); i++)
        w += dx[size_t(i)] = widths[BYTE(text[i])];
    return w;
}

} // namespace

// Steps back from the offset over blanks, a word, blanks or hyphens, and another word. In "one two
// three" offset 13 goes to 8, then 7, then 4, the start of "two". The pass redraws from there, so
// the text just before the changed place is drawn again too. An offset outside the text is clamped
// first.
int CDrawPara::ComputePartialOffset(const CParagraph* para, int offset)
{
    const char* t = para->GetText();
    int i = std::clamp(offset, 0, para->GetLength());
    auto back = [&](auto skip) {
        while (i > 0 && skip(t[i - 1]))
            i--;
    };
    back([](char c) { return c == ' '; });
    back([](char c) { return c != ' '; });
    back([](char c) { return c == ' ' || c == '-'; });
    back([](char c) { return c != ' '; });
    return i;
}

bool CDrawPara::PageLayout() const { return m_doc && m_doc->GetLayoutMode() == SCREEN_PAGE_LAYOUT; }

void CDrawPara::SelectStyleFont(int style)
{
    const SCREEN_FONT_WIDTHS& font = GetScreenFontWidths();
    // The four fonts are created on demand and kept between calls. A new scale or face makes all
    // of them stale, so they are dropped together before the new values are noted.
    if (m_fontScale != font.scale || m_fontFace != font.face) {
        for (CFont& f : m_fonts)
            f.DeleteObject();
        m_fontScale = font.scale;
        m_fontFace = font.face;
    }
    // Bold counts 1 and italic 2, so bold italic is slot 3. Underline selects no font, as DrawRun
    // draws it as a line. Italic text shares the widths of its upright form, and m_widths must
    // change along with the font or the measured positions would not match.
    const int index = ((style & TF_BOLD) ? 1 : 0) + ((style & TF_ITALIC) ? 2 : 0);
    if (!m_fonts[index].IsCreated())
        CreateScreenFont(m_fonts[index], font, style);
    m_dc->SelectObject(&m_fonts[index]);
    m_widths = (style & TF_BOLD) ? font.bold : font.regular;
}

int CDrawPara::BeginParagraph(CDC* dc, const DocPos& start)
{
    // A refused start returns before m_busy is set, so the caller can simply try again later.
    if (m_busy || !m_view || !m_doc || !dc || start.IsEmpty())
        return 0;
    m_dc = dc;
    const SCREEN_FONT_WIDTHS& font = GetScreenFontWidths();
    SelectStyleFont(0);
    m_lineHeight = std::max(font.lineHeight, 1);
    m_active = m_view->IsActiveView();
    m_tracking = m_doc->IsTrackingMode();
    const bool page = PageLayout();
    m_offeredColour = page ? kOfferedPageText : PALETTEINDEX(8);

    DocPos pos = start;
    if (page) {
        if (m_doc->IsTrackingMode() && m_doc->GetPrint().GetPrintMode() == PRINT_REVISION_SET && !m_doc->IsWhiteDraftShown())
            pos.MoveToParaStart();
        else
            pos.MoveToLineStart();
    }
    m_para = pos.GetParagraph();
    m_paraIndex = pos.GetParaIndex();
    m_scriptLine = pos.GetLineBase();
    m_lineIndex = 0;

    m_hasSelection = m_view->GetSelectionRange(m_selFrom, m_selTo);
    m_caret = m_view->GetCaretPosition();
    m_partialOffset = !m_hasSelection && pos.GetCharIndex() > 0 ? ComputePartialOffset(m_para, pos.GetCharIndex()) : 0;

    m_y = m_lineHeight * (m_scriptLine - m_view->GetTopLine());
    m_scrollWidth = m_view->GetScrollWidth();
    m_pageMargin = page ? m_doc->GetPageMargin() : 0;
    m_pageLeft = m_pageMargin;
    m_pageRight = m_scrollWidth - m_pageMargin;
    m_pageWidth = m_scrollWidth - 2 * m_pageMargin;

    CRect clip;
    dc->GetClipBox(&clip);
    // A null box is taken as no clip at all: the bottom of 0 then means "no lower limit" in every
    // later test of m_clipBottom. A box that is empty but not null leaves nothing to paint, and
    // the pass does not start.
    const bool noClip = clip.IsRectNull();
    if (noClip)
        clip = CRect(0, 0, m_view->GetClientWidth(), 0);
    else if (clip.IsRectEmpty())
        return 0;
    // One line height above the box, so a line that is only partly inside it is still drawn.
    m_clipTop = clip.top - m_lineHeight;
    m_clipBottom = clip.bottom;
    // Pieces of a line beside the clip box are left out only under a clip of the DC's
    // own (a paint's update box); otherwise every piece is drawn (left and right 0).
    const bool clipped = !noClip && dc->GetDeviceClip(nullptr);
    m_clipLeft = clipped ? clip.left : 0;
    m_clipRight = clipped ? clip.right : 0;

    m_currentHeading = m_caretPara = nullptr;
    m_caretLine = -1;
    // The marks for the caret line and its scene heading are set up only while the view lacks the
    // focus. Otherwise both pointers stay null and DrawMarginMarks finds nothing to match.
    if (!m_view->HasViewFocus() && !m_caret.IsEmpty()) {
        m_caretPara = m_caret.GetParagraph();
        m_caretLine = m_caret.GetLineIndex();
        if (CParagraph* current = m_doc->GetCurrentPara())
            m_currentHeading = current->GetSceneHeader();
    }
    m_page = nullptr;
    if (page) {
        // One more line is drawn below the box, because DrawPageSceneNumbers may raise a number
        // onto the line above its heading. A limit of 0 must stay 0, as it means no limit.
        if (m_clipBottom)
            m_clipBottom += m_lineHeight;
        m_page = m_doc->GetPrint().GetPages().FindPageOf(m_para, m_partialOffset);
    }
    m_busy = 1;
    return 1;
}

// Notes on which lines of the current paragraph the current page starts and ends. NoOffset means
// that it does so in another paragraph. The values hold for one pair of page and paragraph, so
// they are taken anew whenever either changes.
void CDrawPara::TakePageLines()
{
    m_pageStartLine = m_pageEndLine = NoOffset;
    if (!m_page)
        return;
    if (m_page->m_firstPara == m_para)
        m_pageStartLine = m_page->FirstLine();
    if (m_page->m_lastPara == m_para)
        m_pageEndLine = m_page->LastLine();
}

void CDrawPara::ComputeColours()
{
    if (!PageLayout()) {
        m_para->GetOutlineColors(m_textColour, m_backColour);
        return;
    }
    const int type = m_para->GetType();
    const PARA_FORMAT* formats = m_doc->GetPrintSetup().m_types;
    m_textColour = kBlack;
    // Paragraph types that are not printed stand on the grey of the page surroundings. Types
    // beyond the format table have no flag to look up and stay white.
    m_backColour = type < FORMAT_SLOTS && !(formats[type].flags & TF_PRINT) ? kButtonShadow : kWhite;
    // Only white paper takes a revision colour, so unprinted paragraphs keep their grey. A job
    // page uses the slug of the print setup, other pages their own slug and only if the setting
    // asks for it. Colour index 3, for example, selects palette entry 19.
    if (m_page && m_backColour == kWhite && m_doc->GetPrint().GetRevisionAnchor() && !m_doc->IsWhiteDraftShown()) {
        const CRevisionSlug* slug = nullptr;
        if (m_page->m_flags & PAGE_JOB)
            slug = &m_doc->GetPrintSetup().m_slug;
        else if (g_Settings.ScrVwRevClr)
            slug = &m_page->m_slug;
        if (slug && slug->HasColour())
            m_backColour = PALETTEINDEX(16 + slug->GetColourIndex());
    }
}

void CDrawPara::SetColours(COLORREF text, COLORREF back)
{
    // Kept besides being set in the DC, so that fills, underlines and marks can use the line's
    // colours and restore them afterwards.
    m_lineText = text;
    m_lineBack = back;
    m_dc->SetTextColor(text);
    m_dc->SetBkColor(back);
}

// With left and right both 0 nothing counts as outside. For a clip from 100 to 200 and a line
// height of 16, a piece ending at 80 is left out (96 < 100), while one ending at 90 is drawn
// (106).
bool CDrawPara::OutsideClip(int left, int right) const
{
    // A line height of slack either side for the ink beyond a cell (italics, overhangs).
    return m_clipRight > m_clipLeft && (right + m_lineHeight < m_clipLeft || left - m_lineHeight > m_clipRight);
}

void CDrawPara::FillBackground(int left, int right, COLORREF colour)
{
    if (right > left && !OutsideClip(left, right))
        m_dc->FillSolidRect(CRect(left, m_y, right, m_y + m_lineHeight), colour);
}

void CDrawPara::DrawParagraph()
{
    if (!m_busy || !m_para)
        return;
    CParagraph* para = m_para;
    const int type = para->GetType();
    const SCREEN_MARGINS& screen = m_doc->GetScreenMargins();
    const bool page = PageLayout();
    const PARA_FORMAT& format = page ? m_doc->GetPrintSetup().m_types[std::min<int>(type, FORMAT_SLOTS - 1)]
                                     : screen.formats[std::min<int>(type, FORMAT_SLOTS - 1)];
    m_defaultStyle = format.flags & (TF_BOLD | TF_UNDERLINE | TF_ITALIC);
    m_centred = (para->GetFlags() & PARA_CENTRED) || (format.flags & TF_CENTRED);
    // Capitals are a matter of display: the stored text keeps its case, and DrawRun and
    // DrawMisspellings convert each character as they measure it.
    m_caps = page ? (format.flags & TF_CAPS) != 0 : (type <= 10 && g_Settings.ParaDisplay[type].caps);
    TakePageLines();

    // Selection and offered text, as offsets in this paragraph.
    m_selStart = m_selEnd = NoOffset;
    m_offered = NoOffset;
    if (m_hasSelection) {
        // An end of the selection in an earlier paragraph becomes -1, one in a later paragraph
        // NoOffset. For a selection from paragraph 3 to 5, paragraph 4 gets -1 and NoOffset and is
        // selected whole; paragraph 6 gets -1 twice and paragraph 2 NoOffset twice, which select
        // nothing.
        auto offsetIn = [&](const DocPos& p) {
            if (p.GetParagraph() == para)
                return p.GetCharIndex();
            return p.GetParaIndex() < m_paraIndex ? -1 : int(NoOffset);
        };
        m_selStart = offsetIn(m_selFrom);
        m_selEnd = offsetIn(m_selTo);
    } else if (m_caret.GetParagraph() == para && m_view->IsCaretInAutoType()) {
        // From the caret to the end of the paragraph the text is a proposal and gets its own
        // colour. This is looked at only when there is no selection.
        m_offered = m_caret.GetCharIndex();
    }
    ComputeColours();

    const int lines = para->GetLineCount();
    // Lines above the clip box and, typing, lines wholly before the partial offset.
    while (m_lineIndex < lines && m_y < m_clipTop)
        NextLine();
    // Skipped lines also go through NextLine, so a page that ends among them is still noticed and
    // m_y stays right.
    if (m_partialOffset > 0)
        while (m_lineIndex < lines) {
            const PARA_LINE* l = para->GetLineRecord(m_lineIndex);
            if (l->start + l->length > m_partialOffset)
                break;
            NextLine();
        }

    while (m_lineIndex < lines && (m_clipBottom == 0 || m_y <= m_clipBottom)) {
        DrawLine(*para->GetLineRecord(m_lineIndex));
        NextLine();
    }
    // Must follow the lines, whose opaque text cells would paint over the marks, and must precede
    // the reset of m_lineIndex, from which the paragraph's first script line is worked out.
    DrawMisspellings();

    // Prepare the next paragraph of the pass.
    m_partialOffset = 0;
    // The null paragraph ends the loop in DrawVisible and makes a further DrawParagraph return at
    // once.
    if (m_lineIndex < lines) { // stopped at the clip bottom
        m_para = nullptr;
        return;
    }
    m_para = para->GetNext();
    // Kept in step with m_para, since the selection's ends are placed by comparing paragraph
    // indexes.
    m_paraIndex++;
    m_lineIndex = 0;
}

void CDrawPara::DrawLine(const PARA_LINE& line)
{
    CParagraph* para = m_para;
    const char* text = para->GetText();
    const bool page = PageLayout();
    CPen pen;
    pen.CreatePen(PS_SOLID, m_lineHeight > 15 ? m_lineHeight / 16 : 1, m_textColour);
    CPen* oldPen = m_dc->SelectObject(&pen);

    // The state at the line's first character also decides the colour of the space to its left,
    // and of the whole line when it holds no text.
    m_inSelection = m_selStart < NoOffset && line.start >= m_selStart && line.start < m_selEnd;
    COLORREF text0 = m_textColour, back0 = m_backColour;
    if (m_inSelection)
        std::swap(text0, back0);
    if (m_offered < line.start)
        text0 = m_offeredColour;
    SetColours(text0, back0);

    // Style codes act on the text after them, even across line ends, so those before this line are
    // replayed from the start of the paragraph to find the style it begins with.
    m_style = m_defaultStyle;
    for (int i = 0; i < line.start && i < para->GetLength(); i++)
        m_style = ApplyStyleCode(BYTE(text[i]), 0, m_style);
    SelectStyleFont(m_style);

    FillBackground(m_pageLeft, line.x, m_lineBack);
    if (page)
        FillBackground(0, m_pageMargin, kButtonShadow);
    // Comes after the fill of the space left of the text, which would wipe the icons out.
    DrawMarginMarks(line);

    m_x = line.x;
    const int end = std::min<int>(line.start + line.length, para->GetLength());
    const bool omitted = para->GetType() == PT_SCENE && para->IsOmitted();
    // The text of an omitted scene is not drawn. Moving m_x back to the margin lets the fill below
    // clear the full width, and the label or number is drawn on top later.
    if (omitted) {
        m_x = m_pageMargin;
    } else {
        // Split points in the order the runs meet them.
        int at = line.start;
        // Text before the partial offset is measured but not drawn, which brings m_x and m_style
        // to the right values and leaves its pixels alone. A centred line is drawn in full,
        // because its start shifts with its length.
        const bool measureBefore = m_partialOffset > line.start && !m_centred;
        if (measureBefore) {
            const int to = std::min(m_partialOffset, end);
            DrawRun(text, at, to, true);
            at = to;
        }
        // Each turn draws up to the next change of colour. On a line from 0 to 20 with 5 to 9
        // selected, the runs are 0 to 5, 5 to 9 and 9 to 20.
        while (at < end) {
            int to = end;
            const bool selected = m_selStart < NoOffset && at >= m_selStart && at < m_selEnd;
            if (selected)
                to = std::min(to, m_selEnd);
            else if (m_selStart < NoOffset && m_selStart > at)
                to = std::min(to, m_selStart);
            if (m_offered > at && m_offered < to && !(para->GetFlags() & PARA_SCENE_LOCKED))
                to = m_offered;
            if (selected != m_inSelection) {
                m_inSelection = selected;
                COLORREF t = m_textColour, b = m_backColour;
                if (selected)
                    std::swap(t, b);
                SetColours(t, b);
            }
            if (m_offered <= at && !m_inSelection && m_offered < NoOffset)
                SetColours(m_offeredColour, m_lineBack);
            DrawRun(text, at, to, false);
            at = to;
        }
    }
    // Uses the background of the last run, so a selection that reaches the end of the line
    // continues to the right edge.
    FillBackground(m_x, m_pageRight, m_lineBack);
    if (page)
        FillBackground(m_pageRight, m_scrollWidth, kButtonShadow);

    SetColours(m_textColour, m_backColour);
    if (page) {
        const int first = para->GetLeadingBlankLines();
        if (m_lineIndex == first && para->HasSceneRecord() && m_tracking)
            DrawPageSceneNumbers();
        DrawRevisionMark(line);
    } else {
        const int first = para->GetLeadingBlankLines();
        if (para->HasSceneRecord() && m_tracking) {
            // The label never hides the heading's first letters: it stands in the left
            // margin, ending before the text, when the margin holds it, and otherwise on
            // the blank line above (a numbered heading always has one on screen). An
            // omitted scene shows no text and keeps it on its own line.
            const PARA_LINE* textLine = para->GetLineRecord(first);
            const int width = SceneLabelWidth();
            const bool inMargin = para->IsOmitted() || first == 0 || (textLine && width + 2 <= textLine->x);
            // With a label 40 wide and the text at 96, 42 fits and the label starts at 54, two
            // pixels clear of the text. With the text at 30 it does not fit and goes on the line
            // above, starting at 30.
            if (inMargin && m_lineIndex == first)
                DrawSceneLabel(para->IsOmitted() || !textLine ? 0 : std::max(0, textLine->x - 2 - width));
            else if (!inMargin && m_lineIndex == first - 1)
                DrawSceneLabel(textLine ? textLine->x : 0);
        }
        if (m_lineIndex == first && (para->GetFlags2() & 0x02))
            DrawTimingNote();
    }
    if (page && m_lineIndex == m_pageStartLine)
        DrawPageBreakLine(line, m_x);
    // The old pen goes back before the local one is destroyed, as a GDI object must not be deleted
    // while it is selected.
    m_dc->SelectObject(oldPen);
}

// Cuts the text at the codes and moves m_x on past all of it, drawn or only measured. Style codes
// take no width and switch the font; code 30, a line break within the paragraph, takes the width
// the table gives it and shows as an arrow.
void CDrawPara::DrawRun(const char* text, int from, int to, bool measureOnly)
{
    const SCREEN_FONT_WIDTHS& font = GetScreenFontWidths();
    char piece[MaxRun];
    int dx[MaxRun];
    int i = from;
    while (i < to) {
        const BYTE c = BYTE(text[i]);
        if (IsStyleCode(c) || c == 30) {
            if (c == 30) {
                if (!measureOnly)
                    DrawLineBreakMark(m_widths[30]);
                m_x += m_widths[30];
            } else {
                m_style = ApplyStyleCode(c, 0, m_style);
                SelectStyleFont(m_style);
            }
            i++;
            continue;
        }
        // A piece of ordinary characters, at most MaxRun per output call.
        int n = 0, width = 0, inkEnd = 0;
        while (i < to && n < MaxRun) {
            const BYTE ch = BYTE(text[i]);
            if (IsStyleCode(ch) || ch == 30)
                break;
            // Width is looked up for the character as shown, since a capital may be wider than the
            // stored small letter.
            piece[n] = m_caps ? ToCapital(char(ch)) : char(ch);
            dx[n] = m_widths[BYTE(piece[n])];
            width += dx[n];
            // Blanks at the end of a piece are not underlined: two letters and two blanks of width
            // 8 give a width of 32 but an underline of 16.
            if (ch != ' ')
                inkEnd = width;
            n++;
            i++;
        }
        // A piece wholly outside the clip box is measured only.
        if (!measureOnly && !OutsideClip(m_x, m_x + width)) {
            // Italic output is shifted left by the overhang, while the cell and m_x keep the
            // unshifted positions.
            const int shift = (m_style & TF_ITALIC) ? font.boldOverhang : 0;
            const CRect cell(m_x, m_y, m_x + width, m_y + m_lineHeight);
            // The opaque cell paints background and text in one call, and dx forces the advances
            // of the width table, so the drawn text ends exactly where the measuring says.
            m_dc->ExtTextOut(m_x - shift, m_y, ETO_OPAQUE, &cell, piece, UINT(n), dx);
            if ((m_style & TF_UNDERLINE) && inkEnd > 0) {
                CPen pen;
                pen.CreatePen(PS_SOLID, m_lineHeight > 15 ? m_lineHeight / 16 : 1, m_lineText);
                CPen* old = m_dc->SelectObject(&pen);
                m_dc->MoveTo(m_x, m_y + m_lineHeight - 1);
                m_dc->LineTo(m_x + inkEnd, m_y + m_lineHeight - 1);
                m_dc->SelectObject(old);
            }
        }
        // Also done for pieces outside the clip box, or the pieces after them would move left.
        m_x += width;
    }
}

void CDrawPara::DrawLineBreakMark(int width)
{
    const CRect cell(m_x, m_y, m_x + width, m_y + m_lineHeight);
    m_dc->FillSolidRect(cell, m_lineBack);
    // Half the smaller side less one, but at least 3: a cell 12 wide and 16 high gives arms of 5.
    const int arm = std::max(std::min(width / 2, m_lineHeight / 2) - 1, 3);
    const int right = cell.right - 2, top = cell.top + 2, bottom = cell.bottom - 3, left = cell.left + 1;
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, m_lineText);
    CPen* old = m_dc->SelectObject(&pen);
    m_dc->MoveTo(right, top);
    m_dc->LineTo(right, bottom);
    m_dc->LineTo(left, bottom);
    m_dc->MoveTo(left, bottom);
    m_dc->LineTo(left + arm, bottom - arm);
    m_dc->MoveTo(left, bottom);
    m_dc->LineTo(left + arm, bottom + arm);
    m_dc->SelectObject(old);
}

void CDrawPara::DrawIcon(MarkIcon icon, int x)
{
    // Centres the icon's 16 pixel box on the line; at a line height of 20 it starts 2 below the
    // top.
    const int y = m_y + m_lineHeight / 2 - 8;
    CDC& dc = *m_dc;
    switch (icon) {
    case ICON_BOOKMARK: { // a blue ribbon
        dc.FillSolidRect(CRect(x + 4, y + 1, x + 12, y + 15), RGB(40, 80, 200));
        // The notch is painted in the line's own background, so the ribbon looks cut out on a
        // selected or coloured line too.
        dc.FillSolidRect(CRect(x + 7, y + 11, x + 9, y + 15), m_lineBack);
        break;
    }
    case ICON_NOTE: // a yellow sheet with lines
        dc.FillSolidRect(CRect(x + 2, y + 2, x + 14, y + 14), RGB(250, 220, 60));
        for (int r = 5; r < 13; r += 3)
            dc.FillSolidRect(CRect(x + 4, y + r, x + 12, y + r + 1), RGB(120, 100, 20));
        break;
    case ICON_LOCK: // a padlock
        dc.FillSolidRect(CRect(x + 3, y + 7, x + 13, y + 15), RGB(128, 0, 0));
        dc.FillSolidRect(CRect(x + 5, y + 2, x + 11, y + 4), RGB(128, 0, 0));
        dc.FillSolidRect(CRect(x + 5, y + 2, x + 7, y + 7), RGB(128, 0, 0));
        dc.FillSolidRect(CRect(x + 9, y + 2, x + 11, y + 7), RGB(128, 0, 0));
        break;
    case ICON_HEADING:
    case ICON_HEADING_FIRST:
    case ICON_CARET: { // a pointing triangle
        const COLORREF c = icon == ICON_CARET ? RGB(0, 0, 0) : icon == ICON_HEADING_FIRST ? RGB(200, 0, 0) : RGB(200, 120, 120);
        // Two rows are drawn per step, one from the top and one from the bottom, growing from 1 to
        // 9 pixels wide towards the middle, which makes the triangle point right.
        for (int r = 0; r < 5; r++)
            dc.FillSolidRect(CRect(x + 5, y + 3 + r, x + 6 + 2 * r, y + 4 + r), c), dc.FillSolidRect(CRect(x + 5, y + 12 - r, x + 6 + 2 * r, y + 13 - r), c);
        break;
    }
    case ICON_EMPTY: // a small grey square
        dc.FillSolidRect(CRect(x + 6, y + 6, x + 10, y + 10), RGB(150, 150, 150));
        break;
    case ICON_PAGE_BREAK: // a page with a bar across
        dc.FillSolidRect(CRect(x + 3, y + 1, x + 13, y + 15), RGB(255, 255, 255));
        dc.FillSolidRect(CRect(x + 1, y + 7, x + 15, y + 9), RGB(0, 0, 160));
        break;
    }
}

void CDrawPara::DrawMarginMarks(const PARA_LINE& line)
{
    CParagraph* para = m_para;
    const bool page = PageLayout();
    // In page layout the icons start centred in the margin: one of 60 pixels puts them at 22.
    int x = page ? (m_pageMargin - 16) / 2 : 0;
    bool any = false;
    auto icon = [&](MarkIcon which) {
        DrawIcon(which, x);
        any = true;
        // Icons are 16 wide but step by 6, so a later one partly covers the one before. The step
        // is taken only while the next icon stays 10 clear of the text: from x 0 that needs a text
        // start of at least 32. Otherwise the next icon lands on the same spot.
        if (x + 16 + 6 <= line.x - 10)
            x += 6;
    };
    const bool firstLine = m_lineIndex == para->GetLeadingBlankLines() && line.start == 0;
    if (firstLine) {
        if (para->GetFlags() & PARA_BOOKMARK)
            icon(ICON_BOOKMARK);
        if (para->GetFlags2() & PARA2_HAS_NOTE)
            icon(ICON_NOTE);
        if (para->GetType() == PT_SCENE && (para->GetFlags() & PARA_SCENE_LOCKED))
            icon(ICON_LOCK);
        // The heading of the caret's scene gets a pale red triangle, or a strong red one when the
        // caret is on this very line. The black one marks the caret's line elsewhere.
        if (m_currentHeading == para)
            DrawIcon(m_caretPara == para && m_caretLine == m_lineIndex ? ICON_HEADING_FIRST : ICON_HEADING, line.x - 20);
        else if (m_caretPara == para && m_caretLine == m_lineIndex)
            DrawIcon(ICON_CARET, line.x - 20);
        else if (!any && para->IsEmpty() && g_Settings.MarkEmpty)
            DrawIcon(ICON_EMPTY, x);
    } else if (m_caretPara == para && m_caretLine == m_lineIndex) {
        DrawIcon(ICON_CARET, line.x - 20);
    }
    if (page && (line.flags & LINE_FORCED_BREAK))
        DrawIcon(ICON_PAGE_BREAK, line.x - 28);
}

void CDrawPara::DrawPageSceneNumbers()
{
    CPrintSetup& setup = m_doc->GetPrintSetup();
    const CString number = m_para->GetSceneNumber();
    const int style = setup.m_boldSceneNumbers ? TF_BOLD : 0;
    const bool omitted = m_para->IsOmitted();
    // A number that does not fit beside its heading goes one line up. An omitted scene keeps it on
    // its own line, next to the text that replaces the heading.
    const int y = m_doc->GetPrint().SceneNumbersFit(m_para) || omitted ? m_y : m_y - m_lineHeight;
    SelectStyleFont(style);
    // The position is where the number ends, so longer numbers grow to the left. The transparent
    // mode keeps the background already painted behind them.
    auto drawEndingAt = [&](int twips, const CString& text) {
        m_dc->SetBkMode(TRANSPARENT);
        const int x = setup.ToScreenUnits(twips) + m_pageMargin;
        std::vector<int> dx;
        const int w = Advances(text, m_widths, dx);
        m_dc->ExtTextOut(x - w, y, 0, nullptr, text, UINT(text.GetLength()), dx.data());
        m_dc->SetBkMode(OPAQUE);
    };
    drawEndingAt(setup.m_xLeftScene, number);
    if (setup.m_rightSceneNumbers)
        drawEndingAt(setup.m_xRightScene, number);
    if (omitted) {
        // The replacement text starts at the heading's margin, but no closer than a tenth of an
        // inch to the number: with the number ending at 1000 twips and the margin at 1080 it
        // starts at 1144.
        const int at = std::max(setup.m_left[FMT_SCENE], setup.m_xLeftScene + kOmittedGap);
        const CString& text = setup.m_omittedString;
        std::vector<int> dx;
        Advances(text, m_widths, dx);
        m_dc->ExtTextOut(setup.ToScreenUnits(at) + m_pageMargin, m_y, 0, nullptr, text, UINT(text.GetLength()), dx.data());
    }
    SelectStyleFont(m_style);
}

CString CDrawPara::SceneLabelText() const
{
    // The blanks are drawn as part of the label and give its coloured box some padding at both
    // ends.
    CString text = " " + m_para->GetSceneNumber() + " ";
    if (m_para->IsOmitted())
        text += m_doc->GetPrintSetup().m_omittedString + " ";
    return text;
}

int CDrawPara::SceneLabelWidth() const
{
    std::vector<int> dx;
    return Advances(SceneLabelText(), m_widths, dx);
}

void CDrawPara::DrawSceneLabel(int x)
{
    const CString text = SceneLabelText();
    // Light on dark sets the label apart from the script, with dark red for a locked scene. The
    // grey of an omitted scene overrides either.
    COLORREF fore = kWhite, back = (m_para->GetFlags() & PARA_SCENE_LOCKED) ? kLockedLabel : kBlack;
    if (m_para->IsOmitted()) {
        fore = kBlack;
        back = kOmittedGrey;
    }
    SelectStyleFont(0);
    std::vector<int> dx;
    const int w = Advances(text, m_widths, dx);
    m_dc->SetTextColor(fore);
    m_dc->SetBkColor(back);
    const CRect cell(x, m_y, x + w, m_y + m_lineHeight);
    m_dc->ExtTextOut(x, m_y, ETO_OPAQUE, &cell, text, UINT(text.GetLength()), dx.data());
    SetColours(m_textColour, m_backColour);
    SelectStyleFont(m_style);
}

void CDrawPara::DrawTimingNote()
{
    const CString text = m_para->FormatTiming(false, false);
    if (text.IsEmpty())
        return;
    CFont small;
    small.CreatePointFont(80, "Arial", m_dc);
    CFont* old = m_dc->SelectObject(&small);
    const int width = m_dc->GetTextExtent(text, text.GetLength()).cx;
    const int right = m_view->GetClientWidth() - 4;
    // The note is shown only if more than 15 pixels stay free after the text, whose end DrawLine
    // left in m_x. In a window 800 wide a note of 100 needs the text to end before 681.
    if (m_x < right - width - 15) {
        m_dc->SetTextColor(PALETTEINDEX(0));
        m_dc->SetBkMode(TRANSPARENT);
        m_dc->TextOut(right - width, m_y, text, text.GetLength());
        m_dc->SetBkMode(OPAQUE);
        m_dc->SetTextColor(m_lineText);
    }
    m_dc->SelectObject(old);
}

void CDrawPara::DrawRevisionMark(const PARA_LINE& line)
{
    // Marks belong to job pages and to lines revised or marked by hand, and a gap mark suppresses
    // them. A line that is both revised and marked by hand gets the black mark of a revision.
    if (!m_page || !(m_page->m_flags & PAGE_JOB) || (line.flags & LINE_GAP_MARK) || !(line.flags & (LINE_REVISED | LINE_MANUAL_MARK)))
        return;
    CPrintSetup& setup = m_doc->GetPrintSetup();
    const CString& mark = setup.m_revisionMark;
    std::vector<int> dx;
    Advances(mark, m_widths, dx);
    m_dc->SetTextColor((line.flags & LINE_REVISED) ? kBlack : kBlue);
    m_dc->SetBkMode(TRANSPARENT);
    m_dc->ExtTextOut(setup.ToScreenUnits(setup.m_xRevisionMark) + m_pageMargin, m_y, 0, nullptr, mark, UINT(mark.GetLength()),
                     dx.data());
    m_dc->SetBkMode(OPAQUE);
    m_dc->SetTextColor(m_lineText);
}

// Called on the first line of a page, so m_page is set here: without a page TakePageLines leaves
// the start line at NoOffset.
void CDrawPara::DrawPageBreakLine(const PARA_LINE& line, int textEnd)
{
    CString number = m_page->m_number.Format();
    if (m_page->m_flags & PAGE_REVISED)
        number += m_doc->GetPrintSetup().m_revisionMark;
    SelectStyleFont(TF_BOLD);
    std::vector<int> dx;
    const int w = Advances(number, m_widths, dx);
    m_dc->SetTextColor(kButtonShadow);
    m_dc->SetBkMode(TRANSPARENT);
    m_dc->ExtTextOut(m_pageLeft + 1, m_y, 0, nullptr, number, UINT(number.GetLength()), dx.data());
    // The right number is left out when the text comes too near. With the right edge at 700 and a
    // number 20 wide it starts at 679, so the text must end before 671.
    if (textEnd + 8 < m_pageRight - 1 - w)
        m_dc->ExtTextOut(m_pageRight - 1 - w, m_y, 0, nullptr, number, UINT(number.GetLength()), dx.data());
    m_dc->SetBkMode(OPAQUE);
    CPen pen;
    // A forced break is dotted, to tell it from one that came from the page being full.
    if (line.flags & LINE_FORCED_BREAK)
        pen.CreatePen(PS_DOT, 1, kButtonShadow);
    else
        pen.CreatePen(PS_SOLID, 1, kButtonShadow);
    CPen* old = m_dc->SelectObject(&pen);
    m_dc->MoveTo(m_pageLeft, m_y + 1);
    m_dc->LineTo(m_pageRight, m_y + 1);
    m_dc->SelectObject(old);
    SetColours(m_lineText, m_lineBack);
    SelectStyleFont(m_style);
}

void CDrawPara::DrawMisspellings()
{
    // Marks of a script that is mostly unknown words are hidden (the full re-check decides).
    if (!g_Settings.ShowSpellErr || !GetSpellChecker() || GetSpellChecker()->AreMarksSuppressed())
        return;
    CParagraph* para = m_para;
    const CDWordArray& marks = para->GetSpellMarks();
    CPen pen;
    pen.CreatePen(PS_SOLID, m_lineHeight > 15 ? m_lineHeight / 16 : 1, kRed);
    CPen* old = m_dc->SelectObject(&pen);
    const char* text = para->GetText();
    const int top = m_view->GetTopLine();
    for (int m = 0; m < marks.GetSize(); m++) {
        const DWORD start = marks[m];
        // Entries from PendingMark up are not plain offsets to be marked, and an offset past the
        // end of the text has no word to underline.
        if (start >= PendingMark || int(start) >= para->GetLength())
            continue;
        const int end = int(start) + para->GetWordLength(int(start));
        const int index = para->GetLineOfChar(int(start), false);
        const PARA_LINE* line = para->GetLineRecord(index);
        if (!line)
            continue;
        const int y = (m_scriptLine - m_lineIndex + index - top + 1) * m_lineHeight - 2;
        if (y < m_clipTop || (m_clipBottom && y > m_clipBottom + m_lineHeight))
            continue;
        // x of a character: the line start plus the widths before it, codes skipped.
        const SCREEN_FONT_WIDTHS& font = GetScreenFontWidths();
        int style = m_defaultStyle;
        for (int i = 0; i < line->start; i++)
            style = ApplyStyleCode(BYTE(text[i]), 0, style);
        int x = line->x, x0 = line->x;
        // Measures as DrawRun does, so the mark sits under the drawn letters. It stops at the end
        // of the line, and a word that continues on the next line is marked on its first part
        // only.
        for (int i = line->start; i < end && i < line->start + line->length; i++) {
            if (i == int(start))
                x0 = x;
            const BYTE c = BYTE(text[i]);
            if (IsStyleCode(c)) {
                style = ApplyStyleCode(c, 0, style);
                continue;
            }
            x += ((style & TF_BOLD) ? font.bold : font.regular)[m_caps ? BYTE(ToCapital(char(c))) : c];
        }
        m_dc->MoveTo(x0, y);
        m_dc->LineTo(x, y);
    }
    m_dc->SelectObject(old);
}

void CDrawPara::NextLine()
{
    // The end of the page is tested before m_lineIndex moves on, as it is the line just finished
    // that closes the page. The next page may start within the same paragraph and have another
    // revision colour, so lines and colours are both taken again.
    if (PageLayout() && m_page && m_lineIndex == m_pageEndLine) {
        m_page = m_doc->GetPrint().GetPages().GetNext(m_page);
        ComputeColours();
        TakePageLines();
    }
    m_y += m_lineHeight;
    m_lineIndex++;
    m_scriptLine++;
}

void CDrawPara::DrawVisible(CDC* dc)
{
    if (!m_view || !m_doc || !dc) {
        m_busy = 0;
        return;
    }
    DocPos top = m_topFinder.Find(m_doc->GetFirstParagraph(), m_view->GetTopLine());
    if (!top.IsEmpty())
        top.MoveToParaStart();
    // Clears a pass left unfinished, which would make BeginParagraph refuse this one.
    m_busy = 0;
    if (top.IsEmpty() || !BeginParagraph(dc, top)) {
        m_busy = 0;
        return;
    }
    while (m_para && (m_clipBottom == 0 || m_y <= m_clipBottom))
        DrawParagraph();

    // Below the script.
    const int bottom = m_clipBottom ? m_clipBottom : m_y;
    if (m_y < bottom) {
        const CRect below(0, m_y, m_scrollWidth, bottom);
        if (!PageLayout()) {
            dc->FillSolidRect(below, PALETTEINDEX(11));
        } else {
            dc->FillSolidRect(CRect(0, m_y, m_pageMargin, bottom), kButtonShadow);
            dc->FillSolidRect(CRect(m_pageRight, m_y, m_scrollWidth, bottom), kButtonShadow);
            int pageEnd = m_y;
            if (CPage* last = m_doc->GetPrint().GetPages().GetLastPage()) {
                DocPos start(last->m_firstPara, last->m_firstOffset);
                const int lines = start.GetScriptLine() + m_doc->GetPrintSetup().m_linesPerPage;
                pageEnd = (lines - m_view->GetTopLine()) * m_lineHeight + m_lineHeight / 4;
            }
            // The end of the paper may lie above the last drawn line or below the window. The test
            // above ensures that m_y is less than bottom, which std::clamp needs.
            pageEnd = std::clamp(pageEnd, m_y, bottom);
            dc->FillSolidRect(CRect(m_pageLeft, m_y, m_pageRight, pageEnd), kWhite);
            dc->FillSolidRect(CRect(m_pageLeft, pageEnd, m_pageRight, bottom), kButtonShadow);
        }
    }
    m_busy = 0;
}
