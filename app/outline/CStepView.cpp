#include "app/outline/CStepView.h"

#include "common/CAppSettings.h"
#include "common/WordLists.h"
#include "content/CMappedElement.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "resources/CommandIds.h"
#include "story/CStep.h"

#include <algorithm>

CElementList* CStepView::GetElementList() const { return &m_doc.GetScriptOrderList(); }

CElement* CStepView::GetCurrentElement() const { return m_doc.GetCurrentOutlineElement(); }

void CStepView::SelectElement(bool quiet, CElement* element)
{
    EndEdit();
    CElement* previous = GetCurrentElement();
    const void* sender = quiet ? nullptr : m_wnd.GetSender();
    m_doc.SelectElement(sender, element);
    if (!element) {
        m_doc.UpdateCurrentPara(sender, nullptr);
    } else if (element->HasFlag(ELF_MAPPED)) {
        CParagraph* para = static_cast<CMappedElement*>(element)->GetParagraph();
        if (m_doc.IsParagraphInScript(para)) {
            m_doc.UpdateCurrentPara(sender, nullptr);
            m_doc.UpdateCurrentPara(sender, para);
        }
    }
    if (!quiet)
        OnCurrentChanged(previous, true);
}

// ---- moves

void CStepView::SetDropTarget(CElement* target, bool hasTarget, int mode)
{
    CElement* current = GetCurrentElement();
    if (hasTarget && current) {
        if (mode == DRAG_SECTION) {
            // Only before a heading or at the end, and only where the section may go.
            if (target && !target->HasFlag(ELF_OUTLINE_MARK))
                hasTarget = false;
            else if (!m_doc.DoCmdRelocateScript(current, target, false, true))
                hasTarget = false;
        } else if (current->HasFlag(ELF_OUTLINE_MARK) && !m_doc.DoCmdRelocateScript(current, target, true, true)) {
            hasTarget = false;
        }
    }
    COutlineView::SetDropTarget(target, hasTarget, mode);
}

void CStepView::MoveElement(CElement* element, CElement* before, int mode)
{
    if (!element)
        return;
    if (mode == DRAG_ITEM && element->GetType() == ET_STEP) {
        CElementList& list = m_doc.GetScriptOrderList();
        m_doc.DoCmdRelocateScriptStep(list.FindNode(element), before ? list.FindNode(before) : nullptr);
        return;
    }
    m_doc.DoCmdRelocateScript(element, before, mode == DRAG_ITEM, false);
}

// ---- deleting and inserting

bool CStepView::RemoveItem(CElement* element)
{
    if (element->HasFlag(ELF_OUTLINE_MARK)) {
        m_doc.DoCmdDeleteHeader(element);
        return !FindNode(element);
    }
    if (element->GetType() == ET_STEP)
        return m_doc.DoCmdRemoveOutlineElement(element, false);
    return false;
}

void CStepView::InsertHeading(BYTE type, const CString& text)
{
    // Typed at the end of a row, the heading comes after that row.
    if (IsEditing() && m_caret >= m_editText.GetLength()) {
        ELEMENT_NODE* node = GetEditedNode();
        ELEMENT_NODE* next = node ? GetElementList()->GetNextNode(node) : nullptr;
        EndEdit();
        if (next)
            SelectElement(true, next->element);
    }
    EndEdit();
    if (!m_doc.DoCmdInsertHeader(type, text))
        return;
    BeginEdit(nullptr, -1);
}

// ---- typing

void CStepView::AfterTyping()
{
    ELEMENT_NODE* node = GetEditedNode();
    if (!node)
        return;
    if (IsSceneHeadingEdit() && m_caret >= m_typedLength) {
        const CString completion = m_doc.FindHeaderCompletion(m_editText, m_editText.GetLength(), m_caret);
        if (!completion.IsEmpty())
            m_editText = completion;
        else
            m_editText = m_editText.Left(m_caret);
        InvalidateItem(m_editElement, false);
        RefreshCaret();
        return;
    }
    if (m_editElement->GetType() != ET_STEP)
        return;
    // A step that reads as a scene prefix ("int.") becomes a scene heading.
    const CStringList& words = g_Settings.ConvWords[CONV_SCENE];
    for (int i = 0; i < words.GetCount(); i++) {
        const CString& word = words.GetAt(i);
        if (word.IsEmpty() || m_editText.CompareNoCase(word) != 0)
            continue;
        CElement* step = m_editElement;
        EndEdit();
        if (ELEMENT_NODE* heading = m_doc.DoCmdConvertScriptStep(FindNode(step)))
            BeginEdit(heading, -1);
        return;
    }
}

// ---- hints

void CStepView::OnUpdate(const void* sender, int hint, void* object)
{
    CStoryListView::OnUpdate(sender, hint, object);
    switch (hint) {
    case HINT_REVISION_MODE: InvalidateView(); break;
    case HINT_PARA_TEXT: {
        const auto* para = static_cast<const CParagraph*>(object);
        if (para && para->GetOutlineLevel() >= 2 && m_wnd.IsVisible())
            InvalidateItem(m_doc.GetParaElement(para), false);
        break;
    }
    case HINT_OUTLINE_REMOVING: OnRemovingElement(static_cast<CElement*>(object)); break;
    case HINT_OUTLINE_INSERTED: OnElementInserted(static_cast<CElement*>(object)); break;
    case HINT_CHRONO_INSERTED:
    case HINT_CHRONO_REMOVED: InvalidateView(); break;
    default: break;
    }
}

// ---- legend and menu

CString CStepView::GetStatusText() const
{
    const CString busy = GetDragOrSelectionLegend();
    const CElement* current = GetCurrentElement();
    if (!busy.IsEmpty() || !current)
        return busy;
    if (IsEditing())
        return IsSceneHeadingEdit() ? COutlineView::GetStatusText() : CString();
    CString text = "INS=Insert Step  Ctrl+E=EXT.  Ctrl+I=INT.";
    if (current->HasFlag(ELF_OUTLINE_MARK))
        text += "  DEL=Delete Header";
    else if (current->GetType() == ET_STEP)
        text += "  DEL=Delete Step";
    return text;
}

void CStepView::AddContextMenuItems(std::vector<MENU_ITEM>& menu, bool onCurrentRow)
{
    (void)onCurrentRow;
    const CElement* current = GetCurrentElement();
    if (current && current->HasFlag(ELF_MAPPED)) {
        AddMenuItem(menu, ID_BOOKMARK_TOGGLE, "Toggle Bookmark   \tAlt+F2");
        if (current->GetType() == ET_SEQUENCE_DETAIL || current->GetType() == ET_ACT_DETAIL)
            AddMenuItem(menu, ID_ACT_SEQ_TOGGLE, "Act / Sequence Toggle");
        menu.push_back(MENU_ITEM());
    }
    AddMenuItem(menu, ID_INSERT_STEP, "Insert Step    \tIns");
    AddMenuItem(menu, ID_INSERT_SEQUENCE_HEADER, "Insert Sequence Header    \tCtrl+Q");
    AddMenuItem(menu, ID_INSERT_ACT_HEADER, "Insert Act Header    \tCtrl+A");
    AddMenuItem(menu, ID_INSERT_SCENE_HEADER, "Insert Scene Header    ");
}

// ---- commands

std::vector<UINT> CStepView::GetCommandIds() const
{
    std::vector<UINT> ids = CStoryListView::GetCommandIds();
    ids.insert(ids.end(), {ID_INSERT_SEQUENCE_HEADER, ID_INSERT_ACT_HEADER, ID_INSERT_SCENE_HEADER, ID_INSERT_EXT,
                           ID_INSERT_INT, ID_ACT_SEQ_TOGGLE, ID_REVERT_CHRONO_ORDER});
    return ids;
}

bool CStepView::GetCommandState(UINT id, COMMAND_STATE& state, CString* text) const
{
    switch (id) {
    case ID_INSERT_SEQUENCE_HEADER:
    case ID_INSERT_ACT_HEADER:
    case ID_INSERT_SCENE_HEADER:
    case ID_INSERT_EXT:
    case ID_INSERT_INT:
        state = COMMAND_STATE();
        state.enabled = m_doc.UpdateInsertHeaderText(nullptr);
        return true;
    case ID_ACT_SEQ_TOGGLE: {
        state = COMMAND_STATE();
        const CParagraph* para = m_doc.GetCurrentPara();
        state.enabled = para && (para->GetType() == PT_ACT || para->GetType() == PT_SEQUENCE);
        return true;
    }
    case ID_REVERT_CHRONO_ORDER: state = COMMAND_STATE(); return true;
    default: return CStoryListView::GetCommandState(id, state, text);
    }
}

bool CStepView::RunCommand(UINT id)
{
    auto prefixed = [this](const char* prefix) {
        return CString(prefix) + CString(' ', std::clamp(m_doc.GetPredominantHeaderSpacing(), 1, 15));
    };
    switch (id) {
    case ID_INSERT_SEQUENCE_HEADER: InsertHeading(PT_SEQUENCE, CString()); return true;
    case ID_INSERT_ACT_HEADER: InsertHeading(PT_ACT, CString()); return true;
    case ID_INSERT_SCENE_HEADER: InsertHeading(PT_SCENE, CString()); return true;
    case ID_INSERT_EXT: InsertHeading(PT_SCENE, prefixed("EXT.")); return true;
    case ID_INSERT_INT: InsertHeading(PT_SCENE, prefixed("INT.")); return true;
    case ID_ACT_SEQ_TOGGLE:
        EndEdit();
        m_doc.DoCmdActSeqToggle();
        InvalidateView();
        return true;
    case ID_REVERT_CHRONO_ORDER:
        EndEdit();
        m_doc.DoCmdRevertSteps(false);
        return true;
    default: return CStoryListView::RunCommand(id);
    }
}
