// The uninstaller's window: the remove dialog (kept, so a cancelled running-program
// prompt returns to it), and the wait beside a running report sender under a wait cursor.
#pragma once

#include "companions/uninstaller/CTaviRemoveApp.h"

class CRemoveDlg;

class CWxRemoveUi : public IRemoveUi {
public:
    ~CWxRemoveUi() override;
    bool ConfirmRemove() override;
    void Sleep(DWORD milliseconds) override;

private:
    CRemoveDlg* m_dialog = nullptr;
};
