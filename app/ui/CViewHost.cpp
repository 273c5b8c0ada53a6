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
    case 1820:
        tools = {{ID_NEW_RESOURCE, "New Resource"}, {ID_NEW_RESOURCE_CATEGORY, "New Resource Category"},
                 {ID_HIDE_EMPTY_CATEGORIES, "Hide Empty Categories"}, {ID_SORT_EXPLORER, "Sort Explorer"}};
        break;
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

CViewHost::CViewHost(wxWindow* parent) : CIdleWhenShown<wxPanel>(parent, wxID_ANY)
{
    SetName("CViewHost");
    // The strips and the view cover the panel: no theme background under them.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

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
        // The script view's Edit strip carries the forced page break, shown in the page layout.
        if (toolbarResource == 1815)
            m_pageBreakTool = m_toolbar->InsertTool(1, ToolbarWxId(ID_FORCE_PAGE_BREAK), "Force page break",
                                                    ToolbarBitmap(ID_FORCE_PAGE_BREAK, scale), wxNullBitmap,
                                                    wxITEM_CHECK, "Force page break");
        m_toolbar->Realize();
        sizer->Add(m_toolbar, 0, wxEXPAND);
        if (toolbarResource == 1815) {
            // The Revisions strip (toolbar 1810) stands between the Edit strip and the view.
            m_revisions = new CMyToolBar(this, wxID_ANY);
            m_revisions->SetLabel("Revisions");
            m_revisions->SetName("Revisions");
            m_revisions->SetToolBitmapSize(wxSize(16, 16));
            const struct {
                UINT id;
                const char* tip;
            } marks[] = {{ID_TOGGLE_REVISION_MARK, "Toggle revision mark"},
                         {ID_TOGGLE_GAP_MARK, "Toggle gap revision mark"},
                         {ID_RESTORE_PARA_MARKS, "Restore paragraph marks"}};
            for (const auto& m : marks)
                m_markTools.push_back(m_revisions->AddTool(ToolbarWxId(m.id), m.tip, ToolbarBitmap(m.id, scale),
                                                           wxNullBitmap, m.id == ID_RESTORE_PARA_MARKS ? wxITEM_NORMAL : wxITEM_CHECK,
                                                           m.tip));
            m_revisions->Realize();
            sizer->Add(m_revisions, 0, wxEXPAND);
        }
    }
    sizer->Add(view, 1, wxEXPAND);
    // The strip is a child of the tab's page: it is shown and hidden with the view.
    SetSizer(sizer);
    ShowScriptTools(false, false, false);
}

void CViewHost::ShowScriptTools(bool tracking, bool pageLayout, bool marksShown)
{
    if (!m_revisions || !m_toolbar || !GetSizer())
        return;
    const int state = (tracking ? 1 : 0) | (pageLayout ? 2 : 0) | (marksShown ? 4 : 0);
    if (state == m_scriptToolState)
        return;
    m_scriptToolState = state;
    // A tool off its strip is kept here and put back at its place.
    auto place = [](wxToolBar* bar, wxToolBarToolBase* tool, size_t pos, bool shown) {
        const bool on = bar->FindById(tool->GetId()) != nullptr;
        if (shown && !on)
            bar->InsertTool(pos, tool);
        else if (!shown && on)
            bar->RemoveTool(tool->GetId());
    };
    place(m_toolbar, m_pageBreakTool, 1, pageLayout);
    m_toolbar->Realize();
    for (size_t i = 0; i < m_markTools.size(); i++)
        place(m_revisions, m_markTools[i], i, marksShown);
    m_revisions->Realize();
    GetSizer()->Show(m_revisions, tracking);
    Layout();
}

CViewHost::~CViewHost()
{
    // Tools taken off their strips belong to nobody else.
    if (m_toolbar && m_pageBreakTool && !m_toolbar->FindById(m_pageBreakTool->GetId()))
        delete m_pageBreakTool;
    for (wxToolBarToolBase* tool : m_markTools)
        if (m_revisions && !m_revisions->FindById(tool->GetId()))
            delete tool;
}
