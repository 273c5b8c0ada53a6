#include "reports/ui/CPagePreviewView.h"

#include "app/FileDialogs.h"
#include "app/ui/CMainFrame.h"
#include "common/Diagnostics.h"
#include "document/CTaviDoc.h"
#include "reports/CSinglePageView.h"
#include "reports/export/PreviewExport.h"

#include <wx/panel.h>
#include <wx/utils.h>

CPagePreviewView::CPagePreviewView(wxWindow* host, CTaviDoc* doc, CSinglePageView& view)
    : CMyPreview(host, doc, BAR_PAGE), m_view(view)
{
    view.SetUpPreview(GetPages());
}

void CPagePreviewView::DrawPage(CDC* dc, CPrintInfo& info) { m_view.DrawPage(dc, info); }

void CPagePreviewView::Export()
{
    DWORD kinds = FK_PDF | FK_EMF;
    const CString path = PromptExportFileName(false, "Export " + m_view.GetPrintJobName(),
                                              m_doc->GetScriptTitle() + " " + m_view.GetPrintJobName(), kinds, 2);
    if (path.IsEmpty())
        return;
    wxBusyCursor busy;
    const bool written = kinds == FK_EMF ? ExportEmf(path) : ExportPdf(path, "Page", false, false);
    if (!written)
        AfxMessageBox("Can't write to the file " + path, MB_ICONEXCLAMATION);
}

bool PreviewSinglePage(CTaviDoc& doc, CSinglePageView& view)
{
    CMainFrame* frame = CMainFrame::GetMainFrame();
    if (!frame)
        return false;
    auto* host = new wxPanel(frame, wxID_ANY);
    auto* preview = new CPagePreviewView(host, &doc, view);
    frame->BeginPreview(host, preview);
    preview->PagesChanged();
    return true;
}
