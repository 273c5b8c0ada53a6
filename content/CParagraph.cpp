/*
 * Keeps the text, line table, scene record and neighbour links of one paragraph and answers
 * questions about the text. The text has no terminating zero; m_textLen counts one closing blank
 * instead, so the last real character stands at m_textLen - 2. Blocks come from pools or the heap,
 * and the sign of m_textClass and the value of m_lineCapacity tell the Free methods which. Setting
 * or inserting text goes through ReserveText and a growing line count through ReserveLines; both
 * may move the block, so pointers into it do not outlast a change. Bytes 1 to 6 in the text are
 * codes, not characters.
 */
#include "content/CParagraph.h"

#include "common/Diagnostics.h"
#include "common/TextHelpers.h"
#include "common/WordLists.h"
#include "content/CMemAllocator.h"
#include "platform/base/CharClass.h"
#include "platform/base/Exceptions.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

CMemAllocator* TextPoolOf(int size)
{
    switch (size) {
    case 16: return &g_TextPool16;
    case 32: return &g_TextPool32;
    case 64: return &g_TextPool64;
    case 128: return &g_TextPool128;
    case 256: return &g_TextPool256;
    // Null means that no pool serves this size and the block belongs to the heap.
    default: return nullptr;
    }
}

// Storage class of a text of size bytes: 16, or the next power of two from 32 on.
int TextClassSize(int size)
{
    size = std::min(size, MaxTextStorage);
    if (size <= 16)
        return 16;
    int cls = 32;
    while (cls < size)
        cls *= 2;
    return cls;
}

CMemAllocator* LinePoolOf(int capacity)
{
    switch (capacity) {
    case 2: return &g_LinePool2;
    case 4: return &g_LinePool4;
    case 6: return &g_LinePool6;
    case 8: return &g_LinePool8;
    default: return nullptr;
    }
}

// Rounds up to an even number of at least 2: 3 gives 4, 5 gives ((5 - 3) & ~1) + 4 = 6, and 9
// gives 10, which no pool serves.
int RoundLineCapacity(int n) { return n < 3 ? 2 : ((n - 3) & ~1) + 4; }

bool IsCodeChar(char ch) { return BYTE(ch) >= 1 && BYTE(ch) <= 6; }

bool IsLetterOrApostrophe(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '\'';
}

} // namespace

CParagraph::CParagraph() = default;

CParagraph::CParagraph(const char* text, BYTE type) : m_type(type)
{
    ReserveLines(2);
    SetText(text);
}

CParagraph::~CParagraph()
{
    FreeText();
    FreeLines();
    // A freed paragraph may have been kept as a place to start from.
    s_orderStamp++;
}

// ---- storage

void CParagraph::FreeText()
{
    if (m_text) {
        // A negative class marks a pool block, a positive one a heap block. The size alone would
        // not tell, as a buffer taken over by SwapTextBuffer can have the size of a pool block.
        if (m_textClass < 0)
            TextPoolOf(-m_textClass)->Free(m_text);
        else
            delete[] m_text;
    }
    m_text = nullptr;
    m_textClass = 0;
    m_textLen = 0;
}

void CParagraph::ReserveText(int needed)
{
    const int want = TextClassSize(needed);
    const int have = m_textClass < 0 ? -m_textClass : m_textClass;
    // A block stays when it is large enough and less than 64 bytes too large: 64 bytes stay for a
    // need of 16 (48 over), but 128 are exchanged for a need of 64.
    if (m_text && want <= have && have - want < 64)
        return;
    char* block;
    int cls;
    if (CMemAllocator* pool = TextPoolOf(want)) {
        block = static_cast<char*>(pool->Alloc());
        if (!block)
            AfxThrowMemoryException();
        cls = -want;
    } else {
        block = new char[size_t(want)];
        cls = want;
    }
    int copied = 0;
    if (m_text) {
        copied = std::min(int(m_textLen), want);
        std::memcpy(block, m_text, size_t(copied));
        // When the text was cut to fit a smaller block, its last byte has to become the closing
        // blank again.
        if (copied > 0)
            block[copied - 1] = ' ';
    }
    // Kept aside because FreeText sets m_textLen to 0.
    const WORD keepLen = WORD(copied);
    FreeText();
    m_text = block;
    m_textClass = cls;
    m_textLen = keepLen;
}

void CParagraph::FreeLines()
{
    if (m_lines) {
        // The capacity alone decides where the table goes back to, so m_lineCapacity must keep the
        // value it was allocated with.
        if (CMemAllocator* pool = LinePoolOf(m_lineCapacity))
            pool->Free(m_lines);
        else
            delete[] m_lines;
    }
    m_lines = nullptr;
    m_lineCapacity = 0;
    SetLineCountField(0);
}

void CParagraph::ReserveLines(int n)
{
    const int capacity = RoundLineCapacity(n);
    // Up to 2 spare records are tolerated: a table of 8 stays for 6 lines and is exchanged when
    // only 4 are needed.
    if (m_lines && m_lineCapacity - capacity >= 0 && m_lineCapacity - capacity <= 2)
        return;
    PARA_LINE* table;
    if (CMemAllocator* pool = LinePoolOf(capacity)) {
        table = static_cast<PARA_LINE*>(pool->Alloc());
        if (!table)
            AfxThrowMemoryException();
    } else {
        table = new PARA_LINE[size_t(capacity)];
    }
    std::memset(table, 0, sizeof(PARA_LINE) * size_t(capacity));
    // Taken before FreeLines, which sets the line count to 0; a smaller table cuts off the last
    // lines.
    const int keep = std::min(m_lineCount, capacity);
    if (m_lines)
        std::memcpy(table, m_lines, sizeof(PARA_LINE) * size_t(keep));
    FreeLines();
    m_lines = table;
    m_lineCapacity = capacity;
    SetLineCountField(keep);
}

void CParagraph::SetLineCount(int n)
{
    n = std::max(n, 0);
    if (n > m_lineCapacity || !m_lines)
        ReserveLines(n);
    // Records behind the old count may still hold values from an earlier, larger count, so they
    // are cleared as they come into use.
    for (int i = m_lineCount; i < n; i++)
        m_lines[i] = PARA_LINE{};
    SetLineCountField(n);
}

int CParagraph::GetLineOfChar(int offset) const
{
    for (int i = 0; i < m_lineCount; i++)
        if (m_lines[i].start + m_lines[i].length > offset)
            return i;
    return std::max(m_lineCount - 1, 0);
}

// ---- copy

void CParagraph::CopyPart(const CParagraph& source, int from, int to)
{
    const int srcLen = std::max(source.GetLength() - 1, 0);
    from = std::clamp(from, 0, srcLen);
    // The end is exclusive; one that lies before from or beyond the text, such as -1, stands for
    // the end of the text.
    if (to < from || to > srcLen)
        to = srcLen;
    m_type = source.m_type;
    m_bookmarks = source.m_bookmarks;
    m_timing = source.m_timing;
    m_flags = BYTE(source.m_flags & ~PARA_SCENE_LOCKED);
    m_flags2 = BYTE(source.m_flags2 & ~(PARA2_REPAINT | PARA2_HAS_NOTE));
    m_scene.reset();
    // The copy gets a record of its own with the number "?" and takes nothing else from the
    // source's record. Without a record the flag has to go too, so that flag and pointer agree.
    if (source.m_scene) {
        m_scene = std::make_unique<SCENE_RECORD>();
        m_scene->number = "?";
    } else {
        m_flags &= BYTE(~PARA_SCENE_RECORD);
    }
    SetText(source.GetText() + from, to - from);

    int covering = 0;
    for (int i = 0; i < source.m_lineCount; i++) {
        const PARA_LINE& l = source.m_lines[i];
        if (l.start + l.length > from && l.start <= to)
            covering++;
    }
    // Going down to zero first keeps the old records from being carried over, so the second
    // SetLineCount clears each one before only the flags are filled in.
    SetLineCount(0);
    ReserveLines(std::max(covering, 1));
    SetLineCount(covering);
    int n = 0;
    for (int i = 0; i < source.m_lineCount; i++) {
        const PARA_LINE& l = source.m_lines[i];
        if (l.start + l.length > from && l.start <= to)
            m_lines[n++].flags = l.flags;
    }
}

// ---- links

void CParagraph::InsertAfter(CParagraph* para)
{
    // Only para and its follower are relinked. Former neighbours of this paragraph are not told,
    // so one that is still linked elsewhere has to be unlinked first.
    LinksChanged();
    m_prev = para;
    m_next = para->m_next;
    if (m_next)
        m_next->m_prev = this;
    para->m_next = this;
}

void CParagraph::InsertBefore(CParagraph* para)
{
    LinksChanged();
    m_next = para;
    m_prev = para->m_prev;
    if (m_prev)
        m_prev->m_next = this;
    para->m_prev = this;
}

void CParagraph::Unlink()
{
    // Only the neighbours change; the paragraph's own links keep naming them until one of the
    // insert methods overwrites both.
    LinksChanged();
    if (m_prev)
        m_prev->m_next = m_next;
    if (m_next)
        m_next->m_prev = m_prev;
}

bool CParagraph::IsValidList() const
{
    TraceStep("CParagraph::IsValidList");
    // Checks from this paragraph onwards, not what stands before it. A chain that returns to the
    // start is reported as 200; one that loops back to a later paragraph fails the first test,
    // because that paragraph's back link names its earlier predecessor. So the walk ends in either
    // case.
    for (const CParagraph* p = this; p->m_next; p = p->m_next) {
        if (p->m_next->m_prev != p) {
            ReportCorruptPtrs(100, p, p->m_next);
            return false;
        }
        if (p->m_next == this) {
            ReportCorruptPtr(200, p);
            return false;
        }
    }
    return true;
}

// ---- text

int CParagraph::SetText(const char* text, int length)
{
    if (!text)
        length = 0;
    else if (length < 0)
        length = int(std::strlen(text));
    length = std::min(length, MaxSetTextLength);
    // The source may be this paragraph's own text, which a new block would free.
    std::unique_ptr<char[]> copy;
    if (length > 0 && m_text && text >= m_text && text < m_text + m_textLen) {
        copy = std::make_unique<char[]>(size_t(length));
        std::memcpy(copy.get(), text, size_t(length));
        text = copy.get();
    }
    // One byte more than the text for the closing blank; line ends are still counted here although
    // the loop drops them.
    ReserveText(length + 1);
    int n = 0;
    for (int i = 0; i < length; i++)
        if (text[i] != '\r' && text[i] != '\n')
            m_text[n++] = text[i];
    m_text[n++] = ' ';
    m_textLen = WORD(n);
    RecheckAllWords();
    // Counts the characters taken from the source, dropped line ends included: AB followed by CR
    // and LF returns 4, while m_textLen becomes 3.
    return length;
}

// Ownership passes both ways. The buffer must come from new[] and have room for length + 1
// characters, since the closing blank is written behind the text; the caller receives a
// zero-terminated copy of the old text, closing blank included, and has to delete[] it.
char* CParagraph::SwapTextBuffer(char* buffer, int length)
{
    if (length < 0)
        length = buffer ? int(std::strlen(buffer)) : 0;
    char* old = new char[size_t(m_textLen) + 1];
    if (m_textLen)
        std::memcpy(old, m_text, m_textLen);
    old[m_textLen] = '\0';
    FreeText();
    if (!buffer) {
        buffer = new char[1];
        length = 0;
    }
    buffer[length] = ' ';
    m_text = buffer;
    // Positive, so that FreeText returns the buffer to the heap even when length + 1 equals the
    // size of a pool block.
    m_textClass = length + 1;
    m_textLen = WORD(length + 1);
    return old;
}

bool CParagraph::InsertCharAt(int offset, char ch)
{
    if (m_textLen > MaxInsertLength)
        return false;
    // A paragraph that never had text lacks even the closing blank, on which the clamp below
    // relies.
    if (m_textLen == 0)
        SetText("");
    // The furthest place is in front of the closing blank: in "AB " offset 9 becomes 2, and
    // inserting x gives "ABx ".
    offset = std::clamp(offset, 0, m_textLen - 1);
    ReserveText(m_textLen + 1);
    std::memmove(m_text + offset + 1, m_text + offset, size_t(m_textLen - offset));
    m_text[offset] = ch;
    m_textLen++;
    return true;
}

char CParagraph::RemoveCharAt(int offset)
{
    if (m_textLen < 2)
        return '\0';
    // Keeps the closing blank out of reach; with a length below 2 there is nothing else to remove.
    offset = std::clamp(offset, 0, m_textLen - 2);
    const char ch = m_text[offset];
    std::memmove(m_text + offset, m_text + offset + 1, size_t(m_textLen - offset - 1));
    m_textLen--;
    return ch;
}

CString CParagraph::GetPlainText() const
{
    CString result;
    // The loop bound leaves out the closing blank, and the test below drops the codes.
    for (int i = 0; i < m_textLen - 1; i++) {
        char ch = m_text[i];
        if (BYTE(ch) < 32)
            continue;
        NormalizeQuoteChar(ch);
        result += ch;
    }
    return result;
}

// Codes count as word characters, so that one standing inside a word does not split it;
// GetWordText leaves them out of its result.
bool CParagraph::IsSpellWordChar(char ch) { return IsLetterOrApostrophe(ch) || IsCodeChar(ch); }

CString CParagraph::GetWordText(int offset, int length) const
{
    CString result;
    const int end = m_textLen - 1;
    if (offset < 0 || offset >= end)
        return result;
    // A negative length reads up to the first character that is no word character: offset 0 in
    // "DON'T GO" gives "DON'T". A given length takes that span with whatever it holds, blanks
    // included.
    const int stop = length < 0 ? end : std::min(end, offset + length);
    for (int i = offset; i < stop; i++) {
        const char ch = m_text[i];
        if (length < 0 && !IsSpellWordChar(ch))
            break;
        if (BYTE(ch) >= 32)
            result += ch;
    }
    return result;
}

// ---- scene record

SCENE_RECORD* CParagraph::AddSceneRecord()
{
    // Null tells the caller that a record was already there; it is left unchanged.
    if (m_scene)
        return nullptr;
    m_scene = std::make_unique<SCENE_RECORD>();
    m_scene->number = "?";
    m_flags = BYTE((m_flags | PARA_SCENE_RECORD) & ~PARA_SCENE_LOCKED);
    return m_scene.get();
}

void CParagraph::RemoveSceneRecord()
{
    m_flags &= BYTE(~(PARA_SCENE_RECORD | PARA_SCENE_LOCKED));
    m_scene.reset();
}

CString CParagraph::GetSceneNumber(bool markRevised) const
{
    if (!m_scene)
        return "?";
    const CString& number = m_scene->number;
    const CString& ext = m_scene->extension;
    CString result;
    if (number.IsEmpty()) {
        result = ext;
    } else {
        result = number;
        if (!ext.IsEmpty()) {
            // A slash goes between two parts that would run together because both meet in
            // capitals, small letters or digits: "12" and "A" give "12A", while "12" and "3" give
            // "12/3".
            const WORD a = CharClassOf(number[number.GetLength() - 1]);
            const WORD b = CharClassOf(ext[0]);
            for (WORD cls : {WORD(CC_UPPER), WORD(CC_LOWER), WORD(CC_DIGIT)})
                if ((a & cls) && (b & cls)) {
                    result += '/';
                    break;
                }
            result += ext;
        }
    }
    if (markRevised && !(m_flags2 & PARA2_TWIN_EQUAL))
        result += '*';
    return result;
}

// ---- neighbours

CParagraph* CParagraph::GetSceneHeader() const
{
    // The walk begins with this paragraph, so a scene header finds itself. An act, a sequence or
    // the sentinel met first means that the paragraph belongs to no scene.
    for (const CParagraph* p = this; p; p = p->m_prev) {
        if (p->m_type == PT_SCENE)
            return const_cast<CParagraph*>(p);
        if (p->m_type == PT_ACT || p->m_type == PT_SEQUENCE || p->m_type == PT_SENTINEL)
            return nullptr;
    }
    return nullptr;
}

const CParagraph* CParagraph::GetCueOfDialogue() const
{
    if (m_type == PT_DIALOGUE && m_prev && m_prev->m_type == PT_CUE)
        return m_prev;
    // Unlike GetCueOf, this falls back to the paragraph itself, so the result is never null.
    return this;
}

CParagraph* CParagraph::GetCueDialoguePartner() const
{
    if (m_type == PT_DIALOGUE)
        return m_prev && m_prev->m_type == PT_CUE ? m_prev : nullptr;
    if (m_type == PT_CUE)
        return m_next && m_next->m_type == PT_DIALOGUE ? m_next : nullptr;
    return nullptr;
}

const CParagraph* CParagraph::GetCueOf() const
{
    if (m_type == PT_CUE)
        return this;
    if (m_type == PT_DIALOGUE && m_prev && m_prev->m_type == PT_CUE)
        return m_prev;
    return nullptr;
}

bool CParagraph::IsBookmarkedPair() const
{
    // A cue and the dialogue right behind it count as one unit, so a bookmark on either answers
    // for both.
    if (IsBookmarked())
        return true;
    if (m_type == PT_CUE && m_next && m_next->m_type == PT_DIALOGUE && m_next->IsBookmarked())
        return true;
    return m_type == PT_DIALOGUE && m_prev && m_prev->m_type == PT_CUE && m_prev->IsBookmarked();
}

// ---- text queries

bool CParagraph::IsEmpty() const
{
    // The closing blank is left out, but a blank in the text itself counts as content, as does
    // each byte above 31.
    for (int i = 0; i < m_textLen - 1; i++)
        if (BYTE(m_text[i]) > 31)
            return false;
    return true;
}

bool CParagraph::IsUpperCase() const
{
    bool upper = false;
    for (int i = 0; i < m_textLen; i++) {
        const WORD cls = CharClassOf(m_text[i]);
        if (cls & CC_LOWER)
            return false;
        if (cls & CC_UPPER)
            upper = true;
    }
    // Text without a single capital, such as "1234", does not count as upper case.
    return upper;
}

int CParagraph::FindOpenParen(int offset) const
{
    for (int i = std::max(offset, 0); i < m_textLen; i++)
        if (m_text[i] == '(')
            return i;
    return -1;
}

bool CParagraph::HasBracketedExtension() const
{
    const int end = m_textLen - 1;
    // Starts at 1, so a bracket that opens the text is not taken for an extension. In "BOB (V.O.)"
    // the bracket at 4 closes at 9, and the 4 characters between them go to MatchesVoWord.
    for (int i = 1; i < end; i++) {
        const char open = m_text[i];
        const char close = open == '(' ? ')' : open == '[' ? ']' : open == '{' ? '}' : '\0';
        if (!close)
            continue;
        int j = i + 1;
        while (j < end && m_text[j] != close && m_text[j] != open)
            j++;
        if (j < end && m_text[j] == close && MatchesVoWord(m_text + i + 1, j - i - 1))
            return true;
        i = j;
    }
    return false;
}

bool CParagraph::HasIntExtPrefix() const
{
    return m_type == PT_SCENE && m_textLen > 1 && IsIntExtHeader(m_text, m_textLen - 1, FALSE) > 0;
}

int CParagraph::GetPrefixSpacing() const
{
    if (!HasIntExtPrefix())
        return -1;
    // The result of IsIntExtHeader serves as the position behind the prefix. Dots are passed over
    // before blanks are counted, and the -1 above tells a missing prefix from one with no blank
    // behind it.
    int i = IsIntExtHeader(m_text, m_textLen - 1, FALSE);
    while (i < m_textLen - 1 && m_text[i] == '.')
        i++;
    int blanks = 0;
    while (i + blanks < m_textLen - 1 && m_text[i + blanks] == ' ')
        blanks++;
    return blanks;
}

CString CParagraph::GetCueName() const
{
    int end = 0;
    // The name ends at the first parenthesis of either kind; blanks and codes are then trimmed
    // from both ends, the closing blank among them. So " Bob (V.O.)" gives "BOB".
    while (end < m_textLen && m_text[end] != '(' && m_text[end] != ')')
        end++;
    while (end > 0 && BYTE(m_text[end - 1]) < 33)
        end--;
    int start = 0;
    while (start < end && BYTE(m_text[start]) < 33)
        start++;
    CString name;
    // The limit counts characters kept, so codes inside the name do not use up any of the 38.
    for (int i = start; i < end && name.GetLength() < 38; i++) {
        const char ch = m_text[i];
        if (BYTE(ch) < 32)
            continue;
        name += IsCharClass(ch, CC_LOWER) ? CharToUpper(ch) : ch;
    }
    return name;
}

bool CParagraph::MatchesCueName(const char* name) const
{
    if (m_type != PT_CUE || !name)
        return false;
    const int n = int(std::strlen(name));
    if (n > m_textLen || std::memcmp(m_text, name, size_t(n)) != 0)
        return false;
    // Only blanks may follow the name, up to the end or to a parenthesis: "BOB (V.O.)" matches
    // "BOB", while "BOBBY" does not. Case matters, as the bytes are compared directly.
    for (int i = n; i < m_textLen; i++) {
        if (m_text[i] == '(')
            return true;
        if (m_text[i] != ' ')
            return false;
    }
    return true;
}

int CParagraph::GetTextStatistics(TEXT_STATISTICS& stats) const
{
    stats = TEXT_STATISTICS{};
    int parentheticals = 0;
    int depth = 0;
    int sentenceChars = 0;
    bool inWord = false;
    for (int i = 0; i < m_textLen; i++) {
        const char ch = m_text[i];
        const bool last = i == m_textLen - 1;
        // The closing blank is never a word character, so a word that runs to the end of the text
        // is still counted on the last turn.
        const bool wordChar = !last && (IsCharClass(ch, CC_ALNUM | CC_SQUOTE) || IsCodeChar(ch));
        // A word is counted before the depth changes, so one ending at a closing parenthesis still
        // counts as inside. "Hi (low) go." gives one word inside, two outside, one sentence, and
        // returns 1.
        if (inWord && !wordChar)
            (depth > 0 ? stats.wordsInside : stats.wordsOutside)++;
        inWord = wordChar;
        if (!last)
            sentenceChars++;
        if ((ch == '.' || ch == '!' || ch == '?' || last) && sentenceChars > 0) {
            stats.sentences++;
            sentenceChars = 0;
        }
        if (ch == '(')
            depth++;
        else if (ch == ')' && depth > 0) {
            depth--;
            parentheticals++;
        }
    }
    return parentheticals;
}

int CParagraph::GetFirstWordWidth(const int* regularWidths, const int* boldWidths) const
{
    const int* widths = regularWidths;
    int width = 0;
    int i = 0;
    // Codes add no width: 2 switches to the bold table and 5 back to the regular one. Both tables
    // are indexed by byte value, so they need entries up to 255.
    auto step = [&](int k) {
        const BYTE ch = BYTE(m_text[k]);
        if (ch == 2)
            widths = boldWidths;
        else if (ch == 5)
            widths = regularWidths;
        else if (ch > 6)
            width += widths[ch];
    };
    for (; i < m_textLen - 1 && m_text[i] != ' '; i++)
        step(i);
    // The blanks behind the word are part of the width, and a code among the word's characters
    // still sets the table used for them.
    for (; i < m_textLen - 1 && m_text[i] == ' '; i++)
        step(i);
    return width;
}

bool CParagraph::IsWordCharBefore(int offset) const
{
    // Codes are skipped, so the nearest real character in front of the offset decides; with none
    // there the answer is false.
    for (int i = std::min(offset, int(m_textLen)) - 1; i >= 0; i--)
        if (!IsCodeChar(m_text[i]))
            return IsLetterOrApostrophe(m_text[i]);
    return false;
}

bool CParagraph::IsWordCharAfter(int offset) const
{
    for (int i = std::max(offset, 0); i < m_textLen; i++)
        if (!IsCodeChar(m_text[i]))
            return IsLetterOrApostrophe(m_text[i]);
    return false;
}

bool CParagraph::IsAbbreviationEnd(int offset) const
{
    if (offset <= 0 || offset >= m_textLen || m_text[offset] != '.')
        return false;
    int start = offset;
    // Five letters are enough to look at: the longest entry has four, so a longer word cannot
    // match.
    while (start > 0 && offset - start < 5 && IsLetterChar(m_text[start - 1]))
        start--;
    const int n = offset - start;
    if (n == 0)
        return false;
    // A single letter qualifies only behind another full stop: in "U.S." the second stop does, the
    // first does not.
    if (n == 1)
        return start > 0 && m_text[start - 1] == '.';
    // The word in capitals packed into a number, compared without building a string: the
    // page build asks this for every full stop of a candidate line.
    constexpr auto pack = [](const char* word) {
        uint64_t key = 0;
        for (; *word; word++)
            key = key << 8 | BYTE(*word);
        return key;
    };
    static constexpr uint64_t kAbbreviations[] = {pack("DR"),  pack("MR"),  pack("MS"),   pack("MRS"), pack("COL"),
                                                  pack("GEN"), pack("MAJ"), pack("PROF"), pack("CAPT")};
    uint64_t key = 0;
    // Each letter takes 8 bits, so "DR" becomes 0x4452, and the five letters possible here fit in
    // the 64 bits.
    for (int i = 0; i < n; i++)
        key = key << 8 | BYTE(CharToUpper(m_text[start + i]));
    for (const uint64_t abbreviation : kAbbreviations)
        if (key == abbreviation)
            return true;
    return false;
}

int CParagraph::CountQuotesBefore(int offset, WORD quoteClass) const
{
    // The callers have checked that the offset lies within the text; here it is used as the loop
    // bound without a test.
    int before = 0;
    for (int i = 0; i < offset; i++)
        if (CharClassOf(m_text[i]) & quoteClass)
            before++;
    return before;
}

bool CParagraph::IsClosingQuote(int offset) const
{
    if (offset < 0 || offset >= m_textLen)
        return false;
    const char ch = m_text[offset];
    if (IsCharClass(ch, CC_CLOSE))
        return true;
    // A mark of these classes looks the same at both ends, so parity decides: after one earlier
    // mark of its class it closes, after none or two it opens. Double and single marks are counted
    // apart.
    const WORD quote = CharClassOf(ch) & (CC_DQUOTE | CC_SQUOTE);
    return quote && CountQuotesBefore(offset, quote) % 2 == 1;
}

bool CParagraph::IsOpeningQuote(int offset) const
{
    if (offset < 0 || offset >= m_textLen)
        return false;
    const char ch = m_text[offset];
    if (IsCharClass(ch, CC_OPEN))
        return true;
    const WORD quote = CharClassOf(ch) & (CC_DQUOTE | CC_SQUOTE);
    return quote && CountQuotesBefore(offset, quote) % 2 == 0;
}

// Returns the position behind the match, or -1: "CAT" in "THE CAT " stands at 4 and gives 7, from
// where a forward search can go on. Backwards, start is the last position at which a match may
// begin.
int CParagraph::FindText(int start, const char* text, int length, bool matchCase, bool forward) const
{
    if (!text || length <= 0)
        return -1;
    auto matchesAt = [&](int at) {
        for (int k = 0; k < length; k++) {
            char a = m_text[at + k], b = text[k];
            if (!matchCase) {
                a = CharToUpper(a);
                b = CharToUpper(b);
            }
            if (a != b)
                return false;
        }
        return true;
    };
    // Negative when the paragraph is shorter than the wanted text, and then neither loop runs.
    const int last = m_textLen - length;
    if (forward) {
        for (int at = std::max(start, 0); at <= last; at++)
            if (matchesAt(at))
                return at + length;
    } else {
        for (int at = std::min(start, last); at >= 0; at--)
            if (matchesAt(at))
                return at + length;
    }
    return -1;
}
