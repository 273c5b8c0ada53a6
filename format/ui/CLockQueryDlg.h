// CLockQueryDlg: "Lock Pages?", asked after pages printed from the preview may become a
// locked draft. It cannot be left without a choice: Escape and the close box only beep.
#pragma once

#include "app/ui/CMyDialog.h"
#include "format/RevisionDialogs.h"

class wxRadioButton;

class CLockQueryDlg : public CMyDialog {
public:
    CLockQueryDlg(wxWindow* parent, CWinAppEx& app);
    int ShowModal() override;
    // 1 lock, 0 don't lock.
    int GetChoice() const { return m_model.GetChoice(); }
    wxRadioButton* GetLock() const { return m_lock; }
    wxRadioButton* GetDontLock() const { return m_dontLock; }

private:
    CLockQueryModel m_model;
    wxRadioButton* m_lock = nullptr;
    wxRadioButton* m_dontLock = nullptr;
};
