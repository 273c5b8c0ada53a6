// CPageProduction: the "Production Formats" page of the format sheet: scene numbers, the
// revision slug and mark, the omitted-scene strings, continued scenes and the revision
// page generation. Outside revision tracking it says once per opening of the sheet that
// these formats apply only while tracking is on.
#pragma once

#include "format/ui/CSetupPage.h"

#include <functional>

struct REV_PAGE_VALUES;

class CPageProduction : public CSetupPage {
public:
    enum {
        IDD = 107,
        HELP_TOPIC = 116,
        IDC_LEFT_AT = 1197,
        IDC_RIGHT_NUMBERS = 1198,
        IDC_RIGHT_AT = 1199,
        IDC_BOLD_NUMBERS = 1200,
        IDC_SLUG_TEXT = 1218,
        IDC_SLUG_ALIGN = 1847,
        IDC_SLUG_INDENT = 1224,
        IDC_MARK = 1222,
        IDC_MARK_AT = 1223,
        IDC_OMITTED = 1205,
        IDC_AND = 1204,
        IDC_THRU = 1046,
        IDC_CONTINUED = 1206,
        IDC_CONTINUED_AT = 1207,
        IDC_REVISION_PAGES = 1848,
    };
    // editRevisionPages: the "Revision Page Generation" dialog; true when it ended with OK.
    CPageProduction(CSetupSheetModel& model, std::function<bool(wxWindow*, REV_PAGE_VALUES&)> editRevisionPages);
    void OnCreatePage() override;
    bool OnSetActive() override;

protected:
    void UpdateControls() override;

private:
    void OnRevisionPages();
    std::function<bool(wxWindow*, REV_PAGE_VALUES&)> m_editRevisionPages;
};
