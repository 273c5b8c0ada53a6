// CParagraph: one paragraph of the script, a node of the document's doubly linked
// paragraph list. Its text is code page 1252 bytes with in-text codes (1 underline on,
// 2 bold on, 3 italic on, 4/5/6 the matching offs, 30 a line break, 0xAD a soft hyphen)
// and always ends in one closing blank that belongs to the text length, so an empty
// paragraph has length 1. Texts and line tables come from the block pools.
//
// Length limits: a text set from a string is cut at MaxSetTextLength characters; a
// character insert is refused above MaxInsertLength; typing is refused from
// MaxTypingLength on; a length of DamagedLength or more is damage.
#pragma once

#include "content/PARA_LINE.h"
#include "platform/base/Collections.h"

#include <cstdint>
#include <memory>
#include <vector>

class CArchive;
struct PARA_FORMAT;

// Paragraph types.
enum : BYTE {
    PT_ACTION = 0,
    PT_DIALOGUE = 1,
    PT_TRANS_IN = 2,
    PT_TRANS_OUT = 3,
    PT_SCENE = 4,
    PT_ACT = 6,
    PT_SEQUENCE = 7,
    PT_CUSTOM = 9,
    PT_CUE = 10,
    PT_SAME_AS_HEADING = 253, // a command's stand-in for the type of the heading it goes before
    PT_SENTINEL = 254,
};

// First flag byte.
enum : BYTE {
    PARA_BOOKMARK = 0x01,
    PARA_CENTRED = 0x02,
    PARA_IMPORTED = 0x04,
    PARA_DUAL_LEFT = 0x08,
    PARA_DUAL_RIGHT = 0x10,
    PARA_SCENE_RECORD = 0x20,
    PARA_SCENE_LOCKED = 0x40,
};

// Second flag byte.
enum : BYTE {
    PARA2_ISOLATE_WORD = 0x01,
    PARA2_REPAINT = 0x02,
    PARA2_TWIN_EQUAL = 0x04,
    PARA2_CHANGED = 0x08,
    PARA2_HAS_NOTE = 0x10,
    PARA2_REV_MARK1 = 0x20,
    PARA2_REV_MARK2 = 0x40,
};

constexpr int MaxSetTextLength = 16375;
constexpr int MaxInsertLength = 16367;
constexpr int MaxTypingLength = 16368;
constexpr int DamagedLength = 16377;
constexpr int MaxTextStorage = 16384;
// Spelling marks at or above this value are words still waiting for their check.
constexpr DWORD PendingMark = 1000000;

// The scene record of a numbered paragraph.
struct SCENE_RECORD {
    CString number;
    CString extension;      // the part after the number, such as "A"
    BYTE insertionLevel = 0; // 0 in the main sequence, 1 and up between locked numbers
    WORD omitId = 0;        // 0 while the scene is in the script
};

// Counts of CParagraph::GetTextStatistics.
struct TEXT_STATISTICS {
    int wordsOutside = 0;
    int wordsInside = 0;
    int sentences = 0;
};

// The revision-mark bits of a line: none for a null line or one with the gap mark.
WORD GetLineMarkBits(const PARA_LINE* line);

class CParagraph {
public:
    // An empty paragraph without storage (the document's sentinel is one).
    CParagraph();
    // A paragraph of the type with a line table of capacity 2 and the text (SetText).
    CParagraph(const char* text, BYTE type);
    ~CParagraph();
    CParagraph(const CParagraph&) = delete;
    CParagraph& operator=(const CParagraph&) = delete;

    // Makes this paragraph a copy of source's characters from..to (to out of range or
    // before from: the end). Type, bookmark bits, timing and flags are taken over except
    // the scene lock and the repaint and note bits; a scene record becomes a fresh one
    // numbered "?"; the line flags of the lines covering the range are carried over.
    void CopyPart(const CParagraph& source, int from, int to);

    // The boundary flags a detached chain carries on its first paragraph: 1 it begins with
    // a whole paragraph, 2 it ends with one.
    int GetChainFlags() const { return m_chainFlags; }
    void SetChainFlags(int flags) { m_chainFlags = flags; }

    // ---- list links (the first paragraph's previous link is the document's sentinel)
    void InsertAfter(CParagraph* para);
    void InsertBefore(CParagraph* para);
    // Joins the neighbours; this paragraph's own links stay as they were.
    void Unlink();
    CParagraph* GetNext() const { return m_next; }
    CParagraph* GetPrev() const { return m_prev; }
    void SetNext(CParagraph* p)
    {
        m_next = p;
        LinksChanged();
    }
    void SetPrev(CParagraph* p)
    {
        m_prev = p;
        LinksChanged();
    }
    // Changes with every link change of any paragraph, so index caches know when to go.
    static unsigned GetLinkGeneration() { return s_linkGeneration; }
    // Changes with every link change, every line-count change and every freed paragraph:
    // while it stands, every paragraph keeps its place, its line base (the laid-out lines
    // of the paragraphs before it) and its index. Never 0.
    static uint64_t GetOrderStamp() { return s_orderStamp; }
    // The line base and index kept for this paragraph (KeepPlace); false when they were
    // kept under another order stamp.
    bool GetKeptPlace(int& lineBase, int& index) const
    {
        if (m_placeStamp != s_orderStamp)
            return false;
        lineBase = m_keptLineBase;
        index = m_keptIndex;
        return true;
    }
    void KeepPlace(int lineBase, int index) const
    {
        m_keptLineBase = lineBase;
        m_keptIndex = index;
        m_placeStamp = s_orderStamp;
    }
    // Walks the next links; reports 100 (a next that does not point back) or 200 (the walk
    // returns to its start) through the corruption report. True when nothing was found.
    bool IsValidList() const;
    bool IsLoadable() const { return m_type <= 10 && m_text; }

    // ---- fields
    BYTE GetType() const { return m_type; }
    void SetType(BYTE type) { m_type = type; }
    BYTE GetFlags() const { return m_flags; }
    void SetFlags(BYTE flags) { m_flags = flags; }
    BYTE GetFlags2() const { return m_flags2; }
    void SetFlags2(BYTE flags) { m_flags2 = flags; }
    WORD GetBookmarks() const { return m_bookmarks; }
    void SetBookmarks(WORD bits) { m_bookmarks = bits; }
    int GetTiming() const { return m_timing; }
    void SetTiming(int timing) { m_timing = timing; }
    CParagraph* GetTwin() const { return m_twin; }
    void SetTwin(CParagraph* twin) { m_twin = twin; }
    bool IsBookmarked() const { return (m_flags & PARA_BOOKMARK) != 0; }

    // ---- text
    const char* GetText() const { return m_text ? m_text : " "; }
    // Bytes of text, the closing blank included; 0 only without storage.
    int GetLength() const { return m_textLen; }
    // Cuts to MaxSetTextLength, drops carriage returns and line feeds, appends the closing
    // blank and checks the spelling of every word again. Answers the length before line breaks were
    // dropped (after the cut). Length -1: the whole zero-terminated text.
    int SetText(const char* text, int length = -1);
    // Adopts a heap buffer of length + 1 bytes (the byte at length becomes the closing
    // blank) and hands back the old text, zero-terminated, which the caller now owns
    // (free with delete[]).
    char* SwapTextBuffer(char* buffer, int length = -1);
    // False (nothing changed) while the length is above MaxInsertLength. The offset is
    // clamped so that text never goes after the closing blank.
    bool InsertCharAt(int offset, char ch);
    // The closing blank is never removed; answers the removed character (0 for none).
    char RemoveCharAt(int offset);
    // Replaces one character before the closing blank; nothing for other offsets.
    void SetCharAt(int offset, char ch)
    {
        if (offset >= 0 && offset < m_textLen - 1)
            m_text[offset] = ch;
    }
    char GetCharAt(int offset) const { return offset >= 0 && offset < m_textLen ? m_text[offset] : '\0'; }

    // The count characters from start without the codes below 32; empty when the range
    // passes the text length.
    CString GetTextRange(int start, int count) const;
    // Whether a sentence starts at the offset (the walk back passes codes and up to two
    // blanks; only codes and blanks before the offset count as a sentence start).
    bool IsSentenceStart(int offset) const;
    // Text without codes below 32 and without the closing blank, quotes normalised.
    CString GetPlainText() const;
    // The word from an offset, codes below 32 dropped; length -1 runs to the word's end.
    CString GetWordText(int offset, int length = -1) const;

    // ---- scene record
    bool HasSceneRecord() const { return (m_flags & PARA_SCENE_RECORD) != 0; }
    SCENE_RECORD* GetSceneRecord() const { return m_scene.get(); }
    // Creates a record numbered "?" when there is none and answers it; null when one existed.
    SCENE_RECORD* AddSceneRecord();
    void RemoveSceneRecord();
    bool IsOmitted() const { return m_scene && m_scene->omitId != 0; }
    DWORD GetSceneRecordKey() const { return m_scene ? m_scene->omitId : 0; }
    int GetInsertionLevel() const { return m_scene ? m_scene->insertionLevel : 0; }
    CString GetSceneNumber(bool markRevised = false) const;

    // ---- labels (CParagraph_Labels.cpp)
    // style: 0 no scene numbers, 1 in front, 2 behind; markRevised goes to GetSceneNumber;
    // a cue shows its dialogue, else withTiming appends the timing; maxLength 0: no limit.
    CString GetHeadingLabel(int style, bool markRevised, bool withTiming, int maxLength) const;
    // Names the numbered paragraphs of the section from here (up to end, when given):
    // style 0 "12-15", 1 "Scn 12" / "Scns 1, 2 & 3" / "Scns 1 to 4", 2 the same with
    // "Scene(s)" and lists of up to five.
    CString GetSceneRangeText(int style, bool markRevised, const CParagraph* end = nullptr) const;
    // "05 mins", or "05:30" with seconds; quarter minutes with round; "" when not timed.
    CString FormatTiming(bool round, bool withSeconds) const;

    // ---- neighbours
    CParagraph* GetSceneHeader() const;
    const CParagraph* GetCueOfDialogue() const;
    CParagraph* GetCueDialoguePartner() const;
    const CParagraph* GetCueOf() const;
    bool IsBookmarkedPair() const;

    // ---- text queries
    bool IsEmpty() const;
    bool IsUpperCase() const;
    int FindOpenParen(int offset) const;
    // One bracketed part ("(", "[" or "{" to its closing character, one level, not at the
    // very start) whose contents hold a voice-over word of the scene-header lists.
    bool HasBracketedExtension() const;
    // A Scene Header that starts with an interior or exterior word.
    bool HasIntExtPrefix() const;
    // For a Scene Header with a prefix, the blanks that end the prefix; -1 otherwise.
    int GetPrefixSpacing() const;
    CString GetCueName() const;
    bool MatchesCueName(const char* name) const;
    // Answers the number of closed parenthetical parts.
    int GetTextStatistics(TEXT_STATISTICS& stats) const;
    int GetFirstWordWidth(const int* regularWidths, const int* boldWidths) const;
    bool IsWordCharBefore(int offset) const;
    bool IsWordCharAfter(int offset) const;
    bool IsAbbreviationEnd(int offset) const;
    bool IsClosingQuote(int offset) const;
    bool IsOpeningQuote(int offset) const;
    // ---- outline: act 4, sequence 3, scene header 2, another numbered paragraph 1, else 0.
    // A section is the paragraph and the following ones of lower level; a Cue's section
    // also takes the Dialogue after it.
    int GetOutlineLevel() const;
    CParagraph* GetSectionLast();
    // A bookmarked paragraph after this one inside its section.
    bool SectionHasBookmark() const;
    // The colours the outline lists and explorers show the paragraph in (palette-relative):
    // text in the palette entry of its type, background in entry 14 (scene), 13
    // (sequence), 12 (act) or 11; entry 5 behind a paragraph that is locked or equal to
    // its locked twin; an omitted scene grey with entry 0 as text. Answers whether it is
    // an omitted scene.
    bool GetOutlineColors(COLORREF& text, COLORREF& back) const;
    static constexpr COLORREF OmittedGrey = RGB(160, 160, 160);
    // An omitted scene header starts a run of omitted scenes unless the heading before it
    // is an omitted scene header too; any other paragraph counts as a start.
    bool IsOmitRunStart() const;

    // Scene-header segments, read from an offset that moves on: the segment up to the
    // separator run that ends it (a "." right after it stays with it), codes below 32
    // left out; then the separator run after it. Nothing read moves the offset to the
    // end of the text (the closing blank).
    CString GetNextSegment(int& offset) const;
    CString GetSeparatorRun(int& offset) const;
    // Offset just past a match, or -1.
    int FindText(int start, const char* text, int length, bool matchCase, bool forward) const;
    // The longest run of characters (case-blind) the two texts share; 0 unless above
    // minimum. Equal texts answer their length + 19.
    int CommonRunLength(const CParagraph& other, int minimum) const;

    // ---- comparison with the twin in the locked draft (CParagraph_Compare.cpp)
    // marksMode: lines with a manual mark never compare equal, lines with a gap mark
    // are not compared.
    bool IsTwinOf(const CParagraph* other) const { return other && m_twin == other; }
    bool IsPairEqualWith(const CParagraph* other) const { return IsTwinOf(other) && (m_flags2 & PARA2_TWIN_EQUAL); }
    bool SetPairEqual();
    bool ClearPairEqual();
    // The isolate-first-word bit or the centred and dual bits differ.
    bool FormatDiffers(const CParagraph* other) const;
    // Same type and scene-record state (numbers and extensions equal), no manual mark on
    // the gap line.
    bool IsSameKind(const CParagraph* other) const;
    bool IsEqualTo(const CParagraph* other, bool usePairing, bool marksMode) const;
    bool IsPrefixEqualToTwin(const CParagraph* other, int n, bool marksMode) const;
    bool IsSuffixEqualToTwin(const CParagraph* other, int n, bool marksMode) const;
    bool TextEqual(const CParagraph* other, bool marksMode) const;
    bool PrefixEqual(const CParagraph* other, int n, bool marksMode) const;
    bool SuffixEqual(const CParagraph* other, int n, bool marksMode) const;
    bool RangeEqualWithMarks(const CParagraph* other, int from, int otherFrom, int n) const;
    // Called on a locked copy: the runs from it and from the script paragraph agree for
    // four paragraphs, or up to both ends together.
    bool RunMatches(const CParagraph* script, const CParagraph* snapshotEnd, const CParagraph* scriptEnd) const;
    // Same type and omitted state, both at least 20 long, and the same letters.
    bool IsLooselyEqual(const CParagraph* other) const;
    // Whether the line's text no longer occurs in the twin (Algorithms of the per-line
    // test: the first line also compares the scene numbers).
    bool IsLineChanged(int start, int length) const;
    // Sets the computed revision mark on every line that changed against the twin.
    void MarkParagraphChanges();
    // Where the texts of a paragraph and its twin agree again after a difference at the
    // two offsets: 15 characters in a row, or both ends together.
    static void FindResync(const CParagraph* para, int& offset, const CParagraph* twin, int& twinOffset);
    // Sets / clears the computed mark on every line with text and, when asked, the gap line.
    void SetLineMarkBits(bool gapLine);
    void ClearLineMarkBits(bool gapLine);
    // Revision queries.
    bool IsRevised() const;
    bool IsOmittedSinceLock() const;
    bool StartsRevisedScene() const;
    // The twin, else the twin of the nearest paragraph that has one (before first).
    CParagraph* FindNearestTwin() const;
    // For a heading: a paragraph of its section is not equal to its twin.
    bool SectionHasChange() const;
    bool SceneHasLockedParagraph() const;
    // The copy kept in the locked draft: a numbered paragraph gets its number locked,
    // the two become twins, hand-made marks and forced breaks start afresh.
    CParagraph* MakeLockedCopy();

    // ---- words (CParagraph_Spelling.cpp). A word character is a letter A-Z or a-z, an
    // apostrophe, or an attribute code (1-6) between two word characters.
    bool IsWordChar(int offset) const;
    // A word character whose previous character is none.
    bool IsWordStart(int offset) const { return IsWordChar(offset) && !IsWordChar(offset - 1); }
    // The first character of the word holding the offset (walking back from it).
    int GetWordStart(int offset) const;
    // The number of word characters from the offset on.
    int GetWordLength(int offset) const;
    // How many of the first n characters are printable (above 31); the offset of the
    // character after the first n printable ones (0 for n of 0 or less).
    int CountPrintable(int n) const;
    int PrintableToOffset(int n) const;
    // The words inside and outside parentheses of this paragraph and the rest of its section.
    int GetSectionWordCount();

    // ---- spelling marks (CParagraph_Spelling.cpp): word-start offsets of words found
    // wrong, PendingMark + offset for words typed since their last check. The words are
    // tested against the engine of GetSpellChecker.
    CDWordArray& GetSpellMarks() { return m_marks; }
    const CDWordArray& GetSpellMarks() const { return m_marks; }
    // The character belongs to a word that carries a plain mark.
    bool IsMarkedWord(int offset) const;
    // The word holding the offset waits for its check (any mark inside it goes).
    void MarkWordPending(int offset);
    void UnmarkWord(int offset);
    // 1 when the word passes: a store knows it, or a rule of the paragraph type lets it
    // stand; words of omitted scenes and locked paragraphs always pass.
    int CheckWordSpelling(int offset, int length) const;
    // Checks the pending words: correct ones lose their mark, wrong ones keep a plain one.
    // True when the marks changed.
    bool CheckPendingWords();
    // Empties the marks and checks every word again.
    void RecheckAllWords();
    // The smallest plain mark at or after the offset; -1 when none.
    int NextMisspellingAt(int offset) const;
    // Moves every mark at or after the offset by delta.
    void ShiftMisspellings(int offset, int delta);
    // Character edits that keep the marks in step (see InsertCharAt, RemoveCharAt and
    // SetCharAt for the offsets they take).
    bool InsertTypedChar(int offset, char ch);
    char DeleteTypedChar(int offset);
    void OverwriteTypedChar(int offset, char ch);

    // ---- stored form (CParagraph_Serialize.cpp), inside the document file
    // The record (schema 2): flags, flags2, type (BYTEs), bookmark bits, text length with
    // the closing blank (WORDs), the scene record when flag 0x20 is set (number,
    // extension, insertion level, two reserved WORDs 1 and 1, omit id), the text scrambled
    // by the file's keystream (CTextScramble) with the password, an extension block.
    // Reading stops at a text length of 0 or of DamagedLength and more; that and a text
    // that does not end in its blank leave the paragraph without text, so IsLoadable
    // fails. A record cut short raises CArchiveException.
    void Serialize(CArchive& ar, const char* password);
    // The line table: DWORD count, per line WORD start, WORD flags, WORD length, WORD
    // reserved, DWORD x; an extension block. A negative stored x is taken as its absolute
    // value with LINE_REVISED set. A count or a line outside the text raises
    // CArchiveException before anything is allocated.
    void SerializeLines(CArchive& ar);
    // The text in runs of at most 256 bytes, combined with the keystream.
    void WriteText(CArchive& ar, const char* password) const;
    // Reads length bytes of text (1 .. DamagedLength - 1, checked by the caller).
    void ReadText(CArchive& ar, int length, const char* password);
    // The paragraph's own check (codes 100-1200 through the corruption report); true when
    // damage was found.
    bool IsCorrupt() const;
    int GetTextCapacity() const { return m_textClass < 0 ? -m_textClass : m_textClass; }

    // ---- line table (filled by the line layout)
    int GetLineCount() const { return m_lineCount; }
    int GetLineCapacity() const { return m_lineCapacity; }
    // Makes room for n lines (capacity rounded as the pools want) and sets the count;
    // records beyond the old count start zeroed.
    void SetLineCount(int n);
    void ReserveLines(int n);
    PARA_LINE* GetLineRecord(int line) const
    {
        return line >= 0 && line < m_lineCount ? &m_lines[line] : nullptr;
    }
    // Index of the line that holds the offset (the last line for an offset past the end).
    int GetLineOfChar(int offset) const;

    // ---- line layout (CParagraph_Layout.cpp). All positions and widths are in the
    // caller's unit (twips for the page, pixels for the screen).
    enum { LAYOUT_SCREEN = 0, LAYOUT_PAGE_ON_SCREEN = 1, LAYOUT_PRINT = 2 };
    // Word-wraps the text into the line table. formats: 18 slot records; left, right: 19
    // margins by slot (right[18] the outer right edge); widths, boldWidths: 256 each.
    // firstLineStart replaces the first line's start (0 none); limit ends the re-wrap of
    // lines at that character (0 none). Only start, length and x of a record are
    // written; flags stay. Answers the x at the end of the last line's text.
    // pitch, when not 0, is the width every measured character has in both tables (see
    // GetFixedPitch): the words that fit are then found without measuring each one.
    int LayoutLines(const PARA_FORMAT* formats, const int* left, const int* right, const int* widths,
                    const int* boldWidths, int mode, bool parensInside, int firstLineStart = 0, int limit = 0,
                    int pitch = 0);
    // The width shared by every character the layout measures (all but the codes) in both
    // tables, 0 when the font is not of fixed pitch. Worth working out once for a pass
    // over many paragraphs.
    static int GetFixedPitch(const int* widths, const int* boldWidths);
    // The record of line n, growing the table when n is beyond its capacity; none (with
    // a trace) for a negative n or one at or past the line count.
    PARA_LINE* GetLinePointer(int n);
    // 0 for offsets at or before 0 (unless atEnd), else the last line whose start is not
    // above the offset; with atEnd a line starting exactly at the offset belongs to the
    // line before.
    int GetLineOfChar(int offset, bool atEnd) const;
    const PARA_LINE* GetLineAtOrBefore(int offset) const;
    int GetLeadingBlankLines() const;
    bool StartsWithBlankLine() const { return m_lineCount > 0 && m_lines[0].length == 0; }
    // The gap line (half of the leading blank lines) carries the paragraph's own mark.
    int GetGapLineIndex() const;
    PARA_LINE* GetGapLine() const;
    void MarkGapLine();
    void UnmarkGapLine();
    bool HasLineEndingAt(int offset) const;
    bool HasLineFlag(WORD bits) const;
    int GetFirstLineWithFlag8() const;
    // Whether script line `line`, counted from the first line of this paragraph over the
    // following paragraphs, is the first forced-break line of its paragraph.
    bool IsFirstFlag8LineAt(int line) const;
    void MarkFirstTextLine();
    void NormalizeLineMarks();
    // Lines with text up to lastIndex (-1: all) and how many of them carry mark bits.
    void CountLines(int lastIndex, int& lines, int& markedLines) const;
    bool HasMarkedLine() const;
    WORD GetMarkBitsAt(int offset) const;
    // The offset after the last sentence end in the line, 0 when there is none.
    int FindSentenceStart(int line) const;

    // ---- hand-made marks and forced breaks (line flags 0x02, 0x04, 0x08), each kept by a
    // character of the text so that every layout puts it on the line holding it: a text
    // line's anchor, or, where two of them fall on one line in the layout in force, a
    // shared mark the paragraph keeps beside the line's own. position: the character,
    // or for a blank line its start.
    struct HAND_MARK {
        int position;
        WORD bits;
    };
    // Every mark with the bits of `bits` it carries, ordered by position (blank lines by
    // their line): the same whatever the layout.
    std::vector<HAND_MARK> GetHandMarks(WORD bits) const;
    // Puts bits on the line, kept by the character: the line's anchor, or a shared mark
    // when the line keeps another character already.
    void AddHandMark(int line, int position, WORD bits);
    // After the line's hand-made bits changed in place: shared marks on it keep only the
    // bits the line still has, and a line left with none drops its anchor.
    void HandMarksChangedOnLine(int line);
    // Clears the bits from every line and shared mark.
    void ClearHandMarks(WORD bits);
    // The line that holds a mark's character in the present layout.
    int GetLineOfHandMark(int position) const;

private:
    // The layout itself; it writes start, length and x and leaves every flag where it is.
    int LayoutLinesKeepingFlags(const PARA_FORMAT* formats, const int* left, const int* right, const int* widths,
                                const int* boldWidths, int mode, bool parensInside, int firstLineStart, int limit,
                                int pitch);
    void ReserveText(int needed);
    void FreeText();
    void FreeLines();
    static bool IsSpellWordChar(char ch);
    int CountQuotesBefore(int offset, WORD quoteClass) const;
    void RemoveMarksOfWord(int start);
    void RemoveMarkAt(int offset);
    void RecheckAroundCodes(int offset);

    static void LinksChanged()
    {
        s_linkGeneration++;
        s_orderStamp++;
    }
    void SetLineCountField(int n)
    {
        if (n != m_lineCount) {
            m_lineCount = n;
            s_orderStamp++;
        }
    }

    static inline unsigned s_linkGeneration = 0;
    static inline uint64_t s_orderStamp = 1;

    std::unique_ptr<SCENE_RECORD> m_scene;
    CParagraph* m_twin = nullptr;
    char* m_text = nullptr;
    int m_lineCount = 0;
    WORD m_textLen = 0;
    CParagraph* m_next = nullptr;
    CParagraph* m_prev = nullptr;
    BYTE m_type = PT_ACTION;
    BYTE m_flags = 0;
    BYTE m_flags2 = 0;
    WORD m_bookmarks = 0;
    int m_timing = -1;
    int m_textClass = 0; // 0 none; -16..-256 a pool block; positive a heap block
    int m_lineCapacity = 0;
    int m_chainFlags = 0;
    // The place kept by KeepPlace and the order stamp it was kept under (0: none).
    mutable int m_keptLineBase = 0;
    mutable int m_keptIndex = 0;
    mutable uint64_t m_placeStamp = 0;
    PARA_LINE* m_lines = nullptr;
    CDWordArray m_marks;
    // Hand-made marks that share a line with another one in the present layout.
    std::unique_ptr<std::vector<HAND_MARK>> m_sharedMarks;
    // Whether shared marks keep the line (its own anchor then stands for none of them).
    bool HasSharedMarks(int line) const;
    void DropEmptySharedMarks();
};
