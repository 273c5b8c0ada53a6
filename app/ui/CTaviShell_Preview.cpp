// The shell's print preview commands: the script's preview (F5 from anywhere, Ctrl+P in
// the script view) in the print mode the script is in ("Print What?" once a draft is
// locked), the last report (Ctrl+F5) and the Reports menu, each opening its preview in
// place of the views.
#include "app/ui/CTaviShell.h"

#include "app/ui/CGtkPrinterSystem.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMyPrintout.h"
#include "app/ui/CRevisionDialogs.h"
#include "platform/ui/WxStrings.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "format/RevisionDialogs.h"
#include "format/TPrint.h"
#include "format/ui/CRevPrintQryDlg.h"
#include "format/ui/CMyPageSetupDialog.h"
#include "format/ui/CMyPrintDialog.h"
#include "format/ui/CScriptPreviewView.h"
#include "reports/CReport.h"
#include "reports/ui/CReportPreviewView.h"
#include "resources/CommandIds.h"

#include <wx/cmndata.h>
#include <wx/paper.h>
#include <wx/printdlg.h>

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
    BindRevisionCommands();
}

void CTaviShell::BindRevisionCommands()
{
    m_docTarget.OnCommand(ID_REVISION_PAGE_GENERATION, [this] { m_doc->OnRevisionPageGeneration(); });
    m_docTarget.OnUpdate(ID_REVISION_PAGE_GENERATION,
                         [this](CCmdUI& ui) { ui.Enable(m_doc->OnUpdateRevisionPageGeneration()); });
    m_docTarget.OnCommand(ID_REVISION_SLUG, [this] { m_doc->OnRevisionSlug(); });
    m_docTarget.OnUpdate(ID_REVISION_SLUG, [this](CCmdUI& ui) { ui.Enable(m_doc->OnUpdateLockedCopyCommands()); });
    // Both lists need the page layout: a command that switched it first runs again.
    m_docTarget.OnCommand(ID_MANUAL_REVISION_MARKS, [this] {
        if (m_doc->OnManualRevisionMarks())
            m_hooks.PostCommand(ID_MANUAL_REVISION_MARKS);
    });
    m_docTarget.OnUpdate(ID_MANUAL_REVISION_MARKS,
                         [this](CCmdUI& ui) { ui.Enable(m_doc->OnUpdateLockedCopyCommands()); });
    m_docTarget.OnCommand(ID_FORCED_PAGE_BREAKS, [this] {
        if (m_doc->OnForcedPageBreaks())
            m_hooks.PostCommand(ID_FORCED_PAGE_BREAKS);
    });
    m_docTarget.OnUpdate(ID_FORCED_PAGE_BREAKS, [this](CCmdUI& ui) { ui.Enable(m_doc->GetFirstParagraph() != nullptr); });
    m_docTarget.OnCommand(ID_PRINT_SIDES, [this] {
        if (m_doc->OnPrintSides())
            BeginScriptPreview(*m_doc, PRINT_SIDES);
    });
    m_docTarget.OnUpdate(ID_PRINT_SIDES,
                         [this](CCmdUI& ui) { ui.Enable(m_doc->GetFirstParagraph() && !m_frame->GetPreview()); });
    m_docTarget.OnCommand(ID_REPORT_STRINGS, [this] { m_doc->OnReportStrings(); });
}

void CTaviShell::UiHooks::PostCommand(unsigned id)
{
    if (CMainFrame* frame = shell->m_frame)
        frame->CallAfter([frame, id] { frame->ExecuteCommand(id); });
}

void CTaviShell::InstallPrintWindows()
{
    m_printerSystem = std::make_unique<CGtkPrinterSystem>();
    SetPrinterSystem(m_printerSystem.get());
    m_revisionDialogs = std::make_unique<CRevisionDialogs>(*m_app, [this]() -> wxWindow* { return m_frame; });
    CTaviDoc::SetRevisionDialogs(m_revisionDialogs.get());
    CTaviApp::SetPageSetupDialog([this](CTaviApp::PAGE_SETUP& page) {
        CMyPageSetupDialog dlg(m_frame, *m_app, page);
        return dlg.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
    });
    // "Properties" of the print dialog: the toolkit's own page setup of the printer.
    CMyPrintDialog::PropertiesDialog() = [](wxWindow* parent, PRINTER_SETUP& setup) {
        wxPageSetupDialogData data(PrintDataOf(setup));
        wxPageSetupDialog dlg(parent, &data);
        if (dlg.ShowModal() != wxID_OK)
            return false;
        const wxPrintData& chosen = dlg.GetPageSetupDialogData().GetPrintData();
        setup.orientation = chosen.GetOrientation() == wxLANDSCAPE ? 2 : 1;
        if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(chosen.GetPaperId())) {
            // Tenths of a millimetre to twips.
            setup.paperWidth = int(paper->GetWidth() * 1440LL / 254);
            setup.paperHeight = int(paper->GetHeight() * 1440LL / 254);
            setup.paper = FromWx(paper->GetName());
        }
        return true;
    };
    ReportPreviewDialogs().reportStrings = [](CTaviDoc& doc) { return doc.OnReportStrings(); };
}

void CTaviShell::RemovePrintWindows()
{
    if (!m_revisionDialogs)
        return;
    ReportPreviewDialogs().reportStrings = nullptr;
    CMyPrintDialog::PropertiesDialog() = nullptr;
    CTaviApp::SetPageSetupDialog(nullptr);
    CTaviDoc::SetRevisionDialogs(nullptr);
    m_revisionDialogs.reset();
    SetPrinterSystem(nullptr);
    m_printerSystem.reset();
}
