/*
 * Adds an account of a chosen kind under a given parent. The model decides which kinds are offered
 * and which fields each one needs, and ApplyKind carries its answer to the controls whenever the
 * kind changes. On OK the model checks the number and description, Create runs the document
 * command for the kind, and the new account becomes the document's current one.
 */
#include "budget/ui/CInsertAcctDlg.h"

#include "budget/CBudget.h"
#include "budget/CBudgetAcct.h"
#include "budget/CBudgetFringeAcct.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetPcntAcct.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CBudgetSumAcct.h"
#include "budget/CBudgetUnitAcct.h"
#include "budget/ui/CCostcatDlg.h"
#include "document/CTaviDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/ui/WxStrings.h"
#include "production/CUnit.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Keeps the document's order, so a position here is also a position in the document's list.
std::vector<CString> CategoryNames(CTaviDoc& doc)
{
    std::vector<CString> names;
    const CStringArray& all = doc.GetCategoryNames();
    for (int i = 0; i < all.GetSize(); i++)
        names.push_back(all[i]);
    return names;
}

// Leaves out the unit that owns this budget, so positions differ from the document's: with units
// A, B and C and the budget of A, B is at 0 here but at 1 in the document.
std::vector<CString> OtherUnits(CTaviDoc& doc, const CBudget* budget)
{
    std::vector<CString> names;
    for (int i = 0; i < doc.GetUnitCount(); i++)
        if (CUnit* unit = doc.GetUnit(i); unit && unit->GetBudget() != budget)
            names.push_back(unit->GetUnitName());
    return names;
}

} // namespace

CInsertAcctDlg::CInsertAcctDlg(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc, bool topLevel,
                               CBudgetAcct& parentAcct, CBudgetAcct* current)
    : CMyDialog(parent, IDD, "Add Account", app), m_doc(doc),
      m_model(topLevel, &parentAcct, current, CategoryNames(doc), OtherUnits(doc, parentAcct.GetBudget()))
{
    // The list box shows the kinds in the model's order, because ApplyKind passes the selected row
    // straight to SelectKind.
    std::vector<CString> kinds;
    for (const budgetwin::CInsertAcctModel::KIND& k : m_model.GetKinds())
        kinds.push_back(k.text);
    BuildForm({{.id = IDC_KIND, .kind = FK_LIST, .label = "Acct Type:", .choices = kinds, .width = 220, .height = 110},
               {.id = IDC_NUMBER1, .kind = FK_EDIT, .label = "Acct Number:", .flags = FF_FIXED, .width = 40},
               {.id = IDC_NUMBER2, .kind = FK_EDIT, .flags = FF_SAME_ROW | FF_FIXED, .width = 40},
               {.id = IDC_DESCRIPTION, .kind = FK_EDIT, .label = "Acct Description:", .width = 220},
               // The longest of the labels the box takes, so that the column fits them all.
               {.id = IDC_CHOICE, .kind = FK_CHOICE, .label = "Resource Category:", .width = 220}},
              {{wxID_OK}, {wxID_CANCEL}, {wxID_HELP}});
    auto* number1 = m_form.Find<wxTextCtrl>(IDC_NUMBER1);
    auto* number2 = m_form.Find<wxTextCtrl>(IDC_NUMBER2);
    number1->SetMaxLength(2);
    number2->SetMaxLength(2);
    // One half of the number is given by the model and locked. At the top level that is the second
    // half and the user types the first; below it, the other way round. TransferDataFromWindow
    // picks the editable half by the same rule.
    wxTextCtrl* fixed = topLevel ? number2 : number1;
    fixed->ChangeValue(ToWx(m_model.GetFixedNumber()));
    fixed->SetEditable(false);
    (topLevel ? number1 : number2)->SetFocus();
    auto* list = m_form.Find<wxListBox>(IDC_KIND);
    list->SetSelection(0);
    list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ApplyKind(); });
    // Picking a unit also renews the description, since a unit account is created under the unit's
    // name.
    m_form.Find<wxChoice>(IDC_CHOICE)->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        m_model.Choose(e.GetSelection());
        if (m_model.GetKindType() == CBudgetAcct::TYPE_UNIT)
            m_form.Find<wxTextCtrl>(IDC_DESCRIPTION)->ChangeValue(ToWx(m_model.GetUnitName()));
    });
    // SetSelection raises no event, so the first kind is applied by hand.
    ApplyKind();
    OnInitDialog();
}

// Answers null when the next sibling is not a static text, as for a control without a label.
wxWindow* CInsertAcctDlg::LabelOf(int id) const
{
    // The builder makes a row's label just after its control.
    wxWindow* control = m_form.FindControl(id);
    wxWindow* label = control ? control->GetNextSibling() : nullptr;
    return dynamic_cast<wxStaticText*>(label);
}

// Selects the list's current kind in the model and fits the dialog to the form it answers. It also
// runs once from the constructor, so it may not rely on an earlier kind having been applied.
void CInsertAcctDlg::ApplyKind()
{
    const budgetwin::CInsertAcctModel::FORM f = m_model.SelectKind(m_form.Find<wxListBox>(IDC_KIND)->GetSelection());
    auto* choice = m_form.Find<wxChoice>(IDC_CHOICE);
    auto showWithLabel = [this](int id, bool on) {
        m_form.FindControl(id)->Show(on);
        m_form.FindControl(id)->Enable(on);
        if (wxWindow* label = LabelOf(id))
            label->Show(on);
    };
    // The choices belong to the kind, so the old ones are dropped first. A negative choiceSelected
    // leaves the box without a selection.
    choice->Clear();
    for (const CString& c : f.choices)
        choice->Append(ToWx(c));
    if (f.choiceSelected >= 0)
        choice->SetSelection(f.choiceSelected);
    showWithLabel(IDC_CHOICE, f.choiceShown);
    if (wxWindow* label = LabelOf(IDC_CHOICE))
        label->SetLabel(ToWx(f.choiceLabel));

    auto* description = m_form.Find<wxTextCtrl>(IDC_DESCRIPTION);
    showWithLabel(IDC_DESCRIPTION, f.descriptionShown);
    description->SetEditable(!f.descriptionReadOnly);
    // A read-only description takes the model's text, and an editable one is emptied only on
    // request. Otherwise what the user typed survives a change of kind.
    if (f.descriptionReadOnly)
        description->ChangeValue(ToWx(f.description));
    else if (f.clearDescription)
        description->ChangeValue(wxString());

    showWithLabel(IDC_NUMBER1, f.numberShown);
    // The second half shares the first one's row and has no label of its own, so it is switched
    // directly.
    m_form.FindControl(IDC_NUMBER2)->Show(f.numberShown);
    m_form.FindControl(IDC_NUMBER2)->Enable(f.numberShown);
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(f.okEnabled);
    // The rows shown differ by kind: the dialog takes the size they need.
    if (wxSizer* sizer = GetSizer())
        sizer->SetSizeHints(this);
    Layout();
}

// Returning false at any step keeps the dialog open with its entries, and the current account
// changes only once an account exists.
bool CInsertAcctDlg::TransferDataFromWindow()
{
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    const int editable = m_model.IsTopLevel() ? IDC_NUMBER1 : IDC_NUMBER2;
    const CString typedNumber = FromWx(m_form.Find<wxTextCtrl>(editable)->GetValue());
    CString description = FromWx(m_form.Find<wxTextCtrl>(IDC_DESCRIPTION)->GetValue());
    CString number;
    // An empty message means the entries are accepted; number then goes on to Create.
    const CString message = m_model.Check(typedNumber, description, number);
    if (!message.IsEmpty()) {
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_created = Create(number, description.Trim());
    // Null also comes from cancelling the associated cost question, which leads back to this
    // dialog rather than closing it.
    if (!m_created)
        return false;
    m_doc.SetCurrentBudgetAcct(m_created);
    return true;
}

// Runs the command that fits the model's kind and answers the new account, or null when none was
// made. Not every kind uses both arguments: a resource account takes its category instead of the
// description, and a sum account takes a place instead of a number.
CBudgetAcct* CInsertAcctDlg::Create(const CString& number, const CString& description)
{
    CBudgetAcct* parent = m_model.GetParent();
    switch (m_model.GetKindType()) {
    case CBudgetAcct::TYPE_PARENT: return m_doc.DoCmdCreateParentAcct(parent, number, description);
    case CBudgetAcct::TYPE_RESOURCE: {
        CCostcatDlg cost(this, m_app);
        // Asked before the command runs, so cancelling leaves the document untouched.
        if (cost.ShowModal() != wxID_OK)
            return nullptr;
        return m_doc.DoCmdCreateResourceAcct(parent, number, m_model.GetCategoryIndex(), 0, cost.GetCostName());
    }
    // The name comes from the model's chosen unit, not from the description field.
    case CBudgetAcct::TYPE_UNIT: return m_doc.DoCmdCreateUnitAcct(parent, number, m_model.GetUnitName());
    case CBudgetAcct::TYPE_FRINGE: return m_doc.DoCmdCreateFringeAcct(parent, number, description);
    case CBudgetAcct::TYPE_LEAF:
        return m_doc.DoCmdCreateLeafAcct(parent, number, description, m_model.GetInitialComponents());
    case CBudgetAcct::TYPE_SUM:
        return m_doc.DoCmdCreateSumAcct(parent, description, CBudgetSumAcct::MODE_SUBTOTAL, m_model.GetSumPlace());
    case CBudgetAcct::TYPE_PCNT:
        return m_doc.DoCmdCreatePcntAcct(parent, number, description, m_model.GetReferenceName(), 0);
    default: return nullptr;
    }
}
