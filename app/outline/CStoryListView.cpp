#include "app/outline/CStoryListView.h"

#include "common/CAppSettings.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "resources/CommandIds.h"
#include "story/CStep.h"
#include "story/CThread.h"

namespace {

bool IsStep(const CElement* e) { return e && e->GetType() == ET_STEP; }
bool IsOnScreenStep(const CElement* e) { return IsStep(e) && !static_cast<const CStep*>(e)->GetOffScreen(); }

// Hints that never change the order of either list: the marks stay valid.
bool KeepsOrder(int hint)
{
    switch (hint) {
    case HINT_COMMAND_STARTING:
    case HINT_DOCUMENT_STORING:
    case HINT_TIMING_MARKS:
    case HINT_BOOKMARK:
    case HINT_PARA_TEXT:
    case HINT_RUNNING_TIME:
    case HINT_STRING_CHANGED:
    case HINT_STEP_THREAD:
    case HINT_STEP_IMPLEMENTED:
    case HINT_THREAD_COLOURS: return true;
    default: return hint >= HINT_CURRENT_PARAGRAPH && hint <= HINT_CURRENT_LOCATION;
    }
}

} // namespace

CStoryListView::CStoryListView(CTaviDoc& doc, IOutlineWindow& window, int kind)
    : COutlineView(doc, window), m_kind(kind), m_picker(doc)
{
}

// ---- out-of-sequence marks

void CStoryListView::BuildOrderMarks() const
{
    m_marks.clear();
    const CElement* last = nullptr;
    bool sectionSeen = false;
    for (const CElement* e : m_doc.GetScriptOrderList()) {
        if (IsStep(e)) {
            ORDER_MARKS& m = m_marks[e];
            m.prevStepScript = last;
            m.sectionBefore = sectionSeen;
            last = e;
            sectionSeen = false;
        } else if (e->GetType() == ET_SEQUENCE_DETAIL || e->GetType() == ET_ACT_DETAIL) {
            sectionSeen = true;
        }
    }
    const CElement* lastOnScreen = nullptr;
    const CElement* previous = nullptr;
    for (const CElement* e : m_doc.GetChronoList()) {
        if (IsStep(e)) {
            ORDER_MARKS& m = m_marks[e];
            m.prevStepChrono = lastOnScreen;
            m.dividerBefore = previous && previous->HasFlag(ELF_DIVIDER);
            if (IsOnScreenStep(e))
                lastOnScreen = e;
        } else if (e->HasFlag(ELF_DIVIDER) && IsStep(previous)) {
            m_marks[previous].dividerAfter = true;
        }
        previous = e;
    }
    m_marksValid = true;
}

const CStoryListView::ORDER_MARKS* CStoryListView::GetOrderMarks(const CElement* step) const
{
    if (!m_marksValid)
        BuildOrderMarks();
    const auto it = m_marks.find(step);
    return it == m_marks.end() ? nullptr : &it->second;
}

bool CStoryListView::IsOutOfSequence(const ELEMENT_NODE* node) const
{
    if (!g_Settings.ShowOutOfSequence || !IsStep(node->element))
        return false;
    CElementList* list = GetElementList();
    const ELEMENT_NODE* prev = list ? list->GetPrevNode(node) : nullptr;
    if (!prev || !IsStep(prev->element))
        return false;
    const ORDER_MARKS* m = GetOrderMarks(node->element);
    if (!m)
        return false;
    if (m_kind == 0) {
        const ORDER_MARKS* pm = GetOrderMarks(prev->element);
        return m->dividerBefore || (pm && pm->dividerAfter) || m->prevStepChrono != m->prevStepScript;
    }
    // An off-screen step has no place in the script order to be out of.
    if (!IsOnScreenStep(node->element))
        return false;
    return m->sectionBefore || m->prevStepChrono != m->prevStepScript;
}

// ---- hints

void CStoryListView::OnUpdate(const void* sender, int hint, void* object)
{
    if (!KeepsOrder(hint))
        m_marksValid = false;
    COutlineView::OnUpdate(sender, hint, object);
    switch (hint) {
    case HINT_THREAD_INSERTED:
    case HINT_THREAD_REMOVED:
        m_picker.Fill();
        if (onPickerChanged)
            onPickerChanged(1);
        break;
    case HINT_THREAD_COLOURS:
        if (onPickerChanged)
            onPickerChanged(2);
        break;
    case HINT_STRING_CHANGED:
        if (object && static_cast<CElement*>(object)->GetType() == ET_THREAD && onPickerChanged)
            onPickerChanged(2);
        break;
    case HINT_SCHEME_COLOUR:
        if (object == reinterpret_cast<void*>(intptr_t(26)))
            InvalidateView();
        break;
    case HINT_DEFERRED_OUTLINE_ORDER:
        m_topIndex = 0;
        InvalidateView();
        UpdateScrollBars();
        break;
    case HINT_CURRENT_OUTLINE_ELEMENT:
        OnCurrentChanged(static_cast<CElement*>(object), GetLastActivated() == this);
        break;
    default: break;
    }
}

void CStoryListView::OnCurrentChanged(CElement* old, bool scroll)
{
    COutlineView::OnCurrentChanged(old, scroll);
    m_picker.SelectCurrent();
    if (onPickerChanged)
        onPickerChanged(0);
}

void CStoryListView::SaveScrollPosition() { m_doc.OutlineScrollSlot(m_kind, m_wnd.GetPaneIndex()) = m_topIndex; }

void CStoryListView::RestoreScrollPosition()
{
    m_topIndex = m_doc.OutlineScrollSlot(m_kind, m_wnd.GetPaneIndex());
    ClampTopIndex();
}

// ---- commands

void CStoryListView::InsertStep()
{
    EndEdit();
    CStep* step = m_doc.DoCmdInsertOutlineStep(m_doc.GetCurrentOutlineElement());
    if (ELEMENT_NODE* node = FindNode(step))
        BeginEdit(node, -1);
}

bool CStoryListView::RemoveItem(CElement* element) { return m_doc.DoCmdRemoveOutlineElement(element, false); }

void CStoryListView::DeleteCurrentItem()
{
    CElement* current = GetCurrentElement();
    CElementList* list = GetElementList();
    ELEMENT_NODE* node = FindNode(current);
    if (!current || !node) {
        PlayError();
        return;
    }
    EndEdit();
    ELEMENT_NODE* next = list->GetNextNode(node);
    CElement* following = next ? next->element : nullptr;
    if (!RemoveItem(current))
        return;
    if (following && FindNode(following))
        SelectElement(false, following);
}

std::vector<UINT> CStoryListView::GetCommandIds() const
{
    std::vector<UINT> ids = COutlineView::GetCommandIds();
    ids.insert(ids.end(), {ID_INSERT_STEP, ID_NEW_THREAD, ID_THREAD_PROPERTIES});
    return ids;
}

bool CStoryListView::GetCommandState(UINT id, COMMAND_STATE& state, CString* text) const
{
    switch (id) {
    case ID_INSERT_STEP:
    case ID_NEW_THREAD: state = COMMAND_STATE(); return true;
    case ID_THREAD_PROPERTIES: {
        state = COMMAND_STATE();
        state.enabled = m_doc.GetCurrentStepThread() != nullptr;
        return true;
    }
    default: return COutlineView::GetCommandState(id, state, text);
    }
}

bool CStoryListView::RunCommand(UINT id)
{
    switch (id) {
    case ID_INSERT_STEP: InsertStep(); return true;
    case ID_NEW_THREAD: m_doc.DoCmdInsertThread(nullptr, nullptr); return true;
    case ID_THREAD_PROPERTIES:
        if (CThread* thread = m_doc.GetCurrentStepThread())
            m_doc.DoCmdThreadProps(thread);
        else
            PlayError();
        return true;
    default: return COutlineView::RunCommand(id);
    }
}

UINT CStoryListView::GetKeyCommand(int key, bool shift, bool ctrl, bool alt) const
{
    if (key == OK_INSERT && !shift && !ctrl && !alt)
        return ID_INSERT_STEP;
    if (key == OK_DELETE && !shift && !ctrl && !alt && !IsEditing())
        return ID_DELETE_ITEM;
    if (key == OK_RETURN && !shift && !ctrl && !alt && !IsEditing())
        return ID_INSERT_STEP;
    return COutlineView::GetKeyCommand(key, shift, ctrl, alt);
}

bool CStoryListView::PreKeyDown(int key, bool shift, bool ctrl)
{
    // The window runs these as commands (GetKeyCommand); taken here when no window does.
    (void)shift;
    if (ctrl)
        return false;
    if (key == OK_INSERT || (key == OK_RETURN && !IsEditing())) {
        InsertStep();
        return true;
    }
    if (key == OK_DELETE && !IsEditing()) {
        if (CanDeleteItem())
            DeleteCurrentItem();
        else
            PlayError();
        return true;
    }
    return false;
}
