// CFilePasswordWnd: the password dialog's window over its headless half (CFilePasswordDlg):
// the prompt, a masked edit and OK / Cancel. OK keeps the dialog open, with the edit
// emptied, until the password passes the password rules. The shell installs a
// CFilePasswordWnd::Prompt as the document's password prompt at start-up, so that opening
// a protected script and assigning a password ask through this window.
#pragma once

#include "app/ui/CMyDialog.h"
#include "document/CFilePasswordDlg.h"

#include <functional>

class wxTextCtrl;

class CFilePasswordWnd : public CMyDialog {
public:
    CFilePasswordWnd(wxWindow* parent, CWinAppEx& app, CFilePasswordDlg& dlg);
    bool TransferDataFromWindow() override;
    wxTextCtrl* GetEdit() const { return m_edit; }

    // The prompt the document calls: shows the window over the main frame.
    class Prompt : public IPasswordPrompt {
    public:
        Prompt(CWinAppEx& app, std::function<wxWindow*()> parent) : m_app(app), m_parent(std::move(parent)) {}
        int DoModal(CFilePasswordDlg& dlg) override;

    private:
        CWinAppEx& m_app;
        std::function<wxWindow*()> m_parent;
    };

private:
    CFilePasswordDlg& m_dlg;
    wxTextCtrl* m_edit = nullptr;
};
