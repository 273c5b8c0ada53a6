// Outline levels and sections of the paragraph list.
#include "content/CParagraph.h"

#include "platform/gdi/GdiTypes.h"

int CParagraph::GetOutlineLevel() const
{
    switch (m_type) {
    case PT_ACT: return 4;
    case PT_SEQUENCE: return 3;
    case PT_SCENE: return 2;
    default: return HasSceneRecord() ? 1 : 0;
    }
}

// Moves on while the next paragraph's outline level is strictly lower, so a scene (2) runs up to
// the next scene, sequence or act. A level 0 paragraph has nothing below it and ends at itself,
// except that a cue takes the dialogue directly after it.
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
    // The step comes before the test, so a bookmark on the heading itself does not count.
    for (const CParagraph* p = this; p != last;) {
        p = p->m_next;
        if (p->IsBookmarked())
            return true;
    }
    return false;
}

bool CParagraph::GetOutlineColors(COLORREF& text, COLORREF& back) const
{
    const int type = m_type;
    text = PALETTEINDEX(type <= 10 ? type : 0);
    back = PALETTEINDEX(type == PT_SCENE ? 14 : type == PT_ACT ? 12 : type == PT_SEQUENCE ? 13 : 11);
    // Returning here keeps the lock or twin colour below from replacing the grey.
    if (type == PT_SCENE && IsOmitted()) {
        text = PALETTEINDEX(0);
        back = OmittedGrey;
        return true;
    }
    if ((m_twin && (m_flags2 & PARA2_TWIN_EQUAL)) || (m_flags & PARA_SCENE_LOCKED))
        back = PALETTEINDEX(5);
    return false;
}

// Looks back to the nearest heading of level 2 or higher; a run continues only if that is an
// omitted scene.
bool CParagraph::IsOmitRunStart() const
{
    if (!IsOmitted())
        return true;
    for (const CParagraph* p = m_prev; p && p->m_type != PT_SENTINEL; p = p->m_prev)
        if (p->GetOutlineLevel() >= 2)
            return !(p->m_type == PT_SCENE && p->IsOmitted());
    return true;
}
