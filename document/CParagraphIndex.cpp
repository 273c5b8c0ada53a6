#include "document/CParagraphIndex.h"

#include "content/CParagraph.h"

CParagraphIndex::CParagraphIndex(CParagraph* first)
{
    // A damaged list may loop: a second pointer at half speed meets the walk inside any
    // loop, which ends it (the integrity check reports such damage).
    const CParagraph* slow = first;
    int steps = 0;
    for (CParagraph* p = first; p; p = p->GetNext(), steps++) {
        if (steps > 0 && p == slow)
            break;
        m_paras.push_back(p);
        if (steps & 1)
            slow = slow->GetNext();
    }
}

int CParagraphIndex::IndexOf(const CParagraph* para) const
{
    if (m_index.empty() && !m_paras.empty()) {
        m_index.reserve(m_paras.size());
        for (size_t i = 0; i < m_paras.size(); i++)
            m_index.emplace(m_paras[i], int(i));
    }
    auto it = m_index.find(para);
    return it == m_index.end() ? -1 : it->second;
}

CParagraph* CParagraphIndex::At(int index) const
{
    return index >= 0 && index < int(m_paras.size()) ? m_paras[size_t(index)] : nullptr;
}
