// CLoadScheduleWnd: "Load Schedule" in a window over its headless list: the unit's stored
// schedules, Load (or a double click), Delete, Rename, Move Up and Move Dn, and the note.
#pragma once

#include "app/ui/CMyDialog.h"

#include <functional>

class CLoadScheduleList;
class wxListBox;
class wxStaticText;

class CLoadScheduleWnd : public CMyDialog {
public:
    enum : int { IDD = 1490, IDC_LIST = 1491, IDC_LOAD = 5, IDC_DELETE = 6, IDC_RENAME = 1299, IDC_UP = 1300,
                 IDC_DOWN = 1301, IDC_NOTE = 1492 };
    // ask: the input box of Rename.
    CLoadScheduleWnd(wxWindow* parent, CWinAppEx& app, CLoadScheduleList& list,
                     std::function<bool(const CString& title, const CString& prompt, CString& text)> ask);
    wxListBox* GetList() const { return m_list; }

private:
    void Refill();
    void OnLoad();
    CLoadScheduleList& m_schedules;
    std::function<bool(const CString&, const CString&, CString&)> m_ask;
    wxListBox* m_list = nullptr;
    wxStaticText* m_note = nullptr;
};
