// CParagraphIndex: the script's paragraphs by index and the index of each paragraph,
// built in one pass, for the loops that would otherwise ask the document for an index
// per element (storing and reading element lists, order tests).
#pragma once

#include <unordered_map>
#include <vector>

class CParagraph;

class CParagraphIndex {
public:
    // Indexes the list that starts at first (null: an empty script).
    explicit CParagraphIndex(CParagraph* first);
    // -1 when the paragraph is not in the list.
    int IndexOf(const CParagraph* para) const;
    // Null outside 0 .. count - 1.
    CParagraph* At(int index) const;
    int GetCount() const { return int(m_paras.size()); }

private:
    std::vector<CParagraph*> m_paras;
    // Built on the first IndexOf: readers only ever ask by index.
    mutable std::unordered_map<const CParagraph*, int> m_index;
};
