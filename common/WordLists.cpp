/*
 * Supplies the built-in word lists, stores and loads lists as a bare sequence, derives letters and
 * short words from them, and parses scene headers with them. Header parsing is layered:
 * PrefixWordLength tests one word, IsIntExtHeader tries the lists, SkipSceneHeaderPrefix finds
 * where the prefix ends, and the segment functions scan from there. No state is kept between
 * calls; the work is done on the lists passed in, whose array positions must follow the HDR_ or
 * CONV_ numbers.
 */
#include "common/WordLists.h"

#include "platform/base/CArchive.h"
#include "platform/base/CharClass.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Built-in words, each row ended by a null entry.
const char* const kConvDefaults[CONV_LIST_COUNT][4] = {
    {"int.", "ext."},
    {"fade in:", "fade up:"},
    {"cut to:", "dissolve to:", "fade out."},
    {"/*"},
};

// The row number is the HDR_ list number, so rows must stay in that order. The longest row has six
// words and the seventh place is its null; a longer row needs a wider table and a larger size in
// FillHeaderList.
const char* const kHeaderDefaults[HDR_LIST_COUNT][7] = {
    {"VO", "V.O."},
    {"INT", "INTERIOR"},
    {"EXT", "EXTERIOR"},
    {"DAY", "MORNING", "AFTERNOON"},
    {"NIGHT", "EVENING"},
    {"DAWN", "SUNRISE"},
    {"DUSK", "SUNSET"},
    {"CONTINUOUS", "CONTINUING", "LATER", "MOMENTS LATER", "MINUTES LATER", "SAME"},
};

void FillList(CStringList& words, const char* const* defaults, int size)
{
    words.RemoveAll();
    for (int i = 0; i < size && defaults[i]; ++i)
        words.AddTail(defaults[i]);
}

void FillHeaderList(int list, CStringList& words) { FillList(words, kHeaderDefaults[list], 7); }

// A null text counts as empty even when a length is given. Measured lengths pass through
// unchanged, so the functions below can hand them to each other.
int TextLength(const char* text, int length)
{
    if (!text)
        return 0;
    return length < 0 ? int(std::strlen(text)) : length;
}

bool SameLetterNoCase(char a, char b) { return a == b || CharToLower(a) == CharToLower(b); }

// Reads wordLength characters of text without checking its end; PrefixWordLength and
// ContainsWholeWord make sure that many remain before calling.
bool MatchesAt(const char* text, const char* word, int wordLength)
{
    for (int i = 0; i < wordLength; ++i)
        if (!SameLetterNoCase(text[i], word[i]))
            return false;
    return true;
}

bool IsSeparator(char ch) { return IsCharClass(ch, CC_WORD_SEP); }
bool IsSlash(char ch) { return ch == '/' || ch == '\\'; }

// Sets sawSlash but does not clear it, so the caller must start it at false.
int SkipSeparators(const char* text, int length, int i, bool* sawSlash = nullptr)
{
    while (i < length && IsSeparator(text[i])) {
        if (sawSlash && IsSlash(text[i]))
            *sawSlash = true;
        ++i;
    }
    return i;
}

// Walks a header character by character and keeps the segment count and the weight of
// the separator run in progress.
class CSegmentScan {
public:
    // True when ch is the first character of a new segment.
    bool Step(char ch)
    {
        if (IsSeparator(ch)) {
            m_runWeight += SeparatorWeight(ch);
            return false;
        }
        // The BYTE cast keeps characters from 128 up out of this test, where a signed char would
        // be negative. The early return leaves the weight alone, so a control character inside a
        // run does not break it.
        if (BYTE(ch) < 32)
            return false;
        // The test must come before the weight is cleared. A "." and a blank weigh 2 and start
        // nothing, three blanks weigh 3 and do, and a single slash with 5 is enough.
        const bool starts = m_runWeight > 2;
        if (starts)
            ++m_segment;
        m_runWeight = 0;
        return starts;
    }
    int Segment() const { return m_segment; }
    int RunWeight() const { return m_runWeight; }

private:
    int m_segment = 0;
    int m_runWeight = 0;
};

// First letter of the list's first word, or the fixed letter when there is none.
char FirstLetter(const CStringList& words, char fixed)
{
    return !words.IsEmpty() && !words.GetHead().IsEmpty() ? words.GetHead()[0] : fixed;
}

void DeriveLetterPair(const CStringList& first, const CStringList& second, const char fixed[2], char letters[2])
{
    letters[0] = FirstLetter(first, fixed[0]);
    letters[1] = FirstLetter(second, fixed[1]);
    if (letters[0] == letters[1]) {
        letters[0] = fixed[0];
        letters[1] = fixed[1];
    }
}

const CString* ShortestWord(const CStringList& words)
{
    const CString* best = nullptr;
    // The strict comparison keeps the first of equally short words. The result points into the
    // list, so it holds only while the list is unchanged, and it is null for an empty list.
    for (const CString& w : words)
        if (!best || w.GetLength() < best->GetLength())
            best = &w;
    return best;
}

} // namespace

// ---- defaults

void DefaultConvWords(int list, CStringList& words)
{
    if (list >= 0 && list < CONV_LIST_COUNT)
        FillList(words, kConvDefaults[list], 4);
}

void DefaultConvWords(CStringList* convLists)
{
    for (int i = 0; i < CONV_LIST_COUNT; ++i)
        DefaultConvWords(i, convLists[i]);
}

void DefaultVoWords(CStringList& words) { FillHeaderList(HDR_VO, words); }
void DefaultIntWords(CStringList& words) { FillHeaderList(HDR_INT, words); }
void DefaultExtWords(CStringList& words) { FillHeaderList(HDR_EXT, words); }
void DefaultDayWords(CStringList& words) { FillHeaderList(HDR_DAY, words); }
void DefaultNightWords(CStringList& words) { FillHeaderList(HDR_NIGHT, words); }
void DefaultDawnWords(CStringList& words) { FillHeaderList(HDR_DAWN, words); }
void DefaultDuskWords(CStringList& words) { FillHeaderList(HDR_DUSK, words); }
void DefaultContinuityWords(CStringList& words) { FillHeaderList(HDR_CONTINUITY, words); }

void ResetHeaderWords(CStringList* headerLists)
{
    DefaultVoWords(headerLists[HDR_VO]);
    DefaultIntWords(headerLists[HDR_INT]);
    DefaultExtWords(headerLists[HDR_EXT]);
    DefaultDayWords(headerLists[HDR_DAY]);
    DefaultNightWords(headerLists[HDR_NIGHT]);
    DefaultDawnWords(headerLists[HDR_DAWN]);
    DefaultDuskWords(headerLists[HDR_DUSK]);
    DefaultContinuityWords(headerLists[HDR_CONTINUITY]);
}

// ---- the file form

void SerializeWordLists(CArchive& ar, CStringList* lists, int count)
{
    // Nothing in the stream names a list, so loading needs the same count and order as saving.
    for (int i = 0; i < count; ++i)
        lists[i].Serialize(ar);
}

BOOL LoadWordListFile(const CString& path, CStringList* lists, int count)
{
    // Emptied before the file is opened, so that a failure below leaves empty lists.
    for (int i = 0; i < count; ++i)
        lists[i].RemoveAll();
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return FALSE;
    // Read into fresh lists so that a damaged file leaves nothing half loaded.
    std::vector<CStringList> loaded(size_t(std::max(count, 0)));
    try {
        CArchive ar(&file, CArchive::load, 1024);
        SerializeWordLists(ar, loaded.data(), count);
    } catch (const CException&) {
        return FALSE;
    }
    for (int i = 0; i < count; ++i)
        lists[i] = std::move(loaded[size_t(i)]);
    return TRUE;
}

namespace {

// True when the file holds exactly these bytes.
bool FileHolds(const CString& path, const std::vector<BYTE>& bytes)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead) || file.GetLength() != bytes.size())
        return false;
    std::vector<BYTE> held(bytes.size());
    return file.Read(held.data(), UINT(held.size())) == held.size() && held == bytes;
}

} // namespace

BOOL SaveWordListFile(const CString& path, CStringList* lists, int count)
{
    // The program's own lists are saved whatever flag a user set on the file.
    CFile::ClearReadOnly(path);
    try {
        // The lists are first stored in memory, so the result can be compared with the file and a
        // storing error does not touch it.
        CMemFile image;
        {
            CArchive ar(&image, CArchive::store, 1024);
            SerializeWordLists(ar, lists, count);
            ar.Close();
        }
        // A file that already holds these lists is not written (nor flushed to disk) again.
        if (FileHolds(path, image.GetData()))
            return TRUE;
        CAtomicFile file;
        CFileException error;
        if (!file.Open(path, CFile::modeCreate | CFile::modeWrite, &error))
            throw error;
        file.Write(image.GetData().data(), UINT(image.GetData().size()));
        file.Commit();
    } catch (const CException&) {
        // The previous file stays as it was.
        return FALSE;
    }
    return TRUE;
}

// ---- derived values

void DeriveHeaderAbbreviations(const CStringList* headerLists, char intExtLetters[2], char dayNightLetters[2],
                               CString& shortIntWord, CString& shortExtWord)
{
    // Letters come first because the short words fall back on them.
    DeriveLetterPair(headerLists[HDR_INT], headerLists[HDR_EXT], "IE", intExtLetters);
    DeriveLetterPair(headerLists[HDR_DAY], headerLists[HDR_NIGHT], "DN", dayNightLetters);

    const CString* shortInt = ShortestWord(headerLists[HDR_INT]);
    const CString* shortExt = ShortestWord(headerLists[HDR_EXT]);
    // Both words are kept or both replaced, so the pair stays in one style. The defaults give
    // "INT" and "EXT"; if the exterior list held just "EXTERIOR", 8 characters, the result would
    // be "I" and "E".
    if (!shortInt || !shortExt || shortInt->GetLength() > 3 || shortExt->GetLength() > 3) {
        shortIntWord = CString(intExtLetters[0]);
        shortExtWord = CString(intExtLetters[1]);
    } else {
        shortIntWord = *shortInt;
        shortExtWord = *shortExt;
    }
}

// ---- word tests

BOOL MatchWordList(const CStringList& list, const char* text)
{
    if (!text || !*text)
        return FALSE;
    return list.Find(CString(text)) >= 0;
}

BOOL IsContinuityWord(const char* text, const CStringList* headerLists)
{
    return MatchWordList(headerLists[HDR_CONTINUITY], text);
}
BOOL IsNightWord(const char* text, const CStringList* headerLists) { return MatchWordList(headerLists[HDR_NIGHT], text); }
BOOL IsDayWord(const char* text, const CStringList* headerLists) { return MatchWordList(headerLists[HDR_DAY], text); }
BOOL IsDawnWord(const char* text, const CStringList* headerLists) { return MatchWordList(headerLists[HDR_DAWN], text); }
BOOL IsDuskWord(const char* text, const CStringList* headerLists) { return MatchWordList(headerLists[HDR_DUSK], text); }

BOOL IsTimeOfDayWord(const char* text, const CStringList* headerLists)
{
    WORD flags = 0;
    return GetTimeOfDayCode(text, flags, headerLists);
}

BOOL GetTimeOfDayCode(const char* text, WORD& flags, const CStringList* headerLists)
{
    // The table order decides when a word is in two lists: one under both day and dusk gives 4.
    // The codes are separate bits, so a caller can collect several words in one flags value.
    static const struct {
        int list;
        WORD code;
    } kCodes[] = {{HDR_DAY, 4}, {HDR_NIGHT, 8}, {HDR_DAWN, 16}, {HDR_DUSK, 32}};
    for (const auto& c : kCodes) {
        if (MatchWordList(headerLists[c.list], text)) {
            flags |= c.code;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL IsIntWord(const char* text, const CStringList* headerLists)
{
    return MatchWordList(headerLists[HDR_INT], CString(text).TrimRight(' '));
}

BOOL IsExtWord(const char* text, const CStringList* headerLists)
{
    return MatchWordList(headerLists[HDR_EXT], CString(text).TrimRight(' '));
}

BOOL MatchesVoWord(const char* text, int length, const CStringList* headerLists)
{
    for (const CString& word : headerLists[HDR_VO])
        if (ContainsWholeWord(text, length, word))
            return TRUE;
    return FALSE;
}

// ---- word search

int PrefixWordLength(const char* text, int length, const char* word)
{
    length = TextLength(text, length);
    const int wordLength = TextLength(word, -1);
    if (wordLength == 0 || length < wordLength || !MatchesAt(text, word, wordLength))
        return 0;
    // The word "INT" is refused on "INTERIOR" because a letter follows, but a word such as "INT."
    // matches "INT.HOUSE" with length 4, as its own end already marks the boundary.
    if (IsLetterChar(word[wordLength - 1]) && length > wordLength && IsLetterChar(text[wordLength]))
        return 0;
    return wordLength;
}

BOOL ContainsWholeWord(const char* text, int length, const char* word)
{
    length = TextLength(text, length);
    const int wordLength = TextLength(word, -1);
    if (wordLength == 0)
        return FALSE;
    for (int i = 0; i + wordLength <= length; ++i) {
        if (i > 0 && IsLetterChar(text[i - 1]))
            continue;
        // Unlike in PrefixWordLength, a following letter rules the place out even when the word
        // ends in a dot: "V.O." is not found in "V.O.X".
        if (i + wordLength < length && IsLetterChar(text[i + wordLength]))
            continue;
        if (MatchesAt(text + i, word, wordLength))
            return TRUE;
    }
    return FALSE;
}

// ---- scene-header prefixes and segments

int IsIntExtHeader(const char* text, int length, BOOL fallback, const CStringList* headerLists)
{
    length = TextLength(text, length);
    const CStringList& intWords = headerLists[HDR_INT];
    const CStringList& extWords = headerLists[HDR_EXT];
    const int rounds = std::max(intWords.GetCount(), extWords.GetCount());
    // With the default lists "INTERIOR HOUSE" fails for "INT" and "EXT" in round 0, then gives 8
    // for "INTERIOR" in round 1. The first match wins, not the longest, so list order matters when
    // one word begins another.
    for (int k = 0; k < rounds; ++k) {
        if (k < intWords.GetCount())
            if (int n = PrefixWordLength(text, length, intWords.GetAt(k)))
                return n;
        if (k < extWords.GetCount())
            if (int n = PrefixWordLength(text, length, extWords.GetAt(k)))
                return n;
    }
    if (fallback) {
        if (int n = PrefixWordLength(text, length, "INT"))
            return n;
        return PrefixWordLength(text, length, "EXT");
    }
    return 0;
}

int SkipSceneHeaderPrefix(const char* text, int length, const CStringList* headerLists)
{
    length = TextLength(text, length);
    const int first = IsIntExtHeader(text, length, FALSE, headerLists);
    if (first == 0)
        return 0;
    bool sawSlash = false;
    // For "INT./EXT. HOUSE" the first word gives 3, the separators lead to 5 with a slash seen,
    // and the second word and its separators lead to 10, the "H". Without a slash a second word is
    // left as header text.
    int i = SkipSeparators(text, length, first, &sawSlash);
    if (sawSlash && i < length) {
        if (int second = IsIntExtHeader(text + i, length - i, FALSE, headerLists))
            i = SkipSeparators(text, length, i + second);
    }
    return i;
}

int SeparatorWeight(char ch)
{
    if (!IsSeparator(ch))
        return 0;
    // These weights work against the limit of 2 in CSegmentScan::Step, so changing one moves
    // segment borders.
    return IsSlash(ch) ? 5 : (ch == ' ' || ch == '.') ? 1 : 2;
}

int SceneHeaderSegmentAt(const char* text, int length, int position, int* runWeight, const CStringList* headerLists)
{
    length = TextLength(text, length);
    // Cleared before the early return, so the caller gets 0 along with -1.
    if (runWeight)
        *runWeight = 0;
    const int prefixEnd = SkipSceneHeaderPrefix(text, length, headerLists);
    if (position < prefixEnd || position < 0)
        return -1;
    CSegmentScan scan;
    // Includes the position itself. In "INT. HOUSE/DAY" the prefix ends at 5; position 10, the
    // slash, gives segment 0 with weight 5, and position 11, the "D", gives segment 1 with weight
    // 0. A position past the end counts as the last segment.
    for (int i = prefixEnd; i <= position && i < length; ++i)
        scan.Step(text[i]);
    if (runWeight)
        *runWeight = scan.RunWeight();
    return scan.Segment();
}

int SceneHeaderSegmentStart(const char* text, int length, int n, const CStringList* headerLists)
{
    if (n < 0)
        return 0;
    length = TextLength(text, length);
    const int prefixEnd = SkipSceneHeaderPrefix(text, length, headerLists);
    if (n == 0)
        return prefixEnd;
    CSegmentScan scan;
    // Scans from the same start as SceneHeaderSegmentAt, so that both number segments alike: in
    // "INT. HOUSE/DAY" segment 1 starts at 11, and segment 2, which does not exist, gives the
    // length 14.
    for (int i = prefixEnd; i < length; ++i)
        if (scan.Step(text[i]) && scan.Segment() == n)
            return i;
    return length;
}
