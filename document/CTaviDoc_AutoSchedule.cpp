// The auto-scheduler's command: the checks before a run, the run itself (a worker the
// document keeps, so that closing the document joins it first), and applying its result.
#include "document/CTaviDoc.h"

#include "common/CWinAppEx.h"
#include "common/Diagnostics.h"
#include "platform/base/AfxMessageBox.h"
#include "production/CBreakdownPage.h"
#include "production/CUnit.h"
#include "production/schedule/CAutoScheduleRun.h"

#include <algorithm>
#include <thread>

int CTaviDoc::BeginAutoSchedule(CUnit* unit, const AUTO_SCHEDULE_SETTINGS& settings,
                                const CGenePool::ProgressFn& progress, int threads)
{
    TraceCommand("Auto-Schedule");
    int unshot = 0;
    if (unit && IndexOfUnit(unit) >= 0)
        for (CElement* e : unit->GetSchedule())
            unshot += e->GetType() == ET_BREAKDOWN_PAGE && !static_cast<CBreakdownPage*>(e)->IsShot();
    CString message;
    if (m_autoRun || unshot < 2 || !settings.Validate(message)) {
        PlayWaveSound(SOUND_ERROR);
        return AUTO_SCHEDULE_REFUSED;
    }
    TimingCalc(true);
    // Damage found now stops the command before the search reads the schedule.
    if (CheckIntegrity(true))
        return AUTO_SCHEDULE_REFUSED;
    if (CWinAppEx* app = GetWinAppEx())
        settings.Save(*app);
    if (threads <= 0)
        threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    m_autoRun = std::make_unique<CAutoScheduleRun>();
    if (!m_autoRun->Prepare(settings, *unit, *this, threads)) {
        m_autoRun.reset();
        AfxMessageBox("Out of memory", MB_OK | MB_ICONEXCLAMATION);
        return AUTO_SCHEDULE_NO_MEMORY;
    }
    m_autoRun->Start(progress);
    if (settings.IsSearched())
        return AUTO_SCHEDULE_STARTED;
    // "Superficial": the grouped order at once, and the old dividers gone.
    DoCmdApplyAutoSchedule(unit, m_autoRun->GetPool(), false);
    m_autoRun.reset();
    return AUTO_SCHEDULE_APPLIED;
}

bool CTaviDoc::EndAutoSchedule(bool cancel)
{
    if (!m_autoRun)
        return false;
    if (cancel)
        m_autoRun->Cancel();
    m_autoRun->Join();
    bool applied = false;
    if (m_autoRun->IsFinished())
        applied = DoCmdApplyAutoSchedule(m_autoRun->GetPool().GetUnit(), m_autoRun->GetPool(), true);
    m_autoRun.reset();
    return applied;
}

void CTaviDoc::StopAutoSchedule()
{
    if (!m_autoRun)
        return;
    m_autoRun->Cancel();
    m_autoRun->Join();
    m_autoRun.reset();
}
