// CAutoScheduleRun: one run of the auto-scheduler, what the progress dialog holds: the
// gene pool and the worker thread that searches it. The pool is prepared on the calling
// thread; Start hands it to a worker; Cancel asks the worker to stop (it does within a
// fitness evaluation or a bred member); Join waits for it. The pool is freed only after
// the worker has been joined: the destructor cancels and joins first.
//
// Depth "Superficial" runs no search: Start finishes the pool at once, and the result is
// the location-grouped order (applied without dividers).
#pragma once

#include "production/schedule/AUTO_SCHEDULE_SETTINGS.h"
#include "production/schedule/CGenePool.h"

#include <thread>

class CUnit;
class IScheduleDocument;

class CAutoScheduleRun {
public:
    CAutoScheduleRun() = default;
    ~CAutoScheduleRun();
    CAutoScheduleRun(const CAutoScheduleRun&) = delete;
    CAutoScheduleRun& operator=(const CAutoScheduleRun&) = delete;

    // Init, Allocate and BuildStrips from the settings; false when the pool's arrays
    // cannot be had (the caller shows "Out of memory"). threads: evaluations in parallel.
    bool Prepare(const AUTO_SCHEDULE_SETTINGS& settings, CUnit& unit, IScheduleDocument& doc, int threads = 1);
    // Depth above 0 starts the worker (progress is called on it after every generation);
    // depth 0 finishes the pool without a thread.
    void Start(const CGenePool::ProgressFn& progress = CGenePool::ProgressFn());
    // A finished search stays finished.
    void Cancel() { m_pool.RequestCancel(); }
    // Waits for the worker to end; nothing when none runs.
    void Join();

    // The progress dialog's line: "Generating schedule..." until a unit's pool is prepared.
    const CString& GetProgressText() const { return m_text; }
    bool HasWorker() const { return m_worker.joinable(); }
    bool IsFinished() const { return m_pool.GetState() == GENE_FINISHED; }
    int GetState() const { return m_pool.GetState(); }
    bool IsSearched() const { return m_settings.IsSearched(); }
    const AUTO_SCHEDULE_SETTINGS& GetSettings() const { return m_settings; }
    CGenePool& GetPool() { return m_pool; }
    const CGenePool& GetPool() const { return m_pool; }

private:
    AUTO_SCHEDULE_SETTINGS m_settings;
    CString m_text = "Generating schedule...";
    CGenePool m_pool;
    std::thread m_worker; // joined by the destructor before the pool goes
};
