// The title page: the title block, the four corners and, in a revised draft, the
// revision history (one slug text per draft) in the corner chosen for it.
#include "format/TPrint.h"

#include "common/Diagnostics.h"
#include "common/DrawHelpers.h"
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <vector>

namespace {

// Hundredths of an inch in twips.
int Hundredths(int value) { return value * 1440 / 100; }

// Carriage returns are dropped and each line feed ends a line. The result is never empty: "" gives
// one empty line, and "a\r\nb\n" gives "a", "b" and "".
std::vector<CString> SplitLines(const CString& text)
{
    std::vector<CString> lines;
    CString line;
    for (int i = 0; i < text.GetLength(); i++) {
        const char ch = text[i];
        if (ch == '\r')
            continue;
        if (ch == '\n') {
            lines.push_back(line);
            line.Empty();
            continue;
        }
        line += ch;
    }
    lines.push_back(line);
    return lines;
}

// One less than the number of lines SplitLines returns for the same text, which is the distance in
// line heights from the first line to the last.
int LineFeeds(const CString& text)
{
    int n = 0;
    for (int i = 0; i < text.GetLength(); i++)
        if (text[i] == '\n')
            n++;
    return n;
}

} // namespace

// Draws one line under another from y downwards. The alignment says what x means: 2 is the right
// end of each line, 3 its centre, anything else its left end.
void TPrint::DrawMultiline(CDC* dc, const CString& text, int x, int y, int alignment)
{
    PARA_FORMAT& action = m_setup.m_types[FMT_ACTION];
    const int flags = action.flags;
    // The action format is shared by the whole setup, so its flags are cleared only while these
    // lines are drawn. Any new exit from this method must restore them first.
    action.flags = 0;
    int attributes = 0;
    for (const CString& line : SplitLines(text)) {
        const int width = m_setup.MeasureRun(line, 0, attributes);
        int left = x;
        if (alignment == 2)
            left = x - width;
        else if (alignment == 3)
            left = x - width / 2;
        m_setup.DrawFormattedRun(dc, left, y, line, 0, line.GetLength(), FMT_ACTION, attributes);
        y -= m_setup.m_lineHeight;
    }
    action.flags = flags;
}

void TPrint::PrintTitlePage(CDC* dc)
{
    TraceStep("TPrint::PrintTitlePage()");
    // The fields are refreshed before anything below reads a margin, text or alignment from
    // m_title.
    if (m_titleSource)
        SetTitleFields(m_titleSource());
    const CPrintSetup& s = m_setup;
    const int lh = std::max(s.m_lineHeight, 1);
    int left = Hundredths(m_title.margin[0]);
    int right = s.m_physicalWidth - Hundredths(m_title.margin[1]);
    // Vertical positions are negative and fall down the page. A top margin of 100 with a line
    // height of 240 gives -1440 - 240 = -1680, one line below the margin.
    int top = -Hundredths(m_title.margin[2]) - lh;
    int bottom = Hundredths(m_title.margin[3]) - s.m_physicalHeight;
    int titleLine = -Hundredths(m_title.margin[4]) - lh;
    // Margins may not push text outside the area the setup allows: each edge is moved inwards if
    // needed. The clamp needs a page tall enough that lowest isn't above highest.
    left = std::max(left, s.m_offsetX);
    right = std::min(right, s.m_physicalWidth - s.m_insetRight);
    const int highest = -s.m_ascent - s.m_offsetY;
    const int lowest = s.m_descent + s.m_insetBottom - s.m_physicalHeight;
    top = std::min(top, highest);
    titleLine = std::clamp(titleLine, lowest, highest);
    bottom = std::max(bottom, lowest);

    // The revision history, as many drafts as the corner has room for.
    const int block = m_title.revisionBlock;
    const CString& titleText = m_title.text[TITLE_FIELDS::TITLE];
    CStringArray history;
    if (block >= 1 && block <= 4) {
        // Blocks 1 and 2 lie above the title, 3 and 4 below it, where the title's extra lines also
        // take room. With top at -1680, the title at -4800 and a line height of 240, 13 lines fit;
        // one is kept free, leaving 12 drafts. At least one is always asked for.
        int room = block <= 2 ? (top - titleLine) / lh : (titleLine - bottom) / lh - LineFeeds(titleText);
        room = std::max(room - 1, 1);
        history = Shown().GetAllSlugs(room);
        if (!history.GetSize())
            history = m_lockedPages.GetAllSlugs(room);
    }
    const bool showHistory = history.GetSize() > 0;

    const int titleAlign = m_title.justify[TITLE_FIELDS::TITLE];
    // A title that is neither left nor right aligned is centred on the physical page, not between
    // the margins.
    const int titleX = titleAlign == 1 ? left : titleAlign == 2 ? right : s.m_physicalWidth / 2;
    DrawMultiline(dc, titleText, titleX, titleLine, titleAlign == 1 || titleAlign == 2 ? titleAlign : 3);

    auto widest = [this](const std::vector<CString>& lines) {
        int w = 0;
        for (const CString& line : lines)
            w = std::max(w, m_setup.MeasureRun(line, 0, 0));
        return w;
    };
    for (int corner = 1; corner <= 4; corner++) {
        // The revision history replaces the text of its corner; without any history that text
        // prints as usual.
        if (showHistory && corner == block)
            continue;
        const CString& text = m_title.text[corner];
        if (text.IsEmpty())
            continue;
        const std::vector<CString> lines = SplitLines(text);
        // The widest line sets the width of a box that stays against its page edge, and the
        // alignment works inside it. With right at 10800 and a width of 2000, x is 8800 for left,
        // 9800 for centred and 10800 for right.
        const int w = widest(lines);
        const int align = m_title.justify[corner];
        const bool leftCorner = corner == 1 || corner == 3;
        int x;
        if (leftCorner)
            x = align == 3 ? left + w / 2 : align == 2 ? left + w : left;
        else
            x = align == 3 ? right - w / 2 : align == 2 ? right : right - w;
        // Bottom corners start higher so that their last line lands on bottom. Three lines of 240
        // with bottom at -14400 start at -13920.
        const int y = corner <= 2 ? top : bottom + LineFeeds(text) * lh;
        DrawMultiline(dc, text, x, y, align == 2 || align == 3 ? align : 1);
    }

    if (m_title.logo && dc)
        DrawPageLogo(dc, left);

    if (showHistory) {
        std::vector<CString> entries;
        for (int i = 0; i < history.GetSize(); i++)
            entries.push_back(history[i]);
        const int n = int(entries.size());
        // n is at least 1 here, because showHistory requires entries. In a lower corner the last
        // entry lands on bottom, as corner text does.
        int y = block <= 2 ? top : bottom + (n - 1) * lh;
        const int x = block == 1 || block == 3 ? left : right - widest(entries);
        for (const CString& entry : entries) {
            m_setup.DrawAligned(dc, x, y, entry, 0, 1);
            y -= lh;
        }
    }
}
