/*
 * Turns keys and typed characters into edits of the script at the caret. The Get...Action methods
 * only decide: from the paragraph's type, its neighbours and the caret class they answer an ACT_
 * code, which ExecuteAction then carries out. GetKeyHints asks the same methods, so the hints
 * agree with the keys. Caret, selection and m_autoTypeStart are shared by all of this; an edit
 * that can replace or remove the caret's paragraph has to place the caret anew, directly or from
 * the document's current position.
 */
#include "editor/CScriptEditor.h"

#include "document/IDocumentApp.h"

#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "common/WordLists.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "document/UndoGroupCodes.h"
#include "platform/base/CharClass.h"

#include <cctype>

namespace {

// Indexed by ACT_ code, so the order must follow the codes. Some texts stand twice because two
// codes share one wording.
const char* const kActionNames[ACT_COUNT] = {
    "X", "Down", "Dialogue", "Action", "Action above", "Split", "End", "Trans out", "Back to cue",
    "Back to action", "Segment left", "Segment right", "Add segment", "Clear auto-type", "Cancel selection",
    "Remove blank", "Remove blank", "Join down", "Backspace", "Delete selection", "Delete",
    "Start of paragraph", "Cue above", "Cue", "Split+Cue", "End", "End edit", "Accept auto-type", "Join up",
    "Delete item", "Delete item",
};

// Space, comma, hyphen, period, slash, colon, semicolon, backslash and the en dash.
bool IsSeparatorChar(char ch) { return IsCharClass(ch, CC_WORD_SEP); }

// Null and the sentinel both count as no paragraph, so the result of GetPrev() can be passed
// unchecked.
bool IsSentinel(const CParagraph* p) { return !p || p->GetType() == PT_SENTINEL; }

bool NextIsDialogue(const CParagraph* p) { return p->GetNext() && p->GetNext()->GetType() == PT_DIALOGUE; }

void Refuse() { PlayWaveSound(SOUND_ERROR); }

} // namespace

const char* CScriptEditor::GetActionName(int code)
{
    return code >= 0 && code < ACT_COUNT ? kActionNames[code] : "";
}

bool CScriptEditor::IsLocked(const CParagraph* para) const
{
    return para && (para->GetFlags() & PARA_SCENE_LOCKED) != 0;
}

// Placing the caret also ends a selection, by setting the anchor to the same position, and takes
// the remembered x anew. A null paragraph or one outside the script changes nothing.
void CScriptEditor::CaretSetPos(CParagraph* para, int offset)
{
    if (!para || !m_doc.IsParagraphInScript(para))
        return;
    m_selection = false;
    m_caret.Set(para, offset, true);
    m_anchor = m_caret;
    m_rememberedX = m_caret.GetLineX(GetMetrics());
    NotifyCaretMoved();
}

void CScriptEditor::ShowDocumentPosition()
{
    DocPos& pos = m_doc.GetCurrentPos();
    CParagraph* para = pos.GetParagraph();
    if (!para)
        para = m_doc.GetFirstParagraph();
    // The length counts one place more than the text, so length - 1 is the position behind the
    // last character: "HALL" has length 5 and its end is 4. A stored index beyond that is pulled
    // back to it.
    if (para)
        CaretSetPos(para, std::min(pos.GetCharIndex(), para->GetLength() - 1));
}

int CScriptEditor::OnDocumentHint(int hint, void* object)
{
    switch (hint) {
    case HINT_PARA_REMOVING:
        OnParagraphRemoving(static_cast<const CParagraph*>(object));
        return 0;
    case HINT_LIST_SPLICED:
    case HINT_RETIMED:
        RefreshCaret();
        return 0;
    case HINT_DOCUMENT_EMPTIED:
        ClearCaret();
        return HINT_EMPTIED;
    default:
        return 0;
    }
}

bool CScriptEditor::OnScriptHint(int code)
{
    if (code != SVH_SHOW_POSITION)
        return false;
    // Cleared first, so that the caret stays empty and does not keep its old paragraph when the
    // document has none to show.
    m_caret.Clear();
    ShowDocumentPosition();
    return true;
}

// Has to run while the paragraph still has its neighbours, because the caret moves to one of them:
// the start of the next, else the end of the previous, else nowhere. A selection with an end in
// the paragraph is dropped.
void CScriptEditor::OnParagraphRemoving(const CParagraph* para)
{
    if (!para)
        return;
    if (m_anchor.GetParagraph() == para || m_caret.GetParagraph() == para) {
        m_selection = false;
        m_anchor = m_caret;
    }
    if (m_caret.GetParagraph() != para) {
        m_anchor = m_caret;
        return;
    }
    if (para->GetNext())
        m_caret.Set(para->GetNext(), 0);
    else if (!IsSentinel(para->GetPrev()))
        m_caret.Set(para->GetPrev(), para->GetPrev()->GetLength() - 1);
    else
        m_caret.Clear();
}

// Both paragraphs are looked up in the script before use, since a change of the list can have
// taken them out. A lost anchor ends the selection; a lost caret goes to the document's current
// position.
void CScriptEditor::RefreshCaret()
{
    CParagraph* para = m_caret.GetParagraph();
    CParagraph* anchorPara = m_anchor.GetParagraph();
    if (m_selection && (!anchorPara || !m_doc.IsParagraphInScript(anchorPara)))
        m_selection = false;
    if (m_selection)
        m_anchor.Set(anchorPara, m_anchor.GetCharIndex());
    if (para && m_doc.IsParagraphInScript(para))
        m_caret.Set(para, m_caret.GetCharIndex());
    else {
        m_caret.Clear();
        ShowDocumentPosition();
    }
}

void CScriptEditor::ClearCaret()
{
    m_caret.Clear();
    m_anchor.Clear();
    m_selection = false;
    m_extend = false;
    m_mouseSelecting = false;
    m_autoTypeStart = 0;
}

void CScriptEditor::CaretToParaEnd(CParagraph* para)
{
    if (para)
        CaretSetPos(para, para->GetLength() - 1);
}

// The decisions below treat class 0 as an empty paragraph, 1 as the start of the text, 2 as its
// end and 3 as a place inside it. Without a paragraph the answer is 2.
int CScriptEditor::GetCaretClass() const { return m_caret.GetParagraph() ? m_caret.GetCharClass() : 2; }

// ---- decisions

int CScriptEditor::GetEnterAction(int cls) const
{
    CParagraph* para = m_caret.GetParagraph();
    if (m_selection || !para)
        return ACT_REFUSE;
    if (cls < 0)
        cls = GetCaretClass();
    const int length = para->GetLength();
    int c = m_caret.GetCharIndex();
    // Only blanks after a caret near the end: the caret counts as at the end.
    if (cls == 3 && length - c < 5 && c > 5) {
        // With "He waits" and two blanks the length is 11; a caret at 8 finds blanks at 8 and 9
        // and moves to 10, so Enter adds an action below and does not split off the blanks. The
        // limits above allow at most three blanks.
        bool blanks = true;
        for (int i = c; i <= length - 2 && blanks; i++)
            blanks = para->GetCharAt(i) == ' ';
        if (blanks) {
            c = length - 1;
            cls = 2;
        }
    }
    const BYTE type = para->GetType();
    // A cue and its dialogue stay together: Enter goes down into an existing dialogue or creates a
    // missing one. Only at the start of a cue with dialogue does it add an action above.
    if (type == PT_CUE) {
        if (NextIsDialogue(para))
            return cls == 1 ? ACT_ACTION_ABOVE : ACT_DOWN;
        return ACT_DIALOGUE;
    }
    // A caret within offered text counts as at the end, so Enter keeps the offered rest in the
    // paragraph and does not split it.
    if (cls != 1 && (type == PT_TRANS_OUT || (type == PT_SCENE && c >= m_autoTypeStart)))
        cls = 2;
    CParagraph* next = para->GetNext();
    // Behind a last paragraph that is omitted or locked, Enter adds an action wherever the caret
    // stands, so the script can be continued below it.
    if (!next && (para->IsOmitted() || IsLocked(para)))
        cls = 2;
    switch (cls) {
    case 0:
    case 2:
        // Where the usual follower is already there, Enter moves into it and creates no second
        // one.
        if (next && ((type == PT_SCENE && next->GetType() == PT_ACTION) ||
                     (type == PT_TRANS_OUT && next->GetType() == PT_SCENE)))
            return ACT_DOWN;
        return ACT_ACTION;
    case 1:
        return ACT_ACTION_ABOVE;
    default:
        return IsLocked(para) ? ACT_REFUSE : ACT_SPLIT;
    }
}

// The offset is filled for the segment codes and is to be passed to ExecuteAction with the code;
// for other codes it is not used.
int CScriptEditor::GetTabAction(int& offset, int cls) const
{
    CParagraph* para = m_caret.GetParagraph();
    offset = 0;
    if (m_selection || !para || IsLocked(para))
        return ACT_REFUSE;
    if (cls < 0)
        cls = GetCaretClass();
    const int length = para->GetLength();
    switch (para->GetType()) {
    case PT_DIALOGUE:
        return cls == 2 ? ACT_CUE : ACT_REFUSE;
    case PT_TRANS_OUT:
        return cls == 1 || cls == 3 ? ACT_END : ACT_REFUSE;
    case PT_SCENE: {
        if (cls == 0)
            return ACT_BACK_TO_CUE;
        const char* text = para->GetText();
        const int segment = SceneHeaderSegmentAt(text, length - 1, m_caret.GetCharIndex());
        const int d = SceneHeaderSegmentStart(text, length - 1, segment + 1);
        offset = d;
        // Without a further segment the start found is the end of the text. If the text ends in a
        // separator, a new segment can begin there and Tab just moves to it; otherwise a separator
        // has to be added first.
        if (d == length - 1 && d > 1 && !IsSeparatorChar(text[d - 1]))
            return ACT_ADD_SEGMENT;
        return d != m_caret.GetCharIndex() ? ACT_SEGMENT_RIGHT : ACT_REFUSE;
    }
    case PT_CUE: {
        if (cls == 0)
            return NextIsDialogue(para) ? ACT_REFUSE : ACT_TRANS_OUT;
        const int paren = para->FindOpenParen(0);
        if (paren > m_caret.GetCharIndex()) {
            offset = paren;
            return ACT_SEGMENT_RIGHT;
        }
        // Makes room for an extension: "MARA" becomes "MARA " with the caret behind the blank. A
        // second Tab finds the blank and only goes to the end.
        if (paren == -1 && length > 1 && para->GetCharAt(length - 2) != ' ')
            return ACT_END_SPACE;
        return ACT_END;
    }
    default:
        switch (cls) {
        case 0:
            return (para->GetFlags() & PARA_CENTRED) ? ACT_REFUSE : ACT_BACK_TO_CUE;
        case 1:
            return ACT_CUE_ABOVE;
        case 2:
            return ACT_CUE;
        default:
            return ACT_SPLIT_CUE;
        }
    }
}

int CScriptEditor::GetShiftTabAction(int& offset, int cls) const
{
    CParagraph* para = m_caret.GetParagraph();
    offset = 0;
    if (!para || IsLocked(para))
        return ACT_REFUSE;
    if (cls < 0)
        cls = GetCaretClass();
    switch (para->GetType()) {
    case PT_SCENE: {
        const int caret = m_caret.GetCharIndex();
        if (caret == 0)
            return ACT_REFUSE;
        const char* text = para->GetText();
        const int end = para->GetLength() - 1;
        const int segment = SceneHeaderSegmentAt(text, end, caret);
        offset = SceneHeaderSegmentStart(text, end, segment);
        if (offset != caret)
            return ACT_SEGMENT_LEFT;
        if (segment < 0)
            return ACT_REFUSE;
        // At its segment's start already: back to the end of the word before it.
        offset = segment == 0 ? 0 : caret;
        // If a later segment starts at 5 in "INT. HALL", the blank at 4 and the period at 3 are
        // passed and the offset becomes 3.
        while (offset > 0 && IsSeparatorChar(text[offset - 1]))
            offset--;
        return ACT_SEGMENT_LEFT;
    }
    case PT_TRANS_OUT:
        return cls <= 1 ? ACT_BACK_TO_CUE : ACT_START_OF_PARA;
    case PT_CUE: {
        if (cls <= 1)
            return NextIsDialogue(para) ? ACT_REFUSE : ACT_BACK_TO_ACTION;
        const int paren = para->FindOpenParen(0);
        if (paren != -1 && paren < m_caret.GetCharIndex()) {
            offset = paren;
            return ACT_SEGMENT_LEFT;
        }
        return ACT_START_OF_PARA;
    }
    default:
        return ACT_REFUSE;
    }
}

// The out paragraph is the one the code works on: the blank to remove, or the upper of two
// paragraphs to join. It is to be passed to ExecuteAction as the argument.
int CScriptEditor::GetBackspaceAction(CParagraph*& out, int cls) const
{
    out = nullptr;
    if (m_selection)
        return ACT_DELETE_SELECTION;
    CParagraph* para = m_caret.GetParagraph();
    if (!para || IsLocked(para))
        return ACT_REFUSE;
    if (cls < 0)
        cls = GetCaretClass();
    if (cls >= 2)
        return ACT_BACKSPACE;
    const BYTE type = para->GetType();
    if (type == PT_TRANS_OUT)
        return ACT_BACK_TO_CUE;
    if (type == PT_CUE && !NextIsDialogue(para))
        return ACT_BACK_TO_ACTION;
    // An empty paragraph goes itself and the caret steps back, unless it is the first of the
    // script. An empty cue gets here only with a dialogue below it and takes the path further
    // down.
    if (cls == 0 && type != PT_CUE) {
        if (IsSentinel(para->GetPrev()))
            return ACT_REFUSE;
        out = para;
        return ACT_REMOVE_BLANK_BACK;
    }
    CParagraph* q = para->GetPrev();
    if (IsSentinel(q) || IsLocked(q))
        return ACT_REFUSE;
    // The paragraph before a dialogue is taken to be its cue, so the candidate is the one before
    // that; the dialogue is not joined to its own cue.
    if (type == PT_DIALOGUE)
        q = q->GetPrev();
    out = q;
    if (IsSentinel(q))
        return ACT_REFUSE;
    if (q->IsEmpty())
        return ACT_REMOVE_BLANK;
    if (m_doc.CanMergeParagraphs(q, q->GetNext()) && !IsLocked(q->GetNext()))
        return ACT_JOIN_DOWN;
    return ACT_REFUSE;
}

int CScriptEditor::GetDeleteAction(CParagraph*& out, int cls) const
{
    CParagraph* para = m_caret.GetParagraph();
    out = para;
    if (!para || IsLocked(para))
        return ACT_REFUSE;
    if (m_selection)
        return ACT_DELETE_SELECTION;
    if (cls < 0)
        cls = GetCaretClass();
    CParagraph* next = para->GetNext();
    if (cls == 0) {
        if (!next)
            return ACT_REFUSE;
        // An empty cue with dialogue below is kept, or the speech would lose its cue. RemoveBlank
        // holds to the same rule.
        if (para->GetType() == PT_CUE)
            return next->GetType() == PT_DIALOGUE ? ACT_REFUSE : ACT_REMOVE_BLANK;
        if (para->GetType() == PT_DIALOGUE)
            return m_doc.CanMergeParagraphs(para, next) ? ACT_JOIN_DOWN : ACT_REFUSE;
        return ACT_REMOVE_BLANK;
    }
    if (cls == 2) {
        if (!next || IsLocked(next))
            return ACT_REFUSE;
        // An empty cue is left out here because it may head a dialogue; whether it can be joined
        // is for the document to say.
        if (next->IsEmpty() && next->GetType() != PT_CUE) {
            out = next;
            return ACT_REMOVE_BLANK;
        }
        return m_doc.CanMergeParagraphs(para, next) ? ACT_JOIN_DOWN : ACT_REFUSE;
    }
    return ACT_DELETE;
}

bool CScriptEditor::IsInAutoTypeRegion() const
{
    CParagraph* para = m_caret.GetParagraph();
    if (!para)
        return false;
    const BYTE type = para->GetType();
    const bool offers = type == PT_TRANS_OUT || type == PT_SCENE || type == PT_CUE;
    // With two characters typed and "INT." offered, the region starts at 2: a caret at 2 or 3 is
    // inside it, a caret at 4 is at the end, where nothing offered is left.
    return offers && !m_caret.IsAtParaEnd() && m_caret.GetCharIndex() >= m_autoTypeStart;
}

int CScriptEditor::GetEscapeAction() const
{
    CParagraph* para = m_caret.GetParagraph();
    if (!para || IsLocked(para))
        return ACT_REFUSE;
    if (m_selection)
        return ACT_CANCEL_SELECTION;
    return IsInAutoTypeRegion() ? ACT_CLEAR_AUTO_TYPE : ACT_REFUSE;
}

CString CScriptEditor::GetKeyHints() const
{
    CParagraph* para = m_caret.GetParagraph();
    if (!para)
        return CString();
    if (m_selection)
        return " ESC=Cancel selection    DEL=Delete selection";
    if (IsLocked(para))
        return "** LOCKED PARAGRAPH **";
    // The class is determined once and passed on, so all hints describe the same caret. A refused
    // action has code 0 and gives no hint.
    const int cls = GetCaretClass();
    CString text;
    int offset = 0;
    CParagraph* target = nullptr;
    if (int e = GetEnterAction(cls))
        text += CString("  ENTER=") + GetActionName(e);
    if (int t = GetTabAction(offset, cls))
        text += t == ACT_BACK_TO_CUE ? CString("  TAB=Cue") : CString("  TAB=") + GetActionName(t);
    if (int x = GetEscapeAction())
        text += CString("  ESC=") + GetActionName(x);
    const int b = GetBackspaceAction(target, cls);
    // Shift+Tab is named only where it does something else than Backspace.
    if (int h = GetShiftTabAction(offset, cls); h && h != b)
        text += CString("  SHIFT+TAB=") + GetActionName(h);
    // Backspace and Delete share the join code, but seen from the lower paragraph the join goes
    // up, hence the other wording.
    if (b && b != ACT_BACKSPACE)
        text += CString("  BCKSPC=") + (b == ACT_JOIN_DOWN ? "Join Up" : GetActionName(b));
    if (int d = GetDeleteAction(target, cls); d && d != ACT_DELETE)
        text += CString("  DEL=") + GetActionName(d);
    if (para->GetType() == PT_DIALOGUE) {
        const int depth = m_caret.GetParenDepth();
        if (depth == 0)
            text += "  (=Parenthetical";
        else if (depth > 0)
            text += "  )=End parenthetical";
    }
    return text;
}

// ---- carrying out

void CScriptEditor::InsertNewParagraph(const char* text, BYTE type, int placement)
{
    CParagraph* para = m_caret.GetParagraph();
    if (!para)
        return;
    if (placement == PLACE_FROM_CLASS) {
        const int cls = GetCaretClass();
        // Start, inside and the rest map to before, split and after; the paragraph's type then
        // corrects this.
        placement = cls == 1 ? PLACE_BEFORE : cls == 3 ? PLACE_SPLIT : PLACE_AFTER;
        switch (para->GetType()) {
        case PT_DIALOGUE:
            if (cls == 0)
                placement = PLACE_AFTER;
            break;
        case PT_TRANS_OUT:
        case PT_SCENE:
        case PT_ACT:
        case PT_SEQUENCE:
            // These types are not split by an insertion; a caret inside them puts the new
            // paragraph above.
            if (cls == 3)
                placement = PLACE_BEFORE;
            break;
        case PT_CUE:
            // A dialogue goes directly below its cue. Other types go above the cue, except when
            // the cue is empty and no dialogue precedes it; then they go below.
            if (type == PT_DIALOGUE)
                placement = PLACE_AFTER;
            else if (cls != 0 || (para->GetPrev() && para->GetPrev()->GetType() == PT_DIALOGUE))
                placement = PLACE_BEFORE;
            break;
        default:
            break;
        }
        // A locked paragraph is not split either: the new one goes above it, or below it at the
        // end of the script.
        if (IsLocked(para))
            placement = para->GetNext() ? PLACE_BEFORE : PLACE_AFTER;
    }
    auto* fresh = new CParagraph(text ? text : "", type);
    m_doc.UndoAddHeadAtPos(UG_INSERT_PARAGRAPH, m_caret);
    switch (placement) {
    case PLACE_BEFORE:
        m_doc.InsertParagraphAfter(fresh, para->GetPrev());
        break;
    case PLACE_SPLIT: {
        // The split works on a copy of the caret. The new paragraph then goes directly behind
        // para, between the two parts.
        DocPos at = m_caret;
        m_doc.SplitParagraph(at);
        m_doc.InsertParagraphAfter(fresh, para);
        break;
    }
    default:
        m_doc.InsertParagraphAfter(fresh, para);
        break;
    }
    CaretToParaEnd(fresh);
}

bool CScriptEditor::RemoveBlank(CParagraph* para, bool stepBack)
{
    // A cue that still has its dialogue stays, and the call counts as done, without the error
    // sound.
    if (!para || (para->GetType() == PT_CUE && NextIsDialogue(para)))
        return true;
    // Read before the removal, because afterwards neither the paragraph's links nor a caret on it
    // can be relied on.
    CParagraph* caretPara = m_caret.GetParagraph();
    const int caret = m_caret.GetCharIndex();
    CParagraph* prev = IsSentinel(para->GetPrev()) ? nullptr : para->GetPrev();
    CParagraph* next = para->GetNext();
    m_doc.UndoAddHeadAtPos(UG_TYPING, m_caret);
    m_doc.LockSelection();
    m_doc.RemoveParagraph(para);
    m_doc.UnlockSelection();
    m_caret.Clear();
    // A caret elsewhere keeps its place. Otherwise Backspace goes to the end of the previous
    // paragraph and Delete to the start of the next, each using the other side when its own is
    // missing; with no neighbour the caret stays empty.
    if (caretPara != para)
        CaretSetPos(caretPara, caret);
    else if (stepBack && prev)
        CaretToParaEnd(prev);
    else if (next)
        CaretSetPos(next, 0);
    else
        CaretToParaEnd(prev);
    return true;
}

// The code decides what the argument means: a character index for the segment codes, a paragraph
// pointer for removing and joining. Pass it just as the deciding method filled it; a wrong pairing
// would turn a number into a pointer.
bool CScriptEditor::ExecuteAction(int code, INT_PTR argument)
{
    CParagraph* para = m_caret.GetParagraph();
    if (!para || code == ACT_REFUSE) {
        Refuse();
        return false;
    }
    switch (code) {
    case ACT_DOWN:
        CaretSetPos(para->GetNext(), 0);
        break;
    case ACT_START_OF_PARA:
        CaretSetPos(para, 0);
        break;
    case ACT_SEGMENT_LEFT:
    case ACT_SEGMENT_RIGHT:
        CaretSetPos(para, int(argument));
        break;
    case ACT_DIALOGUE:
        CaretToParaEnd(para);
        InsertNewParagraph(nullptr, PT_DIALOGUE, PLACE_AFTER);
        break;
    case ACT_ACTION:
        InsertNewParagraph(nullptr, PT_ACTION, PLACE_AFTER);
        break;
    case ACT_CUE_ABOVE:
        InsertNewParagraph(nullptr, PT_CUE, PLACE_BEFORE);
        break;
    case ACT_CUE:
        InsertNewParagraph(nullptr, PT_CUE, PLACE_AFTER);
        break;
    case ACT_SPLIT_CUE:
        InsertNewParagraph(nullptr, PT_CUE, PLACE_SPLIT);
        break;
    case ACT_ACTION_ABOVE: {
        CParagraph* target = para;
        // Above a dialogue means above its cue, or the new action would come between the two.
        if (para->GetType() == PT_DIALOGUE && para->GetPrev() && para->GetPrev()->GetType() == PT_CUE)
            target = para->GetPrev();
        m_doc.UndoAddHeadAtPos(UG_INSERT_PARAGRAPH, m_caret);
        m_doc.InsertParagraphAfter(new CParagraph("", PT_ACTION), target->GetPrev());
        ShowDocumentPosition();
        break;
    }
    case ACT_SPLIT:
        m_doc.UndoAddHeadAtPos(UG_SPLIT, m_caret);
        m_doc.SplitParagraph(m_caret);
        // The caret is emptied before it is placed again, so nothing of its position before the
        // split is kept.
        m_caret.Clear();
        ShowDocumentPosition();
        break;
    case ACT_END:
        CaretToParaEnd(para);
        break;
    case ACT_END_SPACE:
        CaretToParaEnd(para);
        TypeCharacter(' ', false);
        break;
    case ACT_TRANS_OUT:
    case ACT_BACK_TO_CUE:
    case ACT_BACK_TO_ACTION: {
        const BYTE type = code == ACT_TRANS_OUT ? PT_TRANS_OUT : code == ACT_BACK_TO_CUE ? PT_CUE : PT_ACTION;
        m_doc.UndoAddHeadAtPos(UG_TYPING, m_caret);
        // Offered text is dropped before the conversion so that it does not become part of the
        // converted paragraph. The caret index is read after that and before the conversion.
        DropAutoType();
        const int caret = m_caret.GetCharIndex();
        m_doc.ConvertPara(this, m_caret, type);
        // The conversion can put a new paragraph in place of the old one, so para is fetched
        // again. With the auto-type start at its end, none of its text counts as offered.
        para = m_doc.GetCurrentPara();
        m_caret.Set(para, caret);
        m_autoTypeStart = para->GetLength() - 1;
        break;
    }
    case ACT_REMOVE_BLANK_BACK:
    case ACT_REMOVE_BLANK:
        return RemoveBlank(reinterpret_cast<CParagraph*>(argument), code == ACT_REMOVE_BLANK_BACK);
    case ACT_JOIN_DOWN:
        m_doc.UndoAddHeadAtPos(UG_TYPING, m_caret);
        // Emptied before the join, which can take the caret's paragraph out of the script; the
        // document's current position then gives the new place.
        m_caret.Clear();
        m_doc.JoinWithNext(reinterpret_cast<CParagraph*>(argument), false);
        ShowDocumentPosition();
        break;
    case ACT_BACKSPACE: {
        DocPos pos = m_caret;
        // Backspace does not reach into the previous paragraph here; joining has a code of its
        // own.
        if (!pos.MovePrevChar() || pos.GetParagraph() != para) {
            Refuse();
            return false;
        }
        // Characters with the values 1 to 6 are stepped over, so the deletion applies to the first
        // other character to the left; index 0 ends the search.
        while (pos.GetCharIndex() > 0 && pos.GetChar() >= 1 && pos.GetChar() <= 6)
            pos.MoveLeft();
        // The blank after a parenthetical is kept: in "(beat) " the caret just moves from 7 to 6,
        // in front of it. TypeCharacter steps over the same blank the other way.
        if (para->GetType() == PT_DIALOGUE && pos.GetChar() == ' ' && pos.GetCharIndex() > 0 &&
            para->GetCharAt(pos.GetCharIndex() - 1) == ')') {
            m_caret = pos;
            break;
        }
        m_doc.DeleteCharAtCaret(pos);
        m_caret.Set(para, pos.GetCharIndex());
        break;
    }
    case ACT_DELETE: {
        DocPos pos = m_caret;
        m_doc.DeleteCharAtCaret(pos);
        m_caret.Set(para, pos.GetCharIndex());
        break;
    }
    case ACT_ADD_SEGMENT: {
        CString separator = g_Settings.DefSepString;
        if (g_Settings.AutoSep) {
            CStrFreqList& stats = m_doc.GetWordStats(WS_SEPARATORS);
            // At the end of the text " - " fills in while the document has no separators to go by.
            if (m_caret.IsAtParaEnd())
                separator = stats.GetHead() ? stats.GetMostFrequentString() : CString(" - ");
            else
                separator = stats.GetDominant();
        }
        if (!separator.IsEmpty()) {
            m_doc.UndoAddHeadAtPos(UG_TYPING, m_caret);
            // The argument is the text length found by GetTabAction: the 9 characters of "INT.
            // HALL" plus " - " give 12, which becomes both the caret and the auto-type start. An
            // empty separator leaves the text alone.
            CString text(para->GetText(), int(argument));
            text += separator;
            m_doc.ReplaceParaText(para, text.GetString(), text.GetLength(), true, -1, true);
        }
        m_caret.Clear();
        CaretToParaEnd(para);
        m_autoTypeStart = para->GetLength() - 1;
        break;
    }
    case ACT_CLEAR_AUTO_TYPE: {
        m_doc.UndoAddHeadAtPos(UG_TYPING, m_caret);
        const int caret = m_caret.GetCharIndex();
        m_doc.CloseOpenAttributesAt(m_caret, true, true);
        switch (para->GetType()) {
        case PT_TRANS_OUT:
            m_doc.SetTransitionOfferCounts(100);
            break;
        case PT_SCENE:
            m_doc.GetWordStats(WS_FIRST_SEGMENTS).SetAllMarks(100);
            m_doc.GetWordStats(WS_LATER_SEGMENTS).SetAllMarks(100);
            break;
        default:
            m_doc.SetCueOfferCounts(100);
            break;
        }
        m_caret.Set(para, caret);
        break;
    }
    case ACT_CANCEL_SELECTION:
        EndSelection(2);
        CaretMoved(false);
        break;
    case ACT_DELETE_SELECTION:
        // True means that the deletion must not go on; the key then counts as handled and no error
        // sound follows.
        if (ConfirmLockedSceneDeletion(true))
            return true;
        if (!DeleteSelection()) {
            Refuse();
            return false;
        }
        break;
    default:
        // Codes without an action of their own here only re-place the caret.
        if (code > ACT_END_SPACE)
            m_caret.Set(para, m_caret.GetCharIndex());
        else {
            Refuse();
            return false;
        }
        break;
    }
    return true;
}

bool CScriptEditor::DoTabKey(bool shift)
{
    int offset = 0;
    const int code = shift ? GetShiftTabAction(offset) : GetTabAction(offset);
    return ExecuteAction(code, offset);
}

bool CScriptEditor::DoBackspaceKey()
{
    CParagraph* target = nullptr;
    const int code = GetBackspaceAction(target);
    return ExecuteAction(code, reinterpret_cast<INT_PTR>(target));
}

bool CScriptEditor::DoDeleteKey()
{
    CParagraph* target = nullptr;
    const int code = GetDeleteAction(target);
    return ExecuteAction(code, reinterpret_cast<INT_PTR>(target));
}

bool CScriptEditor::TypeCharacter(char ch, bool shift)
{
    CParagraph* para = m_caret.GetParagraph();
    // Unsigned, because characters above 127, such as the en dash, would be negative as a signed
    // char and fail the test for control characters. Value 30 passes because TypeLineBreak sends
    // it.
    const unsigned char code = static_cast<unsigned char>(ch);
    if (!para || (code < 32 && code != 30) || code == 127)
        return false;
    // Every typed character counts toward the keystroke auto-save.
    if (IDocumentApp* app = GetDocumentApp())
        app->CountKeystroke();
    // Typing replaces a selection; one that takes a locked scene is refused unasked.
    if (m_selection) {
        if (ConfirmLockedSceneDeletion(false) || !DeleteSelection()) {
            Refuse();
            return false;
        }
        // Deleting the selection can remove or join paragraphs, so the caret's paragraph is
        // fetched again.
        para = m_caret.GetParagraph();
    }
    const BYTE type = para->GetType();
    if (IsLocked(para)) {
        Refuse();
        return false;
    }
    if (m_pendingAccent) {
        ch = ComposeAccent(m_pendingAccent, ch);
        m_pendingAccent = 0;
    }
    if (type == PT_DIALOGUE) {
        // Parentheticals do not nest: an opening parenthesis needs depth 0, a closing one at least
        // depth 1.
        const int depth = m_caret.GetParenDepth();
        if ((ch == '(' && depth != 0) || (ch == ')' && depth < 1)) {
            Refuse();
            return false;
        }
    }
    // The extension ends a cue, so nothing can be typed behind its closing parenthesis.
    if (type == PT_CUE) {
        for (int i = 0; i < m_caret.GetCharIndex(); i++)
            if (para->GetCharAt(i) == ')') {
                Refuse();
                return false;
            }
    }
    // In a capitals type "a" becomes "A". Shift works in reverse and turns "A" into "a", except in
    // scene headers and cues; without Shift, as with Caps Lock, "A" stays.
    if (m_doc.IsCapitalsType(type)) {
        if (std::islower(code))
            ch = char(std::toupper(code));
        else if (std::isupper(code) && shift && type != PT_SCENE && type != PT_CUE)
            ch = char(std::tolower(code));
    }
    m_caret.SkipBackOverCodes();
    m_doc.TypeChar(m_caret, ch);
    m_caret.Set(para, m_caret.GetCharIndex());
    if (AutoConvertParagraph()) {
        para = m_caret.GetParagraph();
    } else {
        // Offered text goes in behind the typed part, so the caret returns to its index before the
        // offer. A keystroke that converted the paragraph gets no offer.
        const int n = m_caret.GetCharIndex();
        bool changed = false;
        if (type == PT_CUE)
            changed = AutoTypeCue(para, n);
        else if (type == PT_TRANS_OUT)
            changed = AutoTypeTransition(para, n);
        else if (type == PT_SCENE)
            changed = AutoTypeSceneHeader(para, n);
        if (changed)
            m_caret.Set(para, n);
    }
    const BYTE now = para->GetType();
    if (m_caret.IsAtParaEnd()) {
        // A finished transition or cue extension goes on to the next paragraph.
        CParagraph* next = para->GetNext();
        // A scene that already follows is the natural next paragraph, so the colon then triggers
        // nothing.
        if (ch == ':' && (now == PT_TRANS_IN || now == PT_TRANS_OUT) && !(next && next->GetType() == PT_SCENE))
            return ExecuteAction(GetEnterAction(), 0);
        if (ch == ')' && now == PT_CUE && para->FindOpenParen(0) > 0)
            return ExecuteAction(GetEnterAction(), 0);
    }
    // If a blank already follows the closed parenthetical, the caret moves behind it, so the
    // speech goes on without a second blank.
    if (ch == ')' && now == PT_DIALOGUE && m_caret.GetChar() == ' ')
        m_caret.Set(para, m_caret.GetCharIndex() + 1);
    return true;
}

bool CScriptEditor::TypeLineBreak()
{
    CParagraph* para = m_caret.GetParagraph();
    if (!para || para->GetType() == PT_CUE || para->GetType() == PT_SCENE)
        return false;
    TypeCharacter(char(30), false);
    // True says that the paragraph's type allows a line break, even if TypeCharacter refused it,
    // as in a locked paragraph.
    return true;
}

bool CScriptEditor::AutoConvertParagraph()
{
    CParagraph* para = m_caret.GetParagraph();
    const int typed = m_caret.GetCharIndex();
    // Only the first 20 characters can turn a paragraph into another type, so a matching word
    // further on in a long text does nothing.
    if (!para || typed > 20)
        return false;
    const BYTE type = para->GetType();
    if (type == PT_DIALOGUE || type == PT_CUE || type == PT_TRANS_OUT)
        return false;
    CString words = para->GetTextRange(0, typed);
    words.MakeLower();
    BYTE found = type;
    // The first matching list wins. A scene header that matches the scene words keeps its type,
    // and the later lists are not tried.
    if (MatchWordList(g_Settings.ConvWords[CONV_SCENE], words))
        found = PT_SCENE;
    else if (type != PT_TRANS_IN && MatchWordList(g_Settings.ConvWords[CONV_TRANS_IN], words))
        found = PT_TRANS_IN;
    else if (MatchWordList(g_Settings.ConvWords[CONV_TRANS_OUT], words))
        found = PT_TRANS_OUT;
    else if (type != PT_CUSTOM && MatchWordList(g_Settings.ConvWords[CONV_CUSTOM], words))
        found = PT_CUSTOM;
    if (found == type)
        return false;
    m_doc.ConvertPara(this, m_caret, found);
    // A paragraph put into capitals is a new paragraph, which the document made current.
    para = m_doc.GetCurrentPara();
    // The caret keeps its index in the converted paragraph, and moving the auto-type start to the
    // end means that no offer is pending.
    m_caret.Set(para, typed);
    m_autoTypeStart = para->GetLength() - 1;
    return true;
}
