// CCustomChkListDlg: "Customize Checklist", the structural checklist's items (the document
// keeps sixteen slots) added, deleted, renamed, moved and put back to the seven defaults.
// The buttons act at once through the document (CCustomChecklist); "Close" ends the dialog.
#pragma once

#include "app/CustomChecklist.h"
#include "app/ui/CMyDialog.h"

#include <functional>

class CTaviDoc;
class wxButton;
class wxListBox;

class CCustomChkListDlg : public CMyDialog {
public:
    enum : int { IDC_LIST = 1212, IDC_ADD = 1001, IDC_DELETE = 1002, IDC_EDIT = 1003, IDC_UP = 1004, IDC_DOWN = 1005,
                 IDC_DEFAULTS = 1006 };
    CCustomChkListDlg(wxWindow* parent, CTaviDoc& doc);

    const CCustomChecklist& GetModel() const { return m_model; }
    wxListBox* GetList() const { return m_list; }
    wxButton* GetButton(int id) const;

private:
    // The list and the buttons as the model has them.
    void ShowModel();
    // A button's step, then the list shown again.
    void Run(const std::function<void()>& step);

    CCustomChecklist m_model;
    wxListBox* m_list = nullptr;
};
