/*
 * Carries one search through Prepare, Start and Join, with the pool's search on a worker thread of
 * its own. Prepare and the destructor first cancel and join, so the pool is not rebuilt or
 * destroyed under a running worker.
 */
#include "production/schedule/CAutoScheduleRun.h"

#include "production/CUnit.h"

CAutoScheduleRun::~CAutoScheduleRun()
{
    Cancel();
    Join();
}

bool CAutoScheduleRun::Prepare(const AUTO_SCHEDULE_SETTINGS& settings, CUnit& unit, IScheduleDocument& doc,
                               int threads)
{
    Cancel();
    Join();
    m_settings = settings;
    m_text = "Generating schedule for " + unit.GetName() + "...";
    m_pool.Init(settings.GetPopulation(), settings.GetStagnationLimit(), settings.GetMsPerDay(), settings.bias,
                settings.balance, &unit, &doc);
    m_pool.SetSeed(settings.seed);
    m_pool.SetThreads(threads);
    if (!m_pool.Allocate())
        return false;
    m_pool.BuildStrips();
    return true;
}

void CAutoScheduleRun::Start(const CGenePool::ProgressFn& progress)
{
    // A finished worker stays joinable until Join, and assigning over it would end the program.
    if (m_worker.joinable() || m_pool.GetState() != GENE_PREPARED)
        return;
    if (!m_settings.IsSearched()) {
        m_pool.FinishWithoutSearch();
        return;
    }
    // progress is copied, since the worker may outlast the caller's object.
    m_worker = std::thread([this, progress] { m_pool.Search(progress); });
}

void CAutoScheduleRun::Join()
{
    if (m_worker.joinable())
        m_worker.join();
}
