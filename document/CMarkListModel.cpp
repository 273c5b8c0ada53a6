/*
 * Takes a snapshot of the script's marked lines as paragraph, line index and display text, then
 * lets the user jump to an entry or remove the checked ones. Because the script can change after
 * the snapshot, Go and Apply both ask the document whether the paragraph is still there before
 * touching it. Removals go through the document as one undo group.
 */
#include "document/CMarkListModel.h"

#include "common/Diagnostics.h"
#include "document/CTaviDoc.h"
#include "document/UndoGroupCodes.h"

namespace {

// The line's start and length index into the paragraph's text; trailing blanks are trimmed for
// display only.
CString LineText(const CParagraph* para, const PARA_LINE* line)
{
    CString text(para->GetText() + line->start, line->length);
    text.TrimRight();
    return text;
}

} // namespace

CMarkListModel::CMarkListModel(CTaviDoc& doc, KIND kind) : m_doc(doc), m_kind(kind)
{
    // The marks or breaks are built before the walk, which then reads the flags on the line
    // records.
    CParagraph* first = doc.GetFirstParagraph();
    if (kind == MARKS)
        doc.GetManualMarks().Build(first);
    else
        doc.GetForcedBreaks().Build(first);
    const WORD flags = kind == MARKS ? WORD(LINE_MANUAL_MARK | LINE_GAP_MARK) : WORD(LINE_FORCED_BREAK);
    const CPageList& pages = doc.GetPrint().GetPages();
    for (CParagraph* p = first; p; p = p->GetNext())
        for (int i = 0; i < p->GetLineCount(); i++) {
            const PARA_LINE* line = p->GetLineRecord(i);
            if (!(line->flags & flags))
                continue;
            const CPage* page = pages.FindPageOf(p, line->start);
            const CString pageText = page ? "Pg. " + page->m_number.Format() : CString();
            const CString text = LineText(p, line);
            CString entry;
            if (kind == MARKS) {
                if (page)
                    entry = pageText + ": ";
                // A line of length 0 is listed as a gap mark and has no text to quote. A manually
                // marked line on page 5 reading "He runs." becomes "Pg. 5: Mark  Forced ON  (He
                // runs.)".
                entry += line->length == 0 ? "Gap Mark Forced " : "Mark  Forced ";
                entry += (line->flags & LINE_MANUAL_MARK) ? "ON" : "OFF";
                if (line->length)
                    entry += "  (" + text + ")";
            } else {
                entry = page ? pageText + "  (" + text + ")" : text;
            }
            m_entries.push_back({p, i, entry});
        }
}

CString CMarkListModel::GetEmptyMessage() const
{
    return m_kind == MARKS ? "The script contains no manual revision marks" : "The script contains no forced page-breaks";
}

void CMarkListModel::Go(int index)
{
    if (index < 0 || index >= int(m_entries.size()))
        return;
    const ENTRY& e = m_entries[size_t(index)];
    if (!m_doc.IsParagraphInScript(e.para))
        return;
    const PARA_LINE* line = e.para->GetLineRecord(e.line);
    // If the line no longer exists, the jump goes to the start of the paragraph.
    m_doc.GoToPosition(e.para, line ? line->start : 0);
}

bool CMarkListModel::Apply(const std::vector<bool>& checked)
{
    TraceCommand(m_kind == MARKS ? "CManualMarksDlg::OnOK" : "CManualPgBrkDlg::OnOK");
    // The undo group is opened before the first toggle so that all removals fall into it; it is
    // taken away again below if nothing was removed.
    m_doc.UndoAddHead(m_kind == MARKS ? UG_REMOVE_MANUAL_MARKS : UG_REMOVE_PAGE_BREAKS, -1, -1);
    bool removed = false;
    // Entries beyond the end of checked count as unchecked.
    for (size_t i = 0; i < m_entries.size() && i < checked.size(); i++) {
        if (!checked[i])
            continue;
        const ENTRY& e = m_entries[i];
        // The list is a snapshot: a paragraph may have gone, or lost its line, since.
        if (!m_doc.IsParagraphInScript(e.para))
            continue;
        const PARA_LINE* line = e.para->GetLineRecord(e.line);
        if (!line)
            continue;
        // Only flags the line still carries are passed on, since toggling an absent one would set
        // it. A line whose flags are already gone is skipped.
        const WORD bits = m_kind == MARKS ? WORD(line->flags & (LINE_MANUAL_MARK | LINE_GAP_MARK))
                                          : WORD(line->flags & LINE_FORCED_BREAK);
        if (!bits)
            continue;
        m_doc.ToggleLineFlags(nullptr, e.para, e.line, bits);
        removed = true;
    }
    if (!removed)
        m_doc.UndoRemoveLastGroup(0);
    return removed;
}
