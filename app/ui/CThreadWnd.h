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

    wxTextCtrl* GetNameEdit() const { return m_name; }
    wxTextCtrl* GetTypeEdit() const { return m_type; }
    wxListBox* GetTypeList() const { return m_types; }
    wxColourPickerCtrl* GetPicker(int id) const;

private:
    CThreadDlg& m_dlg;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_type = nullptr;
    wxListBox* m_types = nullptr;
    wxColourPickerCtrl* m_foreground = nullptr;
    wxColourPickerCtrl* m_background = nullptr;
};
