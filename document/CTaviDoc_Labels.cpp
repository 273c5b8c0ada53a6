// Heading labels as the lists and explorers show them.
#include "document/CTaviDoc.h"

CString CTaviDoc::GetHeadingLabel(const CParagraph* para, int style) const
{
    if (!para)
        return CString();
    return para->GetHeadingLabel(IsTrackingMode() ? style : 0, IsRevisedDraft(), false, 0);
}

// Revision tracking is the print engine's state; until the document embeds the engine
// no draft is tracked, so labels carry no scene numbers.
bool CTaviDoc::IsTrackingMode() const { return false; }
bool CTaviDoc::IsRevisedDraft() const { return false; }
