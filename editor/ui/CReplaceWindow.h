// The window of the Replace dialog (template 145): a thin toolkit dialog bound to the
// headless CReplaceDlg, which searches, replaces and remembers the entries.
#pragma once

#include "app/ui/CMyDialog.h"
#include "editor/CReplaceDlg.h"
#include "editor/ui/SearchChecks.h"

class CTaviDoc;
class wxButton;
class wxTextCtrl;

class CReplaceWindow : public CMyDialog {
public:
    CReplaceWindow(wxWindow* parent, CTaviDoc* doc, CWinAppEx& app);
    ~CReplaceWindow() override;
    CReplaceDlg& GetModel() { return m_model; }
    wxTextCtrl* GetFindCtrl() { return m_find; }
    wxTextCtrl* GetReplaceCtrl() { return m_replace; }

private:
    void ToModel();
    void UpdateButtons();
    CReplaceDlg m_model;
    wxTextCtrl* m_find = nullptr;
    wxTextCtrl* m_replace = nullptr;
    CSearchChecks m_checks;
    wxButton* m_buttons[4] = {};
};
