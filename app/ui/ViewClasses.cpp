#include "app/ui/ViewClasses.h"

#include "app/outline/ui/CStoryListWnd.h"
#include "app/schedule/ui/CScheduleWnd.h"
#include "app/ui/CTaviView.h"
#include "document/CTaviDoc.h"

#include <cstring>

namespace {

struct VIEW_CLASS {
    const char* name;
    CWxView* (*make)(wxWindow* host, CTaviDoc* doc);
};

template <class View> CWxView* Make(wxWindow* host, CTaviDoc* doc) { return new View(host, doc); }

// One row per view class, in the order of the tab sets.
const VIEW_CLASS kViewClasses[] = {
    {"CTaviView", Make<CTaviView>},
    {"CStepView", Make<CStepViewWnd>},
    {"CChronoView", Make<CChronoViewWnd>},
    {"CScheduleView", Make<CScheduleWnd>},
};

} // namespace

CWxView* MakeViewOfClass(const char* viewClass, wxWindow* host, CDocument* doc)
{
    auto* script = dynamic_cast<CTaviDoc*>(doc);
    if (!script)
        return nullptr;
    for (const VIEW_CLASS& row : kViewClasses)
        if (std::strcmp(row.name, viewClass) == 0)
            return row.make(host, script);
    return nullptr;
}
