/*
 * Runs the print preview of a script, from the checks before it opens to the commands of its
 * toolbar. BeginScriptPreview checks the document, makes the view in a host panel and starts its
 * model before the frame shows it. Commands that change the format or the paper call FormatChanged
 * on the model and then PagesChanged, which repaints. m_model.End runs on closing and again in the
 * destructor, so it has to bear a second call.
 */
#include "format/ui/CScriptPreviewView.h"

#include "app/ExportCommands.h"
#include "app/FormatFileCommands.h"
#include "app/FileDialogs.h"
#include "app/ui/CInputDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTaviShell.h"
#include "app/ui/CTaviWxApp.h"
#include "common/CWinAppEx.h"
#include "common/Diagnostics.h"
#include "document/CTaviDoc.h"
#include "document/DocWindows.h"
#include "format/FormatFile.h"
#include "format/TPrint.h"
#include "format/ui/CMyPrintDialog.h"
#include "format/ui/CSetupSheet.h"
#include "format/ui/CTitlePageDlg.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Exceptions.h"
#include "resources/CommandIds.h"

#include <wx/panel.h>
#include <wx/utils.h>

CScriptPreviewView::CScriptPreviewView(wxWindow* host, CTaviDoc* doc, UINT bar)
    : CMyPreview(host, doc, bar), m_model(*doc, m_pages)
{
    TraceStep("CScriptPreviewView activated");
    OnCommand(ID_PREVIEW_LOAD_FORMAT, [this] { OnLoadFormat(); });
    OnCommand(ID_PREVIEW_SAVE_FORMAT, [this] { OnSaveFormat(); });
    // The preview answers these itself, before the shell's menu commands of the same ids.
    OnCommand(ID_PREVIEW_FORMATS, [this] { OnFormats(); });
    OnUpdate(ID_PREVIEW_FORMATS, [](CCmdUI& ui) { ui.Enable(TRUE); });
    OnCommand(ID_PREVIEW_TITLE_PAGE, [this] { OnTitlePage(); });
    OnUpdate(ID_PREVIEW_TITLE_PAGE, [](CCmdUI& ui) { ui.Enable(TRUE); });
    OnCommand(ID_PREVIEW_SETUP, [this] { OnPrinterSetup(); });
}

// Also covers a view that goes without OnClosing, as when Begin fails and the host is destroyed.
CScriptPreviewView::~CScriptPreviewView() { m_model.End(); }

bool CScriptPreviewView::Begin(int printMode)
{
    if (!m_model.Begin(printMode))
        return false;
    // The callback captures nothing, so it does not depend on the view still being there when the
    // job calls it.
    m_model.GetJob().openExported = [](const CString& path) { OpenExportedFile(path, true); };
    return true;
}

void CScriptPreviewView::OnPrinterSetup()
{
    CWinAppEx* app = GetWinAppEx();
    if (!app)
        return;
    PRINT_DIALOG_DATA data;
    data.setupOnly = true;
    // Print kind 0 is used here and in ResetPrinterDC below, so the preview picks up the printer
    // chosen for that same kind.
    const int answer = ShowPrintDialogForKind(this, *app, 0, data);
    if (answer != IDOK)
        return;
    // The pages are built again for the printer's paper.
    ResetPrinterDC(0);
    m_model.FormatChanged();
    PagesChanged();
}

void CScriptPreviewView::OnClosing() { m_model.End(); }

// On success page is set and error stays as it was; on failure error holds the message to show.
bool CScriptPreviewView::FindPageText(const CString& text, UINT& page, CString& error)
{
    if (m_model.FindPage(text, page))
        return true;
    error = "Page not found";
    return false;
}

void CScriptPreviewView::OnGoToPage()
{
    CWinAppEx* app = GetWinAppEx();
    if (!app)
        return;
    CInputDlg dlg(this, *app);
    dlg.m_title = "Go To";
    dlg.m_prompt = "Enter page number:";
    CString label;
    m_model.GetPageLabel(m_pages.GetCurrentPage(), label);
    // At page index 0 the box opens empty; on later pages it proposes the current label.
    dlg.m_text = m_pages.GetCurrentPage() == 0 ? CString() : label;
    if (dlg.ShowModal() != wxID_OK)
        return;
    UINT page = 0;
    CString error;
    if (!FindPageText(dlg.m_text, page, error)) {
        AfxMessageBox(error);
        return;
    }
    m_pages.SetCurrentPage(page);
    PagesChanged();
}

void CScriptPreviewView::OnHelp()
{
    // Without the application's shell the help command does nothing.
    if (auto* app = dynamic_cast<CTaviWxApp*>(wxTheApp); app && app->GetShell())
        app->GetShell()->ShowHelp(26);
}

void CScriptPreviewView::Export()
{
    DWORD kinds = FK_TXT | FK_HTM | FK_RTF | FK_PDF;
    // kinds goes in as the offered formats and comes back as the chosen one, which Export then
    // needs.
    const CString path = PromptExportFileName(false, "Export Script", m_model.DefaultExportName(), kinds, 2);
    if (path.IsEmpty())
        return;
    wxBusyCursor busy;
    // After a failure the preview stays open, so the user can try another name.
    if (!m_model.Export(path, kinds)) {
        AfxMessageBox("Unable to write to file", MB_ICONEXCLAMATION);
        Refresh(false);
        return;
    }
    // The job offers to open the file as it ends.
    ClosePreview();
}

void CScriptPreviewView::OnLoadFormat()
{
    if (!LoadFormatCommand(*m_doc, m_doc->GetPrint().GetSetup()))
        return;
    // The news goes from the document to the model to the window, so the repaint comes after both
    // have taken the new setup.
    m_doc->OnFormatChanged();
    m_model.FormatChanged();
    PagesChanged();
}

void CScriptPreviewView::OnSaveFormat() { SaveFormatCommand(*m_doc, m_doc->GetPrint().GetSetup()); }

void CScriptPreviewView::OnFormats()
{
    CWinAppEx* app = GetWinAppEx();
    // A false answer from the editor leaves the pages as they are.
    if (!app || !EditScriptFormats(wxGetTopLevelParent(this), *m_doc, *app))
        return;
    m_model.FormatChanged();
    PagesChanged();
}

void CScriptPreviewView::OnTitlePage()
{
    CWinAppEx* app = GetWinAppEx();
    if (!app || !EditTitlePage(wxGetTopLevelParent(this), *m_doc, *app))
        return;
    // FormatChanged is not called for a title page; showing the pages again is enough here.
    PagesChanged();
}

bool BeginScriptPreview(CTaviDoc& doc, int printMode)
{
    TraceStep("CTaviView::BeginPrintPreview()");
    CMainFrame* frame = CMainFrame::GetMainFrame();
    // Without a main frame or a first paragraph there is nothing to preview, and the caller gets
    // false with no message from here.
    if (!frame || !doc.GetFirstParagraph())
        return false;
    wxBusyCursor busy;
    // True here means the check found a problem, so it ends the preview.
    if (doc.CheckIntegrity(true))
        return false;
    // Only these three kinds depend on scene numbering; the others go on without the check.
    if (printMode == PRINT_FIRST_PRODUCTION || printMode == PRINT_REVISION_SET || printMode == PRINT_WHITE) {
        CParagraph* para = nullptr;
        // Both the result and a paragraph are needed to stop: a true result that leaves para null
        // lets the preview go on.
        if (doc.CheckSceneNumbering(para) && para) {
            // The caret goes to the paragraph that stops the print.
            if (auto* view = dynamic_cast<IScriptView*>(doc.ActivateView("CTaviView")))
                view->CaretSetPos(para, 0);
            return false;
        }
    }
    // The outstanding draft and sides get the plain bar, all other kinds the full one.
    const UINT bar = printMode == PRINT_OUTSTANDING || printMode == PRINT_SIDES ? BAR_SCRIPT_PLAIN : BAR_SCRIPT;
    auto* host = new wxPanel(frame, wxID_ANY);
    auto* preview = new CScriptPreviewView(host, &doc, bar);
    // The frame does not know the host yet, so destroying it here is enough to clean up.
    if (!preview->Begin(printMode)) {
        host->Destroy();
        AfxMessageBox("Command failed.");
        return false;
    }
    // The frame takes over only a preview that has begun. PagesChanged follows, so the first
    // repaint and status text come once the view is in place.
    frame->BeginPreview(host, preview);
    preview->PagesChanged();
    return true;
}
