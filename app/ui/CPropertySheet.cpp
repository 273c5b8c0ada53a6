/*
 * Drives a set of pages through one shared life. Pages and buttons are added first; Prepare then
 * lays the sheet out once and shows the first page. A page change, from code or from the book's
 * events, ends in ActivatePage, which makes the page if needed and grows the sheet to fit it.
 * m_active keeps naming the old page until a change is accepted, so the checks on leaving, OK and
 * Apply ask the right one. Page numbers here follow the order of adding, not the book's positions.
 * At the end the page and the place are stored before the window goes.
 */
#include "app/ui/CPropertySheet.h"

#include "common/CWinAppEx.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/treebook.h>
#include <wx/treectrl.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace {

// A toolkit widget taken out of its window is told that it has lost its screen, and an
// entry or a text view then lays its text out again with a new text context, styled
// afresh. The sheet's controls go with the sheet and never show again: the telling stops
// there, which halves the cost of a sheet's end with many pages made.
void StopScreenChange(GtkWidget* widget, GdkScreen*, gpointer)
{
    // The signal's class handler runs last, so stopping the emission from a connected handler
    // keeps the costly default work from starting.
    g_signal_stop_emission_by_name(widget, "screen-changed");
}

void QuietScreenChanges(GtkWidget* widget, gpointer)
{
    if (GTK_IS_ENTRY(widget) || GTK_IS_TEXT_VIEW(widget))
        g_signal_connect(widget, "screen-changed", G_CALLBACK(StopScreenChange), nullptr);
    // gtk_container_forall also visits a container's internal children, which
    // gtk_container_foreach would leave out.
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), QuietScreenChanges, nullptr);
}

} // namespace

CPropertySheet::CPropertySheet(wxWindow* parent, const wxString& title, CWinAppEx& app, BOOK book)
    : CMyDialog(parent, 0, title, app), m_bookKind(book)
{
    SetPositionKeys(nullptr, nullptr);
    if (book == TREEBOOK) {
        m_book = new wxTreebook(this, wxID_ANY);
        m_book->Bind(wxEVT_TREEBOOK_PAGE_CHANGING, &CPropertySheet::OnPageChanging, this);
        m_book->Bind(wxEVT_TREEBOOK_PAGE_CHANGED, &CPropertySheet::OnPageChanged, this);
    } else {
        m_book = new wxNotebook(this, wxID_ANY);
        m_book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CPropertySheet::OnPageChanging, this);
        m_book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CPropertySheet::OnPageChanged, this);
    }
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressCancel(); }, wxID_CANCEL);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressApply(); }, wxID_APPLY);
    // A modeless sheet treats closing as Cancel; a modal one passes the event on to the dialog's
    // usual close handling.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        if (m_modeless)
            PressCancel();
        else
            e.Skip();
    });
}

CPropertySheet::~CPropertySheet()
{
    // Catches a sheet deleted without EndSheet or Destroy. After either of them the page is
    // already stored and this call does nothing.
    StorePage();
    TellDestroyed();
    if (GtkWidget* widget = GetHandle())
        QuietScreenChanges(widget, nullptr);
}

// A parent that is out of range, or any parent in a notebook, puts the page at the top level. With
// A and B added and then C under A, C gets index 2 here but stands at position 1 in the book,
// ahead of B. That is why FindPage translates an index wherever the book is addressed.
int CPropertySheet::AddPage(CPropertyPage* page, int parent)
{
    page->m_sheet = this;
    page->Create(m_book, wxID_ANY);
    const wxString caption = wxString::FromUTF8(page->GetCaption().GetString());
    auto* tree = dynamic_cast<wxTreebook*>(m_book);
    if (tree && parent >= 0 && parent < GetPageCount())
        tree->InsertSubPage(size_t(m_book->FindPage(m_pages[size_t(parent)])), page, caption);
    else
        m_book->AddPage(page, caption);
    m_pages.push_back(page);
    return GetPageCount() - 1;
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[size_t(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    const auto at = std::find(m_pages.begin(), m_pages.end(), page);
    return at == m_pages.end() ? -1 : int(at - m_pages.begin());
}

bool CPropertySheet::SetActivePage(int index)
{
    if (!GetPage(index))
        return false;
    if (!m_prepared) {
        // Nothing is shown yet, so the choice is just noted; Prepare prefers it to the remembered
        // page.
        m_first = index;
        return true;
    }
    if (index == m_active)
        return true;
    // The page left is checked here: the toolkit's veto of a change it was asked to make
    // does not hold on every platform.
    CPropertyPage* leaving = GetActivePage();
    if (leaving && leaving->IsMade() && !leaving->OnKillActive())
        return false;
    ShowPage(index);
    return true;
}

void CPropertySheet::AddSideButton(int id, const CString& label, std::function<void()> action)
{
    m_sideButtons.push_back({id, label, std::move(action)});
}

void CPropertySheet::RememberPage(const char* section, const char* name)
{
    m_pageSection = section;
    m_pageName = name;
}

void CPropertySheet::Prepare()
{
    if (m_prepared)
        return;
    m_prepared = true;
    // The first page is the one SetActivePage chose, else the remembered one, else page 0. A
    // stored 7 in a sheet of five pages finds no page and becomes 0.
    int first = m_first;
    if (first < 0 && !m_pageName.IsEmpty())
        first = m_app.GetProfileInt(m_pageSection.GetString(), m_pageName.GetString(), 0);
    if (!GetPage(first))
        first = 0;
    if (!m_buttonsSet && !m_modeless)
        m_buttons = {{wxID_OK}, {wxID_CANCEL}, {wxID_APPLY}};
    if (auto* tree = dynamic_cast<wxTreebook*>(m_book)) {
        // The whole tree shows, open, every caption without a scroll bar.
        wxTreeCtrl* items = tree->GetTreeCtrl();
        int widest = 0;
        for (int i = 0; i < GetPageCount(); i++) {
            int depth = 0;
            // Counts the ancestors for the indent. A caption 100 pixels wide, one level down, with
            // an indent of 20 needs 100 + (1 + 2) * 20 = 160 pixels.
            for (int p = tree->GetPageParent(size_t(i)); p != wxNOT_FOUND; p = tree->GetPageParent(size_t(p)))
                depth++;
            tree->ExpandNode(size_t(i));
            widest = std::max(widest, items->GetTextExtent(tree->GetPageText(size_t(i))).x +
                                          (depth + 2) * int(items->GetIndent()));
        }
        const wxSize treeSize(widest + FromDIP(24), FromDIP(24) * (GetPageCount() + 1));
        items->SetMinSize(treeSize);
        // A width the owner gave the book stays: a sheet whose pages are made later may know
        // how wide its widest page is.
        m_book->SetMinSize(wxSize(m_book->GetMinSize().x, treeSize.y));
    }
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(m_book, 1, wxEXPAND);
    if (m_sideButtons.empty()) {
        SetContent(content, m_buttons);
    } else {
        // The content gets no buttons of its own here, because the standard ones share a single
        // row with the side buttons.
        SetContent(content, {});
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        for (const SIDE_BUTTON& b : m_sideButtons) {
            auto* button = new wxButton(this, b.id, wxString::FromUTF8(b.label.GetString()));
            button->Bind(wxEVT_BUTTON, [action = b.action](wxCommandEvent&) { action(); });
            row->Add(button, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, FromDIP(int(DLG_GAP)));
        }
        row->AddStretchSpacer();
        row->Add(MakeButtonRow(this, m_buttons), 0, wxALIGN_CENTER_VERTICAL);
        const int margin = FromDIP(int(DLG_MARGIN));
        GetSizer()->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, margin);
    }
    if (wxWindow* apply = FindWindow(wxID_APPLY))
        apply->Disable();
    if (GetPage(first))
        ShowPage(first);
    Fit();
    Layout();
    // Set after the first Fit: until then a page's size says nothing about what it lacks, and
    // FitToPage leaves it out.
    m_fitted = true;
    if (CPropertyPage* page = GetActivePage())
        page->Layout();
    OnInitDialog();
}

void CPropertySheet::ShowPage(int index)
{
    // ChangeSelection sends no page-change events, unlike SetSelection, so the page being left is
    // not asked a second time.
    m_book->ChangeSelection(size_t(m_book->FindPage(GetPage(index))));
    ActivatePage(index);
}

// The order matters: FitToPage measures the page that m_active names, and its controls must exist
// by then. OnSetActive comes last and finds the page made and laid out.
void CPropertySheet::ActivatePage(int index)
{
    CPropertyPage* page = GetPage(index);
    m_active = index;
    page->Make();
    FitToPage();
    page->Layout();
    page->OnSetActive();
    if (wxWindow* help = FindWindow(wxID_HELP))
        help->Enable(page->GetHelpTopic() > 0);
}

void CPropertySheet::OnPageChanging(wxBookCtrlEvent& event)
{
    // Selections the book makes for itself while pages are being added do not count.
    if (!m_prepared)
        return;
    CPropertyPage* leaving = GetActivePage();
    // The flag stays up until the deferred call below, so OnPageChanged ignores a change that
    // happens in spite of the veto. m_active is untouched meanwhile and still names the page that
    // refused.
    m_refused = leaving && leaving->IsMade() && !leaving->OnKillActive();
    if (!m_refused)
        return;
    event.Veto();
    // Should the book change all the same, it comes back to the page that refused.
    CallAfter([this] {
        m_refused = false;
        if (CPropertyPage* page = GetActivePage(); page && m_book->GetCurrentPage() != page)
            m_book->ChangeSelection(size_t(m_book->FindPage(page)));
    });
}

void CPropertySheet::OnPageChanged(wxBookCtrlEvent& event)
{
    if (!m_prepared || event.GetSelection() == wxNOT_FOUND)
        return;
    if (m_refused)
        return;
    // The event carries the book's position; going through the page pointer gives the sheet's own
    // index.
    CPropertyPage* page = dynamic_cast<CPropertyPage*>(m_book->GetPage(size_t(event.GetSelection())));
    const int index = GetPageIndex(page);
    if (index < 0 || index == m_active)
        return;
    ActivatePage(index);
}

void CPropertySheet::FitToPage()
{
    // A page made later may need more room than the sheet has; the sheet never shrinks,
    // so that it does not jump between pages.
    m_book->InvalidateBestSize();
    wxSize need = GetSizer()->CalcMin();
    const wxSize have = GetClientSize();
    // The toolkit's book may not learn a page's new size at once: once the sheet is laid
    // out, what the page itself lacks counts as well.
    if (CPropertyPage* page = GetActivePage(); page && m_fitted) {
        // With a client area of 500 x 400 and a page of 480 x 300 whose best size is 480 x 360,
        // the lack is 0 x 60 and the sheet needs at least 500 x 460. A page with room to spare
        // counts as lacking 0, so it takes nothing away.
        const wxSize lack = page->GetBestSize() - page->GetSize();
        need.IncTo(have + wxSize(std::max(lack.x, 0), std::max(lack.y, 0)));
    }
    if (need.x > have.x || need.y > have.y)
        SetClientSize(wxSize(std::max(need.x, have.x), std::max(need.y, have.y)));
    Layout();
}

int CPropertySheet::ShowModal()
{
    Prepare();
    return CMyDialog::ShowModal();
}

void CPropertySheet::TellDestroyed()
{
    if (m_onDestroyed) {
        // Taken out of the member before it runs, so the owner is not told again when the
        // destructor comes by after Destroy.
        auto told = std::move(m_onDestroyed);
        told();
    }
}

void CPropertySheet::ShowModeless(std::function<void()> onDestroyed)
{
    // Set before Prepare, which gives the default buttons to modal sheets and leaves a modeless
    // one without them.
    m_modeless = true;
    m_onDestroyed = std::move(onDestroyed);
    Prepare();
    Show();
}

void CPropertySheet::OnDocumentHint(LPARAM hint, void* object)
{
    if (CPropertyPage* page = GetActivePage(); page && page->IsMade())
        page->OnDocumentHint(hint, object);
}

void CPropertySheet::PressOK()
{
    CPropertyPage* page = GetActivePage();
    if (page && page->IsMade() && !page->OnKillActive())
        return;
    for (CPropertyPage* p : m_pages)
        if (p->IsMade())
            p->OnOK();
    // The pages' OnOK have already run here: a refusal keeps the sheet open but does not take back
    // what they wrote.
    if (!OnSheetOK())
        return;
    EndSheet(wxID_OK);
}

void CPropertySheet::PressCancel()
{
    for (CPropertyPage* p : m_pages)
        if (p->IsMade())
            p->OnCancel();
    OnSheetCancel();
    EndSheet(wxID_CANCEL);
}

bool CPropertySheet::PressApply()
{
    CPropertyPage* page = GetActivePage();
    if (page && page->IsMade() && !page->OnKillActive())
        return false;
    for (CPropertyPage* p : m_pages)
        if (p->IsMade() && p->IsModified())
            p->OnApply();
    UpdateApply();
    return true;
}

void CPropertySheet::UpdateApply()
{
    // A sheet with its own set of buttons, or a modeless one, may have no Apply.
    wxWindow* apply = FindWindow(wxID_APPLY);
    if (!apply)
        return;
    bool modified = false;
    for (CPropertyPage* p : m_pages)
        modified = modified || (p->IsMade() && p->IsModified());
    apply->Enable(modified);
}

int CPropertySheet::GetHelpTopic() const
{
    const CPropertyPage* page = GetActivePage();
    return page ? page->GetHelpTopic() : 0;
}

void CPropertySheet::StorePage()
{
    // A sheet that never showed a page leaves the remembered one as it was.
    if (m_pageStored || m_pageName.IsEmpty() || m_active < 0)
        return;
    m_pageStored = true;
    m_app.WriteProfileInt(m_pageSection.GetString(), m_pageName.GetString(), m_active);
}

void CPropertySheet::EndSheet(int result)
{
    StorePage();
    StorePosition();
    if (IsModal())
        EndModal(result);
    else
        Destroy();
}

bool CPropertySheet::Destroy()
{
    StorePage();
    StorePosition();
    Hide();
    if (m_onDestroyed) {
        auto told = std::move(m_onDestroyed);
        // Runs before the base class starts the deletion, so the owner's callback still finds a
        // whole sheet, derived members included.
        told();
    }
    return CMyDialog::Destroy();
}
