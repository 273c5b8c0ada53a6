// The schedule's small windows: "Production Units" (CUnitWnd), "Availability Violation"
// (CAvailabilityViolationWnd) and "No-Shoot Days" (CDaysOffWnd), each over its headless
// half.
#pragma once

#include "app/ui/CMyDialog.h"

#include <functional>

class CDaysOffDlg;
class CUnitDlg;
class wxCheckBox;
class wxGenericCalendarCtrl;
class wxListBox;

class CUnitWnd : public CMyDialog {
public:
    // Only the dialog's own id is declared here; the list and the buttons take theirs from
    // CUnitDlg.
    enum : int { IDD = 1459 };
    CUnitWnd(wxWindow* parent, CWinAppEx& app, CUnitDlg& dlg,
             std::function<bool(const CString& title, const CString& prompt, CString& text)> ask);
    wxListBox* GetList() const { return m_list; }

private:
    void Refill();
    // Held by reference, so the model must outlive the window.
    CUnitDlg& m_dlg;
    // May be empty; a rename then gets a false answer.
    std::function<bool(const CString&, const CString&, CString&)> m_ask;
    wxListBox* m_list = nullptr;
};

// Has no model behind it: the heading and the text are copied into controls at construction.
class CAvailabilityViolationWnd : public CMyDialog {
public:
    enum : int { IDD = 1510, IDC_HEADING = 1511, IDC_TEXT = 1512 };
    CAvailabilityViolationWnd(wxWindow* parent, CWinAppEx& app, const CString& heading, const CString& text);
};

class CDaysOffWnd : public CMyDialog {
public:
    enum : int { IDD = 1449 };
    CDaysOffWnd(wxWindow* parent, CWinAppEx& app, CDaysOffDlg& dlg);
    bool TransferDataFromWindow() override;
    wxGenericCalendarCtrl* GetCalendar() const { return m_calendar; }
    wxCheckBox* GetNoShoot() const { return m_noShoot; }
    // Takes 1 for Sunday to 7 for Saturday, with no range check: 1 reads m_weekdays[0].
    wxCheckBox* GetWeekday(int weekday) const { return m_weekdays[weekday - 1]; }

private:
    void RefreshMarks();
    CDaysOffDlg& m_dlg;
    // These controls are child windows, which wxWidgets destroys with their parent, so nothing
    // here deletes them.
    wxGenericCalendarCtrl* m_calendar = nullptr;
    wxCheckBox* m_noShoot = nullptr;
    wxCheckBox* m_weekdays[7] = {};
};
