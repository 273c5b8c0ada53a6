/*
 * Assembles the format sheet and moves format values between the document, the sheet's model and
 * format files. EditScriptFormats loads the model from the print engine's setup, runs the sheet
 * over it, and stores it back on OK. Saving and loading a file work on the model through a
 * temporary CPrintSetup, so a loaded format reaches the document's setup only when the sheet is
 * confirmed.
 */
#include "format/ui/CSetupSheet.h"

#include "app/FormatFileCommands.h"
#include "common/Diagnostics.h"
#include "document/CTaviDoc.h"
#include "format/CFontEnumerator.h"
#include "format/RevisionDialogs.h"
#include "format/TPrint.h"
#include "format/ui/CPageBreaks.h"
#include "format/ui/CPageFormats.h"
#include "format/ui/CPageGeneral.h"
#include "format/ui/CPageMargins.h"
#include "format/ui/CPageProduction.h"
#include "format/ui/CRevPageDlg.h"
#include "platform/gdi/CMeasureDC.h"

#include <wx/bookctrl.h>

CSetupSheet::CSetupSheet(wxWindow* parent, CWinAppEx& app, CSetupSheetModel& model, int firstPage, CTaviDoc* doc,
                         REV_PAGES_DIALOG editRevisionPages)
    : CPropertySheet(parent, "Script Formats", app, NOTEBOOK), m_model(model), m_doc(doc)
{
    // The order of these calls fixes the page indices that FirstPage and SetActivePage work with.
    AddPage(new CPageGeneral(model, app));
    AddPage(new CPageMargins(model));
    AddPage(new CPageFormats(model));
    AddPage(new CPageBreaks(model));
    AddPage(new CPageProduction(model, std::move(editRevisionPages)));
    SetButtons({{wxID_OK}, {wxID_CANCEL}, {wxID_HELP}});
    // Room for every tab's caption.
    GetBook()->SetMinSize(FromDIP(wxSize(660, -1)));
    if (doc) {
        AddSideButton(IDC_SAVE_FORMAT, "Save Format...", [this] { SaveFormat(); });
        AddSideButton(IDC_LOAD_FORMAT, "Load Format...", [this] { LoadFormat(); });
    }
    SetActivePage(CSetupSheetModel::FirstPage(firstPage, model.m_tracking));
}

void CSetupSheet::SaveFormat()
{
    CPropertyPage* page = GetActivePage();
    // The visible page must hand over its edits first, and a refusal from OnKillActive cancels the
    // save. A page not yet made has no controls to read.
    if (!m_doc || (page && page->IsMade() && !page->OnKillActive()))
        return;
    CPrintSetup shown;
    m_model.MakeFormat(shown);
    SaveFormatCommand(*m_doc, shown);
}

void CSetupSheet::LoadFormat()
{
    if (!m_doc)
        return;
    CPrintSetup loaded;
    // The command starts from the values shown, and when it returns false the model is left
    // untouched.
    m_model.MakeFormat(loaded);
    if (!LoadFormatCommand(*m_doc, loaded))
        return;
    m_model.TakeFormat(loaded);
    if (CPropertyPage* page = GetActivePage(); page && page->IsMade()) {
        // Only the visible page needs refreshing now; the others reload from the model when they
        // become active.
        page->OnSetActive();
        page->SetModified(true);
    }
}

const CFontEnumerator& PrinterFonts()
{
    static CFontEnumerator fonts;
    static bool enumerated = false;
    if (!enumerated) {
        // Set before enumerating, so the work is done once and later calls get the same list, even
        // an empty one.
        enumerated = true;
        CMeasureDC printer;
        fonts.Enumerate(&printer);
    }
    return fonts;
}

bool EditScriptFormats(wxWindow* parent, CTaviDoc& doc, CWinAppEx& app)
{
    TraceStep("TPrint::OnSetup()");
    TPrint& print = doc.GetPrint();
    CSetupSheetModel model;
    const bool tracking = print.m_revisionTracking != 0;
    model.Load(print.GetSetup(), &PrinterFonts(), tracking, print.GetRevisionAnchor() != nullptr);
    int result = wxID_CANCEL;
    // The flag covers the sheet's whole life: the inner block destroys the sheet before it is
    // cleared.
    print.m_sheetOpen = 1;
    {
        // The Production page's button opens Revision Page Generation over the sheet.
        CSetupSheet sheet(parent, app, model, print.m_setupPage, &doc, [&app](wxWindow* page, REV_PAGE_VALUES& values) {
            CRevPageDlg dlg(page, app, values);
            return dlg.ShowModal() == wxID_OK;
        });
        result = sheet.ShowModal();
    }
    print.m_sheetOpen = 0;
    // The last page is remembered after Cancel too, while the setup is stored only on OK.
    print.m_setupPage = model.m_lastPage;
    if (result != wxID_OK)
        return false;
    // The setup must hold the new values before the document is told that its format changed.
    model.Store(print.GetSetup());
    doc.OnFormatChanged();
    return true;
}
