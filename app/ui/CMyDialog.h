// CMyDialog: the base of the program's dialogs. It opens where it was last closed (per
// template id, in the display section; centred on its parent otherwise), stores its place
// when it closes, writes its opening and closing into the command log, and keeps Enter and
// Escape for its own buttons.
#pragma once

#include <wx/dialog.h>

class CWinAppEx;

class CMyDialog : public wxDialog {
public:
    CMyDialog(wxWindow* parent, int dialogId, const wxString& title, CWinAppEx& app);
    ~CMyDialog() override;
    int GetDialogId() const { return m_dialogId; }
    // Call when the controls are laid out: logs the opening and moves to the stored place.
    void OnInitDialog();

protected:
    CWinAppEx& m_app;

private:
    void StorePosition();
    int m_dialogId;
    bool m_stored = false;
};
