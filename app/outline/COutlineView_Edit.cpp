// In-place editing of the outline rows: the edit state, the caret and selection, the
// action each key would run and its execution, typing, the clipboard, and the keys.
#include "app/outline/COutlineView.h"

#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "common/WordLists.h"
#include "content/CMappedElement.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/IClipboard.h"
#include "document/IDocumentApp.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/CharClass.h"
#include "platform/base/Time.h"

#include <algorithm>

namespace {

// Only the space character counts as blank; the word steps in EditKeyDown rest on this test.
bool IsBlank(char ch) { return ch == ' '; }

} // namespace

// ---- what is edited

bool COutlineView::IsHeadingNode(const ELEMENT_NODE* node) const
{
    return node && node->element->HasFlag(ELF_OUTLINE_MARK);
}

// The static_cast relies on every element flagged ELF_OUTLINE_MARK being a CMappedElement, so the
// flag is tested first. The result is null for a row that is no heading and also for a heading
// whose paragraph is not in the script, so callers must check it.
CParagraph* COutlineView::GetHeadingParagraph(const ELEMENT_NODE* node) const
{
    if (!IsHeadingNode(node))
        return nullptr;
    CParagraph* para = static_cast<CMappedElement*>(node->element)->GetParagraph();
    return m_doc.IsParagraphInScript(para) ? para : nullptr;
}

// When given, silent is written on every path and becomes true only for a heading whose paragraph
// is absent from the script or scene-locked. BeginEdit then refuses without the error sound.
bool COutlineView::IsEditable(const ELEMENT_NODE* node, bool* silent) const
{
    if (silent)
        *silent = false;
    if (!node)
        return false;
    const CElement* e = node->element;
    if (e->GetType() == ET_STEP || e->GetType() == ET_CHRONO_DIVIDER)
        return true;
    if (!IsHeadingNode(node))
        return false;
    const CParagraph* para = GetHeadingParagraph(node);
    if (!para || (para->GetFlags() & PARA_SCENE_LOCKED)) {
        if (silent)
            *silent = true;
        return false;
    }
    return true;
}

// A heading shows its paragraph's plain text, and any other row shows the element's EF_NAME. A
// missing row or paragraph gives an empty string.
CString COutlineView::GetRowText(const ELEMENT_NODE* node) const
{
    if (!node)
        return CString();
    if (IsHeadingNode(node)) {
        const CParagraph* para = GetHeadingParagraph(node);
        return para ? para->GetPlainText() : CString();
    }
    return node->element->GetName(EF_NAME);
}

// The edit state holds the element, not its node, so the row is looked up afresh on each call. The
// result can be null while m_editElement is still set.
ELEMENT_NODE* COutlineView::GetEditedNode() const { return FindNode(m_editElement); }

bool COutlineView::IsSceneHeadingEdit() const
{
    return m_editElement && m_editElement->GetType() == ET_SCENE_DETAIL;
}

// The text from m_typedLength on is an offer the user has not typed. It counts only while the
// caret stands inside it: with 10 characters and m_typedLength 7, carets 7 to 9 give true, while 5
// and 10 give false.
bool COutlineView::IsAutoTypeOffered() const
{
    return IsSceneHeadingEdit() && m_caret < m_editText.GetLength() && m_caret >= m_typedLength;
}

// ---- caret positions

int COutlineView::CaretFromX(const ELEMENT_NODE* node, const CString& text, int x) const
{
    const int font = GetRowFont(node);
    int sum = 0;
    for (int i = 0; i < text.GetLength(); i++) {
        // The cast keeps characters above 127 from becoming negative indexes where char is signed.
        const int w = m_widths[font][static_cast<unsigned char>(text[i])];
        sum += w;
        // The caret goes to the nearer side of a character, split at its middle. With two
        // characters 10 wide, x = 4 gives 0 because 10 - 5 > 4, x = 5 gives 1, and x = 15 or more
        // gives 2.
        if (sum - w / 2 > x)
            return i;
    }
    return text.GetLength();
}

int COutlineView::XFromCaret(const ELEMENT_NODE* node, const CString& text, int caret) const
{
    return TextWidth(GetRowFont(node), text.GetString(), std::clamp(caret, 0, text.GetLength()));
}

// ---- beginning and ending

bool COutlineView::BeginEdit(ELEMENT_NODE* node, int x)
{
    // A null node stands for the current row. A negative x puts the caret at the end of the text;
    // any other x is a pixel offset into the text, resolved by CaretFromX.
    TraceStep("COutlineView::BeginEdit");
    if (!node)
        node = GetCurrentNode();
    if (!node)
        return false;
    bool silent = false;
    if (!IsEditable(node, &silent)) {
        if (!silent)
            PlayError();
        return false;
    }
    // The element is kept because ending the previous edit can commit to the document and the
    // selection can change; the node is therefore searched again before use.
    CElement* element = node->element;
    EndEdit();
    if (element != GetCurrentElement())
        SelectElement(true, element);
    node = FindNode(element);
    if (!node)
        return false;
    m_editText = GetRowText(node);
    // A heading opens with its whole text counted as typed, so nothing is on offer until the text
    // grows beyond that length.
    m_typedLength = IsHeadingNode(node) ? m_editText.GetLength() : 0;
    m_editElement = element;
    m_caret = x < 0 ? m_editText.GetLength() : CaretFromX(node, m_editText, x);
    m_anchor = m_caret;
    m_selShown = false;
    m_mouseSel = false;
    // Opening a row does not touch the document. The undo group or string edit is opened by
    // OnBeginEdit at the first change.
    m_editDirty = false;
    m_caretShown = true;
    m_caretBlinkOn = true;
    InvalidateItem(element, true);
    RefreshCaret();
    return true;
}

// Says whether the document already has an open edit for this row: a heading is matched by the
// document's typing paragraph, other rows by this view being the active edit box. An open row with
// no change yet normally gives false.
bool COutlineView::IsEditBegun() const
{
    if (!m_editElement)
        return false;
    if (IsHeadingNode(GetEditedNode())) {
        const CParagraph* para = GetHeadingParagraph(GetEditedNode());
        return para && m_doc.GetTypingPara() == para;
    }
    return m_doc.GetActiveEditBox() == this;
}

// Call this before every change to m_editText. It opens the document's side of the edit once and
// does nothing more on later calls until that edit is closed.
void COutlineView::OnBeginEdit()
{
    if (!m_editElement)
        return;
    // Set before the early return, because EndEdit commits only when this flag is set, even if the
    // document's edit was already open.
    m_editDirty = true;
    if (IsEditBegun())
        return;
    TraceStep("OnBeginEdit");
    ELEMENT_NODE* node = GetEditedNode();
    if (CParagraph* para = GetHeadingParagraph(node))
        m_doc.BeginTypingGroup(DocPos(para, 0));
    else if (node)
        m_doc.BeginStringEdit(this, m_editElement);
}

// Writes the text to the document and closes the undo step, but leaves the row open:
// m_editElement, m_editText and the caret stay as they are. The next change must go through
// OnBeginEdit again.
void COutlineView::CommitEdit()
{
    ELEMENT_NODE* node = GetEditedNode();
    m_editDirty = false;
    if (!node)
        return;
    // Paired with the call at the end; the return for a missing row comes before it so that the
    // pair stays balanced.
    SuspendSounds(0);
    CString text = m_editText;
    // Only the copy for the document is trimmed. The row keeps its outer blanks, so a blank just
    // typed does not vanish under the caret.
    text.Trim();
    if (CParagraph* para = GetHeadingParagraph(node)) {
        if (text != para->GetPlainText()) {
            // A typing group keeps the paragraph's old text; it is opened anew when
            // something else has closed it meanwhile.
            if (m_doc.GetTypingPara() != para)
                m_doc.BeginTypingGroup(DocPos(para, 0));
            // The typing group already holds the old text, so the replacement itself is kept out
            // of the undo record.
            m_doc.SuspendUndo();
            m_doc.ReplaceParaText(para, text, text.GetLength(), false, -1, true);
            m_doc.ResumeUndo();
        }
        if (m_doc.GetTypingPara() == para)
            m_doc.TypeEnd(m_wnd.GetSender());
    } else {
        // Reopens the string edit if it was closed meanwhile, but only for a name that differs.
        // With an equal name and no active edit, nothing is sent to the document.
        if (m_doc.GetActiveEditBox() != this && text != node->element->GetName(EF_NAME))
            m_doc.BeginStringEdit(this, m_editElement);
        if (m_doc.GetActiveEditBox() == this)
            m_doc.EndStringEdit();
    }
    SuspendSounds(1);
}

// Does nothing when no row is open, so callers can use it without asking. A changed text is
// committed, never discarded.
void COutlineView::EndEdit()
{
    if (!m_editElement)
        return;
    // Kept for the final repaint, since m_editElement is cleared before it.
    CElement* element = m_editElement;
    const bool changed = m_editDirty;
    m_selShown = false;
    m_shiftSel = false;
    if (m_mouseSel) {
        m_mouseSel = false;
        if (m_wnd.HasCapture())
            m_wnd.SetCapture(false);
    }
    if (m_caretShown && !m_paintPending)
        m_wnd.InvalidateRect(m_caretRect);
    m_caretShown = false;
    // Must run before the two members below are cleared, because CommitEdit finds its row through
    // m_editElement and reads m_editText.
    if (changed)
        CommitEdit();
    m_editElement = nullptr;
    m_editText.Empty();
    InvalidateItem(element, false);
}

// The typed length can only shrink here, so any text added beyond it counts as offered. Nothing is
// repainted; that is left to the caller.
void COutlineView::SetEditText(const CString& text, int caret)
{
    m_editText = text;
    m_caret = std::clamp(caret, 0, m_editText.GetLength());
    m_typedLength = std::min(m_typedLength, m_editText.GetLength());
}

// ---- caret and selection

void COutlineView::ManageSelection()
{
    // A selection lives only while shift or the mouse extends it and the caret is away from the
    // anchor. The three branches cover one that disappears, appears or changes its extent, and
    // each repaints the row.
    const bool extending = m_shiftSel || m_mouseSel;
    if (m_selShown && (m_caret == m_anchor || !extending)) {
        m_selShown = false;
        InvalidateItem(m_editElement, false);
    } else if (!m_selShown && extending && m_caret != m_anchor) {
        m_selShown = true;
        InvalidateItem(m_editElement, false);
    } else if (m_selShown) {
        InvalidateItem(m_editElement, false);
    }
}

void COutlineView::RefreshCaret()
{
    if (!m_editElement)
        return;
    // The text may have become shorter since the caret was placed, so it is brought back into
    // range before anything is measured.
    m_caret = std::clamp(m_caret, 0, m_editText.GetLength());
    if (m_caretShown && !m_paintPending)
        m_wnd.InvalidateRect(m_caretRect);
    m_caretShown = false;
    ManageSelection();
    // A shown selection replaces the caret, so no caret rectangle is computed for it.
    if (m_selShown)
        return;
    ELEMENT_NODE* node = GetEditedNode();
    CRect row;
    if (!node || !GetElementRect(m_editElement, row, false))
        return;
    // Whether a tail is on offer depends on the caret position, so moving the caret can affect
    // more of a scene heading than the caret's own rectangle.
    if (IsSceneHeadingEdit() && !m_paintPending)
        m_wnd.InvalidateRect(row);
    int left = 0;
    const int width = GetTextArea(node, left);
    const int x = XFromCaret(node, m_editText, m_caret);
    // A caret beyond the visible text area stays hidden; m_caretShown is already false at this
    // point.
    if (x >= width)
        return;
    // The text starts 3 pixels below the row's top, or 6 in a row with a gap. RedrawEditLine uses
    // the same sum, so the two must be changed together.
    const int top = row.top + 3 + (HasGap(node) ? 3 : 0);
    m_caretRect = CRect(left + x, top, left + x + 2, top + m_lineHeight[GetRowFont(node)]);
    m_caretShown = true;
    m_caretBlinkOn = true;
    if (!m_paintPending)
        m_wnd.InvalidateRect(m_caretRect);
}

void COutlineView::ToggleCaretBlink()
{
    if (!m_caretShown)
        return;
    m_caretBlinkOn = !m_caretBlinkOn;
    if (!m_paintPending)
        m_wnd.InvalidateRect(m_caretRect);
}

// The start becomes the anchor and the end the caret, so start may be the larger. Two negative
// values select everything: in 8 characters (-1, -1) gives 0 to 8, while (-1, 3) is merely clamped
// to 0 to 3.
void COutlineView::SetSelection(int start, int end)
{
    if (!m_editElement)
        return;
    const int n = m_editText.GetLength();
    if (start < 0 && end < 0) {
        start = 0;
        end = n;
    }
    m_anchor = std::clamp(start, 0, n);
    m_caret = std::clamp(end, 0, n);
    m_selShown = m_anchor != m_caret;
    if (m_caretShown && !m_paintPending)
        m_wnd.InvalidateRect(m_caretRect);
    m_caretShown = false;
    InvalidateItem(m_editElement, false);
    // RefreshCaret is skipped for a real selection: its call to ManageSelection would drop the
    // selection at once when neither shift nor the mouse is extending it.
    if (!m_selShown)
        RefreshCaret();
}

void COutlineView::HilightBegin()
{
    m_shiftSel = true;
    // The anchor is set only when nothing is selected, so pressing shift again extends the
    // existing selection from its old anchor.
    if (!m_selShown)
        m_anchor = m_caret;
}

// Mode 0 returns the caret to the anchor, 1 goes to the left end and any other value to the right
// end. With anchor 6 and caret 2 the results are 6, 2 and 6. The shift state is left alone.
void COutlineView::HilightEnd(int mode)
{
    if (m_selShown) {
        const int from = std::min(m_anchor, m_caret), to = std::max(m_anchor, m_caret);
        m_caret = mode == 0 ? m_anchor : mode == 1 ? from : to;
        m_selShown = false;
        InvalidateItem(m_editElement, false);
    }
    m_anchor = m_caret;
    RefreshCaret();
}

// The anchor is deliberately not moved: while shift or the mouse is extending, RefreshCaret turns
// the distance between anchor and caret into a selection.
void COutlineView::MoveCaret(int caret)
{
    m_caret = std::clamp(caret, 0, m_editText.GetLength());
    RefreshCaret();
}

void COutlineView::RedrawEditLine()
{
    ELEMENT_NODE* node = GetEditedNode();
    CRect row;
    if (!node || m_paintPending || !GetElementRect(m_editElement, row, false))
        return;
    int left = 0;
    const int width = GetTextArea(node, left);
    const int top = row.top + 3 + (HasGap(node) ? 3 : 0);
    // Invalidates just the strip holding the text, which is enough for a change that stays on this
    // line.
    m_wnd.InvalidateRect(CRect(left, top, left + width, top + m_lineHeight[GetRowFont(node)] + 4));
}

// ---- the actions of the keys

int COutlineView::GetEnterAction() const
{
    // The Get...Action methods only choose a code and change no state; DoAction carries it out.
    // Here 27 accepts the offered tail and goes to the next row, while ACT_SPLIT divides the row
    // at the caret.
    if (m_selShown)
        return ACT_REFUSE;
    return IsAutoTypeOffered() ? 27 : ACT_SPLIT;
}

int COutlineView::GetEscAction() const
{
    // Each press undoes one layer: first the selection, then the offered tail, then the edit
    // itself. Code 26 ends the edit through EndEdit, so changes are kept.
    if (m_selShown)
        return ACT_CANCEL_SELECTION;
    return IsAutoTypeOffered() ? ACT_CLEAR_AUTO_TYPE : 26;
}

int COutlineView::GetDeleteAction() const
{
    if (m_selShown)
        return ACT_DELETE_SELECTION;
    if (IsAutoTypeOffered())
        return ACT_CLEAR_AUTO_TYPE;
    // From here on the caret is at the end of the row, and Delete concerns the row below.
    if (m_caret < m_editText.GetLength())
        return ACT_DELETE;
    const ELEMENT_NODE* node = GetEditedNode();
    if (!node)
        return ACT_REFUSE;
    if (IsHeadingNode(node)) {
        const CParagraph* para = GetHeadingParagraph(node);
        const CParagraph* next = para ? para->GetNext() : nullptr;
        // Headings join only when the very next paragraph in the script has the same type, so body
        // text between two headings blocks the join.
        return next && next->GetType() == para->GetType() ? ACT_JOIN_DOWN : ACT_REFUSE;
    }
    // An empty row is removed by 30; one with text is joined with the row below.
    return m_editText.IsEmpty() ? 30 : ACT_JOIN_DOWN;
}

int COutlineView::GetBackspaceAction() const
{
    if (m_caret > 0)
        return ACT_BACKSPACE;
    const ELEMENT_NODE* node = GetEditedNode();
    if (!node)
        return ACT_REFUSE;
    if (IsHeadingNode(node)) {
        const CParagraph* para = GetHeadingParagraph(node);
        const CParagraph* prev = para ? para->GetPrev() : nullptr;
        return prev && prev->GetType() == para->GetType() ? 28 : ACT_REFUSE;
    }
    // The counterpart of Delete at the row's end: 29 removes an empty row, 28 joins this row to
    // the one above.
    return m_editText.IsEmpty() ? 29 : 28;
}

int COutlineView::GetTabAction(int& offset) const
{
    if (m_selShown)
        return ACT_REFUSE;
    const char* s = m_editText.GetString();
    const int n = m_editText.GetLength();
    // Tab goes to the start of the next segment. In the last segment it adds a separator if the
    // text does not already end in one, otherwise it goes to the end. The offset is written only
    // where a caret target was found.
    const int segment = SceneHeaderSegmentAt(s, n, m_caret);
    const int next = SceneHeaderSegmentStart(s, n, segment + 1);
    if (next < n) {
        offset = next;
        return m_caret == next ? ACT_REFUSE : ACT_SEGMENT_RIGHT;
    }
    if (n >= 2 && SeparatorWeight(s[n - 1]) == 0)
        return ACT_ADD_SEGMENT;
    offset = n;
    return m_caret == n ? ACT_REFUSE : ACT_SEGMENT_RIGHT;
}

int COutlineView::GetShiftTabAction(int& offset) const
{
    if (m_selShown || m_caret == 0)
        return ACT_REFUSE;
    const char* s = m_editText.GetString();
    const int n = m_editText.GetLength();
    const int segment = SceneHeaderSegmentAt(s, n, m_caret);
    int start = SceneHeaderSegmentStart(s, n, segment);
    // A caret already at its segment's start goes to the segment before, so repeated presses walk
    // leftwards. The min below keeps the key from ever moving the caret right.
    if (start == m_caret)
        start = SceneHeaderSegmentStart(s, n, segment - 1);
    offset = std::min(start, m_caret);
    return ACT_SEGMENT_LEFT;
}

// Both rows must have the same element type. The upper element survives as the anchor for finding
// the row again, and the edit is closed before the join so that pending text is in the document
// first.
bool COutlineView::JoinElements(ELEMENT_NODE* upper, ELEMENT_NODE* lower)
{
    if (!upper || !lower || upper->element->GetType() != lower->element->GetType()) {
        PlayError();
        return false;
    }
    CElement* first = upper->element;
    EndEdit();
    upper = FindNode(first);
    // Measured before the join, the width of the upper row's text marks the seam, and the caret is
    // placed there when the joined row opens.
    const int x = upper ? XFromCaret(upper, GetRowText(upper), GetRowText(upper).GetLength()) : 0;
    int joined = 0;
    if (upper && IsScriptOrderList())
        joined = m_doc.DoCmdJoinScriptElement(upper);
    else if (upper && IsChronoList())
        joined = m_doc.DoCmdJoinChronoElement(upper);
    if (!joined) {
        PlayError();
        return false;
    }
    return BeginEdit(FindNode(first), x);
}

// With commit set, earlier typing is committed first and the deletion right after, making it an
// undo step of its own. Without it the deletion belongs to the edit in progress, as when a typed
// character replaces the selection.
void COutlineView::DeleteSelection(bool commit)
{
    if (!m_selShown)
        return;
    const int from = std::min(m_anchor, m_caret), to = std::max(m_anchor, m_caret);
    m_selShown = false;
    if (commit && IsEditBegun())
        CommitEdit();
    OnBeginEdit();
    m_editText.Delete(from, to - from);
    m_typedLength = std::min(m_typedLength, m_editText.GetLength());
    // The caret goes to the left end whichever way the selection was made: anchor 7 and caret 3
    // remove 4 characters and leave both at 3.
    m_caret = m_anchor = from;
    if (commit)
        CommitEdit();
    InvalidateItem(m_editElement, false);
    RefreshCaret();
}

// The value is used only by the two segment moves, as the new caret position. False means that the
// action was not completed.
bool COutlineView::DoAction(int code, int value)
{
    ELEMENT_NODE* node = GetEditedNode();
    switch (code) {
    case ACT_SPLIT: {
        // EndEdit clears the edited element, so it is saved here; the node is searched again after
        // the commit and once more after the split.
        CElement* element = m_editElement;
        const int offset = m_caret;
        EndEdit();
        node = FindNode(element);
        if (node && IsScriptOrderList())
            m_doc.DoCmdSplitScriptElement(node, offset);
        else if (node && IsChronoList())
            m_doc.DoCmdSplitChronoElement(node, offset);
        else
            return false;
        node = FindNode(element);
        CElementList* list = GetElementList();
        ELEMENT_NODE* next = node && list ? list->GetNextNode(node) : nullptr;
        return next && BeginEdit(next, 0);
    }
    case ACT_SEGMENT_LEFT:
    case ACT_SEGMENT_RIGHT: MoveCaret(value); return true;
    case ACT_ADD_SEGMENT: {
        CString separator;
        // Without AutoSep the configured default is used. Otherwise the document's own statistics
        // decide, with " - " as the fallback only when the caret is at the end. The separator is
        // appended to the text wherever the caret is.
        if (!g_Settings.AutoSep) {
            separator = g_Settings.DefSepString;
        } else if (m_caret >= m_editText.GetLength()) {
            separator = m_doc.GetWordStats(WS_SEPARATORS).GetMostFrequentString();
            if (separator.IsEmpty())
                separator = " - ";
        } else {
            separator = m_doc.GetWordStats(WS_SEPARATORS).GetDominant();
        }
        if (separator.IsEmpty())
            return false;
        OnBeginEdit();
        m_editText += separator;
        m_caret = m_editText.GetLength();
        RedrawEditLine();
        RefreshCaret();
        return true;
    }
    case ACT_CLEAR_AUTO_TYPE:
        OnBeginEdit();
        // The offered tail starts at or before the caret, so cutting here keeps all typed text and
        // whatever part of the offer the caret has passed.
        m_editText = m_editText.Left(m_caret);
        InvalidateItem(m_editElement, false);
        RefreshCaret();
        return true;
    case ACT_CANCEL_SELECTION: HilightEnd(0); return true;
    case ACT_JOIN_DOWN: {
        CElementList* list = GetElementList();
        return JoinElements(node, node && list ? list->GetNextNode(node) : nullptr);
    }
    case ACT_BACKSPACE:
        // The offer is dropped before the character is removed. With "INT. HOUSE" and both caret
        // and typed length at 7, the text becomes "INT. HO", then "INT. H", with both values at 6.
        if (IsAutoTypeOffered()) {
            OnBeginEdit();
            m_editText = m_editText.Left(m_caret);
        }
        if (m_selShown) {
            DeleteSelection(false);
            return true;
        }
        if (m_caret <= 0)
            return false;
        OnBeginEdit();
        m_editText.Delete(m_caret - 1, 1);
        m_caret--;
        m_typedLength = std::min(m_typedLength, m_editText.GetLength());
        RedrawEditLine();
        RefreshCaret();
        return true;
    case ACT_DELETE_SELECTION: DeleteSelection(true); return true;
    case ACT_DELETE:
        if (m_caret >= m_editText.GetLength())
            return false;
        OnBeginEdit();
        m_editText.Delete(m_caret, 1);
        m_typedLength = std::min(m_typedLength, m_editText.GetLength());
        RedrawEditLine();
        RefreshCaret();
        return true;
    case 26: EndEdit(); return true;
    case 27: {
        CElementList* list = GetElementList();
        ELEMENT_NODE* next = node && list ? list->GetNextNode(node) : nullptr;
        if (!next) {
            EndEdit();
            return true;
        }
        // Saved before EndEdit, whose commit may change the list; the node is looked up again from
        // the element.
        CElement* nextElement = next->element;
        EndEdit();
        return BeginEdit(FindNode(nextElement), 0);
    }
    case 28: {
        CElementList* list = GetElementList();
        return JoinElements(node && list ? list->GetPrevNode(node) : nullptr, node);
    }
    case 29:
    case 30: {
        CElementList* list = GetElementList();
        if (!node || !list)
            return false;
        ELEMENT_NODE* prev = list->GetPrevNode(node);
        ELEMENT_NODE* next = list->GetNextNode(node);
        // The neighbours are remembered as elements because the removal changes the list.
        // Afterwards Backspace continues at the end of the row above and Delete at the start of
        // the row below; if the removal fails, the same row is reopened.
        CElement* before = prev ? prev->element : nullptr;
        CElement* after = next ? next->element : nullptr;
        CElement* element = m_editElement;
        EndEdit();
        if (m_doc.DoCmdRemoveOutlineElement(element, false)) {
            if (code == 29 && FindNode(before))
                BeginEdit(FindNode(before), -1);
            else if (code == 30 && FindNode(after))
                BeginEdit(FindNode(after), 0);
        } else if (FindNode(element)) {
            BeginEdit(FindNode(element), 0);
        }
        return true;
    }
    default: PlayError(); return false;
    }
}

// ---- typing

bool COutlineView::TypeChar(int ch, bool shift)
{
    // Takes the codes 32 to 255 except 127. False tells the caller that the character was not
    // used.
    if (ch < 32 || ch == 127 || ch > 255)
        return false;
    if (!IsEditing()) {
        ELEMENT_NODE* node = GetCurrentNode();
        // Without an open edit, typing starts one only in an empty current row, so a stray key
        // cannot alter existing text.
        if (!node || !GetRowText(node).IsEmpty() || !BeginEdit(node, -1))
            return false;
    }
    if (m_selShown) {
        // A selection still being extended is not overwritten: the key is refused with a sound but
        // reported as handled. A finished selection is replaced.
        if (m_shiftSel || m_mouseSel) {
            PlayError();
            return true;
        }
        DeleteSelection(false);
    }
    char c = char(ch);
    if (const CParagraph* para = GetHeadingParagraph(GetEditedNode())) {
        const BYTE type = para->GetType();
        const bool caps = type == PT_SCENE || type == PT_CUE ||
                          (type < 11 && g_Settings.ParaDisplay[type].caps) || m_doc.IsCapitalsType(type);
        // Lower case is raised in every capitals type. Shift gives a lower-case letter in such
        // types, except in scene and cue paragraphs, which stay in capitals: "A" typed with shift
        // becomes "a" elsewhere but remains "A" in a cue.
        if (caps) {
            if (IsCharClass(c, CC_LOWER))
                c = CharToUpper(c);
            else if (shift && IsCharClass(c, CC_UPPER) && type != PT_SCENE && type != PT_CUE)
                c = CharToLower(c);
        }
    }
    // Shift may still be down from a capital letter. Unless it is cleared, moving the caret past
    // the new character would open a selection.
    m_shiftSel = false;
    OnBeginEdit();
    // Overwriting applies only inside the text; at its end the character is inserted.
    if (m_doc.IsOverwriteMode() && m_caret < m_editText.GetLength())
        m_editText.SetAt(m_caret, c);
    else
        m_editText.Insert(m_caret, c);
    m_caret++;
    RedrawEditLine();
    RefreshCaret();
    AfterTyping();
    return true;
}

// ---- clipboard

bool COutlineView::Copy()
{
    IClipboard* clipboard = m_doc.GetClipboard();
    if (!m_selShown || !clipboard) {
        PlayError();
        return false;
    }
    const int from = std::min(m_anchor, m_caret), to = std::max(m_anchor, m_caret);
    if (!clipboard->Store({}, m_editText.Mid(from, to - from))) {
        AfxMessageBox("Unable to access clipboard.");
        return false;
    }
    return true;
}

bool COutlineView::Cut()
{
    if (!m_selShown) {
        PlayError();
        return false;
    }
    // The text is deleted only after it has reached the clipboard.
    if (!Copy())
        return false;
    DeleteSelection(true);
    return true;
}

bool COutlineView::Paste()
{
    IClipboard* clipboard = m_doc.GetClipboard();
    CString text;
    if (!IsEditing() || !clipboard || !clipboard->GetText(text)) {
        PlayError();
        return false;
    }
    // A row is a single line, so line breaks, tabs and other control characters become blanks, one
    // for one.
    for (int i = 0; i < text.GetLength(); i++)
        if (static_cast<unsigned char>(text[i]) < 32)
            text.SetAt(i, ' ');
    if (text.IsEmpty()) {
        PlayError();
        return false;
    }
    // One undo step of its own.
    if (IsEditBegun())
        CommitEdit();
    // The commit above may have closed the document's edit, so it is opened again for the paste;
    // the commit at the end closes it while the row stays open.
    OnBeginEdit();
    if (m_selShown) {
        const int from = std::min(m_anchor, m_caret), to = std::max(m_anchor, m_caret);
        m_editText.Delete(from, to - from);
        m_caret = m_anchor = from;
        m_selShown = false;
    }
    m_editText.Insert(m_caret, text);
    m_caret += text.GetLength();
    m_anchor = m_caret;
    InvalidateItem(m_editElement, false);
    RefreshCaret();
    CommitEdit();
    return true;
}

// ---- keys

bool COutlineView::OnKeyDown(int key, bool shift, bool ctrl)
{
    if (key == OK_SHIFT) {
        if (IsEditing())
            HilightBegin();
        return true;
    }
    // Covers a shift that was already down when the edit began. Tab is left out because shift+Tab
    // moves between segments and must not select.
    if (IsEditing() && shift && !m_shiftSel && key != OK_TAB)
        HilightBegin();
    if (PreKeyDown(key, shift, ctrl))
        return true;
    // The scroll keys work always.
    switch (key) {
    case OK_PRIOR: OnScroll(SB_PAGE_UP, 0); return true;
    case OK_NEXT: OnScroll(SB_PAGE_DOWN, 0); return true;
    case OK_HOME:
        if (ctrl) {
            ScrollTo(0);
            return true;
        }
        break;
    case OK_END:
        if (ctrl) {
            ScrollTo(GetLastScrollPosition());
            return true;
        }
        break;
    case OK_UP:
    case OK_DOWN:
        if (ctrl) {
            if (key == OK_UP)
                ScrollUp(1);
            else
                ScrollDown(1);
            return true;
        }
        break;
    default: break;
    }
    return IsEditing() ? EditKeyDown(key, shift, ctrl) : BrowseKeyDown(key, shift, ctrl);
}

void COutlineView::OnKeyUp(int key)
{
    if (key == OK_SHIFT) {
        // While the mouse is captured, releasing shift does not end the extension of the
        // selection.
        if (!m_wnd.HasCapture())
            m_shiftSel = false;
        return;
    }
    if (IDocumentApp* app = GetDocumentApp())
        app->CountKeystroke();
}

bool COutlineView::OnChar(int ch, bool shift) { return TypeChar(ch, shift); }

bool COutlineView::BrowseKeyDown(int key, bool shift, bool ctrl)
{
    (void)shift;
    (void)ctrl;
    CElementList* list = GetElementList();
    ELEMENT_NODE* node = GetCurrentNode();
    switch (key) {
    case OK_ESCAPE: SelectElement(false, nullptr); return true;
    case OK_LEFT: BeginEdit(node, 0); return true;
    case OK_RIGHT: BeginEdit(node, -1); return true;
    case OK_UP:
    case OK_DOWN: {
        ELEMENT_NODE* other = node && list ? (key == OK_UP ? list->GetPrevNode(node) : list->GetNextNode(node)) : nullptr;
        if (!other) {
            PlayError();
            return true;
        }
        CElement* element = other->element;
        SelectElement(false, element);
        CRect top, row;
        if (!GetElementRect(element, row, false))
            return true;
        const int height = m_wnd.GetClientArea().cy;
        // Scrolls one step early, when the new row comes within 75 pixels of the edge in the
        // direction of travel. In a window 600 high, moving down to a row whose bottom is 530
        // scrolls, since 530 > 525.
        if (row.top < 75 && m_topIndex > 0 && key == OK_UP)
            ScrollUp(1);
        else if (m_topIndex < GetLastScrollPosition() && row.bottom > height - 75 && key == OK_DOWN)
            ScrollDown(1);
        else if (row.top < 0 || row.bottom > height)
            InvalidateItem(element, true);
        return true;
    }
    default: return false;
    }
}

void COutlineView::StepCaret(int caret, bool right)
{
    // Without shift, a step away from a selection drops it and takes the outer position. With
    // anchor 2 and caret 6, Right arrives with 7 and goes there, while Left arrives with 5 and
    // goes to 2.
    if (!m_shiftSel && m_selShown) {
        m_caret = right ? std::max(m_anchor, caret) : std::min(m_anchor, caret);
        m_selShown = false;
        m_anchor = m_caret;
        InvalidateItem(m_editElement, false);
        RefreshCaret();
    } else {
        MoveCaret(caret);
    }
}

bool COutlineView::EditKeyDown(int key, bool shift, bool ctrl)
{
    CElementList* list = GetElementList();
    ELEMENT_NODE* node = GetEditedNode();
    const int n = m_editText.GetLength();
    const bool extending = m_selShown && (m_shiftSel || m_mouseSel);
    switch (key) {
    case OK_BACK:
        if (ctrl)
            PlayError();
        else
            DoAction(GetBackspaceAction(), 0);
        return true;
    case OK_TAB: {
        if (!IsSceneHeadingEdit()) {
            PlayError();
            return true;
        }
        int offset = 0;
        // Shift only gives the direction here; left set, it would make the caret move select text.
        if (shift)
            m_shiftSel = false;
        const int action = shift ? GetShiftTabAction(offset) : GetTabAction(offset);
        DoAction(action, offset);
        return true;
    }
    case OK_RETURN: DoAction(GetEnterAction(), 0); return true;
    case OK_ESCAPE: DoAction(GetEscAction(), 0); return true;
    case OK_HOME:
        // Mode 0 puts the caret back on the anchor, so with shift held the following move selects
        // afresh from that same anchor to the row's start.
        if (m_selShown)
            HilightEnd(0);
        MoveCaret(0);
        if (IsAutoTypeOffered())
            InvalidateItem(m_editElement, false);
        return true;
    case OK_END:
        if (m_selShown)
            HilightEnd(0);
        MoveCaret(n);
        return true;
    case OK_LEFT:
    case OK_RIGHT: {
        const bool right = key == OK_RIGHT;
        if (right ? m_caret >= n : m_caret == 0) {
            // Past the row's end: the caret goes into the neighbouring row.
            ELEMENT_NODE* other = node && list ? (right ? list->GetNextNode(node) : list->GetPrevNode(node)) : nullptr;
            if (extending || !other) {
                PlayError();
                return true;
            }
            int left = 0;
            // Going left, the last pixel of the text area is passed, which gives the end of a text
            // that fits and the last visible position of a longer one.
            BeginEdit(other, right ? 0 : GetTextArea(other, left) - 1);
            return true;
        }
        int caret = m_caret;
        if (ctrl) {
            // To the start of this word (left) or of the next one (right): over blanks
            // then the word going left, over the word then blanks going right.
            auto blankNext = [&](int at) { return IsBlank(m_editText[right ? at : at - 1]); };
            // Tested before blankNext in both loops, which keeps the character index inside the
            // text. In "OLD HOUSE", Right from 0 passes the word to 3 and the blank to 4; Left
            // from 9 passes the word back to 4.
            auto more = [&](int at) { return right ? at < n : at > 0; };
            const int step = right ? 1 : -1;
            while (more(caret) && blankNext(caret) != right)
                caret += step;
            while (more(caret) && blankNext(caret) == right)
                caret += step;
        } else {
            caret += right ? 1 : -1;
        }
        StepCaret(caret, right);
        return true;
    }
    case OK_UP:
    case OK_DOWN: {
        ELEMENT_NODE* other = node && list ? (key == OK_UP ? list->GetPrevNode(node) : list->GetNextNode(node)) : nullptr;
        if (!other || extending) {
            PlayError();
            return true;
        }
        // The caret keeps its horizontal pixel position, not its character index, which matters
        // because the rows' fonts and letters differ in width.
        BeginEdit(other, XFromCaret(node, m_editText, m_caret));
        return true;
    }
    case OK_DELETE:
        if (ctrl)
            PlayError();
        else
            DoAction(GetDeleteAction(), 0);
        return true;
    default: return false;
    }
}
