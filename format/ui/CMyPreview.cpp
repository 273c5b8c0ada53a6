/*
 * Builds the command bar of a print preview and carries out its paging, zoom, go-to and export
 * commands. One table gives the icon and tip of a command, another the order of controls on each
 * kind of bar; BuildBar walks the second, looks up the first and files each window in m_controls
 * under its command id. A click goes through the main frame's router, which is also asked for each
 * button's enabled state and caption. The handlers from BindCommands change m_pages and then call
 * PagesChanged to bring the view in line.
 */
#include "format/ui/CMyPreview.h"

#include "app/ui/CInputDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMyIconButton.h"
#include "app/ui/ToolbarBitmaps.h"
#include "common/CWinAppEx.h"
#include "common/Diagnostics.h"
#include "document/CTaviDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/gdi/FontFamilies.h"
#include "platform/ui/WxStrings.h"
#include "reports/export/PreviewExport.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/wrapsizer.h>

// The table is built on the first call and kept, so BuildBar can hold plain pointers to its rows.
// ID_PREVIEW_NUMPAGE and the four list controls have no row; their look comes entirely from
// BuildBar's switch.
const std::vector<PREVIEW_BUTTON>& PreviewButtons()
{
    static const std::vector<PREVIEW_BUTTON> buttons = {
        {ID_PREVIEW_CLOSE, -1, "Close Preview Window"},
        {ID_PREVIEW_PRINT, -1, "Print Contents of Preview Window"},
        {ID_PREVIEW_EXPORT, -1, "Export Contents of Preview Window to a File"},
        {ID_PREVIEW_ZOOM_IN, 256, ""},
        {ID_PREVIEW_ZOOM_OUT, 257, ""},
        {ID_PREVIEW_NEXT, 239, "Next Page"},
        {ID_PREVIEW_PRIOR, 259, "Prior Page"},
        {ID_PREVIEW_SAVE_FORMAT, 262, ""},
        {ID_PREVIEW_LOAD_FORMAT, 263, ""},
        {ID_PREVIEW_FORMATS, 261, ""},
        {ID_PREVIEW_TITLE_PAGE, 260, ""},
        {ID_PREVIEW_SETUP, 380, "Change Printer Setup"},
        {ID_PREVIEW_CUSTOM1, -1, ""},
        {ID_PREVIEW_CUSTOM2, -1, ""},
        {ID_PREVIEW_REPORT_STRINGS, 405, "Edit Report Strings"},
        {ID_PREVIEW_OPTIONS, 417, "Report Options"},
        {ID_PREVIEW_HELP, 480, "Help"},
        {ID_PREVIEW_GOTO, 488, "Go to a page"},
    };
    return buttons;
}

// The order of ids here is the order on the bar. An unknown bar id gets the report list, like
// BAR_REPORT. An id added here also needs a command handler if it is a button: BindCommands
// registers none for setup, formats, title page, custom buttons, report strings or options.
const std::vector<UINT>& PreviewBarControls(UINT bar)
{
    // One and two pages and the zoom stand with the paging buttons of every bar.
    static const std::vector<UINT> script = {ID_PREVIEW_PRINT,       ID_PREVIEW_CLOSE,       ID_PREVIEW_HELP,
                                             ID_PREVIEW_SETUP,       ID_PREVIEW_FORMATS,     ID_PREVIEW_SAVE_FORMAT,
                                             ID_PREVIEW_LOAD_FORMAT, ID_PREVIEW_TITLE_PAGE,  ID_PREVIEW_PRIOR,
                                             ID_PREVIEW_NEXT,        ID_PREVIEW_NUMPAGE,     ID_PREVIEW_ZOOM_IN,
                                             ID_PREVIEW_ZOOM_OUT,    ID_PREVIEW_GOTO,        ID_PREVIEW_EXPORT};
    static const std::vector<UINT> plain = {ID_PREVIEW_PRINT,   ID_PREVIEW_CLOSE,    ID_PREVIEW_HELP,
                                            ID_PREVIEW_SETUP,   ID_PREVIEW_PRIOR,    ID_PREVIEW_NEXT,
                                            ID_PREVIEW_NUMPAGE, ID_PREVIEW_ZOOM_IN,  ID_PREVIEW_ZOOM_OUT,
                                            ID_PREVIEW_GOTO,    ID_PREVIEW_EXPORT};
    static const std::vector<UINT> page = {ID_PREVIEW_PRINT, ID_PREVIEW_CLOSE,   ID_PREVIEW_HELP,
                                           ID_PREVIEW_SETUP, ID_PREVIEW_FONT,    ID_PREVIEW_SIZE,
                                           ID_PREVIEW_ZOOM_IN, ID_PREVIEW_ZOOM_OUT, ID_PREVIEW_EXPORT};
    static const std::vector<UINT> report = {
        ID_PREVIEW_PRINT,   ID_PREVIEW_CLOSE,          ID_PREVIEW_HELP,    ID_PREVIEW_KIND,    ID_PREVIEW_SUBTYPE,
        ID_PREVIEW_CUSTOM1, ID_PREVIEW_CUSTOM2,        ID_PREVIEW_SETUP,   ID_PREVIEW_REPORT_STRINGS,
        ID_PREVIEW_OPTIONS, ID_PREVIEW_FONT,           ID_PREVIEW_SIZE,    ID_PREVIEW_PRIOR,   ID_PREVIEW_NEXT,
        ID_PREVIEW_NUMPAGE, ID_PREVIEW_ZOOM_IN,        ID_PREVIEW_ZOOM_OUT, ID_PREVIEW_GOTO,   ID_PREVIEW_EXPORT};
    switch (bar) {
    case BAR_SCRIPT: return script;
    case BAR_SCRIPT_PLAIN: return plain;
    case BAR_PAGE: return page;
    default: return report;
    }
}

// BuildBar must come first, because the sizer takes m_bar. The bar is a child of the host, a
// sibling of this view, and the view's proportion of 1 gives it all the height the bar leaves.
CMyPreview::CMyPreview(wxWindow* host, CTaviDoc* doc, UINT bar) : CPreviewViewEx(host, doc), m_barId(bar)
{
    BuildBar();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_bar, 0, wxEXPAND);
    sizer->Add(this, 1, wxEXPAND);
    host->SetSizer(sizer);
    BindCommands();
}

CMyPreview::~CMyPreview() = default;

// Null means this kind of bar lacks the control, so callers test the result; BAR_SCRIPT, for
// example, has no font list.
wxControl* CMyPreview::GetBarControl(UINT id) const
{
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

// Going through the router gives a bar click the same path as other uses of the command id. Focus
// then returns to the pages so that the keyboard works on them again, except when the command has
// closed the preview. m_closing is read after the command has run, so closing must not destroy
// this object within the call.
void CMyPreview::RunBarCommand(UINT id)
{
    if (CMainFrame* frame = CMainFrame::GetMainFrame())
        frame->GetRouter().Execute(id);
    if (!m_closing)
        SetFocus();
}

void CMyPreview::BuildBar()
{
    m_bar = new wxPanel(GetParent(), wxID_ANY);
    // A bar wider than the window goes on in a second row.
    auto* row = new wxWrapSizer(wxHORIZONTAL);
    const double scale = GetContentScaleFactor();
    for (UINT id : PreviewBarControls(m_barId)) {
        wxControl* control = nullptr;
        // Stays null for an id without a table row; the uses below allow for that.
        const PREVIEW_BUTTON* entry = nullptr;
        for (const PREVIEW_BUTTON& b : PreviewButtons())
            if (b.command == id)
                entry = &b;
        switch (id) {
        case ID_PREVIEW_PRINT: control = new wxButton(m_bar, wxID_ANY, "Print..."); break;
        case ID_PREVIEW_CLOSE: control = new wxButton(m_bar, wxID_ANY, "Close"); break;
        case ID_PREVIEW_EXPORT: control = new wxButton(m_bar, wxID_ANY, "Export..."); break;
        case ID_PREVIEW_NUMPAGE: control = new wxButton(m_bar, wxID_ANY, "One Page"); break;
        case ID_PREVIEW_CUSTOM1:
        case ID_PREVIEW_CUSTOM2: control = new wxButton(m_bar, wxID_ANY, id == ID_PREVIEW_CUSTOM1 ? "Custom Button 1" : "Custom Button 2"); break;
        case ID_PREVIEW_KIND:
        case ID_PREVIEW_SUBTYPE: control = new wxChoice(m_bar, wxID_ANY, wxDefaultPosition, wxSize(id == ID_PREVIEW_KIND ? 170 : 200, -1)); break;
        case ID_PREVIEW_FONT: control = new wxComboBox(m_bar, wxID_ANY, "", wxDefaultPosition, wxSize(170, -1)); break;
        case ID_PREVIEW_SIZE: control = new wxComboBox(m_bar, wxID_ANY, "", wxDefaultPosition, wxSize(70, -1)); break;
        default: {
            auto* button = new CMyIconButton(m_bar, wxID_ANY);
            // Format and setup pictures are large, the rest small.
            const bool large = id == ID_PREVIEW_SAVE_FORMAT || id == ID_PREVIEW_LOAD_FORMAT || id == ID_PREVIEW_FORMATS ||
                               id == ID_PREVIEW_TITLE_PAGE || id == ID_PREVIEW_SETUP || id == ID_PREVIEW_REPORT_STRINGS;
            const int side = large ? 24 : 16;
            // Without a table row the button gets icon -1 and an empty tip.
            button->SetupButton(entry ? entry->icon : -1, entry ? CString(entry->tip) : CString(), side, side);
            // Paging reads better with arrows than with the icons' own pictures.
            if (id == ID_PREVIEW_NEXT || id == ID_PREVIEW_PRIOR)
                button->SetBitmapLabel(ToolbarBitmap(id, scale, side));
            control = button;
            break;
        }
        }
        // Just the text buttons get their tip here, since icon buttons received theirs in
        // SetupButton. The custom buttons have an empty tip in the table and so get none.
        if (entry && entry->icon < 0 && entry->tip[0])
            control->SetToolTip(entry->tip);
        m_controls[id] = control;
        // These ids open a new group on the bar and get extra space in front, whichever bar they
        // stand on.
        const bool gapBefore = id == ID_PREVIEW_PRIOR || id == ID_PREVIEW_SETUP || id == ID_PREVIEW_KIND ||
                               id == ID_PREVIEW_EXPORT || id == ID_PREVIEW_FONT;
        if (gapBefore)
            row->AddSpacer(FromDIP(10));
        row->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(2));
        // The id is captured by value because the handler outlives this pass of the loop.
        if (auto* button = dynamic_cast<wxButton*>(control))
            button->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { RunBarCommand(id); });
        // Buttons follow the preview's update handlers; the lists are always open.
        if (!dynamic_cast<wxButton*>(control))
            continue;
        // The handler asks the router for the state that the OnUpdate handlers set. It captures
        // the id alone, and without a main frame it leaves the button as it is.
        control->Bind(wxEVT_UPDATE_UI, [id](wxUpdateUIEvent& event) {
            CMainFrame* frame = CMainFrame::GetMainFrame();
            if (!frame)
                return;
            const CCmdUI ui = frame->GetRouter().Update(id);
            event.Enable(ui.m_enabled);
            // Fixed captions survive because the text is replaced only when a handler has set one.
            // The page-count button starts as "One Page" and changes to "Two Page" at its first
            // update if one page is requested.
            if (ui.m_textSet)
                event.SetText(ToWx(ui.m_text));
        });
    }
    m_bar->SetSizer(row);
}

// Registers the commands shared by the previews. Export, OnGoToPage and OnHelp are virtual and
// called from lambdas at run time, so a derived class changes them by overriding, without
// registering again.
void CMyPreview::BindCommands()
{
    OnCommand(ID_PREVIEW_CLOSE, [this] { ClosePreview(); });
    OnCommand(ID_PREVIEW_PRINT, [this] { PrintFromPreview(); });
    OnCommand(ID_PREVIEW_EXPORT, [this] {
        TraceStep("CMyPreview::OnExport()");
        Export();
    });
    // A maximum below the minimum means there are no pages: a range of 1 to 0 disables Export,
    // while 1 to 1 allows it.
    OnUpdate(ID_PREVIEW_EXPORT, [this](CCmdUI& ui) { ui.Enable(m_pages.GetMaxPage() >= m_pages.GetMinPage()); });
    // The page moves and zoom steps report whether they did anything, and PagesChanged is skipped
    // when they did not.
    OnCommand(ID_PREVIEW_NEXT, [this] {
        if (m_pages.NextPage())
            PagesChanged();
    });
    OnUpdate(ID_PREVIEW_NEXT, [this](CCmdUI& ui) { ui.Enable(m_pages.CanGoNext()); });
    OnCommand(ID_PREVIEW_PRIOR, [this] {
        if (m_pages.PriorPage())
            PagesChanged();
    });
    OnUpdate(ID_PREVIEW_PRIOR, [this](CCmdUI& ui) { ui.Enable(m_pages.CanGoPrior()); });
    OnCommand(ID_PREVIEW_NUMPAGE, [this] {
        m_pages.SetPagesRequested(m_pages.GetPagesRequested() == 2 ? 1 : 2);
        PagesChanged();
    });
    // The caption names what a click will switch to, not the present state: with two pages
    // requested it reads "One Page". The choice is open only when fully zoomed out.
    OnUpdate(ID_PREVIEW_NUMPAGE, [this](CCmdUI& ui) {
        ui.SetText(m_pages.GetPagesRequested() == 2 ? "One Page" : "Two Page");
        ui.Enable(m_pages.GetZoom() == CPreviewPages::ZOOM_OUT);
    });
    OnCommand(ID_PREVIEW_ZOOM_IN, [this] {
        if (m_pages.ZoomIn())
            PagesChanged();
    });
    OnUpdate(ID_PREVIEW_ZOOM_IN, [this](CCmdUI& ui) { ui.Enable(m_pages.GetZoom() < CPreviewPages::ZOOM_IN); });
    OnCommand(ID_PREVIEW_ZOOM_OUT, [this] {
        if (m_pages.ZoomOut())
            PagesChanged();
    });
    OnUpdate(ID_PREVIEW_ZOOM_OUT, [this](CCmdUI& ui) { ui.Enable(m_pages.GetZoom() > CPreviewPages::ZOOM_OUT); });
    // First and Last drop to the smallest zoom before moving, and update the view even if the page
    // was already current. Neither id is on a bar, so they must be issued from elsewhere.
    OnCommand(ID_PREVIEW_FIRST, [this] {
        m_pages.SetZoom(CPreviewPages::ZOOM_OUT);
        m_pages.FirstPage();
        PagesChanged();
    });
    OnCommand(ID_PREVIEW_LAST, [this] {
        m_pages.SetZoom(CPreviewPages::ZOOM_OUT);
        m_pages.LastPage();
        PagesChanged();
    });
    // Both ids lead to the same virtual method, so an override of OnGoToPage serves the two alike.
    OnCommand(ID_PREVIEW_GOTO, [this] { OnGoToPage(); });
    OnCommand(ID_PREVIEW_GOTO_PAGE, [this] { OnGoToPage(); });
    OnCommand(ID_PREVIEW_HELP, [this] { OnHelp(); });
}

// atol reads leading digits and ignores the rest, so "12abc" means page 12, and text without a
// number reads as 0 and is left to the range test. On failure the error is set and page is
// untouched; on success the error is untouched.
bool CMyPreview::FindPageText(const CString& text, UINT& page, CString& error)
{
    const long n = std::atol(text);
    if (!m_pages.IsPageInRange(n)) {
        error = "Invalid page number";
        return false;
    }
    page = UINT(n);
    return true;
}

void CMyPreview::OnGoToPage()
{
    CWinAppEx* app = GetWinAppEx();
    if (!app)
        return;
    CInputDlg dlg(this, *app);
    dlg.m_title = "Go To";
    dlg.m_prompt = "Enter page number:";
    dlg.m_numeric = 1;
    // Number and text are both preset with the current page, so the input starts there in either
    // mode.
    dlg.m_number = int(m_pages.GetCurrentPage());
    dlg.m_text = CString::Formatted("%u", m_pages.GetCurrentPage());
    if (dlg.ShowModal() != wxID_OK)
        return;
    UINT page = 0;
    CString error;
    // A numeric answer is turned back into text so that both modes pass through the virtual
    // FindPageText: 7 becomes "7" and is read as page 7 again. An override can thus accept other
    // page names without replacing this method.
    const CString text = dlg.m_numeric ? CString::Formatted("%d", dlg.m_number) : dlg.m_text;
    if (!FindPageText(text, page, error)) {
        AfxMessageBox(error);
        return;
    }
    m_pages.SetCurrentPage(page);
    PagesChanged();
}

// The export draws through this view and its page state, so the window is repainted afterwards
// whether or not the file was written. The busy cursor lasts until the return, and without a
// document the title is empty.
bool CMyPreview::ExportPdf(const CString& path, const CString& typeText, bool mergeLines, bool outline)
{
    wxBusyCursor busy;
    const CString title = m_doc ? m_doc->GetScriptTitle() : CString();
    const bool written = ExportPreviewPdf(m_pages, *this, title, path, typeText, mergeLines, outline);
    Refresh(false);
    return written;
}

bool CMyPreview::ExportEmf(const CString& path)
{
    wxBusyCursor busy;
    const bool written = ExportPreviewEmf(m_pages, *this, path);
    Refresh(false);
    return written;
}

// Returns false with nothing changed when the bar lacks either list. When no family qualifies it
// also returns false, but both lists have been emptied by then.
bool CMyPreview::FillFontCombo(const CString& face, int size)
{
    auto* faces = dynamic_cast<wxComboBox*>(GetBarControl(ID_PREVIEW_FONT));
    auto* sizes = dynamic_cast<wxComboBox*>(GetBarControl(ID_PREVIEW_SIZE));
    if (!faces || !sizes)
        return false;
    faces->Clear();
    sizes->Clear();
    // Families that are not scalable, or have charSet 2, are not offered.
    for (const FONT_FAMILY_INFO& family : GetInstalledFontFamilies())
        if (family.scalable && family.charSet != 2)
            faces->Append(ToWx(family.face));
    if (faces->GetCount() == 0)
        return false;
    for (int points = 5; points <= 16; points++)
        sizes->Append(wxString::Format("%d", points));
    // The values are set as text, so a face or size outside the lists still shows: 18 appears
    // although the list ends at 16.
    faces->SetValue(ToWx(face));
    sizes->SetValue(wxString::Format("%d", size));
    return true;
}
