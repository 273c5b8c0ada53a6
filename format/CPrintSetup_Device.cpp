// Device preparation: the format's inches turned into twips for one print device, the
// script font resolved and measured, and the line counts of a page.
#include "format/CFontEnumerator.h"
#include "format/CPrintSetup.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTwips = 1440;
constexpr int kLeastMargin = 180; // 1/8 inch

// Inches to twips, rounded: 2.8 inches are 4032 twips although 2.8f lies just below.
int Twips(float inches) { return int(std::lround(double(inches) * kTwips)); }

// Keeps y between low and high; an empty range counts from the lowest printable y.
int ClampY(int y, int low, int high, int lowest)
{
    // With Letter paper and a lowest y of -15660, a range of -100 to -300 is empty, so low becomes
    // -15660 and y may lie anywhere up to -300. The std::min below covers a lowest that is itself
    // above high: std::clamp needs low <= high, and the result is then high.
    if (low > high)
        low = lowest;
    return std::clamp(y, std::min(low, high), high);
}

bool LockedMode(int printMode) { return printMode == 3 || printMode == 4 || printMode == 6; }

} // namespace

// The order matters. The mapping mode comes first so that font metrics arrive in twips, and the
// device is measured before the font because m_charStream decides the line height. Positions need
// the ascent and clamp the working margins just computed; the line counts need the clamped
// positions.
void CPrintSetup::PrepareDevice(CDC* dc, int printMode)
{
    m_metricsValid = 1;
    m_printMode = printMode;
    dc->SetMapMode(MM_TWIPS);
    m_font.DeleteFont();
    MeasureDevice(dc);
    SelectScriptFont(dc);
    ComputeWorkingMargins();
    ComputePositions(dc);
    ComputeLineCounts();
}

void CPrintSetup::MeasureDevice(CDC* dc)
{
    // The resolution divides every conversion below, so it is kept at 1 or more.
    const int ppiX = std::max(dc->GetDeviceCaps(LOGPIXELSX), 1);
    const int ppiY = std::max(dc->GetDeviceCaps(LOGPIXELSY), 1);
    const int physW = dc->GetDeviceCaps(PHYSICALWIDTH);
    const int physH = dc->GetDeviceCaps(PHYSICALHEIGHT);
    const int offX = dc->GetDeviceCaps(PHYSICALOFFSETX);
    const int offY = dc->GetDeviceCaps(PHYSICALOFFSETY);
    // Device capabilities are in pixels: at 600 per inch a width of 5100 becomes 12240 twips. An
    // unprintable strip of 100 pixels becomes 240 twips, while a device that reports none still
    // gets kLeastMargin.
    m_physicalWidth = MulDiv(physW, kTwips, ppiX);
    m_physicalHeight = MulDiv(physH, kTwips, ppiY);
    m_offsetX = std::max(MulDiv(offX, kTwips, ppiX), kLeastMargin);
    m_offsetY = std::max(MulDiv(offY, kTwips, ppiY), kLeastMargin);
    // The strip on the right is what the left offset and the printable width leave of the paper;
    // the bottom one is found the same way.
    m_insetRight = std::max(MulDiv(physW - offX - dc->GetDeviceCaps(HORZRES), kTwips, ppiX), kLeastMargin);
    m_insetBottom = std::max(MulDiv(physH - offY - dc->GetDeviceCaps(VERTRES), kTwips, ppiY), kLeastMargin);
    // The top paper edge is y 0 and the bottom edge is minus the paper height, so Letter with an
    // inset of 180 gives -15660.
    m_lowestY = m_insetBottom - m_physicalHeight;
    m_charStream = dc->GetDeviceCaps(TECHNOLOGY) == DT_CHARSTREAM;
    m_canDrawLines = !m_charStream && dc->GetDeviceCaps(LINECAPS) != 0;
    m_canDrawPolygons = !m_charStream && dc->GetDeviceCaps(POLYGONALCAPS) != 0;
}

bool CPrintSetup::SelectScriptFont(CDC* dc, const char* face, int points, int styleCodes)
{
    CString wanted = face && *face ? CString(face) : m_face;
    const int size = points > 0 ? points : m_pointSize;
    // Compared before the face is substituted below, so a format in "Courier" still counts as
    // using its own font when "Courier New" is created. GetWidthTable relies on this to choose the
    // locked tables.
    m_formatFontInUse = wanted == m_face && size == m_pointSize;

    // A PDF embeds the face it shows, so it keeps the script's own Courier as an export
    // from the preview does.
    if (wanted.Find("Courier") >= 0) {
        if (m_printOrigin == 0 && !dc->AsPdfDC()) {
            wanted = "Courier New";
        } else if (wanted == "Courier") {
            wanted = "Dark Courier";
        } else {
            // Another face with "Courier" in its name is kept only if the device lists it.
            CFontEnumerator fonts;
            fonts.Enumerate(dc);
            if (fonts.FindFont(wanted) < 0)
                wanted = "Courier New";
        }
    }

    m_selectedCodes = styleCodes;
    const bool made = m_font.CreateFont(dc, wanted, size * 10, styleCodes, 0) != nullptr || m_font.IsCreated();
    TEXTMETRIC tm;
    if (made && dc->GetTextMetrics(&tm)) {
        m_ascent = tm.tmAscent;
        m_descent = tm.tmDescent;
        // A character-stream device takes its row height from the font; other devices use the
        // format's line spacing whatever the font size.
        m_lineHeight = m_charStream ? tm.tmHeight + tm.tmExternalLeading : m_lineSpacing;
        m_pitchFamily = tm.tmPitchAndFamily;
    } else {
        // Without metrics the page can still be laid out: text has no ascent and rows follow the
        // line spacing.
        m_ascent = m_descent = 0;
        m_lineHeight = m_lineSpacing;
        m_pitchFamily = 0;
    }
    // The point size is used here directly as a number of twips, a twentieth of the font's height:
    // 12 points with a descent of 60 give an offset of 42 and a pen of 12.
    m_underlineOffset = size + m_descent / 2;
    m_underlinePen = size;
    // This is points times 1440, 17280 for 12 points, the same product ToScreenUnits divides by;
    // the font's height in twips would be 240.
    m_sizeTwips = size * kTwips;
    return made;
}

// Starts from the inches or the locked values each time, which undoes the clamping of
// ComputePositions and the pushed margins of ComputeLineCounts.
void CPrintSetup::ComputeWorkingMargins()
{
    for (int i = 0; i < FORMAT_SLOTS; i++) {
        if (LockedMode(m_printMode)) {
            m_left[i] = m_lockedLeft[i];
            m_right[i] = m_lockedRight[i];
        } else {
            m_left[i] = Twips(m_leftMargins[i]);
            // Measured from the right edge, a margin of 1 inch on Letter paper becomes 12240 -
            // 1440 = 10800.
            m_right[i] = m_rightFromLeftEdge ? Twips(m_rightMargins[i]) : m_physicalWidth - Twips(m_rightMargins[i]);
        }
    }
    m_left[FORMAT_SLOTS] = m_offsetX;
    m_right[FORMAT_SLOTS] = m_physicalWidth - m_insetRight;
}

void CPrintSetup::LockMarginsAndWidths()
{
    // In a locked mode the frozen values are already the ones in use and must not be overwritten.
    if (LockedMode(m_printMode))
        return;
    // Recomputed so that the frozen margins are the format's own, without this device's clamping
    // or the push-left change. The width tables are those of the font now in m_font.
    ComputeWorkingMargins();
    std::copy(m_left, m_left + FORMAT_SLOTS, m_lockedLeft);
    std::copy(m_right, m_right + FORMAT_SLOTS, m_lockedRight);
    std::copy(m_font.GetWidths(), m_font.GetWidths() + 256, m_lockedWidths);
    std::copy(m_font.GetBoldWidths(), m_font.GetBoldWidths() + 256, m_lockedBoldWidths);
}

void CPrintSetup::ComputePositions(CDC* dc)
{
    // The ascent is subtracted because y is the baseline: a 1 inch margin and an ascent of 150 put
    // the first line at -1590.
    m_textTop = -Twips(m_topMargin) - m_ascent;
    m_pageNumberY = -Twips(m_pageNumberDown) - m_ascent;
    m_textBottom = Twips(m_bottomMargin) - m_physicalHeight;

    LoadHeaderFooterFonts();
    m_headerAscent = m_footerAscent = m_ascent;
    m_footerDescent = m_descent;
    const bool headerFont = !m_headerText.IsEmpty() && (m_headerFont.printFlags & HF_OWN_FONT);
    const bool footerFont = !m_footerText.IsEmpty() && (m_footerFont.printFlags & HF_OWN_FONT);
    if (headerFont || footerFont) {
        TEXTMETRIC tm;
        // Selecting a header or footer font also replaces m_font, m_ascent and the other script
        // metrics. If it fails, the script font's ascent set above stays in use.
        if (headerFont && SelectScriptFont(dc, m_headerFont.face, m_headerFont.points, m_headerFont.codes) &&
            dc->GetTextMetrics(&tm))
            m_headerAscent = tm.tmAscent;
        if (footerFont && SelectScriptFont(dc, m_footerFont.face, m_footerFont.points, m_footerFont.codes) &&
            dc->GetTextMetrics(&tm)) {
            m_footerAscent = tm.tmAscent;
            m_footerDescent = tm.tmDescent;
        }
        // Brings the script font and its metrics back; the clamping below and the line counts need
        // them.
        SelectScriptFont(dc);
    }
    m_headerY = -Twips(m_headerFont.position) - m_headerAscent;
    // The lowest part of the footer's letters, not the baseline, lies at the chosen distance from
    // the paper edge.
    m_footerY = Twips(m_footerFont.position) - m_physicalHeight + m_footerDescent;

    m_xLeftScene = Twips(m_leftSceneAt);
    m_xRightScene = Twips(m_rightSceneAt);
    m_xMore = Twips(m_moreAt);
    m_xSlug = Twips(m_slugIndent);
    m_xRevisionMark = Twips(m_revisionMarkAt);
    m_xBottomContinued = Twips(m_bottomContinuedAt);
    m_xPageNumber = Twips(m_pageNumberAcross);

    // Keep everything on the printable area.
    const int leftEdge = m_offsetX;
    const int rightEdge = m_physicalWidth - m_insetRight;
    for (int i = 0; i < FORMAT_SLOTS; i++) {
        m_left[i] = std::max(m_left[i], leftEdge);
        m_right[i] = std::min(m_right[i], rightEdge);
    }
    for (int* x : {&m_xLeftScene, &m_xRightScene, &m_xMore, &m_xBottomContinued, &m_xPageNumber, &m_xRevisionMark})
        *x = std::clamp(*x, leftEdge, std::max(leftEdge, rightEdge));
    // The slug value is bounded as an offset from an Action margin. With that margin at 2160 and
    // the printable edge at 360 it may go down to -1800. For the other alignments it counts
    // inwards from the right margin.
    if (m_slugAlign == 1)
        m_xSlug = std::max(m_xSlug, leftEdge - m_left[FMT_ACTION]);
    else
        m_xSlug = std::max(m_xSlug, m_insetRight + m_right[FMT_ACTION] - m_physicalWidth);

    const int top = -m_offsetY;
    const int twoThirds = m_physicalHeight * 2 / 3;
    // The footer is placed first because its text raises m_lowestY to its top, and the header,
    // text and page number are then kept above that.
    m_footerY = ClampY(m_footerY, m_lowestY + m_footerDescent, top - m_footerAscent, m_lowestY);
    if (!m_footerText.IsEmpty())
        m_lowestY = m_footerY + m_footerAscent;
    m_headerY = ClampY(m_headerY, m_lowestY + twoThirds, top - m_headerAscent, m_lowestY);
    // Two thirds of the page height keep the text top in the upper part of the page and the text
    // bottom in the lower part. On Letter paper that is 10560, so with a lowest y of -15660 the
    // top cannot fall below -5100.
    m_textTop = ClampY(m_textTop, m_lowestY + twoThirds, top - m_ascent, m_lowestY);
    m_textBottom = ClampY(m_textBottom, m_lowestY + m_descent, top - m_ascent - twoThirds, m_lowestY);
    m_pageNumberY = ClampY(m_pageNumberY, m_lowestY + m_descent, top - m_ascent, m_lowestY);
}

void CPrintSetup::ComputeLineCounts()
{
    const int lineHeight = std::max(m_lineHeight, 1);
    // Both ends hold a line, hence the added 1: from -1590 to -14400 at 240 twips is 53 steps and
    // 54 lines.
    m_linesPerPage = (m_textTop - m_textBottom) / lineHeight + 1;
    m_maxLines = (m_textTop - m_lowestY) / lineHeight + 1;
    m_linesPerPage = std::min(m_linesPerPage, m_maxLines);

    m_minPrintedLeft = m_left[FMT_ACTION];
    for (int i = 0; i < FORMAT_SLOTS; i++)
        if (i != FMT_UNUSED5 && i != FMT_UNUSED8 && (m_types[i].flags & TF_PRINT))
            m_minPrintedLeft = std::min(m_minPrintedLeft, m_left[i]);
    m_textStart = m_minPrintedLeft;
    // Outside print mode 1 the text start leaves half an inch to the left of the scene number
    // position.
    if (m_printMode != 1)
        m_textStart = std::min(m_textStart, m_xLeftScene - 720);
    // Larger y is higher on the page, so the first row is the upper of the text top and the page
    // number's top.
    m_fileTopRow = std::max(m_textTop, m_pageNumberY + m_ascent);

    // Runs after the smallest margin is known. The slot's own margin is saved as the anchor before
    // it is replaced, so a second pass without ComputeWorkingMargins would save the pushed margin
    // instead.
    for (int i = 0; i < FORMAT_SLOTS; i++) {
        if (m_types[i].flags & TF_PUSH_LEFT) {
            m_types[i].pushLeftAnchor = m_left[i];
            m_left[i] = m_minPrintedLeft;
        }
    }
}

const int* CPrintSetup::GetWidthTable(int styleCodes) const
{
    const bool bold = (styleCodes & TF_BOLD) != 0;
    // The locked tables hold the widths of the format's font, so a header or footer in its own
    // font is measured with m_font even in a locked mode.
    if (LockedMode(m_printMode) && m_formatFontInUse)
        return bold ? m_lockedBoldWidths : m_lockedWidths;
    return bold ? m_font.GetBoldWidths() : m_font.GetWidths();
}

int CPrintSetup::MeasureText(const CString& text, int styleCodes) const
{
    const int* widths = GetWidthTable(styleCodes);
    int sum = 0;
    // The BYTE cast keeps characters above 127 from becoming negative indexes. In-text codes are
    // added like any other character here; MeasureRun interprets them.
    for (int i = 0; i < text.GetLength(); i++)
        sum += widths[BYTE(text[i])];
    return sum;
}

int CPrintSetup::MeasureRun(const CString& text, int position, int styleCodes) const
{
    int codes = styleCodes;
    int sum = 0;
    for (int i = std::max(position, 0); i < text.GetLength(); i++) {
        const BYTE ch = BYTE(text[i]);
        if (ch < 7) {
            switch (ch) {
            case 2: codes |= 0x0002; continue;
            case 3: codes |= 0x0800; continue;
            case 5: codes &= ~0x0002; continue;
            case 6: codes &= ~0x0800; continue;
            default: return sum;
            }
        }
        // The table is looked up for each character because a code may switch bold within the run:
        // "A", code 2, "B" gives plain A plus bold B.
        sum += GetWidthTable(codes)[ch];
    }
    return sum;
}

const char* CPrintSetup::RtfFontFamily() const
{
    // The family is in the high four bits and the pitch in the low ones; with no metrics read the
    // value is 0 and gives "nil".
    switch (m_pitchFamily & 0xF0) {
    case FF_DECORATIVE: return "decor";
    case FF_SWISS: return "swiss";
    case FF_MODERN: return "modern";
    case FF_ROMAN: return "roman";
    case FF_SCRIPT: return "script";
    default: return "nil";
    }
}
