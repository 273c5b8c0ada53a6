/*
 * Looks up and stores parse outcomes by formula text; Find and Store both run Validate first, so
 * entries survive only while the list and the names generation stay the same.
 */
#include "budget/CExpCodeCache.h"

#include "budget/CExpTokenList.h"

void CExpCodeCache::Validate(const CExpTokenList* list)
{
    const DWORD generation = CExpTokenList::GetNamesGeneration();
    if (list != m_list || generation != m_generation) {
        m_entries.clear();
        m_list = list;
        m_generation = generation;
    }
}

const CExpCodeCache::ENTRY* CExpCodeCache::Find(const CExpTokenList* list, const char* text)
{
    Validate(list);
    const auto it = m_entries.find(text);
    return it == m_entries.end() ? nullptr : &it->second;
}

void CExpCodeCache::Store(const CExpTokenList* list, const char* text, BYTE error, const EXP_CODE* code, int count)
{
    Validate(list);
    // A full map is emptied whole, so a pointer from Find must not be kept across a Store.
    if (int(m_entries.size()) >= MAX_ENTRIES)
        m_entries.clear();
    ENTRY& entry = m_entries[text];
    entry.error = error;
    entry.code.assign(code, code + count);
}

void CExpCodeCache::Clear()
{
    m_entries.clear();
    m_list = nullptr;
}
