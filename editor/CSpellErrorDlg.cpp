/*
 * Works on one found word at a time: ShowWord stores the word and its view and gathers
 * corrections, then a button handler acts on them and lets the run go on through EndSpellCheck.
 * The handlers read what ShowWord stored, so it has to come first.
 */
#include "editor/CSpellErrorDlg.h"

#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/DocWindows.h"
#include "editor/CSpellChecker.h"

namespace {
// The limit holds for one call, not for the whole list: after 5 entries from the main store, the
// custom store can still add 8, which makes 13.
void AddSuggestions(CSpellDictionary& store, const CString& word, CStringArray& out, int limit)
{
    const int n = store.GetSuggestions(word);
    for (int i = 0; i < n && i < limit; i++)
        out.Add(store.GetSuggestion(i));
}
} // namespace

void CSpellErrorDlg::ShowWord(const CString& word, IScriptView* view)
{
    m_word = word;
    m_view = view;
    m_suggestions.RemoveAll();
    m_replaceEnabled = false;
    AddSuggestions(m_spelling.GetMain(), word, m_suggestions, 8);
    if (m_suggestions.GetSize() <= 5)
        AddSuggestions(m_spelling.GetCustom(), word, m_suggestions, 8);
}

void CSpellErrorDlg::SetReplacement(const CString& text)
{
    m_replacement = text;
    CString trimmed = text;
    // Only a copy is trimmed, so blanks alone leave Replace disabled while the text stays as
    // typed.
    m_replaceEnabled = !trimmed.Trim().IsEmpty();
}

void CSpellErrorDlg::EnterRestartMode() { m_checking = false; }

void CSpellErrorDlg::OnIgnoreOnce()
{
    if (!m_checking) {
        m_doc.ResetSpellEndPos(TRUE);
        m_checking = true;
    }
    m_doc.EndSpellCheck();
}

void CSpellErrorDlg::OnIgnoreAll()
{
    m_spelling.SpellCheckText(m_word);
    m_doc.EndSpellCheck();
}

void CSpellErrorDlg::OnReplace()
{
    CString text = m_replacement;
    text.Trim();
    int from = 0, to = 0;
    CParagraph* para = m_view ? m_view->GetSelectionInParagraph(from, to) : nullptr;
    // A view that lost its selection to the dialog keeps its caret (the anchor) at the word.
    if (!para && m_view)
        para = m_view->GetCaretParagraph(from);
    // The run does not go on from here, so the word stays up for another choice.
    if (text.IsEmpty() || !para) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    m_doc.DoCmdReplaceWord(para, from, text);
    // The caret goes behind the new text: "there" put in at 10 leaves it at 15.
    m_view->CaretSetPos(para, from + text.GetLength());
    // Replacing the last word before the run's end keeps the end at that paragraph's end.
    if (m_doc.GetSpellEndPos().GetParagraph() == para)
        m_doc.SetSpellEndPos(DocPos(para, para->GetLength() - 1));
    m_doc.EndSpellCheck();
}

void CSpellErrorDlg::OnAddToCustom()
{
    m_spelling.SpellCheckCustom(m_word);
    // Makes OnClose write the custom store, unless OnCustomEdited wrote it first and cleared the
    // flag.
    m_customChanged = 1;
    m_doc.EndSpellCheck();
}

void CSpellErrorDlg::OnCustomEdited()
{
    m_spelling.WriteCustom();
    m_customChanged = 0;
}

void CSpellErrorDlg::OnClose()
{
    if (m_customChanged)
        m_spelling.WriteCustom();
    m_customChanged = 0;
}
