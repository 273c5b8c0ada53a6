/*
 * Word-wraps a text of plain and bold stretches into pages on a device context and draws the page
 * footer. The constructor joins the runs into one string with a bold flag per character, and
 * FormatRange reads both by the same index. Printing goes page by page: the position FormatRange
 * answers is passed back as the start of the next page until the text's length is reached.
 * Measuring and drawing share one loop, so a page breaks at the same place with or without render.
 */
#include "format/CRichTextPrinter.h"

#include "platform/base/MulDiv.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"

#include <algorithm>

const char* const CRichTextPrinter::kWebAddress = "www.tavistrel.com";

namespace {

// There are 1440 twips to the inch, so 720 twips at 600 dots per inch give 300 units.
int Twips(const DEVICE_CAPS& caps, int twips, bool vertical)
{
    return MulDiv(twips, vertical ? caps.logPixelsY : caps.logPixelsX, 1440);
}

// A font of `points` tenths of a point on the device (its units are device units).
void MakeFont(CFont& font, const DEVICE_CAPS& caps, const char* face, int tenths, bool bold)
{
    LOGFONT lf;
    // The size is in tenths of a point, 720 to the inch: 100 at 600 dots per inch gives 83. The
    // minus sign asks for this as character height, without internal leading.
    lf.lfHeight = -MulDiv(tenths, caps.logPixelsY, 720);
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.SetFaceName(face);
    font.CreateFontIndirect(lf);
}

} // namespace

CRichTextPrinter::CRichTextPrinter(std::vector<LICENSE_RUN> runs)
{
    for (const LICENSE_RUN& run : runs) {
        m_text += run.text;
        m_bold.insert(m_bold.end(), run.text.size(), run.bold);
    }
}

CRect CRichTextPrinter::TextArea(const DEVICE_CAPS& caps)
{
    // Paper 5100 units wide at 600 dots per inch is 12240 twips, so the text runs from 1440 to
    // 10800 twips, or 600 to 4500 units. The divisor is kept at 1 or more.
    const int width = MulDiv(caps.physicalWidth, 1440, std::max(caps.logPixelsX, 1));
    const int height = MulDiv(caps.physicalHeight, 1440, std::max(caps.logPixelsY, 1));
    CRect twips(0, 0, width, height);
    if (width > 5760) {
        twips.left += 1440;
        twips.right -= 1440;
    }
    if (height > 5760) {
        twips.top += 1080;
        twips.bottom -= 1440;
    }
    // Nothing prints outside the printable area.
    CRect area(Twips(caps, twips.left, false), Twips(caps, twips.top, true), Twips(caps, twips.right, false),
               Twips(caps, twips.bottom, true));
    area.left = std::max<int>(area.left, caps.physicalOffsetX);
    area.top = std::max<int>(area.top, caps.physicalOffsetY);
    area.right = std::min<int>(area.right, caps.physicalOffsetX + caps.horzRes);
    area.bottom = std::min<int>(area.bottom, caps.physicalOffsetY + caps.vertRes);
    return area;
}

int CRichTextPrinter::FormatRange(CDC* dc, const DEVICE_CAPS& caps, int from, bool render) const
{
    const int length = GetTextLength();
    from = std::clamp(from, 0, length);
    const CRect area = TextArea(caps);
    CFont plain, bold;
    MakeFont(plain, caps, "Arial", 100, false);
    MakeFont(bold, caps, "Arial", 100, true);
    CFont* old = dc->SelectObject(&plain);
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    const int lineHeight = std::max<int>(tm.tmHeight + tm.tmExternalLeading, 1);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    int y = area.top;
    int at = from;
    // Measures in stretches of equal weight, since the two fonts have different widths. It leaves
    // the last font used selected, so drawing selects its own again.
    auto width = [&](int a, int b) {
        int w = 0;
        for (int i = a; i < b;) {
            int j = i;
            while (j < b && m_bold[size_t(j)] == m_bold[size_t(i)])
                j++;
            dc->SelectObject(m_bold[size_t(i)] ? &bold : &plain);
            w += dc->GetTextExtent(m_text.data() + i, j - i).cx;
            i = j;
        }
        return w;
    };
    // A line must fit with its full height. If not even the first one does, the starting position
    // is answered unchanged.
    while (at < length && y + lineHeight <= area.bottom) {
        // One line: whole words up to the area's width, a word wider than it broken.
        int end = at;
        int lineEnd = at;
        while (end < length && m_text[size_t(end)] != '\n') {
            int wordEnd = end;
            while (wordEnd < length && m_text[size_t(wordEnd)] == ' ')
                wordEnd++;
            while (wordEnd < length && m_text[size_t(wordEnd)] != ' ' && m_text[size_t(wordEnd)] != '\n')
                wordEnd++;
            if (width(at, wordEnd) > area.Width()) {
                if (lineEnd == at) {
                    // A word longer than the line: as many characters as fit.
                    lineEnd = at + 1;
                    // lineEnd is already one character on, even if that one is too wide, so the
                    // line takes some text and the outer loop moves forward.
                    while (lineEnd < wordEnd && width(at, lineEnd + 1) <= area.Width())
                        lineEnd++;
                }
                break;
            }
            end = lineEnd = wordEnd;
        }
        if (render) {
            int x = area.left;
            for (int i = at; i < lineEnd;) {
                int j = i;
                while (j < lineEnd && m_bold[size_t(j)] == m_bold[size_t(i)])
                    j++;
                dc->SelectObject(m_bold[size_t(i)] ? &bold : &plain);
                dc->TextOut(x, y, m_text.data() + i, j - i);
                x += dc->GetTextExtent(m_text.data() + i, j - i).cx;
                i = j;
            }
        }
        y += lineHeight;
        at = lineEnd;
        // The line break, and the blanks a wrapped line ends with, start no line.
        if (at < length && m_text[size_t(at)] == '\n')
            at++;
        else
            while (at < length && m_text[size_t(at)] == ' ')
                at++;
    }
    // The old font goes back before plain and bold are destroyed.
    dc->SelectObject(old);
    return at;
}

void CRichTextPrinter::DrawFooter(CDC* dc, const DEVICE_CAPS& caps, int page)
{
    CFont font;
    MakeFont(font, caps, "Arial", 80, false);
    CFont* oldFont = dc->SelectObject(&font);
    // Half a point wide: 600 dots per inch give 4 units, and low resolutions still get 1.
    CPen pen(PS_SOLID, std::max(1, caps.logPixelsX / 144), RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    const int left = Twips(caps, 1440, false);
    const int right = caps.physicalWidth - Twips(caps, 1440, false);
    // The rule stands 1260 twips above the paper's bottom edge, so 180 twips below a text area
    // that ends at 1440.
    const int lineY = caps.physicalHeight - Twips(caps, 1260, true);
    dc->MoveTo(left, lineY);
    dc->LineTo(right, lineY);
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    const int textY = lineY + Twips(caps, 90, true);
    dc->SetBkMode(TRANSPARENT);
    // With TA_RIGHT, x is where the text ends, so page numbers of different lengths line up at the
    // rule's right end.
    dc->SetTextAlign(TA_RIGHT | TA_TOP);
    dc->TextOut(right, textY, CString::Formatted("Page %d", page));
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    dc->TextOut(left, textY, CString("Tavistrel Software"));
    dc->TextOut(left, textY + tm.tmHeight, CString(kWebAddress));
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
}
