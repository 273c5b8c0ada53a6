// Finding the document's views by class: the document asks the frame which view is
// active, and each view whether it can be seen.
#include "document/CTaviDoc.h"

#include <cstring>

CView* CTaviDoc::FindView(const char* viewClass, bool activate)
{
    IDocFrame* frame = GetFrame();
    if (activate && frame)
        frame->ActivateViewTabOf(viewClass);
    CView* active = frame ? frame->GetActiveDocView() : nullptr;
    CView* best = nullptr;
    int bestScore = -1;
    for (CView* view : GetViews()) {
        if (std::strcmp(view->GetViewClassName(), viewClass) != 0)
            continue;
        const int score = (view->IsViewVisible() ? 1 : 0) + (view == active ? 1 : 0);
        if (score > bestScore) {
            best = view;
            bestScore = score;
        }
    }
    return best;
}

CView* CTaviDoc::ActivateView(const char* viewClass)
{
    IDocFrame* frame = GetFrame();
    if (frame)
        if (CView* active = frame->GetActiveDocView(); active && std::strcmp(active->GetViewClassName(), viewClass) == 0)
            return active;
    CView* view = FindView(viewClass, true);
    if (view && frame)
        frame->SetActiveDocView(view);
    return view;
}
