// The call sheet's windows, each over its headless half: "Select Call Date"
// (CCallDateWnd), "Call Times" (CCallTimeWnd), and the choice of a unit: among those
// shooting on the call date (CActiveUnitsWnd) or among all (CUnitSelectorWnd).
#pragma once

#include "app/ui/CMyDialog.h"

class CActiveUnitsDlg;
class CCallDateDlg;
class CCallTimes;
class CUnitSelectorDlg;
class wxGenericCalendarCtrl;
class wxListBox;

class CCallDateWnd : public CMyDialog {
public:
    enum : int { IDD = 1473 };
    CCallDateWnd(wxWindow* parent, CWinAppEx& app, CCallDateDlg& dlg);
    // OK: the calendar's date becomes the call date.
    bool TransferDataFromWindow() override;
    wxGenericCalendarCtrl* GetCalendar() const { return m_calendar; }

private:
    CCallDateDlg& m_dlg;
    wxGenericCalendarCtrl* m_calendar = nullptr;
};

class CCallTimeWnd : public CMyDialog {
public:
    // The item fields are IDC_ITEM + the item number.
    enum : int { IDD = 1474, IDC_ITEM = 1600, IDC_LIST = 1610, IDC_CLEAR_ALL = 1611 };
    CCallTimeWnd(wxWindow* parent, CWinAppEx& app, CCallTimes& times);
    // "Close": what the fields hold is stored.
    bool TransferDataFromWindow() override;
    wxListBox* GetList() const;

private:
    // The fields from the model, each enabled as it may be edited.
    void ShowItems();
    CCallTimes& m_times;
};

class CActiveUnitsWnd : public CMyDialog {
public:
    enum : int { IDD = 1475 };
    CActiveUnitsWnd(wxWindow* parent, CWinAppEx& app, CActiveUnitsDlg& dlg);

private:
    CActiveUnitsDlg& m_dlg;
};

class CUnitSelectorWnd : public CMyDialog {
public:
    enum : int { IDD = 1476 };
    CUnitSelectorWnd(wxWindow* parent, CWinAppEx& app, CUnitSelectorDlg& dlg);

private:
    CUnitSelectorDlg& m_dlg;
};
