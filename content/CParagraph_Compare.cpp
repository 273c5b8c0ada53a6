// Comparing a paragraph with its twin, the copy kept in the locked draft: equality in
// whole, at the front or the back, runs of paragraphs, and which laid-out lines changed.
#include "content/CParagraph.h"

#include "platform/base/CharClass.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Tells whether a paragraph still matches the copy stored as its twin, and sets LINE_REVISED on
// the laid-out lines that differ. MakeLockedCopy creates the pair, links it both ways and sets
// PARA2_TWIN_EQUAL on both sides. That flag is the remembered answer; the equality tests pass over
// it for a paragraph with PARA_SCENE_LOCKED and compare kind, format and text instead.
// MarkParagraphChanges works on the line table, so the layout must be current when it runs, and it
// only adds bits: old marks stay until ClearLineMarkBits removes them.
constexpr BYTE kLayoutFlags = PARA_CENTRED | PARA_DUAL_LEFT | PARA_DUAL_RIGHT;
// Characters in a row that must agree for two texts to be in step again.
constexpr int kResyncRun = 15;

// Asks for the flag and the record both, so a caller that gets true may read through
// GetSceneRecord().
bool IsNumbered(const CParagraph* p) { return p->HasSceneRecord() && p->GetSceneRecord(); }

// The letters of a text (characters above 64), for the loose comparison.
int LetterAt(const char* text, int length, int& i)
{
    // The cast to BYTE keeps characters above 127 from turning negative and being skipped. The
    // index stops on the letter found, so the caller has to step past it.
    while (i < length && BYTE(text[i]) <= 64)
        i++;
    return i < length ? BYTE(text[i]) : -1;
}

// The range is half open. When from equals to, text is missing at that point, and the line holding
// the character there is marked.
void MarkLinesTouching(CParagraph* p, int from, int to)
{
    for (int i = 0; i < p->GetLineCount(); i++) {
        PARA_LINE* l = p->GetLineRecord(i);
        if (!l->length)
            continue;
        const int end = l->start + l->length;
        // A line over 10..19 has end 20, so a range 20..25 leaves it alone, while 19..25 marks it.
        const bool touches = from == to ? (from >= l->start && from < end) : (l->start < to && end > from);
        if (touches)
            l->flags |= LINE_REVISED;
    }
}

} // namespace

// Answers whether the flag really changed, so a second call in a row gives false.
bool CParagraph::SetPairEqual()
{
    const bool changed = !(m_flags2 & PARA2_TWIN_EQUAL);
    m_flags2 |= PARA2_TWIN_EQUAL;
    return changed;
}

bool CParagraph::ClearPairEqual()
{
    const bool changed = (m_flags2 & PARA2_TWIN_EQUAL) != 0;
    m_flags2 &= BYTE(~PARA2_TWIN_EQUAL);
    return changed;
}

bool CParagraph::FormatDiffers(const CParagraph* other) const
{
    if ((m_flags2 ^ other->m_flags2) & PARA2_ISOLATE_WORD)
        return true;
    // XOR leaves the bits in which the two differ, and the mask drops those that do not matter
    // here.
    return ((m_flags ^ other->m_flags) & (0x02 | 0x08 | 0x10 | 0x20)) != 0;
}

// Only this paragraph's gap line is looked at, not the other's, so swapping the two sides can
// change the answer.
bool CParagraph::IsSameKind(const CParagraph* other) const
{
    if (!other || other->m_type != m_type)
        return false;
    if (const PARA_LINE* gap = GetGapLine())
        if (gap->flags & (LINE_MANUAL_MARK | LINE_GAP_MARK))
            return false;
    const bool numbered = IsNumbered(this);
    // Past this test both have a record or neither has, which is what lets both pointers be read
    // below.
    if (numbered != IsNumbered(other))
        return false;
    if (numbered) {
        const SCENE_RECORD* a = GetSceneRecord();
        const SCENE_RECORD* b = other->GetSceneRecord();
        if (a->number != b->number || a->extension != b->extension)
            return false;
    }
    return true;
}

bool CParagraph::IsEqualTo(const CParagraph* other, bool usePairing, bool marksMode) const
{
    if (!other)
        return false;
    // Only a yes from the pair settles the matter; after a no the full comparison still decides.
    if (usePairing && !(m_flags & PARA_SCENE_LOCKED) && IsPairEqualWith(other))
        return true;
    return IsSameKind(other) && !FormatDiffers(other) && TextEqual(other, marksMode);
}

// While the remembered flag holds for an unlocked paragraph, n is not looked at.
bool CParagraph::IsPrefixEqualToTwin(const CParagraph* other, int n, bool marksMode) const
{
    if (!IsTwinOf(other))
        return false;
    if (!(m_flags & PARA_SCENE_LOCKED) && (m_flags2 & PARA2_TWIN_EQUAL))
        return true;
    return IsSameKind(other) && !FormatDiffers(other) && PrefixEqual(other, n, marksMode);
}

bool CParagraph::IsSuffixEqualToTwin(const CParagraph* other, int n, bool marksMode) const
{
    if (!IsTwinOf(other))
        return false;
    if (!(m_flags & PARA_SCENE_LOCKED) && (m_flags2 & PARA2_TWIN_EQUAL))
        return true;
    // A suffix of a paragraph whose layout flags changed is what can still agree.
    if (!FormatDiffers(other))
        return false;
    // A suffix as long as the whole twin takes in its beginning as well, so type, scene number and
    // gap line marks must agree too.
    if (n == other->GetLength() && !IsSameKind(other))
        return false;
    return SuffixEqual(other, n, marksMode);
}

// Lengths are compared first, which keeps memcmp inside both texts. The match is by exact byte, so
// a change of case is a difference.
bool CParagraph::TextEqual(const CParagraph* other, bool marksMode) const
{
    if (marksMode)
        return other->m_textLen == m_textLen && RangeEqualWithMarks(other, 0, 0, m_textLen);
    return other->m_textLen == m_textLen && std::memcmp(GetText(), other->GetText(), m_textLen) == 0;
}

// n must not be negative: the cast to size_t would turn it into a huge count.
bool CParagraph::PrefixEqual(const CParagraph* other, int n, bool marksMode) const
{
    if (!other || m_textLen < n || other->m_textLen < n)
        return false;
    if (marksMode)
        return RangeEqualWithMarks(other, 0, 0, n);
    return std::memcmp(GetText(), other->GetText(), size_t(n)) == 0;
}

bool CParagraph::SuffixEqual(const CParagraph* other, int n, bool marksMode) const
{
    if (!other || m_textLen < n || other->m_textLen < n)
        return false;
    if (marksMode)
        return RangeEqualWithMarks(other, m_textLen - n, other->m_textLen - n, n);
    // With lengths 30 and 25 and n = 10, the bytes from 20 are compared with the twin's from 15.
    return std::memcmp(GetText() + m_textLen - n, other->GetText() + other->m_textLen - n, size_t(n)) == 0;
}

// Walks this paragraph's lines, each clipped to the range, while o follows along in the other
// text. Text that no line covers is not compared, so an empty line table gives true.
bool CParagraph::RangeEqualWithMarks(const CParagraph* other, int from, int otherFrom, int n) const
{
    const char* a = GetText();
    const char* b = other->GetText();
    const int end = from + n;
    int o = otherFrom;
    for (int i = 0; i < m_lineCount; i++) {
        const PARA_LINE& l = m_lines[i];
        const int ls = std::max<int>(l.start, from);
        const int le = std::min<int>(l.start + l.length, end);
        if (le <= ls) {
            // A manual mark on a line whose end the range reaches counts as a change.
            if ((l.flags & LINE_MANUAL_MARK) && l.start + l.length <= end && l.start + l.length >= from && l.length)
                return false;
            continue;
        }
        if (l.flags & LINE_MANUAL_MARK)
            return false;
        if (l.flags & LINE_GAP_MARK) {
            // A gap-marked line is not compared. The other text is picked up at the same distance
            // from its end: with lengths 50 and 44 and a line ending at 20, o becomes 14, and 30
            // characters remain on both sides.
            o = le + (other->m_textLen - m_textLen);
            continue;
        }
        const int count = le - ls;
        // The jump over a gap-marked line can put o before the text or too near its end, hence the
        // bounds test before memcmp.
        if (o < 0 || o + count > other->m_textLen || std::memcmp(a + ls, b + o, size_t(count)) != 0)
            return false;
        o += count;
    }
    return true;
}

// Four equal pairs are enough when the snapshot run goes on after them. A run of four or fewer
// must also end where the script's run ends. Should s run out before snapshotEnd, IsEqualTo gets
// null and answers false.
bool CParagraph::RunMatches(const CParagraph* p, const CParagraph* snapshotEnd, const CParagraph* scriptEnd) const
{
    const CParagraph* s = this;
    for (int pairs = 0; s != snapshotEnd; pairs++) {
        if (pairs == 4)
            return true;
        // Compared from the script's side, as the leading run compares.
        if (p == scriptEnd || !p || !p->IsEqualTo(s, false, false))
            return false;
        s = s->GetNext();
        p = p->GetNext();
    }
    return p == scriptEnd;
}

// Blanks, digits and most punctuation are ignored, but case counts. "They walk slowly to the
// door." equals "They walk, slowly, to the door" with 23 letters compared; fewer than 20 letters
// prove nothing and give false.
bool CParagraph::IsLooselyEqual(const CParagraph* other) const
{
    if (!other || other->m_type != m_type || other->IsOmitted() != IsOmitted())
        return false;
    if (m_textLen < 20 || other->m_textLen < 20)
        return false;
    const char* a = GetText();
    const char* b = other->GetText();
    int i = 0, j = 0, compared = 0;
    for (;;) {
        const int ca = LetterAt(a, m_textLen, i);
        const int cb = LetterAt(b, other->m_textLen, j);
        // At least one text has run out here, so ca == cb means that both have.
        if (ca < 0 || cb < 0)
            return ca == cb && compared >= 20;
        if (ca != cb)
            return false;
        compared++;
        i++;
        j++;
    }
}

int CParagraph::CommonRunLength(const CParagraph& other, int minimum) const
{
    const int la = m_textLen, lb = other.m_textLen;
    // An exact copy scores above any shared run, which can be at most la, so it also beats a text
    // that differs only in case. The minimum is not applied, and two empty texts give 19.
    if (la == lb && std::memcmp(GetText(), other.GetText(), size_t(la)) == 0)
        return la + 19;
    if (!la || !lb)
        return 0;
    // The longest common substring by the classic dynamic programme over one row: the
    // run ending at a[i], b[j] is one longer than the run ending at a[i-1], b[j-1].
    std::vector<int> row(size_t(lb) + 1, 0);
    const char* a = GetText();
    const char* b = other.GetText();
    std::vector<char> ub(static_cast<size_t>(lb));
    for (int j = 0; j < lb; j++)
        ub[size_t(j)] = CharToUpper(b[j]);
    int best = 0;
    for (int i = 0; i < la; i++) {
        const char ca = CharToUpper(a[i]);
        int diagonal = 0;
        for (int j = 0; j < lb; j++) {
            // Saved before it is overwritten: it is the run ending at a[i-1], b[j], which the next
            // column needs as its diagonal.
            const int above = row[size_t(j) + 1];
            const int run = ca == ub[size_t(j)] ? diagonal + 1 : 0;
            row[size_t(j) + 1] = run;
            best = std::max(best, run);
            diagonal = above;
        }
    }
    return best > minimum ? best : 0;
}

// A line counts as unchanged when its exact characters occur anywhere in the twin, so text that
// merely wrapped to another place in the paragraph is not marked.
bool CParagraph::IsLineChanged(int start, int length) const
{
    const CParagraph* twin = m_twin;
    if (!twin)
        return true;
    if (length == 0)
        return false;
    // The scene number belongs to the line that starts the text, so a new number marks that line
    // alone.
    if (start == 0) {
        if (IsNumbered(this) != IsNumbered(twin))
            return true;
        if (IsNumbered(this) && (GetSceneRecord()->number != twin->GetSceneRecord()->number ||
                                 GetSceneRecord()->extension != twin->GetSceneRecord()->extension))
            return true;
    }
    if (length > twin->m_textLen)
        return false;
    const char* hay = twin->GetText();
    const char* needle = GetText() + start;
    const int last = twin->m_textLen - length;
    for (int i = 0; i <= last; i++)
        if (hay[i] == needle[0] && std::memcmp(hay + i, needle, size_t(length)) == 0)
            return false;
    return true;
}

// Tries the smallest skip in para first, and for each the smallest skip in the twin. For "the red
// cat" against "the cat", both offsets start at 4 and end at 8 and 4: "cat" is shorter than the
// required run, but both texts end with it.
void CParagraph::FindResync(const CParagraph* para, int& offset, const CParagraph* twin, int& twinOffset)
{
    const char* a = para->GetText();
    const char* b = twin->GetText();
    const int la = para->GetLength(), lb = twin->GetLength();
    const int twinStart = twinOffset;
    for (int i = offset; i < la; i++) {
        for (int j = twinStart; j < lb; j++) {
            int k = 0;
            while (k < kResyncRun && i + k < la && j + k < lb && a[i + k] == b[j + k])
                k++;
            if (k == kResyncRun || (i + k == la && j + k == lb)) {
                offset = i;
                twinOffset = j;
                return;
            }
        }
    }
    // No common ground was found: the rest of para counts as different, which the caller sees from
    // offset == la.
    offset = la;
    twinOffset = std::max(lb - 1, 0);
}

void CParagraph::SetLineMarkBits(bool gapLine)
{
    // -1 matches no line index, so without gapLine only lines with text are marked.
    const int gap = gapLine ? GetGapLineIndex() : -1;
    for (int i = 0; i < m_lineCount; i++)
        if (m_lines[i].length || i == gap)
            m_lines[i].flags |= LINE_REVISED;
}

void CParagraph::ClearLineMarkBits(bool gapLine)
{
    const int gap = GetGapLineIndex();
    for (int i = 0; i < m_lineCount; i++)
        if (m_lines[i].length || (gapLine && i == gap))
            m_lines[i].flags &= WORD(~LINE_REVISED);
}

void CParagraph::MarkParagraphChanges()
{
    const CParagraph* twin = m_twin;
    // With no twin, or with a change that affects the whole paragraph, comparing text would say
    // too little, so all text lines are marked.
    if (!twin || twin->IsOmitted() != IsOmitted() || ((m_flags ^ twin->m_flags) & kLayoutFlags)) {
        SetLineMarkBits(false);
        return;
    }
    if (IsPairEqualWith(twin))
        return;
    // The runs that differ, from each first difference to where the texts agree again.
    const char* a = GetText();
    const char* b = twin->GetText();
    const int la = m_textLen, lb = twin->m_textLen;
    int i = 0, j = 0;
    while (i < la && j < lb) {
        if (a[i] == b[j]) {
            i++;
            j++;
            continue;
        }
        int ri = i, rj = j;
        FindResync(this, ri, twin, rj);
        // If only the twin has extra text, ri stays at i and the empty range marks the line where
        // the deletion happened.
        MarkLinesTouching(this, i, std::min(std::max(ri, i), la));
        if (ri >= la)
            break;
        i = ri;
        j = rj;
    }
    // The twin ran out first, so what is left here was added at the end.
    if (i < la && j >= lb)
        MarkLinesTouching(this, i, la);
    // Then every line not yet marked is tested on its own.
    int lastText = -1, textLines = 0;
    for (int k = 0; k < m_lineCount; k++)
        if (m_lines[k].length) {
            lastText = k;
            textLines++;
        }
    for (int k = 0; k < m_lineCount; k++) {
        PARA_LINE& l = m_lines[k];
        if (!l.length || (l.flags & LINE_REVISED))
            continue;
        bool changed;
        if (k != lastText)
            changed = IsLineChanged(l.start, l.length);
        else if (textLines == 1)
            changed = !TextEqual(twin, false);
        else
            changed = l.length > lb || std::memcmp(a + l.start, b + lb - l.length, l.length) != 0;
        if (changed)
            l.flags |= LINE_REVISED;
    }
}

// Without the flag the paragraph counts as revised at once. With it, only a locked paragraph is
// compared again, and one that has no twin then counts as revised.
bool CParagraph::IsRevised() const
{
    if (m_flags2 & PARA2_TWIN_EQUAL)
        return (m_flags & PARA_SCENE_LOCKED) && !IsEqualTo(m_twin, false, false);
    return true;
}

bool CParagraph::IsOmittedSinceLock() const { return IsOmitted() && (!m_twin || !m_twin->IsOmitted()); }

bool CParagraph::StartsRevisedScene() const
{
    if (!HasSceneRecord())
        return false;
    if (!(m_flags & PARA_SCENE_LOCKED))
        return true;
    return !(m_flags2 & PARA2_TWIN_EQUAL);
}

// Steps outward on both sides together, the earlier paragraph first, so at equal distance the twin
// before wins. Null means that no paragraph reached has one.
CParagraph* CParagraph::FindNearestTwin() const
{
    if (m_twin)
        return m_twin;
    const CParagraph* back = m_prev;
    const CParagraph* ahead = m_next;
    while ((back && back->m_type != PT_SENTINEL) || ahead) {
        if (back && back->m_type != PT_SENTINEL) {
            if (back->m_twin)
                return back->m_twin;
            back = back->m_prev;
        }
        if (ahead) {
            if (ahead->m_twin)
                return ahead->m_twin;
            ahead = ahead->m_next;
        }
    }
    return nullptr;
}

// Starts after this paragraph, so its own change does not count, and reads the flags without
// comparing text.
bool CParagraph::SectionHasChange() const
{
    const int level = GetOutlineLevel();
    for (const CParagraph* p = m_next; p; p = p->m_next) {
        // Below level 2 this never stops the walk, which then runs to the first change or the end
        // of the list.
        if (p->GetOutlineLevel() >= level && level >= 2)
            return false;
        if (!(p->m_flags2 & PARA2_TWIN_EQUAL))
            return true;
    }
    return false;
}

bool CParagraph::SceneHasLockedParagraph() const
{
    const int level = GetOutlineLevel();
    for (const CParagraph* p = this; p; p = p->m_next) {
        // A start below level 2 still stops at the next level 2 paragraph; from level 3, level 2
        // paragraphs are passed over.
        if (p != this && p->GetOutlineLevel() >= std::max(level, 2))
            break;
        if (p->m_flags & PARA_SCENE_LOCKED)
            return true;
    }
    return false;
}

CParagraph* CParagraph::MakeLockedCopy()
{
    // Set before the flags are copied, so both sides of the pair carry the lock.
    if (HasSceneRecord())
        m_flags |= PARA_SCENE_LOCKED;
    auto* copy = new CParagraph;
    copy->CopyPart(*this, 0, -1);
    copy->m_flags = m_flags;
    copy->m_flags2 = BYTE(m_flags2 & (PARA2_ISOLATE_WORD));
    if (const SCENE_RECORD* s = GetSceneRecord()) {
        copy->AddSceneRecord();
        *copy->m_scene = *s;
        copy->m_flags |= PARA_SCENE_RECORD | PARA_SCENE_LOCKED;
    }
    // Must come before the line records are copied, or the copy would take over the hand-made
    // marks.
    ClearHandMarks(LINE_HAND_MADE);
    copy->SetLineCount(m_lineCount);
    if (m_lineCount)
        std::memcpy(copy->m_lines, m_lines, sizeof(PARA_LINE) * size_t(m_lineCount));
    m_twin = copy;
    copy->m_twin = this;
    m_flags2 |= PARA2_TWIN_EQUAL;
    copy->m_flags2 |= PARA2_TWIN_EQUAL;
    return copy;
}
