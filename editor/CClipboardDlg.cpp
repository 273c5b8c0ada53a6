/*
 * Turns plain text from outside into a chain of typed paragraphs. SetText cuts the text into
 * lines, stores them in m_lines with their indents, and has Classify guess a type for each.
 * GetTypeOfLines and SetTypeOfLines then read or override the types of selected lines, and
 * BuildChain joins neighbouring lines of one type into paragraphs. SetText has to come first,
 * since the other methods work on the lines it leaves.
 */
#include "editor/CClipboardDlg.h"

#include "common/WordLists.h"
#include "content/CParagraph.h"
#include "platform/base/CharClass.h"

namespace {

constexpr int kSplitBlank = 56;
// A line is cut at the first blank once it holds 56 characters, or at 71 when no blank comes; the
// blank at a cut is dropped.
constexpr int kMaxLine = 71;
constexpr int kMaxParagraph = 1024;

bool AllUpper(const CString& text)
{
    for (int i = 0; i < text.GetLength(); i++)
        if (IsCharClass(text[i], CC_LOWER))
            return false;
    return true;
}

CString Trimmed(const CString& text)
{
    int from = 0, to = text.GetLength();
    while (from < to && text[from] == ' ')
        from++;
    while (to > from && text[to - 1] == ' ')
        to--;
    return text.Mid(from, to - from);
}

} // namespace

// Returns -1 both for mixed types and for a selection without text lines; enabled is true only in
// the first of these cases. Indexes out of range are skipped.
int CClipboardDlg::GetTypeOfLines(const std::vector<int>& selected, bool& enabled) const
{
    int type = -1;
    bool mixed = false;
    enabled = false;
    for (int i : selected) {
        if (i < 0 || i >= int(m_lines.size()) || m_lines[size_t(i)].type == LINE_BLANK)
            continue;
        enabled = true;
        if (type >= 0 && type != m_lines[size_t(i)].type)
            mixed = true;
        type = m_lines[size_t(i)].type;
    }
    return mixed ? -1 : type;
}

// Blank lines keep their type and no line can be made blank, because BuildChain relies on them to
// separate paragraphs.
void CClipboardDlg::SetTypeOfLines(const std::vector<int>& selected, BYTE type)
{
    if (type == LINE_BLANK)
        return;
    for (int i : selected)
        if (i >= 0 && i < int(m_lines.size()) && m_lines[size_t(i)].type != LINE_BLANK)
            m_lines[size_t(i)].type = type;
}

bool CClipboardDlg::SetText(const CString& raw)
{
    m_lines.clear();
    // Outside text carries no codes of ours: every control byte (but the line ends and
    // tabs), attribute code and soft hyphen becomes a blank.
    std::string text;
    for (int i = 0; i < raw.GetLength(); i++) {
        const unsigned char ch = static_cast<unsigned char>(raw[i]);
        text.push_back((ch < 32 && ch != '\r' && ch != '\n' && ch != '\t') || ch == 127 || ch == 0xAD ? ' ' : char(ch));
    }
    size_t at = 0;
    while (at < text.size()) {
        std::string line;
        while (at < text.size()) {
            const char ch = text[at];
            if (ch == '\r' || ch == '\n') {
                at++;
                // A CR and LF in either order count as one line end, while two equal characters
                // count as two and leave an empty line between them.
                if (at < text.size() && (text[at] == '\r' || text[at] == '\n') && text[at] != ch)
                    at++;
                break;
            }
            if (ch == ' ' && int(line.size()) >= kSplitBlank) {
                at++;
                break;
            }
            if (int(line.size()) >= kMaxLine)
                break;
            line.push_back(ch);
            at++;
        }
        LINE entry;
        size_t skip = 0;
        // Tabs stop at multiples of 7: three blanks and a tab give an indent of 7, and a second
        // tab gives 14.
        for (; skip < line.size() && (line[skip] == ' ' || line[skip] == '\t'); skip++)
            entry.indent = line[skip] == '\t' ? (entry.indent / 7 + 1) * 7 : entry.indent + 1;
        entry.text = CString(line.c_str() + skip, int(line.size() - skip));
        m_lines.push_back(entry);
    }
    bool any = false;
    for (const LINE& l : m_lines)
        any = any || !Trimmed(l.text).IsEmpty();
    if (!any) {
        m_lines.clear();
        return false;
    }
    Classify();
    return true;
}

// The first matching test wins, so scene headings and transitions are recognised even in the
// middle of dialogue. An upper-case line is a cue only when the next line has text and a smaller
// indent: a line at 22 followed by one at 11 is a cue, and the lines after it become dialogue
// until a blank line, a heading or a transition.
void CClipboardDlg::Classify()
{
    BYTE previous = PT_ACTION;
    for (size_t i = 0; i < m_lines.size(); i++) {
        LINE& line = m_lines[i];
        // The last line is treated as if an empty line with no indent followed, so an indented
        // upper-case last line becomes a closing transition.
        const int nextIndent = i + 1 < m_lines.size() ? m_lines[i + 1].indent : 0;
        const bool nextEmpty = i + 1 >= m_lines.size() || Trimmed(m_lines[i + 1].text).IsEmpty();
        CString lower = line.text;
        lower.MakeLower();
        if (Trimmed(line.text).IsEmpty())
            line.type = LINE_BLANK;
        else if (IsIntExtHeader(line.text.GetString(), line.text.GetLength(), TRUE))
            line.type = PT_SCENE;
        else if (MatchWordList(g_Settings.ConvWords[CONV_TRANS_OUT], Trimmed(lower)))
            line.type = PT_TRANS_OUT;
        else if (MatchWordList(g_Settings.ConvWords[CONV_TRANS_IN], Trimmed(lower)))
            line.type = PT_TRANS_IN;
        else if (previous == PT_CUE || previous == PT_DIALOGUE)
            line.type = PT_DIALOGUE;
        else if (!AllUpper(line.text) || nextIndent >= line.indent)
            line.type = PT_ACTION;
        else
            line.type = nextEmpty ? PT_TRANS_OUT : PT_CUE;
        previous = line.type;
    }
}

// Returns the head of newly allocated paragraphs, which the caller takes over, or null when none
// was made. The stored lines are left unchanged.
CParagraph* CClipboardDlg::BuildChain(bool preserveBreaks, const CParagraph* current) const
{
    CParagraph* head = nullptr;
    CParagraph* tail = nullptr;
    auto link = [&](CParagraph* para) {
        if (!head)
            head = para;
        else {
            tail->SetNext(para);
            para->SetPrev(tail);
        }
        tail = para;
    };
    // Dialogue must directly follow a cue, so a missing one is added. It is empty, except at the
    // start of the chain when current is dialogue after a cue; then that cue's text is repeated.
    auto add = [&](BYTE type, const CString& text) {
        if (type == PT_DIALOGUE && (!tail || tail->GetType() != PT_CUE)) {
            CString cue;
            if (!head && current && current->GetType() == PT_DIALOGUE && current->GetPrev() &&
                current->GetPrev()->GetType() == PT_CUE)
                cue = current->GetPrev()->GetPlainText();
            link(new CParagraph(cue.GetString(), PT_CUE));
        }
        link(new CParagraph(text.GetString(), type));
    };
    size_t i = 0;
    while (i < m_lines.size()) {
        const BYTE type = m_lines[i].type;
        if (type == LINE_BLANK) {
            size_t k = 0;
            while (i < m_lines.size() && m_lines[i].type == LINE_BLANK) {
                k++;
                i++;
            }
            // Runs of 1 to 3 blank lines only separate, 4 or 5 add one empty action paragraph, and
            // 6 add two. The k >= 2 test keeps the unsigned subtraction from wrapping.
            for (size_t n = 0; k >= 2 && n < (k - 2) / 2; n++)
                add(PT_ACTION, CString());
            continue;
        }
        CString text = m_lines[i++].text;
        // The length is tested before a line is joined, so a paragraph can pass 1024 by about one
        // line.
        while (i < m_lines.size() && m_lines[i].type == type && text.GetLength() <= kMaxParagraph) {
            const CString& next = m_lines[i++].text;
            if (preserveBreaks) {
                while (!text.IsEmpty() && text[text.GetLength() - 1] == ' ')
                    text = text.Left(text.GetLength() - 1);
                const bool noBreak = type == PT_SCENE || type == PT_TRANS_OUT || type == PT_CUE ||
                                     (type == PT_DIALOGUE && !text.IsEmpty() && text[text.GetLength() - 1] == ')');
                if (!noBreak)
                    text += char(30);
            } else if (!text.IsEmpty() && text[text.GetLength() - 1] != ' ' && !(next.GetLength() && next[0] == ' ')) {
                // One blank is added only when neither side of the join has one, so words neither
                // run together nor gain a double blank.
                text += " ";
            }
            text += next;
        }
        add(type, Trimmed(text));
    }
    if (head)
        head->SetPrev(nullptr);
    return head;
}
