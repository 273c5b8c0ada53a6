// Paragraph type changes with the screenplay rules that go with them: a dialogue needs a
// cue, a scene header that starts with an interior or exterior word stays one, and types
// with the capitals setting get upper-case text.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "common/WordLists.h"
#include "document/CParaNote.h"
#include "platform/base/CharClass.h"

// Type changes pass through three layers. DoCmdConvertCurrentPara decides whether the user may
// convert, opens the undo group and puts the neighbouring cue or speech right; ConvertPara drops
// formatting the new type can't keep and raises the text to capitals; SetParaType switches the
// type, records the old one for undo, updates headings and cues, lays the paragraph out and tells
// the views. While undo is suspended, SetParaType skips both the record and the heading and cue
// upkeep. ConvertPara may put a copy in the paragraph's place, so a pointer to the old one must
// not be used afterwards.
void CTaviDoc::SetParaType(const void* view, const DocPos& pos, BYTE type)
{
    CParagraph* para = pos.GetParagraph();
    if (!para || para == &m_sentinel)
        return;
    NotifyViews(view, HINT_PARA_TYPE_CHANGING, para);
    const BYTE oldType = para->GetType();
    const bool upkeep = m_undoSuspend == 0 && oldType != type;
    // Recorded before SetType below, while the paragraph still has the type that undo must bring
    // back.
    if (m_undoSuspend == 0)
        UndoAdd(UT_PARA_TYPE, GetParagraphIndex(para), pos.GetCharIndex(), para->GetType());
    para->SetType(type);
    // A locked paragraph and its twin must keep the same type.
    if ((para->GetFlags() & PARA_SCENE_LOCKED) && para->GetTwin())
        para->GetTwin()->SetType(type);
    TrackCue(para);
    if (upkeep) {
        LockSelection();
        // Counted off once the script no longer holds the cue.
        if (oldType == PT_CUE)
            OnCueRemoved(para, GetBreakdownPage(para->GetSceneHeader()));
        // The old role is taken down before the new one is set up, and a change from scene to act
        // does both. The old type is passed along because the paragraph already carries the new
        // one.
        if (oldType == PT_SCENE || oldType == PT_ACT || oldType == PT_SEQUENCE)
            DynamicHeaderRemoved(para, oldType);
        if (type == PT_SCENE || type == PT_ACT || type == PT_SEQUENCE)
            DynamicHeaderAdded(para);
        else if (type == PT_CUE)
            OnCueAdded(para);
        UnlockSelection();
    }
    para->RecheckAllWords();
    if (m_undoSuspend == 0 && type == PT_DIALOGUE && SpaceDialogueParensOf(para))
        RelayoutParagraph(para);
    RelayoutParagraph(para);
    SetDocPosition(para, para->GetLength() - 1);
    NotifyViews(view, HINT_PARA_TYPE_CHANGED, para);
    NotifyViews(view, HINT_PARA_TEXT, para);
    UpdateCurrentPara(view, m_curPara);
}

void CTaviDoc::SetParaTypeAt(CParagraph* para, int offset, BYTE type)
{
    if (!para)
        return;
    DocPos pos(para, offset);
    SetParaType(nullptr, pos, type);
}

void CTaviDoc::ConvertParaAt(const void* view, CParagraph* para, BYTE type)
{
    if (!para)
        return;
    DocPos pos(para, 0);
    ConvertPara(view, pos, type);
}

// The order matters: formatting goes first, then the capitals, which may replace the paragraph,
// then the dual columns, and last the type itself. A paragraph that already has the type is left
// untouched.
void CTaviDoc::ConvertPara(const void* view, const DocPos& position, BYTE type)
{
    TraceStep("ConvertPara");
    CParagraph* para = position.GetParagraph();
    if (!para || para == &m_sentinel || para->GetType() == type)
        return;
    const BYTE oldType = para->GetType();
    const int caret = position.GetCharIndex();
    // Only action and custom paragraphs keep an isolated word or centring; for other types both
    // are toggled off while the old type still stands.
    if (type != PT_ACTION && type != PT_CUSTOM) {
        if (para->GetFlags2() & PARA2_ISOLATE_WORD)
            ToggleIsolated(para, caret);
        if (para->GetFlags() & PARA_CENTRED)
            ToggleCentered(para, caret);
    }
    if (IsCapitalsType(type)) {
        // Text without a lower-case letter needs no copy, so the paragraph itself stays in the
        // script.
        bool lower = false;
        for (int i = 0; i < para->GetLength() && !lower; i++)
            lower = IsCharClass(para->GetCharAt(i), CC_LOWER);
        if (lower) {
            // The note moves to the copy, at its place in the note list: the old one
            // leaves with the paragraph's entry, so undo gives both back.
            CElement* note = GetParaNote(para);
            // Place and text are read before the note is removed, since the list no longer holds
            // it afterwards.
            const int noteAt = note ? m_notes.IndexOf(note) : -1;
            const CString noteText = note ? note->GetName(EF_NOTE_TEXT) : CString();
            if (note)
                RemoveElementNote(note);
            auto* copy = new CParagraph;
            copy->CopyPart(*para, 0, -1);
            // The last character is the closing blank, not text: with a length of 11, the first 10
            // characters are taken.
            CString text(copy->GetText(), copy->GetLength() - 1);
            text.MakeUpper();
            copy->SetText(text, text.GetLength());
            ReplaceParagraph(view, para, copy);
            // From here on the work must go to the copy, as position still names the replaced
            // paragraph.
            para = copy;
            if (note) {
                auto* moved = new CParaNote(copy);
                moved->SetName(EF_NOTE_TEXT, noteText);
                // With the old note gone, its index names the one that followed: if note 2 was
                // removed, the former note 3 now stands at 2.
                AttachParaNote(moved, m_notes.GetNodeAt(noteAt));
            }
        }
    }
    if (para->GetFlags() & PARA_DUAL_LEFT)
        ToggleDualLeft(para, caret);
    if (para->GetFlags() & PARA_DUAL_RIGHT)
        ToggleDualRight(para, caret);
    // A new position is built because para may now be the copy; the caret offset is the one passed
    // in.
    DocPos pos(para, caret);
    SetParaType(view, pos, type);
    if (type == PT_DIALOGUE || type == PT_CUE)
        MatchDualFlags(para);
    // The completions offered for the types involved start their cycle again.
    if (type == PT_CUE || oldType == PT_CUE)
        SetCueOfferCounts(0);
    if (type == PT_TRANS_OUT || oldType == PT_TRANS_OUT)
        SetTransitionOfferCounts(0);
    if (type == PT_SCENE || oldType == PT_SCENE) {
        m_wordStats[WS_FIRST_SEGMENTS].SetAllMarks(0);
        m_wordStats[WS_LATER_SEGMENTS].SetAllMarks(0);
    }
    UpdateCurrentPara(view, para);
}

// Refusals come before the undo group is opened. All conversions after it, neighbours included,
// fall into that one group, so they are undone together.
void CTaviDoc::DoCmdConvertCurrentPara(BYTE type)
{
    TraceCommand("DoCmdConvertCurrentPara");
    CParagraph* para = m_curPara;
    if (!para || !IsParagraphInScript(para) || para->GetType() == type)
        return;
    if (para->GetFlags() & PARA_SCENE_LOCKED) {
        AfxMessageBox("Locked paragraphs can't be converted.", MB_ICONEXCLAMATION);
        return;
    }
    if (para->GetType() == PT_SCENE && IsIntExtHeader(para->GetText(), para->GetLength() - 1, FALSE)) {
        AfxMessageBox("Scene headers beginning with an interior or exterior designator can't be converted.");
        return;
    }
    // Read before the neighbours are converted, because SetParaType moves the document position. A
    // caret in another paragraph counts as offset 0.
    const int caret = m_curPos.GetParagraph() == para ? m_curPos.GetCharIndex() : 0;
    UndoAddHeadAtPara(UG_CONVERSION, para, nullptr);
    // The speech would lose its cue, so it becomes action first.
    if (para->GetType() == PT_CUE && para->GetNext() && para->GetNext()->GetType() == PT_DIALOGUE)
        ConvertParaAt(nullptr, para->GetNext(), PT_ACTION);
    if (type == PT_DIALOGUE) {
        // An action line that names a known character becomes the speech's cue.
        CParagraph* prev = para->GetPrev();
        // Three cases: an action or custom line naming a known character turns into the cue, an
        // existing cue is used as it is, and after anything else an empty cue is inserted. So a
        // line below another speech gets a blank cue of its own.
        if ((prev->GetType() == PT_ACTION || prev->GetType() == PT_CUSTOM) && FindCueCandidateOfPara(prev))
            ConvertParaAt(nullptr, prev, PT_CUE);
        else if (prev->GetType() != PT_CUE)
            InsertParagraphAfter(new CParagraph("", PT_CUE), prev);
    }
    DocPos pos(para, caret);
    ConvertPara(nullptr, pos, type);
}

// Goes through the command, so a locked act or sequence is refused there too; other types, or no
// current paragraph, only sound the error.
void CTaviDoc::DoCmdActSeqToggle()
{
    CParagraph* para = m_curPara;
    if (para && para->GetType() == PT_ACT)
        DoCmdConvertCurrentPara(PT_SEQUENCE);
    else if (para && para->GetType() == PT_SEQUENCE)
        DoCmdConvertCurrentPara(PT_ACT);
    else
        PlayWaveSound(SOUND_ERROR);
}
