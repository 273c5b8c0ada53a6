// Script timing: the estimated screen time of every paragraph from its type and length,
// kept as each paragraph's running time and the script's total.
#include "document/CTaviDoc.h"

#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "platform/base/MulDiv.h"

namespace {

int TextLength(const CParagraph* p) { return p->GetLength() > 0 ? p->GetLength() - 1 : 0; }

} // namespace

int CTaviDoc::TimingCalc(bool force)
{
    if (!force && !m_timingDirty)
        return 0;
    TraceStep("TimingCalc");
    m_timingDirty = false;
    const int old = m_totalTime;
    int total = 0, scene = 0;
    bool inScene = false;
    // The half-minute marks: a paragraph where the running time has passed another 30 s
    // is marked, unless the previous mark came late (more than 25 s over its point).
    int pending = 30000;
    bool late = false;
    CParagraph* firstChanged = nullptr;
    auto setMark = [&firstChanged](CParagraph* para, bool on) {
        const BYTE flags = BYTE(on ? para->GetFlags2() | PARA2_REPAINT : para->GetFlags2() & ~PARA2_REPAINT);
        if (flags != para->GetFlags2()) {
            para->SetFlags2(flags);
            if (!firstChanged)
                firstChanged = para;
        }
    };
    for (CParagraph* p = GetFirstParagraph(); p;) {
        bool mark = false;
        if (p->GetType() != PT_DIALOGUE && pending >= 30000) {
            mark = g_Settings.ShowMarks && !late;
            pending -= 30000;
            late = pending > 25000;
        }
        setMark(p, mark);
        const int length = TextLength(p);
        int time = 0;
        CParagraph* next = p->GetNext();
        switch (p->GetType()) {
        case PT_ACTION: time = g_Settings.ActionBase + MulDiv(g_Settings.ActionPer, length, 50); break;
        case PT_SCENE:
            // An omitted scene takes no time and does not start a scene of its own.
            if (!p->IsOmitted()) {
                time = g_Settings.SceneBase + MulDiv(g_Settings.ScenePer, length, 50);
                inScene = p == m_curScene;
            }
            break;
        case PT_CUSTOM: time = g_Settings.CustomBase + MulDiv(g_Settings.CustomPer, length, 50); break;
        case PT_CUE:
            time = g_Settings.DialogBase;
            if (next && next->GetType() == PT_DIALOGUE)
                time += MulDiv(g_Settings.DialogPer, TextLength(next), 50);
            break;
        default: break;
        }
        p->SetTiming(total);
        total += time;
        pending += time;
        if (inScene)
            scene += time;
        // A dialogue's time was counted with its cue.
        if (next && next->GetType() == PT_DIALOGUE) {
            next->SetTiming(p->GetTiming());
            setMark(next, false);
            next = next->GetNext();
        }
        p = next;
    }
    m_totalTime = total;
    m_sceneTime = scene;
    if (firstChanged)
        NotifyViews(nullptr, HINT_TIMING_MARKS, firstChanged);
    if (total != old) {
        if (m_layoutMode != 2 && GetFrame())
            GetFrame()->UpdateTotalTimePane();
        NotifyViews(nullptr, HINT_RUNNING_TIME);
    }
    return old;
}

void CTaviDoc::RefreshStatusBar()
{
    IDocFrame* frame = GetFrame();
    if (!frame)
        return;
    frame->IdleUpdateFocus();
    frame->ShowSceneInPane(m_curScene);
    if (m_layoutMode == 2)
        UpdateCurrentPage();
    else
        frame->UpdateTotalTimePane();
}

void CTaviDoc::UpdateCurrentPage()
{
    IDocFrame* frame = GetFrame();
    IScriptView* view = FindScriptView();
    if (!frame || !view || m_layoutMode != 2)
        return;
    int offset = 0;
    CParagraph* para = view->GetCaretParagraph(offset);
    frame->UpdatePagePane(para ? m_print.GetPages().FindPageOf(para, offset) : nullptr);
}

int CTaviDoc::GetSectionDuration(const CParagraph* heading) const
{
    if (!heading)
        return 0;
    const int level = heading->GetOutlineLevel();
    for (const CParagraph* p = heading->GetNext(); p; p = p->GetNext())
        if (p->GetOutlineLevel() >= level)
            return p->GetTiming() - heading->GetTiming();
    return m_totalTime - heading->GetTiming();
}
