/*
 * Reads a search run's state for the progress dialog and passes Cancel on to it; the run is held
 * by reference and must outlive the dialog.
 */
#include "production/schedule/CAutoScheduleDlgs.h"

#include "production/schedule/CAutoScheduleRun.h"

const CString& CAutoScheduleDlg::GetText() const { return m_run.GetProgressText(); }

int CAutoScheduleDlg::GetLimit() const { return m_run.GetSettings().GetStagnationLimit(); }

bool CAutoScheduleDlg::OnTimer(int& longest, int& stagnant) const
{
    // Once finished, longest and stagnant are left as they were.
    if (m_run.IsFinished())
        return false;
    const GENE_PROGRESS progress = m_run.GetPool().GetProgress();
    longest = progress.longest;
    stagnant = progress.stagnant;
    return true;
}

void CAutoScheduleDlg::Cancel()
{
    if (!m_run.IsFinished())
        m_run.Cancel();
}

bool CAutoScheduleDlg::IsFinished() const { return m_run.IsFinished(); }
