// CSequenceFormView: the sequence card of the detail tabs (see CStoryCardView).
#pragma once

#include "app/story/ui/CStoryCardView.h"
#include "content/CParagraph.h"
#include "document/HintCodes.h"

class CSequenceFormView : public CStoryCardView {
public:
    CSequenceFormView(wxWindow* parent, CTaviDoc* doc)
        : CStoryCardView(parent, doc, {1071, 21, PT_SEQUENCE, HINT_CURRENT_SEQUENCE, "Sequence", 1478, 8, true, QS_SEQUENCE_BRAINSTORM, false})
    {
    }
};
