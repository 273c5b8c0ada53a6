/*
 * Copies a list's element pointers into a vector in one pass and, on the first search by element,
 * derives the reverse map from that vector; neither follows later changes of the list.
 */
#include "content/CElementIndex.h"

#include "content/CElementList.h"

CElementIndex::CElementIndex(const CElementList& list)
{
    m_elements.reserve(size_t(list.GetCount()));
    for (CElement* e : list)
        m_elements.push_back(e);
}

int CElementIndex::IndexOf(const CElement* element) const
{
    if (!element)
        return -1;
    if (m_positions.empty() && !m_elements.empty()) {
        m_positions.reserve(m_elements.size());
        for (size_t i = 0; i < m_elements.size(); i++)
            m_positions.emplace(m_elements[i], int(i)); // keeps the first of repeated entries
    }
    auto it = m_positions.find(element);
    return it == m_positions.end() ? -1 : it->second;
}
