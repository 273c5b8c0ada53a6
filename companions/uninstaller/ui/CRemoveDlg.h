// "Remove Tavistrel": "This program will remove Tavistrel from your computer.", "Remove"
// (ends the dialog with wxID_OK) and "Cancel".
#pragma once

#include <wx/dialog.h>

class CRemoveDlg : public wxDialog {
public:
    explicit CRemoveDlg(wxWindow* parent);
};
