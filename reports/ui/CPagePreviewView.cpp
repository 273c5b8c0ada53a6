/*
 * Previews, prints and exports one page that another view draws. The font lists and page setup
 * write into that view's settings, and RebuildSourcePages then drops the view's fonts and has the
 * pages laid out again. The view is held by reference, so it must outlive the preview.
 */
#include "reports/ui/CPagePreviewView.h"

#include "app/CTaviApp.h"
#include "app/FileDialogs.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTaviShell.h"
#include "app/ui/CTaviWxApp.h"
#include "common/Diagnostics.h"
#include "document/CTaviDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/ui/WxStrings.h"
#include "reports/CSinglePageView.h"
#include "reports/export/PreviewExport.h"

#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <cstdlib>

CPagePreviewView::CPagePreviewView(wxWindow* host, CTaviDoc* doc, CSinglePageView& view)
    : CMyPreview(host, doc, BAR_PAGE), m_view(view)
{
    view.SetUpPreview(GetPages());
    // The page prints on the printer of print kind 2.
    if (CWinAppEx* app = GetWinAppEx())
        m_pages.SetPrinter(app->GetPrinterCaps(2), 2);
    for (UINT id : {ID_PREVIEW_FONT, ID_PREVIEW_SIZE})
        if (auto* combo = dynamic_cast<wxComboBox*>(GetBarControl(id))) {
            const bool size = id == ID_PREVIEW_SIZE;
            combo->Bind(wxEVT_COMBOBOX, [this, size](wxCommandEvent&) { OnFontChanged(size); });
            combo->Bind(wxEVT_TEXT_ENTER, [this, size](wxCommandEvent&) { OnFontChanged(size); });
        }
    OnCommand(ID_PREVIEW_SETUP, [this] { OnPageSetup(); });
    // The stored font must be loaded first, because the lists are filled from the view's face and
    // size.
    m_view.LoadFontSettings();
    FillFontCombo(m_view.GetFace(), m_view.GetPointSize());
    TraceStep("CPagePreviewView activated");
}

void CPagePreviewView::RebuildSourcePages(const char* face, int size)
{
    wxBusyCursor busy;
    m_view.SetFont(face, size);
    if (face || size != -1)
        m_view.SaveFontSettings();
    else
        FillFontCombo(m_view.GetFace(), m_view.GetPointSize());
    // Both sets of fonts are made again from the new face and size: the page's on its next
    // drawing, the window's when it paints again.
    m_view.DeletePrintFonts();
    m_view.DeleteFonts();
    PagesChanged();
}

// Runs on a pick from either list and on Enter in its text. Afterwards the focus goes back to the
// preview, whether or not the value was taken.
void CPagePreviewView::OnFontChanged(bool size)
{
    auto* combo = dynamic_cast<wxComboBox*>(GetBarControl(size ? ID_PREVIEW_SIZE : ID_PREVIEW_FONT));
    if (!combo)
        return;
    CString text = FromWx(combo->GetValue());
    text.Trim();
    if (size) {
        // Text that is no number gives 0 and fails the range test, as 2 and 100 do. The size
        // already in use is refused as well, so picking it again lays nothing out.
        const int points = std::atoi(text);
        if (points >= 3 && points <= 99 && points != m_view.GetPointSize())
            RebuildSourcePages(nullptr, points);
    } else if (!text.IsEmpty() && text != m_view.GetFace()) {
        RebuildSourcePages(text, -1);
    }
    SetFocus();
}

void CPagePreviewView::OnPageSetup()
{
    CTaviApp* app = GetTaviApp();
    if (!app)
        return;
    // The dialog edits the view's margin members directly, so they are loaded first and saved only
    // when it is confirmed.
    m_view.LoadMargins();
    if (!app->DoPageSetup(2, m_view.m_top, m_view.m_bottom, m_view.m_left, m_view.m_right))
        return;
    m_view.SaveMargins();
    ResetPrinterDC(2);
    RebuildSourcePages(nullptr, -1);
    // RebuildSourcePages has already filled the lists for the new printer; this call is made for
    // its result, which decides the warning.
    if (!FillFontCombo(m_view.GetFace(), m_view.GetPointSize()))
        AfxMessageBox("Warning: The selected printer can't display TrueType fonts.", MB_ICONEXCLAMATION);
}

void CPagePreviewView::OnHelp()
{
    auto* app = dynamic_cast<CTaviWxApp*>(wxTheApp);
    if (app && app->GetShell())
        app->GetShell()->ShowHelp(27);
}

void CPagePreviewView::DrawPage(CDC* dc, CPrintInfo& info) { m_view.DrawPage(dc, info); }

void CPagePreviewView::Export()
{
    // Goes in as the set of kinds offered and comes back as the one chosen, so the test for FK_EMF
    // below separates metafile from PDF.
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
    // Comes after BeginPreview, so the pages are worked out once the preview is in the frame.
    preview->PagesChanged();
    return true;
}
