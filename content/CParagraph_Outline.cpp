// Outline levels and sections of the paragraph list.
#include "content/CParagraph.h"

int CParagraph::GetOutlineLevel() const
{
    switch (m_type) {
    case PT_ACT: return 4;
    case PT_SEQUENCE: return 3;
    case PT_SCENE: return 2;
    default: return HasSceneRecord() ? 1 : 0;
    }
}

CParagraph* CParagraph::GetSectionLast()
{
    const int level = GetOutlineLevel();
    CParagraph* last = this;
    while (last->m_next && last->m_next->GetOutlineLevel() < level)
        last = last->m_next;
    if (last == this && m_type == PT_CUE && m_next && m_next->m_type == PT_DIALOGUE)
        last = m_next;
    return last;
}

bool CParagraph::SectionHasBookmark() const
{
    const CParagraph* last = const_cast<CParagraph*>(this)->GetSectionLast();
    for (const CParagraph* p = this; p != last;) {
        p = p->m_next;
        if (p->IsBookmarked())
            return true;
    }
    return false;
}
