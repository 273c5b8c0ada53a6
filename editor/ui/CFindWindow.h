// The windows of the Find dialog (template 144) and the Go To dialog (template 214): thin
// toolkit dialogs bound to the headless CFindDlg and CGotoDlg, which decide everything.
#pragma once

#include "app/ui/CMyDialog.h"
#include "editor/CFindDlg.h"
#include "editor/CGotoDlg.h"
#include "editor/ui/SearchChecks.h"

class CTaviDoc;
class wxTextCtrl;
class wxButton;

class CFindWindow : public CMyDialog {
public:
    CFindWindow(wxWindow* parent, CTaviDoc* doc, CWinAppEx& app);
    ~CFindWindow() override;
    CFindDlg& GetModel() { return m_model; }
    wxTextCtrl* GetTextCtrl() { return m_text; }

private:
    void ToModel();
    void UpdateButtons();
    CFindDlg m_model;
    wxTextCtrl* m_text = nullptr;
    CSearchChecks m_checks;
    wxButton* m_buttons[3] = {};
};

class CGotoWindow : public CMyDialog {
public:
    // The model's current values and availability are set by the caller before.
    CGotoWindow(wxWindow* parent, CGotoDlg& model, CWinAppEx& app);
    ~CGotoWindow() override;
    wxTextCtrl* GetEntry(int edit);

private:
    void ToModel();
    void Go(int button);
    CGotoDlg& m_model;
    wxTextCtrl* m_entries[4] = {};
};
