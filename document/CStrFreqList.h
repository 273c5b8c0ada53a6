// CStrFreqList: counts how often each distinct string occurs. Entries are linked in at
// the head, so the list runs from the newest entry to the oldest; strings compare
// exactly (case matters).
#pragma once

#include "platform/base/Collections.h"

#include <memory>
#include <string_view>
#include <unordered_map>

class CStrFreqList {
public:
    struct ENTRY {
        std::unique_ptr<char[]> text; // zero-terminated copy
        int length = 0;
        int count = 0;
        int mark = 0;
        ENTRY* next = nullptr;
    };

    CStrFreqList() = default;
    virtual ~CStrFreqList() { RemoveAll(); }
    CStrFreqList(const CStrFreqList&) = delete;
    CStrFreqList& operator=(const CStrFreqList&) = delete;

    // Counts one occurrence of the first length bytes (-1: the whole text).
    ENTRY* Add(const char* text, int length = -1);
    void AddAll(const CStringList& strings);
    void SetAllMarks(int value);
    // The first entry from the head whose count beats every count before it (so among
    // equal counts the newest wins); null for an empty list.
    ENTRY* GetMostFrequent() const;
    CString GetMostFrequentString() const;
    // The most frequent string when its count is at least 4 x (all other counts) - 8.
    CString GetDominant() const;
    void RemoveAll();
    ENTRY* GetHead() const { return m_head; }

private:
    ENTRY* m_head = nullptr;
    // Each entry by its text, so that counting thousands of distinct strings (the scene
    // headings of a long import) takes one lookup each.
    std::unordered_map<std::string_view, ENTRY*> m_index;
};
