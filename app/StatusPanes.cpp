/*
 * Turns document state into short status texts, without keeping anything between calls. A missing
 * scene or page is answered first, before the pointer is used. The remaining tests run from the
 * strongest condition to the weakest, so their order decides which text wins.
 */
#include "app/StatusPanes.h"

#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "format/CPage.h"

CString ScenePaneText(const CTaviDoc& doc, const CParagraph* scene, bool pageLayout)
{
    if (!scene)
        return "no cur scn";
    CString length;
    // Omission comes before either measure of length. In page layout a scene of 250 percent of a
    // page reads "2.5 pgs".
    if (scene->IsOmitted())
        length = "(omitted)";
    else if (pageLayout)
        length = CString::Formatted("%.1f pgs", doc.GetPrint().GetScenePercentOfPage(scene) / 100.0);
    else {
        length = doc.FormatSectionMinutes(scene);
        // The unit is added only to a real length; otherwise " mins" alone would get past the
        // empty test below.
        if (!length.IsEmpty())
            length += " mins";
    }
    if (length.IsEmpty())
        return length;
    // Only a numbered scene has a number text (an unnumbered one would answer "?").
    const CString number = scene->GetSceneRecord() ? scene->GetSceneNumber() : CString();
    return (number.IsEmpty() ? CString("scn: ") : "scn " + number + ": ") + length;
}

CString PagePaneText(CTaviDoc& doc, const CPage* page, bool whiteDraftLayout)
{
    if (!page)
        return CString();
    const CString number = page->m_number.Format();
    if (!doc.GetPrint().GetRevisionAnchor() || whiteDraftLayout)
        return CString::Formatted("pg %s of %d", number.GetString(), doc.GetPrint().GetPages().GetCount());
    CString text = "pg " + number;
    // The revised mark wins over the page's own slug text.
    if (page->m_flags & PAGE_REVISED)
        text += ": REVISED PAGE";
    else if (!page->m_slug.GetText().IsEmpty())
        text += ": " + page->m_slug.GetText();
    return text;
}

// The division drops the rest: 150000 ms shows as 2 min.
CString TotalTimePaneText(int totalMs) { return CString::Formatted("ttl: %i min", totalMs / 60000); }

CString RevisionPaneText(bool trackingOn, int level)
{
    if (!trackingOn)
        return "rev trk off";
    if (level == 1)
        return "1st production draft";
    return CString::Formatted("locks: %d", level - 1);
}

CString RevisionSetName(int kind, int set, const std::vector<CString>& sidesNames, const CString& sidesDate)
{
    switch (kind) {
    case 1: return "Spec Draft";
    case 2: return "1st Production Draft";
    // Sets are numbered one ahead of their label, so set 2 reads "Revision Set 1".
    case 3: return CString::Formatted("Revision Set %d", set - 1);
    case 4: return "Outstanding Draft";
    case 5: return "White Draft";
    case 6: {
        CString text = "Sides  (";
        // Every name brings its own comma, so the date can follow directly, also when there are no
        // names.
        for (const CString& name : sidesNames)
            text += name + ", ";
        return text + sidesDate + ")";
    }
    default: return CString();
    }
}
