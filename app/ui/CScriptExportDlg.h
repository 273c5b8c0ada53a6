// CScriptExportDlg: "Export Script", the print mode the script is paginated in and the
// pages a PDF takes (0 the title page), before the file is asked for.
#pragma once

#include "app/ExportCommands.h"
#include "app/ui/CMyDialog.h"

class CScriptExportDlg : public CMyDialog {
public:
    // modes: the exportable print modes, the first chosen; pages: the script's pages now.
    CScriptExportDlg(wxWindow* parent, CWinAppEx& app, const std::vector<int>& modes, int pages);
    bool TransferDataFromWindow() override;

    SCRIPT_EXPORT_CHOICE m_choice;

private:
    std::vector<int> m_modes;
    int m_mode = 0;
    int m_first = 0;
    int m_last = 0;
};
