// CStringListDlg: "Edit Strings", a list of strings the user adds to, removes from and
// reorders. The caller sets the rules (capitals, no duplicates, no punctuation, no
// spaces, the longest string, the most strings, whether one item is required) and the
// list; OK writes the list back in its order, Cancel leaves the caller's list untouched.
#pragma once

#include "app/ui/CMyDialog.h"
#include "platform/base/Collections.h"

class wxButton;
class wxListBox;
class wxTextCtrl;

class CStringListDlg : public CMyDialog {
public:
    CStringListDlg(wxWindow* parent, CWinAppEx& app);
    void InitDialog();
    int ShowModal() override;
    bool TransferDataFromWindow() override;

    int m_uppercase = 0;
    int m_requireItem = 0;
    int m_noDuplicates = 1;
    int m_noPunctuation = 0;
    int m_noSpaces = 0;
    int m_maxLength = 64;
    int m_maxStrings = 1024;
    CString m_title;
    CStringArray* m_strings = nullptr;
    const CStringArray* m_defaults = nullptr;
    int m_modified = 0;

    // ---- the buttons (the tests drive these)
    // The refusal's message, or empty when the text may be added.
    CString CheckNewString(const CString& text) const;
    void OnAdd();
    void OnRemove();
    void OnMoveUp();
    void OnMoveDown();
    void OnDefaults();
    void OnCancel();
    void UpdateButtons();
    wxListBox* GetList() const { return m_list; }
    wxTextCtrl* GetEdit() const { return m_edit; }
    wxButton* GetButton(int id) const;

private:
    void Swap(int a, int b);
    wxTextCtrl* m_edit = nullptr;
    wxListBox* m_list = nullptr;
    wxButton* m_add = nullptr;
    wxButton* m_remove = nullptr;
    wxButton* m_up = nullptr;
    wxButton* m_down = nullptr;
    wxButton* m_defaultsButton = nullptr;
    wxButton* m_ok = nullptr;
    bool m_built = false;
};
