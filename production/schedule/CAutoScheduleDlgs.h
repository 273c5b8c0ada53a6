// The two dialogs of the auto-scheduler without their windows. CAutoSchedulePreDlg
// ("Auto Schedule") asks the search settings: depth, shoot rate, in-sequence bias and
// cast/location balance; depth "Superficial" hides everything but the depth. The progress
// dialog ("Auto Schedule Progress") polls a running search every 500 ms: two bars up to
// the stagnation limit (the longest stagnation so far and the present one), Cancel, and
// it closes by itself once the search has finished.
#pragma once

#include "production/schedule/AUTO_SCHEDULE_SETTINGS.h"

class CAutoScheduleRun;

class CAutoSchedulePreDlg {
public:
    CString caption;
    AUTO_SCHEDULE_SETTINGS settings;
    // The shoot rate field, the sliders and their texts are shown only for a search.
    bool AreSearchControlsShown() const { return settings.IsSearched(); }
    // "Run": false, with the message, when the shoot rate is out of range.
    bool Validate(CString& message) const { return settings.Validate(message); }
};

class CAutoScheduleDlg {
public:
    explicit CAutoScheduleDlg(CAutoScheduleRun& run) : m_run(run) {}
    const CString& GetText() const;
    int GetLimit() const;
    // A tick of the 500 ms timer: false when the search has finished and the dialog
    // closes with OK; otherwise the bars' positions are read.
    bool OnTimer(int& longest, int& stagnant) const;
    // "Cancel": a search not finished yet is asked to stop.
    void Cancel();
    bool IsFinished() const;

private:
    CAutoScheduleRun& m_run;
};
