/*
 * Walks the document's elements in script order and turns each scene detail whose heading has a
 * breakdown page into a pair of label and page.
 */
#include "app/story/SceneLines.h"

#include "content/CMappedElement.h"
#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"

std::vector<SCENE_LINE> GetSceneLines(const CTaviDoc& doc)
{
    std::vector<SCENE_LINE> lines;
    for (const CElement* e : doc.GetScriptOrderList()) {
        if (e->GetType() != ET_SCENE_DETAIL)
            continue;
        const CParagraph* heading = static_cast<const CMappedElement*>(e)->GetParagraph();
        // A scene without a page is skipped, so a line's index need not be the scene's position in
        // the outline.
        if (CBreakdownPage* page = doc.GetBreakdownPage(heading))
            lines.push_back({doc.GetHeadingLabel(page->GetParagraph(), 1), page});
    }
    return lines;
}
