// COutlineWindows: the windows of the outline views' and the strip board's dialogs, and
// of the schedule dialogs the document opens, installed by the shell for the program's
// run. It also binds the document's Production Units and No-Shoot Days commands, and
// gives the report preview its Call Date, Call Times and Manual Days.
#pragma once

#include "app/outline/IOutlineDialogs.h"
#include "document/IScheduleDialogs.h"

#include <functional>

class CCmdTarget;
class CTaviDoc;
class CWinAppEx;
class wxWindow;

class COutlineWindows : public IOutlineDialogs, public IScheduleDialogs {
public:
    COutlineWindows(CWinAppEx& app, CTaviDoc& doc, std::function<wxWindow*()> parent);
    ~COutlineWindows() override;
    // Installs the dialogs and binds the document's commands on the target.
    void Install(CCmdTarget& docTarget);

    // ---- IOutlineDialogs
    void RunFind(COutlineFindDlg& dlg) override;
    void RunReplace(COutlineReplaceDlg& dlg) override;
    bool AskText(const CString& title, const CString& prompt, CString& text) override;
    void RunLoadSchedule(CLoadScheduleList& list) override;
    bool RunAutoSchedulePre(CAutoSchedulePreDlg& dlg) override;
    void RunAutoScheduleProgress(CAutoScheduleDlg& dlg) override;
    void ShowAvailabilityViolation(const CString& heading, const CString& text) override;
    void RunUnits(CUnitDlg& dlg) override;

    // ---- IScheduleDialogs
    bool EditDaysOff(CDaysOffDlg& dlg) override;

    // ---- the report preview's buttons: true when the report must be rebuilt
    bool RunCallDate();
    // The unit shooting on the call date (asked when several are), then its call times.
    bool RunCallTimes();
    // A resource of the previewed category and a unit, then the resource's manual days.
    bool RunManualDays();

private:
    wxWindow* Parent() const { return m_parent ? m_parent() : nullptr; }
    CWinAppEx& m_app;
    CTaviDoc& m_doc;
    std::function<wxWindow*()> m_parent;
    bool m_installed = false;
    // The last choice of Manual Days, kept while the same preview stands.
    const void* m_manualDaysPreview = nullptr;
    int m_manualResource = 0;
    int m_manualUnit = 0;
};
