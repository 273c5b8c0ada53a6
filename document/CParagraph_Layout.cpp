// The word-wrap of a paragraph into its line table, and the line queries.
#include "document/CParagraph.h"

#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "format/CPrintSetup.h"
#include "platform/base/CharClass.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr BYTE kLineBreak = 30;
constexpr int kNoLimit = 50000;
constexpr int kNeverWrap = 10000000;
// Room kept between a line's overhang and the outer right edge.
constexpr int kFudgeReserve = 432;

// How the word scan treats each byte.
enum : BYTE { K_CHAR = 0, K_BREAK = 1, K_CODE = 2, K_OPEN = 3, K_CLOSE = 4 };

struct LAYOUT_TABLES {
    BYTE kind[256];         // blank and hyphen end a word; codes 1..6 and 30 are not measured
    BYTE dialogueKind[256]; // the same, with the brackets of the parenthetical rule
    BYTE upper[256];        // a small letter is measured as its capital
    BYTE identity[256];
};

const LAYOUT_TABLES& LayoutTables()
{
    static const LAYOUT_TABLES tables = [] {
        LAYOUT_TABLES t{};
        for (int c = 0; c < 256; c++) {
            BYTE k = K_CHAR;
            if (c == ' ' || c == '-')
                k = K_BREAK;
            else if ((c >= 1 && c <= 6) || c == kLineBreak)
                k = K_CODE;
            t.kind[c] = k;
            t.dialogueKind[c] = c == '(' ? BYTE(K_OPEN) : c == ')' ? BYTE(K_CLOSE) : k;
            t.upper[c] = BYTE(CharToUpper(char(c)));
            t.identity[c] = BYTE(c);
        }
        return t;
    }();
    return tables;
}

// What a scan of the text looks for.
enum SCAN_FOR {
    SCAN_WORDS,          // blanks, and the stops that end a plain run of words
    SCAN_WORDS_BRACKETS, // the same, brackets stopping too (the dialogue rule)
    SCAN_SENTENCES,      // blanks and line breaks
};

// Where the blanks are among the count (1..64) bytes from pos, and the stops or the line
// breaks. A stop is any control byte (the codes, the line break) or a hyphen, and with
// brackets a bracket: every byte that needs the measuring path is one, and the other
// control bytes take that path too. Reads only inside the text, which must be at least
// 16 bytes long; bits at and past count are left to the caller.
struct RUN_MASKS {
    uint64_t blanks = 0;
    uint64_t stops = 0;
    uint64_t lineBreaks = 0;
};

#ifdef __SSE2__
// One block of 16 bytes: the blanks, and the stops or line breaks.
template <SCAN_FOR what>
[[gnu::always_inline]] inline void ScanBlock(__m128i x, uint32_t& blanks, uint32_t& other)
{
    blanks = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(' '))));
    if (what == SCAN_SENTENCES) {
        other = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(char(kLineBreak)))));
        return;
    }
    // Below 32: the unsigned minimum with 31 leaves the byte as it is.
    __m128i stop = _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(31)), x);
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(x, _mm_set1_epi8('-')));
    if (what == SCAN_WORDS_BRACKETS)
        stop = _mm_or_si128(stop, _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('(')),
                                                _mm_cmpeq_epi8(x, _mm_set1_epi8(')'))));
    other = uint32_t(_mm_movemask_epi8(stop));
}

template <SCAN_FOR what>
[[gnu::always_inline]] inline RUN_MASKS ScanRun(const BYTE* text, int len, int pos, int count)
{
    uint64_t blanks = 0, other = 0;
    uint32_t b16, o16;
    const int blocks = (count + 15) >> 4;
    if (pos + blocks * 16 <= len) {
        for (int b = 0; b < blocks; b++) {
            ScanBlock<what>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + pos + 16 * b)), b16, o16);
            blanks |= uint64_t(b16) << (16 * b);
            other |= uint64_t(o16) << (16 * b);
        }
    } else {
        for (int i = 0; i < count; i += 16) {
            // The last 16 bytes of the text stand in for a block that would run past it.
            const int at = std::min(pos + i, len - 16);
            ScanBlock<what>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)), b16, o16);
            const int shift = pos + i - at;
            blanks |= uint64_t(b16 >> shift) << i;
            other |= uint64_t(o16 >> shift) << i;
        }
    }
    RUN_MASKS m;
    m.blanks = blanks;
    (what == SCAN_SENTENCES ? m.lineBreaks : m.stops) = other;
    return m;
}
#else
template <SCAN_FOR what>
RUN_MASKS ScanRun(const BYTE* text, int, int pos, int count)
{
    RUN_MASKS m;
    for (int i = 0; i < count; i++) {
        const BYTE c = text[pos + i];
        const bool stop = c < 32 || c == '-' || (what == SCAN_WORDS_BRACKETS && (c == '(' || c == ')'));
        m.blanks |= uint64_t(c == ' ') << i;
        m.stops |= uint64_t(stop && what != SCAN_SENTENCES) << i;
        m.lineBreaks |= uint64_t(c == kLineBreak && what == SCAN_SENTENCES) << i;
    }
    return m;
}
#endif

// Bits 0..n, for n from 0 to 63.
[[gnu::always_inline]] inline uint64_t BitsUpTo(int n) { return ~uint64_t(0) >> (63 - n); }

} // namespace

int CParagraph::GetFixedPitch(const int* widths, const int* boldWidths)
{
    const int pitch = widths[BYTE(' ')];
    if (pitch <= 0)
        return 0;
    const LAYOUT_TABLES& tables = LayoutTables();
    for (int c = 0; c < 256; c++)
        if (tables.kind[c] != K_CODE && (widths[c] != pitch || boldWidths[c] != pitch))
            return 0;
    return pitch;
}

int CParagraph::LayoutLines(const PARA_FORMAT* formats, const int* leftIn, const int* right, const int* regular,
                            const int* bold, int mode, bool parensInside, int firstLineStart, int limit, int pitch)
{
    const bool limitGiven = limit != 0;
    if (!limitGiven)
        limit = kNoLimit;
    // The isolated first word raises the type's left margin for this layout only.
    const int* left = leftIn;
    int isolated[MARGIN_SLOTS];
    const int type = m_type < FORMAT_SLOTS ? int(m_type) : int(PT_ACTION);
    if ((m_flags2 & PARA2_ISOLATE_WORD) && firstLineStart == 0) {
        std::memcpy(isolated, leftIn, sizeof(isolated));
        firstLineStart = isolated[type];
        isolated[type] += std::min(GetFirstWordWidth(regular, bold), (right[type] - isolated[type]) / 2);
        left = isolated;
    }

    int blankBefore = formats[type].blankBefore;
    const int typeFlags = formats[type].flags;
    const int anchor = (typeFlags & TF_PUSH_LEFT) ? formats[type].pushLeftAnchor : 0;
    const bool omitted = type == PT_SCENE && IsOmitted();
    if (omitted && (mode == LAYOUT_SCREEN || (mode == LAYOUT_PAGE_ON_SCREEN && m_next && m_next->IsOmitted())))
        blankBefore = 0;
    else if (HasSceneRecord() && !omitted && mode == LAYOUT_SCREEN)
        blankBefore = std::max(blankBefore, 1);

    const int* startWidths = (typeFlags & TF_BOLD) ? bold : regular;

    int slot = type, parenSlot = FMT_PAREN;
    if (m_flags & PARA_DUAL_LEFT) {
        slot = type == PT_DIALOGUE ? FMT_DUAL_LEFT : type == PT_CUE ? FMT_CUE_LEFT : type;
        parenSlot = FMT_PAREN_LEFT;
    } else if (m_flags & PARA_DUAL_RIGHT) {
        slot = type == PT_DIALOGUE ? FMT_DUAL_RIGHT : type == PT_CUE ? FMT_CUE_RIGHT : type;
        parenSlot = FMT_PAREN_RIGHT;
    }
    int h = left[slot];
    int B = right[slot];
    int flags = typeFlags;

    int fudge = 0;
    if (mode != LAYOUT_SCREEN && !(m_flags & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT | PARA_SCENE_RECORD)) &&
        (g_Settings.FudgeR || limitGiven))
        fudge = right[18] - B - kFudgeReserve;

    const int oldCount = m_lineCount;
    int count = 0;
    auto record = [&](int i) -> PARA_LINE& {
        if (i >= m_lineCount)
            SetLineCount(i + 1);
        return m_lines[i];
    };
    for (; count < blankBefore; count++) {
        PARA_LINE& l = record(count);
        l.start = 0;
        l.length = 0;
        l.x = left[FMT_SCENE];
    }
    if (omitted)
        B = kNeverWrap;

    const char* text = m_text ? m_text : " ";
    const int len = m_text ? m_textLen : 1;
    // A text that ends in its closing blank stops every run of characters by itself.
    const bool closed = len > 0 && text[len - 1] == ' ';
    const bool dialogueRule = type == PT_DIALOGUE && !parensInside;
    const LAYOUT_TABLES& tables = LayoutTables();
    const BYTE* kind = dialogueRule ? tables.dialogueKind : tables.kind;
    const BYTE* caseMap = (typeFlags & TF_CAPS) ? tables.upper : tables.identity;
    const int* widths = startWidths;
    const int parenWidth = regular[BYTE('(')];
    const int xWidth = regular[BYTE('x')];
    bool firstTextLine = true;
    // The fixed-pitch search: the characters that fit a span, worked out again only when
    // the span changes, and where the last scanned bytes end a run of plain characters.
    int fitSpan = -1, fitRoom = 0;
    int scanBase = -1;
    uint64_t scanEnds = 0;
    bool backToDialogue = false;
    int lastEnd = 0;
    int u = 0;
    do {
        if (backToDialogue) {
            h = left[slot];
            B = omitted ? kNeverWrap : right[slot];
            flags = typeFlags;
            caseMap = (flags & TF_CAPS) ? tables.upper : tables.identity;
            backToDialogue = false;
        }
        const int line = count++;
        const bool hadOld = line < oldCount;
        const int oldEnd = limitGiven && hadOld ? m_lines[line].start + m_lines[line].length : 0;
        PARA_LINE& rec = record(line);
        rec.start = WORD(u);
        int lineX = h;
        int C = h;
        if ((flags & TF_PARENS) && firstTextLine)
            C += parenWidth;
        if (firstLineStart) {
            lineX = C = firstLineStart;
            firstLineStart = 0;
        }
        int pos = u;
        int words = 0;
        int lineEndX = C;       // end of the text (without trailing blanks) on the line
        int end = u;
        bool visibleSeen = false;
        for (;;) {
            // Most words are plain characters and blanks that fit: take them here. A word
            // that ends in anything else, ends the text or passes the margin is measured
            // again below, where every rule applies.
            //
            // With a fixed pitch the words that fit are found instead from where the blanks
            // are, 64 bytes at a time, without measuring a character; only words the loop
            // below would take are taken, so the result is the same, and what the search
            // leaves goes straight to the rules below. It reads 16 bytes at a time, so a
            // text shorter than that takes the loop.
            bool searched = false;
            while (closed && pitch > 0 && len >= 16 && pos < len && C <= B) {
                searched = true;
                if (B - C != fitSpan) {
                    fitSpan = B - C;
                    fitRoom = std::min(fitSpan / pitch, 63);
                }
                const int room = fitRoom; // characters that fit
                // The whole 64 bytes are looked at: they show where the word at the margin ends.
                const int count = std::min(64, len - pos);
                const BYTE* bytes = reinterpret_cast<const BYTE*>(text);
                const RUN_MASKS m = dialogueRule ? ScanRun<SCAN_WORDS_BRACKETS>(bytes, len, pos, count)
                                                 : ScanRun<SCAN_WORDS>(bytes, len, pos, count);
                const uint64_t seen = BitsUpTo(count - 1);
                const uint64_t stops = m.stops | ~seen;
                scanBase = pos;
                scanEnds = m.blanks | stops;
                const uint64_t firstStop = stops & -stops; // 0 when none in 64 bytes
                const uint64_t usable = firstStop ? firstStop - 1 : ~uint64_t(0);
                const uint64_t blanks = m.blanks & usable;
                const uint64_t solid = ~m.blanks & usable;
                if (!(solid & 1))
                    break; // starts with a blank or a stop: measured below
                // A word ends where its blanks start; its blanks end at the next character
                // or at a stop seen in the text.
                const uint64_t wordEnds = blanks & (solid << 1);
                const uint64_t runEnds = (solid | (firstStop & seen)) & (blanks << 1);
                int q = -1, p = -1;
                if (mode == LAYOUT_SCREEN) {
                    // A word with its blanks must fit.
                    if (const uint64_t fitting = runEnds & BitsUpTo(room)) {
                        p = 63 - std::countl_zero(fitting);
                        q = 63 - std::countl_zero(wordEnds & BitsUpTo(p - 1));
                    }
                } else {
                    // The word must fit; its blanks need not, but where they end must be seen.
                    for (uint64_t fitting = wordEnds & BitsUpTo(room); fitting && p < 0;) {
                        q = 63 - std::countl_zero(fitting);
                        if (const uint64_t after = runEnds & ~BitsUpTo(q))
                            p = std::countr_zero(after);
                        else
                            fitting &= ~(uint64_t(1) << q);
                    }
                }
                if (p < 0)
                    break;
                // Only whether there was more than one word matters.
                const uint64_t counted = wordEnds & BitsUpTo(q);
                words += (counted & (counted - 1)) ? 2 : 1;
                visibleSeen = true;
                lineEndX = C + q * pitch;
                C += p * pitch;
                end = pos = pos + p;
                if (room < 63)
                    break;
            }
            if (closed && !searched) {
                const int blankWidth = widths[BYTE(' ')];
                const bool mapped = caseMap != tables.identity;
                const BYTE* bytes = reinterpret_cast<const BYTE*>(text);
                for (;;) {
                    const BYTE* s = bytes + pos;
                    int c = C;
                    if (mapped) {
                        for (; kind[*s] == K_CHAR; s++)
                            c += widths[caseMap[*s]];
                    } else {
                        for (; kind[*s] == K_CHAR; s++)
                            c += widths[*s];
                    }
                    int p = int(s - bytes);
                    if (*s != ' ' || p == pos)
                        break;
                    const int e = c;
                    do {
                        c += blankWidth;
                        p++;
                    } while (p < len && text[p] == ' ');
                    if (p >= len || (mode == LAYOUT_SCREEN ? c : e) > B)
                        break;
                    words++;
                    visibleSeen = true;
                    lineEndX = e;
                    end = pos = p;
                    C = c;
                }
            }
            const int wordStart = pos;
            const int before = C;
            const int* wordWidths = widths;
            bool endAfter = false;
            bool endBefore = false;
            // The word up to a blank or hyphen.
            while (pos < len) {
                BYTE ch = BYTE(text[pos]);
                BYTE k = kind[ch];
                if (k == K_CHAR) {
                    // A run of ordinary characters; the closing blank ends it.
                    if (closed && pitch > 0) {
                        // The last scan shows where the run may end; the bytes before that
                        // are all plain characters.
                        const int from = pos;
                        const int seenAt = pos - scanBase;
                        if (scanBase >= 0 && seenAt >= 0 && seenAt < 64)
                            if (const uint64_t ahead = scanEnds >> seenAt)
                                pos += std::countr_zero(ahead);
                        for (ch = BYTE(text[pos]); kind[ch] == K_CHAR; ch = BYTE(text[++pos])) {
                        }
                        C += (pos - from) * pitch;
                    } else if (closed && caseMap == tables.identity) {
                        do {
                            C += widths[ch];
                            ch = BYTE(text[++pos]);
                        } while (kind[ch] == K_CHAR);
                    } else if (closed) {
                        do {
                            C += widths[caseMap[ch]];
                            ch = BYTE(text[++pos]);
                        } while (kind[ch] == K_CHAR);
                    } else {
                        do {
                            C += widths[caseMap[ch]];
                            if (++pos == len)
                                break;
                            ch = BYTE(text[pos]);
                            k = kind[ch];
                        } while (k == K_CHAR);
                    }
                    visibleSeen = true;
                    continue;
                }
                if (k == K_BREAK)
                    break;
                if (k == K_CODE) {
                    if (ch == 2)
                        widths = bold;
                    else if (ch == 5)
                        widths = regular;
                    pos++;
                    if (ch == kLineBreak && pos - 1 != u) {
                        endAfter = true;
                        break;
                    }
                    continue;
                }
                if (k == K_OPEN) {
                    if (visibleSeen) {
                        endBefore = true;
                        break;
                    }
                    // A parenthetical starts this line: its margins hold from here.
                    h = left[parenSlot];
                    B = omitted ? kNeverWrap : right[parenSlot];
                    flags = formats[parenSlot].flags;
                    caseMap = (flags & TF_CAPS) ? tables.upper : tables.identity;
                    lineX = C = h;
                    C += widths[caseMap[ch]];
                    visibleSeen = true;
                    pos++;
                    continue;
                }
                // A closing bracket ends the line after the character that follows it.
                C += widths[caseMap[ch]];
                visibleSeen = true;
                pos++;
                if (pos < len) {
                    const BYTE next = BYTE(text[pos]);
                    if (kind[next] != K_CODE)
                        C += widths[caseMap[next]];
                    pos++;
                }
                endAfter = true;
                backToDialogue = true;
                break;
            }
            int E = C;
            int blanksFrom = pos; // the word's trailing blanks start here
            if (!endAfter && !endBefore) {
                // Hyphens stay with a word that ends in a letter or digit, or with nothing.
                if (pos < len && text[pos] == '-' &&
                    (pos == wordStart || IsCharClass(text[pos - 1], CC_ALNUM))) {
                    while (pos < len && text[pos] == '-') {
                        C += widths[BYTE('-')];
                        pos++;
                    }
                    visibleSeen = true;
                    E = C;
                }
                blanksFrom = pos;
                while (pos < len && text[pos] == ' ') {
                    C += widths[BYTE(' ')];
                    pos++;
                }
            }
            const bool atEnd = pos >= len;
            const bool empty = pos == wordStart;
            if (!empty)
                words++;
            int reach = mode == LAYOUT_SCREEN ? C : E;
            if (mode != LAYOUT_SCREEN && (flags & TF_PARENS) && atEnd)
                reach += parenWidth;
            if (reach > B && words > 1) {
                int allowance = 0;
                if (fudge > 0) {
                    allowance = !atEnd ? (B - before) / 5 : 2 * xWidth;
                    // Back over the word's trailing blanks (a word of blanks alone keeps its first).
                    int last = blanksFrom > wordStart ? blanksFrom - 1 : pos - 1;
                    while (last > wordStart && text[last] == ' ')
                        last--;
                    if (IsCharClass(text[last], CC_SENTENCE_END | CC_CLAUSE))
                        allowance += xWidth;
                    allowance = std::min(allowance, fudge);
                }
                if (reach > B + allowance) {
                    // The last word goes to the next line.
                    end = wordStart;
                    C = before;
                    widths = wordWidths;
                    backToDialogue = false;
                    break;
                }
            }
            lineEndX = E;
            end = pos;
            if (atEnd || endAfter || endBefore || reach > B)
                break;
            if (empty)
                break; // nothing measurable left on this line
        }
        if (end <= u)
            end = std::min(std::max(pos, u + 1), len);
        if (limitGiven && limit < kNoLimit) {
            if (end >= limit) {
                end = limit;
                limit = kNoLimit;
            } else if (hadOld && oldEnd > u && oldEnd < limit) {
                end = oldEnd;
            }
        }
        rec.length = WORD(end - u);
        // Alignment.
        int x = lineX;
        if ((m_flags & PARA_CENTRED) || (flags & TF_CENTRED)) {
            x = h + (B - lineEndX) / 2;
        } else if (flags & TF_PUSH_LEFT) {
            const int width = lineEndX - lineX;
            x = width > B - anchor ? B - width : anchor;
        }
        x = std::max(x, 0);
        rec.x = x;
        lastEnd = lineEndX + (x - lineX);
        u = end;
        firstTextLine = false;
    } while (u < len);

    if (count < m_lineCount)
        m_lineCount = count;
    if (m_lineCapacity > count + 2)
        ReserveLines(count);
    return lastEnd;
}

// ---- line queries

WORD GetLineMarkBits(const PARA_LINE* line)
{
    if (!line || (line->flags & LINE_GAP_MARK))
        return 0;
    return WORD(line->flags & (LINE_REVISED | LINE_MANUAL_MARK));
}

PARA_LINE* CParagraph::GetLinePointer(int n)
{
    if (n < 0) {
        TraceStep("GetLinePointer ERR2");
        return nullptr;
    }
    if (n >= m_lineCapacity)
        ReserveLines(n + 1);
    if (n >= m_lineCount) {
        TraceStep("GetLinePointer ERR1");
        return nullptr;
    }
    return &m_lines[n];
}

int CParagraph::GetLineOfChar(int offset, bool atEnd) const
{
    if (offset <= 0 && !atEnd)
        return 0;
    int found = 0;
    for (int i = 1; i < m_lineCount; i++) {
        const int start = m_lines[i].start;
        if (atEnd ? start < offset : start <= offset)
            found = i;
        else if (m_lines[i].length)
            break;
    }
    return found;
}

const PARA_LINE* CParagraph::GetLineAtOrBefore(int offset) const
{
    const PARA_LINE* found = nullptr;
    for (int i = 0; i < m_lineCount; i++)
        if (m_lines[i].start <= offset)
            found = &m_lines[i];
    return found;
}

int CParagraph::GetLeadingBlankLines() const
{
    int n = 0;
    while (n < m_lineCount && m_lines[n].length == 0)
        n++;
    return n;
}

int CParagraph::GetGapLineIndex() const
{
    const int blanks = GetLeadingBlankLines();
    return blanks > 0 ? blanks / 2 : -1;
}

PARA_LINE* CParagraph::GetGapLine() const
{
    const int i = GetGapLineIndex();
    return i >= 0 ? &m_lines[i] : nullptr;
}

void CParagraph::MarkGapLine()
{
    if (PARA_LINE* l = GetGapLine())
        l->flags |= LINE_REVISED;
}

void CParagraph::UnmarkGapLine()
{
    if (PARA_LINE* l = GetGapLine())
        l->flags &= WORD(~LINE_REVISED);
}

bool CParagraph::HasLineEndingAt(int offset) const
{
    for (int i = 0; i < m_lineCount; i++)
        if (m_lines[i].start + m_lines[i].length == offset)
            return true;
    return false;
}

bool CParagraph::HasLineFlag(WORD bits) const
{
    for (int i = 0; i < m_lineCount; i++)
        if (m_lines[i].flags & bits)
            return true;
    return false;
}

int CParagraph::GetFirstLineWithFlag8() const
{
    for (int i = 0; i < m_lineCount; i++)
        if (m_lines[i].flags & LINE_FORCED_BREAK)
            return i;
    return -1;
}

bool CParagraph::IsFirstFlag8LineAt(int line) const
{
    const CParagraph* p = this;
    while (p && p->m_type != PT_SENTINEL && line >= p->m_lineCount) {
        line -= p->m_lineCount;
        p = p->m_next;
    }
    return p && p->m_type != PT_SENTINEL && line >= 0 && p->GetFirstLineWithFlag8() == line;
}

void CParagraph::MarkFirstTextLine()
{
    for (int i = 0; i < m_lineCount; i++)
        if (m_lines[i].length) {
            m_lines[i].flags |= LINE_REVISED;
            return;
        }
}

void CParagraph::NormalizeLineMarks()
{
    for (int i = 0; i < m_lineCount; i++) {
        PARA_LINE& l = m_lines[i];
        if (l.flags & LINE_REVISED)
            l.flags &= WORD(~LINE_MANUAL_MARK);
        else
            l.flags &= WORD(~LINE_GAP_MARK);
    }
}

void CParagraph::CountLines(int lastIndex, int& lines, int& markedLines) const
{
    lines = markedLines = 0;
    const int last = lastIndex < 0 ? m_lineCount - 1 : std::min(lastIndex, m_lineCount - 1);
    for (int i = 0; i <= last; i++) {
        if (!m_lines[i].length)
            continue;
        lines++;
        if (GetLineMarkBits(&m_lines[i]))
            markedLines++;
    }
}

bool CParagraph::HasMarkedLine() const
{
    for (int i = 0; i < m_lineCount; i++)
        if (m_lines[i].length && GetLineMarkBits(&m_lines[i]))
            return true;
    return false;
}

WORD CParagraph::GetMarkBitsAt(int offset) const { return GetLineMarkBits(GetLineAtOrBefore(offset)); }

int CParagraph::FindSentenceStart(int line) const
{
    const PARA_LINE* l = GetLineRecord(line);
    if (!l || !m_text)
        return 0;
    const int start = l->start;
    const int end = std::min(int(l->start + l->length), int(m_textLen));
    // A blank after closing quotes or brackets after a run of sentence ends after a
    // letter, digit or quote: answers where the sentence after it starts, else 0.
    auto startAfter = [&](int i) {
        int k = i - 1;
        while (k >= start && (IsCharClass(m_text[k], CC_CLOSE) ||
                               (IsCharClass(m_text[k], CC_DQUOTE | CC_SQUOTE) && IsClosingQuote(k))))
            k--;
        const int runEnd = k;
        while (k >= start && IsCharClass(m_text[k], CC_SENTENCE_END) && !(m_text[k] == '.' && IsAbbreviationEnd(k)))
            k--;
        if (k == runEnd || k < start)
            return 0;
        if (!IsCharClass(m_text[k], CC_ALNUM | CC_DQUOTE | CC_SQUOTE))
            return 0;
        int result = i + 1;
        while (result > start && BYTE(m_text[result - 1]) >= 1 && BYTE(m_text[result - 1]) <= 3)
            result--;
        if (result == 0 || m_text[result - 1] != ' ')
            return 0;
        return result;
    };
    // Only blanks after the line's first character are looked at, and most follow a letter:
    // only a closer, quote or sentence end before one can start the run.
    auto startAtBlank = [&](int i) {
        return i != start && IsCharClass(m_text[i - 1], CC_CLOSE | CC_DQUOTE | CC_SQUOTE | CC_SENTENCE_END)
                   ? startAfter(i)
                   : 0;
    };
    // From the end of the line back; a line break ends the search.
    if (m_textLen < 16) {
        for (int i = end - 1; i >= start; i--) {
            if (BYTE(m_text[i]) == kLineBreak)
                return i + 1;
            if (m_text[i] == ' ')
                if (const int at = startAtBlank(i))
                    return at;
        }
        return 0;
    }
    const BYTE* bytes = reinterpret_cast<const BYTE*>(m_text);
    for (int hi = end; hi > start;) {
        const int lo = std::max(start, hi - 64);
        const RUN_MASKS m = ScanRun<SCAN_SENTENCES>(bytes, m_textLen, lo, hi - lo);
        for (uint64_t marks = (m.blanks | m.lineBreaks) & BitsUpTo(hi - lo - 1); marks;) {
            const int b = 63 - std::countl_zero(marks);
            marks &= ~(uint64_t(1) << b);
            const int i = lo + b;
            if (BYTE(m_text[i]) == kLineBreak)
                return i + 1;
            if (const int at = startAtBlank(i))
                return at;
        }
        hi = lo;
    }
    return 0;
}
