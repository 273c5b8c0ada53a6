#include "document/CScriptLineFinder.h"

#include "content/CParagraph.h"

DocPos CScriptLineFinder::Find(CParagraph* first, int scriptLine)
{
    DocPos pos;
    if (!first) {
        m_para = nullptr;
        return pos;
    }
    // The kept paragraph is still linked where it was only while the stamp stands. From a
    // line above the one asked for, the search goes down to it as one from the start does.
    bool fromKept = false;
    if (m_para && m_first == first && m_stamp == CParagraph::GetOrderStamp()) {
        pos.Set(m_para, 0);
        fromKept = pos.GetLineBase() + pos.GetLineIndex() < scriptLine;
    }
    if (!fromKept)
        pos.Set(first, 0);
    pos.MoveToScriptLine(scriptLine);
    // The paragraph before the answer is kept: its first line stands above the line asked
    // for, so that asking again for the same line starts there too.
    CParagraph* prev = pos.GetParagraph()->GetPrev();
    m_first = first;
    m_para = prev && prev->GetType() != PT_SENTINEL ? prev : nullptr;
    m_stamp = CParagraph::GetOrderStamp();
    return pos;
}
