/*
 * Presents the document's chronological list as outline rows and turns drags, menu items and keys
 * into document commands. The view changes nothing in the list itself: it calls m_doc, and the
 * hints that reach OnUpdate bring the rows up to date. The current element is not stored here but
 * derived from the document's current outline element on each call. Commands handled here close an
 * open edit before they touch the document, and whatever this class does not know goes on to
 * CStoryListView.
 */
#include "app/outline/CChronoView.h"

#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "resources/CommandIds.h"
#include "story/CStep.h"

namespace {

// Steps, dividers and null pass through unchanged unless they carry ELF_OUTLINE_MARK. A marked
// element is looked up in the script order, and null comes back when it is not there, is the last
// row, or is followed by something other than a step.
CElement* StepAfterHeading(CTaviDoc& doc, CElement* element)
{
    if (!element || !element->HasFlag(ELF_OUTLINE_MARK))
        return element;
    CElementList& order = doc.GetScriptOrderList();
    const ELEMENT_NODE* node = order.FindNode(element);
    const ELEMENT_NODE* next = node ? order.GetNextNode(node) : nullptr;
    return next && next->element->GetType() == ET_STEP ? next->element : nullptr;
}

} // namespace

CElementList* CChronoView::GetElementList() const { return &m_doc.GetChronoList(); }

CElement* CChronoView::GetCurrentElement() const
{
    return StepAfterHeading(m_doc, m_doc.GetCurrentOutlineElement());
}

int CChronoView::GetItemIndent(const ELEMENT_NODE* node) const
{
    return node->element->HasFlag(ELF_DIVIDER) ? 0 : 15;
}

void CChronoView::SelectElement(bool quiet, CElement* element)
{
    EndEdit();
    // Read before the document changes its selection, because GetCurrentElement answers with the
    // new element afterwards and the old row could no longer be repainted.
    CElement* previous = GetCurrentElement();
    m_doc.SelectElement(quiet ? nullptr : m_wnd.GetSender(), element);
    if (!quiet)
        OnCurrentChanged(previous, true);
}

void CChronoView::SetDropTarget(CElement* target, bool hasTarget, int mode)
{
    CElement* current = GetCurrentElement();
    // The command that MoveElement runs with false is asked here with true; a refusal withdraws
    // the drop mark. Only section drags are asked about.
    if (hasTarget && current && mode == DRAG_SECTION && !m_doc.DoCmdRelocateChrono(current, target, true))
        hasTarget = false;
    COutlineView::SetDropTarget(target, hasTarget, mode);
}

void CChronoView::MoveElement(CElement* element, CElement* before, int mode)
{
    if (!element)
        return;
    if (mode == DRAG_SECTION)
        m_doc.DoCmdRelocateChrono(element, before, false);
    else
        m_doc.DoCmdRelocateChronoElement(element, before);
}

// A selected divider yields null, which greys the toggle in GetCommandState; the document's step
// is used only when this view has no current element at all.
CStep* CChronoView::GetToggleStep() const
{
    CElement* current = GetCurrentElement();
    if (current && current->GetType() == ET_STEP)
        return static_cast<CStep*>(current);
    return current ? nullptr : m_doc.GetCurrentStep();
}

void CChronoView::InsertDivider()
{
    EndEdit();
    CElement* divider = m_doc.DoCmdInsertOutlineDivider(ET_CHRONO_DIVIDER);
    // FindNode accepts null, so this one test covers both a missing divider and one that is not in
    // this list.
    if (FindNode(divider)) {
        SelectElement(true, divider);
        BeginEdit(FindNode(divider), -1);
    }
}

void CChronoView::OnUpdate(const void* sender, int hint, void* object)
{
    // The heading is swapped for its step before the base class sees the hint, so that it works
    // with the same element GetCurrentElement returns.
    if (hint == HINT_CURRENT_OUTLINE_ELEMENT)
        object = StepAfterHeading(m_doc, static_cast<CElement*>(object));
    CStoryListView::OnUpdate(sender, hint, object);
    switch (hint) {
    case HINT_OUTLINE_REMOVING:
    case HINT_OUTLINE_INSERTED: InvalidateView(); break;
    case HINT_CHRONO_INSERTED: OnElementInserted(static_cast<CElement*>(object)); break;
    case HINT_CHRONO_REMOVING: OnRemovingElement(static_cast<CElement*>(object)); break;
    default: break;
    }
}

CString CChronoView::GetStatusText() const
{
    const CString busy = GetDragOrSelectionLegend();
    if (!busy.IsEmpty())
        return busy;
    const CElement* current = GetCurrentElement();
    CString text = "INS=Insert Step";
    if (!current || IsEditing())
        return text;
    if (current->HasFlag(ELF_DIVIDER))
        text += "  DEL=Delete Divider";
    else if (current->GetType() == ET_STEP)
        text += "  DEL=Delete Step";
    return text;
}

void CChronoView::AddContextMenuItems(std::vector<MENU_ITEM>& menu, bool onCurrentRow)
{
    (void)onCurrentRow;
    AddMenuItem(menu, ID_INSERT_STEP, "Insert Step    \tIns");
    AddMenuItem(menu, ID_INSERT_SEQUENCE_DIVIDER, "Insert Divider   ");
    const CElement* current = GetCurrentElement();
    // Implemented steps get no toggle, the same condition under which GetCommandState disables the
    // command.
    if (current && current->GetType() == ET_STEP && !static_cast<const CStep*>(current)->GetImplemented())
        AddMenuItem(menu, ID_TOGGLE_OFF_SCREEN, "Toggle off-screen");
}

std::vector<UINT> CChronoView::GetCommandIds() const
{
    std::vector<UINT> ids = CStoryListView::GetCommandIds();
    ids.insert(ids.end(), {ID_INSERT_SEQUENCE_DIVIDER, ID_TOGGLE_OFF_SCREEN, ID_REMOVE_ALL_DIVIDERS,
                           ID_REVERT_SCRIPT_ORDER});
    return ids;
}

bool CChronoView::GetCommandState(UINT id, COMMAND_STATE& state, CString* text) const
{
    switch (id) {
    case ID_INSERT_SEQUENCE_DIVIDER:
    case ID_REMOVE_ALL_DIVIDERS:
    case ID_REVERT_SCRIPT_ORDER: state = COMMAND_STATE(); return true;
    case ID_TOGGLE_OFF_SCREEN: {
        state = COMMAND_STATE();
        const CStep* step = GetToggleStep();
        state.enabled = step && !step->GetImplemented();
        state.check = step && step->GetOffScreen() ? 1 : 0;
        return true;
    }
    // The bookmark commands have no place in story order.
    case ID_BOOKMARK_TOGGLE:
    case ID_BOOKMARK_NEXT:
    case ID_BOOKMARK_PRIOR: state = COMMAND_STATE(); state.enabled = false; return true;
    default: return CStoryListView::GetCommandState(id, state, text);
    }
}

bool CChronoView::RunCommand(UINT id)
{
    switch (id) {
    case ID_INSERT_SEQUENCE_DIVIDER: InsertDivider(); return true;
    case ID_TOGGLE_OFF_SCREEN:
        EndEdit();
        m_doc.DoCmdToggleStepOS(GetToggleStep());
        return true;
    case ID_REMOVE_ALL_DIVIDERS:
        EndEdit();
        m_doc.DoCmdRemoveChronoDividers();
        return true;
    case ID_REVERT_SCRIPT_ORDER:
        EndEdit();
        m_doc.DoCmdRevertSteps(true);
        return true;
    case ID_BOOKMARK_TOGGLE:
    case ID_BOOKMARK_NEXT:
    case ID_BOOKMARK_PRIOR: PlayError(); return true;
    default: return CStoryListView::RunCommand(id);
    }
}

UINT CChronoView::GetKeyCommand(int key, bool shift, bool ctrl, bool alt) const
{
    if (key == 'D' && ctrl && !shift && !alt)
        return ID_INSERT_SEQUENCE_DIVIDER;
    return CStoryListView::GetKeyCommand(key, shift, ctrl, alt);
}
