// CProdChecklistDlg: "Production Checklist", a modeless window that leads through the
// nineteen steps of preparing a script for production (app/ProdChecklist.h). Steps are
// checked off in order; the document keeps how many are done. "Go There" arranges the
// main frame for the selected step and opens its tool. The document holds the open
// window and closes it with its contents; the window deletes itself when destroyed.
#pragma once

#include "app/ui/CMyDialog.h"
#include "document/DocWindows.h"

class CMyCheckListBox;
class CTaviDoc;
class wxTextCtrl;

class CProdChecklistDlg : public CMyDialog, public IDocWindow {
public:
    CProdChecklistDlg(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc);
    ~CProdChecklistDlg() override;

    // ---- what the controls do (the tests drive these)
    // Shows every check from the document's progress.
    void ShowProgress();
    void OnSelectionChanged();
    // A step's check was turned by the user: taken when in order, else refused.
    void OnCheckChanged(int step);
    void OnGoThere();

    CMyCheckListBox* GetList() const { return m_list; }
    wxTextCtrl* GetDescription() const { return m_description; }

    // ---- IDocWindow
    void DestroyDocWindow() override { Destroy(); }
    bool Destroy() override;

private:
    CTaviDoc& m_doc;
    CMyCheckListBox* m_list = nullptr;
    wxTextCtrl* m_description = nullptr;
    bool m_told = false;
};
