// The layout helpers every dialog shares, whether its controls come from a CFormBuilder
// table or from sizers of its own: the house margins, a labelled row, and the row of
// the dialog's standard buttons.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class wxSizer;
class wxStaticText;
class wxString;
class wxWindow;

// In DIPs (FromDIP them): around a dialog's content and its button row, and between
// groups; between the rows and columns of a form.
enum { DLG_MARGIN = 10, DLG_GAP = 6 };

// One of the standard buttons: wxID_OK, wxID_CANCEL, wxID_APPLY or wxID_HELP (the ids the
// toolkit's OK and Cancel handling and the button order of the desktop expect), with its
// label (null: the desktop's own). Help opens the dialog's help topic (CMyDialog).
struct DLG_BUTTON {
    int id;
    const char* label = nullptr;
};

// The buttons in the desktop's order; the first OK (or else the first button) is the
// default. An empty list gives an empty row. Without showHelp a Help button is made
// hidden (the row is then laid out without it).
wxSizer* MakeButtonRow(wxWindow* parent, const std::vector<DLG_BUTTON>& buttons, bool showHelp = true);
// A static text that sizes itself to its text, now and whenever its text changes. It is
// measured once as it is made (the toolkit's own making measures it twice).
wxStaticText* MakeLabel(wxWindow* parent, const wxString& text, int id = -1, int width = -1, int height = -1);
// The label beside the control, level with its middle; the control takes the width left.
wxSizer* MakeLabelledRow(wxWindow* parent, const CString& label, wxWindow* control);
