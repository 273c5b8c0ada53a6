// CRevPageDlg: "Revision Page Generation", the seven revision-page values of the script
// format: the run length on its slider, the three consolidation thresholds, the bottom
// margin fudging, the page-number depth and the pre-sub numbers. OK keeps the values as
// CRevPageModel::Validate makes them; "Defaults" shows the defaults.
#pragma once

#include "app/ui/CMyDialog.h"
#include "format/RevisionDialogs.h"

class CRevPageDlg : public CMyDialog {
public:
    enum {
        IDD = 505,
        IDC_RUN_LENGTH = 1601,
        IDC_DIALOGUE = 1229,
        IDC_SCENES = 1230,
        IDC_PAGES = 1047,
        IDC_FUDGE = 1173,
        IDC_DEPTH = 1543,
        IDC_PRE_SUB = 1846,
        IDC_DEFAULTS = 1320,
    };
    CRevPageDlg(wxWindow* parent, CWinAppEx& app, REV_PAGE_VALUES& values);
    bool TransferDataFromWindow() override;

private:
    REV_PAGE_VALUES& m_values;
    REV_PAGE_VALUES m_shown;
};
