// The word-wrap of a paragraph into its line table, and the line queries.
#include "content/CParagraph.h"

#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "content/PARA_FORMAT.h"
#include "platform/base/CharClass.h"

#include <algorithm>
#include <vector>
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

// Inlined, so that a layout pays only the check that the tables are made.
[[gnu::always_inline]] inline const LAYOUT_TABLES& LayoutTables()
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

// ---- the word-wrap
//
// A paragraph is laid out line by line. Each line takes words while they fit: first the
// plain ones in bulk (by the fixed-pitch search, or measured a run of characters at a
// time), then one word under every rule (codes, brackets, hyphens, blanks), which either
// fits, may hang past the margin by the fudge allowance, or goes to the next line.

namespace {

// The rules a line is laid out by: its paragraph slot's, or, from a bracket that opens a
// dialogue line on, the parenthetical slot's.
struct LINE_RULES {
    int left;            // where the line's text starts
    int margin;          // what the line's words must stay within (kNeverWrap: no wrap)
    int flags;           // TF_* of the slot
    const BYTE* caseMap; // characters are measured as themselves or as capitals
};

// The paragraph as every line reads it. The layout mode (CParagraph::LAYOUT_*) and the
// pitch (the width of every measured character, or 0 to measure each) are passed on as
// they came, so that callers with constant ones get a layout of their own.
struct LAYOUT_INPUT {
    const char* text;
    const BYTE* bytes;
    int len;
    bool closed;          // it ends in its closing blank, which stops every run of characters
    bool dialogueRule;    // brackets open and close parentheticals
    const BYTE* kind;     // K_* of each byte under that rule
    const LAYOUT_TABLES* tables;
    const int* regular;
    const int* bold;
    int fudge;            // room past the margin a word may take (0 or below: none)
    int parenWidth;
    int xWidth;
    // What the rules of the paragraph's slot and of its parenthetical slot are made of;
    // they are made when a line needs them, so that few values stay live in the loops.
    const PARA_FORMAT* formats;
    const int* left;
    const int* right;
    int slot;
    int typeFlags;        // the paragraph type's TF_* (the slot's own rules take them)
    int parenSlot;
    bool omitted;         // an omitted scene never wraps
};

// What the fixed-pitch search keeps from line to line.
struct PITCH_SCAN {
    int span = -1;        // the span the room was worked out for
    int room = 0;         // the characters that fit it, at most 63
    int base = -1;        // where the last scanned bytes start
    uint64_t ends = 0;    // where among them a run of plain characters ends
};

// What carries from one line to the next.
struct LAYOUT_RUN {
    LINE_RULES rules;     // in force
    const int* widths;    // the widths of the attributes in force (codes 2 and 5 switch them)
    bool backToOwn;       // a closing bracket ended the last line: the own rules come back
    PITCH_SCAN scan;
};

// The line being filled.
struct LINE_FILL {
    int start;            // its first character
    int pos;              // the next character to take
    int x;                // where that character would go
    int lineX;            // where the line's text starts
    int textEndX;         // the end of the text taken, trailing blanks left out
    int end;              // where the line ends with what fits so far
    int words;            // words taken; only whether more than one matters
    bool visibleSeen;     // a character that prints was taken
};

// How a word under every rule ended.
enum WORD_END {
    WORD_AT_BREAK,         // at a blank or hyphen, or at the end of the text
    WORD_ENDS_LINE,        // the line ends after it: a line break, a closing bracket
    WORD_BEFORE_PAREN,     // an opening bracket after text: the line ends before it
};

// The state is filled in place, never returned: the compiler keeps such locals in
// registers, and the layout stays small enough to be inlined into its callers.
[[gnu::always_inline]] inline void SetRules(LINE_RULES& rules, const LAYOUT_INPUT& in, int slot, int flags)
{
    rules.left = in.left[slot];
    rules.margin = in.omitted ? kNeverWrap : in.right[slot];
    rules.flags = flags;
    rules.caseMap = (flags & TF_CAPS) ? in.tables->upper : in.tables->identity;
}

[[gnu::always_inline]] inline void SetOwnRules(LINE_RULES& rules, const LAYOUT_INPUT& in)
{
    SetRules(rules, in, in.slot, in.typeFlags);
}

[[gnu::always_inline]] inline void BeginLine(const LAYOUT_INPUT& in, const LINE_RULES& rules, int start,
                                             bool firstTextLine, int& firstLineStart, LINE_FILL& f)
{
    f.start = f.pos = f.end = start;
    f.lineX = f.x = rules.left;
    if ((rules.flags & TF_PARENS) && firstTextLine)
        f.x += in.parenWidth;
    if (firstLineStart) {
        f.lineX = f.x = firstLineStart;
        firstLineStart = 0;
    }
    f.textEndX = f.x;
    f.words = 0;
    f.visibleSeen = false;
}

// With a fixed pitch the words that fit are found from where the blanks are, 64 bytes at
// a time, without measuring a character. Only words the measuring would take are taken,
// so the lines are the same, and what the search leaves goes on to the word rules. It
// reads 16 bytes at a time, so a text shorter than that is measured. Answers whether it
// searched.
[[gnu::always_inline]] inline bool TakeWordsByPitch(const LAYOUT_INPUT& in, int mode, int pitch,
                                                    const LINE_RULES& rules, PITCH_SCAN& scan, LINE_FILL& f)
{
    bool searched = false;
    while (in.closed && pitch > 0 && in.len >= 16 && f.pos < in.len && f.x <= rules.margin) {
        searched = true;
        if (rules.margin - f.x != scan.span) {
            scan.span = rules.margin - f.x;
            scan.room = std::min(scan.span / pitch, 63);
        }
        const int room = scan.room;
        // The whole 64 bytes are looked at: they show where the word at the margin ends.
        const int scanned = std::min(64, in.len - f.pos);
        const RUN_MASKS m = in.dialogueRule ? ScanRun<SCAN_WORDS_BRACKETS>(in.bytes, in.len, f.pos, scanned)
                                            : ScanRun<SCAN_WORDS>(in.bytes, in.len, f.pos, scanned);
        const uint64_t seen = BitsUpTo(scanned - 1);
        const uint64_t stops = m.stops | ~seen;
        scan.base = f.pos;
        scan.ends = m.blanks | stops;
        const uint64_t firstStop = stops & -stops; // 0 when none in 64 bytes
        const uint64_t usable = firstStop ? firstStop - 1 : ~uint64_t(0);
        const uint64_t blanks = m.blanks & usable;
        const uint64_t solid = ~m.blanks & usable;
        if (!(solid & 1))
            break; // starts with a blank or a stop: for the word rules
        // A word ends where its blanks start; its blanks end at the next character or at
        // a stop seen in the text.
        const uint64_t wordEnds = blanks & (solid << 1);
        const uint64_t runEnds = (solid | (firstStop & seen)) & (blanks << 1);
        int wordEnd = -1, runEnd = -1; // of the last word taken, from pos
        if (mode == CParagraph::LAYOUT_SCREEN) {
            // A word with its blanks must fit.
            if (const uint64_t fitting = runEnds & BitsUpTo(room)) {
                runEnd = 63 - std::countl_zero(fitting);
                wordEnd = 63 - std::countl_zero(wordEnds & BitsUpTo(runEnd - 1));
            }
        } else {
            // The word must fit; its blanks need not, but where they end must be seen.
            for (uint64_t fitting = wordEnds & BitsUpTo(room); fitting && runEnd < 0;) {
                wordEnd = 63 - std::countl_zero(fitting);
                if (const uint64_t after = runEnds & ~BitsUpTo(wordEnd))
                    runEnd = std::countr_zero(after);
                else
                    fitting &= ~(uint64_t(1) << wordEnd);
            }
        }
        if (runEnd < 0)
            break;
        const uint64_t counted = wordEnds & BitsUpTo(wordEnd);
        f.words += (counted & (counted - 1)) ? 2 : 1;
        f.visibleSeen = true;
        f.textEndX = f.x + wordEnd * pitch;
        f.x += runEnd * pitch;
        f.end = f.pos = f.pos + runEnd;
        if (room < 63)
            break;
    }
    return searched;
}

// Most words are plain characters and blanks that fit: they are taken here, measured a
// run at a time. A word that ends in anything else, ends the text or passes the margin
// is left to the word rules.
[[gnu::always_inline]] inline void TakeWordsMeasured(const LAYOUT_INPUT& in, int mode, const LINE_RULES& rules,
                                                     const int* widths, LINE_FILL& f)
{
    const int blankWidth = widths[BYTE(' ')];
    const bool mapped = rules.caseMap != in.tables->identity;
    for (;;) {
        const BYTE* s = in.bytes + f.pos;
        int x = f.x;
        if (mapped) {
            for (; in.kind[*s] == K_CHAR; s++)
                x += widths[rules.caseMap[*s]];
        } else {
            for (; in.kind[*s] == K_CHAR; s++)
                x += widths[*s];
        }
        int next = int(s - in.bytes);
        if (*s != ' ' || next == f.pos)
            break;
        const int wordEndX = x;
        do {
            x += blankWidth;
            next++;
        } while (next < in.len && in.text[next] == ' ');
        if (next >= in.len || (mode == CParagraph::LAYOUT_SCREEN ? x : wordEndX) > rules.margin)
            break;
        f.words++;
        f.visibleSeen = true;
        f.textEndX = wordEndX;
        f.end = f.pos = next;
        f.x = x;
    }
}

// A run of plain characters from pos; the closing blank ends it.
[[gnu::always_inline]] inline void TakeCharacterRun(const LAYOUT_INPUT& in, int pitch, const LAYOUT_RUN& run,
                                                    LINE_FILL& f)
{
    const BYTE* kind = in.kind;
    const int* widths = run.widths;
    const BYTE* caseMap = run.rules.caseMap;
    int pos = f.pos;
    BYTE ch = in.bytes[pos];
    if (in.closed && pitch > 0) {
        // The last scan shows where the run may end; the bytes before that are all plain.
        const int from = pos;
        const int seenAt = pos - run.scan.base;
        if (run.scan.base >= 0 && seenAt >= 0 && seenAt < 64)
            if (const uint64_t ahead = run.scan.ends >> seenAt)
                pos += std::countr_zero(ahead);
        for (ch = in.bytes[pos]; kind[ch] == K_CHAR; ch = in.bytes[++pos]) {
        }
        f.x += (pos - from) * pitch;
    } else if (in.closed && caseMap == in.tables->identity) {
        do {
            f.x += widths[ch];
            ch = in.bytes[++pos];
        } while (kind[ch] == K_CHAR);
    } else if (in.closed) {
        do {
            f.x += widths[caseMap[ch]];
            ch = in.bytes[++pos];
        } while (kind[ch] == K_CHAR);
    } else {
        do {
            f.x += widths[caseMap[ch]];
            if (++pos == in.len)
                break;
            ch = in.bytes[pos];
        } while (kind[ch] == K_CHAR);
    }
    f.pos = pos;
    f.visibleSeen = true;
}

// The word from pos up to a blank or hyphen, under every rule: codes 2 and 5 switch the
// widths, a line break inside the line ends it after the break; under the dialogue rule
// an opening bracket starts a parenthetical, whose rules hold from there (after text it
// ends the line before it), and a closing bracket ends the line after the character that
// follows it.
[[gnu::always_inline]] inline WORD_END TakeWord(const LAYOUT_INPUT& in, int pitch, LAYOUT_RUN& run, LINE_FILL& f)
{
    while (f.pos < in.len) {
        const BYTE ch = in.bytes[f.pos];
        const BYTE k = in.kind[ch];
        if (k == K_CHAR) {
            TakeCharacterRun(in, pitch, run, f);
            continue;
        }
        if (k == K_BREAK)
            return WORD_AT_BREAK;
        if (k == K_CODE) {
            if (ch == 2)
                run.widths = in.bold;
            else if (ch == 5)
                run.widths = in.regular;
            f.pos++;
            if (ch == kLineBreak && f.pos - 1 != f.start)
                return WORD_ENDS_LINE;
            continue;
        }
        if (k == K_OPEN) {
            if (f.visibleSeen)
                return WORD_BEFORE_PAREN;
            SetRules(run.rules, in, in.parenSlot, in.formats[in.parenSlot].flags);
            f.lineX = f.x = run.rules.left;
            f.x += run.widths[run.rules.caseMap[ch]];
            f.visibleSeen = true;
            f.pos++;
            continue;
        }
        // K_CLOSE
        f.x += run.widths[run.rules.caseMap[ch]];
        f.visibleSeen = true;
        f.pos++;
        if (f.pos < in.len) {
            const BYTE next = in.bytes[f.pos];
            if (in.kind[next] != K_CODE)
                f.x += run.widths[run.rules.caseMap[next]];
            f.pos++;
        }
        run.backToOwn = true;
        return WORD_ENDS_LINE;
    }
    return WORD_AT_BREAK;
}

// After a word that ended at a break: hyphens stay with a word that ends in a letter or
// digit, or with nothing, and then its blanks follow. Answers where the blanks start.
[[gnu::always_inline]] inline int TakeHyphensAndBlanks(const LAYOUT_INPUT& in, const int* widths, int wordStart,
                                                       LINE_FILL& f, int& wordEndX)
{
    if (f.pos < in.len && in.text[f.pos] == '-' && (f.pos == wordStart || IsCharClass(in.text[f.pos - 1], CC_ALNUM))) {
        while (f.pos < in.len && in.text[f.pos] == '-') {
            f.x += widths[BYTE('-')];
            f.pos++;
        }
        f.visibleSeen = true;
        wordEndX = f.x;
    }
    const int blanksFrom = f.pos;
    while (f.pos < in.len && in.text[f.pos] == ' ') {
        f.x += widths[BYTE(' ')];
        f.pos++;
    }
    return blanksFrom;
}

// How far past the margin a word may reach while the fudge is on: a fifth of the room it
// started in, or at the end of the paragraph two x widths; one x width more after the end
// of a sentence or clause; never more than the fudge.
[[gnu::always_inline]] inline int OverrunAllowance(const LAYOUT_INPUT& in, const LINE_RULES& rules, int wordStart, int wordX, int blanksFrom,
                     int pos, bool atEnd)
{
    int allowance = !atEnd ? (rules.margin - wordX) / 5 : 2 * in.xWidth;
    // Back over the word's trailing blanks (a word of blanks alone keeps its first).
    int last = blanksFrom > wordStart ? blanksFrom - 1 : pos - 1;
    while (last > wordStart && in.text[last] == ' ')
        last--;
    if (IsCharClass(in.text[last], CC_SENTENCE_END | CC_CLAUSE))
        allowance += in.xWidth;
    return allowance < in.fudge ? allowance : in.fudge;
}

// Fills the line with the words that fit.
[[gnu::always_inline]] inline void FillLine(const LAYOUT_INPUT& in, int mode, int pitch, LAYOUT_RUN& run,
                                            LINE_FILL& f)
{
    for (;;) {
        const bool searched = TakeWordsByPitch(in, mode, pitch, run.rules, run.scan, f);
        if (in.closed && !searched)
            TakeWordsMeasured(in, mode, run.rules, run.widths, f);

        const int wordStart = f.pos;
        const int wordX = f.x;
        const int* wordWidths = run.widths;
        const WORD_END how = TakeWord(in, pitch, run, f);
        int wordEndX = f.x;
        int blanksFrom = f.pos;
        if (how == WORD_AT_BREAK)
            blanksFrom = TakeHyphensAndBlanks(in, run.widths, wordStart, f, wordEndX);

        const bool atEnd = f.pos >= in.len;
        const bool empty = f.pos == wordStart;
        if (!empty)
            f.words++;
        int reach = mode == CParagraph::LAYOUT_SCREEN ? f.x : wordEndX;
        if (mode != CParagraph::LAYOUT_SCREEN && (run.rules.flags & TF_PARENS) && atEnd)
            reach += in.parenWidth;
        if (reach > run.rules.margin && f.words > 1) {
            const int allowance =
                in.fudge > 0 ? OverrunAllowance(in, run.rules, wordStart, wordX, blanksFrom, f.pos, atEnd) : 0;
            if (reach > run.rules.margin + allowance) {
                // The word goes to the next line.
                f.end = wordStart;
                f.x = wordX;
                run.widths = wordWidths;
                run.backToOwn = false;
                return;
            }
        }
        f.textEndX = wordEndX;
        f.end = f.pos;
        if (atEnd || how != WORD_AT_BREAK || reach > run.rules.margin)
            return;
        if (empty)
            return; // nothing measurable left on this line
    }
}

// Where the line's text goes: centred, pushed left (right-aligned against the margin
// when it does not fit beside the anchor) or from its start; never left of 0.
[[gnu::always_inline]] inline int AlignLine(const LINE_RULES& rules, const LINE_FILL& f, bool centred, int anchor)
{
    int x = f.lineX;
    if (centred || (rules.flags & TF_CENTRED)) {
        x = rules.left + (rules.margin - f.textEndX) / 2;
    } else if (rules.flags & TF_PUSH_LEFT) {
        const int width = f.textEndX - f.lineX;
        x = width > rules.margin - anchor ? rules.margin - width : anchor;
    }
    return std::max(x, 0);
}

} // namespace

int CParagraph::LayoutLines(const PARA_FORMAT* formats, const int* left, const int* right, const int* regular,
                            const int* bold, int mode, bool parensInside, int firstLineStart, int limit, int pitch)
{
    // Hand-made marks and forced breaks belong to the text, not to a line index: each is
    // kept by its character and put back on the line that holds it after the new layout
    // (the screen and the page break lines differently); the characters stay the same
    // through every layout.
    std::vector<HAND_MARK> kept;
    for (int i = 0; i < m_lineCount; i++) {
        const PARA_LINE& l = m_lines[i];
        if (!(l.flags & LINE_HAND_MADE) || HasSharedMarks(i))
            continue;
        // A blank line is kept as the first line (-1) or the gap line (-2).
        int position = HandMarkAnchor(l);
        if (!l.length)
            position = i == GetGapLineIndex() ? -2 : -1;
        kept.push_back({position, WORD(l.flags & LINE_HAND_MADE)});
    }
    if (m_sharedMarks) {
        kept.insert(kept.end(), m_sharedMarks->begin(), m_sharedMarks->end());
        m_sharedMarks.reset();
    }
    const int result = LayoutLinesKeepingFlags(formats, left, right, regular, bold, mode, parensInside, firstLineStart,
                                               limit, pitch);
    if (kept.empty())
        return result;
    for (int i = 0; i < m_lineCount; i++) {
        m_lines[i].flags &= WORD(~LINE_HAND_MADE);
        m_lines[i].anchor = 0;
    }
    for (const HAND_MARK& k : kept) {
        // A blank first line keeps its own flags; a text line gets the line now holding
        // its character.
        int line = 0;
        if (k.position == -2)
            line = std::max(GetGapLineIndex(), 0);
        else if (k.position >= 0)
            line = GetLineOfHandMark(k.position);
        if (line >= m_lineCount)
            continue;
        if (k.position > 0 && m_lines[line].length)
            AddHandMark(line, k.position, k.bits);
        else
            m_lines[line].flags |= k.bits;
    }
    return result;
}

int CParagraph::GetLineOfHandMark(int position) const
{
    int line = GetLineOfChar(position);
    while (line < m_lineCount - 1 && !m_lines[line].length)
        line++;
    return line;
}

bool CParagraph::HasSharedMarks(int line) const
{
    if (m_sharedMarks)
        for (const HAND_MARK& m : *m_sharedMarks)
            if (GetLineOfHandMark(m.position) == line)
                return true;
    return false;
}

void CParagraph::AddHandMark(int line, int position, WORD bits)
{
    PARA_LINE* l = line >= 0 && line < m_lineCount ? &m_lines[line] : nullptr;
    if (!l || !bits)
        return;
    if (!l->length) {
        l->flags |= bits;
        return;
    }
    // A character the text lost since (a deletion) gives way to the middle of the line
    // the flags landed on, so that every mark's character is on its line.
    if (position < l->start || position >= l->start + l->length)
        position = HandMarkAnchor(PARA_LINE{l->start, l->length, 0, 0, 0, 0});
    const WORD had = WORD(l->flags & LINE_HAND_MADE);
    l->flags |= bits;
    if (!had) {
        l->anchor = WORD(position);
        return;
    }
    const bool shared = HasSharedMarks(line);
    if (!shared && HandMarkAnchor(*l) == position)
        return;
    // Two marks on one line: both are kept as shared marks of the paragraph, each with
    // its own character and bits, so that a layout that gives them lines of their own
    // again finds both.
    if (!m_sharedMarks)
        m_sharedMarks = std::make_unique<std::vector<HAND_MARK>>();
    if (!shared)
        m_sharedMarks->push_back({HandMarkAnchor(*l), had});
    for (HAND_MARK& m : *m_sharedMarks)
        if (m.position == position) {
            m.bits |= bits;
            return;
        }
    m_sharedMarks->push_back({position, bits});
}

void CParagraph::DropEmptySharedMarks()
{
    if (!m_sharedMarks)
        return;
    auto& shared = *m_sharedMarks;
    shared.erase(std::remove_if(shared.begin(), shared.end(), [](const HAND_MARK& m) { return m.bits == 0; }),
                 shared.end());
    if (shared.empty())
        m_sharedMarks.reset();
}

void CParagraph::HandMarksChangedOnLine(int line)
{
    PARA_LINE* l = line >= 0 && line < m_lineCount ? &m_lines[line] : nullptr;
    if (!l)
        return;
    const WORD bits = WORD(l->flags & LINE_HAND_MADE);
    if (HasSharedMarks(line)) {
        // The marks on the line keep what it still has; what it gained goes to the first.
        HAND_MARK* first = nullptr;
        WORD carried = 0;
        for (HAND_MARK& m : *m_sharedMarks)
            if (GetLineOfHandMark(m.position) == line) {
                m.bits &= bits;
                carried |= m.bits;
                if (!first && m.bits)
                    first = &m;
            }
        if (first)
            first->bits |= WORD(bits & ~carried);
        DropEmptySharedMarks();
        if (first)
            return;
        if (bits) {
            l->anchor = WORD(HandMarkAnchor(PARA_LINE{l->start, l->length, 0, 0, 0, 0}));
            return;
        }
    }
    if (!bits)
        l->anchor = 0;
    else if (!l->anchor && l->length)
        l->anchor = WORD(HandMarkAnchor(*l));
}

void CParagraph::ClearHandMarks(WORD bits)
{
    if (m_sharedMarks) {
        for (HAND_MARK& m : *m_sharedMarks)
            m.bits &= WORD(~bits);
        DropEmptySharedMarks();
    }
    for (int i = 0; i < m_lineCount; i++) {
        m_lines[i].flags &= WORD(~bits);
        if (!(m_lines[i].flags & LINE_HAND_MADE))
            m_lines[i].anchor = 0;
    }
}

std::vector<CParagraph::HAND_MARK> CParagraph::GetHandMarks(WORD bits) const
{
    std::vector<HAND_MARK> marks;
    for (int i = 0; i < m_lineCount; i++)
        if (const WORD b = WORD(m_lines[i].flags & bits); b && !HasSharedMarks(i))
            marks.push_back({HandMarkAnchor(m_lines[i]), b});
    if (m_sharedMarks)
        for (const HAND_MARK& m : *m_sharedMarks)
            if (const WORD b = WORD(m.bits & bits))
                marks.push_back({m.position, b});
    std::stable_sort(marks.begin(), marks.end(),
                     [](const HAND_MARK& a, const HAND_MARK& b) { return a.position < b.position; });
    return marks;
}

int CParagraph::LayoutLinesKeepingFlags(const PARA_FORMAT* formats, const int* leftIn, const int* right,
                                        const int* regular, const int* bold, int mode, bool parensInside,
                                        int firstLineStart, int limit, int pitch)
{
    const bool limitGiven = limit != 0;
    if (!limitGiven)
        limit = kNoLimit;
    const int type = m_type < FORMAT_SLOTS ? int(m_type) : int(PT_ACTION);
    // The isolated first word raises the type's left margin for this layout only.
    const int* left = leftIn;
    int isolated[MARGIN_SLOTS];
    if ((m_flags2 & PARA2_ISOLATE_WORD) && firstLineStart == 0) {
        std::memcpy(isolated, leftIn, sizeof(isolated));
        firstLineStart = isolated[type];
        isolated[type] += std::min(GetFirstWordWidth(regular, bold), (right[type] - isolated[type]) / 2);
        left = isolated;
    }

    const int typeFlags = formats[type].flags;
    const bool omitted = type == PT_SCENE && IsOmitted();
    int blankBefore = formats[type].blankBefore;
    if (omitted && (mode == LAYOUT_SCREEN || (mode == LAYOUT_PAGE_ON_SCREEN && m_next && m_next->IsOmitted())))
        blankBefore = 0;
    else if (HasSceneRecord() && !omitted && mode == LAYOUT_SCREEN)
        blankBefore = std::max(blankBefore, 1);

    // Dual dialogue lays its cue and dialogue out in the column's slots.
    int slot = type, parenSlot = FMT_PAREN;
    if (m_flags & PARA_DUAL_LEFT) {
        slot = type == PT_DIALOGUE ? FMT_DUAL_LEFT : type == PT_CUE ? FMT_CUE_LEFT : type;
        parenSlot = FMT_PAREN_LEFT;
    } else if (m_flags & PARA_DUAL_RIGHT) {
        slot = type == PT_DIALOGUE ? FMT_DUAL_RIGHT : type == PT_CUE ? FMT_CUE_RIGHT : type;
        parenSlot = FMT_PAREN_RIGHT;
    }

    const LAYOUT_TABLES& tables = LayoutTables();
    LAYOUT_INPUT in;
    in.text = m_text ? m_text : " ";
    in.bytes = reinterpret_cast<const BYTE*>(in.text);
    in.len = m_text ? m_textLen : 1;
    in.closed = in.len > 0 && in.text[in.len - 1] == ' ';
    in.dialogueRule = type == PT_DIALOGUE && !parensInside;
    in.kind = in.dialogueRule ? tables.dialogueKind : tables.kind;
    in.tables = &tables;
    in.regular = regular;
    in.bold = bold;
    in.fudge = 0;
    if (mode != LAYOUT_SCREEN && !(m_flags & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT | PARA_SCENE_RECORD)) &&
        (g_Settings.FudgeR || limitGiven))
        in.fudge = right[18] - right[slot] - kFudgeReserve;
    in.parenWidth = regular[BYTE('(')];
    in.xWidth = regular[BYTE('x')];
    in.formats = formats;
    in.left = left;
    in.right = right;
    in.slot = slot;
    in.typeFlags = typeFlags;
    in.parenSlot = parenSlot;
    in.omitted = omitted;
    const int anchor = (typeFlags & TF_PUSH_LEFT) ? formats[type].pushLeftAnchor : 0;
    const bool centred = (m_flags & PARA_CENTRED) != 0;

    const int oldCount = m_lineCount;
    int count = 0;
    auto lineRecord = [&](int i) -> PARA_LINE& {
        if (i >= m_lineCount)
            SetLineCount(i + 1);
        return m_lines[i];
    };
    // Blank lines before the paragraph are records of length 0 at the top of its table.
    for (; count < blankBefore; count++) {
        PARA_LINE& l = lineRecord(count);
        l.start = 0;
        l.length = 0;
        l.x = left[FMT_SCENE];
    }

    LAYOUT_RUN run;
    SetOwnRules(run.rules, in);
    run.widths = (typeFlags & TF_BOLD) ? bold : regular;
    run.backToOwn = false;
    bool firstTextLine = true;
    int lastEnd = 0;
    int lineStart = 0;
    do {
        if (run.backToOwn) {
            SetOwnRules(run.rules, in);
            run.backToOwn = false;
        }
        const int line = count++;
        const bool hadOld = line < oldCount;
        const int oldEnd = limitGiven && hadOld ? m_lines[line].start + m_lines[line].length : 0;
        PARA_LINE& rec = lineRecord(line);
        rec.start = WORD(lineStart);
        LINE_FILL f;
        BeginLine(in, run.rules, lineStart, firstTextLine, firstLineStart, f);
        FillLine(in, mode, pitch, run, f);

        // A line takes at least one character.
        int end = f.end;
        if (end <= lineStart)
            end = std::min(std::max(f.pos, lineStart + 1), in.len);
        // Under a character limit the lines keep their old ends before it, and one ends at it.
        if (limitGiven && limit < kNoLimit) {
            if (end >= limit) {
                end = limit;
                limit = kNoLimit;
            } else if (hadOld && oldEnd > lineStart && oldEnd < limit) {
                end = oldEnd;
            }
        }
        rec.length = WORD(end - lineStart);
        const int x = AlignLine(run.rules, f, centred, anchor);
        rec.x = x;
        lastEnd = f.textEndX + (x - f.lineX);
        lineStart = end;
        firstTextLine = false;
    } while (lineStart < in.len);

    if (count < m_lineCount)
        SetLineCountField(count);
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
        HandMarksChangedOnLine(i);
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
