/*
 * Ties each tool to a command by position: a tool's id is kFirstTool plus the command's index in
 * m_commands. Idle passes run UpdateButtons and clicks run OnTool, and both ask a router aimed at
 * the parent window. Commands are only appended, so ids given out earlier stay valid.
 */
#include "app/ui/CDlgToolBar.h"

#include "app/ui/ToolbarBitmaps.h"
#include "platform/ui/CIdleLoop.h"

namespace {
const int kFirstTool = wxID_HIGHEST + 1;
}

CDlgToolBar::CDlgToolBar(wxWindow* parent, wxWindowID id)
    : CMyToolBar(parent, id)
{
    Bind(wxEVT_TOOL, &CDlgToolBar::OnTool, this);
    WantIdleEvents(this);
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        if (IsShownOnScreen())
            UpdateButtons();
        e.Skip();
    });
}

void CDlgToolBar::AddCommand(UINT command, const wxString& tip, bool check)
{
    // The id is taken before the push, while the size still equals the new command's index: the
    // third command gets kFirstTool + 2.
    const int tool = kFirstTool + int(m_commands.size());
    m_commands.push_back(command);
    AddTool(tool, wxString(), ToolbarBitmap(command, GetContentScaleFactor()), tip, check ? wxITEM_CHECK : wxITEM_NORMAL);
}

int CDlgToolBar::ToolOfCommand(UINT command) const
{
    for (size_t i = 0; i < m_commands.size(); i++)
        if (m_commands[i] == command)
            return kFirstTool + int(i);
    return wxID_NONE;
}

// Built anew for each use and holding a plain pointer to the parent, so a router must not outlive
// it. A parent that is not a CCmdTarget gives an empty route.
CCommandRouter CDlgToolBar::Router() const
{
    CCmdTarget* target = dynamic_cast<CCmdTarget*>(GetParent());
    CCommandRouter router;
    router.route = [target] { return target ? std::vector<CCmdTarget*>{target} : std::vector<CCmdTarget*>{}; };
    return router;
}

void CDlgToolBar::UpdateButtons()
{
    const CCommandRouter router = Router();
    for (size_t i = 0; i < m_commands.size(); i++) {
        const int tool = kFirstTool + int(i);
        const CCmdUI ui = router.Update(m_commands[i]);
        // This runs on idle passes, so a tool is touched only when its state differs, which spares
        // needless redrawing.
        if (GetToolEnabled(tool) != ui.m_enabled)
            EnableTool(tool, ui.m_enabled);
        wxToolBarToolBase* t = FindById(tool);
        if (t && t->CanBeToggled() && GetToolState(tool) != (ui.m_check != 0))
            ToggleTool(tool, ui.m_check != 0);
    }
}

void CDlgToolBar::OnTool(wxCommandEvent& event)
{
    const int index = event.GetId() - kFirstTool;
    if (index < 0 || index >= int(m_commands.size())) {
        event.Skip();
        return;
    }
    const CCommandRouter router = Router();
    router.Execute(m_commands[size_t(index)]);
}
