// Copy, cut, paste and the in-process move of a dragged selection.
#include "editor/CScriptEditor.h"

#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/IClipboard.h"
#include "document/UndoGroupCodes.h"
#include "editor/CClipboardDlg.h"

namespace {
// Plays the error sound and returns false, so a command can refuse in one return statement.
bool Refused()
{
    PlayWaveSound(SOUND_ERROR);
    return false;
}
} // namespace

bool CScriptEditor::Copy()
{
    if (!m_caret.GetParagraph() || !m_selection)
        return Refused();
    DocPos start, end;
    GetSelectedCharRange(start, end);
    return m_doc.ClipboardStore(start, end);
}

bool CScriptEditor::Cut()
{
    if (!m_caret.GetParagraph() || !m_selection || SelectionTouchesLocked())
        return Refused();
    // A true result from either check stops the cut before the clipboard or the script has
    // changed.
    if (SelectionHasSceneWithSteps(true) || ConfirmLockedSceneDeletion(true))
        return false;
    DocPos start, end;
    GetSelectedCharRange(start, end);
    // Storing comes before deleting: if the store fails, the script and the selection are still as
    // they were.
    if (!m_doc.ClipboardStore(start, end))
        return false;
    m_doc.UndoAddHeadAtPos(UG_CUT, end);
    // The selection and the caret are dropped before the deletion, so neither still points into
    // the paragraphs that are freed next.
    EndSelection(0);
    m_caret.Clear();
    CTaviDoc::FreeParagraphChain(m_doc.DeleteBetween(start, end));
    ShowDocumentPosition();
    return true;
}

// Tries the program's own format first and falls back to plain text. Only the first path is given
// notes; a null result means there is nothing to insert.
CParagraph* CScriptEditor::GetClipboardChain(CTaviDoc::PASTED_NOTES* notes)
{
    if (CParagraph* chain = m_doc.PasteFromClipboard(notes))
        return chain;
    IClipboard* clipboard = m_doc.GetClipboard();
    CString text;
    if (!clipboard || !clipboard->GetText(text))
        return nullptr;
    CClipboardDlg dialog;
    if (!dialog.SetText(text))
        return nullptr;
    bool preserveBreaks = false;
    // The hook is optional. Without it the text is built with preserveBreaks false; when it
    // returns false the paste is dropped.
    if (pasteTextDialog && !pasteTextDialog(dialog, preserveBreaks))
        return nullptr;
    CParagraph* chain = dialog.BuildChain(preserveBreaks, m_doc.GetCurrentPara());
    if (chain)
        chain->SetChainFlags(3);
    return chain;
}

bool CScriptEditor::Paste()
{
    CParagraph* para = m_caret.GetParagraph();
    IClipboard* clipboard = m_doc.GetClipboard();
    // A cue takes a paste only with the caret at its very start.
    if (!para || IsLocked(para) || (para->GetType() == PT_CUE && m_caret.GetCharIndex() != 0))
        return Refused();
    // Tested before the selection is deleted, so an empty clipboard does not cost the user the
    // selected text.
    if (!clipboard || (!clipboard->HasPrivate() && !clipboard->HasText()))
        return Refused();
    if (m_selection && !DeleteSelection())
        return Refused();
    m_doc.UndoAddHeadAtPos(UG_PASTE, m_caret);
    CTaviDoc::PASTED_NOTES notes;
    CParagraph* chain = GetClipboardChain(&notes);
    if (!chain) {
        // Nothing will be inserted, so the undo group opened above is taken back.
        m_doc.UndoRemoveLastGroup(1);
        return false;
    }
    // The position is copied because the caret is cleared before the insertion that needs it.
    DocPos at = m_caret;
    m_caret.Clear();
    m_doc.AttachPastedNotes(notes);
    m_doc.InsertChainAtPos(at, chain);
    ShowDocumentPosition();
    return true;
}

bool CScriptEditor::MoveDraggedText(const DocPos& dropAt)
{
    DocPos drop = dropAt;
    CParagraph* dropPara = drop.GetParagraph();
    if (!m_selection || !dropPara)
        return false;
    DocPos start, end;
    GetSelectedCharRange(start, end);
    // The selection travels through a private stream of the program, never the clipboard.
    std::vector<unsigned char> bytes;
    m_doc.WriteClipboardStream(bytes, start, end);
    // A drop that is neither before the start nor behind the end lies on the selection itself, and
    // the move is then abandoned.
    const bool onSelection = !drop.IsBefore(start, false) && !end.IsBefore(drop, false);
    EndSelection(2);
    if (onSelection || SelectionTouchesLocked())
        return false;
    CTaviDoc::PASTED_NOTES notes;
    CParagraph* chain = CTaviDoc::ReadClipboardStream(bytes, &notes);
    if (!chain)
        return false;
    m_doc.UndoAddHeadAtPos(UG_DRAG_DROP, drop);
    const PARA_LINE* line = drop.GetLineRecord();
    // 1 is for a drop at a paragraph's start, 2 for its end, 3 for an empty line; inside the text
    // it stays 0.
    int flags = 0;
    if (drop.IsAtParaStart())
        flags = line && line->length == 0 ? 3 : 1;
    else if (drop.IsAtParaEnd())
        flags = 2;
    chain->SetChainFlags(flags);
    m_caret.Clear();
    // One past the last selected character: with the end at 9 this is 10, so a drop at 10 in that
    // paragraph takes the second branch.
    const int b = end.GetCharIndex() + 1;
    if (dropPara != end.GetParagraph() || drop.GetCharIndex() < b) {
        // Before the selection's end: the selection goes first, the drop point with it.
        CParagraph* removed = m_doc.DeleteBetween(start, end);
        CTaviDoc::FreeParagraphChain(removed);
        if (!m_doc.IsParagraphInScript(dropPara)) {
            CTaviDoc::FreeParagraphChain(chain);
            ShowDocumentPosition();
            return true;
        }
        // The deletion may have shortened the paragraph, so the index is held to its last one: a
        // drop at 12 with length 8 becomes 7.
        DocPos at(dropPara, std::min(drop.GetCharIndex(), dropPara->GetLength() - 1));
        m_doc.AttachPastedNotes(notes);
        m_doc.InsertChainAtPos(at, chain);
        ShowDocumentPosition();
    } else {
        // Behind the selection in its last paragraph: insert first, then delete.
        const int n = start.GetParagraph() == end.GetParagraph() ? b - start.GetCharIndex() : b;
        m_doc.AttachPastedNotes(notes);
        m_doc.InsertChainAtPos(drop, chain);
        DocPos& after = m_doc.GetCurrentPos();
        CParagraph* afterPara = after.GetParagraph();
        // Read out before the deletion, since after refers to the document's own position. For a
        // selection from 3 to 7 in one paragraph b is 8 and n is 5, so 20 becomes 15.
        const int c = after.GetCharIndex();
        CTaviDoc::FreeParagraphChain(m_doc.DeleteBetween(start, end));
        if (afterPara && m_doc.IsParagraphInScript(afterPara))
            CaretSetPos(afterPara, std::max(0, c - n));
        else
            ShowDocumentPosition();
    }
    return true;
}
