// The texts of the status bar's panes: the current scene, the total time or the current
// page, and the revision state. The main frame puts them into its panes; they live here,
// apart from the toolkit, so that the rules are tested without a window.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CPage;
class CParagraph;
class CTaviDoc;

// Pane 50043: "no cur scn" without a scene; otherwise "(omitted)", the scene's pages
// ("%.1f pgs", page layout) or its minutes ("%.1f mins"), after "scn <number>: " or
// "scn: ". A scene whose length text is empty gives an empty pane.
CString ScenePaneText(const CTaviDoc& doc, const CParagraph* scene, bool pageLayout);
// Pane 50046 in page layout: "pg <number> of <count>" before revisions are anchored,
// else "pg <number>" and ": REVISED PAGE" or ": <revision text>"; empty without a page.
CString PagePaneText(CTaviDoc& doc, const CPage* page, bool whiteDraftLayout = false);
// Pane 50046 otherwise: "ttl: <minutes> min" (whole minutes of the total time in ms).
CString TotalTimePaneText(int totalMs);
// Pane 50044: "rev trk off", "1st production draft" at level 1, else "locks: <level - 1>".
CString RevisionPaneText(bool trackingOn, int level);
// The name of a print kind's revision set: 1 "Spec Draft" ... 6 "Sides  (<names>, <date>)";
// sidesNames are the set elements of the sides selection, sidesDate "%m/%d/%y".
CString RevisionSetName(int kind, int set, const std::vector<CString>& sidesNames = {},
                        const CString& sidesDate = CString());
