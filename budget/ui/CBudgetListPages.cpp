/*
 * Builds the budget window's list pages on one frame: the base page makes the strip, the optional
 * selectors, the list and the note, and the derived pages supply columns, rows and commands. Each
 * row stores the pointer of the object it shows as item data, so a selection leads straight to a
 * fringe, token or account. Edits go to the document as commands, and its hints come back to
 * refill the list and select the object concerned. While a list is being filled, m_filling keeps
 * its own selection and check events from being taken for the user's.
 */
#include "budget/ui/CBudgetListPages.h"

#include "app/ui/CMyIconButton.h"
#include "budget/BudgetPageForms.h"
#include "budget/CBudget.h"
#include "budget/CBudgetAcct.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "budget/FRINGE.h"
#include "budget/ui/CBudgetAcctListDlg.h"
#include "budget/ui/CFringeDlg.h"
#include "budget/ui/CLoadTokensDlg.h"
#include "budget/ui/CTokenDlg.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/ui/WxStrings.h"
#include "production/CUnit.h"
#include "resources/CommandIds.h"

#include <algorithm>

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// Strip buttons that need a selected row. Save, Load and Add are left out because they also work
// with nothing selected.
const std::vector<int> kRowButtons = {CBudgetPage::ICON_VIEW_ACCOUNTS, CBudgetPage::ICON_EDIT,
                                      CBudgetPage::ICON_DELETE, CBudgetPage::ICON_MOVE_UP,
                                      CBudgetPage::ICON_MOVE_DOWN};

} // namespace

// ---- the list pages' frame

void CBudgetListPage::OnCreatePage()
{
    // The virtual calls to StripButtons, MakeSelectors, Columns and Note fill in this frame, so a
    // derived page that adds to the list, as the fringe page does with check boxes, must call this
    // first: m_list is null until then.
    const int gap = FromDIP(6);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(MakeStrip(StripButtons(), HasUndo()), 0, wxEXPAND | wxALL, gap);
    if (wxSizer* selectors = MakeSelectors())
        page->Add(selectors, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap);
    const int listWidth = FromDIP(640);
    m_list = new wxListView(this, IDC_LIST, wxDefaultPosition, wxSize(listWidth, FromDIP(360)),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    m_list->SetFont(wxFont(wxFontInfo(9).FaceName("Arial")));
    const std::vector<COLUMN> columns = Columns();
    for (const COLUMN& c : columns)
        m_list->AppendColumn(c.heading, c.right ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT);
    // The widths follow the list's width less the scroll bar and 2.
    auto widths = [this, columns](int listWidth) {
        const int width = listWidth - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_list) - 2;
        auto widthOf = [&](const COLUMN& c) {
            return c.divisor > 0 ? width / c.divisor : c.divisor < 0 ? FromDIP(-c.divisor) : 0;
        };
        // A column with divisor 0 counts as nothing here and then gets what the others leave, but
        // at least 20. On the fringe page, with a width of 600 at 100% scaling, Acct takes 70,
        // Name 600 / 4 = 150, Percent 60 and Ceiling 100, which leaves 220 for Description.
        int rest = width;
        for (const COLUMN& c : columns)
            rest -= widthOf(c);
        for (size_t i = 0; i < columns.size(); i++)
            m_list->SetColumnWidth(int(i), columns[i].divisor ? widthOf(columns[i]) : std::max(rest, 20));
    };
    widths(listWidth);
    // The handler outlives this method, so it holds its own copy of the lambda, and with it of the
    // columns. Skip lets the list do its own sizing as well.
    m_list->Bind(wxEVT_SIZE, [this, widths](wxSizeEvent& e) {
        e.Skip();
        widths(e.GetSize().x);
    });
    page->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap);
    if (!Note().IsEmpty())
        page->Add(new wxStaticText(this, wxID_ANY, ToWx(Note())), 0, wxLEFT | wxRIGHT | wxBOTTOM, gap);
    SetSizer(page);

    // Insert and Delete act only without modifiers. Other keys are skipped so that the list still
    // handles its arrows and paging.
    m_list->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_INSERT && !e.HasAnyModifiers())
            AddItem();
        else if (e.GetKeyCode() == WXK_DELETE && !e.HasAnyModifiers())
            DeleteItem();
        else
            e.Skip();
    });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditItem(); });
    // Moving the selection raises a deselect and a select event, and both arrive here, so
    // OnSelectionChanged can run with no row selected. Events raised while the list is refilled
    // are ignored, and the code that fills it brings the buttons up to date afterwards.
    auto selection = [this](wxListEvent& e) {
        e.Skip();
        if (!m_filling)
            OnSelectionChanged();
    };
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, selection);
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, selection);
}

// Gives -1 both when nothing is selected and when the list has not been made yet.
long CBudgetListPage::GetSelectedRow() const { return m_list ? m_list->GetFirstSelected() : -1; }

// The derived pages cast this back to the type they stored with SetItemPtrData, so a page must put
// only one type of object in its rows.
void* CBudgetListPage::GetSelectedData() const
{
    const long row = GetSelectedRow();
    return row >= 0 ? reinterpret_cast<void*>(m_list->GetItemData(row)) : nullptr;
}

// Compares addresses only and never reads the object, so a pointer to something already deleted is
// harmless: it simply matches no row. A null object or one that is not listed leaves the selection
// as it is.
void CBudgetListPage::SelectRowOf(const void* object)
{
    if (!object)
        return;
    for (long i = 0; i < m_list->GetItemCount(); i++)
        if (m_list->GetItemData(i) == wxUIntPtr(object)) {
            m_list->Select(i);
            m_list->Focus(i);
            return;
        }
}

// GetStripButton gives null for a button the page's strip lacks, so one icon list serves all the
// pages.
void CBudgetListPage::FillButtons()
{
    const bool selected = GetSelectedRow() >= 0;
    for (int icon : kRowButtons)
        if (CMyIconButton* b = GetStripButton(icon))
            b->Enable(selected);
    UpdateUndoRedoButtons();
}

// The icon is the id the page listed in StripButtons. Undo and Redo do not come through here,
// because MakeStrip binds them to the document itself.
void CBudgetListPage::OnStripButton(int icon)
{
    switch (icon) {
    case ICON_VIEW_ACCOUNTS: ViewAccounts(); break;
    case ID_FILE_SAVE: SaveList(); break;
    case ID_FILE_OPEN: LoadList(); break;
    case ICON_ADD: AddItem(); break;
    case ICON_EDIT: EditItem(); break;
    case ICON_DELETE: DeleteItem(); break;
    case ICON_MOVE_UP: MoveItem(true); break;
    case ICON_MOVE_DOWN: MoveItem(false); break;
    default: break;
    }
}

// ---- fringes

CBudgetFringePage::CBudgetFringePage(CTaviDoc& doc) : CBudgetListPage("Fringes", 88, doc) {}

std::vector<CBudgetListPage::COLUMN> CBudgetFringePage::Columns() const
{
    return {{"Acct", -70, false}, {"Name", 4, false}, {"Percent", 10, true}, {"Ceiling", 6, true},
            {"Description", 0, false}};
}

std::vector<std::pair<int, CString>> CBudgetFringePage::StripButtons() const
{
    return {{ICON_VIEW_ACCOUNTS, "View Accounts"}, {ID_FILE_SAVE, "Save Fringe List"},
            {ID_FILE_OPEN, "Load Fringe List"},    {ID_EDIT_UNDO, "Undo"},
            {ICON_ADD, "Add Fringe"},              {ICON_EDIT, "Edit Fringe"},
            {ICON_DELETE, "Delete Fringe"},        {ICON_MOVE_UP, "Move Fringe Up"},
            {ICON_MOVE_DOWN, "Move Fringe Down"}};
}

// Ticking a box changes the document at once through a command. RefreshPage ticks boxes too, with
// CheckItem, and without the m_filling test each refill would issue commands of its own.
void CBudgetFringePage::OnCreatePage()
{
    CBudgetListPage::OnCreatePage();
    m_list->EnableCheckBoxes();
    auto toggled = [this](wxListEvent& e) {
        if (m_filling)
            return;
        auto* fringe = reinterpret_cast<FRINGE*>(m_list->GetItemData(e.GetIndex()));
        if (fringe)
            m_doc.DoCmdSetFringeEnabled(fringe, m_list->IsItemChecked(e.GetIndex()));
        FillButtons();
    };
    m_list->Bind(wxEVT_LIST_ITEM_CHECKED, toggled);
    m_list->Bind(wxEVT_LIST_ITEM_UNCHECKED, toggled);
}

// The selected fringe is read before DeleteAllItems, which would lose it, and is looked up again
// among the new rows. FillButtons comes last because the selection handler was silent during the
// fill.
void CBudgetFringePage::RefreshPage()
{
    if (!IsMade())
        return;
    FillUnitPicker();
    m_filling = true;
    FRINGE* selected = GetSelectedFringe();
    m_list->DeleteAllItems();
    if (CBudget* budget = Budget()) {
        long row = 0;
        for (FRINGE* f : budget->GetFringes()) {
            const auto texts = budgetpages::FringeRowTexts(*f, int(row));
            m_list->InsertItem(row, ToWx(texts[0]));
            for (int c = 1; c < 5; c++)
                m_list->SetItem(row, c, ToWx(texts[size_t(c)]));
            m_list->SetItemPtrData(row, wxUIntPtr(f));
            m_list->CheckItem(row, f->enabled != 0);
            row++;
        }
    }
    SelectRowOf(selected);
    m_filling = false;
    FillButtons();
}

// The refill first restores the old selection, then the hint's object is selected in its place, so
// an added, moved or edited fringe ends up highlighted, also after an undo. With a null object the
// old selection stays.
void CBudgetFringePage::OnDocumentHint(LPARAM hint, void* object)
{
    switch (hint) {
    case HINT_BUDGET_FRINGE_LIST:
    case HINT_FRINGE_NAME:
    case HINT_FRINGE_DESCRIPTION:
    case HINT_FRINGE_PERCENT:
    case HINT_FRINGE_CEILING:
    case HINT_FRINGE_INSERTED:
    case HINT_FRINGE_REMOVED:
    case HINT_FRINGE_MOVED:
    case HINT_FRINGE_ENABLED:
        RefreshPage();
        m_filling = true;
        SelectRowOf(object);
        m_filling = false;
        FillButtons();
        break;
    default:
        break;
    }
}

void CBudgetFringePage::MoveItem(bool up)
{
    if (FRINGE* f = GetSelectedFringe(); f && Budget())
        m_doc.DoCmdMoveFringe(Budget(), f, up);
}

// The limit is tested before the dialog opens, so the user does not fill in a fringe that could
// not be added. The dialog gets null for the fringe to edit, where EditItem passes the selected
// one.
void CBudgetFringePage::AddItem()
{
    CBudget* budget = Budget();
    if (!budget)
        return;
    if (budget->GetFringes().size() >= size_t(CBudget::MAX_FRINGES)) {
        AfxMessageBox("There is a limit of 99 fringes.");
        return;
    }
    CFringeDlg dlg(this, Sheet().GetApp(), m_doc, *budget, nullptr, GetSelectedFringe());
    dlg.ShowModal();
}

void CBudgetFringePage::EditItem()
{
    FRINGE* fringe = GetSelectedFringe();
    if (!fringe || !Budget())
        return;
    CFringeDlg dlg(this, Sheet().GetApp(), m_doc, *Budget(), fringe, nullptr);
    dlg.ShowModal();
}

void CBudgetFringePage::DeleteItem()
{
    if (FRINGE* fringe = GetSelectedFringe(); fringe && Budget())
        m_doc.DoCmdDeleteFringe(Budget(), fringe);
}

// A fringe with no users gets a message instead of an empty list. The unit's name is put in lower
// case to fit the sentence: for a unit "Main Unit" it ends "is not used by any main unit budget
// accounts."
void CBudgetFringePage::ViewAccounts()
{
    FRINGE* fringe = GetSelectedFringe();
    CBudget* budget = Budget();
    if (!fringe || !budget)
        return;
    if (budget->CountFringeUsers(fringe->name) == 0) {
        CUnit* unit = Sheet().GetBudgetUnit();
        CString unitName = unit ? unit->GetUnitName() : CString();
        unitName.MakeLower();
        AfxMessageBox(fringe->name + " is not used by any " + unitName + " budget accounts.");
        return;
    }
    CFringeAcctsDlg dlg(this, Sheet().GetApp(), m_doc, *budget, *fringe);
    dlg.ShowModal();
}

// SaveFile runs the lambda before it returns, so capturing the local budget pointer by reference
// is sound. It also updates m_file, but only once the save has succeeded.
void CBudgetFringePage::SaveList()
{
    if (CBudget* budget = Budget())
        SaveFile("Save Fringes", "Fringe Files (*.bfr)|*.bfr", m_file,
                       [&](const CString& path) { m_doc.SaveFringeFile(path, *budget); });
}

// An empty path means that the user cancelled. The path is remembered before loading, so the next
// dialog starts from it whatever the load does.
void CBudgetFringePage::LoadList()
{
    CBudget* budget = Budget();
    if (!budget)
        return;
    const CString path = AskOpenFile("Load Fringes", "Fringe Files (*.bfr)|*.bfr", m_file);
    if (path.IsEmpty())
        return;
    m_file = path;
    m_doc.LoadFringes(budget, path, [this] { return CLoadTokensDlg::Ask(this, Sheet().GetApp(), "Fringes"); });
}

// ---- tokens

CBudgetTokensPage::CBudgetTokensPage(CTaviDoc& doc) : CBudgetListPage("Tokens", 91, doc) {}

std::vector<CBudgetListPage::COLUMN> CBudgetTokensPage::Columns() const
{
    return {{"Token Name", 6, false}, {"Formula", 5, false}, {"Value", 12, true}, {"Description", 0, false}};
}

std::vector<std::pair<int, CString>> CBudgetTokensPage::StripButtons() const
{
    return {{ICON_VIEW_ACCOUNTS, "View Accounts"}, {ID_FILE_SAVE, "Save Token List"},
            {ID_FILE_OPEN, "Load Token List"},     {ID_EDIT_UNDO, "Undo"},
            {ICON_ADD, "Add Token"},               {ICON_EDIT, "Edit Token"},
            {ICON_DELETE, "Delete Token"},         {ICON_MOVE_UP, "Move Token Up"},
            {ICON_MOVE_DOWN, "Move Token Down"}};
}

void CBudgetTokensPage::RefreshPage()
{
    if (!IsMade())
        return;
    FillUnitPicker();
    Fill(true);
}

// Reevaluating comes before the rows are built because their texts include the values. The
// selection is kept across the refill in the same way as on the fringe page, and without a budget
// the list is just emptied.
void CBudgetTokensPage::Fill(bool reevaluate)
{
    CBudget* budget = Budget();
    if (budget && reevaluate)
        budget->ReevaluateTokens();
    m_filling = true;
    CExpToken* selected = GetSelectedToken();
    m_list->DeleteAllItems();
    CExpTokenList* tokens = budget ? budget->GetTokenList() : nullptr;
    for (int i = 0; tokens && i < tokens->GetCount(); i++) {
        CExpToken* t = tokens->GetAt(i);
        const auto texts = budgetpages::TokenRowTexts(*t);
        m_list->InsertItem(i, ToWx(texts[0]));
        for (int c = 1; c < 4; c++)
            m_list->SetItem(i, c, ToWx(texts[size_t(c)]));
        m_list->SetItemPtrData(i, wxUIntPtr(t));
    }
    SelectRowOf(selected);
    m_filling = false;
    FillButtons();
}

// A changed name or formula, or a token added or removed, can alter the values of other tokens, so
// these hints evaluate all again. A move or a new description cannot, and only the rows are
// rebuilt. Other hints return before the selection is touched.
void CBudgetTokensPage::OnDocumentHint(LPARAM hint, void* object)
{
    switch (hint) {
    case HINT_BUDGET_TOKEN_LIST:
    case HINT_TOKEN_NAME:
    case HINT_TOKEN_FORMULA:
    case HINT_TOKEN_INSERTED:
    case HINT_TOKEN_REMOVED:
        Fill(true);
        break;
    case HINT_TOKEN_MOVED:
    case HINT_TOKEN_DESCRIPTION:
        Fill(false);
        break;
    default:
        return;
    }
    m_filling = true;
    SelectRowOf(object);
    m_filling = false;
    FillButtons();
}

void CBudgetTokensPage::MoveItem(bool up)
{
    if (CExpToken* t = GetSelectedToken(); t && Budget())
        m_doc.DoCmdMoveToken(Budget(), t, up);
}

void CBudgetTokensPage::AddItem()
{
    if (!Budget())
        return;
    CTokenDlg dlg(this, Sheet().GetApp(), m_doc, *Budget(), nullptr);
    dlg.ShowModal();
}

// A double click also lands here, so hardwired tokens have to be refused in this method and not
// just by a disabled button.
void CBudgetTokensPage::EditItem()
{
    CExpToken* token = GetSelectedToken();
    if (!token || !Budget())
        return;
    if (budgetpages::IsHardwired(*token)) {
        AfxMessageBox("Hardwired tokens can't be edited");
        return;
    }
    CTokenDlg dlg(this, Sheet().GetApp(), m_doc, *Budget(), token);
    dlg.ShowModal();
}

void CBudgetTokensPage::DeleteItem()
{
    if (CExpToken* token = GetSelectedToken(); token && Budget())
        m_doc.DoCmdDeleteToken(Budget(), token);
}

// Beyond listing the accounts, this can lead to one: when the dialog ends with OK and an account
// chosen, the window turns to the entries page and selects it there.
void CBudgetTokensPage::ViewAccounts()
{
    CExpToken* token = GetSelectedToken();
    CBudget* budget = Budget();
    if (!token || !budget)
        return;
    if (budget->CountTokenUsers(token->Name()) == 0) {
        CUnit* unit = Sheet().GetBudgetUnit();
        CString unitName = unit ? unit->GetUnitName() : CString();
        unitName.MakeLower();
        AfxMessageBox(token->GetName() + " does not appear in any " + unitName + " budget entries.");
        return;
    }
    CTokenAcctsDlg dlg(this, Sheet().GetApp(), *budget, token->GetName());
    if (dlg.ShowModal() != wxID_OK || !dlg.GetChosenAccount())
        return;
    CBudgetAcct* account = dlg.GetChosenAccount();
    // The account is made current before the page changes, so a refresh caused by the change
    // already finds it. SelectAccount then shows it even if the entries page was in front before,
    // and IsMade keeps the call from a page without controls.
    m_doc.SetCurrentBudgetAcct(account);
    CBudgetPropSheet& sheet = Sheet();
    sheet.SetActivePage(CBudgetPropSheet::PAGE_ENTRIES);
    if (CBudgetPage* entries = sheet.GetBudgetPage(CBudgetPropSheet::PAGE_ENTRIES); entries && entries->IsMade())
        entries->SelectAccount(account);
}

void CBudgetTokensPage::SaveList()
{
    if (CBudget* budget = Budget())
        SaveFile("Save Tokens", "Token Files (*.btk)|*.btk", m_file,
                       [&](const CString& path) { m_doc.SaveTokenFile(path, *budget); });
}

void CBudgetTokensPage::LoadList()
{
    CBudget* budget = Budget();
    if (!budget)
        return;
    const CString path = AskOpenFile("Load Tokens", "Token Files (*.btk)|*.btk", m_file);
    if (path.IsEmpty())
        return;
    m_file = path;
    m_doc.LoadTokens(budget, path, [this] { return CLoadTokensDlg::Ask(this, Sheet().GetApp(), "Tokens"); });
}

// ---- resource accounts

CBudgetResourcePage::CBudgetResourcePage(CTaviDoc& doc) : CBudgetListPage("Resource Accts", 90, doc) {}

std::vector<CBudgetListPage::COLUMN> CBudgetResourcePage::Columns() const
{
    return {{"Acct", 8, false}, {"Description", 0, false}, {"Total", 4, true}};
}

// A new category brings other subtypes, so the subtype box is refilled and goes back to its first
// entry before the rows are read. Setting a wxChoice from code raises no event, which is why the
// methods that refill the boxes are followed by FillRows.
wxSizer* CBudgetResourcePage::MakeSelectors()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Category:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
    m_category = new wxChoice(this, IDC_CATEGORY, wxDefaultPosition, wxSize(FromDIP(180), -1));
    row->Add(m_category, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(12));
    row->Add(new wxStaticText(this, wxID_ANY, "Subtype:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
    m_subtype = new wxChoice(this, IDC_SUBTYPE, wxDefaultPosition, wxSize(FromDIP(160), -1));
    row->Add(m_subtype, 0, wxALIGN_CENTER_VERTICAL);
    m_category->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        FillSubtypes(0);
        FillRows();
    });
    m_subtype->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { FillRows(); });
    return row;
}

// Empty category names are not shown, so a position in the box is not the document's index. With
// the names "Cast", "" and "Props", m_categoryIndex is {0, 2} and position 1 gives 2. Nothing
// selected gives -1.
int CBudgetResourcePage::SelectedCategory() const
{
    const int at = m_category ? m_category->GetSelection() : wxNOT_FOUND;
    return at >= 0 && size_t(at) < m_categoryIndex.size() ? m_categoryIndex[size_t(at)] : -1;
}

// The order matters: the subtype names depend on the selected category, and the rows on both. The
// old subtype is read before FillSubtypes clears the box. A current resource account decides both
// boxes; otherwise the user's last choices are kept.
void CBudgetResourcePage::RefreshPage()
{
    if (!IsMade())
        return;
    FillUnitPicker();
    FillCategories();
    auto* current = static_cast<CBudgetAcct*>(m_doc.GetCurrentBudgetAcct());
    const bool resource = current && current->GetType() == CBudgetAcct::TYPE_RESOURCE;
    const int previous = m_subtype->GetSelection();
    FillSubtypes(resource ? static_cast<CBudgetResourceAcct*>(current)->m_subtype : std::max(previous, 0));
    FillRows();
}

void CBudgetResourcePage::FillCategories()
{
    const CString previous = m_category->GetSelection() >= 0 ? FromWx(m_category->GetStringSelection()) : CString();
    auto* current = static_cast<CBudgetAcct*>(m_doc.GetCurrentBudgetAcct());
    const CString wanted = current && current->GetType() == CBudgetAcct::TYPE_RESOURCE
                               ? static_cast<CBudgetResourceAcct*>(current)->GetCategoryName()
                               : previous;
    m_category->Clear();
    m_categoryIndex.clear();
    const CStringArray& names = m_doc.GetCategoryNames();
    int select = 0;
    for (int i = 0; i < names.GetSize(); i++) {
        if (names[i].IsEmpty())
            continue;
        // The size before the push is the position this name is about to get in the box. If no
        // name matches, select stays 0 and the first category is shown.
        if (names[i].CompareNoCase(wanted) == 0)
            select = int(m_categoryIndex.size());
        m_category->Append(ToWx(names[i]));
        m_categoryIndex.push_back(i);
    }
    if (!m_categoryIndex.empty())
        m_category->SetSelection(select);
}

// A category without subtypes leaves the box empty and disabled, which FillRows reads as subtype
// 0. A selection outside the new names falls back to the first.
void CBudgetResourcePage::FillSubtypes(int selection)
{
    m_subtype->Clear();
    const std::vector<CString> names = budgetpages::ResourceSubtypeNames(SelectedCategory());
    for (const CString& n : names)
        m_subtype->Append(ToWx(n));
    m_subtype->Enable(!names.empty());
    if (!names.empty())
        m_subtype->SetSelection(selection >= 0 && size_t(selection) < names.size() ? selection : 0);
}

// Keeps m_accounts parallel to the rows, so a row number indexes both. The row of the document's
// current account is selected again under m_filling, so that showing it does not set it anew;
// m_currentRow stays -1 if that account is not among the rows.
void CBudgetResourcePage::FillRows()
{
    m_filling = true;
    m_list->DeleteAllItems();
    m_accounts.clear();
    m_currentRow = -1;
    CBudget* budget = Budget();
    if (budget && m_category->GetSelection() >= 0) {
        const int subtype = m_subtype->IsEnabled() ? std::max(m_subtype->GetSelection(), 0) : 0;
        const auto rows =
            budgetpages::ResourceAcctRows(*budget, FromWx(m_category->GetStringSelection()), subtype);
        const void* current = m_doc.GetCurrentBudgetAcct();
        for (size_t i = 0; i < rows.size(); i++) {
            m_list->InsertItem(long(i), ToWx(rows[i].texts[0]));
            m_list->SetItem(long(i), 1, ToWx(rows[i].texts[1]));
            m_list->SetItem(long(i), 2, ToWx(rows[i].texts[2]));
            m_list->SetItemPtrData(long(i), wxUIntPtr(rows[i].account));
            m_accounts.push_back(rows[i].account);
            if (rows[i].account == current)
                m_currentRow = int(i);
        }
    }
    if (m_currentRow >= 0) {
        m_list->Select(m_currentRow);
        m_list->EnsureVisible(m_currentRow);
    }
    m_filling = false;
}

// Losing the selection gives row -1 and leaves the current account alone, so the deselect event
// that precedes a new selection does not clear it.
void CBudgetResourcePage::OnSelectionChanged()
{
    const long row = GetSelectedRow();
    if (row >= 0 && size_t(row) < m_accounts.size())
        m_doc.SetCurrentBudgetAcct(m_accounts[size_t(row)]);
}
