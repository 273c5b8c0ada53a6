// The main frame's print preview: the preview's window stands in the client area in place
// of the splitters and their views until the preview ends.
#include "app/ui/CMainFrame.h"

#include "common/Diagnostics.h"
#include "document/CTaviDoc.h"
#include "reports/ui/CReportPreviewView.h"

#include <wx/app.h>

void CMainFrame::BeginPreview(wxWindow* host, CWxView* preview)
{
    if (m_previewHost)
        EndPreview();
    TraceStep("CMainFrame::BeginPreview()");
    m_viewBeforePreview = m_activeView;
    m_previewHost = host;
    m_preview = preview;
    m_aui.GetPane("client").Hide();
    m_aui.AddPane(host, wxAuiPaneInfo().Name("preview").CenterPane().PaneBorder(false));
    m_aui.Update();
    host->Layout();
    SetActiveView(preview);
    preview->SetFocus();
}

void CMainFrame::EndPreview()
{
    if (!m_previewHost)
        return;
    TraceStep("CMainFrame::EndPreview()");
    wxWindow* host = m_previewHost;
    m_previewHost = nullptr;
    m_preview = nullptr;
    m_aui.DetachPane(host);
    host->Hide();
    m_aui.GetPane("client").Show();
    m_aui.Update();
    // The preview may be ending inside one of its own handlers: the window goes later.
    wxTheApp->ScheduleForDestruction(host);
    SetActiveView(m_viewBeforePreview);
    if (m_viewBeforePreview)
        m_viewBeforePreview->SetFocus();
    m_viewBeforePreview = nullptr;
    m_doc.RefreshStatusBar();
}

bool CMainFrame::PreviewReport(int group, int index) { return ::PreviewReport(m_doc, group, index); }
