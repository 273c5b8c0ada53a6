// Page layout of paragraphs with the format's device metrics.
#include "format/CPrintSetup.h"

#include "app/Diagnostics.h"
#include "document/CParagraph.h"

#include <algorithm>

int CPrintSetup::LayoutParagraph(CParagraph* para, int firstLineIndent, int fromChar)
{
    return para->LayoutLines(m_types, m_left, m_right, GetWidthTable(0), GetWidthTable(TF_BOLD),
                      m_screenConversion ? CParagraph::LAYOUT_PAGE_ON_SCREEN : CParagraph::LAYOUT_PRINT,
                      m_dialogueStyle == 2 || m_dialogueStyle == 3, firstLineIndent, fromChar);
}

void CPrintSetup::RecalcBreaks(CParagraph* first, CParagraph* stop, int fromChar)
{
    const int* widths = GetWidthTable(0);
    const bool play = m_dialogueStyle == 2;
    int cueEnd = 0;
    for (CParagraph* p = first; p && p != stop; p = p->GetNext()) {
        if (p->GetType() == PT_SENTINEL)
            continue;
        int indent = 0;
        if (play && p->GetType() == PT_DIALOGUE && cueEnd)
            indent = std::max(cueEnd + widths[BYTE(':')] + widths[BYTE('X')], m_left[FMT_DIALOGUE]);
        const int endX = LayoutParagraph(p, indent, p == first ? fromChar : 0);
        cueEnd = play && p->GetType() == PT_CUE ? endX : 0;
    }
}

void CPrintSetup::ForceWrap(CParagraph* para, int fromChar)
{
    TraceStep("ForceWrap");
    if (fromChar < 0 || fromChar >= para->GetLength())
        fromChar = 0;
    for (int i = 0; i < para->GetLineCount(); i++)
        if (para->GetLineRecord(i)->length && para->GetLineRecord(i)->start == fromChar)
            return;
    LayoutParagraph(para, 0, fromChar);
}

void CPrintSetup::WrapAtSentence(CParagraph* para, int line)
{
    const int type = para->GetType();
    if (type >= FORMAT_SLOTS || !(m_types[type].flags & TF_SENTENCE) || type == PT_SCENE)
        return;
    if (const int at = para->FindSentenceStart(line))
        ForceWrap(para, at);
}
