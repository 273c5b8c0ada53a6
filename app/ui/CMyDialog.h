// CMyDialog: the base of the program's dialogs. It opens where it was last closed (per
// template id, in the display section; centred on its parent otherwise), stores its place
// when it closes, writes its opening and closing into the command log, and keeps Enter and
// Escape for its own buttons. Help (its wxID_HELP button, F1) opens its help topic.
//
// A form-like dialog declares its controls as CFormBuilder rows (BuildForm); the dialog
// then moves their values: to the window when it is shown, and on OK through Validate and
// TransferDataFromWindow (a subclass that overrides them calls these first), committing
// the settings bound in the rows only once the dialog ends with OK.
#pragma once

#include "app/ui/CFormBuilder.h"
#include "app/ui/DialogLayout.h"

#include <wx/dialog.h>

class CWinAppEx;

class CMyDialog : public wxDialog {
public:
    CMyDialog(wxWindow* parent, int dialogId, const wxString& title, CWinAppEx& app);
    ~CMyDialog() override;
    int GetDialogId() const { return m_dialogId; }
    // Call when the controls are laid out: logs the opening and moves to the stored place.
    void OnInitDialog();

    // The help topic the Help button and F1 open (1 unless set).
    virtual int GetHelpTopic() const { return m_helpTopic; }
    void SetHelpTopic(int topic) { m_helpTopic = topic; }
    // Opens the help topic through the program's help (nothing without a help book).
    virtual void OnHelp();

    CFormBuilder& GetForm() { return m_form; }
    // Lays the dialog out: the content inside the house margin, the button row below it,
    // sized to fit. BuildForm makes the content from rows and shows their values.
    void SetContent(wxSizer* content, const std::vector<DLG_BUTTON>& buttons);
    void BuildForm(std::vector<FORM_ROW> rows, const std::vector<DLG_BUTTON>& buttons);

    bool TransferDataToWindow() override;
    bool Validate() override;
    bool TransferDataFromWindow() override;
    void EndModal(int retCode) override;

protected:
    // The settings values that remember the place ("dlg%dx"/"dlg%dy" of the template id by
    // default; null: the place is not remembered).
    void SetPositionKeys(const char* x, const char* y);
    void StorePosition();

    CWinAppEx& m_app;
    CFormBuilder m_form;

private:
    int m_dialogId;
    int m_helpTopic = 1;
    bool m_stored = false;
    bool m_helpHiddenForPage = false; // hidden because its page is missing
    CString m_keyX;
    CString m_keyY;
};
