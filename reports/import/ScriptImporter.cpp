// The importer's life and its last stage: making the document's paragraphs from the
// classified lines.
#include "reports/import/ScriptImporter.h"

#include "content/CParagraph.h"
#include "document/CTaviDoc.h"

#include <cstring>
#include <strings.h>

ScriptImporter::ScriptImporter(CTaviDoc* document, IImportProgress* progress)
    : m_document(document), m_progress(progress)
{
    // The two sentinels are members and hold the ends of the list, so a real line's neighbours are
    // never null and adding or removing one needs no special case at either end.
    m_head.type = IMPORT_HEAD;
    m_tail.type = IMPORT_TAIL;
    m_head.next = &m_tail;
    m_tail.previous = &m_head;
    // One sample at column 0 makes the left margin the expected place of action before any line
    // has been classified.
    m_margins[3].Add(0);
}

ScriptImporter::~ScriptImporter()
{
    for (IMPORT_LINE* l = m_head.next; l != &m_tail;) {
        IMPORT_LINE* next = l->next;
        delete l;
        l = next;
    }
}

ScriptImporter::Format ScriptImporter::FormatOfPath(const char* path)
{
    const char* dot = path ? strrchr(path, '.') : nullptr;
    const char* slash = path ? strrchr(path, '/') : nullptr;
    // A dot before the last slash belongs to a directory, so "draft.rtf/script" is plain text.
    if (!dot || (slash && slash > dot))
        return FormatText;
    if (strcasecmp(dot + 1, "RTF") == 0)
        return FormatRtf;
    if (strcasecmp(dot + 1, "HTM") == 0 || strcasecmp(dot + 1, "HTML") == 0)
        return FormatHtml;
    return FormatText;
}

bool ScriptImporter::CreateParagraphs()
{
    m_document->SuspendUndo();
    CParagraph* last = m_document->GetSentinel();
    // The new paragraphs go after whatever the document already holds.
    while (CParagraph* p = last->GetNext())
        last = p;
    int paragraphs = 0, trouble = 0;
    // The list is drained as it is read: each record is freed once its paragraph is linked, so a
    // second call finds nothing to add.
    for (IMPORT_LINE* l = FirstLine(); l; l = FirstLine()) {
        bool doubtful = l->type == IMPORT_UNCLASSIFIED || l->Is(IL_TROUBLE);
        BYTE type = l->type == IMPORT_UNCLASSIFIED ? BYTE(PT_ACTION) : l->type;
        if (type > PT_CUE || type == 5 || type == 8)
            type = PT_ACTION;
        // A speech needs its cue: one the guessing left without is action, and a spot to
        // check.
        if (type == PT_DIALOGUE && last->GetType() != PT_CUE) {
            type = PT_ACTION;
            doubtful = true;
        }
        auto* para = new CParagraph(l->text, type);
        para->SetFlags(BYTE(para->GetFlags() | PARA_IMPORTED | (doubtful ? PARA_BOOKMARK : 0)));
        m_document->LinkParagraphAfter(para, last);
        if (type == PT_DIALOGUE)
            m_document->SpaceDialogueParensOf(para);
        last = para;
        paragraphs++;
        trouble += doubtful;
        Remove(l);
    }
    m_document->ResumeUndo();
    m_document->LayoutAllParagraphs();
    // Strictly more than half: 3 doubtful of 5 gives true, 2 of 4 false, and an empty import
    // false.
    return trouble * 2 > paragraphs;
}
