// CStringDlg: answers to a list of up to 16 questions. The list shows the captions; the
// edit below holds the selected question's answer, which is kept (trimmed) when the edit
// loses the focus or another question is picked.
#pragma once

#include "app/ui/CMyDialog.h"
#include "platform/base/CString.h"

class wxListBox;
class wxTextCtrl;

class CStringDlg : public CMyDialog {
public:
    enum { MaxFields = 16 };
    CStringDlg(wxWindow* parent, CWinAppEx& app);
    // Appends a question; false when 16 are there already.
    bool AddField(int fieldId, const CString& caption, const CString& answer);
    void InitDialog();
    int ShowModal() override;
    bool TransferDataFromWindow() override;

    // The list's selection changed: its answer into the edit, the focus to the edit.
    void OnSelChange();
    // The edit lost the focus: its trimmed text is the selected question's answer.
    void OnEditKillFocus();
    wxListBox* GetList() const { return m_list; }
    wxTextCtrl* GetEdit() const { return m_edit; }

    CString m_title;
    int m_count = 0;
    int m_fieldIds[MaxFields] = {};
    CString m_captions[MaxFields];
    CString m_answers[MaxFields];
    CString m_label;
    int m_helpTopic = 32;

private:
    wxListBox* m_list = nullptr;
    wxTextCtrl* m_edit = nullptr;
    int m_selected = -1;
    bool m_built = false;
};
