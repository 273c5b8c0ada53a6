// COutlineFindWnd and COutlineReplaceWnd: the outline views' "Find" and "Replace" dialogs
// in windows, on their headless halves. They stay open while they search and replace;
// "Close" and Esc hand their texts back to the view.
#pragma once

#include "app/ui/CMyDialog.h"

#include <vector>

class COutlineFindDlg;
class COutlineReplaceDlg;

// What both share: the search buttons wait for a text to find.
class COutlineSearchWnd : public CMyDialog {
protected:
    using CMyDialog::CMyDialog;
    // After the form is built: the buttons follow the "Find what" box, which takes the focus.
    void FinishSearchForm(int findWhatId, std::vector<int> needText);
    virtual void UpdateButtons();

private:
    int m_findWhatId = 0;
    std::vector<int> m_needText;
};

class COutlineFindWnd : public COutlineSearchWnd {
public:
    COutlineFindWnd(wxWindow* parent, CWinAppEx& app, COutlineFindDlg& dlg);

private:
    COutlineFindDlg& m_dlg;
};

class COutlineReplaceWnd : public COutlineSearchWnd {
public:
    COutlineReplaceWnd(wxWindow* parent, CWinAppEx& app, COutlineReplaceDlg& dlg);

private:
    void UpdateButtons() override;
    COutlineReplaceDlg& m_dlg;
};
