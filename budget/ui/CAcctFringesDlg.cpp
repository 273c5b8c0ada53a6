/*
 * Shows a budget's fringes as a check list and marks those that apply to one account. The
 * constructor fills the list from the budget, and OK compares the checks with the account and
 * sends all marks to the document in one command if one differs. List row i stands for fringe i
 * throughout, so the order of the fringes must not change while the dialog is open.
 */
#include "budget/ui/CAcctFringesDlg.h"

#include "budget/CBudget.h"
#include "budget/CBudgetAcct.h"
#include "budget/FRINGE.h"
#include "document/CTaviDoc.h"
#include "platform/ui/WxStrings.h"

#include <wx/checklst.h>
#include <wx/sizer.h>

CAcctFringesDlg::CAcctFringesDlg(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc, CBudgetAcct& account,
                                 const CString& fullNumber)
    : CMyDialog(parent, 0, "Account Fringes", app), m_doc(doc), m_account(account)
{
    if (!fullNumber.IsEmpty())
        SetTitle("Apply fringes to " + ToWx(fullNumber));
    SetPositionKeys(nullptr, nullptr);
    m_list = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(260), FromDIP(220)));
    const CFringeList& fringes = account.GetBudget()->GetFringes();
    for (size_t i = 0; i < fringes.size(); i++) {
        m_list->Append(ToWx(fringes[i]->name));
        m_list->Check(unsigned(i), account.AppliesFringe(fringes[i]->name));
    }
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(m_list, 1, wxEXPAND);
    SetContent(content, {{wxID_OK}, {wxID_CANCEL}, {wxID_HELP}});
    OnInitDialog();
}

bool CAcctFringesDlg::TransferDataFromWindow()
{
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    const CFringeList& fringes = m_account.GetBudget()->GetFringes();
    std::vector<std::pair<const FRINGE*, bool>> marks;
    bool differs = false;
    // Both bounds are tested because the rows were made when the dialog opened, while the fringes
    // are read again here.
    for (size_t i = 0; i < fringes.size() && i < m_list->GetCount(); i++) {
        const bool on = m_list->IsChecked(unsigned(i));
        differs = differs || on != m_account.AppliesFringe(fringes[i]->name);
        marks.emplace_back(fringes[i], on);
    }
    // The command receives the state of each row, not just the changed ones. Without a difference
    // no command is issued, so OK alone alters nothing.
    if (differs)
        m_doc.DoCmdSetAcctFringes(&m_account, marks);
    return true;
}
