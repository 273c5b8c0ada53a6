// COutlineWindows: the windows of the outline views' and the strip board's dialogs, and
// of the schedule dialogs the document opens, installed by the shell for the program's
// run. It also binds the document's Production Units and No-Shoot Days commands and
// prints an outline view's report until a report preview takes that over.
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

private:
    wxWindow* Parent() const { return m_parent ? m_parent() : nullptr; }
    CWinAppEx& m_app;
    CTaviDoc& m_doc;
    std::function<wxWindow*()> m_parent;
    bool m_installed = false;
};
