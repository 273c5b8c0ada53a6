/*
 * Shows modal windows over dialog objects that hold the data, and turns their closing codes into
 * results for the callers. Install registers this object as the outline and schedule dialogs,
 * hooks up the report preview and binds two document commands; the destructor withdraws the
 * registrations. The callbacks and command handlers capture this object, so it must live as long
 * as they can be called. Each window is a local that asks for its parent when it opens and is gone
 * when the method returns.
 */
#include "app/outline/ui/COutlineWindows.h"

#include "app/outline/COutlineFindDlg.h"
#include "app/outline/COutlineView.h"
#include "app/outline/ui/COutlineFindWnd.h"
#include "app/schedule/CResUnitDlg.h"
#include "app/schedule/CUnitDlg.h"
#include "app/schedule/CUnitSelectorDlg.h"
#include "app/schedule/ui/CAutoScheduleWnd.h"
#include "app/schedule/ui/CCallWnd.h"
#include "app/schedule/ui/CDoodWnd.h"
#include "app/schedule/ui/CLoadScheduleWnd.h"
#include "app/schedule/ui/CUnitWnd.h"
#include "app/ui/CInputDlg.h"
#include "app/ui/CMainFrame.h"
#include "common/CWinAppEx.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/WxStrings.h"
#include "production/CUnit.h"
#include "production/schedule/CCallTimes.h"
#include "production/schedule/CManualDays.h"
#include "reports/ui/CReportPreviewView.h"
#include "resources/CommandIds.h"

COutlineWindows::COutlineWindows(CWinAppEx& app, CTaviDoc& doc, std::function<wxWindow*()> parent)
    : m_app(app), m_doc(doc), m_parent(std::move(parent))
{
}

COutlineWindows::~COutlineWindows()
{
    // An object that was never installed must not touch the globals: the preview callbacks below
    // carry no owner to compare.
    if (!m_installed)
        return;
    // Cleared only while it still points here, so dialogs installed later by another object stay
    // in place.
    if (GetOutlineDialogs() == this)
        SetOutlineDialogs(nullptr);
    if (CTaviDoc::GetScheduleDialogs() == this)
        CTaviDoc::SetScheduleDialogs(nullptr);
    REPORT_PREVIEW_DIALOGS& preview = ReportPreviewDialogs();
    preview.callDate = preview.callTimes = preview.manualDays = nullptr;
}

void COutlineWindows::Install(CCmdTarget& docTarget)
{
    m_installed = true;
    SetOutlineDialogs(this);
    CTaviDoc::SetScheduleDialogs(this);
    // The preview shows the shell's own document.
    REPORT_PREVIEW_DIALOGS& preview = ReportPreviewDialogs();
    preview.callDate = [this](CTaviDoc&) { return RunCallDate(); };
    preview.callTimes = [this](CTaviDoc&) { return RunCallTimes(); };
    preview.manualDays = [this](CTaviDoc&) { return RunManualDays(); };
    docTarget.OnCommand(ID_PRODUCTION_UNITS, [this] {
        CUnitDlg dlg(m_doc);
        RunUnits(dlg);
    });
    docTarget.OnCommand(ID_NO_SHOOT_DAYS, [this] {
        // The views are redrawn only when the edit reports true; the null sender names no view as
        // the origin.
        if (m_doc.EditDaysOff())
            m_doc.NotifyViews(nullptr, HINT_REDRAW_ALL);
    });
}

void COutlineWindows::RunFind(COutlineFindDlg& dlg)
{
    COutlineFindWnd wnd(Parent(), m_app, dlg);
    wnd.ShowModal();
    // Reads the fields once more whichever way the window closed, so a text typed but never
    // searched for still reaches dlg.
    wnd.GetForm().TransferDataFromWindow();
}

void COutlineWindows::RunReplace(COutlineReplaceDlg& dlg)
{
    COutlineReplaceWnd wnd(Parent(), m_app, dlg);
    wnd.ShowModal();
    wnd.GetForm().TransferDataFromWindow();
}

bool COutlineWindows::AskText(const CString& title, const CString& prompt, CString& text)
{
    return CInputDlg::AskText(Parent(), m_app, title, prompt, text);
}

void COutlineWindows::RunLoadSchedule(CLoadScheduleList& list)
{
    CLoadScheduleWnd wnd(Parent(), m_app, list,
                         [this](const CString& title, const CString& prompt, CString& text) {
                             return AskText(title, prompt, text);
                         });
    wnd.ShowModal();
}

bool COutlineWindows::RunAutoSchedulePre(CAutoSchedulePreDlg& dlg)
{
    CAutoSchedulePreWnd wnd(Parent(), m_app, dlg);
    return wnd.ShowModal() == wxID_OK;
}

void COutlineWindows::RunAutoScheduleProgress(CAutoScheduleDlg& dlg)
{
    CAutoScheduleWnd wnd(Parent(), m_app, dlg);
    wnd.ShowModal();
}

void COutlineWindows::ShowAvailabilityViolation(const CString& heading, const CString& text)
{
    CAvailabilityViolationWnd wnd(Parent(), m_app, heading, text);
    wnd.ShowModal();
}

void COutlineWindows::RunUnits(CUnitDlg& dlg)
{
    CUnitWnd wnd(Parent(), m_app, dlg, [this](const CString& title, const CString& prompt, CString& text) {
        return AskText(title, prompt, text);
    });
    wnd.ShowModal();
}

bool COutlineWindows::EditDaysOff(CDaysOffDlg& dlg)
{
    CDaysOffWnd wnd(Parent(), m_app, dlg);
    return wnd.ShowModal() == wxID_OK;
}

// ---- the report preview's buttons

bool COutlineWindows::RunCallDate()
{
    CCallDateDlg dlg(m_doc);
    CCallDateWnd wnd(Parent(), m_app, dlg);
    return wnd.ShowModal() == wxID_OK;
}

bool COutlineWindows::RunCallTimes()
{
    // The call sheet the preview built has marked the resources that stand on it.
    CActiveUnitsDlg units(m_doc, m_doc.GetCallSheetDate());
    // No unit ends with a message, a single unit is taken without asking, and several open the
    // choice window.
    if (units.GetCount() == 0) {
        AfxMessageBox("No units are shooting on the selected call-date", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (units.GetCount() == 1) {
        units.Select(0);
    } else {
        CActiveUnitsWnd wnd(Parent(), m_app, units);
        // OK with no unit chosen counts as cancelled, which keeps the unit used below from being
        // null.
        if (wnd.ShowModal() != wxID_OK || !units.GetUnit())
            return false;
    }
    CUnit* unit = units.GetUnit();
    CCallTimes times(m_app, m_doc.GetResourceList(), m_doc.GetUnitList().IndexOf(unit), unit->GetName(EF_NAME));
    CCallTimeWnd wnd(Parent(), m_app, times);
    return wnd.ShowModal() == wxID_OK;
}

bool COutlineWindows::RunManualDays()
{
    CMainFrame* frame = CMainFrame::GetMainFrame();
    // The cast gives null when there is no preview or it is a view of another type; both end
    // without a dialog.
    auto* preview = frame ? dynamic_cast<CReportPreviewView*>(frame->GetPreview()) : nullptr;
    if (!preview)
        return false;
    // The stored pointer is only compared, never followed. A different preview resets both
    // positions to 0, because they belong to the lists offered for the earlier one.
    if (preview != m_manualDaysPreview) {
        m_manualDaysPreview = preview;
        m_manualResource = m_manualUnit = 0;
    }
    CResUnitDlg choice(m_doc, preview->GetModel().GetSubtype(), m_manualResource, m_manualUnit);
    {
        // The inner block destroys the choice window before the calendar window is made.
        CResUnitWnd wnd(Parent(), m_app, choice);
        if (wnd.ShowModal() != wxID_OK || !choice.resource || !choice.unit)
            return false;
    }
    // Remembered only after a complete choice, so cancelling keeps the earlier positions.
    m_manualResource = choice.resourcePosition;
    m_manualUnit = choice.unitPosition;
    CManualDays days(*choice.unit, *choice.resource);
    bool done = false;
    if (days.Open()) {
        CDoodWnd wnd(Parent(), m_app, days);
        done = wnd.ShowModal() == wxID_OK;
        // The document is marked modified only when Commit returns true, but OK alone is enough to
        // return true to the preview.
        if (done && days.Commit())
            m_doc.SetModifiedFlag();
    }
    // Reached whether the days failed to open, were cancelled or were committed, so the unit's
    // calendar is released on each of these paths.
    choice.unit->FreeCalendar();
    return done;
}
