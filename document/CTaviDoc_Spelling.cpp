// The document's spelling pass: the spell-check run of the script, the full and the
// word-wise rebuild of the paragraphs' spelling marks, the replacement of a misspelt
// word and the word at the caret.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "content/ISpellChecker.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/CharClass.h"

#include <cstring>

namespace {

// A script of more than this many paragraphs with more than three marks a paragraph is
// mostly words the dictionaries do not know (another language, names): its marks are
// hidden rather than drawn everywhere.
constexpr int kSuppressMinParagraphs = 10;
constexpr int kSuppressMarksPerParagraph = 3;

// Whether the word of the paragraph from start begins with the length characters of
// prefix, without regard to case (attribute codes inside the word left out).
bool WordBeginsWith(const CParagraph& para, int start, const char* prefix, int length)
{
    const CString word = para.GetWordText(start, para.GetWordLength(start));
    if (word.GetLength() < length)
        return false;
    for (int i = 0; i < length; i++)
        if (CharToLower(word[i]) != CharToLower(prefix[i]))
            return false;
    return true;
}

bool HoldsWordBeginningWith(const CParagraph& para, const char* prefix, int length)
{
    for (int i = 0; i < para.GetLength() - 1; i++)
        if (para.IsWordStart(i) && WordBeginsWith(para, i, prefix, length))
            return true;
    return false;
}

} // namespace

// ---- the run

BOOL CTaviDoc::OnUpdateSpellCheck() const { return GetSpellChecker() != nullptr; }

void CTaviDoc::OnSpellCheck()
{
    if (!OnUpdateSpellCheck())
        return;
    ResetSpellEndPos(FALSE);
    EndSpellCheck();
}

void CTaviDoc::ResetSpellEndPos(BOOL dropSelection)
{
    TraceStep("ResetSpellEndPos");
    IScriptView* view = FindScriptView();
    if (!view)
        return;
    int caret = 0;
    CParagraph* caretPara = view->GetCaretParagraph(caret);
    if (!caretPara)
        return;
    caretPara->CheckPendingWords();
    if (dropSelection)
        view->EndSelection(0);
    CParagraph* anchorPara = nullptr;
    CParagraph* endPara = nullptr;
    int anchor = 0;
    int end = 0;
    if (view->GetSelection(anchorPara, anchor, endPara, end) && anchorPara && endPara) {
        m_spellRegion = TRUE;
        // The run covers the selection: it starts at its earlier end and stops at the later.
        const int anchorIndex = GetParagraphIndex(anchorPara);
        const int endIndex = GetParagraphIndex(endPara);
        if (anchorIndex > endIndex || (anchorIndex == endIndex && anchor > end)) {
            std::swap(anchorPara, endPara);
            std::swap(anchor, end);
        }
        view->EndSelection(0);
        if (anchorPara->IsWordChar(anchor - 1))
            view->CaretSetPos(anchorPara, anchorPara->GetWordStart(anchor - 1));
        while (endPara->IsWordChar(end))
            end++;
    } else {
        m_spellRegion = FALSE;
        endPara = view->GetCaretParagraph(end);
    }
    if (!endPara || !IsParagraphInScript(endPara)) {
        endPara = GetFirstParagraph();
        end = 0;
    }
    m_spellEnd.Set(endPara, end);
}

CString CTaviDoc::NextMisspelledWord(IScriptView* view)
{
    TraceStep("NextMisspelledWord");
    CString word;
    if (!view)
        return word;
    view->EndSelection(1);
    int offset = 0;
    CParagraph* para = view->GetCaretParagraph(offset);
    CParagraph* stop = m_spellEnd.GetParagraph();
    int stopOffset = m_spellEnd.GetCharIndex();
    if (!para || !stop || !IsParagraphInScript(para))
        return word;
    // A stop paragraph that went away: once round the script back to the caret.
    if (!IsParagraphInScript(stop)) {
        stop = para;
        stopOffset = offset - 1;
    }
    bool lastLap = para == stop && offset < stopOffset;
    for (;;) {
        // Words typed since their paragraph was last checked are checked on the way, so
        // that the run covers every word, not only those marked already.
        para->CheckPendingWords();
        const int hit = para->NextMisspellingAt(offset);
        if (lastLap && (hit < 0 || hit >= stopOffset))
            return word;
        if (hit >= 0) {
            const int length = para->GetWordLength(hit);
            word = para->GetWordText(hit, length);
            view->HilightSet(para, hit, hit + length);
            if (lastLap && hit + length >= stopOffset)
                m_spellEnd.Clear();
            return word;
        }
        para = para->GetNext() ? para->GetNext() : GetFirstParagraph();
        offset = 0;
        if (para == stop)
            lastLap = true;
    }
}

void CTaviDoc::EndSpellCheck()
{
    IScriptView* view = FindScriptView();
    int caret = 0;
    // Without a script view, its caret or a spelling engine there is nothing to walk: no
    // run took place, so none is reported complete.
    if (!view || !view->GetCaretParagraph(caret) || !GetSpellChecker()) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    const CString word = NextMisspelledWord(view);
    if (!word.IsEmpty()) {
        if (!m_spellDialog && GetFrame())
            m_spellDialog = GetFrame()->CreateSpellErrorDialog(this);
        if (m_spellDialog)
            m_spellDialog->ShowWord(word, view);
        return;
    }
    if (ISpellErrorDialog* dialog = m_spellDialog) {
        m_spellDialog = nullptr;
        dialog->DestroyDocWindow();
    }
    AfxMessageBox(m_spellRegion ? "Spell-check complete for selected region" : "Spell-check complete");
}

// ---- rebuilding the marks

void CTaviDoc::SpellRebuildAll(const char* word, int length)
{
    TraceStep("SpellRebuildAll");
    if (word && length < 0)
        length = int(std::strlen(word));
    if (word && length == 0)
        return;
    if (word) {
        for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext())
            if (HoldsWordBeginningWith(*p, word, length))
                p->RecheckAllWords();
        return;
    }
    int paragraphs = 0;
    int marks = 0;
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        p->RecheckAllWords();
        paragraphs++;
        marks += p->GetSpellMarks().GetSize();
    }
    if (ISpellChecker* checker = GetSpellChecker())
        checker->SetMarksSuppressed(paragraphs > kSuppressMinParagraphs &&
                                    marks > kSuppressMarksPerParagraph * paragraphs);
    UpdateAllTaviViews(nullptr, TAVI_HINT_REPAINT);
}

// ---- replacing a word

void CTaviDoc::DoCmdReplaceWord(CParagraph* para, int offset, const CString& text)
{
    if (!para || !IsParagraphInScript(para) || !para->IsWordChar(offset)) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    TraceStep("DoCmdReplaceWord");
    const int start = para->GetWordStart(offset);
    const int length = para->GetWordLength(start);
    if (length == 0)
        return;
    if (para->GetLength() - length + text.GetLength() >= MaxTypingLength) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    UndoAddHeadAtPos(UG_REPLACE, DocPos(para, start), FindScriptView());
    const int paraIndex = GetParagraphIndex(para);
    // Letter for letter over the old word's characters: attribute codes inside the word
    // keep their place counted from the word's start.
    int at = start;
    int end = start + length;
    int i = 0;
    for (; i < text.GetLength(); i++) {
        while (at < end && BYTE(para->GetCharAt(at)) < 32)
            at++;
        if (at < end) {
            OverwriteChar(text[i], para, at, paraIndex);
            at++;
        } else {
            InsertChar(text[i], para, at, paraIndex);
            at++;
            end++;
        }
    }
    for (int k = at; k < end;) {
        if (BYTE(para->GetCharAt(k)) < 32) {
            k++;
            continue;
        }
        DeleteChar(para, k, paraIndex);
        end--;
    }
    para->RecheckAllWords();
    RelayoutParagraph(para);
    SetDocPosition(para, at);
    NotifyViews(nullptr, 22, para);
}

// ---- the word at the caret

void CTaviDoc::UpdateCaretWord(const DocPos* pos)
{
    CParagraph* para = pos ? pos->GetParagraph() : nullptr;
    int start = -1;
    if (para && para != &m_sentinel) {
        const int ch = pos->GetCharIndex();
        if (para->IsWordChar(ch - 1))
            start = para->GetWordStart(ch - 1);
        else if (para->IsWordChar(ch))
            start = para->GetWordStart(ch);
    }
    if (start < 0)
        para = nullptr;
    if (para == m_caretWordPara && start == m_caretWordStart)
        return;
    CParagraph* previous = m_caretWordPara;
    if (previous && IsParagraphInScript(previous) && previous->CheckPendingWords())
        UpdateAllTaviViews(nullptr, TAVI_HINT_REDRAW_PARAGRAPH, previous);
    m_caretWordPara = para;
    m_caretWordStart = start;
}

CString CTaviDoc::GetCaretWord() const
{
    if (!m_caretWordPara || m_caretWordStart < 0 || !m_caretWordPara->IsWordChar(m_caretWordStart))
        return CString();
    return m_caretWordPara->GetWordText(m_caretWordStart, m_caretWordPara->GetWordLength(m_caretWordStart));
}
