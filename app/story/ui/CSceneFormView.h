// CSceneFormView: the scene card of the detail tabs (see CStoryCardView).
#pragma once

#include "app/story/ui/CStoryCardView.h"
#include "content/CParagraph.h"
#include "document/HintCodes.h"

class CSceneFormView : public CStoryCardView {
public:
    CSceneFormView(wxWindow* parent, CTaviDoc* doc)
        : CStoryCardView(parent, doc, {1072, 20, PT_SCENE, HINT_CURRENT_SCENE, "Scene", 1479, 7, true, QS_SCENE_BRAINSTORM, true})
    {
    }
};
