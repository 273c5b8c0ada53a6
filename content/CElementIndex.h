// CElementIndex: the elements of one list by position and the position of each element,
// built in one pass, so that storing and reading links by position (a step's thread, a
// thread's or location's parent, the entries of a list stored against its owner) costs
// one lookup per link instead of a walk from the start of the list.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

class CElement;
class CElementList;

class CElementIndex {
public:
    explicit CElementIndex(const CElementList& list);
    CElementIndex(const CElementIndex&) = delete;
    CElementIndex& operator=(const CElementIndex&) = delete;

    int GetCount() const { return int(m_elements.size()); }
    // Null outside 0 .. count - 1.
    CElement* At(int index) const
    {
        return index >= 0 && index < int(m_elements.size()) ? m_elements[size_t(index)] : nullptr;
    }
    // The first position of the element; -1 when absent or null.
    int IndexOf(const CElement* element) const;

private:
    std::vector<CElement*> m_elements;
    // Built on the first IndexOf: readers only ever ask by position.
    mutable std::unordered_map<const CElement*, int> m_positions;
};
