/*
 * Shows a statistics table in a report list and sorts it on a header click. The table is the model
 * and the list a copy: sorting reorders the table's rows, and Fill then writes the list anew, so
 * list row and table row keep the same index.
 */
#include "reports/ui/CStatisticsWnd.h"

#include "platform/ui/WxStrings.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>

CStatisticsWnd::CStatisticsWnd(wxWindow* parent, CWinAppEx& app, int dialogId, const char* title,
                               CStatisticsTable table)
    : CMyDialog(parent, dialogId, title, app), m_table(std::move(table))
{
    auto* content = new wxBoxSizer(wxVERTICAL);
    m_list = new wxListCtrl(this, IDC_LIST, wxDefaultPosition, FromDIP(wxSize(640, 320)),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    content->Add(m_list, 1, wxEXPAND);
    SetContent(content, {{wxID_OK, "Close"}, {wxID_HELP}});
    int shares = 0;
    for (const auto& c : m_table.columns)
        shares += c.widthShare;
    // Shares of 3, 1 and 1 in 640 pixels give a unit of 128 and widths of 384, 128 and 128. The
    // lower bound of 1 avoids a division by zero for a table without columns.
    const int unit = m_list->GetClientSize().x / std::max(1, shares);
    for (size_t i = 0; i < m_table.columns.size(); i++) {
        const auto& c = m_table.columns[i];
        m_list->InsertColumn(long(i), c.title, c.rightAligned ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                             unit * c.widthShare);
    }
    Fill();
    m_list->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) { SortBy(e.GetColumn()); });
    OnInitDialog();
}

void CStatisticsWnd::Fill()
{
    m_list->Freeze();
    m_list->DeleteAllItems();
    for (size_t r = 0; r < m_table.rows.size(); r++) {
        const auto& row = m_table.rows[r];
        // Inserting sets column 0, so a row needs at least one text.
        const long item = m_list->InsertItem(long(r), ToWx(row.texts[0]));
        for (size_t c = 1; c < row.texts.size(); c++)
            m_list->SetItem(item, int(c), ToWx(row.texts[c]));
    }
    m_list->Thaw();
}

void CStatisticsWnd::SortBy(int column)
{
    // wx can report column -1 for a click beside the headers.
    if (column < 0 || column >= int(m_table.columns.size()))
        return;
    m_table.Sort(column);
    Fill();
}
