/*
 * Loads a thesaurus from three files and answers lookups by spelling, by inflected form and by
 * place in the clusters. OpenData works in a fixed order: thes.bin gives the word count and pool
 * size that bucket.bin and hash.bin are then checked against. A lookup hashes the text to a
 * bucket, follows its chain of items and compares the pool text; the index of the matching item is
 * the word index the sets use. FindPlaces goes on from that index through two offset tables built
 * at load. The set and cluster lists are views into m_indexes, so that array must not move while
 * they exist.
 */
#include "editor/CThesaurus.h"

#include "common/TextHelpers.h"
#include "platform/base/CFile.h"
#include "platform/base/CharClass.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

// 900 heads of two bytes, 1800 bytes in all, at the end of hash.bin; ReadHash derives the item
// count from what remains of the file size.
constexpr size_t kTableBytes = CThesaurus::BucketCount * 2;
constexpr size_t kItemBytes = 6;

// Reads little-endian fields from a byte range, failing once past its end.
class CReader {
public:
    CReader(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}
    bool Byte(int& v)
    {
        // m_pos moves only after a test like this one, so it never passes m_size and Remaining
        // cannot wrap below zero.
        if (m_pos + 1 > m_size)
            return false;
        v = m_data[m_pos++];
        return true;
    }
    bool Word(WORD& v)
    {
        if (m_pos + 2 > m_size)
            return false;
        // Low byte first: the bytes 34 12 give 0x1234.
        v = WORD(m_data[m_pos] | m_data[m_pos + 1] << 8);
        m_pos += 2;
        return true;
    }
    bool Dword(DWORD& v)
    {
        if (m_pos + 4 > m_size)
            return false;
        v = DWORD(m_data[m_pos]) | DWORD(m_data[m_pos + 1]) << 8 | DWORD(m_data[m_pos + 2]) << 16 |
            DWORD(m_data[m_pos + 3]) << 24;
        m_pos += 4;
        return true;
    }
    // n indexes, each below limit, appended to out (whose room must hold them).
    bool Indexes(int n, int limit, std::vector<WORD>& out)
    {
        for (int i = 0; i < n; i++) {
            WORD v = 0;
            // Refusing the index before it is stored lets IndexPlaces use every list entry as a
            // subscript without testing it again.
            if (!Word(v) || v >= limit)
                return false;
            out.push_back(v);
        }
        return true;
    }
    size_t Remaining() const { return m_size - m_pos; }

private:
    const unsigned char* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

bool SameNoCase(const char* a, const char* b)
{
    for (; *a && *b; a++, b++)
        if (CharToLower(*a) != CharToLower(*b))
            return false;
    // The loop also stops at the end of the shorter text, so both must end together: "cat" and
    // "cats" differ here.
    return *a == *b;
}

CString InFolder(const CString& folder, const char* name)
{
    CString path = folder;
    AppendPath(path, name);
    return path;
}

} // namespace

// Both cases of a letter share a code, so spellings that differ only in case fall in the same
// bucket. Codes stay below 30, which keeps HashWord inside the table.
int CThesaurus::LetterCode(char ch)
{
    if (ch >= 'A' && ch <= 'Z')
        return ch - 'A' + 1;
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a' + 1;
    if (ch == '-')
        return 28;
    if (ch == '\'')
        return 29;
    return 0;
}

int CThesaurus::HashWord(const char* text)
{
    const size_t n = std::strlen(text);
    // "wolf" gives 6 * 30 + 23 = 203; the highest value is 29 * 30 + 29 = 899, the last bucket. An
    // empty text has no characters to take and goes to bucket 0.
    return n ? LetterCode(text[n - 1]) * 30 + LetterCode(text[0]) : 0;
}

void CThesaurus::Close()
{
    m_open = false;
    m_wordCount = 0;
    // The views in sets and clusters go together with the array they point into, or they would
    // dangle.
    m_sets.clear();
    m_clusters.clear();
    m_indexes.clear();
    m_wordSetStart.clear();
    m_wordSets.clear();
    m_setPlaceStart.clear();
    m_setPlaces.clear();
    m_pool.Close();
    m_poolSize = 0;
    m_items.clear();
    m_table.clear();
}

bool CThesaurus::OpenData(const CString& folder)
{
    Close();
    if (!ReadThes(InFolder(folder, "thes.bin"))) {
        Close();
        return false;
    }
    // The pool must be the size thes.bin names and end its last word.
    if (!m_pool.Open(InFolder(folder, "bucket.bin")) || m_pool.GetSize() != m_poolSize ||
        (m_poolSize > 0 && m_pool.GetData()[m_poolSize - 1] != 0)) {
        Close();
        return false;
    }
    const CString hashPath = InFolder(folder, "hash.bin");
    if (!ReadHash(hashPath)) {
        // Missing or damaged: built again from the pool, and kept when it can be written.
        if (!BuildHashIndex(m_pool.GetData(), m_poolSize, m_wordCount, m_items, m_table) ||
            !WriteHashFile(hashPath, m_items, m_table)) {
            Close();
            return false;
        }
    }
    // Set last, because FindWord and FindPlaces index the tables freely once it is true.
    m_open = true;
    return true;
}

bool CThesaurus::ReadThes(const CString& path)
{
    CMappedFile file;
    if (!file.Open(path))
        return false;
    CReader in(file.GetData(), file.GetSize());
    WORD words = 0, sets = 0, clusters = 0;
    DWORD pool = 0;
    if (!in.Word(words) || !in.Word(sets) || !in.Word(clusters) || !in.Dword(pool))
        return false;
    // 0xFFFE means none: no index may take that value.
    if (words > NoIndex || sets > NoIndex || clusters > NoIndex)
        return false;
    m_wordCount = words;
    m_poolSize = pool;
    // Every index takes two bytes of the file: the array never moves once reserved, so
    // the lists may point into it as they are read.
    m_indexes.reserve(in.Remaining() / 2);
    // Makes a view of everything appended since from, so it must be called right after one list is
    // read and before the next begins.
    auto list = [this](size_t from) { return THES_LIST(m_indexes.data() + from, m_indexes.size() - from); };
    m_sets.resize(sets);
    for (THES_SET& set : m_sets) {
        int n1 = 0, n2 = 0;
        if (!in.Byte(n1) || !in.Byte(n2))
            return false;
        const size_t from = m_indexes.size();
        if (!in.Indexes(n1, words, m_indexes))
            return false;
        set.words = list(from);
        const size_t related = m_indexes.size();
        // The bound is the set count, not the sets read so far, so a set may name one that comes
        // later in the file.
        if (!in.Indexes(n2, sets, m_indexes))
            return false;
        set.related = list(related);
    }
    m_clusters.resize(clusters);
    for (THES_CLUSTER& cluster : m_clusters) {
        int n[THES_CLUSTER::LISTS] = {};
        for (int& length : n)
            if (!in.Byte(length))
                return false;
        for (int l = 0; l < THES_CLUSTER::LISTS; l++) {
            const size_t from = m_indexes.size();
            if (!in.Indexes(n[l], sets, m_indexes))
                return false;
            cluster.sets[l] = list(from);
        }
    }
    IndexPlaces();
    return true;
}

// Turns the lists round: from sets naming words to words naming sets, then from clusters naming
// sets to sets naming their places. The slice of word w runs from m_wordSetStart[w] up to, but not
// including, m_wordSetStart[w + 1].
void CThesaurus::IndexPlaces()
{
    // Counting first, then filling: two flat arrays instead of a list per word.
    m_wordSetStart.assign(size_t(m_wordCount) + 1, 0);
    // A set that repeats a word counts once for it; otherwise FindPlaces would return the places
    // of that set twice.
    auto firstInSet = [](const THES_SET& set, size_t i) {
        for (size_t j = 0; j < i; j++)
            if (set.words[j] == set.words[i])
                return false;
        return true;
    };
    // Each count goes one entry to the right of its word, so the running sum turns counts into
    // starts: counts 2, 0, 1 are stored as 0, 2, 0, 1 and become 0, 2, 2, 3, which leaves word 1
    // an empty slice.
    for (const THES_SET& set : m_sets)
        for (size_t i = 0; i < set.words.size(); i++)
            if (firstInSet(set, i))
                m_wordSetStart[set.words[i] + 1u]++;
    for (size_t w = 0; w < size_t(m_wordCount); w++)
        m_wordSetStart[w + 1] += m_wordSetStart[w];
    m_wordSets.resize(m_wordSetStart.back());
    // The next write position per word, copied so that the starts stay unchanged. The last entry
    // is left out because it is the total.
    std::vector<DWORD> fill(m_wordSetStart.begin(), m_wordSetStart.end() - 1);
    for (size_t s = 0; s < m_sets.size(); s++)
        for (size_t i = 0; i < m_sets[s].words.size(); i++)
            if (firstInSet(m_sets[s], i))
                m_wordSets[fill[m_sets[s].words[i]]++] = WORD(s);

    // Repeats are kept here, since a set listed twice in the clusters has two places.
    m_setPlaceStart.assign(m_sets.size() + 1, 0);
    for (const THES_CLUSTER& cluster : m_clusters)
        for (const THES_LIST& list : cluster.sets)
            for (WORD set : list)
                m_setPlaceStart[set + 1u]++;
    for (size_t s = 0; s < m_sets.size(); s++)
        m_setPlaceStart[s + 1] += m_setPlaceStart[s];
    m_setPlaces.resize(m_setPlaceStart.back());
    fill.assign(m_setPlaceStart.begin(), m_setPlaceStart.end() - 1);
    // This order leaves the places of each set already sorted. The casts lose nothing: list
    // lengths come from single bytes, and the counts are at most NoIndex.
    for (size_t c = 0; c < m_clusters.size(); c++)
        for (int l = 0; l < THES_CLUSTER::LISTS; l++)
            for (size_t i = 0; i < m_clusters[c].sets[l].size(); i++) {
                const WORD set = m_clusters[c].sets[l][i];
                m_setPlaces[fill[set]++] = {WORD(c), BYTE(l), BYTE(i), set};
            }
}

std::vector<THES_PLACE> CThesaurus::FindPlaces(WORD word) const
{
    std::vector<THES_PLACE> places;
    // There may be more items than words in thes.bin, so FindWord can return an index past
    // m_wordCount. No set names such a word, and the result is empty.
    if (!m_open || word >= m_wordCount)
        return places;
    for (DWORD i = m_wordSetStart[word]; i < m_wordSetStart[word + 1u]; i++) {
        const WORD set = m_wordSets[i];
        places.insert(places.end(), m_setPlaces.begin() + m_setPlaceStart[set],
                      m_setPlaces.begin() + m_setPlaceStart[set + 1u]);
    }
    // The slices of different sets interleave, so they are sorted together. No two places share
    // all three keys, which makes the order fully determined.
    std::sort(places.begin(), places.end(), [](const THES_PLACE& a, const THES_PLACE& b) {
        return std::tie(a.cluster, a.list, a.position) < std::tie(b.cluster, b.list, b.position);
    });
    return places;
}

bool CThesaurus::ReadHash(const CString& path)
{
    // A local, so it is destroyed before OpenData writes a new file to the same path.
    CMappedFile file;
    if (!file.Open(path))
        return false;
    const size_t size = file.GetSize();
    if (size < kTableBytes || (size - kTableBytes) % kItemBytes != 0)
        return false;
    // A file of 1818 bytes holds (1818 - 1800) / 6 = 3 items.
    const size_t count = (size - kTableBytes) / kItemBytes;
    // With fewer items than words, some indexes in the sets would have no item; with more than
    // NoIndex, an item's index could equal the end mark.
    if (count < size_t(m_wordCount) || count > NoIndex)
        return false;
    const unsigned char* pool = m_pool.GetData();
    CReader in(file.GetData(), size);
    m_items.resize(count);
    for (THES_ITEM& item : m_items) {
        // The size check above covers these reads, so their results are not tested.
        in.Dword(item.offset);
        in.Word(item.next);
        // Offset 0 starts a word by itself; any other must follow a zero byte, so one into the
        // middle of a word is refused.
        if (m_poolSize == 0 || item.offset >= m_poolSize || (item.offset > 0 && pool[item.offset - 1] != 0))
            return false;
        if (item.next != NoIndex && item.next >= count)
            return false;
    }
    m_table.resize(BucketCount);
    for (WORD& head : m_table) {
        in.Word(head);
        if (head != NoIndex && head >= count)
            return false;
    }
    // Every chain ends, and no item belongs to two of them.
    std::vector<BYTE> seen(count, 0);
    for (WORD head : m_table)
        for (WORD i = head; i != NoIndex; i = m_items[i].next) {
            // A second visit means a circle or two chains that join. Returning here also ends the
            // walk, which would run forever on a circle.
            if (seen[i])
                return false;
            seen[i] = 1;
        }
    return true;
}

// Walks the pool and numbers each new word in the order met. The pool must end in a zero byte,
// since strlen runs up to it. For "cat", "Dog", "CAT" the items get offsets 0 and 4, and the third
// word gets none.
bool CThesaurus::BuildHashIndex(const unsigned char* pool, size_t size, int wordCount, std::vector<THES_ITEM>& items,
                                std::vector<WORD>& table)
{
    items.clear();
    table.assign(BucketCount, NoIndex);
    // The last item of each bucket: a new word is linked behind it, which keeps every chain in
    // pool order.
    std::vector<WORD> tails(BucketCount, NoIndex);
    for (size_t offset = 0; offset < size;) {
        const char* word = reinterpret_cast<const char*>(pool + offset);
        const size_t length = std::strlen(word);
        const int bucket = HashWord(word);
        bool known = false;
        for (WORD i = table[size_t(bucket)]; i != NoIndex && !known; i = items[i].next)
            known = SameNoCase(reinterpret_cast<const char*>(pool + items[i].offset), word);
        if (!known) {
            // NoIndex marks the end of a chain, so the highest index given out is 0xFFFD.
            if (items.size() >= NoIndex)
                return false;
            const WORD index = WORD(items.size());
            items.push_back({DWORD(offset), NoIndex});
            if (tails[size_t(bucket)] == NoIndex)
                table[size_t(bucket)] = index;
            else
                items[tails[size_t(bucket)]].next = index;
            tails[size_t(bucket)] = index;
        }
        offset += length + 1;
    }
    // Words the sets name but the pool lacks get items of their own that no chain reaches.
    while (items.size() < size_t(wordCount))
        items.push_back({0, NoIndex});
    return true;
}

bool CThesaurus::WriteHashFile(const CString& path, const std::vector<THES_ITEM>& items, const std::vector<WORD>& table)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(items.size() * kItemBytes + kTableBytes);
    // Appends the low n bytes of v, lowest first, as CReader expects them.
    auto put = [&bytes](DWORD v, int n) {
        for (int i = 0; i < n; i++)
            bytes.push_back(BYTE(v >> (8 * i)));
    };
    for (const THES_ITEM& item : items) {
        put(item.offset, 4);
        put(item.next, 2);
    }
    for (WORD head : table)
        put(head, 2);
    CAtomicFile file;
    if (!file.Open(path))
        return false;
    try {
        file.Write(bytes.data(), UINT(bytes.size()));
        file.Commit();
    } catch (CFileException&) {
        file.Abort();
        return false;
    }
    return true;
}

// The pointer leads into the mapped pool and is good only until Close. An index out of range gives
// an empty text.
const char* CThesaurus::PoolText(WORD word) const
{
    if (word >= m_items.size() || m_items[word].offset >= m_poolSize)
        return "";
    return reinterpret_cast<const char*>(m_pool.GetData() + m_items[word].offset);
}

WORD CThesaurus::FindWord(const char* text) const
{
    if (!m_open || !text)
        return NoIndex;
    // HashWord stays below BucketCount and every chain ends in NoIndex, so the walk needs no
    // further checks.
    for (WORD i = m_table[size_t(HashWord(text))]; i != NoIndex; i = m_items[i].next)
        if (SameNoCase(PoolText(i), text))
            return i;
    return NoIndex;
}

// Tries a fixed list of endings, each with a least length. A rule that finds nothing falls through
// to the next: "gloves" is tried as "glof" and "glofe", then as "glove". The order of the rules
// decides which word wins when several stems exist.
WORD CThesaurus::FindInflected(const char* text) const
{
    // The suffixes are compared exactly, so the text must be in lower case first.
    CString lower(text);
    lower.MakeLower();
    const std::string& t = lower.Str();
    const size_t n = t.size();
    auto ends = [&t, n](const char* suffix) {
        const size_t k = std::strlen(suffix);
        return n >= k && t.compare(n - k, k, suffix) == 0;
    };
    WORD found = NoIndex;
    // Each try looks up the text without its last k characters, plus an ending.
    auto stem = [&](size_t k, const char* ending = "") {
        // After a hit, later calls look nothing up. The test on k keeps n - k from wrapping.
        if (found == NoIndex && k <= n)
            found = FindWord((t.substr(0, n - k) + ending).c_str());
        return found != NoIndex;
    };
    if (n > 4 && ends("ves") && (stem(3, "f") || stem(3, "fe")))
        return found;
    if (n > 5 && ends("ies") && stem(3, "y"))
        return found;
    if (n > 3 && ends("s") && stem(1))
        return found;
    if (n > 4 && ends("es") && stem(2))
        return found;
    if (n > 5 && ends("'s") && stem(2))
        return found;
    if (n > 4 && ends("'") && stem(1))
        return found;
    // "running" is tried as "runn", "runne" and then "run"; that last cut, past a doubled letter,
    // needs at least seven characters.
    if (n > 5 && ends("ing") && (stem(3) || stem(3, "e") || (n > 6 && stem(4))))
        return found;
    // "bigger" gives "big" at the first cut; "baked" is tried as "ba" and "bak" before "bake".
    if (n > 4 && (ends("ed") || ends("er") || ends("en")) && (stem(3) || stem(2) || stem(1)))
        return found;
    if (n > 5 && ends("ily") && stem(3, "y"))
        return found;
    if (n > 4 && ends("ly") && stem(2))
        return found;
    if (n > 6 && ends("iest") && (stem(4, "y") || (n > 7 && stem(5))))
        return found;
    if (n > 5 && ends("ier") && (stem(3, "y") || (n > 6 && stem(4))))
        return found;
    // "nicest" has six characters, so only "nice" is tried; "fastest" has seven and is tried as
    // "fast" first.
    if (n > 5 && ends("est") && ((n > 6 && stem(3)) || stem(2)))
        return found;
    // Latin and Greek endings: "formulae" to "formula", "cacti" to "cactus", "criteria" to
    // "criterium" and then "criterion", "crises" to "crisis".
    if (n > 4) {
        if (ends("ae") && stem(2, "a"))
            return found;
        if (ends("i") && stem(1, "us"))
            return found;
        if (ends("a") && (stem(1, "um") || stem(1, "on")))
            return found;
        if (ends("es") && stem(2, "is"))
            return found;
    }
    return NoIndex;
}

CString CThesaurus::GetWordText(WORD word) const { return CString(PoolText(word)); }

CString CThesaurus::GetSetText(WORD set) const
{
    // The length byte of a set can be 0, so the first word has to be checked for.
    if (set >= m_sets.size() || m_sets[set].words.empty())
        return CString();
    return GetWordText(m_sets[set].words[0]);
}

bool CThesaurus::SetHasWord(WORD set, WORD word) const
{
    if (set >= m_sets.size())
        return false;
    for (WORD w : m_sets[set].words)
        if (w == word)
            return true;
    return false;
}
