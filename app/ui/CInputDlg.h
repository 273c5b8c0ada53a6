// CInputDlg: "Input Box", one line of text or one whole number. The caller sets the flags,
// the prompt, the title and the value, runs it modally and reads the value after OK. A
// number box refuses a text that is no whole number with "Please enter an integer.".
#pragma once

#include "app/ui/CMyDialog.h"
#include "platform/base/CString.h"

class wxTextCtrl;

class CInputDlg : public CMyDialog {
public:
    CInputDlg(wxWindow* parent, CWinAppEx& app);
    // One line of text under the title and prompt: false when cancelled, text unchanged.
    static bool AskText(wxWindow* parent, CWinAppEx& app, const CString& title, const CString& prompt, CString& text);
    int ShowModal() override;
    wxTextCtrl* GetEdit() const { return m_edit; }

    int m_uppercase = 0;
    int m_numeric = 0;
    int m_number = 0;
    CString m_text;
    CString m_title;
    CString m_prompt;

private:
    wxTextCtrl* m_edit = nullptr;
};
