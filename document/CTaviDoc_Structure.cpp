// Paragraph structure primitives: inserting, removing and moving paragraphs and chains.
// Each records one entry before it changes the list, so that the entries that follow
// (dual flags, parenthesis blanks) are undone first. While a replay runs, the derived
// changes are left out: the group's own entries bring them back.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "content/CMappedElement.h"
#include "document/IStoryDialogs.h"
#include "story/CStep.h"

namespace {

INT_PTR FromPointer(const void* p) { return reinterpret_cast<INT_PTR>(p); }

bool IsHeadingDetail(const CElement* element)
{
    return element && (element->GetType() == ET_SCENE_DETAIL || element->GetType() == ET_SEQUENCE_DETAIL ||
                       element->GetType() == ET_ACT_DETAIL);
}

CParagraph* HeadingOf(const ELEMENT_NODE* node)
{
    return node && IsHeadingDetail(node->element) ? static_cast<CMappedElement*>(node->element)->GetParagraph()
                                                  : nullptr;
}

} // namespace

void CTaviDoc::ResetInsertedParagraph(CParagraph* para)
{
    para->SetFlags2(BYTE(para->GetFlags2() & ~(PARA2_REPAINT | PARA2_TWIN_EQUAL)));
    para->SetLineCount(0);
    para->SetTwin(nullptr);
    para->SetChainFlags(0);
}

void CTaviDoc::RetimeAndRefresh()
{
    m_timingDirty = true;
    NotifyViews(nullptr, HINT_RETIMED);
    // Recomputes every current member; a current paragraph that left the script clears them.
    UpdateCurrentPara(nullptr, m_curPara);
}

void CTaviDoc::InsertParagraphAt(CParagraph* para, const DocPos& pos)
{
    InsertParagraphAfter(para, pos.GetParagraph());
}

void CTaviDoc::InsertParagraphAfter(CParagraph* para, CParagraph* after)
{
    if (!para || !after)
        return;
    if (m_undoSuspend == 0)
        UndoAdd(UT_INSERT_PARA, GetParagraphIndex(after), -1, 0);
    para->InsertAfter(after);
    ResetInsertedParagraph(para);
    RelayoutParagraph(para);
    SetDocPosition(para, 0);
    if (!m_replaying && SpaceDialogueParens(m_curPos))
        RelayoutParagraph(para);
    OnParagraphInserted(para);
    RetimeAndRefresh();
}

void CTaviDoc::LinkParagraphChain(CParagraph* chain, CParagraph* after)
{
    CParagraph* prev = after;
    for (CParagraph* p = chain; p;) {
        CParagraph* next = p->GetNext();
        p->InsertAfter(prev);
        ResetInsertedParagraph(p);
        RelayoutParagraph(p);
        OnParagraphInserted(p);
        prev = p;
        p = next;
    }
    SetDocPosition(prev, prev->GetLength() - 1);
}

void CTaviDoc::InsertParagraphChain(CParagraph* chain, CParagraph* after)
{
    if (!chain || !after)
        return;
    int count = 0;
    CParagraph* last = chain;
    for (CParagraph* p = chain; p; p = p->GetNext(), count++)
        last = p;
    if (m_undoSuspend == 0) {
        const int index = GetParagraphIndex(after);
        UndoAdd(UT_INSERT_CHAIN, index, index + count, 0);
    }
    LinkParagraphChain(chain, after);
    if (!m_replaying) {
        for (CParagraph* p = chain;; p = p->GetNext()) {
            if (SpaceDialogueParensOf(p))
                RelayoutParagraph(p);
            if (p == last)
                break;
        }
    }
    RetimeAndRefresh();
}

void CTaviDoc::RemoveParagraph(CParagraph* para)
{
    if (!para || para == &m_sentinel || !IsParagraphInScript(para))
        return;
    CParagraph* prev = para->GetPrev();
    CParagraph* next = para->GetNext();
    // The script never becomes empty.
    if (prev == &m_sentinel && !next) {
        ReplaceParagraph(nullptr, para, new CParagraph("", PT_ACTION));
        return;
    }
    // The entry owns the paragraph, text included, until it is undone or dropped.
    if (m_undoSuspend == 0)
        UndoAdd(UT_REMOVE_PARA, GetParagraphIndex(prev), -1, FromPointer(para));
    CParagraph* scene = m_undoSuspend == 0 ? prev->GetSceneHeader() : nullptr;
    m_print.ParagraphsLeaving(para, para, true);
    m_scriptLines -= para->GetLineCount();
    OnParagraphLeaving(para);
    OnParagraphRemoved(para);
    para->Unlink();
    para->SetNext(nullptr);
    para->SetPrev(nullptr);
    UpkeepRemovedRun(para, para, scene);
    if (next)
        SetDocPosition(next, 0);
    else
        SetDocPosition(prev, prev->GetLength() - 1);
    // Without an entry to own it (recording suspended around inner steps) it goes now;
    // a replay keeps it in the entry it replays.
    if (m_undoSuspend != 0 && !m_replaying) {
        CParagraph** members[] = {&m_curPara, &m_curScene, &m_curSequence, &m_curAct};
        for (CParagraph** member : members)
            if (*member == para)
                *member = nullptr;
        delete para;
    }
    RetimeAndRefresh();
}

CParagraph* CTaviDoc::RemoveParagraphRange(CParagraph* first, CParagraph* last, bool caretAfter)
{
    if (!first || !last || first == &m_sentinel)
        return nullptr;
    if (!last->GetNext() && first->GetPrev() == &m_sentinel)
        InsertParagraphAfter(new CParagraph("", PT_ACTION), &m_sentinel);
    CParagraph* before = first->GetPrev();
    CParagraph* caretPara = nullptr;
    if (caretAfter && last->GetNext()) {
        caretPara = last->GetNext();
        if (caretPara->GetType() == PT_CUE && caretPara->GetNext())
            caretPara = caretPara->GetNext();
    }
    if (m_undoSuspend == 0)
        UndoAdd(UT_REMOVE_RANGE, GetParagraphIndex(before), GetParagraphIndex(last), FromPointer(first),
                caretAfter ? 1 : 0);
    DetachParagraphs(first, last);
    if (caretPara)
        SetDocPosition(caretPara, 0);
    else if (before != &m_sentinel)
        SetDocPosition(before, before->GetLength() - 1);
    else
        SetDocPosition(GetFirstParagraph(), 0);
    return first;
}

void CTaviDoc::DetachParagraphs(CParagraph* first, CParagraph* last)
{
    CParagraph* scene = m_undoSuspend == 0 ? first->GetPrev()->GetSceneHeader() : nullptr;
    m_print.ParagraphsLeaving(first, last, true);
    for (CParagraph* p = first;; p = p->GetNext()) {
        m_scriptLines -= p->GetLineCount();
        OnParagraphLeaving(p);
        OnParagraphRemoved(p);
        if (p == last)
            break;
    }
    CParagraph* before = first->GetPrev();
    CParagraph* after = last->GetNext();
    before->SetNext(after);
    if (after)
        after->SetPrev(before);
    first->SetPrev(nullptr);
    last->SetNext(nullptr);
    UpkeepRemovedRun(first, last, scene);
    RetimeAndRefresh();
}

void CTaviDoc::MoveParagraphs(CParagraph* first, CParagraph* last, CParagraph* behind)
{
    if (!first || !last || !behind || behind == last)
        return;
    for (CParagraph* p = first; p; p = p->GetNext()) {
        if (p == behind)
            return; // never behind a paragraph of the run itself
        if (p == last)
            break;
    }
    if (m_undoSuspend == 0)
        UndoAdd(UT_MOVE_PARAS, GetParagraphIndex(first), GetParagraphIndex(last), GetParagraphIndex(behind));
    m_print.ParagraphsLeaving(first, last, false);
    CParagraph* before = first->GetPrev();
    NoteRevisionChange(before);
    NoteRevisionChange(first);
    CParagraph* after = last->GetNext();
    before->SetNext(after);
    if (after)
        after->SetPrev(before);
    CParagraph* follow = behind->GetNext();
    behind->SetNext(first);
    first->SetPrev(behind);
    last->SetNext(follow);
    if (follow)
        follow->SetPrev(last);
    // The pages the run arrives on.
    m_print.ParagraphChanged(first);
    m_print.ParagraphChanged(last);
    SetDocPosition(first, 0);
    NotifyViews(nullptr, HINT_LIST_SPLICED);
    for (CParagraph* p = first;; p = p->GetNext()) {
        p->SetFlags2(BYTE(p->GetFlags2() & ~PARA2_REPAINT));
        if (p == last)
            break;
    }
    UpdateCurrentPara(nullptr, m_curPara);
    RetimeAndRefresh();
}

void CTaviDoc::ReplaceParagraph(const void* view, CParagraph* old, CParagraph* replacement)
{
    if (!old || !replacement || !old->GetPrev())
        return;
    LockSelection();
    InsertParagraphAfter(replacement, old->GetPrev());
    RemoveParagraph(old);
    UnlockSelection();
    UpdateCurrentPara(view, replacement);
}

void CTaviDoc::OnParagraphInserted(CParagraph* para)
{
    para->SetFlags2(BYTE(para->GetFlags2() & ~PARA2_REPAINT));
    if (para->IsBookmarked())
        m_bookmarkCount++;
    if (para->GetType() == PT_DIALOGUE && !m_replaying)
        MatchDualFlags(para);
    if (para->GetType() == PT_CUE)
        LearnCueExtension(para);
    NotifyViews(nullptr, HINT_PARA_INSERTED, para);
    TrackCue(para);
    if (m_undoSuspend == 0 && !m_replaying) {
        LockSelection();
        if (para->GetType() == PT_CUE)
            OnCueAdded(para);
        else if (para->GetOutlineLevel() >= 2)
            DynamicHeaderAdded(para);
        UnlockSelection();
    }
}

void CTaviDoc::OnParagraphLeaving(CParagraph* para)
{
    NotifyViews(nullptr, HINT_PARA_REMOVING, para);
    if (para->IsBookmarked() && m_bookmarkCount > 0)
        m_bookmarkCount--;
    if (m_caretWordPara == para) {
        m_caretWordPara = nullptr;
        m_caretWordStart = -1;
    }
    // Nothing keeps pointing at a paragraph that leaves the list; the current members
    // are recomputed by UpdateCurrentPara once the edit is done.
    if (m_typingPara == para)
        m_typingPara = nullptr;
    DocPos* positions[] = {&m_curPos, &m_selStart, &m_selEnd};
    for (DocPos* pos : positions)
        if (pos->GetParagraph() == para)
            pos->Clear();
}

void CTaviDoc::OnParagraphRemoved(CParagraph* para)
{
    // The scene the paragraph leaves is matched again with the locked draft.
    if (para->GetPrev())
        NoteRevisionChange(para->GetPrev());
    // Its note leaves with it, with its own entry: the note list names only paragraphs of
    // the script, and undo brings the note back once the paragraph is back.
    if (!m_replaying)
        if (CElement* note = GetParaNote(para)) {
            LockSelection();
            RemoveElementNote(note);
            UnlockSelection();
        }
    // The breakdown and outline upkeep runs once the paragraphs are out of the list
    // (UpkeepRemovedRun), so that recounting a scene never meets them.
    UntrackCue(para);
}

bool CTaviDoc::CanMergeParagraphs(const CParagraph* a, const CParagraph* b) const
{
    if (!a || !b || (a->GetType() == PT_CUE && b->GetType() == PT_CUE))
        return false;
    // A Dialogue stands for its Cue.
    auto standIn = [](const CParagraph* p) -> const CParagraph* {
        if (p->GetType() != PT_DIALOGUE)
            return p;
        const CParagraph* prev = p->GetPrev();
        return prev && prev->GetType() == PT_CUE ? prev : nullptr;
    };
    a = standIn(a);
    b = standIn(b);
    if (!a || !b || a == b)
        return false;
    if ((a->GetFlags() | b->GetFlags()) & PARA_SCENE_LOCKED)
        return false;
    if (a->GetType() != b->GetType())
        return false;
    for (const CParagraph* p : {a, b})
        if (p->GetType() == PT_CUE && (!p->GetNext() || p->GetNext()->GetType() != PT_DIALOGUE))
            return false;
    if ((a->GetFlags() ^ b->GetFlags()) & PARA_CENTRED)
        return false;
    if ((a->GetFlags2() ^ b->GetFlags2()) & PARA2_ISOLATE_WORD)
        return false;
    if (a->GetType() != PT_CUE)
        return true;
    const CString nameA = a->GetCueName();
    const CString nameB = b->GetCueName();
    return nameA == nameB || nameA.IsEmpty() || nameB.IsEmpty() || nameA[0] == '?' || nameB[0] == '?';
}

CParagraph* CTaviDoc::InsertHeaderParagraph(CParagraph* before, const char* text, BYTE type)
{
    UndoAddHeadAtPara(UG_INSERT_PARAGRAPH, before, nullptr);
    CParagraph* para = InsertHeadingBefore(before, text, type);
    NotifyViews(nullptr, HINT_PARA_ORDER);
    return para;
}

CParagraph* CTaviDoc::InsertHeadingBefore(CParagraph* before, const char* text, BYTE type)
{
    auto* para = new CParagraph(text, type);
    if (before && before->GetPrev()) {
        InsertParagraphAfter(para, before->GetPrev());
    } else {
        CParagraph* last = GetLastParagraph();
        if (last != &m_sentinel && last->GetType() == PT_ACTION && last->IsEmpty())
            ReplaceParagraph(nullptr, last, para);
        else
            InsertParagraphAfter(para, last);
    }
    UpdateCurrentPara(nullptr, para);
    return para;
}

CParagraph* CTaviDoc::GetSectionLast(CParagraph* heading)
{
    const int level = heading->GetOutlineLevel();
    CParagraph* end = heading;
    while (end->GetNext() && end->GetNext()->GetOutlineLevel() < level)
        end = end->GetNext();
    return end;
}

CParagraph* CTaviDoc::DoCmdInsertHeader(BYTE type, const char* text)
{
    TraceCommand("DoCmdInsertHeader");
    ELEMENT_NODE* current = m_curOutline ? m_scriptOrder.FindNode(m_curOutline) : nullptr;
    ELEMENT_NODE* node = current;
    while (node && !HeadingOf(node))
        node = m_scriptOrder.GetNextNode(node);
    CParagraph* before = HeadingOf(node);
    if (type == PT_SAME_AS_HEADING) {
        if (!before)
            return nullptr;
        type = before->GetType();
    }
    // The command is offered only while a heading is the current paragraph.
    if (!IsParagraphInScript(m_curPara) || m_curPara->GetOutlineLevel() < 2)
        return nullptr;
    m_outlineHint = current;
    CParagraph* para = InsertHeaderParagraph(before, text, type);
    m_outlineHint = nullptr;
    return para;
}

bool CTaviDoc::HasImplementedSteps(const CElement* detail) const
{
    const ELEMENT_NODE* node = detail ? m_scriptOrder.FindNode(detail) : nullptr;
    for (node = node ? m_scriptOrder.GetNextNode(node) : nullptr; node && node->element->GetType() == ET_STEP;
         node = m_scriptOrder.GetNextNode(node))
        if (static_cast<const CStep*>(node->element)->GetImplemented())
            return true;
    return false;
}

bool CTaviDoc::SceneHasSteps(const CParagraph* sceneHeader) const
{
    const CElement* detail = GetParaElement(sceneHeader);
    const ELEMENT_NODE* node = detail ? m_scriptOrder.FindNode(detail) : nullptr;
    node = node ? m_scriptOrder.GetNextNode(node) : nullptr;
    return node && node->element->GetType() == ET_STEP;
}

int CTaviDoc::CountSectionParagraphs(const CElement* section, int& withText) const
{
    withText = 0;
    const auto* mapped = dynamic_cast<const CMappedElement*>(section);
    CParagraph* heading = mapped ? mapped->GetParagraph() : nullptr;
    if (!IsParagraphInScript(heading))
        return 0;
    int count = 0;
    for (CParagraph* p = heading;; p = p->GetNext()) {
        count++;
        if (!p->IsEmpty())
            withText++;
        if (p == GetSectionLast(heading))
            break;
    }
    return count;
}

void CTaviDoc::DoCmdDeleteHeader(CElement* detail)
{
    CParagraph* heading = IsHeadingDetail(detail) ? static_cast<CMappedElement*>(detail)->GetParagraph() : nullptr;
    if (!IsParagraphInScript(heading))
        return;
    if (HasImplementedSteps(detail)) {
        AfxMessageBox("That header contains implemented (checked) steps.");
        return;
    }
    TraceCommand("DoCmdDeleteHeader");
    if (detail->GetType() != ET_SCENE_DETAIL) {
        DoCmdRemovePara(heading);
        return;
    }
    int withText = 0;
    const int count = CountSectionParagraphs(detail, withText) - 1;
    // The heading itself does not count: only the scene's body is worth a question.
    if (withText - (heading->IsEmpty() ? 0 : 1) <= 0) {
        DeleteSection(heading);
        return;
    }
    IStoryDialogs* dialogs = GetStoryDialogs();
    switch (dialogs ? dialogs->AskDeleteHeader("scene", count) : 0) {
    case 1: DoCmdRemovePara(heading); break;
    case 2: DeleteSection(heading); break;
    default: break;
    }
}

ELEMENT_NODE* CTaviDoc::DoCmdConvertScriptStep(ELEMENT_NODE* stepNode)
{
    TraceCommand("DoCmdConvertScriptStep");
    if (!stepNode || !m_scriptOrder.ContainsNode(stepNode) || stepNode->element->GetType() != ET_STEP)
        return nullptr;
    CString text = stepNode->element->GetName(EF_NAME);
    text.MakeUpper();
    ELEMENT_NODE* follower = m_scriptOrder.GetNextNode(stepNode);
    ELEMENT_NODE* node = follower;
    while (node && !HeadingOf(node))
        node = m_scriptOrder.GetNextNode(node);
    CParagraph* before = HeadingOf(node);
    UndoAddHeadAtPara(UG_CONVERT_STEP, before);
    // The step becomes the heading: it leaves the story altogether.
    RemoveOutlineElementNode(stepNode);
    m_outlineHint = follower;
    CParagraph* para = InsertHeadingBefore(before, text, PT_SCENE);
    m_outlineHint = nullptr;
    NotifyViews(nullptr, HINT_PARA_ORDER);
    return m_scriptOrder.FindMappedNode(para);
}

void CTaviDoc::DoCmdRemovePara(CParagraph* para)
{
    TraceCommand("DoCmdRemovePara");
    if (!IsParagraphInScript(para))
        return;
    if (para->GetFlags() & PARA_SCENE_LOCKED) {
        AfxMessageBox("Locked paragraphs can't be deleted. Use the \"Omit\" command to omit a scene.");
        return;
    }
    UndoAddHeadAtPara(UG_DELETION, para, nullptr);
    CParagraph* next = para->GetNext() ? para->GetNext() : para->GetPrev();
    RemoveParagraph(para);
    if (next == &m_sentinel || !IsParagraphInScript(next))
        next = GetFirstParagraph();
    UpdateCurrentPara(nullptr, next);
    NotifyViews(nullptr, HINT_PARA_ORDER);
}

void CTaviDoc::DeleteSection(CParagraph* heading)
{
    if (!IsParagraphInScript(heading))
        return;
    CParagraph* end = GetSectionLast(heading);
    for (CParagraph* p = heading;; p = p->GetNext()) {
        if (p->GetFlags() & PARA_SCENE_LOCKED) {
            AfxMessageBox("Locked paragraphs can't be deleted. Use the \"Omit\" command to omit a scene.");
            return;
        }
        if (p == end)
            break;
    }
    if (end == heading) {
        DoCmdRemovePara(heading);
        return;
    }
    TraceCommand("DeleteSection");
    UndoAddHeadAtPara(UG_DELETION, heading, nullptr);
    CParagraph* after = end->GetNext();
    RemoveParagraphRange(heading, end, false);
    UpdateCurrentPara(nullptr, after ? after : GetFirstParagraph());
    NotifyViews(nullptr, HINT_PARA_ORDER);
}

void CTaviDoc::DoCmdSplitScriptElement(ELEMENT_NODE* node, int offset)
{
    if (!node || !m_scriptOrder.ContainsNode(node)) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    TraceCommand("DoCmdSplitScriptElement");
    if (node->element->GetType() == ET_STEP) {
        UndoAddHead(UG_SPLIT, -1, -1);
        auto* step = new CStep;
        InsertOutlineElement(step, m_scriptOrder.GetNextNode(node));
        SplitStoryText(node->element, step, offset);
        return;
    }
    CParagraph* heading = HeadingOf(node);
    if (!IsParagraphInScript(heading) || (heading->GetFlags() & PARA_SCENE_LOCKED)) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    // At the heading's end the split starts the scene's first step.
    if (offset > 0 && offset >= heading->GetLength() - 1) {
        UndoAddHeadAtPara(UG_INSERT_STEP, heading, nullptr);
        InsertOutlineElement(new CStep, m_scriptOrder.GetNextNode(node));
        return;
    }
    UndoAddHeadAtPara(UG_SPLIT, heading, nullptr);
    SplitAt(heading, offset);
}

int CTaviDoc::DoCmdJoinScriptElement(ELEMENT_NODE* node)
{
    ELEMENT_NODE* next = node && m_scriptOrder.ContainsNode(node) ? m_scriptOrder.GetNextNode(node) : nullptr;
    if (!next || !node->element || !next->element || node->element->GetType() != next->element->GetType())
        return 0;
    TraceCommand("DoCmdJoinScriptElement");
    if (node->element->GetType() == ET_STEP)
        return JoinStoryEntries(m_scriptOrder, node, UG_JOIN);
    CParagraph* first = HeadingOf(node);
    CParagraph* second = HeadingOf(next);
    // Checked before the join: the second heading must be the paragraph that follows, or
    // the join would swallow whatever stands between them.
    if (!IsParagraphInScript(first) || first->GetNext() != second ||
        ((first->GetFlags() | second->GetFlags()) & PARA_SCENE_LOCKED))
        return 0;
    UndoAddHeadAtPara(UG_JOIN, first, nullptr);
    JoinWithNext(first, false);
    return 1;
}
