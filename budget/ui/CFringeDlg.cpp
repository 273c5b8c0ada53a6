/*
 * Edits the fields of a fringe through a form object that the controls are bound to. The base
 * class moves the typed text into that object, its Check accepts or refuses it, and only then does
 * a document command change the budget.
 */
#include "budget/ui/CFringeDlg.h"

#include "budget/CBudget.h"
#include "budget/ui/BudgetDialogs.h"
#include "document/CTaviDoc.h"
#include "platform/ui/WxStrings.h"

namespace {
// Indexed by the field number a refused check reports: 0 leads to the name, 2 to the ceiling. The
// order must stay in step with the form's numbering.
const int kFieldIds[] = {CFringeDlg::IDC_NAME, CFringeDlg::IDC_PERCENT, CFringeDlg::IDC_CEILING,
                         CFringeDlg::IDC_DESCRIPTION};
}

CFringeDlg::CFringeDlg(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc, CBudget& budget, FRINGE* edited,
                       FRINGE* before)
    : CMyDialog(parent, IDD, "Fringe", app), m_doc(doc), m_budget(budget), m_edited(edited), m_before(before),
      m_data(budget, edited)
{
    SetTitle(ToWx(m_data.GetCaption()));
    SetHelpTopic(88);
    BuildForm({{.id = IDC_NAME, .label = "&Name:", .bind = FormBind(m_data.name), .width = 200},
               {.id = IDC_PERCENT, .label = "&Percent:", .bind = FormBind(m_data.percent), .flags = FF_FIXED, .width = 90},
               {.id = IDC_CEILING, .label = "&Ceiling:", .bind = FormBind(m_data.ceiling), .flags = FF_FIXED, .width = 90},
               {.id = IDC_DESCRIPTION, .label = "&Description:", .bind = FormBind(m_data.description), .width = 260}},
              {{wxID_OK}, {wxID_CANCEL}, {wxID_HELP}});
    OnInitDialog();
}

bool CFringeDlg::TransferDataFromWindow()
{
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    // Check can put questions to the user through the function passed. When it refuses, no command
    // runs and the dialog stays open.
    if (!m_data.Check(AskBudgetQuestion)) {
        ShowBudgetFormRefusal(*this, m_data.GetMessage(), kFieldIds[m_data.GetField()]);
        return false;
    }
    // The commands take percentValue and ceilingValue, not the texts bound to the edits.
    if (m_edited)
        m_doc.DoCmdEditFringe(m_edited, m_data.name, m_data.description, m_data.percentValue, m_data.ceilingValue);
    else
        m_doc.DoCmdAddFringe(&m_budget, m_data.name, m_data.description, m_data.percentValue, m_data.ceilingValue,
                             m_before);
    return true;
}
