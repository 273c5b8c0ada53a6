// Main.dct from a word list of one word a line (UTF-8, as Debian's wamerican ships it).
#include "tools/dictgen/DictGen.h"

#include "editor/CSpellDictionary.h"
#include "editor/SpellTreeBuilder.h"
#include "platform/base/Encoding.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

namespace {

// A possessive the engine finds through its base needs no place of its own: the check
// with possessives stripped takes "dog's" as "dog" unless a capital S stands before the
// apostrophe.
bool IsCoveredPossessive(const CString& word, const std::set<std::string>& folded)
{
    const int n = word.GetLength();
    if (n < 4 || word[n - 2] != '\'' || (word[n - 1] != 's' && word[n - 1] != 'S') || word[n - 3] == 'S')
        return false;
    CString base = word.Left(n - 2);
    base.MakeLower();
    return folded.count(base.GetString()) != 0;
}

} // namespace

int MakeMainDictionary(const char* wordList, const char* outPath)
{
    std::ifstream in(wordList, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "dictgen: cannot read %s\n", wordList);
        return 1;
    }
    std::vector<CString> words;
    std::set<std::string> folded;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        CString word = Utf8ToCp1252(line, '\0');
        words.push_back(word);
        word.MakeLower();
        folded.insert(word.GetString());
    }
    std::vector<CString> kept;
    for (const CString& word : words)
        if (!IsCoveredPossessive(word, folded))
            kept.push_back(word);
    const SPELL_TREE_RESULT tree = BuildSpellTree(kept);
    if (tree.bytes.empty()) {
        std::fprintf(stderr, "dictgen: %zu words need more than 65535 tree nodes\n", kept.size());
        return 1;
    }
    if (!WriteWholeFile(outPath, tree.bytes))
        return 1;
    std::printf("dictgen: %s: %d words from %zu lines (%zu refused), %zu bytes\n", outPath, tree.words,
                words.size(), tree.refused.size(), tree.bytes.size());
    return 0;
}
