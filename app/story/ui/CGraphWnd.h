// CGraphWnd: the "Relations" tab: the relations graph's window, with its Diagram Settings
// command opening the relation settings over it.
#pragma once

#include "reports/ui/CSinglePageWnd.h"
#include "story/relations/CGraphView.h"

class CGraphWnd : public CSinglePageWnd {
public:
    CGraphWnd(wxWindow* parent, CTaviDoc* doc);
    CGraphView& GetGraph() { return static_cast<CGraphView&>(GetView()); }
    // Diagram Settings: the modal settings dialog over the graph.
    void ShowSettings();
};
