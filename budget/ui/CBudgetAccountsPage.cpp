/*
 * Lets the user browse and edit a budget's chart of accounts, with a tree, buttons and fields
 * above a form that depends on the account's kind. The document holds the current account, and
 * ShowAccount sets it and refills the controls from it. Edits are sent to the document as commands
 * by buttons or when a field loses the focus, and a refused one puts the old value back. Changes
 * return through OnDocumentHint, which renews the tree and the fields concerned. The controls
 * exist only after OnCreatePage, which RefreshPage checks before touching them.
 */
#include "budget/ui/CBudgetAccountsPage.h"

#include "budget/BudgetWindowText.h"
#include "budget/CBudget.h"
#include "budget/CBudgetAcct.h"
#include "budget/CBudgetParentAcct.h"
#include "app/FileDialogs.h"
#include "budget/ui/CAcctFringesDlg.h"
#include "budget/ui/CAcctStatic.h"
#include "budget/ui/CBudgetTreeCtrl.h"
#include "budget/ui/CInsertAcctDlg.h"
#include "budget/ui/CSubDlg.h"
#include "common/Diagnostics.h"
#include "platform/base/Exceptions.h"
#include "platform/base/AfxMessageBox.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/ui/WxStrings.h"
#include "production/CUnit.h"
#include "resources/CommandIds.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace {
// DIPs kept below the tree for the forms of the account kinds.
const int kSubAreaHeight = 130;
} // namespace

CBudgetAccountsPage::CBudgetAccountsPage(CTaviDoc& doc) : CBudgetPage("Edit Accounts", 82, doc) {}

// The page has no selection of its own: the result can change after any command or hint, and is
// null when no account is current.
CBudgetAcct* CBudgetAccountsPage::Current() const { return static_cast<CBudgetAcct*>(m_doc.GetCurrentBudgetAcct()); }

void CBudgetAccountsPage::OnCreatePage()
{
    const int gap = FromDIP(6);
    wxBoxSizer* side = MakeTreeFrame({{ID_FILE_PRINT_PREVIEW, "Print/Preview Budget"},
                                      {ID_FILE_SAVE, "Save Chart of Accounts"},
                                      {ID_FILE_OPEN, "Load Chart of Accounts"}},
                                     IDC_TREE, IDC_ROW);
    // Each call appends to the side column, so the order of the calls is the order on the screen.
    // Apart from "Add Top Acct...", the labels given here are replaced by FillButtons.
    auto button = [&](int id, const char* text) {
        auto* b = new wxButton(this, id, text, wxDefaultPosition, wxSize(FromDIP(190), -1));
        side->Add(b, 0, wxEXPAND | wxBOTTOM, FromDIP(3));
        return b;
    };
    m_moveUp = button(IDC_MOVE_UP, "Move Up...");
    m_moveDown = button(IDC_MOVE_DOWN, "Move Dn...");
    side->AddSpacer(gap);
    m_addTop = button(IDC_ADD_TOP, "Add Top Acct...");
    m_addChild = button(IDC_ADD_CHILD, "Add Child Acct...");
    m_delete = button(IDC_DELETE, "Delete Acct");
    side->AddSpacer(gap);
    m_fringes = button(IDC_FRINGES, "&Fringes...");
    side->AddSpacer(gap);

    auto* numbers = new wxBoxSizer(wxHORIZONTAL);
    numbers->Add(new wxStaticText(this, wxID_ANY, "Acct Number:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
    m_number1 = new wxTextCtrl(this, IDC_NUMBER1, "", wxDefaultPosition, wxSize(FromDIP(36), -1));
    m_number2 = new wxTextCtrl(this, IDC_NUMBER2, "", wxDefaultPosition, wxSize(FromDIP(36), -1));
    m_number1->SetMaxLength(2);
    m_number2->SetMaxLength(2);
    numbers->Add(m_number1, 0, wxRIGHT, FromDIP(2));
    numbers->Add(m_number2);
    side->Add(numbers, 0, wxBOTTOM, FromDIP(4));
    side->Add(new wxStaticText(this, wxID_ANY, "Acct Description:"));
    m_description = new wxTextCtrl(this, IDC_DESCRIPTION, "", wxDefaultPosition, wxSize(FromDIP(190), -1));
    side->Add(m_description, 0, wxEXPAND | wxBOTTOM, FromDIP(4));
    m_exclude = new wxCheckBox(this, IDC_EXCLUDE, "Exclude Account");
    side->Add(m_exclude, 0, wxBOTTOM, FromDIP(4));
    m_type = new wxStaticText(this, IDC_TYPE, "", wxDefaultPosition, wxSize(FromDIP(190), -1));
    side->Add(m_type, 0, wxEXPAND);
    // The form of the current account's kind stands below the tree and the fields; its
    // room is kept from the start so that the window does not jump when one is made.
    m_subArea = m_below;
    m_subArea->SetMinSize(wxSize(-1, FromDIP(kSubAreaHeight)));

    // Filling the tree changes its selection too. Those events are ignored, since the code that
    // fills the tree chooses the account to show.
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& e) {
        if (!m_tree->IsFilling())
            ShowAccount(m_tree->GetItemAccount(e.GetItem()));
    });
    // Delete acts only when the tree's selection is also the document's current account, so a
    // selection not yet taken over cannot remove another account. The key is not passed on, even
    // when nothing is deleted.
    m_tree->Bind(wxEVT_TREE_KEY_DOWN, [this](wxTreeEvent& e) {
        if (e.GetKeyCode() == WXK_DELETE) {
            if (CBudgetAcct* a = Current(); a && a == m_tree->GetSelectedAccount())
                m_doc.DoCmdDeleteAcct(a);
            return;
        }
        e.Skip();
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_doc.DoCmdMoveAcct(Current(), true); }, IDC_MOVE_UP);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_doc.DoCmdMoveAcct(Current(), false); }, IDC_MOVE_DOWN);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddChild(); }, IDC_ADD_CHILD);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (CBudgetAcct* a = Current(); a && a == m_tree->GetSelectedAccount())
            m_doc.DoCmdDeleteAcct(a);
    }, IDC_DELETE);
    // The box has already changed when this runs, so a refused command must set it back to the
    // account's real state.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
        if (!m_doc.DoCmdSetAcctExcluded(Current(), e.IsChecked()) && Current())
            m_exclude->SetValue(Current()->IsExcluded());
    }, IDC_EXCLUDE);
    // Both number fields highlight column 0 of the row while they have the focus and commit when
    // they lose it. The focus events are skipped so that the native control still handles them.
    for (wxTextCtrl* field : {m_number1, m_number2}) {
        field->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
            m_row->SetAccount(Current(), -1, 0);
            e.Skip();
        });
        field->Bind(wxEVT_KILL_FOCUS, [this, field](wxFocusEvent& e) {
            e.Skip();
            CommitNumber(field);
        });
    }
    m_description->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        // The description is shown in the account's stretch column, whose index depends on the
        // account and is therefore asked for each time.
        if (CBudgetAcct* a = Current())
            m_row->SetAccount(a, -1, a->GetStretchColumn());
        e.Skip();
    });
    m_description->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        CommitDescription();
    });
    // MakeTreeFrame made these buttons and no pointer to them is kept here. FindWindowByName falls
    // back to the label when no window has that name, so the texts must match those passed above.
    if (wxWindow* save = FindWindowByName("Save Chart of Accounts", this))
        save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SaveChart(); });
    if (wxWindow* load = FindWindowByName("Load Chart of Accounts", this))
        load->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { LoadChart(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddTop(); }, IDC_ADD_TOP);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        CBudgetAcct* a = Current();
        // Fringes are offered just for accounts directly below a top-level account; top-level
        // accounts themselves and deeper detail items are turned away.
        if (!a || a->IsTopLevel() || !a->GetParent() || !a->GetParent()->IsTopLevel())
            return;
        CAcctFringesDlg dlg(this, Sheet().GetApp(), m_doc, *a, a->GetFullNumber());
        dlg.ShowModal();
    }, IDC_FRINGES);
}

void CBudgetAccountsPage::RefreshPage()
{
    // A refresh may arrive before the page's controls have been created.
    if (!IsMade())
        return;
    m_tree->Fill(Budget());
    FillUnitPicker();
    // After the tree is filled, its selection decides the current account, so the document follows
    // the tree here and not the other way round.
    CBudgetAcct* selected = m_tree->GetSelectedAccount();
    m_doc.SetCurrentBudgetAcct(selected);
    ShowAccount(selected);
    UpdateUndoRedoButtons();
}

void CBudgetAccountsPage::OnWindowDeactivated() { m_row->Refresh(); }

void CBudgetAccountsPage::SelectAccount(CBudgetAcct* account)
{
    m_tree->Select(account);
    // Called directly, so that the fields follow even if selecting the item raises no change
    // event, as when it was selected already.
    ShowAccount(account);
}

void CBudgetAccountsPage::FillNumbers()
{
    const budgetwin::NUMBER_FIELDS f = budgetwin::GetNumberFields(Current());
    // ChangeValue raises no text event, unlike SetValue, so refilling does not look like typing.
    m_number1->ChangeValue(ToWx(f.first));
    m_number2->ChangeValue(ToWx(f.second));
    m_number1->Enable(f.firstEnabled);
    m_number2->Enable(f.secondEnabled);
}

void CBudgetAccountsPage::FillButtons()
{
    // Labels and enabled states come from one call, so that a button's wording and whether it
    // works are decided for the same account.
    const budgetwin::ACCOUNT_BUTTONS b = budgetwin::GetAccountButtons(Current());
    m_addTop->Enable(Budget() != nullptr);
    m_addChild->SetLabel(ToWx(b.addChild));
    m_addChild->Enable(b.addChildEnabled);
    m_delete->SetLabel(ToWx(b.remove));
    m_delete->Enable(b.removeEnabled);
    m_fringes->SetLabel(ToWx(b.fringes));
    m_fringes->Enable(b.fringesEnabled);
    m_moveUp->SetLabel(ToWx(b.moveUp));
    m_moveUp->Enable(b.moveUpEnabled);
    m_moveDown->SetLabel(ToWx(b.moveDown));
    m_moveDown->Enable(b.moveDownEnabled);
}

void CBudgetAccountsPage::ShowAccount(CBudgetAcct* account)
{
    // Disabling or refilling a field can take the focus from it, and its handler would then commit
    // text to the account being shown. The commit methods return while this flag is set.
    m_showing = true;
    // This must come first: FillNumbers and FillButtons read the current account from the
    // document, not from the parameter.
    m_doc.SetCurrentBudgetAcct(account);
    FillNumbers();
    m_type->SetLabel(ToWx(budgetwin::GetTypeLine(account)));
    m_description->ChangeValue(account ? ToWx(account->GetDescription()) : wxString());
    m_description->Enable(budgetwin::CanEditDescription(account));
    m_exclude->SetValue(account && account->IsExcluded());
    m_exclude->Enable(budgetwin::CanExclude(account));
    FillButtons();
    m_row->SetAccount(account);
    ShowSubDlg(account);
    m_showing = false;
}

void CBudgetAccountsPage::CommitNumber(wxTextCtrl* field)
{
    CBudgetAcct* account = Current();
    // Leaving a disabled field, or one being refilled by ShowAccount, is no edit.
    if (!account || !field->IsEnabled() || m_showing)
        return;
    const budgetwin::NUMBER_FIELDS f = budgetwin::GetNumberFields(account);
    const CString typed = FromWx(field->GetValue());
    // The typed text is compared with what the field was filled with, so that merely tabbing
    // through issues no command and leaves no undo step.
    if (typed == (field == m_number1 ? f.first : f.second))
        return;
    if (!m_doc.DoCmdSetAcctNumber(account, typed))
        FillNumbers();
}

void CBudgetAccountsPage::CommitDescription()
{
    CBudgetAcct* account = Current();
    if (!account || !m_description->IsEnabled() || m_showing)
        return;
    // As with the number, an unchanged text issues no command; a refused one is replaced by the
    // account's own description.
    if (FromWx(m_description->GetValue()) == account->GetDescription())
        return;
    if (!m_doc.DoCmdSetAcctDescription(account, FromWx(m_description->GetValue())))
        m_description->ChangeValue(ToWx(account->GetDescription()));
}

void CBudgetAccountsPage::OnAddTop()
{
    // A top-level account is inserted under the budget's root, which is passed as its parent.
    if (CBudget* budget = Budget())
        RunInsertDialog(true, *budget->GetRoot());
}

void CBudgetAccountsPage::RunInsertDialog(bool topLevel, CBudgetAcct& parent)
{
    CInsertAcctDlg dlg(this, Sheet().GetApp(), m_doc, topLevel, parent, Current());
    // OK may end without a new account, so the created pointer is tested before it is selected.
    if (dlg.ShowModal() == wxID_OK && dlg.GetCreated())
        SelectAccount(dlg.GetCreated());
    UpdateUndoRedoButtons();
}

void CBudgetAccountsPage::ShowSubDlg(CBudgetAcct* account)
{
    const budgetwin::SUB_FORM kind = budgetwin::GetSubForm(account);
    CSubDlg* wanted = nullptr;
    if (kind != budgetwin::SUB_NONE) {
        // A reference to the slot, so that assigning `made` stores the new form in m_subs. Each
        // kind's form is created on first use and then reused for later accounts of that kind.
        CSubDlg*& made = m_subs[kind];
        if (!made) {
            CWinAppEx& app = Sheet().GetApp();
            switch (kind) {
            case budgetwin::SUB_COMPONENTS: made = new CLeafAcctSubDlg(*this, m_doc, app); break;
            case budgetwin::SUB_PARENT: made = new CParentAcctSubDlg(*this, m_doc, app); break;
            case budgetwin::SUB_PERCENT: made = new CPcntAcctSubDlg(*this, m_doc, app); break;
            case budgetwin::SUB_RESOURCE: made = new CResourceAcctSubDlg(*this, m_doc, app); break;
            case budgetwin::SUB_SUM: made = new CSumAcctSubDlg(*this, m_doc, app); break;
            default: break;
            }
            // Hidden before it joins the sizer: hidden windows take no room in a sizer, so forms
            // made earlier can stay in it unseen.
            made->Hide();
            m_subArea->Add(made, 0, wxEXPAND);
        }
        wanted = made;
    }
    // When the next account is of the same kind the form stays visible, which avoids flicker, and
    // is just refilled below.
    if (m_shownSub && m_shownSub != wanted)
        m_shownSub->Hide();
    m_shownSub = wanted;
    if (wanted) {
        wanted->Show();
        // Needed even when the form was already shown, because it may have been filled for a
        // different account.
        wanted->RefreshForm();
    }
    Layout();
    // A form taller or wider than the room kept makes the window grow to hold it.
    const wxSize need = GetSizer()->CalcMin();
    const wxSize have = GetClientSize();
    if (need.x > have.x || need.y > have.y)
        if (wxWindow* top = wxGetTopLevelParent(this)) {
            // The window grows by the shortage alone and never shrinks. If 700 x 500 is needed and
            // 640 x 600 is there, it gains 60 in width and 0 in height. The second layout spreads
            // the new room.
            top->SetSize(top->GetSize() + wxSize(std::max(0, need.x - have.x), std::max(0, need.y - have.y)));
            Layout();
        }
}

void CBudgetAccountsPage::RenewAccountItem()
{
    // Replaces the text of a single item and leaves the tree as it is, so selection and expansion
    // are kept.
    if (CBudgetAcct* a = Current())
        if (const wxTreeItemId item = m_tree->FindItem(a); item.IsOk())
            m_tree->SetItemText(item, ToWx(budgetwin::TreeItemText(a)));
    m_row->Refresh();
}

void CBudgetAccountsPage::OnAddChild()
{
    CBudgetAcct* current = Current();
    // The target is where the child goes and may differ from the current account, for instance its
    // parent when a sibling is to be added.
    CBudgetAcct* target = budgetwin::GetAddChildTarget(current);
    if (!target || target->GetType() != CBudgetAcct::TYPE_PARENT)
        return;
    // Below a top-level account the dialog asks for the new account; below any other parent a
    // detail item is added at once.
    if (target->IsTopLevel()) {
        RunInsertDialog(false, *target);
        return;
    }
    // The current account is passed as the neighbour only when it is itself a child of the target;
    // otherwise null leaves the place to the command.
    m_doc.DoCmdAddDetailItem(target, current && current->GetParent() == target ? current : nullptr);
}

void CBudgetAccountsPage::OnDocumentHint(LPARAM hint, void* object)
{
    // Remembered before the controls are renewed, so that the end of this method can tell whether
    // the current account has changed meanwhile.
    CBudgetAcct* current = Current();
    switch (hint) {
    case HINT_ACCOUNT_INSERTED:
    case HINT_ACCOUNT_MOVED:
        // Inserting and moving change the tree's structure, so it is rebuilt and the document's
        // current account selected again. ShowAccount runs further down for both hints, whether or
        // not the account changed.
        m_tree->Fill(Budget());
        m_tree->Select(Current());
        break;
    case HINT_ACCOUNT_REMOVED:
        // The removed account may have been the current one, so the tree's new selection is shown
        // instead. ShowAccount renews all fields, which leaves nothing for the code after the
        // switch.
        m_tree->Fill(Budget());
        ShowAccount(m_tree->GetSelectedAccount());
        return;
    case HINT_ACCOUNT_NUMBER:
        // The item's text shows the number: the tree is built again around it.
        m_tree->Fill(Budget());
        // The accepted number may be formatted differently from what was typed, so the fields are
        // read back from the account.
        FillNumbers();
        m_tree->Select(current);
        break;
    case HINT_ACCOUNT_DESCRIPTION:
        m_tree->Fill(Budget());
        if (current)
            m_description->ChangeValue(ToWx(current->GetDescription()));
        m_tree->Select(current);
        // An associated cost's name is the account's description.
        if (m_shownSub && !budgetwin::CanEditDescription(current))
            m_shownSub->OnHint(hint, object);
        break;
    case HINT_ACCOUNT_EXCLUDED:
        m_tree->Fill(Budget());
        m_tree->Select(current);
        // Undo and redo arrive here as well, so the box is set from the account and not from the
        // last click.
        m_exclude->SetValue(current && current->IsExcluded());
        break;
    default:
        // Other hints leave the tree's contents alone: the item is reselected, the row repainted
        // and the hint passed to the visible form.
        m_tree->Select(current);
        m_row->Refresh();
        if (m_shownSub)
            m_shownSub->OnHint(hint, object);
        return;
    }
    // Undo may have made another account current.
    if (Current() != current || hint == HINT_ACCOUNT_INSERTED || hint == HINT_ACCOUNT_MOVED)
        ShowAccount(Current());
    // Keeps the edited field highlighted: column 0 after a number, the stretch column after a
    // description, none after other changes.
    const int field = hint == HINT_ACCOUNT_NUMBER ? 0
                      : hint == HINT_ACCOUNT_DESCRIPTION && Current() ? Current()->GetStretchColumn()
                                                                       : -1;
    // This follows ShowAccount, which sets the row without a highlight and would otherwise undo
    // the column chosen here.
    m_row->SetAccount(Current(), -1, field);
    FillButtons();
}

void CBudgetAccountsPage::SaveChart()
{
    CBudget* budget = Budget();
    if (!budget)
        return;
    // A name is made up only while no chart file is known; for a unit called "Main Unit" it is
    // "Untitled Main Unit".
    if (m_chartFile.IsEmpty())
        if (CUnit* unit = Sheet().GetBudgetUnit())
            m_chartFile = "Untitled " + unit->GetUnitName();
    SaveFile("Save Budget", "Budget Files (*.bgt)|*.bgt", m_chartFile,
             [&](const CString& path) { m_doc.SaveBudgetFile(path, *budget); });
}

void CBudgetAccountsPage::SaveTableThroughDialog(CBudgetParentAcct& table)
{
    // The table's description is offered as its name; the name chosen is not kept.
    CString name = table.GetDescription();
    SaveFile("Save Table", "Budget Table Files (*.btb)|*.btb", name,
             [&](const CString& path) { m_doc.SaveTableFile(path, table); });
}

void CBudgetAccountsPage::LoadChart()
{
    CBudget* budget = Budget();
    // A chart is loaded only into the active budget.
    if (!budget || !budget->IsActive())
        return;
    FILE_DIALOG_REQUEST request;
    request.title = "Load Budget";
    request.defaultName = m_chartFile;
    request.filters = {"Budget Files (*.bgt)|*.bgt"};
    const FILE_DIALOG_ANSWER answer = RunFileDialog(request);
    if (!answer.ok)
        return;
    // Cleared before loading, because the load may replace the accounts and the document must not
    // keep pointing at an old one. This happens after the file dialog, so cancelling keeps the
    // current account.
    m_doc.SetCurrentBudgetAcct(nullptr);
    // The path is remembered only when the load succeeds; it then serves as the default name for
    // the next load or save.
    if (m_doc.LoadBudget(budget, answer.path))
        m_chartFile = answer.path;
}
