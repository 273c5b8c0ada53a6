// The document's layout entry points. Every edit that changes a paragraph's text or type
// lays it out again through RelayoutParagraph, which keeps the script's line count.
#include "document/CTaviDoc.h"

int CTaviDoc::LayoutParagraph(CParagraph* para)
{
    if (!para || para == &m_sentinel)
        return 0;
    // Until the word wrap of the screen tables is connected here, a paragraph is one line
    // that holds all of its text; the line's flags stay with the record.
    if (para->GetLineCount() != 1)
        para->SetLineCount(1);
    PARA_LINE* line = para->GetLineRecord(0);
    line->start = 0;
    line->length = WORD(para->GetLength());
    line->x = 0;
    return 1;
}

void CTaviDoc::RelayoutAtPosition(const DocPos& pos, int flag) { RelayoutParagraph(pos.GetParagraph(), flag); }

void CTaviDoc::RelayoutParagraph(const DocPos& pos, int flag) { RelayoutAtPosition(pos, flag); }

// Only the paragraph is needed: no position is built, which would walk the list.
void CTaviDoc::RelayoutParagraph(CParagraph* para, int flag)
{
    if (!para || para == &m_sentinel)
        return;
    const int before = para->GetLineCount();
    const int after = LayoutParagraph(para);
    m_scriptLines += after - before;
    const std::vector<IScriptView*> views = m_scriptViews;
    for (IScriptView* view : views)
        view->OnParagraphRelaid(para, after - before, flag);
}
