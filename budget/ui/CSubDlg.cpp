/*
 * Reads the current budget account into small forms and turns what the user enters into document
 * commands. RefreshForm fills the controls, with m_filling set where a handler could otherwise
 * commit text the code itself puts there. Input runs the other way: a handler fetches the account
 * again, checks its type and calls a DoCmd method, and OnHint brings the controls up to date when
 * a matching hint arrives. The component form also remembers a component, so that the selection
 * survives a refill of its list.
 */
#include "budget/ui/CSubDlg.h"

#include "app/FileDialogs.h"
#include "budget/BudgetAccountForms.h"
#include "budget/CBudgetAcct.h"
#include "budget/CBudgetComponent.h"
#include "budget/CBudgetComponentList.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetPcntAcct.h"
#include "budget/CBudgetQtyRateComponent.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CBudgetSumAcct.h"
#include "budget/CBudgetTextComponent.h"
#include "budget/ui/CAcctStatic.h"
#include "budget/ui/CAddComponentDlg.h"
#include "budget/ui/CBudgetAccountsPage.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Compares the type code before the cast and gives null for no account or one of another kind, so
// callers need a single null test. The code passed must be the one that belongs to T, as the
// template cannot check the pairing.
template <class T> T* As(CBudgetAcct* account, BYTE type)
{
    return account && account->GetType() == type ? static_cast<T*>(account) : nullptr;
}

CString Trimmed(const wxString& text)
{
    CString s = FromWx(text);
    return s.Trim();
}

} // namespace

// ---- CSubDlg

CSubDlg::CSubDlg(CBudgetAccountsPage& page, CTaviDoc& doc, CWinAppEx& app)
    : wxPanel(&page, wxID_ANY), m_page(page), m_doc(doc), m_app(app)
{
}

CBudgetAcct* CSubDlg::GetCurrentAcct() const { return static_cast<CBudgetAcct*>(m_doc.GetCurrentBudgetAcct()); }

// The component is an index in the account's component list, and callers pass -1 where there is
// none to light. Without a row display on the page nothing happens.
void CSubDlg::Highlight(int component, int field)
{
    if (CAcctStatic* row = m_page.GetRowDisplay())
        row->SetAccount(GetCurrentAcct(), component, field);
}

// Each form's constructor calls this before it binds handlers, because the controls exist only
// once the rows are built. The panel takes over the sizer.
void CSubDlg::Build(std::vector<FORM_ROW> rows) { SetSizer(m_form.Build(this, std::move(rows))); }

// The commit is copied into the handler, so a lambda made in a constructor may be passed. An id
// without a control binds nothing.
void CSubDlg::OnLeave(int id, std::function<void()> commit)
{
    if (wxWindow* control = m_form.FindControl(id))
        control->Bind(wxEVT_KILL_FOCUS, [this, commit](wxFocusEvent& e) {
            // The control needs the focus event for its own work, so it is passed on before any
            // commit.
            e.Skip();
            // A refill can disable or hide the control that has the focus and so make it lose the
            // focus. A commit at that moment would read a half-filled form.
            if (!m_filling)
                commit();
        });
}

wxTextCtrl* CSubDlg::Edit(int id) const { return m_form.Find<wxTextCtrl>(id); }

// Depends on the creation order, in which a control's label is its next sibling. If another kind
// of window follows, or none, the cast gives null and callers skip the label.
wxWindow* CSubDlg::LabelOf(int id) const
{
    wxWindow* control = m_form.FindControl(id);
    return control ? dynamic_cast<wxStaticText*>(control->GetNextSibling()) : nullptr;
}

void CSubDlg::EnableWithLabel(int id, bool on)
{
    if (wxWindow* control = m_form.FindControl(id))
        control->Enable(on);
    if (wxWindow* label = LabelOf(id))
        label->Enable(on);
}

// wxTextEntry is the base that wxTextCtrl and wxComboBox share, so one routine serves both. With
// "Crew" stored, blanks put "Crew" back, " Crew " trims to the same name and applies nothing, and
// "Cast" goes to apply. ChangeValue is used because it sends no text event.
void CSubDlg::CommitName(wxWindow* control, const CString& stored, const std::function<void(const CString&)>& apply)
{
    auto* entry = dynamic_cast<wxTextEntry*>(control);
    if (!entry)
        return;
    const CString text = Trimmed(entry->GetValue());
    if (text.IsEmpty())
        entry->ChangeValue(ToWx(stored));
    else if (text != stored)
        apply(text);
}

// ---- CLeafAcctSubDlg

CLeafAcctSubDlg::CLeafAcctSubDlg(CBudgetAccountsPage& page, CTaviDoc& doc, CWinAppEx& app) : CSubDlg(page, doc, app)
{
    // The buttons that act on the selected component.
    auto onSelected = [this](std::function<void(CBudgetLeafAcct*, CBudgetComponent*)> act) {
        // The selection is looked up when the button is pressed, not when the form is built.
        // Leaf() cannot be null inside the action, since GetSelected returns a component only if
        // there is a leaf account.
        return [this, act] {
            if (CBudgetComponent* c = GetSelected())
                act(Leaf(), c);
        };
    };
    // The list with its buttons beside it, the two names below.
    Build({{.id = IDC_LIST, .kind = FK_LIST, .label = "Account Components:", .flags = FF_LABEL_ABOVE, .width = 260,
            .height = 64},
           {.id = IDC_INSERT, .kind = FK_BUTTON, .label = "Insert...", .flags = FF_SAME_ROW, .action = [this] { Insert(); }},
           {.id = IDC_DELETE, .kind = FK_BUTTON, .label = "Delete", .flags = FF_SAME_ROW,
            .action = onSelected([this](CBudgetLeafAcct* a, CBudgetComponent* c) { m_doc.DoCmdDeleteComponent(a, c); })},
           {.id = IDC_UP, .kind = FK_BUTTON, .label = "Move Up", .flags = FF_SAME_ROW,
            .action = onSelected([this](CBudgetLeafAcct* a, CBudgetComponent* c) { m_doc.DoCmdMoveComponent(a, c, true); })},
           {.id = IDC_DOWN, .kind = FK_BUTTON, .label = "Move Dn", .flags = FF_SAME_ROW,
            .action = onSelected([this](CBudgetLeafAcct* a, CBudgetComponent* c) { m_doc.DoCmdMoveComponent(a, c, false); })},
           {.id = IDC_NAME, .kind = FK_EDIT, .label = "Component Name:", .flags = FF_FIXED, .width = 150},
           {.id = IDC_FIELD, .kind = FK_EDIT, .label = "Field Name:", .flags = FF_SAME_ROW | FF_FIXED, .width = 150}});
    // A pick by the user is remembered as a component, not as a position, so that it can be found
    // again after components have moved.
    m_form.Find<wxListBox>(IDC_LIST)->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        m_remembered = GetSelected();
        ShowFields();
    });
    OnLeave(IDC_NAME, [this] { CommitName(); });
    OnLeave(IDC_FIELD, [this] { CommitField(); });
}

CBudgetLeafAcct* CLeafAcctSubDlg::Leaf() const { return As<CBudgetLeafAcct>(GetCurrentAcct(), CBudgetAcct::TYPE_LEAF); }

// The list position doubles as the component's index, which holds because FillList appends one
// entry for each component in their order. No selection is -1 and gives null, as does a current
// account of another kind.
CBudgetComponent* CLeafAcctSubDlg::GetSelected() const
{
    CBudgetLeafAcct* leaf = Leaf();
    const int index = m_form.Find<wxListBox>(IDC_LIST)->GetSelection();
    return leaf && index >= 0 ? leaf->Components().GetAt(index) : nullptr;
}

// The list comes first, as ShowFields reads the selection that FillList sets.
void CLeafAcctSubDlg::RefreshForm()
{
    FillList();
    ShowFields();
}

void CLeafAcctSubDlg::FillList()
{
    auto* list = m_form.Find<wxListBox>(IDC_LIST);
    // Clearing drops the selection too; it is restored below from m_remembered.
    list->Clear();
    CBudgetLeafAcct* leaf = Leaf();
    if (!leaf) {
        m_remembered = nullptr;
        return;
    }
    const CBudgetComponentList& components = leaf->Components();
    for (CBudgetComponent* c = components.GetFirst(); c; c = components.GetNext(c))
        list->Append(ToWx(c->GetTypeName(false)));
    // The remembered component may belong to another account or be gone: the first then.
    int index = m_remembered ? components.IndexOf(m_remembered) : -1;
    // With three components and a remembered one that is not among them, index goes from -1 to 0.
    // With no components it stays -1, nothing is selected and m_remembered becomes null.
    if (index < 0 && components.GetCount() > 0)
        index = 0;
    if (index >= 0)
        list->SetSelection(index);
    m_remembered = index >= 0 ? components.GetAt(index) : nullptr;
}

// Brings the buttons, both edits and the page's row into line with the selected component. It
// leaves the list's entries and selection alone, so the selection handler can call it directly.
void CLeafAcctSubDlg::ShowFields()
{
    m_filling = true;
    CBudgetLeafAcct* leaf = Leaf();
    CBudgetComponent* selected = GetSelected();
    // GetLeafFields decides the texts and the enabled states in one place. It is also called with
    // a null leaf or component, so this form needs no separate branch for "nothing selected".
    const budgetwin::LEAF_FIELDS f = budgetwin::GetLeafFields(leaf, selected);
    m_form.FindControl(IDC_INSERT)->Enable(leaf != nullptr);
    m_form.FindControl(IDC_DELETE)->Enable(f.deleteEnabled);
    m_form.FindControl(IDC_UP)->Enable(f.upEnabled);
    m_form.FindControl(IDC_DOWN)->Enable(f.downEnabled);
    m_form.Find<wxListBox>(IDC_LIST)->Enable(leaf != nullptr);
    Edit(IDC_NAME)->ChangeValue(ToWx(f.name));
    EnableWithLabel(IDC_NAME, f.nameEnabled);
    Edit(IDC_FIELD)->ChangeValue(ToWx(f.field));
    EnableWithLabel(IDC_FIELD, f.fieldEnabled);
    // The second edit means something different for each kind of component, as the switch in
    // CommitField shows, so its label changes with the selection.
    if (wxWindow* label = LabelOf(IDC_FIELD))
        label->SetLabel(ToWx(f.fieldLabel));
    // A selected component implies a leaf account, so leaf is not dereferenced when it is null.
    Highlight(selected ? leaf->Components().IndexOf(selected) : -1, -1);
    m_filling = false;
}

// The dialog is given the selected component's type, or 0 with none selected, and the command gets
// the selected component along with the new kind. The list is not touched here: OnHint refills it
// on the insertion hint.
void CLeafAcctSubDlg::Insert()
{
    CBudgetLeafAcct* leaf = Leaf();
    if (!leaf)
        return;
    CBudgetComponent* selected = GetSelected();
    CAddComponentDlg dlg(this, m_app, selected ? selected->GetType() : 0);
    if (dlg.ShowModal() == wxID_OK)
        m_doc.DoCmdAddComponent(leaf, selected, BYTE(dlg.GetKind()));
}

// Hides the shared helper of the same name and differs from it: empty or unchanged text is passed
// on to the document's command as well. A disabled edit commits nothing, since its text is then
// only for show.
void CLeafAcctSubDlg::CommitName()
{
    CBudgetLeafAcct* leaf = Leaf();
    CBudgetComponent* c = GetSelected();
    if (leaf && c && Edit(IDC_NAME)->IsEnabled())
        m_doc.DoCmdSetComponentName(leaf, c, Trimmed(Edit(IDC_NAME)->GetValue()));
}

void CLeafAcctSubDlg::CommitField()
{
    CBudgetLeafAcct* leaf = Leaf();
    CBudgetComponent* c = GetSelected();
    if (!leaf || !c || !Edit(IDC_FIELD)->IsEnabled())
        return;
    const CString text = Trimmed(Edit(IDC_FIELD)->GetValue());
    // An empty field is not stored; ShowFields puts the current text back.
    if (text.IsEmpty()) {
        ShowFields();
        return;
    }
    // One edit serves three kinds of component, so the type picks the command. Text typed for a
    // quantity and rate component becomes its units, for example, while for a flat one it becomes
    // the field name. Other kinds change nothing.
    switch (c->GetType()) {
    case CBudgetComponent::TYPE_TEXT: m_doc.DoCmdSetTextComponentField(leaf, c, text); break;
    case CBudgetComponent::TYPE_FLAT: m_doc.DoCmdSetFlatComponentField(leaf, c, text); break;
    case CBudgetComponent::TYPE_QTYRATE: m_doc.DoCmdSetQtyRateComponentUnits(leaf, c, text); break;
    default: break;
    }
}

// For these codes the hint's object is the component concerned. Remembering it before the refill
// makes FillList select it, so a moved component stays selected at its new place. If it is no
// longer in the list, the first one is selected instead. Other hints return early and leave the
// selection and any half-typed text alone.
void CLeafAcctSubDlg::OnHint(LPARAM hint, void* object)
{
    switch (hint) {
    case HINT_COMPONENT_INSERTED:
    case HINT_COMPONENT_REMOVED:
    case HINT_COMPONENT_MOVED:
    case HINT_COMPONENT_NAME:
    case HINT_TEXT_COMPONENT_FIELD:
    case HINT_FLAT_COMPONENT_FIELD:
    case HINT_QTY_RATE_COMPONENT_UNITS:
        m_remembered = static_cast<CBudgetComponent*>(object);
        FillList();
        break;
    default: return;
    }
    ShowFields();
}

// ---- CParentAcctSubDlg

CParentAcctSubDlg::CParentAcctSubDlg(CBudgetAccountsPage& page, CTaviDoc& doc, CWinAppEx& app) : CSubDlg(page, doc, app)
{
    Build({{.id = IDC_LOAD, .kind = FK_BUTTON, .label = "Load Table...", .action = [this] { LoadTable(); }},
           {.id = IDC_SAVE, .kind = FK_BUTTON, .label = "Save Table...", .flags = FF_SAME_ROW,
            .action = [this] { SaveTable(); }}});
}

// Loading needs a top-level parent account, and saving needs children to write as well. The child
// count is read only after the parent test has passed, so a null account is never dereferenced.
void CParentAcctSubDlg::RefreshForm()
{
    CBudgetAcct* a = GetCurrentAcct();
    const bool parent = a && a->GetType() == CBudgetAcct::TYPE_PARENT && a->IsTopLevel();
    m_form.FindControl(IDC_LOAD)->Enable(parent);
    m_form.FindControl(IDC_SAVE)->Enable(parent && a->GetChildCount(true) > 0);
}

void CParentAcctSubDlg::SaveTable()
{
    auto* table = As<CBudgetParentAcct>(GetCurrentAcct(), CBudgetAcct::TYPE_PARENT);
    if (!table || table->GetChildCount(true) == 0)
        return;
    m_page.SaveTableThroughDialog(*table);
}

// The chosen file's table replaces the current account. If the dialog is cancelled, or the load
// returns null, the page's selection stays as it was.
void CParentAcctSubDlg::LoadTable()
{
    CBudgetAcct* account = GetCurrentAcct();
    if (!account || !account->IsTopLevel())
        return;
    FILE_DIALOG_REQUEST request;
    request.title = "Load Table";
    request.filters = {"Budget Table Files (*.btb)|*.btb"};
    const FILE_DIALOG_ANSWER answer = RunFileDialog(request);
    if (!answer.ok)
        return;
    // The file's account takes the old one's place; it is the one the page then shows.
    if (CBudgetAcct* table = m_doc.LoadTable(account, answer.path))
        m_page.SelectAccount(table);
}

// ---- CPcntAcctSubDlg

CPcntAcctSubDlg::CPcntAcctSubDlg(CBudgetAccountsPage& page, CTaviDoc& doc, CWinAppEx& app) : CSubDlg(page, doc, app)
{
    Build({{.id = IDC_PERCENT, .kind = FK_EDIT, .flags = FF_FIXED, .width = 60},
           {.id = IDC_REFERENCE, .kind = FK_COMBO, .label = "%  of", .flags = FF_SAME_ROW, .width = 150}});
    OnLeave(IDC_PERCENT, [this] { CommitPercent(); });
    OnLeave(IDC_REFERENCE, [this] { CommitReference(); });
    // A pick from the list commits at once, without waiting for the focus to leave. When it leaves
    // later, CommitName finds the text equal to the stored name and sends no second command.
    m_form.Find<wxComboBox>(IDC_REFERENCE)->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        if (!m_filling)
            CommitReference();
    });
}

// An account of another kind leaves both boxes empty and disabled.
void CPcntAcctSubDlg::RefreshForm()
{
    m_filling = true;
    auto* account = As<CBudgetPcntAcct>(GetCurrentAcct(), CBudgetAcct::TYPE_PCNT);
    Edit(IDC_PERCENT)->ChangeValue(account ? ToWx(budgetwin::FormatPercent(account->m_percent)) : wxString());
    Edit(IDC_PERCENT)->Enable(account != nullptr);
    auto* reference = m_form.Find<wxComboBox>(IDC_REFERENCE);
    reference->Clear();
    for (const CString& name : budgetwin::GetReferenceChoices(account))
        reference->Append(ToWx(name));
    // Set after the list is rebuilt, because Clear empties a combo box's text as well as its
    // entries. The stored name is shown even when it is not among the choices.
    reference->ChangeValue(account ? ToWx(account->m_baseName) : wxString());
    reference->Enable(account != nullptr);
    m_filling = false;
}

void CPcntAcctSubDlg::CommitPercent()
{
    auto* account = As<CBudgetPcntAcct>(GetCurrentAcct(), CBudgetAcct::TYPE_PCNT);
    if (!account)
        return;
    const CString text = FromWx(Edit(IDC_PERCENT)->GetValue());
    // The shown text read back would not always give the stored double again.
    if (text == budgetwin::FormatPercent(account->m_percent))
        return;
    // If the command reports failure, the refill puts the stored percent back in place of the
    // typed text.
    if (!m_doc.DoCmdSetPcntAcctPercent(account, budgetwin::ParsePercent(text)))
        RefreshForm();
}

// The reference is held as a name, not as a pointer to an account, so typed text can be stored
// just like a pick from the list.
void CPcntAcctSubDlg::CommitReference()
{
    auto* account = As<CBudgetPcntAcct>(GetCurrentAcct(), CBudgetAcct::TYPE_PCNT);
    if (!account)
        return;
    CommitName(m_form.FindControl(IDC_REFERENCE), account->m_baseName,
               [&](const CString& name) { m_doc.DoCmdSetPcntAcctBase(account, name); });
}

// Only the two percent-account hints matter here. Besides the form, the page's item and its
// account row are renewed, with no component or field lit.
void CPcntAcctSubDlg::OnHint(LPARAM hint, void* object)
{
    if (hint != HINT_PERCENT_ACCOUNT_PERCENT && hint != HINT_PERCENT_ACCOUNT_BASE)
        return;
    RefreshForm();
    m_page.RenewAccountItem();
    Highlight(-1, -1);
}

// ---- CResourceAcctSubDlg

CResourceAcctSubDlg::CResourceAcctSubDlg(CBudgetAccountsPage& page, CTaviDoc& doc, CWinAppEx& app)
    : CSubDlg(page, doc, app)
{
    Build({{.id = IDC_CATEGORY, .kind = FK_COMBO, .label = "Resource Category:", .width = 150},
           {.id = IDC_SUBTYPE, .kind = FK_CHOICE, .label = "Subtype:", .width = 150},
           {.id = IDC_HOLIDAYS, .kind = FK_CHECK, .label = "Paid holidays"},
           {.id = IDC_NO_COST, .kind = FK_CHECK, .label = "Exclude no-cost resources"},
           {.id = IDC_ASSOC, .kind = FK_EDIT, .label = "Associated Cost:", .width = 150}});
    OnLeave(IDC_CATEGORY, [this] { CommitCategory(); });
    m_form.Find<wxComboBox>(IDC_CATEGORY)->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        if (!m_filling)
            CommitCategory();
    });
    // Category and subtype share one command. Here the name is null and the new subtype is given,
    // while CommitCategory gives a name and keeps the subtype. Picking the subtype already stored
    // sends nothing.
    m_form.Find<wxChoice>(IDC_SUBTYPE)->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        auto* account = As<CBudgetResourceAcct>(GetCurrentAcct(), CBudgetAcct::TYPE_RESOURCE);
        if (account && !m_filling && e.GetSelection() >= 0 && e.GetSelection() != account->m_subtype)
            m_doc.DoCmdSetResourceAcctCategory(account, nullptr, e.GetSelection());
    });
    // The two check boxes need no m_filling test, because SetValue on a wxCheckBox sends no event.
    m_form.Find<wxCheckBox>(IDC_HOLIDAYS)->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
        if (auto* account = As<CBudgetResourceAcct>(GetCurrentAcct(), CBudgetAcct::TYPE_RESOURCE))
            m_doc.DoCmdSetResourceAcctPaidHolidays(account, e.IsChecked());
    });
    m_form.Find<wxCheckBox>(IDC_NO_COST)->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
        if (auto* account = As<CBudgetResourceAcct>(GetCurrentAcct(), CBudgetAcct::TYPE_RESOURCE))
            m_doc.DoCmdSetResourceAcctExcludeNoCost(account, e.IsChecked());
    });
    OnLeave(IDC_ASSOC, [this] { CommitAssoc(); });
}

// The choices depend on the account's category, with index -1 standing for no account. RefreshForm
// calls this while m_filling is set.
void CResourceAcctSubDlg::FillSubtypes()
{
    auto* account = As<CBudgetResourceAcct>(GetCurrentAcct(), CBudgetAcct::TYPE_RESOURCE);
    auto* subtype = m_form.Find<wxChoice>(IDC_SUBTYPE);
    subtype->Clear();
    const std::vector<CString> names = budgetwin::GetSubtypeNames(account ? account->GetCategoryIndex() : -1);
    for (const CString& name : names)
        subtype->Append(ToWx(name));
    // A stored subtype outside the list leaves the choice without a selection. With three names, 0
    // to 2 can be selected, while 3 or -1 cannot.
    if (account && account->m_subtype >= 0 && account->m_subtype < int(names.size()))
        subtype->SetSelection(account->m_subtype);
    // A category without subtypes leaves the box empty, so it is disabled together with its label.
    EnableWithLabel(IDC_SUBTYPE, !names.empty());
}

void CResourceAcctSubDlg::RefreshForm()
{
    m_filling = true;
    auto* account = As<CBudgetResourceAcct>(GetCurrentAcct(), CBudgetAcct::TYPE_RESOURCE);
    auto* category = m_form.Find<wxComboBox>(IDC_CATEGORY);
    category->Clear();
    const CStringArray& names = m_doc.GetCategoryNames();
    // Empty names are skipped, so a position in the combo may differ from the category's index.
    // This is why the category is committed by its text and not by its position.
    for (int i = 0; i < names.GetSize(); i++)
        if (!names[i].IsEmpty())
            category->Append(ToWx(names[i]));
    category->ChangeValue(account ? ToWx(account->GetCategoryName()) : wxString());
    EnableWithLabel(IDC_CATEGORY, account != nullptr);
    FillSubtypes();
    m_form.Find<wxCheckBox>(IDC_HOLIDAYS)->SetValue(account && account->m_paidHolidays);
    m_form.Find<wxCheckBox>(IDC_NO_COST)->SetValue(account && account->m_excludeNoCost);
    m_form.FindControl(IDC_HOLIDAYS)->Enable(account != nullptr);
    m_form.FindControl(IDC_NO_COST)->Enable(account != nullptr);
    // The associated cost applies only to accounts that have one. For others the edit and its
    // label are hidden, not just disabled, and Layout then arranges the panel again for what is
    // visible.
    const bool assoc = account && account->m_assocCost;
    Edit(IDC_ASSOC)->ChangeValue(assoc ? ToWx(account->GetAssocCostName()) : wxString());
    Edit(IDC_ASSOC)->Show(assoc);
    if (wxWindow* label = LabelOf(IDC_ASSOC))
        label->Show(assoc);
    EnableWithLabel(IDC_ASSOC, assoc);
    Layout();
    m_filling = false;
}

// The current subtype goes along with the new name, since the command takes both.
void CResourceAcctSubDlg::CommitCategory()
{
    auto* account = As<CBudgetResourceAcct>(GetCurrentAcct(), CBudgetAcct::TYPE_RESOURCE);
    if (!account)
        return;
    CommitName(m_form.FindControl(IDC_CATEGORY), account->GetCategoryName(), [&](const CString& name) {
        m_doc.DoCmdSetResourceAcctCategory(account, name, account->m_subtype);
    });
}

// Without an associated cost the edit is hidden and empty, so there is nothing to commit.
void CResourceAcctSubDlg::CommitAssoc()
{
    auto* account = As<CBudgetResourceAcct>(GetCurrentAcct(), CBudgetAcct::TYPE_RESOURCE);
    if (!account || !account->m_assocCost)
        return;
    CommitName(Edit(IDC_ASSOC), account->GetAssocCostName(),
               [&](const CString& name) { m_doc.DoCmdSetResourceAcctAssocCost(account, name); });
}

// A change of category or subtype also renews the page's item and account row; for the other hints
// handled here, refilling the form is enough.
void CResourceAcctSubDlg::OnHint(LPARAM hint, void* object)
{
    switch (hint) {
    case HINT_ACCOUNT_DESCRIPTION:
    case HINT_PAID_HOLIDAYS:
    case HINT_EXCLUDE_NO_COST: RefreshForm(); break;
    case HINT_RESOURCE_ACCOUNT_SUBTYPE:
    case HINT_RESOURCE_ACCOUNT_CATEGORY:
        RefreshForm();
        m_page.RenewAccountItem();
        Highlight(-1, -1);
        break;
    default: break;
    }
}

// ---- CSumAcctSubDlg

CSumAcctSubDlg::CSumAcctSubDlg(CBudgetAccountsPage& page, CTaviDoc& doc, CWinAppEx& app) : CSubDlg(page, doc, app)
{
    // The radio row names only its first id, yet the second button is looked up as IDC_RUNNING,
    // the next value in the enum. Keep the two ids adjacent and in the order of the choices.
    Build({{.id = IDC_SUBTOTAL, .kind = FK_RADIO, .group = " Style ", .choices = {"Subtotal", "Running Total"}},
           {.id = IDC_RANGE, .kind = FK_STATIC, .label = "Sum Range:  ", .width = 200}});
    for (int id : {IDC_SUBTOTAL, IDC_RUNNING})
        FindWindow(id)->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) {
            auto* account = As<CBudgetSumAcct>(GetCurrentAcct(), CBudgetAcct::TYPE_SUM);
            // Both buttons share this handler, and only the one that is now on sends a command, so
            // one change of style does not set the mode twice.
            if (account && !m_filling && static_cast<wxRadioButton*>(FindWindow(id))->GetValue())
                m_doc.DoCmdSetSumAcctMode(account, id == IDC_SUBTOTAL ? CBudgetSumAcct::MODE_SUBTOTAL
                                                                      : CBudgetSumAcct::MODE_RUNNING);
        });
}

// The mode decides which button is on; without a sum account neither is, and both are disabled.
// The range line is worked out again on each refresh, also for a null account.
void CSumAcctSubDlg::RefreshForm()
{
    m_filling = true;
    auto* account = As<CBudgetSumAcct>(GetCurrentAcct(), CBudgetAcct::TYPE_SUM);
    auto* subtotal = static_cast<wxRadioButton*>(FindWindow(IDC_SUBTOTAL));
    auto* running = static_cast<wxRadioButton*>(FindWindow(IDC_RUNNING));
    subtotal->SetValue(account && account->m_mode == CBudgetSumAcct::MODE_SUBTOTAL);
    running->SetValue(account && account->m_mode == CBudgetSumAcct::MODE_RUNNING);
    subtotal->Enable(account != nullptr);
    running->Enable(account != nullptr);
    static_cast<wxStaticText*>(FindWindow(IDC_RANGE))->SetLabel(ToWx(budgetwin::GetSumRangeLine(account)));
    m_filling = false;
}

// The buttons follow the stored mode when the hint arrives, not the click itself, and the page's
// item is renewed with them.
void CSumAcctSubDlg::OnHint(LPARAM hint, void* object)
{
    if (hint != HINT_SUM_ACCOUNT_MODE)
        return;
    RefreshForm();
    m_page.RenewAccountItem();
}
