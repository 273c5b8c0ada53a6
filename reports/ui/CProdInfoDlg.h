// CProdInfoDlg: "Report Strings": the document's four header texts and, for the unit
// chosen in "Info by Unit", its four crew names. Switching units keeps what was typed
// for the last one; OK stores every change in one undo step.
#pragma once

#include "app/ui/CMyDialog.h"
#include "document/CProdInfoModel.h"

class wxChoice;

class CProdInfoDlg : public CMyDialog {
public:
    enum {
        IDD = 358,
        IDC_TITLE = 1504,
        IDC_WRITER = 1505,
        IDC_COMPANY = 1048,
        IDC_PRODUCER = 1049,
        IDC_UNIT = 1457,
        IDC_DIRECTOR = 1050,
        IDC_MANAGER = 1053,
        IDC_FIRST_AD = 1051,
        IDC_SECOND_AD = 1052,
    };
    CProdInfoDlg(wxWindow* parent, CWinAppEx& app, CProdInfoModel& model);
    wxChoice* GetUnitList() const;
    // Another unit chosen, as the list does it.
    void SelectUnit(int index);
    bool TransferDataFromWindow() override;

private:
    CProdInfoModel& m_model;
};
