// "Tavistrel": "Installation complete!" or "Update complete!", the check box "Run
// Tavistrel now" (checked on opening) and "OK".
#pragma once

#include <wx/dialog.h>

class CPayload;
class wxCheckBox;

class CSuccessDlg : public wxDialog {
public:
    enum { ID_TEXT = 1301, ID_RUN = 1302 };

    CSuccessDlg(wxWindow* parent, const CPayload& payload, const wxString& text);
    bool RunChecked() const;

private:
    wxCheckBox* m_run;
};
