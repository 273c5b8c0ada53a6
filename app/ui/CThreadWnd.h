// CThreadWnd: the "Thread Properties" window over its headless half (CThreadDlg): the
// thread name, the type as an edit field with the story themes listed open below it
// (picking a line puts it into the field), and the Foreground and Background colour
// pickers. OK keeps the window open while the name is empty.
#pragma once

#include "app/ui/CMyDialog.h"
#include "story/CThreadDlg.h"

class wxColourPickerCtrl;
class wxListBox;
class wxTextCtrl;

class CThreadWnd : public CMyDialog {
public:
    CThreadWnd(wxWindow* parent, CWinAppEx& app, CThreadDlg& dlg);
    bool TransferDataFromWindow() override;

    wxTextCtrl* GetNameEdit() const;
    wxTextCtrl* GetTypeEdit() const;
    wxListBox* GetTypeList() const;
    wxColourPickerCtrl* GetPicker(int id) const;

    // The list of themes under the type field has an id of its own beside the field's.
    enum { IDC_TYPE_LIST = CThreadDlg::IDC_TYPE + 1000 };

private:
    CThreadDlg& m_dlg;
};
