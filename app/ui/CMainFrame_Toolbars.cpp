// The frame's toolbars as the user arranged them: each bar's buttons without those taken
// off in View > Global Toolbars > Custom... (kept in the settings), rebuilt when they change.
#include "app/ui/CMainFrame.h"

#include "app/CTaviApp.h"
#include "app/ToolbarLayout.h"
#include "app/ui/CToolbarCustomDlg.h"
#include "app/ui/ToolbarBitmaps.h"
#include "platform/ui/WxStrings.h"
#include "editor/ui/CEditorWindows.h"
#include "resources/CommandIds.h"

#include <wx/aui/auibar.h>

void CMainFrame::FillToolbar(wxAuiToolBar* bar, const TOOLBAR_DEF& def)
{
    const double scale = GetContentScaleFactor();
    bar->ClearTools();
    for (UINT id : ShownTools(def.tools, LoadHiddenTools(m_app, def))) {
        if (id == 0)
            bar->AddSeparator();
        else
            bar->AddTool(m_ids.ToWx(id), wxString(), ToolbarBitmap(id, scale), ToWx(OnToolTipText(id)));
    }
    // The paragraph type box stays at the end of the Primary bar.
    if (bar == m_barPrimary && m_typeBox) {
        bar->AddSeparator();
        bar->AddControl(m_typeBox);
    }
    bar->Realize();
}

void CMainFrame::OnCustomizeToolbars()
{
    std::map<std::string, std::set<unsigned>> hidden;
    for (const TOOLBAR_DEF& def : FrameToolbars())
        hidden[def.name] = LoadHiddenTools(m_app, def);
    CToolbarCustomDlg dlg(this, m_app, hidden);
    if (dlg.ShowModal() != wxID_OK)
        return;
    for (const TOOLBAR_DEF& def : FrameToolbars()) {
        SaveHiddenTools(m_app, def, dlg.m_hidden[def.name]);
        wxAuiPaneInfo& pane = m_aui.GetPane(def.name);
        if (auto* bar = dynamic_cast<wxAuiToolBar*>(pane.window)) {
            FillToolbar(bar, def);
            pane.BestSize(bar->GetBestSize());
        }
    }
    m_aui.Update();
}

void CMainFrame::BindToolbarCommands() { OnCommand(ID_TOOLBAR_CUSTOM, [this] { OnCustomizeToolbars(); }); }
