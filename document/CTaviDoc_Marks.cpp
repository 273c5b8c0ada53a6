// Hand-made line flags: a forced page break before a line, and revision marks added or
// taken back by hand. Both are bits of the paragraph's laid-out lines.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"

void CTaviDoc::ToggleLineFlags(const void* view, CParagraph* para, int line, WORD bits)
{
    PARA_LINE* record = para ? para->GetLineRecord(line) : nullptr;
    if (!record)
        return;
    if (m_undoSuspend == 0)
        UndoAdd(UT_LINE_FLAGS, GetParagraphIndex(para), line, INT_PTR(bits));
    record->flags ^= bits;
    // The flags keep to a character of the line from now on, whatever the next layout.
    para->HandMarksChangedOnLine(line);
    m_print.ParagraphChanged(para);
    NoteRevisionChange(para);
    NotifyViews(view, HINT_REVISION_MARK, para);
}

void CTaviDoc::DoCmdManualBreak(const void* view, const DocPos& pos)
{
    TraceCommand("DoCmdManualBreak");
    CParagraph* para = pos.GetParagraph();
    if (!para)
        return;
    const int offset = pos.GetCharIndex();
    int target = 0;
    if (offset > 0)
        for (int i = 0; i < para->GetLineCount(); i++)
            if (para->GetLineRecord(i)->start <= offset)
                target = i;
    if (target != 0 && para->GetLineRecord(target)->start == 0 && para->GetLineRecord(target)->length == 0)
        target = 0;
    if (!para->GetLineRecord(target))
        return;
    const bool had = (para->GetLineRecord(target)->flags & LINE_FORCED_BREAK) != 0;
    UndoAddHead(UG_TOGGLE_PAGE_BREAK, -1, -1);
    bool toggled = false;
    // A paragraph holds one forced break at most.
    for (int i = 0; i < para->GetLineCount(); i++)
        if (para->GetLineRecord(i)->flags & LINE_FORCED_BREAK) {
            ToggleLineFlags(view, para, i, LINE_FORCED_BREAK);
            toggled = true;
        }
    if (!had) {
        ToggleLineFlags(view, para, target, LINE_FORCED_BREAK);
        toggled = true;
    }
    if (!toggled)
        UndoRemoveLastGroup(0);
}

void CTaviDoc::DoCmdManualMark(const void* view, const DocPos& pos, bool gapLine)
{
    TraceCommand("DoCmdManualMark");
    CParagraph* para = pos.GetParagraph();
    if (!para)
        return;
    const int line = gapLine ? para->GetGapLineIndex() : para->GetLineOfChar(pos.GetCharIndex());
    const PARA_LINE* record = para->GetLineRecord(line);
    if (!record)
        return;
    WORD bits = 0;
    if (GetLineMarkBits(record)) {
        // The mark goes: a manual mark is removed, a computed one taken back.
        if (record->flags & LINE_MANUAL_MARK)
            bits |= LINE_MANUAL_MARK;
        if (record->flags & LINE_REVISED)
            bits |= LINE_GAP_MARK;
    } else {
        if (record->flags & LINE_GAP_MARK)
            bits |= LINE_GAP_MARK;
        if (!(record->flags & LINE_REVISED))
            bits |= LINE_MANUAL_MARK;
    }
    if (!bits)
        return;
    UndoAddHeadAtPos(UG_TOGGLE_REVISION_MARK, pos);
    ToggleLineFlags(view, para, line, bits);
}

void CTaviDoc::DoCmdRemoveManualMarks(const void* view, const DocPos& pos)
{
    TraceCommand("DoCmdRemoveManualMarks");
    CParagraph* para = pos.GetParagraph();
    if (!para)
        return;
    UndoAddHead(UG_RESTORE_REVISION_MARKS, -1, -1);
    bool changed = false;
    for (int i = 0; i < para->GetLineCount(); i++) {
        const WORD bits = WORD(para->GetLineRecord(i)->flags & (LINE_MANUAL_MARK | LINE_GAP_MARK));
        if (bits) {
            ToggleLineFlags(view, para, i, bits);
            changed = true;
        }
    }
    if (!changed) {
        UndoRemoveLastGroup(0);
        return;
    }
    NoteRevisionChange(para);
    IdleRepaginate(true);
}
