#include "app/outline/ui/COutlineWindows.h"

#include "app/outline/COutlineFindDlg.h"
#include "app/outline/COutlineView.h"
#include "app/outline/ui/COutlineFindWnd.h"
#include "app/schedule/CUnitDlg.h"
#include "app/schedule/ui/CAutoScheduleWnd.h"
#include "app/schedule/ui/CLoadScheduleWnd.h"
#include "app/schedule/ui/CUnitWnd.h"
#include "app/ui/CInputDlg.h"
#include "common/CWinAppEx.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/WxStrings.h"
#include "resources/CommandIds.h"


COutlineWindows::COutlineWindows(CWinAppEx& app, CTaviDoc& doc, std::function<wxWindow*()> parent)
    : m_app(app), m_doc(doc), m_parent(std::move(parent))
{
}

COutlineWindows::~COutlineWindows()
{
    if (!m_installed)
        return;
    if (GetOutlineDialogs() == this)
        SetOutlineDialogs(nullptr);
    if (CTaviDoc::GetScheduleDialogs() == this)
        CTaviDoc::SetScheduleDialogs(nullptr);
}

void COutlineWindows::Install(CCmdTarget& docTarget)
{
    m_installed = true;
    SetOutlineDialogs(this);
    CTaviDoc::SetScheduleDialogs(this);
    docTarget.OnCommand(ID_PRODUCTION_UNITS, [this] {
        CUnitDlg dlg(m_doc);
        RunUnits(dlg);
    });
    docTarget.OnCommand(ID_NO_SHOOT_DAYS, [this] {
        if (m_doc.EditDaysOff())
            m_doc.NotifyViews(nullptr, HINT_REDRAW_ALL);
    });
}

void COutlineWindows::RunFind(COutlineFindDlg& dlg)
{
    COutlineFindWnd wnd(Parent(), m_app, dlg);
    wnd.ShowModal();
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
