// The script's estimated screen time: each paragraph's share from its type and length,
// the running time at every paragraph, the total and the current scene's time.
#include "document/CTaviDoc.h"

#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "document/HintCodes.h"
#include "platform/base/MulDiv.h"

static int TextLength(const CParagraph* p) { return p->GetLength() > 0 ? p->GetLength() - 1 : 0; }

int CTaviDoc::TimingCalc(bool force)
{
    if (!force && !m_timingDirty)
        return 0;
    TraceStep("TimingCalc");
    m_timingDirty = false;
    const int oldTotal = m_totalTime;
    m_totalTime = 0;
    m_sceneTime = 0;
    bool inCurrentScene = false;
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        int d = 0;
        switch (p->GetType()) {
        case PT_ACTION: d = g_Settings.ActionBase + MulDiv(g_Settings.ActionPer, TextLength(p), 50); break;
        case PT_SCENE:
            // An omitted scene takes no time and does not restart the current scene's.
            if (!p->IsOmitted()) {
                d = g_Settings.SceneBase + MulDiv(g_Settings.ScenePer, TextLength(p), 50);
                inCurrentScene = p == m_curScene;
            }
            break;
        case PT_CUSTOM: d = g_Settings.CustomBase + MulDiv(g_Settings.CustomPer, TextLength(p), 50); break;
        case PT_CUE:
            d = g_Settings.DialogBase;
            if (p->GetNext() && p->GetNext()->GetType() == PT_DIALOGUE)
                d += MulDiv(g_Settings.DialogPer, TextLength(p->GetNext()), 50);
            break;
        default: break;
        }
        p->SetTiming(m_totalTime);
        m_totalTime += d;
        if (inCurrentScene)
            m_sceneTime += d;
        // Dialogue is counted with the cue before it and skipped.
        if (p->GetNext() && p->GetNext()->GetType() == PT_DIALOGUE) {
            p = p->GetNext();
            p->SetTiming(m_totalTime);
        }
    }
    if (m_totalTime != oldTotal) {
        if (m_layoutMode != 2 && GetFrame())
            GetFrame()->UpdateTotalTimePane();
        NotifyViews(nullptr, HINT_RUNNING_TIME);
    }
    return oldTotal;
}
