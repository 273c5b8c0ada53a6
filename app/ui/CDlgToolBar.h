// CDlgToolBar: a toolbar inside a dialog. Its buttons carry the program's command ids and
// answer to the dialog: while the bar is shown, each idle pass asks the dialog's update
// handlers for the buttons' states (a command the dialog does not handle is disabled), and
// a click runs the dialog's handler only when its update leaves the command enabled.
#pragma once

#include "app/ui/CMyToolBar.h"
#include "platform/ui/CCmdTarget.h"

#include <vector>

class CDlgToolBar : public CMyToolBar {
public:
    // The dialog (or whatever holds the bar) is the command target when it is a CCmdTarget.
    CDlgToolBar(wxWindow* parent, wxWindowID id = wxID_ANY);
    // Adds a button for a command, with the program's picture of it and its tool tip; a
    // check button shows the update handler's check.
    void AddCommand(UINT command, const wxString& tip, bool check = false);
    // The tool id of a command's button (wxID_NONE when the bar has none).
    int ToolOfCommand(UINT command) const;
    // Sets every button from the target's update handlers.
    void UpdateButtons();

private:
    CCommandRouter Router() const;
    void OnTool(wxCommandEvent& event);
    std::vector<UINT> m_commands; // by tool id - kFirstTool
};
