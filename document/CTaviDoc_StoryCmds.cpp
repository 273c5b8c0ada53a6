// Story structure commands: threads, steps and dividers in the outline and chronological
// lists, and moving whole sections of the script with their outline entries. Each checks
// its request first, opens one undo group and changes the model only through the story
// primitives; a command that found nothing to change drops its group.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "content/CMappedElement.h"
#include "document/IStoryDialogs.h"
#include "production/CBreakdownPage.h"
#include "story/CDivider.h"
#include "story/CStep.h"
#include "story/CThread.h"

#include <unordered_map>
#include <vector>

namespace {

// One pointer for all documents, null until SetStoryDialogs is called. Without it no thread can be
// inserted by command and the properties command changes nothing.
IStoryDialogs* s_storyDialogs = nullptr;

const char* const kOwnParentMessage = "An item can't act as its own parent.";
const char* const kDescendantParentMessage = "A descendant of an item can't serve as that item's parent.";
const char* const kOwnContentsMessage = "An item can't be inserted into its own contents";

bool IsStep(const CElement* e) { return e && e->GetType() == ET_STEP; }

// Null for a null element and for one that isn't a step, so callers can test and cast in one go.
CStep* AsStep(CElement* e) { return IsStep(e) ? static_cast<CStep*>(e) : nullptr; }

// Palette-relative colours: the frame's palette takes thread colours as entries of its own.
COLORREF PaletteRelative(COLORREF c) { return (c & 0x00FFFFFFu) | 0x02000000u; }

// New threads take their background from this cycle by the number of threads.
constexpr COLORREF kThreadBackgrounds[8] = {
    RGB(141, 211, 199), RGB(255, 255, 179), RGB(190, 186, 218), RGB(251, 128, 114),
    RGB(128, 177, 211), RGB(253, 180, 98),  RGB(179, 222, 105), RGB(252, 205, 229),
};

// Whether the node lies in first..last of the list.
bool InRun(const CElementList& list, const ELEMENT_NODE* first, const ELEMENT_NODE* last, const ELEMENT_NODE* node)
{
    // A null node, which stands for the end of the list, never counts as part of the run.
    for (const ELEMENT_NODE* n = first; n; n = list.GetNextNode(n)) {
        if (n == node)
            return true;
        if (n == last)
            break;
    }
    return false;
}

} // namespace

void CTaviDoc::SetStoryDialogs(IStoryDialogs* dialogs) { s_storyDialogs = dialogs; }
IStoryDialogs* CTaviDoc::GetStoryDialogs() { return s_storyDialogs; }

// ---- threads

ELEMENT_NODE* CTaviDoc::DoCmdInsertThread(const char* name, CThread* before)
{
    TraceCommand("DoCmdInsertThread");
    THREAD_PROPS props;
    props.title = "Insert Thread";
    if (name && *name) {
        props.name = name;
    } else {
        // Takes the lowest free number: with "untitled thread 1" and "untitled thread 3" present,
        // the new one is proposed as "untitled thread 2".
        for (int n = 1;; n++) {
            props.name = CString::Formatted("untitled thread %d", n);
            if (!m_threads.FindByName(EF_NAME, props.name))
                break;
        }
    }
    props.foreground = PaletteRelative(0);
    // With 9 threads present the index is 9 % 8 = 1, the second colour. The present count decides,
    // so after removals a colour can come up again while it is still in use.
    props.background = PaletteRelative(kThreadBackgrounds[m_threads.GetCount() % 8]);
    // The dialog runs before the undo group is opened and before the thread is created, so
    // cancelling leaves nothing behind.
    if (!s_storyDialogs || !s_storyDialogs->EditThread(props))
        return nullptr;
    ELEMENT_NODE* beforeNode = before ? m_threads.FindNode(before) : nullptr;
    UndoAddHead(UG_INSERT_THREAD, -1, -1);
    auto* thread = new CThread;
    // The thread enters the list before its values are set, because the setters below record it by
    // its list position.
    ELEMENT_NODE* node = InsertThreadNode(thread, beforeNode);
    SetThreadColors(thread, PaletteRelative(props.foreground), PaletteRelative(props.background));
    SetItemString(thread, EF_NAME, props.name);
    SetItemString(thread, EF_THREAD_TYPE, props.type);
    // Inserted before a thread that has a parent, the new one becomes its sibling. Without a
    // parent there, it stays at the top level.
    if (beforeNode && before->GetParent())
        SetThreadParent(thread, before->GetParent());
    return node;
}

void CTaviDoc::DoCmdRemoveThread(CThread* thread)
{
    TraceCommand("DoCmdRemoveThread");
    ELEMENT_NODE* node = thread ? m_threads.FindNode(thread) : nullptr;
    if (!node) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    // One reference is taken off for the thread list itself: a thread with 4 list references is
    // reported with 3 steps.
    const int users = int(thread->GetListRefs()) - 1;
    if (users > 0 &&
        AfxMessageBox(CString::Formatted("That thread contains %d step(s).  Delete anyway?", users), MB_YESNO) != IDYES)
        return;
    UndoAddHead(UG_REMOVE_THREAD, -1, -1);
    LockSelection();
    // Saved now, because the thread's own parent link is cleared before the removal and the parent
    // is made current at the end.
    CThread* parent = thread->GetParent();
    // Steps, and then child threads, pass to the removed thread's parent, or to none. This must
    // come before RemoveThreadNode: the entries name the old thread by a list position it would no
    // longer have.
    for (CElement* e : m_outlineElements)
        if (CStep* step = AsStep(e); step && step->GetThread() == thread)
            SetStepThread(step, parent);
    for (CElement* e : m_threads)
        if (auto* child = static_cast<CThread*>(e); child->GetParent() == thread)
            SetThreadParent(child, parent);
    SetThreadParent(thread, nullptr);
    RemoveThreadNode(node);
    UnlockSelection();
    // RemoveThreadNode proposes a neighbour as the current element; with the selection unlocked,
    // the parent is set instead.
    SetCurrentElement(nullptr, parent);
}

void CTaviDoc::DoCmdThreadProps(CElement* element)
{
    TraceCommand("DoCmdThreadProps");
    auto* thread = dynamic_cast<CThread*>(element);
    if (!thread) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    THREAD_PROPS props;
    props.title = "Edit Thread Properties";
    props.name = thread->GetName(EF_NAME);
    props.type = thread->GetName(EF_THREAD_TYPE);
    // The colours it is drawn in: a thread without its own shows its ancestor's.
    thread->GetColors(props.foreground, props.background);
    // The undo group is opened inside DoCmdSetThreadProps, so a cancelled dialog opens none.
    if (s_storyDialogs && s_storyDialogs->EditThread(props))
        DoCmdSetThreadProps(thread, props.foreground, props.background, props.type, props.name);
}

void CTaviDoc::DoCmdSetThreadProps(CThread* thread, COLORREF foreground, COLORREF background, const CString& type,
                                   const CString& name)
{
    TraceCommand("DoCmdSetThreadProps");
    if (!thread) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    UndoAddHead(UG_EDIT_THREAD_PROPERTIES, -1, -1);
    // Converted before the comparison, since these commands store colours in palette-relative
    // form. RGB(255, 0, 0) is 0x000000FF and becomes 0x020000FF; compared raw, an unchanged colour
    // would look different.
    foreground = PaletteRelative(foreground);
    background = PaletteRelative(background);
    if (thread->GetForeground() != foreground || thread->GetBackground() != background)
        SetThreadColors(thread, foreground, background);
    SetItemString(thread, EF_NAME, name);
    SetItemString(thread, EF_THREAD_TYPE, type);
    // Setting the colours, name and type the thread already has leaves a group with nothing in it,
    // and this call is there to drop it.
    UndoRemoveLastGroup(0);
}

void CTaviDoc::DoCmdSetParentThread(CThread* thread, CThread* parent)
{
    TraceCommand("DoCmdSetParentThread");
    if (!thread)
        return;
    // SetThreadParent would turn down an impossible parent silently. Testing here gives the user a
    // reason and avoids opening an undo group for nothing.
    if (parent == thread) {
        AfxMessageBox(kOwnParentMessage);
        return;
    }
    if (parent && thread->IsAncestorOf(parent)) {
        AfxMessageBox(kDescendantParentMessage);
        return;
    }
    if (thread->GetParent() == parent)
        return;
    UndoAddHead(UG_SET_THREAD_PARENT, -1, -1);
    SetThreadParent(thread, parent);
}

void CTaviDoc::DoCmdRelocateThread(CThread* thread, CThread* target, bool after)
{
    TraceCommand("DoCmdRelocateThread");
    ELEMENT_NODE* node = thread ? m_threads.FindNode(thread) : nullptr;
    ELEMENT_NODE* targetNode = target ? m_threads.FindNode(target) : nullptr;
    if (!node || !targetNode)
        return;
    // The thread is dropped as a sibling of the target, so it takes over the target's parent as
    // well as a place beside it.
    CThread* parent = target->GetParent();
    if (parent && thread->IsAncestorOf(parent)) {
        AfxMessageBox(kDescendantParentMessage);
        return;
    }
    ELEMENT_NODE* before = after ? m_threads.GetNextNode(targetNode) : targetNode;
    // In A B C, moving B before B or before C changes nothing. For the last thread both its
    // successor and the end are null, which counts as the same place too.
    const bool samePlace = before == node || before == m_threads.GetNextNode(node);
    if (samePlace && parent == thread->GetParent())
        return;
    UndoAddHead(UG_THREAD_DRAG_DROP, -1, -1);
    LockSelection();
    // The parent changes while the thread still stands in the list, because the entry needs its
    // position there.
    SetThreadParent(thread, parent);
    const WORD flags = node->wordValue;
    if (!samePlace) {
        // Held by the removal's entry (or by this reference while nothing records).
        thread->AddUndoRef();
        RemoveThreadNode(node);
        // Unlocked before the insertion and not after it, so that InsertThreadNode can make the
        // moved thread the current element.
        UnlockSelection();
        InsertThreadNode(thread, before)->wordValue = flags;
        thread->RemoveUndoRef();
    } else {
        UnlockSelection();
    }
}

// ---- steps and dividers

CStep* CTaviDoc::DoCmdInsertOutlineStep(CElement* at)
{
    TraceCommand("DoCmdInsertOutlineStep");
    UndoAddHead(UG_INSERT_STEP, -1, -1);
    auto* step = new CStep;
    ELEMENT_NODE* outlineNode = at ? m_scriptOrder.FindNode(at) : nullptr;
    // The chronological list is asked only when the outline doesn't hold `at`. An element in both
    // lists is treated as an outline place.
    ELEMENT_NODE* chronoNode = at && !outlineNode ? m_chrono.FindNode(at) : nullptr;
    if (chronoNode) {
        InsertChronoElement(step, chronoNode);
    } else {
        // Before the next heading: after the existing steps of the scene.
        if (outlineNode) {
            outlineNode = m_scriptOrder.GetNextNode(outlineNode);
            // With Scene 1, s1, s2, Scene 2 in the outline, both Scene 1 and s1 as `at` lead to
            // Scene 2, so the new step lands after s2. Without a later heading the walk ends at
            // null, the end of the list.
            while (outlineNode && !outlineNode->element->HasFlag(ELF_MAPPED))
                outlineNode = m_scriptOrder.GetNextNode(outlineNode);
        }
        InsertOutlineElement(step, outlineNode);
    }
    // The first step of a scene starts with the scene's synopsis.
    ELEMENT_NODE* node = m_scriptOrder.FindNode(step);
    const ELEMENT_NODE* prev = node ? m_scriptOrder.GetPrevNode(node) : nullptr;
    const ELEMENT_NODE* next = node ? m_scriptOrder.GetNextNode(node) : nullptr;
    // A scene detail directly before and no step directly after means the new step is the only one
    // in its scene. An empty synopsis leaves the step's name alone.
    if (prev && prev->element->GetType() == ET_SCENE_DETAIL && !(next && IsStep(next->element))) {
        const CBreakdownPage* page = GetBreakdownPage(static_cast<CMappedElement*>(prev->element)->GetParagraph());
        const CString synopsis = page ? page->GetName(PF_SYNOPSIS) : CString();
        if (!synopsis.IsEmpty())
            SetItemString(step, EF_NAME, synopsis);
    }
    return step;
}

ELEMENT_NODE* CTaviDoc::DoCmdInsertExplorerStep(CStep* after, CThread* thread)
{
    TraceCommand("DoCmdInsertExplorerStep");
    ELEMENT_NODE* place = nullptr;
    // With `after` given, the new step goes directly behind it and takes its thread, whatever
    // thread was passed in.
    if (ELEMENT_NODE* node = after ? m_chrono.FindNode(after) : nullptr) {
        place = m_chrono.GetNextNode(node);
        thread = after->GetThread();
    } else if (thread) {
        // Searches from the tail for the last step of the thread and goes behind it. A thread
        // without steps leaves the place null, so the step goes to the end.
        for (ELEMENT_NODE* n = m_chrono.GetPrevNode(); n; n = m_chrono.GetPrevNode(n))
            if (const CStep* s = AsStep(n->element); s && s->GetThread() == thread) {
                place = m_chrono.GetNextNode(n);
                break;
            }
    }
    UndoAddHead(UG_INSERT_STEP, -1, -1);
    auto* step = new CStep;
    ELEMENT_NODE* node = InsertChronoElement(step, place);
    // Set after the insertion, because the entry names the step by its position in the story
    // element list.
    if (thread)
        SetStepThread(step, thread);
    return node;
}

CElement* CTaviDoc::DoCmdInsertOutlineDivider(BYTE type)
{
    TraceCommand("DoCmdInsertOutlineDivider");
    // After the current outline element's chronological entry (at the end without one).
    ELEMENT_NODE* current = m_curOutline ? m_chrono.FindNode(m_curOutline) : nullptr;
    ELEMENT_NODE* place = current ? m_chrono.GetNextNode(current) : nullptr;
    UndoAddHead(UG_INSERT_DIVIDER, -1, -1);
    auto* divider = new CDivider(type);
    // A divider gets a chronological entry only; InsertChronoElement adds an outline node just for
    // steps.
    InsertChronoElement(divider, place);
    return divider;
}

bool CTaviDoc::DoCmdRemoveOutlineElement(CElement* element, bool quiet)
{
    TraceCommand("DoCmdRemoveOutlineElement");
    // The matching call stands at the end, so the branches between them set `removed` and never
    // return early. A quiet call still shows the message about implemented steps.
    if (quiet)
        SuspendSounds(0);
    bool removed = false;
    if (!element || !(IsStep(element) || element->HasFlag(ELF_DIVIDER))) {
        PlayWaveSound(SOUND_ERROR);
    } else if (IsStep(element) && static_cast<CStep*>(element)->GetImplemented()) {
        AfxMessageBox("Implemented (checked) steps can't be deleted.");
    } else if (ELEMENT_NODE* node = m_chrono.FindNode(element)) {
        if (IsStep(element)) {
            // The scene is looked up before the removal, while the step still has its place in the
            // outline. A step without a scene gives the group a null paragraph.
            const CElement* scene = FindStepSceneDetail(element);
            UndoAddHeadAtPara(UG_REMOVE_STEP, scene ? static_cast<const CMappedElement*>(scene)->GetParagraph() : nullptr);
        } else {
            UndoAddHead(UG_REMOVE_DIVIDER, -1, -1);
        }
        RemoveChronoElement(node);
        removed = true;
    }
    if (quiet)
        SuspendSounds(1);
    return removed;
}

void CTaviDoc::DoCmdDropStep(CStep* step, CStep* target, bool after)
{
    TraceCommand("DoCmdDropStep");
    ELEMENT_NODE* node = step ? m_chrono.FindNode(step) : nullptr;
    ELEMENT_NODE* targetNode = target ? m_chrono.FindNode(target) : nullptr;
    if (!node || !targetNode)
        return;
    ELEMENT_NODE* place = after ? m_chrono.GetNextNode(targetNode) : targetNode;
    // Dropping a step before itself or before its own successor leaves it where it is. The test
    // also guarantees that `place` isn't the node removed below, so it stays usable as the
    // insertion point.
    if (place == node || place == m_chrono.GetNextNode(node))
        return;
    if (step->GetImplemented() &&
        AfxMessageBox("This step has been marked as implemented and therefore will not be repositioned within the "
                      "Step View.",
                      MB_OKCANCEL) != IDOK)
        return;
    UndoAddHead(UG_STEP_DRAG_DROP, -1, -1);
    // The outline place is found while the step still stands where it was; it never
    // counts itself.
    ELEMENT_NODE* outlinePlace = nullptr;
    ELEMENT_NODE* outlineNode = m_scriptOrder.FindNode(step);
    // Implemented steps keep their place in the script, and off-screen ones have none to change.
    // In both cases only the chronological order moves.
    const bool moveOutline = !step->GetImplemented() && !step->GetOffScreen() && outlineNode;
    if (moveOutline)
        outlinePlace = ChronoToOutlinePlace(place, step);
    LockSelection();
    const WORD flags = node->wordValue;
    RemoveChronoNode(node);
    InsertChronoNode(step, place)->wordValue = flags;
    // The outline node is still valid here, as only the chronological list has changed so far. The
    // move is skipped when the step already stands at the wanted place.
    if (moveOutline && outlinePlace != outlineNode && outlinePlace != m_scriptOrder.GetNextNode(outlineNode))
        MoveOutlineRange(outlineNode, outlineNode, outlinePlace);
    UnlockSelection();
    SetStepThread(step, target->GetThread());
    // Selected explicitly, because SetStepThread returns before its own selection when the step
    // already has the target's thread.
    SelectElement(nullptr, step);
}

void CTaviDoc::DoCmdToggleStepOS(CStep* step)
{
    TraceCommand("DoCmdToggleStepOS");
    ELEMENT_NODE* chronoNode = step ? m_chrono.FindNode(step) : nullptr;
    // An implemented step has to keep its outline entry, so it can't be switched off screen until
    // its mark is cleared.
    if (!chronoNode || step->GetImplemented()) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    UndoAddHead(UG_TOGGLE_STEP_OFF_SCREEN, -1, -1);
    if (step->GetOffScreen()) {
        // Coming back on screen, the step gets an outline place beside its nearest on-screen
        // neighbour in the chronological list. Going off screen drops just the outline entry; the
        // chronological one remains and still names the step.
        InsertOutlineNode(step, ChronoToOutlinePlace(chronoNode, step));
        SetStepOffScreen(step, 0);
    } else {
        RemoveOutlineNode(m_scriptOrder.FindNode(step));
        SetStepOffScreen(step, 1);
    }
}

void CTaviDoc::DoCmdSetStepThread(CStep* step, CThread* thread)
{
    TraceCommand("DoCmdSetStepThread");
    if (!step) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    // Tested before the group is opened, since SetStepThread would record nothing for an unchanged
    // thread.
    if (step->GetThread() == thread)
        return;
    UndoAddHead(UG_SET_STEP_THREAD, -1, -1);
    SetStepThread(step, thread);
}

void CTaviDoc::DoCmdSetStepImplemented(const void* view, CStep* step, int value, CParagraph* para)
{
    TraceCommand("DoCmdSetStepImplemented");
    // Compared as yes or no: going from one non-zero value to another counts as no change.
    if (!step || (step->GetImplemented() != 0) == (value != 0))
        return;
    UndoAddHeadAtPara(UG_TOGGLE_STEP_IMPLEMENTED, IsParagraphInScript(para) ? para : nullptr, view);
    SetStepImplemented(step, value);
}

void CTaviDoc::SplitStoryText(CElement* element, CElement* added, int offset)
{
    const CString text = element->GetName(EF_NAME);
    const int length = text.GetLength();
    const int at = std::clamp(offset, 0, length);
    // Splitting "Bob runs" at 3 leaves "Bob" here and gives " runs" to the added element. An
    // offset outside the text is clamped, and a split at the end leaves the added element without
    // a name.
    SetItemString(element, EF_NAME, text.Left(at));
    if (at < length)
        SetItemString(added, EF_NAME, text.Mid(at));
    CStep* step = AsStep(element);
    auto* second = AsStep(added);
    if (!step || !second)
        return;
    // The mark stays with the text: copied when both parts hold some, moved when the
    // first part is left empty.
    SetStepThread(second, step->GetThread());
    // The copy must come before the clearing below, which would otherwise lose the mark. For "Bob
    // runs" split at 0, the second step receives the mark and the first then gives it up.
    if (step->GetImplemented() && at < length)
        SetStepImplemented(second, step->GetImplemented());
    if (step->GetImplemented() && at == 0)
        SetStepImplemented(step, 0);
}

ELEMENT_NODE* CTaviDoc::DoCmdSplitChronoElement(ELEMENT_NODE* node, int offset)
{
    TraceCommand("DoCmdSplitChronoElement");
    if (!node || !m_chrono.ContainsNode(node)) {
        PlayWaveSound(SOUND_ERROR);
        return nullptr;
    }
    CElement* element = node->element;
    // A divider split at its end starts a step, as Enter after a heading does.
    const bool makeStep = IsStep(element) || (offset >= element->GetName(EF_NAME).GetLength() && offset != 0);
    UndoAddHead(UG_SPLIT, -1, -1);
    CElement* added = makeStep ? static_cast<CElement*>(new CStep) : new CDivider(ET_CHRONO_DIVIDER);
    // Inserted before the text is split, because the thread and mark set by SplitStoryText are
    // recorded by position in the story element list.
    ELEMENT_NODE* addedNode = InsertChronoElement(added, m_chrono.GetNextNode(node));
    SplitStoryText(element, added, offset);
    return addedNode;
}

int CTaviDoc::JoinStoryEntries(CElementList& list, ELEMENT_NODE* node, BYTE group)
{
    ELEMENT_NODE* next = node && list.ContainsNode(node) ? list.GetNextNode(node) : nullptr;
    // Only neighbours of the same type can be joined, so whenever s1 below is a step, s2 is one
    // too.
    if (!next || next->element->GetType() != node->element->GetType())
        return 0;
    CElement* first = node->element;
    CElement* second = next->element;
    const CString a = first->GetName(EF_NAME), b = second->GetName(EF_NAME);
    CStep* s1 = AsStep(first);
    CStep* s2 = AsStep(second);
    const bool differ =
        s1 && (s1->GetThread() != s2->GetThread() || (s1->GetImplemented() != 0) != (s2->GetImplemented() != 0));
    // Two texts with different threads or marks can't share one step. If one part is empty, its
    // thread and mark may give way to the other's.
    if (differ && !a.IsEmpty() && !b.IsEmpty())
        return 0;
    UndoAddHead(group, -1, -1);
    // The joined step keeps the thread and mark of the part that held the text.
    if (differ && !b.IsEmpty()) {
        SetStepThread(s1, s2->GetThread());
        SetStepImplemented(s1, s2->GetImplemented());
    }
    // Joined without a separator, so "Bob" and " runs" give back the text that a split took apart.
    SetItemString(first, EF_NAME, a + b);
    // `next` is a node of the list passed in, so the removal must be the one that starts from that
    // list. For a step, both take it out of the two lists.
    if (&list == &m_chrono)
        RemoveChronoElement(next);
    else
        RemoveOutlineElementNode(next);
    return 1;
}

int CTaviDoc::DoCmdJoinChronoElement(ELEMENT_NODE* node)
{
    TraceCommand("DoCmdJoinChronoElement");
    return JoinStoryEntries(m_chrono, node, UG_JOIN);
}

void CTaviDoc::DoCmdRemoveChronoDividers()
{
    TraceCommand("DoCmdRemoveChronoDividers");
    // Opened before anything is known to change, because the removals record into it. With no
    // dividers found it is dropped again.
    UndoAddHead(UG_REMOVE_ALL_DIVIDERS, -1, -1);
    if (RemoveAllChronoDividers() == 0) {
        UndoRemoveLastGroup(0);
        AfxMessageBox("No dividers present");
    }
}

void CTaviDoc::DoCmdRevertSteps(bool removeDividers)
{
    TraceCommand("DoCmdRevertSteps");
    if (removeDividers) {
        // The user is asked only if there is a divider to lose.
        bool dividers = false;
        for (CElement* e : m_chrono)
            dividers = dividers || e->HasFlag(ELF_DIVIDER);
        if (dividers && AfxMessageBox("This operation will remove all dividers", MB_OKCANCEL) != IDOK)
            return;
    }
    UndoAddHead(UG_REVERT_ORDER, -1, -1);
    // Has to come before the sorting: dividers separate runs of steps, so taking them out lets
    // steps on both sides be ordered together.
    bool changed = removeDividers && RemoveAllChronoDividers() > 0;
    // With the flag the chronological list follows the outline, else the other way round.
    CElementList& list = removeDividers ? m_chrono : m_scriptOrder;
    const CElementList& other = removeDividers ? m_scriptOrder : m_chrono;
    std::unordered_map<const CElement*, int> rank;
    int index = 0;
    for (CElement* e : other)
        rank[e] = index++;
    auto key = [&](const ELEMENT_NODE* n) {
        const CStep* s = AsStep(n->element);
        // An off-screen step gets -1 and keeps its place while others are exchanged around it. A
        // step absent from the other list gets a high key and goes behind the ranked ones of its
        // run.
        if (!s || s->GetOffScreen())
            return -1;
        const auto it = rank.find(s);
        return it == rank.end() ? 999999 : it->second;
    };
    for (ELEMENT_NODE* n = list.GetNextNode(); n;) {
        if (!IsStep(n->element)) {
            n = list.GetNextNode(n);
            continue;
        }
        // One run of consecutive steps, sorted by selection.
        std::vector<ELEMENT_NODE*> run;
        // The vector isn't updated after a swap, so the sort counts on SwapNodes exchanging what
        // two nodes hold while the nodes themselves stay in place.
        for (; n && IsStep(n->element); n = list.GetNextNode(n))
            run.push_back(n);
        for (size_t i = 0; i < run.size(); i++) {
            if (key(run[i]) < 0)
                continue;
            // Keys 2, -1, 0 become 0, -1, 2 with one swap: the third is the lowest and trades with
            // the first, while the middle one is skipped. Each swap makes an undo entry of its
            // own, so a step already in place isn't touched.
            size_t best = i;
            for (size_t j = i + 1; j < run.size(); j++)
                if (key(run[j]) >= 0 && key(run[j]) < key(run[best]))
                    best = j;
            if (best == i)
                continue;
            if (removeDividers)
                SwapChronoNodes(run[i], run[best]);
            else
                SwapOutlineNodes(run[i], run[best]);
            changed = true;
        }
    }
    if (!changed) {
        UndoRemoveLastGroup(0);
        PlayWaveSound(SOUND_ERROR);
    }
}

// ---- moving sections and entries

int CTaviDoc::DoCmdRelocateScript(CElement* element, CElement* target, bool headerOnly, bool testOnly)
{
    if (!testOnly)
        TraceCommand("DoCmdRelocateScript");
    ELEMENT_NODE* node = element && element->HasFlag(ELF_OUTLINE_MARK) ? m_scriptOrder.FindNode(element) : nullptr;
    CParagraph* first = node ? static_cast<CMappedElement*>(element)->GetParagraph() : nullptr;
    if (!IsParagraphInScript(first))
        return 0;
    // The paragraphs go before the first section heading at or after the target; the
    // outline entries before that heading's entry, so that the outline keeps script order.
    ELEMENT_NODE* targetNode = target ? m_scriptOrder.FindNode(target) : nullptr;
    // A step as target moves on to the next marked heading. If there is none, the place is the end
    // of the script and of the outline.
    while (targetNode && !targetNode->element->HasFlag(ELF_OUTLINE_MARK))
        targetNode = m_scriptOrder.GetNextNode(targetNode);
    CParagraph* targetPara = targetNode ? static_cast<CMappedElement*>(targetNode->element)->GetParagraph() : nullptr;

    // With headerOnly one paragraph moves, but a scene detail takes its whole section along even
    // then. The outline run is decided separately: for headerOnly it is the element's own entry,
    // whatever its type.
    CParagraph* last = !headerOnly || element->GetType() == ET_SCENE_DETAIL ? GetSectionLast(first) : first;
    ELEMENT_NODE* lastNode = headerOnly ? node : m_scriptOrder.GetSectionEnd(node);
    // Paragraphs and outline entries are judged separately, because one can be in place while the
    // other isn't. The command gives up only if both are.
    const bool nodesInPlace = targetNode == node || targetNode == m_scriptOrder.GetNextNode(lastNode);
    const bool parasInPlace = last->GetNext() == targetPara || targetPara == first;
    if (nodesInPlace && parasInPlace)
        return 0;
    // Every paragraph to be moved is checked before anything changes: a locked one, or the target
    // inside the section, refuses the whole move. With testOnly the same answer comes without a
    // message.
    for (CParagraph* p = first;; p = p->GetNext()) {
        const char* refusal = nullptr;
        if (p->GetFlags() & PARA_SCENE_LOCKED)
            refusal = "Locked paragraphs can't be relocated";
        else if (p == targetPara && p != first)
            refusal = kOwnContentsMessage;
        if (refusal) {
            if (!testOnly)
                AfxMessageBox(refusal);
            return 0;
        }
        if (p == last)
            break;
    }
    if (testOnly)
        return 1;
    UndoAddHeadAtPara(UG_DRAG_DROP, first);
    // MoveParagraphs is given the paragraph to follow, hence the one before the target. Without a
    // target the section goes behind the last paragraph of the script.
    if (!parasInPlace)
        MoveParagraphs(first, last, targetPara ? targetPara->GetPrev() : GetLastParagraph());
    // Moving a run before one of its own nodes isn't possible, as MoveOutlineRange takes that node
    // out on the way.
    if (!nodesInPlace && !InRun(m_scriptOrder, node, lastNode, targetNode)) {
        MoveOutlineRange(node, lastNode, targetNode);
        NotifyViews(nullptr, HINT_PARA_ORDER);
    }
    return 1;
}

void CTaviDoc::DoCmdRelocateScriptStep(ELEMENT_NODE* stepNode, ELEMENT_NODE* target)
{
    TraceCommand("DoCmdRelocateScriptStep");
    if (!stepNode || !m_scriptOrder.ContainsNode(stepNode) || !IsStep(stepNode->element) ||
        (target && !m_scriptOrder.ContainsNode(target)))
        return;
    if (target == stepNode || target == m_scriptOrder.GetNextNode(stepNode))
        return;
    auto* step = static_cast<CStep*>(stepNode->element);
    // The scene the step would land in: the nearest scene detail before the place.
    const CElement* scene = nullptr;
    // Walks back over steps, the moved one included, to the first other entry. Only a scene detail
    // there counts as the scene; any other heading ends the search with null.
    for (const ELEMENT_NODE* n = target ? m_scriptOrder.GetPrevNode(target) : m_scriptOrder.GetPrevNode(); n;
         n = m_scriptOrder.GetPrevNode(n)) {
        if (n == stepNode || IsStep(n->element))
            continue;
        if (n->element->GetType() == ET_SCENE_DETAIL)
            scene = n->element;
        break;
    }
    // An implemented step may change its place within its scene, but must not leave it.
    if (step->GetImplemented() && scene != FindStepSceneDetail(step)) {
        AfxMessageBox("A step that has been implemented (checked) can't be moved to a new scene.");
        return;
    }
    UndoAddHead(UG_DRAG_DROP, -1, -1);
    MoveOutlineRange(stepNode, stepNode, target);
    // MoveOutlineRange works with the selection locked, so the step is selected once the move is
    // done.
    SelectElement(nullptr, step);
}

int CTaviDoc::DoCmdRelocateChrono(CElement* element, CElement* target, bool testOnly)
{
    if (!testOnly)
        TraceCommand("DoCmdRelocateChrono");
    ELEMENT_NODE* node = element ? m_chrono.FindNode(element) : nullptr;
    if (!node)
        return 0;
    ELEMENT_NODE* targetNode = target ? m_chrono.FindNode(target) : nullptr;
    // The whole section of the element moves, from its node to the section's end;
    // DoCmdRelocateChronoElement moves the single entry.
    ELEMENT_NODE* last = m_chrono.GetSectionEnd(node);
    ELEMENT_NODE* after = m_chrono.GetNextNode(last);
    if (targetNode == after)
        return after ? 1 : 0;
    // The run includes the element itself, so dropping it on its own entry is refused like
    // dropping it on a member of its section.
    if (InRun(m_chrono, node, last, targetNode)) {
        if (!testOnly)
            AfxMessageBox(kOwnContentsMessage);
        return 0;
    }
    if (!testOnly) {
        UndoAddHead(UG_CHRONO_DRAG_DROP, -1, -1);
        MoveChronoRange(node, last, targetNode);
        SelectElement(nullptr, element);
    }
    return 1;
}

void CTaviDoc::DoCmdRelocateChronoElement(CElement* element, CElement* target)
{
    TraceCommand("DoCmdRelocateChronoElement");
    ELEMENT_NODE* node = element ? m_chrono.FindNode(element) : nullptr;
    ELEMENT_NODE* targetNode = target ? m_chrono.FindNode(target) : nullptr;
    // A null target means the end of the list, but a target that has no chronological entry is
    // refused instead of being taken for the end.
    if (!node || (target && !targetNode) || targetNode == node || targetNode == m_chrono.GetNextNode(node))
        return;
    UndoAddHead(UG_CHRONO_DRAG_DROP, -1, -1);
    MoveChronoRange(node, node, targetNode);
    SelectElement(nullptr, element);
}
