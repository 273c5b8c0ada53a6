/*
 * Gathers a token's name, description and formula in a form bound to m_data and turns an accepted
 * OK into one document command. The controls are copied into m_data, the form checks it, and then
 * the add or edit command runs, so a refusal at either earlier step returns before any command is
 * issued.
 */
#include "budget/ui/CTokenDlg.h"

#include "budget/CBudget.h"
#include "budget/ui/BudgetDialogs.h"
#include "document/CTaviDoc.h"
#include "platform/ui/WxStrings.h"

CTokenDlg::CTokenDlg(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc, CBudget& budget, CExpToken* edited)
    : CMyDialog(parent, IDD, "Token", app), m_doc(doc), m_budget(budget), m_edited(edited), m_data(budget, edited)
{
    SetTitle(ToWx(m_data.GetCaption()));
    SetHelpTopic(91);
    BuildForm({{.id = IDC_NAME, .label = "&Name:", .bind = FormBind(m_data.name), .width = 200},
               {.id = IDC_DESCRIPTION, .label = "&Description:", .bind = FormBind(m_data.description), .width = 280},
               {.id = IDC_FORMULA, .label = "&Formula:", .bind = FormBind(m_data.formula), .width = 280}},
              {{wxID_OK}, {wxID_CANCEL}, {wxID_HELP}});
    OnInitDialog();
}

bool CTokenDlg::TransferDataFromWindow()
{
    // Must come before the check, which works on what this transfer puts into m_data.
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    if (!m_data.Check(AskBudgetQuestion)) {
        ShowBudgetFormRefusal(*this, m_data.GetMessage(), IDC_NAME);
        return false;
    }
    if (m_edited)
        m_doc.DoCmdEditToken(&m_budget, m_edited, m_data.description, m_data.name, m_data.formula);
    else
        m_doc.DoCmdAddToken(&m_budget, m_data.description, m_data.name, m_data.formula, nullptr);
    return true;
}
