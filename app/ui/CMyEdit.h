// CMyEdit: the program's edit box. Its context menu offers Cut, Copy and Paste (which the
// main frame carries out on the focused edit box) and the view-switch commands.
#pragma once

#include <wx/textctrl.h>

class CMyEdit : public wxTextCtrl {
public:
    CMyEdit(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString, long style = 0,
            const wxSize& size = wxDefaultSize);
    // The context menu of an edit box shown over another window (a combo box's edit part).
    static void ShowContextMenu(wxWindow* window);
    // Typed letters become capitals as they come (the edit style for upper case).
    static void KeepUppercase(wxTextCtrl* edit);
};
