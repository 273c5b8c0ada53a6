// CHeaderQueryWnd: the "Delete Header Query" window over its headless half
// (CHeaderQueryDlg): the question, the two choices as radio buttons (the heading only
// checked at first) and the Delete and Cancel buttons.
#pragma once

#include "app/ui/CMyDialog.h"
#include "story/CHeaderQueryDlg.h"

class wxRadioButton;

class CHeaderQueryWnd : public CMyDialog {
public:
    CHeaderQueryWnd(wxWindow* parent, CWinAppEx& app, CHeaderQueryDlg& dlg);
    bool TransferDataFromWindow() override;
    wxRadioButton* GetChoice(int choice) const;

private:
    CHeaderQueryDlg& m_dlg;
    wxRadioButton* m_headerOnly = nullptr;
    wxRadioButton* m_withParagraphs = nullptr;
};
