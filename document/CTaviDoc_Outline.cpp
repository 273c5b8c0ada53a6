// What the outline views ask of the document about the current outline element and the
// threads of scenes.
#include "document/CTaviDoc.h"

#include "content/CMappedElement.h"
#include "production/CBreakdownPage.h"
#include "story/CStep.h"
#include "story/CThread.h"

// Looks up story data without changing it. The first query reports the current step's thread, and
// its optional flag tells "no step" from "a step without a thread", which both return null. The
// second walks the script order from a scene detail to the next one, looking for a step on the
// given thread.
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
    // A null sceneDetail is accepted and starts the walk from a null node; an element that is
    // given but absent from the order ends the search here.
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
