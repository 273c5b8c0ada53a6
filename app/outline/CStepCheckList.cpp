#include "app/outline/CStepCheckList.h"

#include "content/CElementList.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "story/CStep.h"

void CStepCheckList::Fill()
{
    m_steps.clear();
    m_enabled = false;
    const CParagraph* scene = m_doc.GetCurrentScene();
    const CElementList& outline = m_doc.GetScriptOrderList();
    const ELEMENT_NODE* node = scene ? outline.FindMappedNode(scene) : nullptr;
    if (!node)
        return;
    m_enabled = true;
    for (node = outline.GetNextNode(node); node && node->element->GetType() == ET_STEP; node = outline.GetNextNode(node))
        m_steps.push_back(static_cast<CStep*>(node->element));
}

bool CStepCheckList::OnDocUpdate(int hint, void* object)
{
    switch (hint) {
    case HINT_THREAD_COLOURS:
    case HINT_OUTLINE_INSERTED:
    case HINT_OUTLINE_REMOVED:
    case HINT_STEP_THREAD:
    case HINT_STEP_IMPLEMENTED:
    case HINT_CURRENT_SCENE: break;
    case HINT_STRING_CHANGED:
        if (!object || static_cast<const CElement*>(object)->GetType() != ET_STEP)
            return false;
        break;
    default: return false;
    }
    Fill();
    return true;
}

CStep* CStepCheckList::GetStepAt(int line) const
{
    return line >= 0 && line < GetCount() ? m_steps[size_t(line)] : nullptr;
}

CString CStepCheckList::GetText(int line) const
{
    const CStep* step = GetStepAt(line);
    return step ? step->GetName() : CString();
}

bool CStepCheckList::IsChecked(int line) const
{
    const CStep* step = GetStepAt(line);
    return step && step->GetImplemented() != 0;
}

bool CStepCheckList::OnCheckChanged(int line, bool checked, int selection, const void* sender)
{
    CStep* step = GetStepAt(line);
    if (!step || selection < 0) {
        Fill();
        return false;
    }
    m_doc.DoCmdSetStepImplemented(sender, step, checked ? 1 : 0, m_doc.GetCurrentScene());
    return true;
}

void CStepCheckList::OnSelect(int line, const void* sender)
{
    if (CStep* step = GetStepAt(line))
        m_doc.SelectElement(sender, step);
}
