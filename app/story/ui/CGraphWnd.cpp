/*
 * Hosts the relations graph as a single page and, on its settings command, runs the modal settings
 * dialog over the top-level window, or does nothing when there is no application object.
 */
#include "app/story/ui/CGraphWnd.h"

#include "app/CTaviApp.h"
#include "app/story/ui/CGraphSettingsWnd.h"
#include "resources/CommandIds.h"

CGraphWnd::CGraphWnd(wxWindow* parent, CTaviDoc* doc) : CSinglePageWnd(parent, doc, std::make_unique<CGraphView>(doc))
{
    OnCommand(ID_DIAGRAM_SETTINGS, [this] { ShowSettings(); });
}

void CGraphWnd::ShowSettings()
{
    CWinAppEx* app = GetWinAppEx();
    if (!app)
        return;
    CGraphSettingsWnd dlg(wxGetTopLevelParent(this), *app, *GetGraph().GetDoc(), &GetGraph());
    dlg.ShowModal();
}
