#include "app/ui/CViewHost.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CMyToolBar.h"
#include "app/ui/ToolbarBitmaps.h"
#include "platform/ui/CWxView.h"
#include "resources/CommandIds.h"

#include <wx/sizer.h>

namespace {
// Strip tools speak the frame's wx ids, so their clicks and update requests reach the router.
int ToolbarWxId(UINT id)
{
    CMainFrame* frame = CMainFrame::GetMainFrame();
    return frame ? frame->GetIds().ToWx(id) : wxID_ANY;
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
