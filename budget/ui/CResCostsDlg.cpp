/*
 * Shows the caller's cost rows in a list with check boxes and writes the ticks back into the same
 * vector. The constructor adds the list rows in vector order, so list row i stands for m_rows[i];
 * OnChecked and TransferDataFromWindow both rely on this. The dialog holds only a reference, so
 * the vector must outlive it and keep its size and order while it is open.
 */
#include "budget/ui/CResCostsDlg.h"

#include "platform/base/AfxMessageBox.h"
#include "platform/ui/WxStrings.h"

#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

const char* const CResCostsDlg::NoMatchMessage =
    "That cost can't be loaded because the resource has no match in the current document.";

namespace {
// A negative rate shows as a dash, while 0 is shown as the number "0".
CString Rate(int rate) { return rate < 0 ? CString("-") : CString::Formatted("%d", rate); }
} // namespace

CResCostsDlg::CResCostsDlg(wxWindow* parent, CWinAppEx& app, std::vector<CTaviDoc::RESOURCE_COST_ROW>& rows)
    : CMyDialog(parent, IDD, "Load Resource Costs", app), m_rows(rows)
{
    SetHelpTopic(89);
    m_list = new wxListView(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(620), FromDIP(320)),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    m_list->SetFont(wxFont(wxFontInfo(9).FaceName("Arial")));
    m_list->EnableCheckBoxes();
    // The name column takes what the other four leave. With a width of 600 they get 120, 120, 85
    // and 85, and the name gets 190, so the rounding of the divisions loses no pixel. The scroll
    // bar's width comes off first to leave room for it.
    const int width = FromDIP(620) - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_list) - 2;
    m_list->AppendColumn("Resource Name", wxLIST_FORMAT_LEFT, width - 2 * (width / 5) - 2 * (width / 7));
    m_list->AppendColumn("Category", wxLIST_FORMAT_LEFT, width / 5);
    m_list->AppendColumn("Associated Cost", wxLIST_FORMAT_LEFT, width / 5);
    m_list->AppendColumn("Daily Rate", wxLIST_FORMAT_RIGHT, width / 7);
    m_list->AppendColumn("Flat Rate", wxLIST_FORMAT_RIGHT, width / 7);
    for (size_t i = 0; i < m_rows.size(); i++) {
        const CTaviDoc::RESOURCE_COST_ROW& r = m_rows[i];
        const long row = m_list->InsertItem(long(i), ToWx(r.name + (r.resource ? "" : " *")));
        m_list->SetItem(row, 1, ToWx(r.category));
        m_list->SetItem(row, 2, ToWx(r.assocName.IsEmpty() ? CString("-") : r.assocName));
        m_list->SetItem(row, 3, ToWx(Rate(r.dailyRate)));
        m_list->SetItem(row, 4, ToWx(Rate(r.flatRate)));
        m_list->CheckItem(row, r.resource && r.chosen);
    }
    // Bound only after the rows are in, so the initial ticks do not reach OnChecked.
    m_list->Bind(wxEVT_LIST_ITEM_CHECKED, &CResCostsDlg::OnChecked, this);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(m_list, 1, wxEXPAND);
    content->Add(new wxStaticText(this, wxID_ANY, "* No match"), 0, wxTOP, FromDIP(4));
    SetContent(content, {{wxID_OK, "Load"}, {wxID_CANCEL}, {wxID_HELP}});
    OnInitDialog();
}

void CResCostsDlg::OnChecked(wxListEvent& event)
{
    const long row = event.GetIndex();
    if (row < 0 || size_t(row) >= m_rows.size() || m_rows[size_t(row)].resource)
        return;
    AfxMessageBox(NoMatchMessage, MB_OK | MB_ICONEXCLAMATION);
    // Taking the tick off raises the separate "unchecked" event, so this handler is not entered
    // again.
    m_list->CheckItem(row, false);
}

bool CResCostsDlg::TransferDataFromWindow()
{
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    // The match is tested again here, so a row without a resource is never chosen, whatever its
    // box shows.
    for (size_t i = 0; i < m_rows.size(); i++)
        m_rows[i].chosen = m_rows[i].resource && m_list->IsItemChecked(long(i));
    return true;
}

void CResCostsDlg::EndModal(int retCode)
{
    // Rows arrive with chosen flags already set, and leaving without OK must clear those too.
    if (retCode != wxID_OK)
        for (CTaviDoc::RESOURCE_COST_ROW& r : m_rows)
            r.chosen = false;
    CMyDialog::EndModal(retCode);
}
