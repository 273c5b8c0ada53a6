// CResCostsDlg: "Load Resource Costs", the rates of a resource-cost file, one row for each
// resource's primary cost and one for each associated daily or flat rate. Rows whose
// resource the document has come ticked; the others show " *" after the name and cannot be
// ticked. OK ("Load") leaves the ticked rows chosen; Cancel chooses none.
#pragma once

#include "app/ui/CMyDialog.h"
#include "document/CTaviDoc.h"

#include <vector>

class wxListEvent;
class wxListView;

class CResCostsDlg : public CMyDialog {
public:
    enum { IDD = 5306 };
    static const char* const NoMatchMessage;
    CResCostsDlg(wxWindow* parent, CWinAppEx& app, std::vector<CTaviDoc::RESOURCE_COST_ROW>& rows);
    bool TransferDataFromWindow() override;
    void EndModal(int retCode) override;
    wxListView* GetList() const { return m_list; }

private:
    void OnChecked(wxListEvent& event);
    std::vector<CTaviDoc::RESOURCE_COST_ROW>& m_rows;
    wxListView* m_list = nullptr;
};
