// CExpCodeCache: parsed formulas by their text, for one token list. Parsed code names
// tokens by pointer, so the cache empties itself whenever token names or list contents
// may have changed (CExpTokenList::GetNamesGeneration) or it is asked about another list.
#pragma once

#include "budget/CExpParser.h"

#include <string>
#include <unordered_map>
#include <vector>

class CExpCodeCache {
public:
    struct ENTRY {
        BYTE error = 0;
        std::vector<EXP_CODE> code;
    };

    // The entry of a text parsed against list, or null when there is none.
    const ENTRY* Find(const CExpTokenList* list, const char* text);
    // Keeps the outcome of parsing text against list.
    void Store(const CExpTokenList* list, const char* text, BYTE error, const EXP_CODE* code, int count);
    void Clear();
    int GetCount() const { return int(m_entries.size()); }

private:
    // Distinct formulas kept at most; a budget has far fewer.
    enum { MAX_ENTRIES = 8192 };

    void Validate(const CExpTokenList* list);

    const CExpTokenList* m_list = nullptr;
    DWORD m_generation = 0;
    std::unordered_map<std::string, ENTRY> m_entries;
};
