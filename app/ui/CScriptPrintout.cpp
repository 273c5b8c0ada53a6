#include "app/ui/CScriptPrintout.h"

#include "common/CAppUiHooks.h"
#include "common/CWinAppEx.h"
#include "document/CTaviDoc.h"
#include "format/PrintDialogs.h"
#include "format/ui/CLockQueryDlg.h"
#include "format/ui/CScriptPrintDialog.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/gdi/CCairoDC.h"
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/WxStrings.h"
#include "resources/CommandIds.h"

#include <algorithm>

CScriptPrintout::CScriptPrintout(CTaviDoc& doc, CPrintInfo& info, const wxString& title)
    : CMyPrintout(title), m_doc(doc), m_info(info)
{
    SetPages(info.GetFromPage(), info.GetToPage());
}

CScriptPrintout::~CScriptPrintout() = default;

void CScriptPrintout::OnPreparePrinting() {}

void CScriptPrintout::OnBeginPrinting()
{
    if (CCairoDC* dc = PageDC()) {
        m_doc.GetPrint().OnBeginPrinting(dc, m_info);
        m_begun = true;
        // The build may have found fewer pages than the dialog offered.
        SetPages(m_info.GetFromPage(), std::min(m_info.GetToPage(), m_info.GetMaxPage()));
    }
}

void CScriptPrintout::OnEndPrinting()
{
    if (m_begun)
        m_doc.GetPrint().OnEndPrinting(m_dc.get(), m_info);
    m_begun = false;
    m_dc.reset();
}

bool CScriptPrintout::DrawJobPage(CCairoDC& dc, UINT page)
{
    if (!m_begun)
        return false;
    m_info.m_nCurPage = page;
    TPrint& print = m_doc.GetPrint();
    print.OnPrepareDC(&dc, &m_info);
    print.OnPrint(&dc, m_info);
    return m_info.m_bContinuePrinting != FALSE;
}

bool PrintScript(wxWindow* parent, CTaviDoc& doc, bool prompt)
{
    CScriptPrintJob job(doc);
    CWinAppEx* app = GetWinAppEx();
    if (!app)
        return false;
    // Pages printed from the preview may become a locked draft: the question cannot be
    // escaped.
    job.lockQuestion = [parent, app] {
        CLockQueryDlg dlg(parent, *app);
        dlg.ShowModal();
        return dlg.GetChoice() == CLockQueryModel::LOCK;
    };
    TPrint& print = doc.GetPrint();
    const bool fromPreview = app->m_printFromPreview != 0;
    // A print from the preview prints the pages previewed, in the mode they were shown in.
    if (!fromPreview) {
        print.m_printOrigin = 0;
        print.SetPrintMode(print.GetDefaultPrintMode(doc.IsWhiteDraftShown()));
    }
    PRINTER_SETUP setup;
    app->GetPrinterSetup(0, setup);
    job.printDialog = [&](CPrintInfo&, bool& titlePage, bool& previewButton) {
        PRINT_DIALOG_DATA data;
        data.noPageNumbers = true;
        data.jobType = app->GetPrintJobName();
        data.document = doc.GetTitle();
        CScriptPrintModel model(print.GetPrintMode(), print.GetPages(), print.GetRevisionAnchor() != nullptr);
        const int answer = app->ShowPrintSetupDialog(0, [&](PRINTER_SETUP& chosen, bool& preview) {
            data.printer = chosen;
            CScriptPrintDialog dlg(parent, *app, data, model);
            const int result = dlg.ShowModal();
            chosen = data.printer;
            preview = result == wxID_OK && data.preview;
            return result == wxID_OK ? IDOK : IDCANCEL;
        });
        setup = data.printer;
        titlePage = model.m_titlePage;
        previewButton = data.preview;
        return answer == IDOK;
    };
    CPrintInfo info;
    info.m_bDirect = prompt ? FALSE : TRUE;
    // A draft that prints scene numbers needs them sound first.
    if (!doc.MayPrintWithNumbers(print.GetPrintMode()))
        return false;
    if (!print.OnPreparePrinting(info))
        return false;
    if (fromPreview) {
        // Within the job's pages, whatever the preview remembered.
        info.SetFromPage(std::clamp(UINT(std::max(app->m_previewFirstPage, 0)), info.GetFromPage(), info.GetToPage()));
        info.SetToPage(std::clamp(UINT(std::max(app->m_previewLastPage, 0)), info.GetFromPage(), info.GetToPage()));
    }
    // The spooled document is named after the script and the job.
    wxString title = ToWx(doc.GetTitle());
    if (!app->GetPrintJobName().IsEmpty())
        title += " (" + ToWx(app->GetPrintJobName()) + ")";
    CScriptPrintout printout(doc, info, title);
    const bool printed = RunPrintLoop(parent, printout, setup, doc.GetTitle());
    if (!printed) {
        // Cancelled before the job began: its pages go as after a print.
        print.ReleaseJobPages();
        print.RestoreScreenLayout();
    }
    return printed;
}

void BindPrintCommands(CCmdTarget& target, wxWindow* parent, CTaviDoc& doc)
{
    target.OnCommand(ID_FILE_PRINT, [parent, &doc] { PrintScript(parent, doc, true); });
    target.OnUpdate(ID_FILE_PRINT, [&doc](CCmdUI& ui) { ui.Enable(doc.GetFirstParagraph() != nullptr); });
}
