/*
 * Shows threads and their steps as a tree and lets the user insert, move and assign them through
 * document commands. FillChildren builds the tree from the thread list and the chronological list,
 * using a null thread for the top level. Afterwards OnUpdate keeps it in step with the document's
 * hints, moving or inserting single items and falling back to a rebuild with refill when a
 * position cannot be worked out. The selection follows the current step, which GetCurrentStep may
 * derive from a heading or divider before it.
 */
#include "story/explorers/CThreadExplorerView.h"

#include "document/CTaviDoc.h"
#include "resources/CommandIds.h"
#include "story/CStep.h"
#include "story/CThread.h"
#include "story/explorers/IExplorerWindow.h"

#include <unordered_map>

namespace {

bool IsThread(const CElement* e) { return e && e->GetType() == ET_THREAD; }
bool IsStep(const CElement* e) { return e && e->GetType() == ET_STEP; }

// Bounds the recursion in FillChildren. From the root, depths 0 to 256 are filled; a thread one
// level further down still gets its item but no children.
constexpr int kMaxDepth = 256;

} // namespace

CThread* GetCurrentStepThread(int& isStep)
{
    CTaviDoc* doc = CTaviDoc::GetTheDocument();
    if (!doc)
        return nullptr;
    const CElement* current = doc->GetCurrentOutlineElement();
    isStep = IsStep(current) ? 1 : 0;
    return isStep ? static_cast<const CStep*>(current)->GetThread() : nullptr;
}

CThreadExplorerView::CThreadExplorerView(CTaviDoc* doc) : CExplorerView(doc)
{
    m_paneId = 1818;
    m_helpContext = 6;
    m_reportSubtype = 1;
    m_rootCaption = "Threads & Steps";
    // The new thread is placed relative to the selected thread or, with a step selected, to that
    // step's thread. The reference is null when neither applies.
    AddCommand(ID_NEW_THREAD, [this] {
        CThread* reference = SelectedThread();
        if (!reference)
            if (CStep* step = SelectedStep())
                reference = step->GetThread();
        m_doc->DoCmdInsertThread(nullptr, reference);
    });
    // The handler passes on whatever is selected; the enabling rule is what restricts the command
    // to threads.
    AddCommand(
        ID_THREAD_PROPERTIES, [this] { m_doc->DoCmdThreadProps(GetItemElement(GetTreeSelection())); },
        [this](EXPLORER_CMD_UI& ui) { ui.Enable(SelectedThread() != nullptr); });
    AddCommand(ID_INSERT_STEP, [this] { InsertStep(); });
}

CThread* CThreadExplorerView::SelectedThread() const
{
    CElement* e = GetItemElement(GetTreeSelection());
    return IsThread(e) ? static_cast<CThread*>(e) : nullptr;
}

CStep* CThreadExplorerView::SelectedStep() const
{
    CElement* e = GetItemElement(GetTreeSelection());
    return IsStep(e) ? static_cast<CStep*>(e) : nullptr;
}

CStep* CThreadExplorerView::GetCurrentStep() const
{
    CElement* current = m_doc->GetCurrentOutlineElement();
    if (!current)
        return nullptr;
    if (IsStep(current))
        return static_cast<CStep*>(current);
    // A heading or divider stands in for the step right behind it; any other element gives no
    // step.
    if (!current->HasFlag(ELF_OUTLINE_MARK) && !current->HasFlag(ELF_DIVIDER))
        return nullptr;
    // The neighbour must be sought in the list that holds the element: dividers in the
    // chronological list, headings in script order. A divider followed by a step gives that step,
    // while one followed by another divider gives null.
    CElementList& list = current->HasFlag(ELF_DIVIDER) ? m_doc->GetChronoList() : m_doc->GetScriptOrderList();
    ELEMENT_NODE* next = list.GetNextNode(list.FindNode(current));
    return next && IsStep(next->element) ? static_cast<CStep*>(next->element) : nullptr;
}

void CThreadExplorerView::InsertStep()
{
    // At most one of the two arguments is non-null, since the selection is one element of one
    // type. A null node means that there is nothing to edit.
    if (ELEMENT_NODE* node = m_doc->DoCmdInsertExplorerStep(SelectedStep(), SelectedThread()))
        EditNewItem(node->element);
}

bool CThreadExplorerView::OnKey(int key)
{
    if (IsDestroying())
        return true;
    if (key == EXK_INSERT && !IsLabelEditActive()) {
        InsertStep();
        return true;
    }
    // Escape clears both the selected and the current element, then still goes on to the base
    // class.
    if (key == EXK_ESCAPE && !IsLabelEditActive()) {
        m_doc->SelectElement(this, nullptr);
        m_doc->SetCurrentElement(this, nullptr);
    }
    return CExplorerView::OnKey(key);
}

// ---- the tree

void CThreadExplorerView::FillChildren(EXPLORER_ITEM* item)
{
    if (!item)
        return;
    // The root stands for a null thread, which is also the key of top-level threads and of steps
    // without a thread in the maps below.
    CElement* e = item == GetRootItem() ? nullptr : GetItemElement(item);
    // Only the root and threads are filled; a step gets no children here.
    if (item != GetRootItem() && !IsThread(e))
        return;
    // Threads by parent and steps by thread, each from one pass over its list.
    std::unordered_map<const CThread*, std::vector<CElement*>> steps, threads;
    // Appending in list order keeps each thread's steps chronological and its sub-threads in
    // thread-list order.
    for (CElement* s : m_doc->GetChronoList())
        if (IsStep(s))
            steps[static_cast<CStep*>(s)->GetThread()].push_back(s);
    for (CElement* t : m_doc->GetThreadList())
        threads[static_cast<CThread*>(t)->GetParent()].push_back(t);
    auto insertSteps = [&](EXPLORER_ITEM* under, const CThread* thread) {
        if (auto it = steps.find(thread); it != steps.end())
            for (CElement* s : it->second)
                InsertElementItem(s, under, Last, true);
    };
    // A lambda cannot name itself, so it receives itself as the first argument in order to
    // recurse.
    auto fill = [&](auto& self, EXPLORER_ITEM* under, const CThread* thread, int depth) -> void {
        if (depth > kMaxDepth)
            return;
        // Steps go in before sub-threads. The null thread is skipped here because its steps have
        // to follow all the threads.
        if (thread)
            insertSteps(under, thread);
        if (auto it = threads.find(thread); it != threads.end())
            for (CElement* t : it->second)
                if (EXPLORER_ITEM* child = InsertElementItem(t, under, Last, true))
                    self(self, child, static_cast<CThread*>(t), depth + 1);
    };
    // Take thread A with steps 1 and 3 and sub-thread B with step 2, plus a loose step 4. Filling
    // the root gives A, under it 1, 3 and B, under B 2, and last 4 beside A.
    fill(fill, item, static_cast<CThread*>(e), 0);
    // Only a fill of the root adds the loose steps; refilling a single thread must not bring them
    // in.
    if (!e)
        insertSteps(item, nullptr);
}

int CThreadExplorerView::GetItemLevel(EXPLORER_ITEM* item)
{
    const CElement* e = GetItemElement(item);
    // A thread of depth 0 is level 1, one of depth 2 is level 3, and items that are not threads
    // get 99.
    return IsThread(e) ? static_cast<const CThread*>(e)->GetDepth() + 1 : 99;
}

void CThreadExplorerView::SaveRestoreExpansion(int mode) { SaveExpansion(m_doc->GetThreadList(), mode); }

const void* CThreadExplorerView::GetDefaultElement()
{
    // A current step wins over the document's current element, including a step reached through a
    // heading or divider.
    if (CStep* step = GetCurrentStep())
        return step;
    return m_doc->GetCurrentElement();
}

EXPLORER_ITEM* CThreadExplorerView::GetSelectedItem()
{
    // Without a current step, or when it has no item, the base class chooses the selection.
    if (EXPLORER_ITEM* item = LookupItem(GetCurrentStep()))
        return DescendToCurrentParagraph(item, true);
    return CExplorerView::GetSelectedItem();
}

// ---- drag and drop

bool CThreadExplorerView::CanDrag(EXPLORER_ITEM* item) const
{
    const CElement* e = GetItemElement(item);
    return IsThread(e) || IsStep(e);
}

int CThreadExplorerView::Drop(EXPLORER_ITEM* source, EXPLORER_ITEM* target, bool above, bool below, bool test)
{
    // With test set, the same checks run and the verdict is returned, but no document command is
    // issued.
    CElement* from = GetItemElement(source);
    if (!target || !from)
        return EDP_REFUSED;
    const bool root = target == GetRootItem();
    CElement* onto = root ? nullptr : GetItemElement(target);
    // Read by the "below" branches: under an open item with children, the place below it belongs
    // to its first child, so such a drop is refused.
    const bool expanded = target->expanded && target->HasChildren();
    if (IsThread(from)) {
        auto* thread = static_cast<CThread*>(from);
        // On the root a thread loses its parent and becomes a top-level thread.
        if (root) {
            if (!test)
                m_doc->DoCmdSetParentThread(thread, nullptr);
            return EDP_ONTO;
        }
        if (!IsThread(onto))
            return EDP_REFUSED;
        auto* other = static_cast<CThread*>(onto);
        // Putting a thread beside or into itself or one of its own descendants would close a loop
        // in the parent links.
        if (thread == other || thread->IsAncestorOf(other))
            return EDP_REFUSED;
        if (above) {
            if (!test)
                m_doc->DoCmdRelocateThread(thread, other, false);
            return EDP_ABOVE;
        }
        if (below) {
            if (expanded)
                return EDP_REFUSED;
            if (!test)
                m_doc->DoCmdRelocateThread(thread, other, true);
            return EDP_BELOW;
        }
        // The middle zone, neither above nor below, makes the dragged thread a child of the
        // target.
        if (!test)
            m_doc->DoCmdSetParentThread(thread, other);
        return EDP_ONTO;
    }
    if (!IsStep(from))
        return EDP_REFUSED;
    auto* step = static_cast<CStep*>(from);
    // A step dropped on a thread is assigned to it; on the root it is detached from its thread by
    // passing null.
    if (root || IsThread(onto)) {
        if (!test)
            m_doc->DoCmdSetStepThread(step, root ? nullptr : static_cast<CThread*>(onto));
        return EDP_ONTO;
    }
    if (!IsStep(onto))
        return EDP_REFUSED;
    // A step cannot hold another step, so there is no middle zone here: whatever is not below
    // counts as above.
    if (below) {
        if (expanded)
            return EDP_REFUSED;
        if (!test)
            m_doc->DoCmdDropStep(step, static_cast<CStep*>(onto), true);
        return EDP_BELOW;
    }
    if (!test)
        m_doc->DoCmdDropStep(step, static_cast<CStep*>(onto), false);
    return EDP_ABOVE;
}

// ---- the legend and the menu

CString CThreadExplorerView::GetStatusText() const
{
    // The insert hint does not depend on the selection and disappears only during a drag.
    return (!IsDragging() ? CString("INS=Insert Step") : CString()) + CExplorerView::GetStatusText();
}

void CThreadExplorerView::AddContextMenuItems(std::vector<EXPLORER_MENU_ITEM>& menu)
{
    if (SelectedThread())
        menu.push_back({ID_THREAD_PROPERTIES, "Thread Properties...    "});
    menu.push_back({ID_NEW_THREAD, "New Thread"});
    menu.push_back({ID_INSERT_STEP, "Insert Step    \tIns"});
    CExplorerView::AddContextMenuItems(menu);
}

// ---- hints

void CThreadExplorerView::OnUpdate(const void* sender, LPARAM hint, void* object)
{
    CExplorerView::OnUpdate(sender, hint, object);
    if (IsDestroying() || SkipsSubclassHint(sender) || !IsTreeVisible())
        return;
    auto* element = static_cast<CElement*>(object);
    switch (hint) {
    case HINT_THREAD_INSERTED:
        if (IsThread(element)) {
            auto* thread = static_cast<CThread*>(element);
            // A thread without a parent goes under the root. A parent that has no item leaves
            // nowhere to insert, so the tree is rebuilt.
            EXPLORER_ITEM* parent = thread->GetParent() ? LookupItem(thread->GetParent()) : GetRootItem();
            if (!parent) {
                SetRefreshFlags(ERF_REBUILD | ERF_REFILL);
                break;
            }
            // After the previous sibling thread, else after the parent's steps.
            CElementList& list = m_doc->GetThreadList();
            EXPLORER_ITEM* after = nullptr;
            bool lost = false;
            // Stops at the nearest earlier thread with the same parent. If that one has no item
            // the position is lost, and the search does not go on to an older sibling, because the
            // new thread could then land in the wrong order.
            for (ELEMENT_NODE* n = list.GetPrevNode(list.FindNode(thread)); n && !after && !lost; n = list.GetPrevNode(n))
                if (static_cast<CThread*>(n->element)->GetParent() == thread->GetParent()) {
                    after = LookupItem(n->element);
                    lost = !after;
                }
            // A sibling whose item still hangs under a different parent cannot serve as an anchor
            // either.
            if (lost || (after && after->parent != parent)) {
                SetRefreshFlags(ERF_REBUILD | ERF_REFILL);
                break;
            }
            if (!after)
                for (EXPLORER_ITEM* child = parent->first; child && IsStep(GetItemElement(child)); child = child->next)
                    after = child;
            // Each lock needs its matching release, so nothing may leave the case between the two
            // calls.
            LockUpdates(true, false);
            MarkItem(InsertElementItem(thread, parent, after ? after : First, true));
            LockUpdates(false, false);
        }
        break;
    case HINT_THREAD_REMOVED:
        // An item is deleted directly only when it has no children. Deleting it with children
        // would take their items away too, so a rebuild finds them their new places.
        if (EXPLORER_ITEM* item = LookupItem(element); item && !item->HasChildren())
            DeleteItemTree(item);
        else
            SetRefreshFlags(ERF_REBUILD | ERF_REFILL);
        break;
    case HINT_THREAD_COLOURS: GetWindow()->RepaintAll(); break;
    case HINT_CHRONO_INSERTED:
        if (IsStep(element)) {
            CThread* thread = static_cast<CStep*>(element)->GetThread();
            // Marking the thread's item is enough when there is one. A step without a thread, or
            // whose thread has no item, needs the rebuild.
            if (EXPLORER_ITEM* item = thread ? LookupItem(thread) : nullptr)
                MarkItem(item);
            else
                SetRefreshFlags(ERF_REBUILD | ERF_REFILL);
        }
        break;
    case HINT_CHRONO_REMOVED:
        // A step that has no item needs no work, so unlike the removal of a thread this never asks
        // for a rebuild.
        if (EXPLORER_ITEM* item = IsStep(element) ? LookupItem(element) : nullptr) {
            LockUpdates(true, false);
            DeleteItemTree(item);
            LockUpdates(false, false);
        }
        break;
    case HINT_STEP_OFF_SCREEN:
        if (EXPLORER_ITEM* item = LookupItem(element)) {
            SetItemImages(item);
            GetWindow()->ItemStateChanged(item);
        }
        break;
    case HINT_STEP_THREAD:
        // The step must already hold its new thread when the hint arrives, since the owner is read
        // from it; a step detached from its thread passes null.
        if (IsStep(element))
            MoveUnderOwner(element, static_cast<CStep*>(element)->GetThread());
        break;
    case HINT_STEP_IMPLEMENTED: SetRefreshFlags(ERF_OVERLAYS | ERF_IMAGES); break;
    case HINT_THREAD_PARENT:
        // As with steps, the new parent is read from the thread itself, and null means the top
        // level.
        if (IsThread(element))
            MoveUnderOwner(element, static_cast<CThread*>(element)->GetParent());
        break;
    case HINT_SCHEME_COLOUR:
        // For this hint the object carries a number in place of a pointer, so the element cast
        // above must not be dereferenced here.
        if (reinterpret_cast<intptr_t>(object) == 25)
            GetWindow()->RepaintAll();
        break;
    case HINT_DEFERRED_OUTLINE_ORDER: SetRefreshFlags(ERF_REBUILD | ERF_REFILL); break;
    case HINT_CURRENT_OUTLINE_ELEMENT: DeferRefresh(NoElement); break;
    default: break;
    }
}
