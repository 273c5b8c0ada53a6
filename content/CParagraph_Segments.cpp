// Reading a scene header segment by segment, for the header word statistics.
#include "content/CParagraph.h"

#include "common/WordLists.h"
#include "platform/base/CharClass.h"

#include <algorithm>

namespace {

// Separators and codes below 32 both belong to a separator run; codes weigh nothing.
bool InRun(char ch) { return BYTE(ch) < 32 || IsCharClass(ch, CC_WORD_SEP); }

CString PrintableRange(const char* text, int from, int to)
{
    CString out;
    for (int i = from; i < to; i++)
        if (BYTE(text[i]) >= 32)
            out += text[i];
    return out;
}

} // namespace

// Leaves out the text's last character and crosses a separator run of weight 2 or less, so light
// punctuation stays inside the segment. Only a heavier run or the end of the text closes it.
CString CParagraph::GetNextSegment(int& offset) const
{
    const int end = std::max(m_textLen - 1, 0);
    const int start = std::clamp(offset, 0, end);
    int segEnd = start;
    int i = start;
    while (i < end) {
        if (!InRun(m_text[i])) {
            // segEnd stays behind the last character outside a run, so trailing separators are not
            // returned.
            segEnd = ++i;
            continue;
        }
        int j = i, weight = 0;
        while (j < end && InRun(m_text[j]))
            weight += SeparatorWeight(m_text[j++]);
        if (weight > 2 || j >= end)
            break;
        i = j;
    }
    if (segEnd > start && segEnd < end && m_text[segEnd] == '.')
        segEnd++;
    // With nothing found, as when the offset stands on a heavy run, the offset jumps to the end;
    // such a run is stepped over with GetSeparatorRun first.
    offset = segEnd > start ? segEnd : end;
    return PrintableRange(m_text, start, segEnd);
}

CString CParagraph::GetSeparatorRun(int& offset) const
{
    const int end = std::max(m_textLen - 1, 0);
    const int start = std::clamp(offset, 0, end);
    int j = start;
    while (j < end && InRun(m_text[j]))
        j++;
    offset = j > start ? j : end;
    return PrintableRange(m_text, start, j);
}
