// The selection of the script view and the caret keys and mouse actions that make it.
#include "editor/CScriptEditor.h"

#include "common/Diagnostics.h"
#include "common/SCREEN_FONT_WIDTHS.h"
#include "common/SoundCodes.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/UndoGroupCodes.h"
#include "format/TPrint.h"
#include "platform/base/CharClass.h"

namespace {

// Stands for the end of a line whatever its width; kept in m_rememberedX, it makes Up and Down
// after End run along the line ends.
constexpr int kLineEndX = 1000000;

bool IsCode(char ch) { return ch >= 1 && ch <= 6; }

// Types whose paragraphs a selection across paragraphs never splits in the middle.
bool NeedsWholeSelection(BYTE type)
{
    return type != PT_ACTION && type != PT_DIALOGUE && type != PT_CUSTOM;
}

// The length counts a closing position after the text, so this is the index of that position: a
// paragraph of 5 characters has length 6 and ends at 5, an empty one ends at 0.
int ParaEnd(const CParagraph* para) { return para->GetLength() - 1; }

} // namespace

LINE_METRICS CScriptEditor::GetMetrics()
{
    const SCREEN_FONT_WIDTHS& font = GetScreenFontWidths();
    LINE_METRICS m;
    m.regular = font.regular;
    m.bold = font.bold;
    return m;
}

// Puts the two ends in document order. The result is 1 when the anchor comes first or both
// coincide, and 0 when the caret comes first or one end has no paragraph, so callers must still
// test the ends for being empty.
int CScriptEditor::GetSelectionRange(DocPos& start, DocPos& end) const
{
    if (m_caret.GetParagraph() && m_anchor.GetParagraph() && !m_caret.IsBefore(m_anchor, false)) {
        start = m_anchor;
        end = m_caret;
        return 1;
    }
    start = m_caret;
    end = m_anchor;
    return 0;
}

// Turns the selection into an inclusive range: end becomes the last selected character. A
// selection from 3 to 8 gives 3 and 7. An empty selection comes back unchanged.
void CScriptEditor::GetSelectedCharRange(DocPos& start, DocPos& end) const
{
    GetSelectionRange(start, end);
    if (start.IsEmpty() || end.IsEmpty() || !start.IsBefore(end, false))
        return;
    end.MovePrevChar();
    // Attribute codes at the tail are left out of the range, so a deletion based on it keeps them
    // in the text. The walk stops at start or at index 0 of the paragraph.
    while (start.IsBefore(end, false) && end.GetCharIndex() > 0 && IsCode(end.GetChar()))
        end.MovePrevChar();
}

bool CScriptEditor::IsMultiParagraphSelection() const
{
    return m_selection && m_caret.GetParagraph() != m_anchor.GetParagraph();
}

// Gives null when the selection is absent or spans paragraphs, and from and to are then not
// written. Otherwise from <= to, and to is exclusive.
CParagraph* CScriptEditor::GetSelectionInParagraph(int& from, int& to) const
{
    if (!m_selection || IsMultiParagraphSelection() || !m_caret.GetParagraph())
        return nullptr;
    from = std::min(m_anchor.GetCharIndex(), m_caret.GetCharIndex());
    to = std::max(m_anchor.GetCharIndex(), m_caret.GetCharIndex());
    return m_caret.GetParagraph();
}

CString CScriptEditor::GetSelectedText() const
{
    int from = 0, to = 0;
    CParagraph* para = GetSelectionInParagraph(from, to);
    return para ? para->GetTextRange(from, to - from) : CString();
}

void CScriptEditor::StartShiftSelection()
{
    // A repeated call while extending must not move the anchor, and a selection that stands
    // already keeps its own. No extension begins in a locked paragraph.
    if (m_extend || IsLocked(m_caret.GetParagraph()))
        return;
    m_extend = true;
    if (!m_selection)
        m_anchor = m_caret;
}

void CScriptEditor::StopShiftSelection()
{
    // A drag uses m_extend as well, so letting go of Shift in the middle of one must not stop it.
    if (!m_mouseSelecting)
        m_extend = false;
}

// Collapses the selection: mode 0 puts the caret at its start, 1 at its end, any other value at
// the anchor. CaretMoved is not called here; callers go on to move or replace the caret.
void CScriptEditor::EndSelection(int mode)
{
    if (!m_selection || !m_caret.GetParagraph())
        return;
    m_selection = false;
    DocPos start, end;
    GetSelectionRange(start, end);
    m_caret = mode == 0 ? start : mode == 1 ? end : m_anchor;
}

// Widens or shortens the selection until its ends obey the paragraph rules, repeating since one
// correction can call for another; 64 rounds is the upper bound. Dragging down from index 3 of a
// cue to index 5 of a dialogue moves the start to 0 and leaves the end, because a dialogue may be
// split. The second round changes nothing and returns.
void CScriptEditor::HilightConstrain()
{
    for (int round = 0; round < 64; round++) {
        CParagraph* anchorPara = m_anchor.GetParagraph();
        if (!anchorPara || !m_caret.GetParagraph())
            return;
        if (IsLocked(anchorPara)) {
            // An anchor in a locked paragraph cannot hold a selection. If the caret is in the same
            // paragraph both ends now coincide, and CaretMoved drops the selection.
            m_anchor.SetChar(0);
            m_caret.SetChar(0);
            return;
        }
        DocPos oldStart, oldEnd;
        // Remembers which end is the caret, so that the corrected ends go back to the right
        // members below.
        const bool down = GetSelectionRange(oldStart, oldEnd) == 1;
        DocPos start = oldStart, end = oldEnd;
        // A locked paragraph between the ends pulls the moving end (the caret) back.
        if (start.GetParagraph() != end.GetParagraph()) {
            if (down) {
                // The search begins next to the anchor's paragraph, already known to be unlocked,
                // and stops at the nearest locked one; the caret ends up at the close of the
                // paragraph before it.
                for (CParagraph* p = start.GetParagraph()->GetNext(); p; p = p->GetNext()) {
                    if (IsLocked(p)) {
                        end.Set(p->GetPrev(), ParaEnd(p->GetPrev()));
                        break;
                    }
                    if (p == end.GetParagraph())
                        break;
                }
            } else {
                for (CParagraph* p = end.GetParagraph()->GetPrev(); p && p->GetType() != PT_SENTINEL; p = p->GetPrev()) {
                    if (IsLocked(p)) {
                        start.Set(p->GetNext(), 0);
                        break;
                    }
                    if (p == start.GetParagraph())
                        break;
                }
            }
        }
        // A selection inside one cue is also stretched to the whole paragraph, except while the
        // Find dialog is open. In a cue of length 9, a selection from 2 to 4 becomes 0 to 8.
        const bool inCue = start.GetParagraph() == end.GetParagraph() && start.GetParagraph()->GetType() == PT_CUE &&
                           !m_findDialogOpen;
        if (start.GetParagraph() != end.GetParagraph() || inCue) {
            if (NeedsWholeSelection(start.GetParagraph()->GetType()) && start.GetCharIndex() != 0)
                start.SetChar(0);
            CParagraph* ep = end.GetParagraph();
            // An end at index 0 stays there: nothing of that paragraph is selected yet, so there
            // is nothing to complete.
            if (NeedsWholeSelection(ep->GetType()) && end.GetCharIndex() != 0 && end.GetCharIndex() != ParaEnd(ep))
                end.SetChar(ParaEnd(ep));
        }
        if (start == oldStart && end == oldEnd)
            return;
        if (down) {
            m_anchor = start;
            m_caret = end;
        } else {
            m_caret = start;
            m_anchor = end;
        }
    }
}

// The common last step of a caret move: it starts, corrects or drops the selection, steps off
// attribute codes, records the x for Up and Down and then notifies. Callers set m_caret first, and
// m_selection too if they want a given range selected. With resetAnchor an extension in progress
// starts afresh at the caret.
void CScriptEditor::CaretMoved(bool resetAnchor, bool keepX)
{
    CParagraph* para = m_caret.GetParagraph();
    if (!para)
        return;
    if (resetAnchor && m_extend)
        m_anchor = m_caret;
    if (m_selection) {
        HilightConstrain();
        // Corrections or the move itself can bring the ends together; an empty range does not
        // count as a selection.
        if (m_caret == m_anchor)
            m_selection = false;
    } else if (IsLocked(m_caret.GetParagraph())) {
        m_caret.SetChar(0);
    } else if (m_extend && m_caret != m_anchor) {
        // While extending, the selection begins once the caret has left the anchor, and just if
        // the two still differ after the correction.
        HilightConstrain();
        if (m_caret != m_anchor) {
            m_selection = true;
            // The correction may have put the caret elsewhere, so the x the caller wanted to keep
            // no longer fits.
            keepX = false;
        }
    }
    // The caret never rests inside a run of attribute codes.
    while (IsCode(m_caret.GetChar()) && m_caret.GetCharIndex() < ParaEnd(m_caret.GetParagraph()))
        m_caret.SetChar(m_caret.GetCharIndex() + 1);
    // The anchor skips codes in the same way as the caret, so both ends of an extension follow one
    // rule.
    if (m_extend)
        while (m_anchor.GetParagraph() && IsCode(m_anchor.GetChar()) &&
               m_anchor.GetCharIndex() < ParaEnd(m_anchor.GetParagraph()))
            m_anchor.SetChar(m_anchor.GetCharIndex() + 1);
    // Up and Down keep the old x, so that passing through a short line does not lose the column.
    if (!keepX)
        m_rememberedX = m_caret.GetLineX(GetMetrics());
    NotifyCaretMoved();
}

void CScriptEditor::NotifyCaretMoved()
{
    CParagraph* para = m_caret.GetParagraph();
    // The word the caret left is checked now: typed words are marked as soon as the
    // writer moves on, not only when the spell-check run or a context menu asks.
    m_doc.UpdateCaretWord(&m_caret);
    // The document is told just when the caret enters another paragraph. m_autoTypeStart is set
    // before that call: the closing position in a scene heading, 0 elsewhere.
    if (para && para != m_doc.GetCurrentPara()) {
        m_autoTypeStart = para->GetType() == PT_SCENE ? ParaEnd(para) : 0;
        m_doc.UpdateCurrentPara(this, para);
    }
    if (onCaretMoved)
        onCaretMoved();
}

// Selects from anchor to caret in either direction. m_selection is set before CaretMoved so that
// HilightConstrain runs at once; the result can therefore differ from the range asked for, and an
// empty range ends up as no selection.
void CScriptEditor::SelectRange(const DocPos& anchor, const DocPos& caret)
{
    EndSelection(0);
    m_anchor = anchor;
    m_caret = caret;
    m_extend = false;
    m_selection = true;
    CaretMoved(false);
}

void CScriptEditor::SelectParagraph(CParagraph* para)
{
    if (para)
        SelectRange(DocPos(para, 0), DocPos(para, ParaEnd(para)));
}

void CScriptEditor::SelectParagraphPair(CParagraph* p, CParagraph* q)
{
    if (!p || !q)
        return;
    // The pair may come in either order; the earlier paragraph must supply the start. The same
    // paragraph twice selects just that one.
    if (DocPos(q, 0).IsBefore(DocPos(p, 0), false))
        std::swap(p, q);
    SelectRange(DocPos(p, 0), DocPos(q, ParaEnd(q)));
}

void CScriptEditor::SelectCaretParagraphGroup()
{
    CParagraph* para = m_caret.GetParagraph();
    if (!para)
        return;
    CParagraph* partner = para;
    // A dialogue is taken with the paragraph before it, unless that is the sentinel, and a cue
    // with the one after it. Other types are selected alone.
    if (para->GetType() == PT_DIALOGUE && para->GetPrev() && para->GetPrev()->GetType() != PT_SENTINEL)
        partner = para->GetPrev();
    else if (para->GetType() == PT_CUE && para->GetNext())
        partner = para->GetNext();
    SelectParagraphPair(para, partner);
}

// Word mode also accepts digits and attribute codes, so a word whose formatting changes in the
// middle is still taken whole.
bool CScriptEditor::IsSelectableChar(unsigned char ch, bool wordMode)
{
    if (IsCharClass(char(ch), CC_LETTER) || ch == '\'')
        return true;
    return wordMode && (IsCharClass(char(ch), CC_DIGIT) || IsCode(char(ch)));
}

// Finds the word at or to the left of the position. In "the cat sat", index 5 gives 4 to 7, and
// word mode adds the space after it for 4 to 8. In word mode a cue is selected whole.
void CScriptEditor::SelectWordAt(const DocPos& pos, bool wordMode)
{
    CParagraph* para = pos.GetParagraph();
    if (!para)
        return;
    if (wordMode && para->GetType() == PT_CUE) {
        SelectParagraph(para);
        return;
    }
    const int closing = ParaEnd(para);
    auto at = [&](int i) { return static_cast<unsigned char>(para->GetCharAt(i)); };
    int start = std::min(pos.GetCharIndex(), closing);
    // A position on a space or punctuation first goes back to the nearest word. If there is none,
    // start reaches 0, end stays equal to it and nothing is selected.
    while (start > 0 && !IsSelectableChar(at(start), wordMode))
        start--;
    while (start > 0 && IsSelectableChar(at(start - 1), wordMode))
        start--;
    int end = start;
    while (end < closing && IsSelectableChar(at(end), wordMode))
        end++;
    if (wordMode)
        while (end < closing && at(end) == ' ')
            end++;
    if (start != end)
        SelectRange(DocPos(para, start), DocPos(para, end));
}

void CScriptEditor::HilightSet(CParagraph* para, int from, int to)
{
    // An index may equal the closing position but not pass it. from may be greater than to; the
    // caret then stands before the anchor.
    if (!para || from < 0 || to < 0 || from == to || from >= para->GetLength() || to >= para->GetLength())
        return;
    SelectRange(DocPos(para, from), DocPos(para, to));
}

bool CScriptEditor::SelectionTouchesLocked() const
{
    DocPos start, end;
    GetSelectionRange(start, end);
    if (start.IsEmpty() || end.IsEmpty())
        return false;
    for (CParagraph* p = start.GetParagraph(); p && p != end.GetParagraph(); p = p->GetNext())
        if (IsLocked(p))
            return true;
    // With the end at index 0 of the last paragraph none of its text is selected, so its lock does
    // not matter.
    return IsLocked(end.GetParagraph()) && end.GetCharIndex() != 0;
}

bool CScriptEditor::SelectionHasSceneWithSteps(bool ask) const
{
    if (!m_selection)
        return false;
    DocPos start, end;
    GetSelectionRange(start, end);
    if (start.IsEmpty() || end.IsEmpty())
        return false;
    // The walk runs to the second paragraph after the selection, so that a selection
    // ending in a heading still takes in that scene's first line.
    CParagraph* stop = end.GetParagraph()->GetNext();
    if (stop)
        stop = stop->GetNext();
    bool inRun = false, content = false, found = false;
    for (CParagraph* p = start.GetParagraph(); p && p != stop && !found; p = p->GetNext()) {
        const BYTE type = p->GetType();
        if (type == PT_SCENE || type == PT_SEQUENCE || type == PT_ACT) {
            // A scene with steps counts once a non-empty paragraph and then another heading have
            // followed it, which means the selection reaches through its whole contents.
            if (inRun && content)
                found = true;
            inRun = type == PT_SCENE && m_doc.SceneHasSteps(p);
            content = false;
        } else if (inRun && p->GetLength() > 1) {
            content = true;
        }
    }
    // A run still open counts only when the walk reached the end of the script.
    if (!found && inRun && content && !stop)
        found = true;
    if (found && ask)
        AfxMessageBox("Use the Scene Explorer to relocate scenes containing steps.", MB_ICONINFORMATION);
    return found;
}

// True means the deletion must not go on: the user chose Cancel or, with ask false, the question
// would have been put. False covers both consent and a selection that needs no question.
bool CScriptEditor::ConfirmLockedSceneDeletion(bool ask)
{
    if (!m_selection || !m_doc.GetPrint().GetRevisionAnchor())
        return false;
    DocPos start, end;
    GetSelectedCharRange(start, end);
    CParagraph* first = start.GetParagraph();
    CParagraph* last = end.GetParagraph();
    // The range is inclusive, so length - 2 is the last character before the closing position:
    // with length 10 an end at 8 is enough.
    if (!first || !last || start.GetCharIndex() != 0 || end.GetCharIndex() < last->GetLength() - 2)
        return false;
    CParagraph* before = first->GetPrev();
    if (!IsLocked(first) && !IsLocked(before))
        return false;
    // The selection may begin with the heading itself or with the paragraph right after it. The
    // heading must be locked, and so must whatever follows the selection, so that the whole scene
    // is covered.
    CParagraph* header = first->GetType() == PT_SCENE ? first : before;
    if (!IsLocked(header) || (last->GetNext() && !IsLocked(last->GetNext())))
        return false;
    if (!ask)
        return true;
    return AfxMessageBox("This operation will delete the contents of the selected scene. Normally, you should use the "
                         "Omit command to omit an entire scene.\r\n\r\nClick OK to proceed with the operation, or "
                         "click Cancel to abort it.",
                         MB_OKCANCEL | MB_ICONINFORMATION) == IDCANCEL;
}

bool CScriptEditor::DeleteSelection()
{
    if (!m_selection || SelectionTouchesLocked())
        return false;
    DocPos start, end;
    GetSelectedCharRange(start, end);
    m_doc.UndoAddHeadAtPos(UG_DELETION, m_caret);
    CParagraph* para = start.GetParagraph();
    // Text inside one paragraph is cut out in place: a selection from 3 to 8 arrives as 3 to 7 and
    // removes 7 - 3 + 1 = 5 characters. A range over several paragraphs, or one that includes the
    // closing position, goes through DeleteBetween.
    if (para == end.GetParagraph() && end.GetCharIndex() < ParaEnd(para)) {
        int at = start.GetCharIndex();
        m_doc.OverwriteText(para, at, end.GetCharIndex() - start.GetCharIndex() + 1, "");
        m_selection = false;
        m_caret.Clear();
        CaretSetPos(para, at);
    } else {
        EndSelection(0);
        // The caret may stand in a paragraph about to be freed, so it lets go first; start and end
        // were copied before.
        m_caret.Clear();
        CTaviDoc::FreeParagraphChain(m_doc.DeleteBetween(start, end));
        ShowDocumentPosition();
    }
    // The anchor may still refer to a removed paragraph, so it joins the caret.
    m_anchor = m_caret;
    return true;
}

// ---- caret keys

void CScriptEditor::MoveCaretToLine(int line, int x)
{
    const int last = m_doc.GetScriptLineCount() - 1;
    // A point above the script goes to the very beginning, one below it to the end of the last
    // line, so a drag past either edge selects everything up to there.
    if (line < 0) {
        line = 0;
        x = 0;
    } else if (line > last) {
        line = last;
        x = kLineEndX;
    }
    m_caret.MoveToLineAndX(line, x, GetMetrics());
    CaretMoved(false);
}

void CScriptEditor::MoveCaretKey(CaretKey key, bool ctrl)
{
    if (!m_caret.GetParagraph())
        return;
    bool keepX = false;
    switch (key) {
    case KEY_LEFT:
    case KEY_RIGHT:
        // Without Shift the selection collapses to the side the key points to, and the caret then
        // takes its step from there.
        if (!m_extend)
            EndSelection(key == KEY_RIGHT ? 1 : 0);
        if (ctrl) {
            if (!(key == KEY_RIGHT ? m_caret.MoveWordRight() : m_caret.MoveWordLeft()))
                PlayWaveSound(SOUND_ERROR);
        } else if (key == KEY_RIGHT) {
            m_caret.MoveNextChar();
        } else {
            m_caret.MovePrevChar();
            // CaretMoved pushes the caret forward off a code, so Left has to pass the whole run
            // itself. With a code at 4 and the caret at 5, stopping at 4 would bring it straight
            // back to 5.
            while (m_caret.GetCharIndex() > 0 && IsCode(m_caret.GetChar()))
                m_caret.MovePrevChar();
        }
        break;
    case KEY_UP:
    case KEY_DOWN: {
        if (!m_extend)
            EndSelection(key == KEY_UP ? 0 : 1);
        // One line up or down without the line lock: blank lines between paragraphs are
        // stepped over (up to the previous paragraph's last line), and nothing moves on
        // the script's first or last text line.
        DocPos moved = m_caret;
        moved.GetLine();
        const int lines = key == KEY_UP ? moved.MoveLinesUp(1) : moved.MoveLinesDown(1);
        if (lines == 0) {
            // On the last line Shift+Down still takes in the rest of that line; the other cases
            // leave the caret where it is.
            if (key == KEY_UP || !m_extend)
                return;
            m_caret.MoveToLineEnd();
            m_rememberedX = kLineEndX;
        } else {
            moved.MoveToX(m_rememberedX, GetMetrics());
            m_caret = moved;
        }
        keepX = true;
        break;
    }
    case KEY_HOME:
        if (ctrl) {
            CParagraph* first = m_doc.GetFirstParagraph();
            if (!m_extend)
                EndSelection(0);
            if (first)
                m_caret.Set(first, 0);
        } else {
            // Without Shift a selection ends first, as for the other caret keys.
            if (!m_extend)
                EndSelection(0);
            m_caret.MoveToLineStart();
        }
        break;
    case KEY_END:
        if (ctrl) {
            CParagraph* last = m_doc.GetFirstParagraph();
            while (last && last->GetNext())
                last = last->GetNext();
            if (!m_extend)
                EndSelection(1);
            if (last)
                m_caret.Set(last, ParaEnd(last));
        } else {
            if (!m_extend)
                EndSelection(1);
            m_caret.MoveToLineEnd();
            // Later Up and Down keep to the line ends; keepX stops CaretMoved from replacing this
            // with the measured x, unless a selection begins there.
            m_rememberedX = kLineEndX;
            keepX = true;
        }
        break;
    }
    CaretMoved(false, keepX);
    // Has to follow CaretMoved, which has just stored the measured x of the line's first
    // character.
    if (key == KEY_HOME && !ctrl)
        m_rememberedX = 0;
}

// ---- mouse

bool CScriptEditor::GetPointPos(int line, int x, DocPos& pos) const
{
    if (!m_doc.GetFirstParagraph())
        return false;
    // pos is filled in even when the answer is false; the answer tells whether the point lies on
    // the current selection.
    pos.Set(m_doc.GetFirstParagraph(), 0);
    pos.MoveToLineAndX(std::clamp(line, 0, std::max(m_doc.GetScriptLineCount() - 1, 0)), x, GetMetrics());
    CParagraph* para = pos.GetParagraph();
    if (!para)
        return false;
    const BYTE type = para->GetType();
    // A cue is addressed from its beginning, and so are a scene heading and a transition unless
    // the point is at their closing position.
    if (type == PT_CUE || ((type == PT_SCENE || type == PT_TRANS_OUT) && pos.GetCharIndex() != ParaEnd(para)))
        pos.SetChar(0);
    if (!m_selection)
        return false;
    DocPos start, end;
    GetSelectionRange(start, end);
    // The hit range is one character wider before the selection and takes in its end: for a
    // selection from 5 to 9, positions 4 to 9 count.
    DocPos before = start;
    before.MovePrevChar();
    DocPos after = end;
    after.MoveNextChar();
    return !pos.IsBefore(before, false) && pos.IsBefore(after, false);
}

void CScriptEditor::BeginMouseSelection(int line, int x, bool shift)
{
    if (!m_caret.GetParagraph())
        return;
    // Shift+click keeps the anchor and extends from it.
    if (shift)
        StartShiftSelection();
    else
        m_extend = false;
    // Clears the old selection but leaves the anchor, so that with Shift the move below starts a
    // new selection from the old anchor.
    EndSelection(0);
    MoveCaretToLine(line, x);
    if (!IsLocked(m_caret.GetParagraph())) {
        // After a plain click this sets the anchor at the clicked place; with Shift m_extend is
        // already on and the call changes nothing. In a locked paragraph no drag begins, and
        // ExtendSelectionTo ignores the movement.
        StartShiftSelection();
        m_mouseSelecting = true;
    }
}

void CScriptEditor::ExtendSelectionTo(int line, int x)
{
    if (m_mouseSelecting)
        MoveCaretToLine(line, x);
}

void CScriptEditor::EndMouseSelection()
{
    m_mouseSelecting = false;
    // Cleared directly; the selection made by the drag stays.
    m_extend = false;
}
