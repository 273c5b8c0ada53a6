// What the outline views and explorers ask of the document about the current outline
// element, the threads of scenes and the tip texts of elements.
#include "document/CTaviDoc.h"

#include "content/CMappedElement.h"
#include "production/CBreakdownPage.h"
#include "story/CStep.h"
#include "story/CThread.h"

bool CTaviDoc::CanDeleteHeader() const { return m_curOutline && m_curOutline->HasFlag(ELF_OUTLINE_MARK); }

bool CTaviDoc::UpdateInsertHeaderText(CString* text) const
{
    const bool can = IsParagraphInScript(m_curPara) && m_curPara->GetOutlineLevel() >= 2;
    if (can && text) {
        const BYTE type = m_curPara->GetType();
        const char* kind = type == PT_SCENE ? "Scene " : type == PT_ACT ? "Act " : "Sequence ";
        *text = CString("Insert ") + kind + "Header    \tIns";
    }
    return can;
}

CThread* CTaviDoc::GetCurrentStepThread(bool* isStep) const
{
    const CStep* step = GetCurrentStep();
    if (isStep)
        *isStep = step != nullptr;
    return step ? step->GetThread() : nullptr;
}

bool CTaviDoc::SceneHasThreadStep(const CElement* sceneDetail, const CThread* thread) const
{
    const ELEMENT_NODE* node = sceneDetail ? m_scriptOrder.FindNode(sceneDetail) : nullptr;
    if (sceneDetail && !node)
        return false;
    for (node = m_scriptOrder.GetNextNode(node); node; node = m_scriptOrder.GetNextNode(node)) {
        const CElement* e = node->element;
        if (e->GetType() == ET_SCENE_DETAIL)
            break;
        if (e->GetType() == ET_STEP && static_cast<const CStep*>(e)->GetThread() == thread)
            return true;
    }
    return false;
}

CString CTaviDoc::GetElementSummary(const CElement* element)
{
    if (!element)
        return CString();
    CString tail;
    const CParagraph* heading = nullptr;
    if (element->HasFlag(ELF_OUTLINE_MARK)) {
        heading = static_cast<const CMappedElement*>(element)->GetParagraph();
        if (IsParagraphInScript(heading)) {
            TimingCalc(false);
            const CString begins = heading->FormatTiming(false, false);
            if (!begins.IsEmpty())
                tail = "\r\nBegins: " + begins.Left(begins.GetLength() - 5);
            tail += "\r\nLength: " + FormatSectionMinutes(heading) + " mins";
        }
    }
    // A scene speaks through its breakdown page.
    if (element->GetType() == ET_SCENE_DETAIL && heading)
        if (const CBreakdownPage* page = GetBreakdownPage(heading))
            element = page;
    CString description, notes;
    switch (element->GetType()) {
    case ET_SEQUENCE_DETAIL:
        description = element->GetName(1);
        if (description.IsEmpty())
            description = "[no sequence notes]";
        break;
    case ET_ACT_DETAIL:
        description = element->GetName(1);
        if (description.IsEmpty())
            description = "[no act notes]";
        break;
    case ET_BREAKDOWN_PAGE:
        description = element->GetName(PF_SYNOPSIS);
        if (description.IsEmpty())
            description = "[no steps]";
        notes = element->GetName(PF_NOTES);
        break;
    case ET_THREAD: description = element->GetName(EF_THREAD_TYPE); break;
    case ET_RESOURCE:
    case ET_LOCATION:
    case ET_SET:
    case ET_CHARACTER:
        description = element->GetName(4);
        notes = element->GetName(5);
        break;
    case ET_STEP: description = element->GetName(EF_NAME); break;
    default: break;
    }
    if (description.IsEmpty() && element->GetType() != ET_STEP && element->GetType() != ET_SCENE_DETAIL)
        description = "[no description]";
    CString summary = description;
    if (!notes.IsEmpty())
        summary += "\r\n" + notes;
    return summary + tail;
}
