/*
 * Builds the options tree from the page table and connects the sheet to the options session. The
 * constructor fills m_indexOfPage and m_pageOfIndex, through which the other methods go between
 * page numbers and tree positions. On OK or Cancel, the pages that were made are marked in the
 * session before it runs its closing sequence.
 */
#include "app/ui/COptDialog.h"

#include "app/CTaviApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/COptPages.h"
#include "app/ui/ToolbarBitmaps.h"
#include "common/Diagnostics.h"
#include "document/CTaviDoc.h"

#include <wx/imaglist.h>
#include <wx/treebook.h>
#include <wx/treectrl.h>

namespace {

// A number without a case of its own becomes a font page for the entry's fontArea, so a new page
// of another kind needs a case here.
CPropertyPage* MakePage(const OPTIONS_PAGE& p)
{
    switch (p.number) {
    case OPT_SCRIPT: return new COptEditViewDlg;
    case OPT_PARAGRAPHS: return new COptParagraphsDlg;
    case OPT_AUTO_CONVERT: return new COptAutoConvertDlg;
    case OPT_REPORTS: return new COptTopicPage(p.number, "Select a report type from the list of sub-items.");
    case OPT_SHOOTING_SCHEDULE: return new COptShootingScheduleDlg;
    case OPT_ONELINE_SCHEDULE: return new COptOnelineScheduleDlg;
    case OPT_STRIPS: return new COptStripsDlg;
    case OPT_BREAKDOWN_PAGES: return new COptBreakdownSheetDlg;
    case OPT_CALL_SHEETS: return new COptCallSheetDlg;
    case OPT_DOOD: return new COptDoodDlg;
    case OPT_RESOURCE_LIST: return new COptResListDlg;
    case OPT_RESOURCE_BREAKDOWN: return new COptResBreakdownDlg;
    case OPT_RESOURCE_CONTINUITY: return new COptResContinuityDlg;
    case OPT_CARDS: return new COptCardsDlg;
    case OPT_BUDGET: return new COptBudgetDlg;
    case OPT_SCREEN_FONTS: return new COptTopicPage(p.number, "Select a view type from the list of sub-items.");
    case OPT_FILES: return new COptFilesDlg;
    case OPT_TIMING: return new COptTimingDlg;
    case OPT_EXPLORER_VIEWS: return new COptExplorerViewsDlg;
    case OPT_GENERAL: return new COptGeneralDlg;
    default: return new COptFontSelectorDlg(p.number, p.fontArea);
    }
}

} // namespace

COptDialog::COptDialog(wxWindow* parent, CTaviApp& app, CTaviDoc* doc, int requestedPage)
    : CPropertySheet(parent, "Tavistrel Options", app, TREEBOOK), m_taviApp(app), m_doc(doc)
{
    SetPositionKeys("dlg414x", "dlg414y");
    m_session = std::make_shared<COptionsSession>(app);
    // The array has no initializer; -1 stands for a page not added yet.
    for (int& i : m_indexOfPage)
        i = -1;
    auto* tree = dynamic_cast<wxTreebook*>(GetBook());
    // The tree's pictures, each item's own whether selected or not.
    const double scale = GetContentScaleFactor();
    auto* images = new wxImageList(int(16 * scale), int(16 * scale));
    // Maps a picture number to its place in the image list, -1 until it is added, so pages with
    // the same picture share one entry. Picture numbers must stay below 32.
    std::vector<int> imageOf(32, -1);
    for (const OPTIONS_PAGE& p : OptionsPages()) {
        // A parent has to come before its children in the table. Listed later, its index would
        // still be -1 here, the same value a page without a parent gets.
        const int parent = p.parent >= 0 ? m_indexOfPage[p.parent] : -1;
        const int index = AddPage(MakePage(p), parent);
        m_indexOfPage[p.number] = index;
        // The number goes to the end of the vector, so both mappings agree only while AddPage
        // answers 0, 1, 2 and so on in turn.
        m_pageOfIndex.push_back(p.number);
        if (imageOf[size_t(p.image)] < 0)
            imageOf[size_t(p.image)] = images->Add(OptionsTreeImage(p.image, scale));
    }
    // The tree takes ownership of the list, so it is not deleted here.
    tree->AssignImageList(images);
    for (const OPTIONS_PAGE& p : OptionsPages())
        tree->SetPageImage(size_t(m_indexOfPage[p.number]), imageOf[size_t(p.image)]);
    tree->GetTreeCtrl()->SetFont(wxFontInfo(10).FaceName("Liberation Sans"));
    SetButtons({{wxID_OK}, {wxID_CANCEL}, {wxID_HELP, "&Help"}});
    // Wide enough from the start for the widest page (General, with its four header-list
    // buttons in a row), so that the dialog does not grow as the pages are made.
    GetBook()->SetMinSize(wxSize(FromDIP(745), -1));
    // The result is used directly as an index into m_indexOfPage, so it must be a valid page
    // number.
    const int first = FirstOptionsPage(requestedPage, app.GetSettingInt("InitialOpt", 0));
    SetActivePage(m_indexOfPage[first]);
}

COptDialog::~COptDialog() = default;

CPropertyPage* COptDialog::GetOptionsPage(int number) const
{
    return number >= 0 && number < OPTIONS_PAGE_COUNT ? GetPage(m_indexOfPage[number]) : nullptr;
}

int COptDialog::GetPageNumber(int sheetIndex) const
{
    return sheetIndex >= 0 && sheetIndex < int(m_pageOfIndex.size()) ? m_pageOfIndex[size_t(sheetIndex)] : -1;
}

bool COptDialog::ShowOptionsPage(int number)
{
    return number >= 0 && number < OPTIONS_PAGE_COUNT && SetActivePage(m_indexOfPage[number]);
}

// Done at closing, since pages are made while the dialog is in use. A page that was never shown
// stays unmarked.
void COptDialog::NoteMadePages()
{
    for (int number = 0; number < OPTIONS_PAGE_COUNT; number++)
        if (CPropertyPage* page = GetOptionsPage(number); page && page->IsMade())
            m_session->MarkMade(number);
}

bool COptDialog::OnSheetOK()
{
    // The marks must be set first, because the session's sequence starts in the next call.
    NoteMadePages();
    m_session->OnOK(m_doc, GetCurrentPageNumber());
    return true;
}

void COptDialog::OnSheetCancel()
{
    NoteMadePages();
    m_session->OnCancel(m_doc, GetCurrentPageNumber());
}

int ShowOptionsDialog(int page)
{
    CTaviApp* app = GetTaviApp();
    if (!app)
        return 0;
    TraceStep("CTaviApp::OnToolsOptions()");
    // The dialog is a local object, destroyed before the caller gets the answer; the session lasts
    // as long as something still shares it.
    COptDialog dialog(CMainFrame::GetMainFrame(), *app, CTaviDoc::GetTheDocument(), page);
    return dialog.ShowModal();
}

// Answers a reference to one shared object, so a hook set through it is seen by later callers.
// Being local to the function, it exists from the first call, whatever the order in which other
// statics are set up.
OPTIONS_DIALOG_HOOKS& OptionsDialogHooks()
{
    static OPTIONS_DIALOG_HOOKS hooks;
    return hooks;
}
