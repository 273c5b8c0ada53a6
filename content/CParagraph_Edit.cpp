// Text queries that the edit commands use.
#include "content/CParagraph.h"

#include "platform/base/CharClass.h"

// Cuts out a stretch of text without its control codes, giving an empty string for a range outside
// the text, and judges whether an offset starts a sentence by walking back over codes and blanks.
CString CParagraph::GetTextRange(int start, int count) const
{
    CString range;
    if (start < 0 || count < 0 || start + count > m_textLen)
        return range;
    for (int i = start; i < start + count; i++)
        if (BYTE(m_text[i]) >= 32)
            range += m_text[i];
    return range;
}

bool CParagraph::IsSentenceStart(int offset) const
{
    if (offset <= 0)
        return true;
    offset = std::min(offset, int(m_textLen));
    int i = offset - 1;
    int blanks = 0;
    while (i >= 0) {
        const BYTE ch = BYTE(m_text[i]);
        if (ch < 32) {
            i--;
        } else if (ch == ' ') {
            // Two blanks may separate sentences; a third rules out a start.
            if (++blanks == 3)
                return false;
            i--;
        } else {
            break;
        }
    }
    // Only codes and blanks before the offset: it is the paragraph's first word.
    if (i < 0)
        return true;
    if (i == 0)
        return false;
    const char ch = m_text[i];
    const char before = m_text[i - 1];
    if (ch == ')')
        return m_type == PT_DIALOGUE || before == '.';
    if (blanks == 0)
        return false;
    if (ch == '!' || ch == '?')
        return true;
    // "Go. He" starts a sentence at "He"; after an ellipsis the character before the last stop is
    // another stop, so nothing starts there.
    return ch == '.' && (IsLetterChar(before) || before == ')');
}
