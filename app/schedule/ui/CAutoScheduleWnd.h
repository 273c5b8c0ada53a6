// The auto-scheduler's windows: CAutoSchedulePreWnd ("Auto Schedule": depth, shoot rate,
// bias and balance; Run, Cancel, Help) and CAutoScheduleWnd ("Auto Schedule Progress":
// the line of text, two bars and Cancel, polling the search every 500 ms and closing by
// itself when it has finished).
#pragma once

#include "app/ui/CMyDialog.h"

#include <wx/timer.h>

class CAutoSchedulePreDlg;
class CAutoScheduleDlg;
class wxChoice;
class wxGauge;
class wxSlider;
class wxStaticText;
class wxTextCtrl;

class CAutoSchedulePreWnd : public CMyDialog {
public:
    enum : int { IDD = 1500, IDC_DEPTH = 1501, IDC_RATE = 1502, IDC_BIAS = 1503, IDC_BALANCE = 1504 };
    CAutoSchedulePreWnd(wxWindow* parent, CWinAppEx& app, CAutoSchedulePreDlg& dlg);
    bool TransferDataFromWindow() override;
    wxChoice* GetDepth() const { return m_depth; }
    wxTextCtrl* GetRate() const { return m_rate; }
    wxSlider* GetBias() const { return m_bias; }
    wxSlider* GetBalance() const { return m_balance; }

private:
    void ShowSearchControls();
    CAutoSchedulePreDlg& m_dlg;
    wxChoice* m_depth = nullptr;
    wxTextCtrl* m_rate = nullptr;
    wxSlider* m_bias = nullptr;
    wxSlider* m_balance = nullptr;
    std::vector<wxWindow*> m_searchTexts;
};

class CAutoScheduleWnd : public CMyDialog {
public:
    enum : int { IDD = 1505 };
    CAutoScheduleWnd(wxWindow* parent, CWinAppEx& app, CAutoScheduleDlg& dlg);
    ~CAutoScheduleWnd() override;
    wxGauge* GetLongest() const { return m_longest; }
    wxGauge* GetPresent() const { return m_present; }

private:
    void OnTimer(wxTimerEvent& event);
    CAutoScheduleDlg& m_dlg;
    wxTimer m_timer;
    wxGauge* m_longest = nullptr;
    wxGauge* m_present = nullptr;
};
