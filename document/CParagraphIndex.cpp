#include "document/CParagraphIndex.h"

#include "document/CParagraph.h"

CParagraphIndex::CParagraphIndex(CParagraph* first)
{
    for (CParagraph* p = first; p; p = p->GetNext()) {
        // A damaged list that loops is indexed up to where it comes back.
        if (!m_index.emplace(p, int(m_paras.size())).second)
            break;
        m_paras.push_back(p);
    }
}

int CParagraphIndex::IndexOf(const CParagraph* para) const
{
    auto it = m_index.find(para);
    return it == m_index.end() ? -1 : it->second;
}

CParagraph* CParagraphIndex::At(int index) const
{
    return index >= 0 && index < int(m_paras.size()) ? m_paras[size_t(index)] : nullptr;
}
