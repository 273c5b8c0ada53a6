// CStatisticsWnd: a sortable statistics dialog over a CStatisticsTable: one list (1212,
// full-row selection and grid lines) whose column headers sort, "Close" and "&Help".
// CCharWordsDlg ("Character Statistics", 489) and CSetWordsDlg ("Set Statistics", 1156)
// are its two kinds.
#pragma once

#include "app/ui/CMyDialog.h"
#include "reports/CStatisticsTable.h"

class CTaviDoc;
class wxListCtrl;

class CStatisticsWnd : public CMyDialog {
public:
    enum { IDC_LIST = 1212 };
    CStatisticsWnd(wxWindow* parent, CWinAppEx& app, int dialogId, const char* title, CStatisticsTable table);

    wxListCtrl* GetList() const { return m_list; }
    const CStatisticsTable& GetTable() const { return m_table; }
    // Sorts by the column and writes the rows again.
    void SortBy(int column);

private:
    void Fill();
    CStatisticsTable m_table;
    wxListCtrl* m_list = nullptr;
};

class CCharWordsDlg : public CStatisticsWnd {
public:
    CCharWordsDlg(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc)
        : CStatisticsWnd(parent, app, 489, "Character Statistics", CharacterStatistics(doc))
    {
    }
};

class CSetWordsDlg : public CStatisticsWnd {
public:
    CSetWordsDlg(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc)
        : CStatisticsWnd(parent, app, 1156, "Set Statistics", SetStatistics(doc))
    {
    }
};
