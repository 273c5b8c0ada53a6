// CTimelineWnd: the "Timeline" tab of the explorer pane: the timeline's window, with a
// vertical scroll bar.
#pragma once

#include "reports/ui/CSinglePageWnd.h"
#include "story/timeline/CTimelineExplorerView.h"

class CTimelineWnd : public CSinglePageWnd {
public:
    CTimelineWnd(wxWindow* parent, CTaviDoc* doc)
        : CSinglePageWnd(parent, doc, std::make_unique<CTimelineExplorerView>(doc), wxVSCROLL | wxALWAYS_SHOW_SB)
    {
    }
    CTimelineExplorerView& GetTimeline() { return static_cast<CTimelineExplorerView&>(GetView()); }
};
