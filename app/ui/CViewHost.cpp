#include "app/ui/CViewHost.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CMyToolBar.h"
#include "app/ui/ToolbarBitmaps.h"
#include "platform/ui/CWxView.h"
#include "resources/CommandIds.h"

#include <wx/sizer.h>

#include <vector>

namespace {
// Strip tools speak the frame's wx ids, so their clicks and update requests reach the router.
int ToolbarWxId(UINT id)
{
    CMainFrame* frame = CMainFrame::GetMainFrame();
    return frame ? frame->GetIds().ToWx(id) : wxID_ANY;
}
struct STRIP_TOOL {
    UINT id; // 0: a separator
    const char* tip;
};

// The tools a strip shows before its Help button: an explorer's commands.
std::vector<STRIP_TOOL> StripTools(unsigned resource)
{
    std::vector<STRIP_TOOL> tools;
    switch (resource) {
    case 1816: tools = {{ID_NEW_CHARACTER, "New Character"}, {ID_SORT_EXPLORER, "Sort Explorer"}}; break;
    case 1817: tools = {{ID_INSERT_HEADER, "Insert Header"}}; break;
    case 1818: tools = {{ID_NEW_THREAD, "New Thread"}, {ID_INSERT_STEP, "Insert Step"}}; break;
    case 1819: tools = {{ID_NEW_LOCATION, "New Location"}, {ID_SORT_EXPLORER, "Sort Explorer"}}; break;
    // The single-page views: their own commands and the page preview.
    case 1821:
        return {{ID_REFRESH, "Refresh"},
                {ID_WORD_STATS_CHARACTER, "Word statistics by character"},
                {ID_WORD_STATS_SET, "Word statistics by set"},
                {0, ""},
                {ID_FILE_PRINT_PREVIEW, "Print Preview (Ctrl+P)"}};
    case 1822:
        return {{ID_DIAGRAM_SETTINGS, "Diagram Settings"},
                {ID_REFRESH, "Refresh"},
                {ID_CHARACTER_RELATIONS, "Relations..."},
                {0, ""},
                {ID_FILE_PRINT_PREVIEW, "Print Preview (Ctrl+P)"}};
    case 1826:
        return {{ID_ZOOM_X1, "Zoom x1"},
                {ID_ZOOM_X2, "Zoom x2"},
                {ID_ZOOM_X4, "Zoom x4"},
                {ID_ZOOM_X8, "Zoom x8"},
                {0, ""},
                {ID_FILE_PRINT_PREVIEW, "Print Preview (Ctrl+P)"}};
    default: return tools;
    }
    tools.insert(tools.end(), {{0, ""},
                               {ID_SYNC_EXPLORER, "Sync Explorer (Ctrl+W)"},
                               {ID_COLLAPSE_EXPLORER, "Collapse Explorer"},
                               {ID_EXPAND_LEVEL_ONE, "Expand Level One"},
                               {ID_EXPAND_LEVEL_TWO, "Expand Level Two"},
                               {0, ""},
                               {ID_FILE_PRINT_PREVIEW, "Print Preview (Ctrl+P)"}});
    return tools;
}

} // namespace

CViewHost::CViewHost(wxWindow* parent) : wxPanel(parent, wxID_ANY) { SetName("CViewHost"); }

CViewHost* CViewHost::OfView(const wxWindow* view) { return view ? dynamic_cast<CViewHost*>(view->GetParent()) : nullptr; }

void CViewHost::SetView(CWxView* view, unsigned toolbarResource, bool lowerRow, bool explorer)
{
    m_view = view;
    m_explorer = explorer;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (toolbarResource) {
        const VIEW_TOOLBAR info = ViewToolbarOfResource(toolbarResource);
        // Bar ids (59510 and up) lie beyond the toolkit's window ids: kept beside the bar.
        m_toolbar = new CMyToolBar(this, wxID_ANY);
        m_barId = info.barId;
        m_toolbar->SetLabel(info.title);
        m_toolbar->SetName(info.title);
        const double scale = GetContentScaleFactor();
        m_toolbar->SetToolBitmapSize(wxSize(16, 16));
        for (const STRIP_TOOL& tool : StripTools(toolbarResource)) {
            if (tool.id == 0)
                m_toolbar->AddSeparator();
            else
                m_toolbar->AddTool(ToolbarWxId(tool.id), tool.tip, ToolbarBitmap(tool.id, scale), tool.tip);
        }
        m_toolbar->AddTool(ToolbarWxId(ID_HELP_VIEW), "Help", ToolbarBitmap(ID_HELP_VIEW, scale),
                           "Help with this View (F1)");
        view->AddStripTools(m_toolbar);
        // Only the lower row of a split column can be closed from its strip.
        m_closeShown = lowerRow;
        if (m_closeShown) {
            m_toolbar->AddStretchableSpace();
            m_toolbar->AddTool(ToolbarWxId(ID_CLOSE_PANE), "Close", ToolbarBitmap(ID_CLOSE_PANE, scale), "Close Window");
        }
        m_toolbar->Realize();
        sizer->Add(m_toolbar, 0, wxEXPAND);
    }
    sizer->Add(view, 1, wxEXPAND);
    // The strip is a child of the tab's page: it is shown and hidden with the view.
    SetSizer(sizer);
}
