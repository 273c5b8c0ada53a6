/*
 * Shows ready-made account rows in a report list and acts on a double click or Enter. The base
 * constructor fills the list and keeps the rows in m_rows in the same order, so a list index is
 * also an index into m_rows. An activated row goes to the virtual OnRowActivated: the fringe
 * dialog opens a further modal dialog over itself and stays open, while the token dialog records
 * the account and ends.
 */
#include "budget/ui/CBudgetAcctListDlg.h"

#include "budget/CBudgetAcct.h"
#include "budget/FRINGE.h"
#include "budget/ui/CAcctFringesDlg.h"
#include "platform/ui/WxStrings.h"

#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>

CBudgetAcctListDlg::CBudgetAcctListDlg(wxWindow* parent, CWinAppEx& app, int dialogId, const CString& caption,
                                       const std::vector<COLUMN>& columns, std::vector<budgetpages::ACCT_ROW> rows)
    : CMyDialog(parent, dialogId, ToWx(caption), app), m_rows(std::move(rows))
{
    m_list = new wxListView(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(600), FromDIP(300)),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    m_list->SetFont(wxFont(wxFontInfo(9).FaceName("Arial")));
    // The scroll bar's width and 2 pixels are held back so that the columns fit without sideways
    // scrolling. With 600 pixels and a 17-pixel bar, 581 remain; the divisors 12, 6, 6 and 6 take
    // 48 and three times 96, which leaves 245 for the column with divisor 0.
    const int width = FromDIP(600) - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_list) - 2;
    int rest = width;
    for (const COLUMN& c : columns)
        rest -= c.divisor ? width / c.divisor : 0;
    for (const COLUMN& c : columns)
        m_list->AppendColumn(c.heading, c.right ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                             c.divisor ? width / c.divisor : rest);
    for (size_t i = 0; i < m_rows.size(); i++) {
        const long row = m_list->InsertItem(long(i), ToWx(m_rows[i].texts.empty() ? CString() : m_rows[i].texts[0]));
        for (size_t c = 1; c < m_rows[i].texts.size() && c < columns.size(); c++)
            m_list->SetItem(row, long(c), ToWx(m_rows[i].texts[c]));
    }
    // Bound in the base constructor, but it runs on user action after construction, so the call
    // reaches the derived override.
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) {
        if (e.GetIndex() >= 0 && size_t(e.GetIndex()) < m_rows.size())
            OnRowActivated(m_rows[size_t(e.GetIndex())]);
    });
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(m_list, 1, wxEXPAND);
    SetContent(content, {{wxID_OK}, {wxID_HELP}});
    OnInitDialog();
}

// ---- fringe accounts

CFringeAcctsDlg::CFringeAcctsDlg(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc, CBudget& budget,
                                 const FRINGE& fringe)
    : CBudgetAcctListDlg(parent, app, IDD, fringe.name + " Accounts",
                         {{"Acct", 12, false}, {"Description", 0, false}, {"Balance", 6, true},
                          {"Fringeable", 6, true}, {"Fringe", 6, true}},
                         budgetpages::FringeAcctRows(budget, fringe)),
      m_doc(doc)
{
    SetHelpTopic(88);
}

void CFringeAcctsDlg::OnRowActivated(const budgetpages::ACCT_ROW& row)
{
    if (!row.account || row.account->GetFullNumber().IsEmpty())
        return;
    CAcctFringesDlg dlg(this, m_app, m_doc, *row.account, row.texts[0]);
    dlg.ShowModal();
}

// ---- token accounts

CTokenAcctsDlg::CTokenAcctsDlg(wxWindow* parent, CWinAppEx& app, CBudget& budget, const CString& tokenName)
    : CBudgetAcctListDlg(parent, app, IDD, tokenName + " Accounts",
                         {{"Acct", 7, false}, {"Description", 0, false}, {"Total", 4, true}},
                         budgetpages::TokenAcctRows(budget, tokenName))
{
    SetHelpTopic(91);
}

void CTokenAcctsDlg::OnRowActivated(const budgetpages::ACCT_ROW& row)
{
    if (!row.account)
        return;
    // Set before the dialog ends, so the caller can read it once ShowModal returns.
    m_chosen = row.account;
    EndModal(wxID_OK);
}
