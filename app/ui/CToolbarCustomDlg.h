// CToolbarCustomDlg: View > Global Toolbars > Custom...: which buttons the Primary,
// Bookmarks and Views toolbars show. A bar is chosen from the list and its buttons ticked
// or unticked; Reset shows every button of the chosen bar again. OK hands the frame the
// hidden buttons of every bar (m_hidden, by bar name).
#pragma once

#include "app/ui/CMyDialog.h"

#include <map>
#include <set>
#include <string>

class wxCheckListBox;
class wxChoice;

class CToolbarCustomDlg : public CMyDialog {
public:
    CToolbarCustomDlg(wxWindow* parent, CWinAppEx& app, std::map<std::string, std::set<unsigned>> hidden);
    wxChoice* GetBarChoice() const { return m_bars; }
    wxCheckListBox* GetButtonList() const { return m_buttons; }
    // The bar whose buttons the list shows (its pane name).
    void SelectBar(int index);

    std::map<std::string, std::set<unsigned>> m_hidden;

private:
    void FillButtons();
    wxChoice* m_bars = nullptr;
    wxCheckListBox* m_buttons = nullptr;
    std::vector<unsigned> m_shownIds; // the list's rows
};
