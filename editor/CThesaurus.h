// CThesaurus: the thesaurus word database of three files in the common data folder, read
// only, all little-endian:
//   thes.bin   word count W, set count S, cluster count C (16 bits each), pool size B
//              (32 bits); then S synonym sets (word-list length, related-list length,
//              both 8 bits; the word indexes; the related set indexes, 16 bits each; the
//              first word names the set) and C clusters (four list lengths, then four
//              lists of set indexes: noun, verb, adjective, adverb).
//   bucket.bin the word pool: B bytes of zero-terminated words, mapped, never copied.
//   hash.bin   the word items (offset in the pool, 32 bits; next item of the bucket,
//              16 bits, NoIndex at the end), then 900 bucket heads (16 bits). A word's
//              index is its item's. Rebuilt from the pool when missing.
// Every file is outside input: counts, lengths and indexes are bounded before use, the
// pool must end in a zero byte, item offsets must point at words and bucket chains may
// not run in a circle. A damaged thes.bin or bucket.bin fails the open; a damaged
// hash.bin is built again like a missing one.
#pragma once

#include "platform/base/CMappedFile.h"
#include "platform/base/CString.h"

#include <span>
#include <vector>

// The lists of sets and clusters point into one array of the thesaurus's indexes.
using THES_LIST = std::span<const WORD>;

struct THES_SET {
    THES_LIST words;   // the head word first
    THES_LIST related; // other sets
};

struct THES_CLUSTER {
    enum { NOUN, VERB, ADJECTIVE, ADVERB, LISTS };
    THES_LIST sets[LISTS];
};

// Where a synonym set stands in a cluster: in cluster order, then list order, then
// position in the list.
struct THES_PLACE {
    WORD cluster;
    BYTE list;
    BYTE position;
    WORD set;
};

struct THES_ITEM {
    DWORD offset;
    WORD next;
};

class CThesaurus {
public:
    enum : WORD { NoIndex = 0xFFFE };
    enum { BucketCount = 900 };

    // The folder path without or with a trailing separator. False when a file is missing,
    // short or damaged, or when a missing hash.bin could not be written.
    bool OpenData(const CString& folder);
    void Close();
    bool IsOpen() const { return m_open; }

    // 'A'-'Z' and 'a'-'z' 1-26, '-' 28, the apostrophe 29, anything else 0.
    static int LetterCode(char ch);
    // Code of the last character times 30 plus code of the first: 0 to 899.
    static int HashWord(const char* text);

    // The first word of the text's bucket chain equal to it without regard to case.
    WORD FindWord(const char* text) const;
    // The first word found for the stems of an inflected form (wolves: wolf, wolfe).
    WORD FindInflected(const char* text) const;
    CString GetWordText(WORD word) const;
    CString GetSetText(WORD set) const;
    bool SetHasWord(WORD set, WORD word) const;
    // Every place of a cluster list whose set holds the word, in cluster order, then
    // list order, then position: what a scan of every cluster for the word would find.
    std::vector<THES_PLACE> FindPlaces(WORD word) const;

    int GetWordCount() const { return m_wordCount; }
    int GetSetCount() const { return int(m_sets.size()); }
    int GetClusterCount() const { return int(m_clusters.size()); }
    const THES_SET& GetSet(WORD set) const { return m_sets[set]; }
    const THES_CLUSTER& GetCluster(WORD cluster) const { return m_clusters[cluster]; }

    // The index of the pool's words in pool order, each distinct word (without regard
    // to case) once; false when more than 0xFFFE of them would need indexes. The items
    // are at least wordCount, those past the pool's distinct words unlinked.
    static bool BuildHashIndex(const unsigned char* pool, size_t size, int wordCount, std::vector<THES_ITEM>& items,
                               std::vector<WORD>& table);
    // hash.bin through a temporary file; false unless every byte was written.
    static bool WriteHashFile(const CString& path, const std::vector<THES_ITEM>& items, const std::vector<WORD>& table);

private:
    bool ReadThes(const CString& path);
    bool ReadHash(const CString& path);
    const char* PoolText(WORD word) const;
    void IndexPlaces();

    bool m_open = false;
    int m_wordCount = 0;
    std::vector<THES_SET> m_sets;
    std::vector<THES_CLUSTER> m_clusters;
    std::vector<WORD> m_indexes; // every list of thes.bin, one after another
    // Per word the sets holding it, per set its places in the clusters (offsets into the
    // arrays after them, one more entry than words or sets).
    std::vector<DWORD> m_wordSetStart;
    std::vector<WORD> m_wordSets;
    std::vector<DWORD> m_setPlaceStart;
    std::vector<THES_PLACE> m_setPlaces;
    CMappedFile m_pool;
    size_t m_poolSize = 0;
    std::vector<THES_ITEM> m_items;
    std::vector<WORD> m_table;
};
