// CActFormView: the act card of the detail tabs (see CStoryCardView).
#pragma once

#include "app/story/ui/CStoryCardView.h"
#include "content/CParagraph.h"
#include "document/HintCodes.h"

class CActFormView : public CStoryCardView {
public:
    CActFormView(wxWindow* parent, CTaviDoc* doc)
        : CStoryCardView(parent, doc, {1070, 14, PT_ACT, HINT_CURRENT_ACT, "Act", 0, 0, false, QS_SCENE_BRAINSTORM, false})
    {
    }
};
