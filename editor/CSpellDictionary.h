// CSpellDictionary: one word store of the spelling engine, a letter tree over 7-bit
// letter codes (0 end, 1 apostrophe, 2-27 A-Z, 28-127 the 100 bigrams of the table).
//
// Items are tree nodes of 5 bytes, kept in memory exactly as the file holds them:
// next-sibling index (2 bytes), first-child index (2 bytes), code byte (letter code in
// bits 0-6, end of word in bit 7); index 0 means none, item 0 is the root. A word is the
// path of codes below the root whose last node carries the end mark. Lookups only follow
// first-child and next-sibling links, so a file may share nodes between parents (the
// main dictionary is a minimised tree).
//
// Files Main.dct and Custom.dct: mode byte (0 a read-only store, 1 a growable one), item
// count (2 bytes), then the items. A mode-0 file is mapped read-only and used in place;
// a mode-1 file is read into memory where new words grow it. Every file is outside
// input: one whose size, counts or links do not add up, or whose links run in a circle,
// is refused as if it were missing.
//
// Result codes of the store operations (SPELL_...): 0 done, 1 no room, 2 file missing or
// not writable, 3 already present, 4 too long, 6 read-only store, 9 nothing to write,
// 10 not a word.
#pragma once

#include "platform/base/CMappedFile.h"
#include "platform/base/Collections.h"

#include <vector>

enum : int {
    SPELL_OK = 0,
    SPELL_NO_ROOM = 1,
    SPELL_NO_FILE = 2,
    SPELL_PRESENT = 3,
    SPELL_TOO_LONG = 4,
    SPELL_READ_ONLY = 6,
    SPELL_NOTHING = 9,
    SPELL_NOT_WORD = 10,
};

// CheckWord options.
enum : int {
    SPELL_POSSESSIVES = 0x01, // "dogs'" and "dog's" as "dogs" and "dog"
    SPELL_DROPPED_G = 0x02,   // "runnin'" as "running"
    SPELL_RUNS = 0x04,        // "sooooo" as "soo" or "so"
};

class CSpellDictionary {
public:
    enum { MaxSuggestions = 8, MaxSuggestLength = 15, MaxCodes = 254, BigramCount = 100 };
    enum : BYTE { CODE_APOSTROPHE = 1, CODE_FIRST_LETTER = 2, CODE_FIRST_BIGRAM = 28, END_OF_WORD = 0x80 };

    CSpellDictionary();
    CSpellDictionary(const CSpellDictionary&) = delete;
    CSpellDictionary& operator=(const CSpellDictionary&) = delete;

    // The folder of the store's file (no trailing separator).
    void SetFolder(const CString& folder) { m_folder = folder; }
    const CString& GetFolder() const { return m_folder; }

    // Reads folder/name; the capacity becomes the larger of the file's count and minimum.
    int ReadFile(const char* name, int minimum = 0);
    // Writes folder/name through a temporary file that replaces the old one only when
    // every byte is written; a failure shows "ERROR: Unable to write to " + name and
    // leaves the old file as it was.
    int WriteFile(const char* name) const;
    // Allocates capacity items, marks the store loaded and clears it; 1 on success.
    int InitStore(int capacity);
    // A loaded store keeps only its root and becomes growable.
    void ClearStore();

    int AddWord(const char* text, int length = 0);
    // 1 when the text is a word of the store. A store that is not loaded knows every word.
    int CheckWord(const char* text, int length = 0, int options = 0);
    // Corrections for a misspelt text, in the case the text was typed; 0 to 8.
    int GetSuggestions(const char* text, int length = 0);
    CString GetSuggestion(int index) const;
    int GetSuggestionCount() const { return m_suggestionCount; }

    // Every word of the store in lowercase, depth first, children in sibling order (the
    // list box of the custom dictionary editor).
    void FillListBox(CStringArray& list) const;
    // Adds every string; results 0, 3 and 10 are passed over, any other stops and is
    // answered; 0 at the end.
    int AddWordsFromListBox(const CStringArray& list);

    bool IsLoaded() const { return m_loaded; }
    bool IsReadOnly() const { return m_readOnly != 0; }
    BYTE GetMode() const { return m_mode; }
    int GetItemCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    // True while the items are the mapped file itself.
    bool IsMapped() const { return m_map.IsOpen(); }
    // The codes of the last encoded word, 0-terminated.
    const BYTE* GetCodes() const { return m_codes; }
    static WORD GetBigram(int index) { return s_bigrams[index]; }

    // Encodes text into the code buffer: SPELL_OK, SPELL_TOO_LONG or SPELL_NOT_WORD.
    int Encode(const char* text, int length);

private:
    WORD NextOf(int item) const { return WORD(m_items[5 * item] | m_items[5 * item + 1] << 8); }
    WORD ChildOf(int item) const { return WORD(m_items[5 * item + 2] | m_items[5 * item + 3] << 8); }
    BYTE CodeOf(int item) const { return m_items[5 * item + 4]; }
    void SetNext(int item, WORD v);
    void SetChild(int item, WORD v);
    void SetCode(int item, BYTE v) { m_buffer[5 * size_t(item) + 4] = v; }

    // The node reached by the codes, 0 when the path leaves the tree.
    int FindPath(const BYTE* codes, int count) const;
    bool IsCodeWord(const BYTE* codes, int count) const;
    // A read-only store never changes: the nodes of its one- and two-code paths are
    // found once, so a lookup skips the longest sibling lists, those near the root.
    void BuildShortcuts();
    int CheckText(const char* text, int n, int options, int& budget);
    void TrySuggestion(const char* text, int length);
    void TryCodes(const BYTE* codes, int count);
    void AddSuggestion(const BYTE* codes);
    bool AdoptFile(const unsigned char* data, size_t size, int minimum, bool mapped);
    void UseBuffer();

    static const WORD s_bigrams[BigramCount];

    bool m_loaded = false;
    CString m_folder;
    CString m_suggestions[MaxSuggestions];
    int m_suggestionCount = 0;
    BYTE m_mode = 1;
    int m_readOnly = 0;
    int m_capacity = 0;
    int m_count = 0;
    const BYTE* m_items = nullptr; // m_buffer's bytes, or the mapped file's
    std::vector<BYTE> m_buffer;
    CMappedFile m_map;
    // While mapped: the node of each first code (0-127), then of each pair of first codes
    // (kShortcutFirst + first * 128 + second); 0 where the path leaves the tree.
    static constexpr size_t kShortcutFirst = 128;
    std::vector<WORD> m_shortcuts;
    BYTE m_codes[256] = {};
    int m_codeCount = 0;
};
