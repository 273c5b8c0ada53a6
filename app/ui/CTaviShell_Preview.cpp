// The shell's print preview commands: the script's preview (F5 from anywhere, Ctrl+P in
// the script view) in the print mode the script is in ("Print What?" once a draft is
// locked), the last report (Ctrl+F5) and the Reports menu, each opening its preview in
// place of the views.
#include "app/ui/CTaviShell.h"

#include "app/ui/CMainFrame.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "format/RevisionDialogs.h"
#include "format/TPrint.h"
#include "format/ui/CRevPrintQryDlg.h"
#include "format/ui/CScriptPreviewView.h"
#include "reports/CReport.h"
#include "resources/CommandIds.h"

namespace {

// The print mode a preview of the script opens in; 0 when the user closed "Print What?".
int ChoosePreviewMode(CTaviDoc& doc, CTaviApp& app, CMainFrame* parent)
{
    TPrint& print = doc.GetPrint();
    if (app.m_pendingPreview)
        return print.GetPrintMode();
    if (!doc.IsTrackingMode())
        return PRINT_SPEC;
    if (print.GetDraftNumber() == 1 || !print.GetRevisionAnchor())
        return PRINT_FIRST_PRODUCTION;
    const bool revisions = HasCurrentRevisions(doc.GetFirstParagraph(), print.GetRevisionAnchor());
    CRevPrintQryDlg dlg(parent, app, revisions);
    dlg.editSlug = [parent] { parent->GetRouter().Execute(ID_REVISION_SLUG); };
    if (dlg.ShowModal() != wxID_OK)
        return 0;
    return dlg.GetChosenMode();
}

} // namespace

void CTaviShell::BindPreviewCommands()
{
    auto scriptPreview = [this] {
        TraceStep("CTaviView::OnFilePrintPreview()");
        const int mode = ChoosePreviewMode(*m_doc, *m_app, m_frame);
        if (mode)
            BeginScriptPreview(*m_doc, mode);
    };
    auto hasScript = [this](CCmdUI& ui) { ui.Enable(m_doc->GetFirstParagraph() && !m_frame->GetPreview()); };
    m_docTarget.OnCommand(ID_FILE_PREVIEW_SCRIPT, [this, scriptPreview] {
        if (!m_doc->ActivateView("CTaviView")) {
            PlayWaveSound(SOUND_ERROR);
            return;
        }
        scriptPreview();
    });
    m_docTarget.OnUpdate(ID_FILE_PREVIEW_SCRIPT, hasScript);
    // The script view's print preview; the views that print reports answer it first.
    m_docTarget.OnCommand(ID_FILE_PRINT_PREVIEW, scriptPreview);
    m_docTarget.OnUpdate(ID_FILE_PRINT_PREVIEW, hasScript);
    m_docTarget.OnCommand(ID_FILE_PREVIEW_REPORT, [this] { m_doc->ShowReport(-1, -1); });
    m_docTarget.OnUpdate(ID_FILE_PREVIEW_REPORT, [this](CCmdUI& ui) { ui.Enable(!m_frame->GetPreview()); });

    // The Reports menu: each report's preview; the resource reports ask their category.
    const struct {
        UINT id;
        int kind, subtype; // -1: the remembered subtype; -2: the category asked
    } reports[] = {{33256, 0, 0},  {33257, 0, 1},  {33258, 0, 2},  {33259, 1, 0},  {33260, 1, 1},  {33261, 1, 2},
                   {33262, 2, -2}, {33263, 3, -2}, {33264, 4, -2}, {33265, 5, -2}, {33266, 6, -2}, {33267, 7, -1},
                   {33268, 8, -1}, {33269, 10, 0}, {33270, 10, 1}, {33271, 10, 2}, {33272, 10, 3}, {33273, 10, 4},
                   {33274, 10, 5}, {33276, 10, 6}, {33275, 10, 7}};
    for (const auto& r : reports) {
        m_docTarget.OnCommand(r.id, [this, kind = r.kind, subtype = r.subtype] {
            if (subtype == -2)
                m_doc->AskReportCategory(kind);
            else
                m_doc->ShowReport(kind, subtype);
        });
        m_docTarget.OnUpdate(r.id, [this](CCmdUI& ui) { ui.Enable(!m_frame->GetPreview()); });
    }
}
