// Script text edits: the character primitives, typing, whole-text replacement,
// overwriting, case changes, setting a text from another view and the paragraph flags.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "format/CPrintSetup.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/CharClass.h"

#include <cstring>
#include <string>

namespace {

// Codes 1 to 3 open an attribute and 4 to 6 close the same one, three higher; CloseOpenAttributes
// depends on that spacing. Both kinds count here, so a caller that steps over codes steps over
// opening and closing ones alike.
bool IsAttributeCode(char ch) { return BYTE(ch) >= 1 && BYTE(ch) <= 6; }

// The paragraph's bytes without the closing blank.
std::string BodyOf(const CParagraph* para)
{
    // The max matters for a paragraph of length 0: a length of -1 would turn into a huge size_t.
    return std::string(para->GetText(), size_t(std::max(para->GetLength() - 1, 0)));
}

} // namespace

// ---- character primitives

void CTaviDoc::InsertChar(char ch, CParagraph* para, int offset, int paraIndex)
{
    if (!para || para->GetLength() >= MaxTypingLength)
        return;
    // The last valid offset is the one in front of the closing blank, so that blank stays last.
    // For "abc " with length 4 the offset runs from 0 to 3, and anything larger becomes 3.
    offset = std::clamp(offset, 0, std::max(para->GetLength() - 1, 0));
    // A negative paraIndex means the index has to be looked up; replay passes the index its entry
    // already holds. Typing and replay run with undo suspended, so neither adds an entry here.
    if (m_undoSuspend == 0)
        UndoAdd(UT_INSERT_CHAR, paraIndex < 0 ? GetParagraphIndex(para) : paraIndex, offset, BYTE(ch));
    m_editCounter++;
    para->InsertTypedChar(offset, ch);
    if (para->GetType() == PT_CUE)
        TrackCue(para);
}

char CTaviDoc::DeleteChar(CParagraph* para, int offset, int paraIndex)
{
    // The closing blank is never deleted.
    if (!para || offset < 0 || offset >= para->GetLength() - 1)
        return '\0';
    // The deletion comes before the undo entry because it supplies the character that the entry
    // must keep for putting it back.
    const char ch = para->DeleteTypedChar(offset);
    if (m_undoSuspend == 0)
        UndoAdd(UT_DELETE_CHAR, paraIndex < 0 ? GetParagraphIndex(para) : paraIndex, offset, BYTE(ch));
    if (para->GetType() == PT_CUE)
        TrackCue(para);
    return ch;
}

void CTaviDoc::OverwriteChar(char ch, CParagraph* para, int offset, int paraIndex)
{
    if (!para || offset < 0 || offset >= para->GetLength() - 1)
        return;
    // The entry keeps the character that is about to be lost, so it has to be read before the
    // overwrite. Replay exchanges it with the one in the text, which serves both undo and redo.
    if (m_undoSuspend == 0)
        UndoAdd(UT_OVERWRITE_CHAR, paraIndex < 0 ? GetParagraphIndex(para) : paraIndex, offset,
                BYTE(para->GetCharAt(offset)));
    m_editCounter++;
    para->OverwriteTypedChar(offset, ch);
    if (para->GetType() == PT_CUE)
        TrackCue(para);
}

// ---- typing

void CTaviDoc::TypeChar(DocPos& pos, char ch)
{
    CParagraph* para = pos.GetParagraph();
    if (!para || para->GetLength() >= MaxTypingLength) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    const bool dialogue = para->GetType() == PT_DIALOGUE;
    // A parenthetical in dialogue is a typing group of its own.
    if (ch == '(' && dialogue)
        TypeEnd(nullptr);
    // The group holds a head and a snapshot of the whole text, and m_typingPara then marks the run
    // as open. The characters that follow are edited with undo suspended, so a long run still
    // costs two entries. In dialogue, typing "Hi (low) yes" makes three groups: "Hi ", "(low)" and
    // " yes".
    if (para != m_typingPara)
        BeginTypingGroup(pos);
    SuspendUndo();
    const int caret = pos.GetCharIndex();
    // In front of the closing blank there is nothing to overwrite, so the character is inserted
    // even in overwrite mode. Character 30 is inserted in either mode.
    if (m_overwrite && caret < para->GetLength() - 1 && ch != 30)
        OverwriteChar(ch, para, caret);
    else
        InsertChar(ch, para, caret);
    RelayoutParagraph(pos);
    pos.SetChar(caret + 1);
    SpaceDialogueParens(pos);
    ResumeUndo();
    if (ch == ')' && dialogue)
        TypeEnd(nullptr);
}

void CTaviDoc::DeleteCharAtCaret(DocPos& pos)
{
    CParagraph* para = pos.GetParagraph();
    if (!para)
        return;
    if (para != m_typingPara)
        BeginTypingGroup(pos);
    SuspendUndo();
    // The caret index is read again for the deletion after this call, not before it, because the
    // call works on the same position object.
    RemoveEmptySpansAtCaret(pos);
    DeleteChar(para, pos.GetCharIndex());
    RelayoutParagraph(pos);
    pos.SetChar(pos.GetCharIndex());
    SpaceDialogueParens(pos);
    ResumeUndo();
}

// ---- whole texts

int CTaviDoc::ReplaceParaText(CParagraph* para, const char* text, int length, bool announce, int caret, bool examine)
{
    (void)examine;
    // Builds a cleaned copy of the text, exchanges it with the paragraph's buffer and hands the
    // old buffer to the undo ring. It adds no group head, so a command that wants its own undo
    // step must add one first. The result is the caret after the tidying calls, which may differ
    // from the one passed in.
    if (!para)
        return 0;
    if (!text)
        text = "";
    if (length < 0)
        length = int(std::strlen(text));
    // The 16-bit length never wraps: a text is cut where SetText would cut it.
    length = std::min(length, MaxSetTextLength);
    // The two extra bytes are for the closing blank and the terminator. "AB\r\nC" has length 5 and
    // gets 7 bytes; the line ends are skipped, n becomes 3 and the buffer holds "ABC" plus the
    // blank.
    char* buffer = new char[size_t(length) + 2];
    int n = 0;
    for (int i = 0; i < length; i++)
        if (text[i] != '\r' && text[i] != '\n')
            buffer[n++] = text[i];
    buffer[n] = ' ';
    buffer[n + 1] = '\0';
    // The caret counts in the cleaned text. Any value outside it, such as -1, means the end, just
    // in front of the closing blank.
    if (caret < 0 || caret > n)
        caret = n;
    char* previous = para->SwapTextBuffer(buffer, n);
    para->RecheckAllWords();
    TrackCue(para);
    // The old buffer has one owner from here on: the undo entry, which UndoFreeEntry releases with
    // delete[], or nobody when undo is suspended, and then it must be freed at once.
    if (m_undoSuspend == 0)
        UndoAdd(UT_PARA_TEXT, GetParagraphIndex(para), caret, reinterpret_cast<INT_PTR>(previous));
    else
        delete[] previous;

    RelayoutParagraph(para);
    DocPos pos(para, caret);
    SpaceDialogueParens(pos);
    RemoveAllEmptyAttributePairs(pos);
    RelayoutParagraph(para);
    pos.SetChar(pos.GetCharIndex());
    m_curPos = pos;
    if (announce)
        NotifyViews(nullptr, HINT_PARA_TEXT, para);
    return pos.GetCharIndex();
}

bool CTaviDoc::OverwriteText(CParagraph* para, int& caret, int count, const char* text, int textLength)
{
    if (!para)
        return false;
    const int length = para->GetLength();
    caret = std::clamp(caret, 0, std::max(length - 1, 0));
    // The closing blank is kept out of the count. With "ABCDE " (length 6), caret 3 and count 5,
    // the sum 8 reaches past the end and count becomes 2, for D and E.
    if (caret + count >= length)
        count = length - caret - 1;
    if (count < 0)
        return false;
    if (!text)
        text = "";
    if (textLength < 0)
        textLength = int(std::strlen(text));
    std::string copy = BodyOf(para);
    int at = caret;
    // Attribute codes stay in the text but still use up the count. With a, code 1, b, c, caret 0
    // and count 3, the loop erases a, steps over the code and erases b, so the new text goes in
    // between the code and c.
    while (count > 0 && at < int(copy.size())) {
        if (IsAttributeCode(copy[size_t(at)]))
            at++;
        else
            copy.erase(size_t(at), 1);
        count--;
    }
    // Refused rather than cut: a replacement never loses the paragraph's own text.
    if (int(copy.size()) + textLength + 1 > MaxSetTextLength) {
        ReportTextTooLong();
        return false;
    }
    copy.insert(size_t(at), text, size_t(textLength));
    // The caret passed on is the insertion point, so it ends up in front of the new text, not
    // behind it.
    caret = ReplaceParaText(para, copy.data(), int(copy.size()), true, at, true);
    return true;
}

void CTaviDoc::ReportTextTooLong()
{
    PlayWaveSound(SOUND_ERROR);
    AfxMessageBox("A paragraph can hold at most 16,375 characters. The change that would have made it longer was "
                  "not made.",
                  MB_ICONWARNING);
}

void CTaviDoc::CloseOpenAttributes(CParagraph* para, int length, bool announce, bool examine)
{
    if (!para)
        return;
    int end = std::clamp(length, 0, std::max(para->GetLength() - 1, 0));
    const char* text = para->GetText();
    // Codes at the very end are dropped before the scan. An opening code there would otherwise be
    // closed at once and leave an empty pair, and a dropped closing code is added again below
    // because its attribute then counts as open.
    while (end > 0 && IsAttributeCode(text[end - 1]))
        end--;
    std::string copy(text, size_t(end));
    bool open[3] = {};
    for (char ch : copy) {
        if (ch >= 1 && ch <= 3)
            open[ch - 1] = true;
        else if (ch >= 4 && ch <= 6)
            open[ch - 4] = false;
    }
    // For a, code 1, b, code 2, c the flags 0 and 1 are still set, so codes 4 and 5 are appended.
    for (int i = 0; i < 3; i++)
        if (open[i])
            copy += char(4 + i);
    ReplaceParaText(para, copy.data(), int(copy.size()), announce, int(copy.size()), examine);
}

void CTaviDoc::CloseOpenAttributesAt(const DocPos& pos, bool announce, bool examine)
{
    CloseOpenAttributes(pos.GetParagraph(), pos.GetCharIndex(), announce, examine);
}

bool CTaviDoc::IsCapitalsType(BYTE type) const
{
    return type < FORMAT_SLOTS && (GetPrintSetup().m_types[type].flags & TF_CAPS) != 0;
}

CString CTaviDoc::DoCmdSetDocParaText(const void* view, CParagraph* para, const char* text)
{
    if (m_undoSuspend != 0 || !IsParagraphInScript(para))
        return CString();
    TraceCommand("DoCmdSetDocParaText");
    CString value(text ? text : "");
    value.Trim();
    if (IsCapitalsType(para->GetType()))
        value.MakeUpper();
    // The comparison uses the trimmed and capitalized value, so input that differs only in outer
    // blanks adds no undo group. The value is returned either way, which lets the caller show the
    // text as stored; a refused call returns an empty string.
    if (value != para->GetTextRange(0, para->GetLength() - 1)) {
        UndoAddHeadAtPara(UG_EDIT_PARAGRAPH, para, nullptr);
        ReplaceParaText(para, value, value.GetLength(), false, -1, true);
        NotifyViews(view, HINT_PARA_TEXT, para);
    }
    return value;
}

void CTaviDoc::ChangeCase(CParagraph* para, int from, int to, bool upper)
{
    if (!para || from == to)
        return;
    if (from > to)
        std::swap(from, to);
    const int body = std::max(para->GetLength() - 1, 0);
    from = std::clamp(from, 0, body);
    to = std::clamp(to, 0, body);
    std::string copy = BodyOf(para);
    bool changed = false;
    for (int i = from; i < to; i++) {
        const char ch = copy[size_t(i)];
        // Letters only, by their classes: signs and letters without a partner stay.
        char mapped = ch;
        if (upper && IsCharClass(ch, CC_LOWER))
            mapped = CharToUpper(ch);
        else if (!upper && IsCharClass(ch, CC_UPPER) && !para->IsSentenceStart(i))
            mapped = CharToLower(ch);
        // The work is done on a copy, so a selection without a letter to change ends in the error
        // sound and leaves no empty undo group. One byte replaces one byte, which keeps the index
        // in "to" valid as the caret.
        if (mapped != ch) {
            copy[size_t(i)] = mapped;
            changed = true;
        }
    }
    if (!changed) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    UndoAddHeadAtPara(upper ? UG_UPPERCASE : UG_LOWERCASE, para, nullptr);
    ReplaceParaText(para, copy.data(), int(copy.size()), true, to, true);
}

// ---- paragraph flags

namespace {

void FinishToggle(CTaviDoc& doc, CParagraph* para, int caret)
{
    doc.RelayoutParagraph(para);
    // The position goes through SetDocPosition and not straight into m_curPos, because the toggles
    // also run during replay, when the caret is held back until the group is done.
    doc.SetDocPosition(para, caret);
}

} // namespace

void CTaviDoc::ToggleCentered(CParagraph* para, int caret)
{
    if (!para)
        return;
    // The entry needs no old value, since toggling again restores the flag; undo and redo both
    // call this method with undo suspended. No head is added here, so the entry joins the newest
    // group.
    if (m_undoSuspend == 0)
        UndoAdd(UT_CENTRED, GetParagraphIndex(para), caret);
    para->SetFlags(BYTE(para->GetFlags() ^ PARA_CENTRED));
    FinishToggle(*this, para, caret);
}

void CTaviDoc::ToggleIsolated(CParagraph* para, int caret)
{
    if (!para)
        return;
    if (m_undoSuspend == 0)
        UndoAdd(UT_ISOLATE, GetParagraphIndex(para), caret);
    para->SetFlags2(BYTE(para->GetFlags2() ^ PARA2_ISOLATE_WORD));
    FinishToggle(*this, para, caret);
}

void CTaviDoc::ToggleDualLeft(CParagraph* para, int caret)
{
    if (!para)
        return;
    // The entry keeps both dual bits as they were: the toggle also clears the other
    // column, which toggling again would not bring back.
    if (m_undoSuspend == 0)
        UndoAdd(UT_DUAL_LEFT, GetParagraphIndex(para), caret, para->GetFlags() & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT));
    // Clearing the right bit first makes the columns exclude each other: a paragraph in the right
    // column moves to the left, and one already in the left column ends up in neither.
    para->SetFlags(BYTE((para->GetFlags() & ~PARA_DUAL_RIGHT) ^ PARA_DUAL_LEFT));
    FinishToggle(*this, para, caret);
}

void CTaviDoc::ToggleDualRight(CParagraph* para, int caret)
{
    if (!para)
        return;
    if (m_undoSuspend == 0)
        UndoAdd(UT_DUAL_RIGHT, GetParagraphIndex(para), caret, para->GetFlags() & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT));
    para->SetFlags(BYTE((para->GetFlags() & ~PARA_DUAL_LEFT) ^ PARA_DUAL_RIGHT));
    FinishToggle(*this, para, caret);
}

void CTaviDoc::SwapDualFlags(CParagraph* para, UNDO_ENTRY& entry)
{
    const BYTE dual = PARA_DUAL_LEFT | PARA_DUAL_RIGHT;
    const BYTE present = para->GetFlags() & dual;
    // Flags and entry change places, so the same call undoes and redoes. If a right-column
    // paragraph was toggled to the left, the entry holds the right bit; undo sets it and leaves
    // the left bit in the entry for redo.
    para->SetFlags(BYTE((para->GetFlags() & ~dual) | (BYTE(entry.c) & dual)));
    entry.c = present;
    FinishToggle(*this, para, entry.b);
}

void CTaviDoc::MatchDualFlags(CParagraph* para, const CParagraph* reference)
{
    if (!para)
        return;
    if (!reference)
        reference = para->GetCueDialoguePartner();
    if (!reference)
        return;
    const BYTE want = reference->GetFlags() & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT);
    const BYTE have = para->GetFlags() & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT);
    if (want == have)
        return;
    // The toggles set the document position to this paragraph, so the present caret is passed
    // along when it is already here; otherwise the caret goes to the start.
    const int caret = m_curPos.GetParagraph() == para ? m_curPos.GetCharIndex() : 0;
    // One toggle is enough to change columns, as it clears the opposite bit itself. When the
    // reference has neither bit, toggling the column that is set turns it off.
    if (want & PARA_DUAL_LEFT)
        ToggleDualLeft(para, caret);
    else if (want & PARA_DUAL_RIGHT)
        ToggleDualRight(para, caret);
    else if (have & PARA_DUAL_LEFT)
        ToggleDualLeft(para, caret);
    else
        ToggleDualRight(para, caret);
}
