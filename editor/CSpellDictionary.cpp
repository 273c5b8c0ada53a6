/*
 * Keeps a word list as a tree of letter codes in five-byte nodes and uses it for checking, adding,
 * suggesting and listing words. Text first goes through Encode, which leaves its codes in m_codes;
 * the tree is then walked by first-child and next-sibling links, where node 0 is the root and a
 * link of 0 means none. A store is either a growable buffer or a read-only file used where it is
 * mapped, with m_items pointing at whichever holds the nodes. Checks overwrite m_codes, and the
 * suggestions rely on what a successful check leaves there.
 */
#include "editor/CSpellDictionary.h"

#include "common/TextHelpers.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/CFile.h"
#include "platform/base/CharClass.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace {

// The first letter's code goes in the high byte, the second's in the low one: E is 6 and R is 19,
// so ER is 6 * 256 + 19 = 1555.
constexpr WORD Pair(char a, char b) { return WORD((a - 63) * 256 + (b - 63)); }

// The letter code of a byte: 1 the apostrophe, 2-27 A-Z with the accented letters of
// code page 1252 folded to their base letters, 0 for anything that is no letter.
struct LETTER_CODES {
    BYTE code[256] = {};
    constexpr LETTER_CODES()
    {
        code[BYTE('\'')] = 1;
        // Lower case gets the same code as upper case, so lookups ignore case: A and a are 2, Z
        // and z are 27.
        for (int c = 'A'; c <= 'Z'; c++)
            code[c] = code[c + 32] = BYTE(c - 63);
        auto fold = [this](int from, int to, char letter) {
            for (int c = from; c <= to; c++)
                code[c] = BYTE(letter - 63);
        };
        fold(192, 197, 'A');
        fold(224, 229, 'A');
        fold(199, 199, 'C');
        fold(231, 231, 'C');
        fold(208, 208, 'D');
        fold(240, 240, 'D');
        fold(198, 198, 'E');
        fold(200, 203, 'E');
        fold(230, 230, 'E');
        fold(232, 235, 'E');
        fold(204, 207, 'I');
        fold(236, 239, 'I');
        fold(209, 209, 'N');
        fold(241, 241, 'N');
        fold(210, 214, 'O');
        fold(242, 246, 'O');
        fold(217, 220, 'U');
        fold(249, 252, 'U');
        fold(221, 221, 'Y');
        fold(253, 253, 'Y');
        fold(255, 255, 'Y');
    }
};
constexpr LETTER_CODES kLetters;

bool IsS(char ch) { return ch == 's' || ch == 'S'; }

} // namespace

// The index of a pair is part of its code in the stored trees, so reordering or inserting entries
// would change the meaning of existing dictionary files.
const WORD CSpellDictionary::s_bigrams[BigramCount] = {
    Pair('E', 'R'), Pair('E', 'N'), Pair('I', 'N'), Pair('S', 'T'), Pair('O', 'N'), Pair('A', 'N'), Pair('O', 'R'),
    Pair('A', 'T'), Pair('R', 'A'), Pair('A', 'L'), Pair('A', 'R'), Pair('T', 'I'), Pair('C', 'H'), Pair('U', 'R'),
    Pair('I', 'T'), Pair('L', 'A'), Pair('R', 'I'), Pair('C', 'T'), Pair('H', 'E'), Pair('L', 'I'), Pair('L', 'E'),
    Pair('T', 'H'), Pair('R', 'O'), Pair('S', 'S'), Pair('U', 'L'), Pair('I', 'L'), Pair('P', 'H'), Pair('I', 'S'),
    Pair('R', 'E'), Pair('T', 'E'), Pair('O', 'L'), Pair('M', 'A'), Pair('Q', 'U'), Pair('I', 'C'), Pair('M', 'I'),
    Pair('V', 'E'), Pair('O', 'G'), Pair('D', 'E'), Pair('A', 'C'), Pair('L', 'O'), Pair('M', 'E'), Pair('E', 'S'),
    Pair('G', 'E'), Pair('L', 'L'), Pair('A', 'S'), Pair('O', 'M'), Pair('C', 'O'), Pair('H', 'A'), Pair('U', 'N'),
    Pair('C', 'A'), Pair('F', 'F'), Pair('M', 'O'), Pair('D', 'I'), Pair('E', 'C'), Pair('E', 'T'), Pair('S', 'I'),
    Pair('G', 'R'), Pair('C', 'E'), Pair('G', 'H'), Pair('N', 'T'), Pair('U', 'S'), Pair('E', 'L'), Pair('N', 'A'),
    Pair('C', 'I'), Pair('H', 'O'), Pair('U', 'C'), Pair('P', 'O'), Pair('A', 'M'), Pair('S', 'H'), Pair('T', 'A'),
    Pair('E', 'A'), Pair('U', 'T'), Pair('N', 'E'), Pair('N', 'I'), Pair('B', 'O'), Pair('N', 'D'), Pair('P', 'E'),
    Pair('C', 'U'), Pair('S', 'E'), Pair('G', 'A'), Pair('I', 'D'), Pair('B', 'A'), Pair('C', 'K'), Pair('P', 'T'),
    Pair('I', 'G'), Pair('S', 'C'), Pair('I', 'O'), Pair('T', 'R'), Pair('A', 'I'), Pair('I', 'E'), Pair('M', 'B'),
    Pair('N', 'O'), Pair('T', 'O'), Pair('P', 'I'), Pair('V', 'I'), Pair('W', 'A'), Pair('F', 'I'), Pair('O', 'T'),
    Pair('B', 'E'), Pair('O', 'P'),
};

namespace {

// The bigram code of two letter codes (2-27 each), 0 when the pair is not in the table:
// the table searched from index 0, worked out once.
struct BIGRAM_CODES {
    BYTE code[28][28] = {};
    BIGRAM_CODES()
    {
        // Filled from the back, so that a pair listed twice would keep its lowest index, as a
        // search from the front would find it.
        for (int k = CSpellDictionary::BigramCount - 1; k >= 0; k--) {
            const WORD pair = CSpellDictionary::GetBigram(k);
            code[pair >> 8][pair & 0xFF] = BYTE(CSpellDictionary::CODE_FIRST_BIGRAM + k);
        }
    }
};

const BIGRAM_CODES& BigramCodes()
{
    static const BIGRAM_CODES codes;
    return codes;
}

} // namespace

CSpellDictionary::CSpellDictionary() { BigramCodes(); }

// Links are stored low byte first, one byte at a time, as the five-byte nodes do not keep a WORD
// aligned. The setters write to m_buffer, so they apply to growable stores and not to a mapped
// one.
void CSpellDictionary::SetNext(int item, WORD v)
{
    m_buffer[5 * size_t(item)] = BYTE(v);
    m_buffer[5 * size_t(item) + 1] = BYTE(v >> 8);
}

void CSpellDictionary::SetChild(int item, WORD v)
{
    m_buffer[5 * size_t(item) + 2] = BYTE(v);
    m_buffer[5 * size_t(item) + 3] = BYTE(v >> 8);
}

// ---- encoding

int CSpellDictionary::Encode(const char* text, int length)
{
    // Pairs are formed greedily from the left. CHEER becomes CH, E, ER: the H joins the C, the
    // first E cannot join a finished pair, EE is not in the table, and the R joins the second E.
    // Stored words and looked-up words must both pass through here, or their codes would not
    // match.
    const BIGRAM_CODES& bigrams = BigramCodes();
    int n = 0;
    // Cleared first, so a refused text leaves a count of zero.
    m_codeCount = 0;
    m_codes[0] = 0;
    for (int i = 0; i < length; i++) {
        const BYTE b = kLetters.code[BYTE(text[i])];
        if (b == 0)
            return SPELL_NOT_WORD;
        // A code that came from a pair is never paired again.
        if (n > 0 && m_codes[n - 1] >= CODE_FIRST_LETTER && m_codes[n - 1] < CODE_FIRST_BIGRAM &&
            b >= CODE_FIRST_LETTER) {
            const BYTE pair = bigrams.code[m_codes[n - 1]][b];
            if (pair) {
                m_codes[n - 1] = pair;
                continue;
            }
        }
        m_codes[n++] = b;
        // At most MaxCodes - 1 codes are accepted, which leaves room for the closing zero.
        if (n >= MaxCodes)
            return SPELL_TOO_LONG;
    }
    int first = 0;
    // Apostrophes are removed in matching outer pairs, as quotes around a word. A single one
    // stays, since it can belong to the word, as in 'TIS. During the loop n is the end index; it
    // becomes a count again after the move.
    while (n - first >= 2 && m_codes[first] == CODE_APOSTROPHE && m_codes[n - 1] == CODE_APOSTROPHE) {
        first++;
        n--;
    }
    if (first)
        std::memmove(m_codes, m_codes + first, size_t(n - first));
    n -= first;
    m_codes[n] = 0;
    m_codeCount = n;
    // What is left may be nothing, or a lone apostrophe; neither is a word.
    if (n == 0 || (n == 1 && m_codes[0] == CODE_APOSTROPHE))
        return SPELL_NOT_WORD;
    return SPELL_OK;
}

// Follows the codes down from the root and gives the node of the last one, or 0 when the path
// breaks off. The node may be a mere prefix; IsCodeWord tests the word mark.
int CSpellDictionary::FindPath(const BYTE* codes, int count) const
{
    int node = 0;
    int i = 0;
    if (!m_shortcuts.empty() && count > 0) {
        // Codes above 127 are never a node's (suggestions try them all the same).
        if (codes[0] >= 128 || (count > 1 && codes[1] >= 128))
            return 0;
        // With shortcuts the first one or two codes take a single table access, and the sibling
        // walk starts after them.
        node = count > 1 ? m_shortcuts[kShortcutFirst + codes[0] * 128u + codes[1]] : m_shortcuts[codes[0]];
        if (!node)
            return 0;
        i = count > 1 ? 2 : 1;
    }
    for (; i < count; i++) {
        int s = ChildOf(node);
        // The high bit of a node's code is the word mark and must be masked off for the
        // comparison.
        while (s && (CodeOf(s) & 0x7F) != codes[i])
            s = NextOf(s);
        if (!s)
            return 0;
        node = s;
    }
    return node;
}

void CSpellDictionary::BuildShortcuts()
{
    // The node each first code and each pair of first codes leads to, as the sibling walk
    // finds it: the first sibling with the code wins.
    m_shortcuts.assign(kShortcutFirst + 128 * 128, 0);
    for (int s = ChildOf(0); s; s = NextOf(s)) {
        const int first = CodeOf(s) & 0x7F;
        // A later sibling with the same code is passed over together with its children, since the
        // plain walk would not reach them either.
        if (m_shortcuts[size_t(first)])
            continue;
        m_shortcuts[size_t(first)] = WORD(s);
        for (int t = ChildOf(s); t; t = NextOf(t)) {
            WORD& pair = m_shortcuts[kShortcutFirst + size_t(first) * 128 + (CodeOf(t) & 0x7F)];
            if (!pair)
                pair = WORD(t);
        }
    }
}

bool CSpellDictionary::IsCodeWord(const BYTE* codes, int count) const
{
    if (count <= 0)
        return false;
    const int node = FindPath(codes, count);
    // A path can exist as the beginning of longer words, so the last node must carry the mark.
    return node && (CodeOf(node) & END_OF_WORD);
}

// ---- checking

int CSpellDictionary::CheckWord(const char* text, int length, int options)
{
    // Without a dictionary any word passes, so missing data does not mark a whole text as
    // misspelt.
    if (!m_loaded || m_count == 0)
        return 1;
    if (!text)
        return 0;
    // A length of 0 or less means the text is zero-terminated; with a positive length no
    // terminator is needed.
    const int n = length > 0 ? length : int(std::strlen(text));
    // Each reduction of a run of letters can be combined with every other one; a word of
    // many runs would try them without end, so a check tries at most this many texts.
    int budget = 256;
    return CheckText(text, n, options, budget);
}

int CSpellDictionary::CheckText(const char* text, int n, int options, int& budget)
{
    // The budget is passed by reference, so all branches of the recursion draw on the same 256
    // attempts. When it runs out, the word counts as unknown.
    if (--budget < 0 || n <= 0)
        return 0;
    if (Encode(text, n) != SPELL_OK)
        return 0;
    // On success m_codes holds the codes of the form that was accepted, perhaps a shortened one.
    // The callers return at once, so TrySuggestion can read it.
    if (IsCodeWord(m_codes, m_codeCount))
        return 1;
    if (n > 1) {
        // An apostrophe at either side may be a quotation mark, so the word is tried without it.
        if (text[0] == '\'' && CheckText(text + 1, n - 1, options, budget))
            return 1;
        if (text[n - 1] == '\'' && CheckText(text, n - 1, options, budget))
            return 1;
    }
    if (options & SPELL_POSSESSIVES) {
        // Possessives fall back to the base word: "dog's" is tried as "dog". Options are 0 in the
        // nested call, so no further endings are reduced.
        if (n >= 3 && text[n - 1] == '\'' && IsS(text[n - 2])) {
            if (CheckText(text, n - 1, 0, budget))
                return 1;
        } else if (n >= 4 && IsS(text[n - 1]) && text[n - 2] == '\'' && text[n - 3] != 'S') {
            if (CheckText(text, n - 2, 0, budget))
                return 1;
        }
    }
    // "goin'" is tried as "goinG"; the case of the added letter does not matter to Encode.
    if ((options & SPELL_DROPPED_G) && n > 4 && text[n - 1] == '\'' && (text[n - 2] == 'n' || text[n - 2] == 'N') &&
        (text[n - 3] == 'i' || text[n - 3] == 'I')) {
        std::string copy(text, size_t(n));
        copy[size_t(n) - 1] = 'G';
        if (CheckText(copy.data(), n, 0, budget))
            return 1;
    }
    if (options & SPELL_RUNS) {
        for (int i = 0; i < n;) {
            int j = i + 1;
            while (j < n && text[j] == text[i])
                j++;
            // Runs of three or more are shortened to two letters, then one: "sooo" is tried as
            // "soo" and "so". The options are passed on, so further runs in the same word are
            // reduced in the nested call.
            if (j - i >= 3) {
                for (int keep = 2; keep >= 1; keep--) {
                    std::string copy(text, size_t(i + keep));
                    copy.append(text + j, size_t(n - j));
                    if (CheckText(copy.data(), int(copy.size()), options, budget))
                        return 1;
                }
            }
            i = j;
        }
    }
    return 0;
}

// ---- adding

int CSpellDictionary::AddWord(const char* text, int length)
{
    // Walks the tree as a lookup does and appends a node wherever the path ends, then marks the
    // last one. In an empty store THE (TH, E) makes nodes 1 and 2; THEN (TH, EN) reuses node 1 and
    // adds node 3 as the next sibling of 2.
    if (!text)
        return SPELL_NOT_WORD;
    const int n = length > 0 ? length : int(std::strlen(text));
    const int result = Encode(text, n);
    if (result != SPELL_OK)
        return result;
    if (m_readOnly)
        return SPELL_READ_ONLY;
    if (!m_loaded || m_buffer.empty())
        return SPELL_NO_ROOM;
    int node = 0;
    for (int i = 0; i < m_codeCount; i++) {
        const BYTE c = m_codes[i];
        int last = 0;
        int s = ChildOf(node);
        while (s && (CodeOf(s) & 0x7F) != c) {
            last = s;
            s = NextOf(s);
        }
        if (!s) {
            // Nodes already added for earlier codes remain when the store fills up. They have no
            // word mark, so the unfinished word is not taken as known.
            if (m_count >= m_capacity)
                return SPELL_NO_ROOM;
            // A new node has a higher index than the one linking to it, and gets just one link.
            // IsSoundTree demands both of a growable file, so other ways of linking would make the
            // saved store unreadable.
            s = m_count++;
            SetNext(s, 0);
            SetChild(s, 0);
            SetCode(s, c);
            if (last)
                SetNext(last, WORD(s));
            else
                SetChild(node, WORD(s));
        }
        node = s;
    }
    if (CodeOf(node) & END_OF_WORD)
        return SPELL_PRESENT;
    SetCode(node, BYTE(CodeOf(node) | END_OF_WORD));
    return SPELL_OK;
}

int CSpellDictionary::AddWordsFromListBox(const CStringArray& list)
{
    for (const CString& word : list) {
        const int result = AddWord(word, word.GetLength());
        // Duplicates and entries that are no words are skipped; a full or read-only store, or a
        // word that is too long, ends the import with that code.
        if (result != SPELL_OK && result != SPELL_PRESENT && result != SPELL_NOT_WORD)
            return result;
    }
    return SPELL_OK;
}

// ---- suggestions

void CSpellDictionary::AddSuggestion(const BYTE* codes)
{
    // Turns zero-terminated codes back into capitals, with a pair giving two letters. Different
    // code sequences can spell the same text, so duplicates are compared as text.
    CString word;
    for (const BYTE* c = codes; *c; c++) {
        if (*c == CODE_APOSTROPHE) {
            word += '\'';
        } else if (*c >= CODE_FIRST_BIGRAM && *c < int(CODE_FIRST_BIGRAM) + int(BigramCount)) {
            const WORD pair = s_bigrams[*c - CODE_FIRST_BIGRAM];
            word += char((pair >> 8) + 63);
            word += char((pair & 0xFF) + 63);
        } else {
            word += char(*c + 63);
        }
    }
    for (int i = 0; i < m_suggestionCount; i++)
        if (m_suggestions[i] == word)
            return;
    if (m_suggestionCount < MaxSuggestions)
        m_suggestions[m_suggestionCount++] = word;
}

void CSpellDictionary::TrySuggestion(const char* text, int length)
{
    // Suggests the form CheckWord accepted, not the text tried: if DOG'S passes by way of DOG, the
    // suggestion is DOG.
    if (m_suggestionCount < MaxSuggestions && length > 0 && CheckWord(text, length, SPELL_POSSESSIVES))
        AddSuggestion(m_codes);
}

void CSpellDictionary::TryCodes(const BYTE* codes, int count)
{
    if (m_suggestionCount < MaxSuggestions && IsCodeWord(codes, count)) {
        // The candidate codes carry no closing zero, which AddSuggestion needs, so they are
        // copied.
        BYTE word[MaxCodes + 2];
        std::memcpy(word, codes, size_t(count));
        word[count] = 0;
        AddSuggestion(word);
    }
}

// Tries ever wider changes to the word and collects those the dictionary knows. After the vowel
// stage, each further stage runs just if no more than three suggestions have been found, and the
// loops stop when the list is full. Texts longer than MaxSuggestLength get none.
int CSpellDictionary::GetSuggestions(const char* text, int length)
{
    m_suggestionCount = 0;
    if (!text || !m_loaded || m_count == 0)
        return 0;
    const int n = length > 0 ? length : int(std::strlen(text));
    if (n <= 0 || n > MaxSuggestLength)
        return 0;
    char word[MaxSuggestLength + 2] = {};
    for (int i = 0; i < n; i++)
        word[i] = IsCharClass(text[i], CC_LOWER) ? CharToUpper(text[i]) : text[i];
    auto full = [this] { return m_suggestionCount >= MaxSuggestions; };
    auto enough = [this] { return m_suggestionCount > 3; };
    char work[MaxSuggestLength + 3];

    static const char kVowels[] = "AEIOU";
    for (int i = n - 1; i >= 0 && !full(); i--) {
        // strchr also finds the terminator of the vowel list, hence the separate test for a zero
        // character.
        if (!std::strchr(kVowels, word[i]) || !word[i])
            continue;
        std::memcpy(work, word, size_t(n) + 1);
        for (const char* v = kVowels; *v && !full(); v++)
            if (*v != word[i]) {
                work[i] = *v;
                TrySuggestion(work, n);
            }
    }
    if (!enough() && !full()) {
        // Neighbouring letters are exchanged: TEH gives THE.
        for (int i = 0; i + 1 < n && !full(); i++) {
            std::memcpy(work, word, size_t(n) + 1);
            std::swap(work[i], work[i + 1]);
            TrySuggestion(work, n);
        }
    }
    if (!enough() && !full()) {
        for (int i = n - 1; i >= 0 && !full(); i--) {
            std::memcpy(work, word, size_t(n) + 1);
            for (char c = 'A'; c <= 'Z' && !full(); c++)
                if (c != word[i]) {
                    work[i] = c;
                    TrySuggestion(work, n);
                }
        }
    }
    if (!enough() && !full()) {
        for (int i = 0; i < n && !full(); i++) {
            std::memcpy(work, word, size_t(i));
            // Drops letter i; the n - i bytes copied include the terminator.
            std::memcpy(work + i, word + i + 1, size_t(n - i));
            TrySuggestion(work, n - 1);
        }
        for (int i = 0; i < n && !full(); i++) {
            std::memcpy(work, word, size_t(i));
            // Opens a gap at i for the inserted letter and moves the rest with its terminator,
            // which is why work is larger than word.
            std::memcpy(work + i + 1, word + i, size_t(n - i) + 1);
            for (char c = 'A'; c <= 'Z' && !full(); c++) {
                work[i] = c;
                TrySuggestion(work, n + 1);
            }
        }
    }
    // Changes of whole codes reach words whose letter pairs were encoded differently.
    // Codes above 127 cannot stand in the tree, so only the bigram codes are tried.
    if (!enough() && !full() && Encode(word, n) == SPELL_OK) {
        BYTE codes[MaxCodes + 2];
        const int count = m_codeCount;
        std::memcpy(codes, m_codes, size_t(count) + 1);
        BYTE probe[MaxCodes + 2];
        constexpr int kLastCode = 127;
        // The inner codes come first; the last and the first are changed at the very end, and just
        // if there are still too few suggestions.
        for (int p = count - 2; p >= 1 && !full(); p--) {
            std::memcpy(probe, codes, size_t(count));
            for (int c = CODE_FIRST_BIGRAM; c <= kLastCode && !full(); c++)
                if (c != codes[p]) {
                    probe[p] = BYTE(c);
                    TryCodes(probe, count);
                }
        }
        if (!enough()) {
            // Removing a pair code takes away two letters at once. If it was the sole code, the
            // count becomes 0 and IsCodeWord refuses it.
            for (int p = 0; p < count && !full(); p++)
                if (codes[p] >= CODE_FIRST_BIGRAM) {
                    std::memcpy(probe, codes, size_t(p));
                    std::memcpy(probe + p, codes + p + 1, size_t(count - p - 1));
                    TryCodes(probe, count - 1);
                }
            // The probe grows by one code, so a word already near the limit is left out.
            for (int p = 0; p < count && !full() && count + 1 < MaxCodes; p++) {
                std::memcpy(probe, codes, size_t(p));
                std::memcpy(probe + p + 1, codes + p, size_t(count - p));
                for (int c = CODE_FIRST_BIGRAM; c <= kLastCode && !full(); c++) {
                    probe[p] = BYTE(c);
                    TryCodes(probe, count + 1);
                }
            }
            if (!enough()) {
                // For a single code both positions are the same; the repeated finds are dropped by
                // AddSuggestion.
                for (int p : {count - 1, 0}) {
                    std::memcpy(probe, codes, size_t(count));
                    for (int c = CODE_FIRST_BIGRAM; c <= kLastCode && !full(); c++)
                        if (c != codes[p]) {
                            probe[p] = BYTE(c);
                            TryCodes(probe, count);
                        }
                }
            }
        }
    }

    // The suggestions take the case the text was typed in.
    int lower = 0, upper = 0;
    for (int i = 0; i < n; i++) {
        if (IsCharClass(text[i], CC_LOWER))
            lower++;
        else if (IsCharClass(text[i], CC_UPPER))
            upper++;
    }
    // Suggestions are built in capitals and stay so if the text has no lower-case letter. "Teh"
    // has one capital, in front, and gives "The"; other mixtures give lower case.
    if (lower > 0) {
        const bool capital = upper == 1 && IsCharClass(text[0], CC_UPPER);
        for (int i = 0; i < m_suggestionCount; i++) {
            m_suggestions[i].MakeLower();
            if (capital && !m_suggestions[i].IsEmpty())
                m_suggestions[i].SetAt(0, CharToUpper(m_suggestions[i][0]));
        }
    }
    return m_suggestionCount;
}

CString CSpellDictionary::GetSuggestion(int index) const
{
    return index >= 0 && index < m_suggestionCount ? m_suggestions[index] : CString();
}

// ---- the word list

void CSpellDictionary::FillListBox(CStringArray& list) const
{
    list.RemoveAll();
    if (!m_loaded || m_count == 0)
        return;
    // An explicit stack: a damaged tree may be deep, and no path past MaxCodes can be
    // a word that a lookup reaches. A shared tree can hold far more paths than nodes (a
    // hostile file, 2 to the power of its depth), so the walk stops after four times the
    // visits that the largest unshared store needs.
    constexpr long kMaxVisits = 4L * 0xFFFF;
    long visits = 0;
    struct FRAME {
        int node;
        int depth;
    };
    std::vector<FRAME> stack;
    std::vector<BYTE> path(MaxCodes + 1);
    for (int s = ChildOf(0); s; s = NextOf(s))
        stack.push_back({s, 0});
    // The last entry is popped first, so reversing keeps the words in the order of the sibling
    // links.
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty() && visits++ < kMaxVisits) {
        const FRAME f = stack.back();
        stack.pop_back();
        // Keeps the index into path within its size as well.
        if (f.depth >= MaxCodes)
            continue;
        // One path array serves the whole walk: a node is visited before its children and its
        // later siblings, so the entries above its depth are still those of its ancestors.
        path[size_t(f.depth)] = CodeOf(f.node) & 0x7F;
        if (CodeOf(f.node) & END_OF_WORD) {
            CString word;
            for (int i = 0; i <= f.depth; i++) {
                const BYTE c = path[size_t(i)];
                if (c == CODE_APOSTROPHE) {
                    word += '\'';
                } else if (c >= CODE_FIRST_BIGRAM) {
                    const WORD pair = s_bigrams[c - CODE_FIRST_BIGRAM];
                    // 95 instead of 63 gives lower case: code 2 becomes 97, 'a'.
                    word += char((pair >> 8) + 95);
                    word += char((pair & 0xFF) + 95);
                } else if (c >= CODE_FIRST_LETTER) {
                    word += char(c + 95);
                }
            }
            list.Add(word);
        }
        const size_t mark = stack.size();
        for (int s = ChildOf(f.node); s; s = NextOf(s))
            stack.push_back({s, f.depth + 1});
        std::reverse(stack.begin() + std::ptrdiff_t(mark), stack.end());
    }
}

// ---- stores and files

int CSpellDictionary::InitStore(int capacity)
{
    // Links and the count in the file are 16 bits wide, so a store cannot hold more nodes than
    // that.
    capacity = std::clamp(capacity, 1, 0xFFFF);
    try {
        m_buffer.assign(size_t(capacity) * 5, 0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    m_map.Close();
    // FindPath uses the shortcuts whenever there are any, so those of an earlier mapped store must
    // go.
    m_shortcuts.clear();
    m_items = m_buffer.data();
    m_capacity = capacity;
    m_loaded = true;
    ClearStore();
    return 1;
}

void CSpellDictionary::ClearStore()
{
    if (!m_loaded)
        return;
    if (m_map.IsOpen()) {
        // A mapped store becomes a growable one of the same capacity.
        try {
            m_buffer.assign(size_t(std::max(m_capacity, 1)) * 5, 0);
        } catch (const std::bad_alloc&) {
            m_buffer.clear();
        }
        m_map.Close();
        m_shortcuts.clear();
        m_items = m_buffer.data();
        // Zero if the allocation failed; the block below then leaves the store unloaded.
        m_capacity = int(m_buffer.size() / 5);
    }
    if (m_buffer.empty()) {
        m_loaded = false;
        m_count = 0;
        return;
    }
    // Clearing the root's links is enough, because the old nodes can no longer be reached and
    // AddWord resets a node when it takes it. The count of 1 is the root.
    std::fill_n(m_buffer.begin(), 5, BYTE(0));
    m_count = 1;
    m_mode = 1;
    m_readOnly = 0;
}

namespace {

// The links of a store file hold together: every link inside the file, and no circle
// through first-child and next-sibling links. A growable store was built word by word,
// so each node hangs from exactly one earlier node; anything else is damage there.
bool IsSoundTree(const unsigned char* items, int count, bool growable)
{
    auto next = [items](int i) { return int(items[5 * i] | items[5 * i + 1] << 8); };
    auto child = [items](int i) { return int(items[5 * i + 2] | items[5 * i + 3] << 8); };
    std::vector<BYTE> seen(size_t(count), 0);
    for (int i = 0; i < count; i++) {
        for (int link : {next(i), child(i)}) {
            if (link >= count)
                return false;
            if (growable && link) {
                // Links that lead strictly forward cannot form a circle, and a second link to the
                // same node would mean a shared branch, which AddWord does not make.
                if (link <= i || seen[size_t(link)])
                    return false;
                seen[size_t(link)] = 1;
            }
        }
    }
    if (growable)
        return true;
    // A shared tree: depth-first colouring; a link to a node still on the path is a circle.
    enum : BYTE { WHITE = 0, ON_PATH = 1, DONE = 2 };
    std::vector<int> stack;
    for (int start = 0; start < count; start++) {
        if (seen[size_t(start)] != WHITE)
            continue;
        stack.push_back(start);
        while (!stack.empty()) {
            const int node = stack.back();
            // A node stays on the stack beneath its links and is met again once they are finished;
            // it is then coloured DONE. One pushed twice is simply popped the second time. The
            // explicit stack keeps a deep file from exhausting the call stack.
            if (seen[size_t(node)] == WHITE) {
                seen[size_t(node)] = ON_PATH;
                for (int link : {next(node), child(node)}) {
                    if (!link)
                        continue;
                    if (seen[size_t(link)] == ON_PATH)
                        return false;
                    if (seen[size_t(link)] == WHITE)
                        stack.push_back(link);
                }
            } else {
                stack.pop_back();
                if (seen[size_t(node)] == ON_PATH)
                    seen[size_t(node)] = DONE;
            }
        }
    }
    return true;
}

} // namespace

// Takes over the contents of a store file: a mode byte, a two-byte node count with the low byte
// first, then the nodes. The size must match exactly, so two nodes need 3 + 5 * 2 = 13 bytes. A
// file refused by these checks leaves the present store unchanged.
bool CSpellDictionary::AdoptFile(const unsigned char* data, size_t size, int minimum, bool mapped)
{
    if (size < 3)
        return false;
    const BYTE mode = data[0];
    const int count = data[1] | data[2] << 8;
    if (mode > 1 || count < 1 || size != 3 + 5 * size_t(count))
        return false;
    if (!IsSoundTree(data + 3, count, mode == 1))
        return false;
    m_mode = mode;
    m_readOnly = mode == 0 ? 1 : 0;
    m_count = count;
    // A growable store gets at least the room asked for: 500 nodes with a minimum of 2000 give
    // 2000, while 3000 nodes give 3000.
    m_capacity = std::clamp(std::max(count, minimum), count, 0xFFFF);
    if (mapped) {
        m_buffer.clear();
        // The nodes are not copied, so the mapping must stay open as long as this store is in use;
        // ReadFile keeps it in m_map.
        m_items = data + 3;
    } else {
        m_buffer.assign(size_t(m_capacity) * 5, 0);
        std::memcpy(m_buffer.data(), data + 3, size_t(count) * 5);
        m_items = m_buffer.data();
    }
    m_loaded = true;
    return true;
}

int CSpellDictionary::ReadFile(const char* name, int minimum)
{
    CString path = m_folder;
    AppendPath(path, name);
    CMappedFile file;
    if (!file.Open(path))
        return SPELL_NO_FILE;
    const unsigned char* data = file.GetData();
    const size_t size = file.GetSize();
    // A read-only store is used in place; a growable one needs room to grow.
    const bool inPlace = size >= 1 && data[0] == 0;
    try {
        // A file that fails the checks is reported like a missing one, which lets the caller start
        // a fresh store in both cases.
        if (!AdoptFile(data, size, minimum, inPlace))
            return SPELL_NO_FILE;
    } catch (const std::bad_alloc&) {
        return SPELL_NO_ROOM;
    }
    if (inPlace) {
        // m_items already points into the mapped view, so the move has to hand over that view at
        // the same address.
        m_map = std::move(file);
        BuildShortcuts();
    } else {
        m_map.Close();
        m_shortcuts.clear();
    }
    return SPELL_OK;
}

int CSpellDictionary::WriteFile(const char* name) const
{
    if (!m_loaded || (m_mode != 1 && !m_readOnly))
        return SPELL_NOTHING;
    CString path = m_folder;
    AppendPath(path, name);
    CAtomicFile file;
    bool written = false;
    if (file.Open(path)) {
        try {
            // The same three-byte header that AdoptFile reads back; the count fits two bytes
            // because the capacity is limited to 0xFFFF.
            const BYTE header[3] = {m_mode, BYTE(m_count), BYTE(m_count >> 8)};
            file.Write(header, 3);
            // Just the nodes in use are written; the spare capacity is provided again on reading.
            file.Write(m_items, UINT(m_count) * 5);
            // The commit follows both writes, and an exception in any of these calls leads to
            // Abort instead.
            file.Commit();
            written = true;
        } catch (CFileException&) {
            file.Abort();
        }
    }
    if (!written) {
        AfxMessageBox(CString("ERROR: Unable to write to ") + name);
        return SPELL_NO_FILE;
    }
    return SPELL_OK;
}
