/*
 * Turns a view's class name into a live window on a script document. MakeViewOfClass narrows the
 * document to a script, searches a constant table for the name and calls that row's factory. The
 * factories come from two templates: one constructs a window class directly, the other puts an
 * explorer object inside a shared window type. A new view needs a row in the table and a
 * constructor taking the host window and the document, or just the document for an explorer.
 */
#include "app/ui/ViewClasses.h"

#include "app/outline/ui/CStoryListWnd.h"
#include "app/schedule/ui/CScheduleWnd.h"
#include "app/production/ui/CBreakdownForms.h"
#include "app/story/ui/CActFormView.h"
#include "app/story/ui/CBookmarkFormView.h"
#include "app/story/ui/CCharacterFormView.h"
#include "app/story/ui/CDialogueFormView.h"
#include "app/story/ui/CGraphWnd.h"
#include "app/story/ui/CLocationFormView.h"
#include "app/story/ui/CNotesFormView.h"
#include "app/story/ui/CSceneFormView.h"
#include "app/story/ui/CSequenceFormView.h"
#include "app/story/ui/CTimelineWnd.h"
#include "app/ui/CTaviView.h"
#include "document/CTaviDoc.h"
#include "reports/ui/CChartWnd.h"
#include "story/explorers/CCharacterExplorerView.h"
#include "story/explorers/CHeaderExplorerView.h"
#include "story/explorers/CLocationExplorerView.h"
#include "story/explorers/CResourceExplorerView.h"
#include "story/explorers/CThreadExplorerView.h"
#include "story/ui/CExplorerWnd.h"

#include <cstring>

namespace {

// A key and the factory it selects. The key can differ from the C++ class that is built:
// "CStepView" makes a CStepViewWnd.
struct VIEW_CLASS {
    const char* name;
    CWxView* (*make)(wxWindow* host, CTaviDoc* doc);
};

template <class View> CWxView* Make(wxWindow* host, CTaviDoc* doc) { return new View(host, doc); }
// An explorer: its tree's window over the headless explorer of the class.
template <class Explorer> CWxView* MakeExplorer(wxWindow* host, CTaviDoc* doc)
{
    // The explorer is handed over as a unique_ptr, so the window takes ownership of it.
    return new CExplorerWnd(host, std::make_unique<Explorer>(doc));
}

// One row per view class, in the order of the tab sets.
const VIEW_CLASS kViewClasses[] = {
    {"CTaviView", Make<CTaviView>},
    {"CStepView", Make<CStepViewWnd>},
    {"CChronoView", Make<CChronoViewWnd>},
    {"CScheduleView", Make<CScheduleWnd>},
    {"CSceneFormView", Make<CSceneFormView>},
    {"CSequenceFormView", Make<CSequenceFormView>},
    {"CActFormView", Make<CActFormView>},
    {"CLocationFormView", Make<CLocationFormView>},
    {"CCharacterFormView", Make<CCharacterFormView>},
    {"CDialogueFormView", Make<CDialogueFormView>},
    {"CBookmarkFormView", Make<CBookmarkFormView>},
    {"CNotesFormView", Make<CNotesFormView>},
    {"CBreakdownHeaders", Make<CBreakdownHeaders>},
    {"CBreakdownCharacters", Make<CBreakdownCharacters>},
    {"CBreakdownOther", Make<CBreakdownOther>},
    {"CHeaderExplorerView", MakeExplorer<CHeaderExplorerView>},
    {"CCharacterExplorerView", MakeExplorer<CCharacterExplorerView>},
    {"CLocationExplorerView", MakeExplorer<CLocationExplorerView>},
    {"CThreadExplorerView", MakeExplorer<CThreadExplorerView>},
    {"CResourceExplorerView", MakeExplorer<CResourceExplorerView>},
    {"CChartView", Make<CChartWnd>},
    {"CGraphView", Make<CGraphWnd>},
    {"CTimelineExplorerView", Make<CTimelineWnd>},
};

} // namespace

CWxView* MakeViewOfClass(const char* viewClass, wxWindow* host, CDocument* doc)
{
    // The cast gives null for a null document as well as for one of another kind, so no factory
    // runs without a script.
    auto* script = dynamic_cast<CTaviDoc*>(doc);
    if (!script)
        return nullptr;
    // The match is exact and case-sensitive, and strcmp needs a non-null viewClass.
    for (const VIEW_CLASS& row : kViewClasses)
        if (std::strcmp(row.name, viewClass) == 0) {
            // Tabs find their views by the window's name.
            CWxView* view = row.make(host, script);
            view->SetName(row.name);
            return view;
        }
    return nullptr;
}
