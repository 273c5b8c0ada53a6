// The uninstaller without a window: "--yes" stands for the "Remove" button; messages go
// to stderr through AfxMessageBox.
#pragma once

#include "companions/uninstaller/CTaviRemoveApp.h"

class CConsoleRemoveUi : public IRemoveUi {
public:
    bool ConfirmRemove() override;
    void Sleep(DWORD milliseconds) override;

    bool yes = false;
};
