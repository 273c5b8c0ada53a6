// The window of the special-character picker (template 422 "Insert Special Character"):
// the grid panel painted through the headless CSpecialCharDlg, which also hit-tests the
// clicks; "Insert" ends with OK and the caller reads the model's selected character.
#pragma once

#include "app/ui/CMyDialog.h"
#include "editor/CSpecialCharDlg.h"

class wxButton;
class wxStaticText;

class CSpecialCharWindow : public CMyDialog {
public:
    // The model's typeface and preset character are set by the caller before.
    CSpecialCharWindow(wxWindow* parent, CSpecialCharDlg& model, CWinAppEx& app);
    wxWindow* GetGrid() { return m_grid; }

private:
    CSpecialCharDlg& m_model;
    wxWindow* m_grid = nullptr;
    wxButton* m_insert = nullptr;
};
