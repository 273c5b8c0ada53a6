// Story primitives (threads, the outline and chronological lists, step and checklist
// values), the compounds built on them and the replay of their undo entries. Entries name
// threads by their thread-list position and steps and details by their position in the
// story element list; an element taken out of a list is kept by its entry in a detached
// node (UndoKeepElement) with the node's flag word.
#include "document/CTaviDoc.h"

#include "content/CMappedElement.h"
#include "production/CBreakdownPage.h"
#include "story/CStep.h"
#include "story/CThread.h"

#include <vector>

namespace {

// An entry's c field carries the detached node as an integer. Zero comes out as a null pointer,
// which ReplayStoryEntry reads as "nothing kept".
ELEMENT_NODE* KeptNode(const UNDO_ENTRY& entry) { return reinterpret_cast<ELEMENT_NODE*>(entry.c); }

// The static_casts to CStep further down rest on this type test, so a null or an element of
// another type has to be answered with false here.
bool IsStep(const CElement* e) { return e && e->GetType() == ET_STEP; }

// The nearest node around `from` that `accept` takes, looking at `from` itself, then one
// place back and one forward, two back and two forward... Null `from` stands for the end
// of the list. Found behind, the place after it is answered (null: the end).
template <typename Accept, typename Place>
ELEMENT_NODE* NearestPlace(const CElementList& list, const ELEMENT_NODE* from, Accept&& accept, Place&& place)
{
    // Without an argument GetPrevNode starts at the tail, so a null `from` searches backwards from
    // the last node and has no forward side.
    const ELEMENT_NODE* back = from ? list.GetPrevNode(from) : list.GetPrevNode();
    const ELEMENT_NODE* forward = from;
    // `from` is tested once here, before the loop, and counts as found ahead: the place answered
    // is the one before its counterpart, not after it.
    if (forward && accept(forward->element))
        return place(forward->element, false);
    if (forward)
        forward = list.GetNextNode(forward);
    // In a list A B C D E with `from` at C the order of tests is C, B, D, A, E. At equal distance
    // the node behind wins, because it is tested first.
    while (back || forward) {
        if (back) {
            if (accept(back->element))
                return place(back->element, true);
            back = list.GetPrevNode(back);
        }
        if (forward) {
            if (accept(forward->element))
                return place(forward->element, false);
            forward = list.GetNextNode(forward);
        }
    }
    // Nothing was accepted. The callers hand this null on as `before`, which puts the new node at
    // the end of the other list.
    return nullptr;
}

} // namespace

// ---- the outline and chronological lists

ELEMENT_NODE* CTaviDoc::InsertOutlineNode(CElement* element, ELEMENT_NODE* before)
{
    // A `before` that belongs to another list, or has left this one, turns into an append instead
    // of being passed to AddElement.
    if (before && !m_scriptOrder.ContainsNode(before))
        before = nullptr;
    NotifyViews(nullptr, HINT_OUTLINE_INSERTING, element);
    ELEMENT_NODE* node = m_scriptOrder.AddElement(element, before);
    // The position is read after the insertion, so it is the one the element now has and the one
    // an undo must take it from.
    if (m_undoSuspend == 0)
        UndoAdd(UT_INSERT_OUTLINE_ENTRY, m_scriptOrder.IndexOf(element), -1);
    NotifyViews(nullptr, HINT_OUTLINE_INSERTED, element);
    SelectElement(nullptr, element);
    return node;
}

// Null is accepted, so the compounds can pass on the result of a FindNode without testing it. The
// element may be deleted by the last line, so a caller that still needs it must make sure
// something else refers to it.
void CTaviDoc::RemoveOutlineNode(ELEMENT_NODE* node)
{
    if (!node)
        return;
    CElement* element = node->element;
    element->AddUndoRef(); // alive until the last hint went out
    NotifyViews(nullptr, HINT_OUTLINE_REMOVING, element);
    // Position and flag word have to be taken while the node is still in the list; after
    // RemoveNode the element can't be found there any more. The flag word is copied to the kept
    // node because it belongs to the node and not to the element.
    if (m_undoSuspend == 0) {
        const INT_PTR kept = UndoKeepElement(element);
        reinterpret_cast<ELEMENT_NODE*>(kept)->wordValue = node->wordValue;
        UndoAdd(UT_REMOVE_OUTLINE_ENTRY, m_scriptOrder.IndexOf(element), -1, kept);
    }
    // m_outlineHint must not go on pointing at a node that has left the list.
    if (m_outlineHint == node)
        m_outlineHint = nullptr;
    m_scriptOrder.RemoveNode(node);
    NotifyViews(nullptr, HINT_OUTLINE_REMOVED, element);
    SelectElement(nullptr, nullptr);
    // The reference taken at the top is given back before the test, or it would itself keep the
    // element alive. What decides now is whether an undo entry or another list still holds the
    // element.
    element->RemoveUndoRef();
    CElement::DeleteIfUnreferenced(element);
}

// Works as InsertOutlineNode does, but sends a hint only after the insertion and none before it.
ELEMENT_NODE* CTaviDoc::InsertChronoNode(CElement* element, ELEMENT_NODE* before)
{
    if (before && !m_chrono.ContainsNode(before))
        before = nullptr;
    ELEMENT_NODE* node = m_chrono.AddElement(element, before);
    if (m_undoSuspend == 0)
        UndoAdd(UT_INSERT_CHRONO_ENTRY, m_chrono.IndexOf(element), -1);
    NotifyViews(nullptr, HINT_CHRONO_INSERTED, element);
    SelectElement(nullptr, element);
    return node;
}

void CTaviDoc::RemoveChronoNode(ELEMENT_NODE* node)
{
    if (!node)
        return;
    CElement* element = node->element;
    element->AddUndoRef();
    NotifyViews(nullptr, HINT_CHRONO_REMOVING, element);
    // While recording is suspended no entry keeps the element. A replay that wants it back must
    // therefore keep it itself before calling, as ReplayStoryEntry does.
    if (m_undoSuspend == 0) {
        const INT_PTR kept = UndoKeepElement(element);
        reinterpret_cast<ELEMENT_NODE*>(kept)->wordValue = node->wordValue;
        UndoAdd(UT_REMOVE_CHRONO_ENTRY, m_chrono.IndexOf(element), -1, kept);
    }
    m_chrono.RemoveNode(node);
    NotifyViews(nullptr, HINT_CHRONO_REMOVED, element);
    SelectElement(nullptr, nullptr);
    element->RemoveUndoRef();
    CElement::DeleteIfUnreferenced(element);
}

// The entry holds just the two positions. Exchanging positions 2 and 5 a second time restores the
// order, so the same entry serves undo and redo unchanged.
void CTaviDoc::SwapChronoNodes(ELEMENT_NODE* a, ELEMENT_NODE* b)
{
    if (!a || !b || a == b)
        return;
    if (m_undoSuspend == 0)
        UndoAdd(UT_SWAP_CHRONO_NODES, m_chrono.IndexOf(a->element), m_chrono.IndexOf(b->element));
    m_chrono.SwapNodes(a, b);
    // No hint goes out for a single swap; the change is only marked as deferred. DoCmdRevertSteps
    // may make many swaps in a row.
    SetDeferredChange(DEFER_OUTLINE_ORDER);
}

void CTaviDoc::SwapOutlineNodes(ELEMENT_NODE* a, ELEMENT_NODE* b)
{
    if (!a || !b || a == b)
        return;
    if (m_undoSuspend == 0)
        UndoAdd(UT_SWAP_OUTLINE_NODES, m_scriptOrder.IndexOf(a->element), m_scriptOrder.IndexOf(b->element));
    m_scriptOrder.SwapNodes(a, b);
    SetDeferredChange(DEFER_OUTLINE_ORDER);
}

// ---- threads

ELEMENT_NODE* CTaviDoc::InsertThreadNode(CThread* thread, ELEMENT_NODE* before)
{
    if (before && !m_threads.ContainsNode(before))
        before = nullptr;
    ELEMENT_NODE* node = m_threads.AddElement(thread, before);
    if (m_undoSuspend == 0)
        UndoAdd(UT_INSERT_THREAD, m_threads.IndexOf(thread), -1);
    // The palette is rebuilt after the list has changed and before the hint goes out, so views
    // that react to the hint come after the rebuild. A document without a frame skips it.
    if (IDocFrame* frame = GetFrame())
        frame->BuildPalette();
    NotifyViews(nullptr, HINT_THREAD_INSERTED, thread);
    SetCurrentElement(nullptr, thread);
    return node;
}

void CTaviDoc::RemoveThreadNode(ELEMENT_NODE* node)
{
    if (!node)
        return;
    CElement* thread = node->element;
    // The neighbour becomes the current element afterwards, so it is looked up while the node
    // still has neighbours. When the last remaining thread goes, the successor is null.
    const ELEMENT_NODE* neighbour = m_threads.GetNextOrPrevNode(node);
    CElement* successor = neighbour ? neighbour->element : nullptr;
    thread->AddUndoRef();
    if (m_undoSuspend == 0) {
        const INT_PTR kept = UndoKeepElement(thread);
        reinterpret_cast<ELEMENT_NODE*>(kept)->wordValue = node->wordValue;
        UndoAdd(UT_REMOVE_THREAD, m_threads.IndexOf(thread), -1, kept);
    }
    m_threads.RemoveNode(node);
    if (IDocFrame* frame = GetFrame())
        frame->BuildPalette();
    NotifyViews(nullptr, HINT_THREAD_REMOVED, thread);
    // The thread may be deleted at the end of this method, so m_curElement is cleared before the
    // successor is set.
    if (m_curElement == thread)
        m_curElement = nullptr;
    SetCurrentElement(nullptr, successor);
    thread->RemoveUndoRef();
    CElement::DeleteIfUnreferenced(thread);
}

void CTaviDoc::SetThreadColors(CThread* thread, COLORREF foreground, COLORREF background)
{
    if (!thread)
        return;
    if (thread->GetForeground() == foreground && thread->GetBackground() == background)
        return;
    // The entry takes the old foreground in b and the old background in c; replay exchanges both
    // with the colours then in force.
    if (m_undoSuspend == 0)
        UndoAdd(UT_THREAD_COLOURS, m_threads.IndexOf(thread), int(thread->GetForeground()),
                INT_PTR(thread->GetBackground()));
    thread->SetForeground(foreground);
    thread->SetBackground(background);
    if (IDocFrame* frame = GetFrame())
        frame->BuildPalette();
    NotifyViews(nullptr, HINT_THREAD_COLOURS, thread);
    SetCurrentElement(nullptr, thread);
}

// A parent that lies below the thread would close a loop in the tree and is refused without a
// message. Commands that want to tell the user test for it beforehand.
void CTaviDoc::SetThreadParent(CThread* thread, CThread* parent)
{
    if (!thread || thread->GetParent() == parent || (parent && thread->IsAncestorOf(parent)))
        return;
    if (m_undoSuspend == 0) {
        const CThread* old = thread->GetParent();
        // The old parent is named by its list position, with -1 for none, so both threads must
        // still be in m_threads when this runs.
        UndoAdd(UT_THREAD_PARENT, m_threads.IndexOf(thread), old ? m_threads.IndexOf(old) : -1);
    }
    thread->SetParent(parent);
    NotifyViews(nullptr, HINT_THREAD_PARENT, thread);
    SetCurrentElement(nullptr, thread);
}

// ---- step and checklist values

void CTaviDoc::SetStepOffScreen(CStep* step, int value)
{
    // Only the value changes here. Adding or removing the step's outline entry is left to the
    // caller, as DoCmdToggleStepOS does.
    if (!step || step->GetOffScreen() == value)
        return;
    if (m_undoSuspend == 0)
        UndoAdd(UT_STEP_OFF_SCREEN, m_outlineElements.IndexOf(step), step->GetOffScreen());
    step->SetOffScreen(value);
    NotifyViews(nullptr, HINT_STEP_OFF_SCREEN, step);
    SelectElement(nullptr, step);
}

void CTaviDoc::SetStepThread(CStep* step, CThread* thread)
{
    if (!step || step->GetThread() == thread)
        return;
    // The step is named by its place in m_outlineElements and the old thread by its place in
    // m_threads. Callers that remove either one must therefore call this first.
    if (m_undoSuspend == 0) {
        const CThread* old = step->GetThread();
        UndoAdd(UT_STEP_THREAD, m_outlineElements.IndexOf(step), old ? m_threads.IndexOf(old) : -1);
    }
    step->SetThread(thread);
    NotifyViews(nullptr, HINT_STEP_THREAD, step);
    SelectElement(nullptr, step);
}

void CTaviDoc::SetStepImplemented(CStep* step, int value)
{
    if (!step || step->GetImplemented() == value)
        return;
    if (m_undoSuspend == 0)
        UndoAdd(UT_STEP_IMPLEMENTED, m_outlineElements.IndexOf(step), step->GetImplemented());
    step->SetImplemented(value);
    NotifyViews(nullptr, HINT_STEP_IMPLEMENTED, step);
    SelectElement(nullptr, step);
}

void CTaviDoc::SetDetailCheckmark(CElement* element, int item, bool value, bool announce)
{
    // The cast turns away null and elements that aren't details, and the range test comes before
    // TestFlag, which is given the item number.
    auto* detail = dynamic_cast<CDetail*>(element);
    if (!detail || item < 0 || item >= ChecklistItemCount || detail->TestFlag(item) == value)
        return;
    if (m_undoSuspend == 0)
        UndoAdd(UT_DETAIL_CHECKMARK, m_outlineElements.IndexOf(detail), item, detail->TestFlag(item) ? 1 : 0);
    detail->SetFlag(item, value);
    // Without `announce` the flag is still changed and recorded, but no hint goes out and the
    // selection stays.
    if (announce) {
        NotifyViews(nullptr, HINT_CHECKLIST_ITEM, detail);
        SelectElement(nullptr, detail);
    }
}

void CTaviDoc::SetChecklistItemName(int item, const CString& text)
{
    if (item < 0 || item >= ChecklistItemCount || m_checklistItems[item] == text)
        return;
    // The entry takes a heap copy of the old name in c. Replay exchanges the text inside that
    // string and keeps the string itself.
    if (m_undoSuspend == 0)
        UndoAdd(UT_CHECKLIST_NAME, item, -1, reinterpret_cast<INT_PTR>(new CString(m_checklistItems[item])));
    m_checklistItems[item] = text;
    NotifyViews(nullptr, HINT_CHECKLIST_NAME);
}

// ---- compounds

ELEMENT_NODE* CTaviDoc::OutlineToChronoPlace(const ELEMENT_NODE* outlineNode, const CElement* moving) const
{
    // Only steps that stand in both lists can serve as a guide; headings have no part in it.
    // Placing before step B answers B's chronological node, while a null place with B as the last
    // step answers the node after B.
    return NearestPlace(
        m_scriptOrder, outlineNode,
        [&](const CElement* e) { return IsStep(e) && e != moving && m_chrono.FindNode(e); },
        [&](const CElement* e, bool behind) {
            ELEMENT_NODE* node = m_chrono.FindNode(e);
            return behind ? m_chrono.GetNextNode(node) : node;
        });
}

ELEMENT_NODE* CTaviDoc::ChronoToOutlinePlace(const ELEMENT_NODE* chronoNode, const CElement* moving) const
{
    // Off-screen steps are passed over as guides, since DoCmdToggleStepOS takes them out of the
    // outline. `moving` is excluded so that a step being relocated is never placed by its own
    // present position.
    return NearestPlace(
        m_chrono, chronoNode,
        [&](const CElement* e) {
            return IsStep(e) && e != moving && !static_cast<const CStep*>(e)->GetOffScreen() &&
                   m_scriptOrder.FindNode(e);
        },
        [&](const CElement* e, bool behind) {
            ELEMENT_NODE* node = m_scriptOrder.FindNode(e);
            return behind ? m_scriptOrder.GetNextNode(node) : node;
        });
}

ELEMENT_NODE* CTaviDoc::InsertOutlineElement(CElement* element, ELEMENT_NODE* before)
{
    if (before && !m_scriptOrder.ContainsNode(before))
        before = nullptr;
    // The chronological place is worked out before either list changes, from the neighbours of
    // `before` in the outline.
    ELEMENT_NODE* chronoPlace = IsStep(element) ? OutlineToChronoPlace(before, element) : nullptr;
    AddStoryElement(element);
    ELEMENT_NODE* node = InsertOutlineNode(element, before);
    if (IsStep(element))
        InsertChronoNode(element, chronoPlace);
    return node;
}

ELEMENT_NODE* CTaviDoc::InsertChronoElement(CElement* element, ELEMENT_NODE* before)
{
    if (before && !m_chrono.ContainsNode(before))
        before = nullptr;
    ELEMENT_NODE* outlinePlace = IsStep(element) ? ChronoToOutlinePlace(before, element) : nullptr;
    AddStoryElement(element);
    ELEMENT_NODE* node = InsertChronoNode(element, before);
    if (IsStep(element))
        InsertOutlineNode(element, outlinePlace);
    return node;
}

void CTaviDoc::RemoveChronoElement(ELEMENT_NODE* chronoNode)
{
    if (!chronoNode)
        return;
    CElement* element = chronoNode->element;
    // The thread is cleared first because SetStepThread records the step's position in the element
    // list, which RemoveStoryElement takes away. It also gives undo an entry that restores the
    // thread.
    if (IsStep(element))
        SetStepThread(static_cast<CStep*>(element), nullptr);
    RemoveStoryElement(m_outlineElements.FindNode(element));
    // The second node is found before the first is removed, because a removal may end by deleting
    // the element; `element` isn't read after this line. For dividers and off-screen steps the
    // result is null, which RemoveOutlineNode ignores.
    ELEMENT_NODE* outlineNode = IsStep(element) ? m_scriptOrder.FindNode(element) : nullptr;
    RemoveChronoNode(chronoNode);
    RemoveOutlineNode(outlineNode);
}

void CTaviDoc::RemoveOutlineElementNode(ELEMENT_NODE* outlineNode)
{
    if (!outlineNode)
        return;
    CElement* element = outlineNode->element;
    if (IsStep(element))
        SetStepThread(static_cast<CStep*>(element), nullptr);
    RemoveStoryElement(m_outlineElements.FindNode(element));
    ELEMENT_NODE* chronoNode = IsStep(element) ? m_chrono.FindNode(element) : nullptr;
    RemoveOutlineNode(outlineNode);
    RemoveChronoNode(chronoNode);
}

namespace {

// The run first..last as elements and flag words, taken before the nodes change.
std::vector<std::pair<CElement*, WORD>> RunOf(const CElementList& list, ELEMENT_NODE* first, ELEMENT_NODE* last)
{
    std::vector<std::pair<CElement*, WORD>> run;
    // If `last` doesn't follow `first`, the run goes on to the end of the list; a null `first`
    // gives an empty run.
    for (ELEMENT_NODE* n = first; n; n = list.GetNextNode(n)) {
        run.emplace_back(n->element, n->wordValue);
        if (n == last)
            break;
    }
    return run;
}

} // namespace

// `before` must lie outside the run, since nodes of the run leave the list. Moving A..B before D
// in A B C D gives B C A D and then C A B D: each element goes directly before the same node, so
// the run keeps its order.
void CTaviDoc::MoveOutlineRange(ELEMENT_NODE* first, ELEMENT_NODE* last, ELEMENT_NODE* before)
{
    // Each removal and insertion would otherwise change the selection on its own. Callers choose
    // the selection after the move.
    LockSelection();
    for (const auto& [element, flags] : RunOf(m_scriptOrder, first, last)) {
        RemoveOutlineNode(m_scriptOrder.FindNode(element));
        // The new node gets the old flag word by hand, as the insertion's entry doesn't hold it.
        // When that entry is undone, the word is read from the node and kept for redo.
        InsertOutlineNode(element, before)->wordValue = flags;
    }
    UnlockSelection();
}

void CTaviDoc::MoveChronoRange(ELEMENT_NODE* first, ELEMENT_NODE* last, ELEMENT_NODE* before)
{
    LockSelection();
    for (const auto& [element, flags] : RunOf(m_chrono, first, last)) {
        RemoveChronoNode(m_chrono.FindNode(element));
        InsertChronoNode(element, before)->wordValue = flags;
    }
    UnlockSelection();
}

int CTaviDoc::RemoveAllChronoDividers()
{
    int removed = 0;
    for (ELEMENT_NODE* node = m_chrono.GetNextNode(); node;) {
        // The successor is taken first, because the removal takes `node` out of the list. The
        // count returned tells callers whether their undo group holds anything.
        ELEMENT_NODE* next = m_chrono.GetNextNode(node);
        if (node->element->HasFlag(ELF_DIVIDER)) {
            RemoveChronoElement(node);
            removed++;
        }
        node = next;
    }
    return removed;
}

// ---- replay

bool CTaviDoc::ReplayStoryEntry(UNDO_ENTRY& entry, bool redo)
{
    const BYTE type = entry.type;
    // Paired entries: the insert's undo is the removal's redo and the other way round.
    const bool insertion = type == UT_INSERT_THREAD || type == UT_INSERT_CHRONO_ENTRY;
    // Undoing an insertion (true, false) and redoing a removal (false, true) both take the element
    // out; the other two combinations put it back.
    const bool takeOut = insertion != redo;
    auto thread = [this](int index) { return dynamic_cast<CThread*>(m_threads.GetElementAt(index)); };
    auto step = [this](int index) { return dynamic_cast<CStep*>(m_outlineElements.GetElementAt(index)); };
    // The cases work through the same primitives that wrote the entries, so recording must be
    // suspended during replay or they would add new ones. Where an entry holds a value, it is
    // exchanged with the present one, which turns the entry round for the next replay.
    switch (type) {
    case UT_INSERT_THREAD:
    case UT_REMOVE_THREAD:
    case UT_INSERT_CHRONO_ENTRY:
    case UT_REMOVE_CHRONO_ENTRY: {
        const bool threads = type == UT_INSERT_THREAD || type == UT_REMOVE_THREAD;
        CElementList& list = threads ? m_threads : m_chrono;
        if (takeOut) {
            ELEMENT_NODE* node = list.GetNodeAt(entry.a);
            // A non-zero c means the entry already holds an element, which must not be
            // overwritten.
            if (!node || entry.c)
                break;
            // Keeping the element has to come before the removal, which deletes an element nothing
            // refers to.
            entry.c = UndoKeepElement(node->element);
            KeptNode(entry)->wordValue = node->wordValue;
            if (threads)
                RemoveThreadNode(node);
            else
                RemoveChronoNode(node);
        } else {
            ELEMENT_NODE* kept = KeptNode(entry);
            // A position equal to the count is valid: the element stood last and is appended
            // again.
            if (!kept || !kept->element || entry.a < 0 || entry.a > list.GetCount())
                break;
            ELEMENT_NODE* before = list.GetNodeAt(entry.a);
            ELEMENT_NODE* node = threads ? InsertThreadNode(static_cast<CThread*>(kept->element), before)
                                         : InsertChronoNode(kept->element, before);
            node->wordValue = kept->wordValue;
            // Freed last, because `kept` belongs to the entry and its flag word is read just
            // above.
            UndoFreeEntry(entry);
        }
        break;
    }
    case UT_THREAD_COLOURS:
        if (CThread* t = thread(entry.a)) {
            const COLORREF fg = t->GetForeground(), bg = t->GetBackground();
            SetThreadColors(t, COLORREF(entry.b), COLORREF(entry.c));
            entry.b = int(fg);
            entry.c = INT_PTR(bg);
        }
        break;
    case UT_THREAD_PARENT:
        if (CThread* t = thread(entry.a)) {
            const CThread* present = t->GetParent();
            CThread* other = entry.b >= 0 ? thread(entry.b) : nullptr;
            // The present parent's position goes into the entry before SetThreadParent replaces
            // the parent; -1 again means none.
            entry.b = present ? m_threads.IndexOf(present) : -1;
            SetThreadParent(t, other);
        }
        break;
    case UT_STEP_OFF_SCREEN:
        if (CStep* s = step(entry.a)) {
            const int present = s->GetOffScreen();
            SetStepOffScreen(s, entry.b);
            entry.b = present;
        }
        break;
    case UT_STEP_THREAD:
        if (CStep* s = step(entry.a)) {
            const CThread* present = s->GetThread();
            CThread* other = entry.b >= 0 ? thread(entry.b) : nullptr;
            entry.b = present ? m_threads.IndexOf(present) : -1;
            SetStepThread(s, other);
        }
        break;
    case UT_STEP_IMPLEMENTED:
        if (CStep* s = step(entry.a)) {
            const int present = s->GetImplemented();
            SetStepImplemented(s, entry.b);
            entry.b = present;
        }
        break;
    case UT_DETAIL_CHECKMARK:
        if (auto* d = dynamic_cast<CDetail*>(m_outlineElements.GetElementAt(entry.a))) {
            const bool present = d->TestFlag(entry.b);
            SetDetailCheckmark(d, entry.b, entry.c != 0, true);
            entry.c = present ? 1 : 0;
        }
        break;
    case UT_CHECKLIST_NAME:
        if (auto* kept = reinterpret_cast<CString*>(entry.c); kept && entry.a >= 0 && entry.a < ChecklistItemCount) {
            // A copy is needed, because the call below overwrites the array item before its old
            // text can move into the kept string.
            const CString present = m_checklistItems[entry.a];
            SetChecklistItemName(entry.a, *kept);
            *kept = present;
        }
        break;
    case UT_SWAP_CHRONO_NODES:
        SwapChronoNodes(m_chrono.GetNodeAt(entry.a), m_chrono.GetNodeAt(entry.b));
        break;
    case UT_SWAP_OUTLINE_NODES:
        SwapOutlineNodes(m_scriptOrder.GetNodeAt(entry.a), m_scriptOrder.GetNodeAt(entry.b));
        break;
    // False means the type isn't handled here, as with UT_INSERT_OUTLINE_ENTRY. A known type
    // answers true even when its target wasn't found and nothing changed.
    default:
        return false;
    }
    return true;
}
