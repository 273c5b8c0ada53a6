// CSortQueryDlg: "Sort By", the order of a sort: 0 by number of scenes, 1 alphabetically,
// 2 by order of appearance.
#pragma once

#include "app/ui/CMyDialog.h"

class wxRadioButton;

class CSortQueryDlg : public CMyDialog {
public:
    CSortQueryDlg(wxWindow* parent, CWinAppEx& app);
    void InitDialog();
    int ShowModal() override;
    wxRadioButton* GetRadio(int id) const;

    int m_choice = 0;
    int m_helpTopic = 66;

private:
    wxRadioButton* m_radios[3] = {};
    bool m_built = false;
};
