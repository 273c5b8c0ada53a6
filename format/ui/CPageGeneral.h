// CPageGeneral: the "General" page of the format sheet: the description, the script font
// (face from the printer's fonts, size, vertical spacing and a painted sample), the page
// numbers and act and sequence indicators, the strings where dialogue breaks across
// pages, and the header and footer. Leaving it keeps the size and spacing in range and
// refuses a page-number format without exactly one "#".
#pragma once

#include "format/ui/CSetupPage.h"

class CWinAppEx;
class wxWindow;

class CPageGeneral : public CSetupPage {
public:
    enum {
        IDD = 152,
        HELP_TOPIC = 112,
        IDC_DESCRIPTION = 1181,
        IDC_FACE = 1161,
        IDC_SIZE = 1162,
        IDC_SPACING = 1145,
        IDC_SPACING_LABEL = 1292,
        IDC_SAMPLE = 1294,
        IDC_DEFAULT_FONT = 1887,
        IDC_NO_NUMBERS = 1166,
        IDC_NUMBER_PAGE_ONE = 1186,
        IDC_NUMBER_FORMAT = 1157,
        IDC_NUMBER_ACROSS = 1158,
        IDC_NUMBER_DOWN = 1149,
        IDC_ACT_INDICATOR = 1187,
        IDC_SEQUENCE_INDICATOR = 1188,
        IDC_ENCLOSE = 1268,
        IDC_COMBINE = 1269,
        IDC_MORE = 1152,
        IDC_MORE_AT_CUE = 1154, // then 1155 "At"
        IDC_MORE_AT = 1156,
        IDC_CONTD = 1153,
        IDC_HEADER = 1309,
        IDC_FOOTER = 1310,
    };
    CPageGeneral(CSetupSheetModel& model, CWinAppEx& app);
    void OnCreatePage() override;
    bool OnKillActive() override;
    // "Header..." or "Footer...": the dialog over the page's values.
    void EditHeader(bool footer);

protected:
    void UpdateControls() override;

private:
    // The printer's faces, and the script's when the printer does not have it.
    std::vector<CString> FaceList() const;
    void FillSizes();
    void OnSizeTyped();
    void ShowSpacing();
    CWinAppEx& m_app;
    wxWindow* m_sample = nullptr;
};
