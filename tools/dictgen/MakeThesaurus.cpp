// thes.bin, bucket.bin and hash.bin from a MyThes data file (Debian's mythes-en-us).
//
// MyThes lists, for each entry word, its senses: a part of speech and the other words of
// the sense's synonym set, then words tagged "(generic term)", "(similar term)",
// "(related term)" or "(antonym)". The same synonym set stands under each of its words;
// here it becomes one set: the entry word with the untagged words. Its related sets are
// the sets the generic, similar and related terms belong to (antonyms are no
// replacements and are left out). A set's head word is the member that the lines list
// first most often. A cluster holds the sets that share a head word.
//
// The file's 16-bit indexes allow 65,534 words, sets and clusters: only sets holding a
// single word of the spelling list are kept, and long phrases are dropped until the
// words fit. Irregular forms that the lookup's stem rules cannot reach (ran, went,
// children) join the sets of their base word.
#include "tools/dictgen/DictGen.h"

#include "editor/CThesaurus.h"
#include "platform/base/Encoding.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>

namespace {

using Word = std::string; // code page 1252

enum { NOUN, VERB, ADJ, ADV, POS_COUNT };
enum { TAG_GENERIC, TAG_SIMILAR, TAG_RELATED, TAG_COUNT };
constexpr int kMaxIndex = 0xFFFE;
constexpr int kMaxList = 255;

struct SENSE {
    int pos = -1;
    std::vector<Word> members;               // the line's untagged words
    std::vector<Word> tagged[TAG_COUNT];
};

struct ENTRY {
    Word head;
    std::vector<SENSE> senses;
};

struct SYNSET {
    int pos = 0;
    std::vector<Word> members;               // lowercase, sorted
    std::map<Word, int> firstVotes;          // how often a member opens a line
    std::vector<std::pair<int, int>> lines;  // entry, sense
    bool kept = false;
    std::vector<Word> words;                 // lowercase, the head first
    std::vector<int> related;
};

Word Lower(Word w)
{
    for (char& c : w)
        if ((c >= 'A' && c <= 'Z') || (BYTE(c) >= 192 && BYTE(c) <= 222 && BYTE(c) != 215))
            c = char(c + 32);
    return w;
}

int WordsIn(const Word& w) { return 1 + int(std::count(w.begin(), w.end(), ' ')); }

bool ToCp1252(const std::string& utf8, Word& out)
{
    const CString text = Utf8ToCp1252(utf8, '\0');
    out = text.Str();
    return !out.empty() && out.find('\0') == std::string::npos;
}

std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, '|'))
        parts.push_back(part);
    return parts;
}

bool ReadMyThes(const char* path, std::vector<ENTRY>& entries)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    std::getline(in, line); // the encoding
    static const std::pair<const char*, int> kPos[] = {{"(noun)", NOUN}, {"(verb)", VERB}, {"(adj)", ADJ}, {"(adv)", ADV}};
    static const std::pair<const char*, int> kTags[] = {
        {" (generic term)", TAG_GENERIC}, {" (similar term)", TAG_SIMILAR}, {" (related term)", TAG_RELATED}};
    while (std::getline(in, line)) {
        const std::vector<std::string> head = Split(line);
        if (head.size() != 2)
            continue;
        ENTRY entry;
        const bool usable = ToCp1252(head[0], entry.head);
        const int count = std::atoi(head[1].c_str());
        for (int i = 0; i < count && std::getline(in, line); i++) {
            const std::vector<std::string> parts = Split(line);
            SENSE sense;
            for (const auto& [name, pos] : kPos)
                if (!parts.empty() && parts[0] == name)
                    sense.pos = pos;
            for (size_t k = 1; k < parts.size(); k++) {
                std::string text = parts[k];
                int tag = -1;
                for (const auto& [suffix, t] : kTags) {
                    const size_t n = std::strlen(suffix);
                    if (text.size() > n && text.compare(text.size() - n, n, suffix) == 0) {
                        text.resize(text.size() - n);
                        tag = t;
                    }
                }
                if (text.size() > 10 && text.compare(text.size() - 10, 10, " (antonym)") == 0)
                    continue;
                Word w;
                if (!ToCp1252(text, w))
                    continue;
                (tag < 0 ? sense.members : sense.tagged[tag]).push_back(w);
            }
            entry.senses.push_back(std::move(sense));
        }
        if (usable)
            entries.push_back(std::move(entry));
    }
    return true;
}

std::set<Word> ReadWordList(const char* path)
{
    std::set<Word> words;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        Word w;
        if (ToCp1252(line, w))
            words.insert(Lower(w));
    }
    return words;
}

struct IRREGULAR {
    Word form, base;
    int pos;
};

std::vector<IRREGULAR> ReadIrregular(const char* path)
{
    std::vector<IRREGULAR> forms;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        IRREGULAR f;
        std::string pos;
        if (!(fields >> f.form >> f.base >> pos))
            continue;
        f.pos = pos == "verb" ? VERB : pos == "noun" ? NOUN : pos == "adj" ? ADJ : pos == "adv" ? ADV : -1;
        if (f.pos >= 0)
            forms.push_back(f);
    }
    return forms;
}

void Put(std::vector<unsigned char>& out, unsigned v, int bytes)
{
    for (int i = 0; i < bytes; i++)
        out.push_back(BYTE(v >> (8 * i)));
}

} // namespace

int MakeThesaurus(const char* mythesData, const char* irregularForms, const char* wordList, const char* outFolder)
{
    std::vector<ENTRY> entries;
    if (!ReadMyThes(mythesData, entries)) {
        std::fprintf(stderr, "dictgen: cannot read %s\n", mythesData);
        return 1;
    }
    const std::set<Word> common = ReadWordList(wordList);
    const std::vector<IRREGULAR> irregular = ReadIrregular(irregularForms);

    // The display form of each word: as a synonym line writes it, else as the entry does.
    std::map<Word, Word> display;
    for (const ENTRY& e : entries)
        for (const SENSE& s : e.senses)
            for (const Word& w : s.members)
                display.emplace(Lower(w), w);
    for (const ENTRY& e : entries)
        display.emplace(Lower(e.head), e.head);
    for (const IRREGULAR& f : irregular)
        display.emplace(Lower(f.form), f.form);

    // One synonym set per part of speech and member list.
    std::vector<SYNSET> synsets;
    std::map<std::pair<int, std::vector<Word>>, int> byMembers;
    std::vector<std::vector<int>> senseSet(entries.size());
    for (size_t e = 0; e < entries.size(); e++) {
        for (size_t k = 0; k < entries[e].senses.size(); k++) {
            const SENSE& s = entries[e].senses[k];
            senseSet[e].push_back(-1);
            if (s.pos < 0)
                continue;
            std::vector<Word> members{Lower(entries[e].head)};
            for (const Word& w : s.members)
                members.push_back(Lower(w));
            std::sort(members.begin(), members.end());
            members.erase(std::unique(members.begin(), members.end()), members.end());
            auto [it, added] = byMembers.emplace(std::make_pair(s.pos, members), int(synsets.size()));
            if (added) {
                SYNSET set;
                set.pos = s.pos;
                set.members = members;
                synsets.push_back(std::move(set));
            }
            SYNSET& set = synsets[size_t(it->second)];
            set.lines.push_back({int(e), int(k)});
            set.firstVotes[s.members.empty() ? Lower(entries[e].head) : Lower(s.members[0])]++;
            senseSet[e].back() = it->second;
        }
    }

    // The sets a word belongs to, per part of speech: its own senses in order first.
    std::unordered_map<Word, std::vector<int>> wordSets[POS_COUNT];
    auto note = [&wordSets, &synsets](const Word& w, int id) {
        std::vector<int>& list = wordSets[synsets[size_t(id)].pos][w];
        if (std::find(list.begin(), list.end(), id) == list.end())
            list.push_back(id);
    };
    for (size_t e = 0; e < entries.size(); e++)
        for (int id : senseSet[e])
            if (id >= 0)
                note(Lower(entries[e].head), id);
    for (size_t id = 0; id < synsets.size(); id++)
        for (const Word& w : synsets[id].members)
            note(w, int(id));

    // Keep the sets a writer reaches from a word of the spelling list; then drop long
    // phrases from them until the words fit the indexes.
    for (SYNSET& set : synsets)
        for (const Word& w : set.members)
            if (w.find(' ') == Word::npos && common.count(w))
                set.kept = true;
    int maxPhrase = 4;
    std::set<Word> words;
    for (;; maxPhrase--) {
        words.clear();
        for (const SYNSET& set : synsets)
            if (set.kept)
                for (const Word& w : set.members)
                    if (WordsIn(w) <= maxPhrase)
                        words.insert(w);
        for (const IRREGULAR& f : irregular)
            words.insert(Lower(f.form));
        if (int(words.size()) <= kMaxIndex || maxPhrase == 1)
            break;
    }
    if (int(words.size()) > kMaxIndex) {
        std::fprintf(stderr, "dictgen: %zu thesaurus words do not fit\n", words.size());
        return 1;
    }

    std::vector<int> setIndex(synsets.size(), -1);
    int setCount = 0;
    for (size_t id = 0; id < synsets.size(); id++) {
        SYNSET& set = synsets[id];
        if (!set.kept)
            continue;
        std::vector<Word> members;
        for (const Word& w : set.members)
            if (WordsIn(w) <= maxPhrase)
                members.push_back(w);
        if (members.empty()) {
            set.kept = false;
            continue;
        }
        // The head: opens the most lines; among equals the first in order.
        Word head = members[0];
        int votes = -1;
        for (const Word& w : members) {
            auto found = set.firstVotes.find(w);
            const int v = found == set.firstVotes.end() ? 0 : found->second;
            if (v > votes) {
                head = w;
                votes = v;
            }
        }
        set.words.push_back(head);
        for (const Word& w : members)
            if (w != head)
                set.words.push_back(w);
        setIndex[id] = setCount++;
    }
    if (setCount > kMaxIndex) {
        std::fprintf(stderr, "dictgen: %d thesaurus sets do not fit\n", setCount);
        return 1;
    }
    for (const IRREGULAR& f : irregular) {
        auto found = wordSets[f.pos].find(Lower(f.base));
        if (found == wordSets[f.pos].end())
            continue;
        for (int id : found->second) {
            SYNSET& set = synsets[size_t(id)];
            const Word form = Lower(f.form);
            if (set.kept && std::find(set.words.begin(), set.words.end(), form) == set.words.end())
                set.words.push_back(form);
        }
    }

    // Related sets: for each group of tagged terms of a line, the set of that part of
    // speech that holds the most of the group, found through each term.
    for (SYNSET& set : synsets) {
        if (!set.kept)
            continue;
        for (int tag = 0; tag < TAG_COUNT; tag++) {
            for (const auto& [e, k] : set.lines) {
                const SENSE& sense = entries[size_t(e)].senses[size_t(k)];
                std::set<Word> group;
                for (const Word& w : sense.tagged[tag])
                    group.insert(Lower(w));
                for (const Word& term : group) {
                    auto found = wordSets[set.pos].find(term);
                    if (found == wordSets[set.pos].end())
                        continue;
                    int best = -1, bestScore = 0;
                    for (int candidate : found->second) {
                        if (!synsets[size_t(candidate)].kept)
                            continue;
                        int score = 0;
                        for (const Word& w : synsets[size_t(candidate)].members)
                            score += int(group.count(w));
                        if (score > bestScore) {
                            best = candidate;
                            bestScore = score;
                        }
                    }
                    if (best >= 0 && &synsets[size_t(best)] != &set && int(set.related.size()) < kMaxList &&
                        std::find(set.related.begin(), set.related.end(), best) == set.related.end())
                        set.related.push_back(best);
                }
            }
        }
    }

    // Word indexes in pool order: the words sorted, each once.
    std::map<Word, int> wordIndex;
    std::vector<unsigned char> pool;
    for (const Word& w : words) {
        auto form = display.find(w);
        const Word& text = form == display.end() ? w : form->second;
        wordIndex[w] = int(wordIndex.size());
        pool.insert(pool.end(), text.begin(), text.end());
        pool.push_back(0);
    }

    // Clusters: the sets of one head word, each list in the order of the head's senses.
    std::map<Word, std::vector<int>> byHead;
    for (size_t id = 0; id < synsets.size(); id++)
        if (synsets[id].kept)
            byHead[synsets[id].words[0]].push_back(int(id));
    std::vector<unsigned char> clusterBytes;
    int clusterCount = 0;
    for (auto& [head, ids] : byHead) {
        const std::vector<int>* order[POS_COUNT] = {};
        for (int pos = 0; pos < POS_COUNT; pos++) {
            auto found = wordSets[pos].find(head);
            order[pos] = found == wordSets[pos].end() ? nullptr : &found->second;
        }
        std::vector<int> lists[POS_COUNT];
        for (int pos = 0; pos < POS_COUNT; pos++)
            if (order[pos])
                for (int id : *order[pos])
                    if (std::find(ids.begin(), ids.end(), id) != ids.end())
                        lists[pos].push_back(setIndex[size_t(id)]);
        // A head with more senses than a list holds gets more clusters.
        for (size_t from = 0;; from += kMaxList) {
            bool any = false;
            for (int pos = 0; pos < POS_COUNT; pos++)
                any = any || lists[pos].size() > from;
            if (!any)
                break;
            std::vector<int> part[POS_COUNT];
            for (int pos = 0; pos < POS_COUNT; pos++)
                for (size_t i = from; i < lists[pos].size() && i < from + kMaxList; i++)
                    part[pos].push_back(lists[pos][i]);
            for (int pos = 0; pos < POS_COUNT; pos++)
                Put(clusterBytes, unsigned(part[pos].size()), 1);
            for (int pos = 0; pos < POS_COUNT; pos++)
                for (int s : part[pos])
                    Put(clusterBytes, unsigned(s), 2);
            clusterCount++;
        }
    }
    if (clusterCount > kMaxIndex) {
        std::fprintf(stderr, "dictgen: %d thesaurus clusters do not fit\n", clusterCount);
        return 1;
    }

    std::vector<unsigned char> thes;
    Put(thes, unsigned(wordIndex.size()), 2);
    Put(thes, unsigned(setCount), 2);
    Put(thes, unsigned(clusterCount), 2);
    Put(thes, unsigned(pool.size()), 4);
    for (const SYNSET& set : synsets) {
        if (!set.kept)
            continue;
        const size_t n1 = std::min<size_t>(set.words.size(), kMaxList);
        Put(thes, unsigned(n1), 1);
        Put(thes, unsigned(set.related.size()), 1);
        for (size_t i = 0; i < n1; i++)
            Put(thes, unsigned(wordIndex.at(set.words[i])), 2);
        for (int r : set.related)
            Put(thes, unsigned(setIndex[size_t(r)]), 2);
    }
    thes.insert(thes.end(), clusterBytes.begin(), clusterBytes.end());

    std::vector<THES_ITEM> items;
    std::vector<WORD> table;
    if (!CThesaurus::BuildHashIndex(pool.data(), pool.size(), int(wordIndex.size()), items, table) ||
        items.size() != wordIndex.size()) {
        std::fprintf(stderr, "dictgen: the thesaurus words are not distinct\n");
        return 1;
    }
    const std::string folder(outFolder);
    if (!WriteWholeFile(folder + "/thes.bin", thes) || !WriteWholeFile(folder + "/bucket.bin", pool) ||
        !CThesaurus::WriteHashFile((folder + "/hash.bin").c_str(), items, table))
        return 1;
    std::printf("dictgen: thesaurus of %zu words (phrases of up to %d), %d sets, %d clusters\n", wordIndex.size(),
                maxPhrase, setCount, clusterCount);
    return 0;
}
