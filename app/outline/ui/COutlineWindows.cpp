#include "app/outline/ui/COutlineWindows.h"

#include "app/outline/COutlineFindDlg.h"
#include "app/outline/COutlineView.h"
#include "app/outline/ui/COutlineFindWnd.h"
#include "app/schedule/CUnitDlg.h"
#include "app/schedule/ui/CAutoScheduleWnd.h"
#include "app/schedule/ui/CLoadScheduleWnd.h"
#include "app/schedule/ui/CUnitWnd.h"
#include "app/ui/CInputDlg.h"
#include "app/ui/CScriptPrintout.h"
#include "common/CWinAppEx.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/gdi/CCairoDC.h"
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/WxStrings.h"
#include "reports/CReport.h"
#include "resources/CommandIds.h"

#include <wx/print.h>

namespace {

// An outline view's report on the toolkit's print job: each page drawn by the report
// through our CDC onto the job's Cairo context.
class CReportPrintout : public wxPrintout {
public:
    CReportPrintout(COutlineView& view, const wxString& title) : wxPrintout(title), m_view(view) {}
    void OnBeginPrinting() override
    {
        m_report = m_view.MakeReport();
        if (std::unique_ptr<CCairoDC> dc = PageDC())
            m_pages = m_view.BeginReportPrinting(*m_report, *dc, m_info);
    }
    void OnEndPrinting() override { m_report.reset(); }
    void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override
    {
        *minPage = *fromPage = m_pages > 0 ? 1 : 0;
        *maxPage = *toPage = m_pages;
    }
    bool HasPage(int page) override { return page >= 1 && page <= m_pages; }
    bool OnPrintPage(int page) override
    {
        std::unique_ptr<CCairoDC> dc = PageDC();
        if (!dc || !m_report)
            return false;
        m_info.currentPage = page;
        m_report->PrintPage(dc.get(), m_info);
        return true;
    }

private:
    std::unique_ptr<CCairoDC> PageDC()
    {
        wxDC* dc = GetDC();
        if (!dc)
            return nullptr;
        int ppi = 0, unused = 0;
        GetPPIPrinter(&ppi, &unused);
        if (ppi <= 0)
            ppi = dc->GetPPI().x > 0 ? dc->GetPPI().x : 72;
        const wxRect paper = GetPaperRectPixels();
        return CScriptPrintout::MakePrinterDC(*dc, ppi, paper.GetSize(), wxPoint(-paper.x, -paper.y));
    }
    COutlineView& m_view;
    std::unique_ptr<CReport> m_report;
    REPORT_PRINT_INFO m_info;
    int m_pages = 0;
};

} // namespace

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
    COutlineView::s_reportPreview = nullptr;
}

void COutlineWindows::Install(CCmdTarget& docTarget)
{
    m_installed = true;
    SetOutlineDialogs(this);
    CTaviDoc::SetScheduleDialogs(this);
    // Until a report preview is there, Print Preview prints the view's report.
    COutlineView::s_reportPreview = [this](COutlineView& view, int, int) {
        CReportPrintout printout(view, "Tavistrel Report");
        wxPrinter printer;
        return printer.Print(Parent(), &printout, true) || wxPrinter::GetLastError() == wxPRINTER_CANCELLED;
    };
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
