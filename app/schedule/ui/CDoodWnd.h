// The windows of a resource's manual days, each over its headless half: "Select Resource
// & Unit" (CResUnitWnd) and "Manual Days" (CDoodWnd).
#pragma once

#include "app/ui/CMyDialog.h"

class CManualDays;
class CResUnitDlg;
class wxButton;
class wxCheckListBox;
class wxChoice;
class wxDatePickerCtrl;
class wxListBox;

class CResUnitWnd : public CMyDialog {
public:
    enum : int { IDD = 1479 };
    CResUnitWnd(wxWindow* parent, CWinAppEx& app, CResUnitDlg& dlg);
    // OK without both a resource and a unit ends the dialog as Cancel.
    bool TransferDataFromWindow() override;

private:
    void FillUnits();
    CResUnitDlg& m_dlg;
};

class CDoodWnd : public CMyDialog {
public:
    enum : int {
        IDD = 1490,
        IDC_MANUAL_DAYS = 1491,
        IDC_ADD_TRAVEL = 1492,
        IDC_ADD_REHEARSAL = 1493,
        IDC_DATE = 1494,
        IDC_REMOVE = 1495,
        IDC_IDLE = 1496,
        IDC_DEFAULT = 1497,
    };
    CDoodWnd(wxWindow* parent, CWinAppEx& app, CManualDays& days);
    wxListBox* GetManualList() const { return m_manual; }
    wxCheckListBox* GetIdleList() const { return m_idle; }
    wxDatePickerCtrl* GetDatePicker() const { return m_date; }

private:
    // Both lists from the model; "Remove Day >>" waits for a selection again.
    void Refill();
    void AddDay(unsigned char code);
    CManualDays& m_days;
    wxListBox* m_manual = nullptr;
    wxCheckListBox* m_idle = nullptr;
    wxDatePickerCtrl* m_date = nullptr;
    wxButton* m_remove = nullptr;
};
