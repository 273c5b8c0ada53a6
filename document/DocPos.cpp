/*
 * Keeps a place in a script: a paragraph, a character in it, the line holding that character, and
 * the counts of lines and paragraphs before the paragraph. Setters work the counts out through
 * ComputeParaOffsets and the line through UpdateLine. Moves carry them along instead, so a step
 * into another paragraph must also adjust m_lineBase and m_paraIndex. While m_lineLock is off,
 * line lookups steer away from blank lines; while it is on, a place may stay on a blank line or
 * just past the end of its line. IsCorrupt checks the fields against each other and against a
 * fresh walk.
 */
#include "document/DocPos.h"

#include "common/Diagnostics.h"
#include "content/CParagraph.h"

#include <algorithm>

namespace {

bool IsMoveWordChar(char ch)
{
    // The cast keeps bytes from 192 up from comparing as negative where char is signed. Digits are
    // not word characters, so word moves pass over them.
    const BYTE b = BYTE(ch);
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '\'' || b >= 192;
}

bool IsCode(char ch) { return BYTE(ch) >= 1 && BYTE(ch) <= 6; }

bool IsBlank(const PARA_LINE& line) { return line.length == 0; }

// The widths of a paragraph's characters from a start offset on: the type's table (bold
// when its format is bold), switched to bold by code 2 and back by code 5, counting the
// codes that stand before the start; codes have no width.
class WidthWalker {
public:
    WidthWalker(const CParagraph& para, const LINE_METRICS& metrics, int start) : m_metrics(metrics)
    {
        const BYTE type = para.GetType();
        // The test type <= 10 guards the index into boldType; higher types get the regular table.
        m_typeTable = metrics.boldType && type <= 10 && metrics.boldType[type] ? metrics.bold : metrics.regular;
        m_table = m_typeTable;
        // Run only for its effect on m_table: a bold stretch opened on an earlier line must still
        // be bold at the start of this one.
        for (int i = 0; i < start; i++)
            Width(para.GetCharAt(i));
    }
    int Width(char ch)
    {
        if (ch == 2)
            m_table = m_metrics.bold;
        else if (ch == 5)
            m_table = m_typeTable;
        // The table switch comes first, so a code already affects the next character while adding
        // no width itself.
        return IsCode(ch) ? 0 : m_table[BYTE(ch)];
    }

private:
    const LINE_METRICS& m_metrics;
    const int* m_typeTable;
    const int* m_table;
};

} // namespace

DocPos::DocPos(CParagraph* para)
{
    TraceStep("DocPos constructor 1");
    Set(para, 0);
}

DocPos::DocPos(CParagraph* para, int ch)
{
    TraceStep("DocPos constructor 2");
    Set(para, ch);
}

DocPos& DocPos::operator=(const DocPos& other)
{
    m_para = other.m_para;
    m_char = other.m_char;
    // The target keeps its own line lock. The same character can belong to different lines under
    // different locks, so the line is copied only when the locks agree and worked out again
    // otherwise.
    if (m_lineLock == other.m_lineLock) {
        m_line = other.m_line;
        m_lineBase = other.m_lineBase;
        m_paraIndex = other.m_paraIndex;
    } else {
        Normalize();
    }
    return *this;
}

CParagraph* DocPos::PrevParagraph() const
{
    CParagraph* prev = m_para ? m_para->GetPrev() : nullptr;
    // The sentinel counts as no paragraph, so backward moves stop at the first real one.
    return prev && prev->GetType() != PT_SENTINEL ? prev : nullptr;
}

// The last place is on the paragraph's last character, not after it: length 5 gives 4, and an
// empty paragraph gives 0.
int DocPos::TextEnd() const { return m_para ? std::max(m_para->GetLength() - 1, 0) : 0; }

// ---- setting

void DocPos::Clear()
{
    m_para = nullptr;
    m_char = m_line = m_lineBase = m_paraIndex = 0;
}

void DocPos::Set(CParagraph* para, int ch, bool cont)
{
    if (!para) {
        Clear();
        return;
    }
    m_para = para;
    ch = std::max(ch, 0);
    // With cont set, a surplus runs on into the following paragraphs: character 7 from a paragraph
    // of length 5 becomes character 2 of the next. In the last paragraph it is cut to TextEnd.
    if (cont)
        while (ch >= m_para->GetLength() && m_para->GetNext()) {
            ch -= m_para->GetLength();
            m_para = m_para->GetNext();
        }
    m_char = std::min(ch, TextEnd());
    ComputeParaOffsets(m_lineBase, m_paraIndex);
    UpdateLine();
}

void DocPos::SetToParagraph(CParagraph* para, bool atEnd)
{
    // An empty paragraph gives -1 here, which Set raises to 0; a null one makes Set clear the
    // position.
    Set(para, atEnd && para ? para->GetLength() - 1 : 0);
}

void DocPos::SetChar(int ch)
{
    if (!m_para)
        return;
    // The paragraph stays the same, so its line base and index still hold and only the line needs
    // finding.
    m_char = std::clamp(ch, 0, TextEnd());
    UpdateLine();
}

void DocPos::Normalize()
{
    if (!m_para) {
        Clear();
        return;
    }
    m_char = std::clamp(m_char, 0, TextEnd());
    ComputeParaOffsets(m_lineBase, m_paraIndex);
    UpdateLine();
}

void DocPos::UpdateLine()
{
    if (!m_para)
        return;
    const int count = m_para->GetLineCount();
    if (count <= 0) {
        m_char = 0;
        m_line = 0;
        return;
    }
    if (m_lineLock && m_line >= 0 && m_line < count) {
        const PARA_LINE& cur = *m_para->GetLineRecord(m_line);
        if (m_char == cur.start || (!IsBlank(cur) && m_char == cur.start + cur.length))
            return;
    }
    int line = 0;
    // Finds the first line that ends past the character, or else the last line. A blank line at
    // the character's own offset is passed, since its end is not past it.
    while (line < count - 1 && m_para->GetLineRecord(line)->start + m_para->GetLineRecord(line)->length <= m_char)
        line++;
    m_line = line;
    SkipBlankLines();
}

void DocPos::SkipBlankLines()
{
    if (m_lineLock || !m_para)
        return;
    const int count = m_para->GetLineCount();
    const int was = std::min(m_line, count - 1);
    for (int line = std::max(was, 0); line < count; line++) {
        const PARA_LINE& l = *m_para->GetLineRecord(line);
        if (!IsBlank(l)) {
            // The character moves only if the line does, so a position already on a line with text
            // keeps its column.
            if (line != m_line)
                m_char = l.start;
            m_line = line;
            return;
        }
    }
    // Nothing but blank lines from here to the paragraph's end: the position stays where it was.
    m_line = std::max(was, 0);
}

// ---- queries

PARA_LINE* DocPos::GetLineRecord() const { return m_para ? m_para->GetLineRecord(m_line) : nullptr; }

int DocPos::GetLine()
{
    // Asking for the line can move an unlocked position off a blank line, which is why this query
    // is not const.
    SkipBlankLines();
    return m_line;
}

int DocPos::GetScriptLine() { return m_para ? m_lineBase + GetLine() : 0; }

char DocPos::GetChar() const { return m_para ? m_para->GetCharAt(m_char) : '\0'; }

bool DocPos::IsWordChar() const { return IsMoveWordChar(GetChar()); }

bool DocPos::IsAtParaEnd() const { return m_char >= TextEnd(); }

bool DocPos::IsAtLineStart() const
{
    const PARA_LINE* l = GetLineRecord();
    return l ? m_char == l->start : m_char == 0;
}

bool DocPos::IsAtLineEnd() const
{
    const PARA_LINE* l = GetLineRecord();
    if (!l)
        return true;
    return IsBlank(*l) || m_char == l->start + l->length - 1;
}

// Tells which sides of the position have text within the paragraph: 3 both, 2 only before, 1 only
// after, 0 neither. Codes are looked through, and the paragraph's last character does not count as
// text after. For five letters and that last character, place 0 gives 1, place 3 gives 3 and place
// 5 gives 2.
int DocPos::GetCharClass() const
{
    if (!m_para)
        return 2;
    int before = m_char - 1;
    while (before >= 0 && IsCode(m_para->GetCharAt(before)))
        before--;
    int after = m_char;
    while (after < TextEnd() && IsCode(m_para->GetCharAt(after)))
        after++;
    const bool hasBefore = before >= 0;
    const bool hasAfter = after < TextEnd();
    if (hasBefore && hasAfter)
        return 3;
    if (hasBefore)
        return 2;
    if (hasAfter && m_para->GetLength() > m_char + 1)
        return 1;
    return 0;
}

int DocPos::GetParenDepth() const
{
    int depth = 0;
    // The character at the position is left out, so standing on "(" is still outside it. A surplus
    // of ")" makes the depth negative.
    for (int i = 0; i < m_char; i++) {
        const char ch = m_para->GetCharAt(i);
        depth += ch == '(' ? 1 : ch == ')' ? -1 : 0;
    }
    return depth;
}

bool DocPos::IsInsidePair(char open, char close) const
{
    int n = 0;
    for (int i = 0; m_para && i < m_char; i++) {
        const char ch = m_para->GetCharAt(i);
        n += ch == open ? 1 : ch == close ? -1 : 0;
    }
    return n > 0;
}

// Counts the character at the position too. In "(ab)" place 0 is inside here but outside for
// IsInsidePair, while place 3, on the ")", is outside here but inside there.
bool DocPos::IsInsidePairIncluding(char open, char close) const
{
    int n = 0;
    for (int i = 0; m_para && i <= m_char; i++) {
        const char ch = m_para->GetCharAt(i);
        n += ch == open ? 1 : ch == close ? -1 : 0;
    }
    return n > 0;
}

// Adds up the lengths from para on: after paragraphs of 5 and 8, character 3 gives 16. The answer
// is also 0 when the position's paragraph does not come at or after para.
int DocPos::GetCharOffsetFrom(const CParagraph* para) const
{
    if (!m_para)
        return 0;
    int offset = 0;
    for (const CParagraph* p = para; p; p = p->GetNext()) {
        if (p == m_para)
            return offset + m_char;
        offset += p->GetLength();
    }
    return 0;
}

// The lines and paragraphs before a paragraph, walked back to the script's start or, when
// kept places may be used, to the nearest paragraph whose place is known under the present
// order.
static void WalkBack(const CParagraph* para, bool useKept, int& lineBase, int& paraIndex)
{
    lineBase = 0;
    paraIndex = 0;
    for (const CParagraph* p = para->GetPrev(); p && p->GetType() != PT_SENTINEL; p = p->GetPrev()) {
        lineBase += p->GetLineCount();
        paraIndex++;
        int base, index;
        // A kept place counts only what stands before p, so p's own lines and p itself were added
        // first. If p has 4 lines and kept base 30, the result is 34 plus the lines of the
        // paragraphs already passed.
        if (useKept && p->GetKeptPlace(base, index)) {
            lineBase += base;
            paraIndex += index;
            return;
        }
    }
}

void DocPos::ComputeParaOffsets(int& lineBase, int& paraIndex) const
{
    // -1 marks a paragraph that has no place in the script.
    if (!m_para || m_para->GetType() == PT_SENTINEL) {
        lineBase = paraIndex = -1;
        return;
    }
    if (m_para->GetKeptPlace(lineBase, paraIndex))
        return;
    // The answer is kept for the next position in this paragraph.
    WalkBack(m_para, true, lineBase, paraIndex);
    m_para->KeepPlace(lineBase, paraIndex);
}

bool DocPos::IsBefore(const DocPos& other, bool ifEqual) const
{
    // Compares the stored line bases and looks nothing up, so both positions must be up to date
    // with the latest edits.
    if (m_lineBase != other.m_lineBase)
        return m_lineBase < other.m_lineBase;
    if (m_char != other.m_char)
        return m_char < other.m_char;
    return ifEqual;
}

int DocPos::GetLineX(const LINE_METRICS& metrics) const
{
    const PARA_LINE* l = GetLineRecord();
    if (!l)
        return 0;
    // The walker starts at the line's first character but has already read the codes before it, so
    // the widths match the bold state there.
    WidthWalker widths(*m_para, metrics, l->start);
    int x = l->x;
    for (int i = l->start; i < m_char; i++)
        x += widths.Width(m_para->GetCharAt(i));
    return x;
}

// ---- movement

void DocPos::MoveLeft()
{
    if (!m_para || m_char == 0)
        return;
    m_char--;
    // The line follows the character directly instead of through UpdateLine, so no blank-line skip
    // can push the character forward again.
    while (m_line > 0 && m_char < m_para->GetLineRecord(m_line)->start)
        m_line--;
}

void DocPos::MoveRight()
{
    if (!m_para || m_char >= TextEnd())
        return;
    m_char++;
    const int count = m_para->GetLineCount();
    while (m_line < count - 1) {
        const PARA_LINE& l = *m_para->GetLineRecord(m_line);
        // Blank lines have length 0 and never hold the character, so the loop runs on past them.
        if (m_char < l.start + l.length)
            break;
        m_line++;
    }
}

bool DocPos::MoveNextChar()
{
    if (!m_para)
        return false;
    if (m_char < TextEnd()) {
        MoveRight();
        return true;
    }
    // The paragraph's last character is a stop of its own; only a step from there enters the next
    // paragraph. False means the script has no further place.
    return MoveToNextPara();
}

bool DocPos::MovePrevChar()
{
    if (!m_para)
        return false;
    if (m_char > 0) {
        MoveLeft();
        return true;
    }
    return MoveToPrevParaEnd();
}

bool DocPos::MoveToNextPara()
{
    CParagraph* next = m_para ? m_para->GetNext() : nullptr;
    if (!next)
        return false;
    // The lines of the paragraph being left must be added before m_para changes.
    m_lineBase += m_para->GetLineCount();
    m_paraIndex++;
    m_para = next;
    m_char = 0;
    m_line = 0;
    UpdateLine();
    return true;
}

bool DocPos::MoveToPrevParaEnd()
{
    CParagraph* prev = PrevParagraph();
    if (!prev)
        return false;
    m_para = prev;
    m_lineBase -= prev->GetLineCount();
    m_paraIndex--;
    m_char = TextEnd();
    // Set ahead of UpdateLine because a locked position may keep the line it already has; a number
    // left from the old paragraph could be wrong here.
    m_line = std::max(prev->GetLineCount() - 1, 0);
    UpdateLine();
    return true;
}

void DocPos::MoveToLineStart()
{
    if (const PARA_LINE* l = GetLineRecord())
        m_char = l->start;
}

void DocPos::MoveToLineEnd()
{
    const PARA_LINE* l = GetLineRecord();
    if (!l)
        return;
    m_char = IsBlank(*l) ? l->start : l->start + l->length - 1;
    // In a cue ending in ")", the line end is on the bracket rather than after it, so typing goes
    // inside: in "JOHN (V.O.)" the place is 10, not 11.
    if (m_para->GetType() == PT_CUE && m_char > l->start && m_para->GetCharAt(m_char - 1) == ')' && m_char == TextEnd())
        m_char--;
}

int DocPos::MoveLinesUp(int n)
{
    if (!m_para)
        return 0;
    const int from = m_lineBase + m_line;
    m_line -= n;
    while (m_line < 0 && PrevParagraph()) {
        m_para = PrevParagraph();
        m_lineBase -= m_para->GetLineCount();
        m_paraIndex--;
        m_line += m_para->GetLineCount();
    }
    m_line = std::clamp(m_line, 0, std::max(m_para->GetLineCount() - 1, 0));
    if (!m_lineLock) {
        // A blank line is no place to stand: on up, or forward at the start of the script.
        for (;;) {
            const PARA_LINE* l = GetLineRecord();
            if (!l || !IsBlank(*l))
                break;
            if (m_line > 0) {
                m_line--;
            } else if (CParagraph* prev = PrevParagraph()) {
                m_para = prev;
                m_lineBase -= prev->GetLineCount();
                m_paraIndex--;
                m_line = std::max(prev->GetLineCount() - 1, 0);
            } else {
                SkipBlankLines();
                break;
            }
        }
    }
    if (const PARA_LINE* l = GetLineRecord())
        m_char = l->start;
    else
        m_char = 0;
    return from - (m_lineBase + m_line);
}

int DocPos::MoveLinesDown(int n)
{
    if (!m_para)
        return 0;
    const int from = m_lineBase + m_line;
    m_line += n;
    while (m_line >= m_para->GetLineCount() && m_para->GetNext()) {
        m_line -= m_para->GetLineCount();
        m_lineBase += m_para->GetLineCount();
        m_paraIndex++;
        m_para = m_para->GetNext();
    }
    m_line = std::clamp(m_line, 0, std::max(m_para->GetLineCount() - 1, 0));
    if (const PARA_LINE* l = GetLineRecord())
        m_char = l->start;
    else
        m_char = 0;
    // Blank lines can carry the position further than n, and the returned distance includes that.
    SkipBlankLines();
    return (m_lineBase + m_line) - from;
}

void DocPos::MoveToScriptLine(int scriptLine)
{
    if (!m_para)
        return;
    const int lock = m_lineLock;
    // With the lock on, the moves count blank lines like others and land on the exact line asked
    // for. The caller's lock is then restored, and only after that may a blank target be skipped.
    m_lineLock = 1;
    const int current = m_lineBase + m_line;
    if (scriptLine < current)
        MoveLinesUp(current - scriptLine);
    else if (scriptLine > current)
        MoveLinesDown(scriptLine - current);
    m_lineLock = lock;
    SkipBlankLines();
}

int DocPos::MoveToLineAndX(int scriptLine, int x, const LINE_METRICS& metrics)
{
    MoveToScriptLine(scriptLine);
    return MoveToX(x, metrics);
}

// Picks the place nearest to x on the present line and returns that place's own x, which can
// differ from the one asked for.
int DocPos::MoveToX(int x, const LINE_METRICS& metrics)
{
    const PARA_LINE* l = GetLineRecord();
    if (!l)
        return 0;
    WidthWalker widths(*m_para, metrics, l->start);
    int left = l->x;
    int ch = l->start;
    // The search stops at the line's last character, so an x far to the right stays on this line.
    const int last = l->start + std::max(int(l->length) - 1, 0);
    for (; ch < last; ch++) {
        const char c = m_para->GetCharAt(ch);
        // Width must see codes too, as they switch the table; only then are they passed over.
        const int w = widths.Width(c);
        if (IsCode(c))
            continue;
        // The middle of a character decides: at left 100 with width 7, an x up to 103 stays before
        // it and 104 goes on to the next.
        if (x < left + w - w / 2)
            break;
        left += w;
    }
    m_char = ch;
    return left;
}

bool DocPos::MoveWordLeft()
{
    if (!m_para)
        return false;
    const DocPos start = *this;
    if (!MovePrevChar())
        return false;
    // Goes back over blanks, punctuation and codes, across paragraph borders if need be, until it
    // meets a word or the script's start.
    while (!IsWordChar() && MovePrevChar()) {
    }
    // Codes next to or inside the word are taken as part of it, so bold switched on mid-word does
    // not split it.
    while (m_char > 0 && (IsMoveWordChar(m_para->GetCharAt(m_char - 1)) || IsCode(m_para->GetCharAt(m_char - 1))))
        MoveLeft();
    if (!IsWordChar() && !IsCode(GetChar()))
        MoveNextChar();
    // Steps over codes in front of the word to land on its first letter. If that is where the move
    // began, as with a single code before the script's first word, the answer is false.
    while (IsCode(GetChar()) && m_char < TextEnd())
        MoveRight();
    return *this != start;
}

bool DocPos::MoveWordRight()
{
    if (!m_para)
        return false;
    const DocPos start = *this;
    while (IsWordChar() && MoveNextChar()) {
    }
    // Runs on to the next word, through paragraph ends too, or to the last place in the script.
    while (!IsWordChar() && !(m_char >= TextEnd() && !m_para->GetNext())) {
        if (!MoveNextChar())
            break;
        if (m_char == 0 && IsWordChar())
            break;
    }
    while (IsCode(GetChar()) && m_char < TextEnd())
        MoveRight();
    return *this != start;
}

char DocPos::SkipBackOverCodes()
{
    if (!m_para)
        return '\0';
    // Only codes 1 to 3 are passed; 4 to 6 stop the walk and can be the answer. The position
    // itself moves, and '\0' means the paragraph's start was reached.
    while (m_char > 0 && BYTE(m_para->GetCharAt(m_char - 1)) >= 1 && BYTE(m_para->GetCharAt(m_char - 1)) <= 3)
        MoveLeft();
    return m_char > 0 ? m_para->GetCharAt(m_char - 1) : '\0';
}

// ---- keeping step with edits

int DocPos::AdjustForEdit(const DocPos& other, int lineDelta)
{
    const int before = m_line;
    if (!m_para || !other.m_para)
        return 0;
    // An edit within the position's own paragraph leaves the lines before it alone, so only the
    // character and its line need fitting.
    if (other.m_para == m_para) {
        m_char = std::clamp(m_char, 0, TextEnd());
        UpdateLine();
    } else if (other.m_paraIndex < m_paraIndex || other.m_lineBase < m_lineBase) {
        m_lineBase += lineDelta;
        // A change equal to the other paragraph's whole line count is taken as that paragraph
        // being new, which puts one more paragraph before this one.
        if (lineDelta != 0 && lineDelta == other.m_para->GetLineCount())
            m_paraIndex++;
    }
    return GetScriptLine() - before;
}

// Must be called while para is still linked and has its lines, since its neighbours and its line
// count are read here.
void DocPos::OnParagraphRemoved(const CParagraph* para, int lineBaseLimit)
{
    if (!m_para || !para)
        return;
    if (m_para == para) {
        if (CParagraph* next = para->GetNext()) {
            // The next paragraph takes over the removed one's place, so the line base and index
            // stay as they are.
            m_para = next;
            m_char = 0;
            m_line = 0;
            UpdateLine();
        } else if (!MoveToPrevParaEnd()) {
            Clear();
        }
        return;
    }
    if (m_lineBase >= lineBaseLimit) {
        m_lineBase -= para->GetLineCount();
        m_paraIndex--;
    }
}

// Reports the first broken rule under its own number and returns true. The order matters: the
// paragraph and line number are checked before the line record is read.
bool DocPos::IsCorrupt() const
{
    TraceStep("DocPos::IsCorrupt");
    if (!m_para) {
        ReportCorruptCode(100);
        return true;
    }
    if (m_para->GetType() == PT_SENTINEL) {
        ReportCorruptCode(200);
        return true;
    }
    const int count = m_para->GetLineCount();
    if (count < 0) {
        ReportCorruptValue(300, "LNS", count);
        return true;
    }
    if (m_char >= m_para->GetLength()) {
        ReportCorruptValues(400, "CHAR/LNGTH", m_char, m_para->GetLength());
        return true;
    }
    if (m_char < 0) {
        ReportCorruptValue(500, "CHAR", m_char);
        return true;
    }
    if (m_line < 0) {
        ReportCorruptValue(600, "LN", m_line);
        return true;
    }
    if (count == 0) {
        if (m_line != 0) {
            ReportCorruptValue(700, "LN", m_line);
            return true;
        }
        if (m_char != 0) {
            ReportCorruptValue(800, "CHAR", m_char);
            return true;
        }
    } else if (m_line >= count) {
        ReportCorruptValues(900, "LNS", m_line, count);
        return true;
    }
    // Checked against a walk of its own, not the places the paragraphs keep.
    int lineBase, paraIndex;
    WalkBack(m_para, false, lineBase, paraIndex);
    if (lineBase != m_lineBase) {
        ReportCorruptValues(1000, "LNS", m_lineBase, lineBase);
        return true;
    }
    if (paraIndex != m_paraIndex) {
        ReportCorruptValues(1100, "PARA", m_paraIndex, paraIndex);
        return true;
    }
    if (count == 0)
        return false;
    const PARA_LINE& l = *m_para->GetLineRecord(m_line);
    if (IsBlank(l)) {
        if (m_char != 0) {
            ReportCorruptValue(1200, "CHAR", m_char);
            return true;
        }
        return false;
    }
    if (m_char < l.start) {
        ReportCorruptValues(1300, "CHAR/FIRST", m_char, l.start);
        return true;
    }
    // The line lock lets a caret stand at the end of its line.
    if (m_char > l.start + l.length || (m_char == l.start + l.length && !m_lineLock)) {
        ReportCorruptValues(1400, "CHAR/LAST", m_char, l.start + l.length);
        return true;
    }
    return false;
}
