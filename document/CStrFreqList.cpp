/*
 * Counts strings with a linked list that owns the entries and a hash index that finds them by
 * text. Add keeps both in step, and RemoveAll empties both.
 */
#include "document/CStrFreqList.h"

#include <cstring>

CStrFreqList::ENTRY* CStrFreqList::Add(const char* text, int length)
{
    if (!text)
        text = "";
    if (length < 0)
        length = int(std::strlen(text));
    // A known string only gains a count; it keeps its place in the list and its mark.
    if (auto it = m_index.find(std::string_view(text, size_t(length))); it != m_index.end()) {
        it->second->count++;
        return it->second;
    }
    auto* e = new ENTRY;
    e->text = std::make_unique<char[]>(size_t(length) + 1);
    std::memcpy(e->text.get(), text, size_t(length));
    e->text[size_t(length)] = '\0';
    e->length = length;
    e->count = 1;
    e->next = m_head;
    m_head = e;
    // The key is a view of the entry's own copy, since the caller's buffer may not last as long as
    // the index.
    m_index.emplace(std::string_view(e->text.get(), size_t(length)), e);
    return e;
}

void CStrFreqList::AddAll(const CStringList& strings)
{
    for (const CString& s : strings)
        Add(s.GetString(), s.GetLength());
}

void CStrFreqList::SetAllMarks(int value)
{
    for (ENTRY* e = m_head; e; e = e->next)
        e->mark = value;
}

CStrFreqList::ENTRY* CStrFreqList::GetMostFrequent() const
{
    ENTRY* best = nullptr;
    for (ENTRY* e = m_head; e; e = e->next)
        if (!best || e->count > best->count)
            best = e;
    return best;
}

CString CStrFreqList::GetMostFrequentString() const
{
    const ENTRY* e = GetMostFrequent();
    return e ? CString(e->text.get(), e->length) : CString();
}

CString CStrFreqList::GetDominant() const
{
    const ENTRY* best = GetMostFrequent();
    if (!best)
        return CString();
    long long others = 0;
    for (ENTRY* e = m_head; e; e = e->next)
        if (e != best)
            others += e->count;
    // With 3 other occurrences the limit is 4, with 4 it is 8. Up to 2 others give a limit of 0 or
    // less, so the best string then passes with any count.
    return best->count >= 4 * others - 8 ? CString(best->text.get(), best->length) : CString();
}

void CStrFreqList::RemoveAll()
{
    // The keys point into the entries' text, so the index goes first.
    m_index.clear();
    while (m_head) {
        ENTRY* next = m_head->next;
        delete m_head;
        m_head = next;
    }
}
