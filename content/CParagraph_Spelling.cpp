// Words and spelling marks of a paragraph, and the character edits that keep the marks
// in step with the text.
#include "content/CParagraph.h"

#include "content/ISpellChecker.h"
#include "platform/base/CharClass.h"

#include <algorithm>
#include <cstring>

namespace {

// Not owned: nothing here deletes it, so the engine has to outlive its registration or be taken
// away with null.
ISpellChecker* s_checker = nullptr;

// The apostrophe keeps "don't" one word; digits and accented letters part words.
bool IsWordLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '\''; }
bool IsAttributeCode(char ch) { return BYTE(ch) >= 1 && BYTE(ch) <= 6; }

// CheckWord options: possessives everywhere; in dialogue also dropped g's and drawn-out
// letters, as people speak.
constexpr int kOptions = 0x01;
constexpr int kDialogueOptions = 0x07;

} // namespace

ISpellChecker* GetSpellChecker() { return s_checker; }
void SetSpellChecker(ISpellChecker* checker) { s_checker = checker; }

// ---- words

bool CParagraph::IsWordChar(int offset) const
{
    // The last character of the text, its closing space, is never part of a word.
    if (offset < 0 || offset >= m_textLen - 1)
        return false;
    const char ch = m_text[offset];
    if (IsWordLetter(ch))
        return true;
    if (!IsAttributeCode(ch))
        return false;
    // Looks past neighbouring codes on both sides, so two codes in a row between letters both
    // belong to the word, while a code before the first or after the last letter does not.
    int before = offset - 1;
    while (before >= 0 && IsAttributeCode(m_text[before]))
        before--;
    int after = offset + 1;
    while (after < m_textLen - 1 && IsAttributeCode(m_text[after]))
        after++;
    return before >= 0 && IsWordLetter(m_text[before]) && after < m_textLen - 1 && IsWordLetter(m_text[after]);
}

// An offset just behind a word also leads to its start: in "the cat ", offset 3 gives 0. Where no
// word character comes before, the offset itself is returned.
int CParagraph::GetWordStart(int offset) const
{
    offset = std::clamp(offset, 0, std::max(m_textLen - 1, 0));
    while (offset > 0 && IsWordChar(offset - 1))
        offset--;
    return offset;
}

// Counts forward from the offset, not from the word's start, so callers pass a start to get the
// whole word; 0 means no word there.
int CParagraph::GetWordLength(int offset) const
{
    int end = std::max(offset, 0);
    while (IsWordChar(end))
        end++;
    return end - std::max(offset, 0);
}

int CParagraph::GetSectionWordCount()
{
    const CParagraph* last = GetSectionLast();
    int words = 0;
    for (const CParagraph* p = this;; p = p->m_next) {
        TEXT_STATISTICS stats;
        p->GetTextStatistics(stats);
        words += stats.wordsInside + stats.wordsOutside;
        // Tested after adding, so the section's last paragraph is counted too.
        if (p == last || !p->m_next)
            break;
    }
    return words;
}

// ---- marks

bool CParagraph::IsMarkedWord(int offset) const
{
    if (!IsWordChar(offset))
        return false;
    // A plain mark is the start offset of a misspelt word; a pending one is that start plus
    // PendingMark and waits for a check. Only plain marks match here.
    const DWORD start = DWORD(GetWordStart(offset));
    for (DWORD mark : m_marks)
        if (mark == start)
            return true;
    return false;
}

// Removes every mark that falls inside the word from start, plain or pending: words that
// were joined leave no mark of their old second half behind.
void CParagraph::RemoveMarksOfWord(int start)
{
    const DWORD from = DWORD(start);
    // At least one character wide, so a mark left where no word stands any more goes too.
    const DWORD to = from + DWORD(std::max(GetWordLength(start), 1));
    // Backwards, because a removal moves the later entries down.
    for (int i = m_marks.GetSize() - 1; i >= 0; i--) {
        const DWORD at = m_marks[i] >= PendingMark ? m_marks[i] - PendingMark : m_marks[i];
        if (at >= from && at < to)
            m_marks.RemoveAt(i);
    }
}

void CParagraph::RemoveMarkAt(int offset)
{
    for (int i = m_marks.GetSize() - 1; i >= 0; i--)
        if (m_marks[i] == DWORD(offset) || m_marks[i] == DWORD(offset) + PendingMark)
            m_marks.RemoveAt(i);
}

void CParagraph::UnmarkWord(int offset) { RemoveMarksOfWord(GetWordStart(offset)); }

// Clearing the word's marks first leaves it with a single, pending one.
void CParagraph::MarkWordPending(int offset)
{
    const int start = GetWordStart(offset);
    RemoveMarksOfWord(start);
    m_marks.Add(DWORD(start) + PendingMark);
}

// Returns 1 for a word to leave unmarked and 0 for a misspelt one. Without an engine each word
// passes.
int CParagraph::CheckWordSpelling(int offset, int length) const
{
    if (IsOmitted() || (m_flags & PARA_SCENE_LOCKED))
        return 1;
    const CString word = GetWordText(offset, length);
    if (word.IsEmpty())
        return 1;
    ISpellChecker* checker = s_checker;
    const int n = word.GetLength();
    if (!checker || checker->IsKnownWord(word, n, m_type == PT_DIALOGUE ? kDialogueOptions : kOptions))
        return 1;
    if (n == 1 && (m_type == PT_DIALOGUE || IsCharClass(word[0], CC_UPPER)))
        return 1;
    auto is = [&word](const char* text) { return word == text; };
    if (m_type == PT_SCENE && (is("INT") || is("EXT")))
        return 1;
    // A full stop parts "v.o." into "v" and "o", hence the single small letters; single capitals
    // have passed above.
    if (m_type == PT_CUE && (is("o") || is("s") || is("v") || is("vo") || is("os") || is("OS") || is("VO")))
        return 1;
    if (m_type == PT_DIALOGUE && n >= 2 && std::strchr("HMhm", word[0])) {
        // Hm, Hmm, mmm: a hum of m's.
        int i = 1;
        // "Hmm" runs through to i = 3 = n and passes; "Hmph" stops at i = 2 and stays misspelt.
        while (i < n && word[i] == 'm')
            i++;
        if (i == n)
            return 1;
    }
    return 0;
}

// Settles each pending mark: it goes if the word passes and otherwise becomes plain. The result
// tells that something was pending, even if no plain mark came of it.
bool CParagraph::CheckPendingWords()
{
    bool changed = false;
    for (int i = m_marks.GetSize() - 1; i >= 0; i--) {
        if (m_marks[i] < PendingMark)
            continue;
        const DWORD start = m_marks[i] - PendingMark;
        changed = true;
        if (CheckWordSpelling(int(start), GetWordLength(int(start)))) {
            m_marks.RemoveAt(i);
            continue;
        }
        m_marks[i] = start;
        // The word may already carry a plain mark; the second one is dropped.
        for (int j = 0; j < m_marks.GetSize(); j++)
            if (j != i && m_marks[j] == start) {
                m_marks.RemoveAt(i);
                break;
            }
    }
    return changed;
}

void CParagraph::RecheckAllWords()
{
    // Cleared before the early return, so an omitted or locked paragraph ends up without marks.
    m_marks.RemoveAll();
    if (!s_checker || IsOmitted() || (m_flags & PARA_SCENE_LOCKED))
        return;
    for (int i = 0; i < m_textLen - 1;) {
        if (!IsWordStart(i)) {
            i++;
            continue;
        }
        const int length = GetWordLength(i);
        if (!CheckWordSpelling(i, length))
            m_marks.Add(DWORD(i));
        i += length;
    }
}

int CParagraph::NextMisspellingAt(int offset) const
{
    // Marks are appended as words are edited and so stand in no order; the whole list is searched
    // for the nearest one.
    int best = -1;
    for (DWORD mark : m_marks)
        if (mark < PendingMark && int(mark) >= offset && (best < 0 || int(mark) < best))
            best = int(mark);
    return best;
}

// The delta is added to the whole value, so a pending mark stays pending. A shift that would fall
// below zero is skipped, as the unsigned mark would wrap.
void CParagraph::ShiftMisspellings(int offset, int delta)
{
    for (DWORD& mark : m_marks) {
        const int at = int(mark >= PendingMark ? mark - PendingMark : mark);
        if (at >= offset && at + delta >= 0)
            mark = DWORD(int(mark) + delta);
    }
}

// ---- typed edits

// An attribute code is a word character only between letters, so an edit next to one can
// join or part words beyond the edited character: every word of the run of letters and
// codes around the offset is checked again.
void CParagraph::RecheckAroundCodes(int offset)
{
    auto inRun = [this](int i) { return IsWordLetter(m_text[i]) || IsAttributeCode(m_text[i]); };
    int from = std::clamp(offset, 0, std::max(m_textLen - 1, 0));
    int to = std::min(from + 1, std::max(m_textLen - 1, 0));
    while (from > 0 && inRun(from - 1))
        from--;
    while (to < m_textLen - 1 && inRun(to))
        to++;
    bool codes = false;
    for (int i = from; i < to && !codes; i++)
        codes = IsAttributeCode(m_text[i]);
    // Without codes the callers' own marking is enough, and a word still being typed keeps its
    // pending mark unchecked.
    if (!codes)
        return;
    for (int i = m_marks.GetSize() - 1; i >= 0; i--) {
        const int at = int(m_marks[i] >= PendingMark ? m_marks[i] - PendingMark : m_marks[i]);
        if (at >= from && at <= to)
            m_marks.RemoveAt(i);
    }
    for (int i = from; i <= to; i++)
        if (IsWordStart(i))
            m_marks.Add(DWORD(i) + PendingMark);
    CheckPendingWords();
}

bool CParagraph::InsertTypedChar(int offset, char ch)
{
    if (m_textLen > MaxInsertLength)
        return false;
    offset = std::clamp(offset, 0, std::max(m_textLen - 1, 0));
    if (IsWordLetter(ch)) {
        // A word starting at the offset now starts with the new letter: its mark stays.
        ShiftMisspellings(offset + 1, 1);
        InsertCharAt(offset, ch);
        MarkWordPending(offset);
        // A letter typed before or inside a word is checked at once; one added at a word's end
        // leaves the word pending.
        if (IsWordChar(offset + 1))
            CheckPendingWords();
        RecheckAroundCodes(offset);
        return true;
    }
    ShiftMisspellings(offset, 1);
    InsertCharAt(offset, ch);
    // A separator typed inside a word parts it: a space at offset 3 of "nowhere" leaves "now" at 0
    // and "here" at 4, and both are checked.
    if (!IsWordChar(offset) && IsWordChar(offset - 1) && IsWordChar(offset + 1)) {
        MarkWordPending(offset - 1);
        MarkWordPending(offset + 1);
        CheckPendingWords();
    }
    RecheckAroundCodes(offset);
    return true;
}

char CParagraph::DeleteTypedChar(int offset)
{
    if (offset < 0 || offset >= m_textLen - 1)
        return '\0';
    // Read before the removal, while the offsets still fit the old text.
    const bool word = IsWordChar(offset);
    const bool before = IsWordChar(offset - 1);
    const bool after = IsWordChar(offset + 1);
    ShiftMisspellings(offset + 1, -1);
    const char ch = RemoveCharAt(offset);
    if (word) {
        if (before && !after) {
            // The word lost its last letter; it is checked when the caret leaves it.
            MarkWordPending(offset - 1);
        } else if (!before && !after) {
            RemoveMarkAt(offset);
        } else {
            // The offset now holds the character that followed, so this finds the rest of the word
            // whether its first or a middle letter went.
            MarkWordPending(offset);
            CheckPendingWords();
        }
    } else if (before && after) {
        // Two words became one.
        MarkWordPending(offset);
        CheckPendingWords();
    }
    RecheckAroundCodes(offset);
    return ch;
}

void CParagraph::OverwriteTypedChar(int offset, char ch)
{
    if (offset < 0 || offset >= m_textLen - 1)
        return;
    // The text keeps its length, so no marks shift; only the words touching this character change.
    const bool wasWord = IsWordChar(offset);
    SetCharAt(offset, ch);
    if (IsWordLetter(ch)) {
        const bool wordFollows = IsWordChar(offset + 1);
        MarkWordPending(offset);
        if (wasWord || wordFollows)
            CheckPendingWords();
    } else if (wasWord) {
        // A separator written over a letter cuts the word. The left part waits as pending unless a
        // right part remains, in which case both are checked.
        if (IsWordChar(offset - 1))
            MarkWordPending(offset - 1);
        else
            RemoveMarkAt(offset);
        if (IsWordChar(offset + 1)) {
            MarkWordPending(offset + 1);
            CheckPendingWords();
        }
    }
    RecheckAroundCodes(offset);
}

// Codes below 32 are not counted, and n is capped at the text length.
int CParagraph::CountPrintable(int n) const
{
    int count = 0;
    for (int i = 0; i < std::min(n, int(m_textLen)); i++)
        if (BYTE(m_text[i]) > 31)
            count++;
    return count;
}

// Stops directly behind the n-th printable character: with a code before "ab", n = 1 gives offset
// 2. Too large an n gives the text length.
int CParagraph::PrintableToOffset(int n) const
{
    if (n <= 0)
        return 0;
    int offset = 0;
    while (offset < m_textLen && n > 0) {
        if (BYTE(m_text[offset]) > 31)
            n--;
        offset++;
    }
    return offset;
}
