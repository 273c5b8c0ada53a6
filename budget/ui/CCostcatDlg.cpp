/*
 * Asks for a primary or an associated cost and lets the name be typed only for the latter. The
 * radio buttons switch the name field through EnableName. On OK the form's values reach m_choice
 * and m_typed, and the check turns them into m_name, the value callers read.
 */
#include "budget/ui/CCostcatDlg.h"

#include "budget/BudgetAccountForms.h"
#include "platform/base/AfxMessageBox.h"

#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CCostcatDlg::CCostcatDlg(wxWindow* parent, CWinAppEx& app) : CMyDialog(parent, IDD, "Associated Cost", app)
{
    BuildForm({{.id = IDC_PRIMARY,
                .kind = FK_RADIO,
                .bind = FormBind(m_choice),
                .group = " Resource Account Type ",
                .choices = {"Primary-cost resource account", "Associated-cost resource account"}},
               {.id = IDC_NAME,
                .kind = FK_EDIT,
                .label = "Associated cost name:",
                .bind = FormBind(m_typed),
                .group = " Resource Account Type ",
                .width = 200}},
              {{wxID_OK}, {wxID_CANCEL}, {wxID_HELP}});
    // Only the first id is given to the form; the second button is looked up as IDC_ASSOCIATED,
    // the next number.
    for (int id : {IDC_PRIMARY, IDC_ASSOCIATED})
        if (wxWindow* radio = FindWindow(id))
            radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EnableName(); });
    // Setting a radio button from code raises no event, so the starting state is applied by hand.
    EnableName();
    OnInitDialog();
}

void CCostcatDlg::EnableName()
{
    auto* associated = dynamic_cast<wxRadioButton*>(FindWindow(IDC_ASSOCIATED));
    const bool on = associated && associated->GetValue();
    if (wxWindow* name = FindWindow(IDC_NAME)) {
        name->Enable(on);
        // The label stands just after its edit among the dialog's children.
        if (wxWindow* label = name->GetNextSibling(); dynamic_cast<wxStaticText*>(label))
            label->Enable(on);
    }
}

bool CCostcatDlg::TransferDataFromWindow()
{
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    CString message;
    // The second choice, 1, means associated. A refusal keeps the dialog open with the focus on
    // the name.
    if (!budgetwin::CheckAssocCostName(m_choice == 1, m_typed, m_name, message)) {
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        if (wxWindow* name = FindWindow(IDC_NAME))
            name->SetFocus();
        return false;
    }
    return true;
}
