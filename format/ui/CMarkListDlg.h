// The two mark-list dialogs over CMarkListModel: "Manual Revision Marks" (508, "Select
// marks to remove:") and "Forced Page-Breaks" (509, "Check to remove break:"). The
// checked entries are removed on OK in one undo step; "Go" (or a double click) puts the
// caret on an entry's line and leaves the dialog open.
#pragma once

#include "app/ui/CMyDialog.h"
#include "document/CMarkListModel.h"

class wxButton;
class wxCheckListBox;

class CMarkListDlg : public CMyDialog {
public:
    enum { IDC_LIST = 1212, IDC_REMOVE_ALL = 1850, IDC_KEEP_ALL = 1851, IDC_GO = 3 };
    wxCheckListBox* GetList() const { return m_list; }
    bool TransferDataFromWindow() override;

protected:
    CMarkListDlg(wxWindow* parent, CWinAppEx& app, CMarkListModel& model, int dialogId, const char* title,
                 const char* prompt);

private:
    void OnGo();
    CMarkListModel& m_model;
    wxCheckListBox* m_list = nullptr;
    wxButton* m_go = nullptr;
};

class CManualMarksDlg : public CMarkListDlg {
public:
    CManualMarksDlg(wxWindow* parent, CWinAppEx& app, CMarkListModel& model)
        : CMarkListDlg(parent, app, model, 508, "Manual Revision Marks", "Select marks to remove:")
    {
    }
};

class CManualPgBrkDlg : public CMarkListDlg {
public:
    CManualPgBrkDlg(wxWindow* parent, CWinAppEx& app, CMarkListModel& model)
        : CMarkListDlg(parent, app, model, 509, "Forced Page-Breaks", "Check to remove break:")
    {
    }
};
