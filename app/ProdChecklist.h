// The production checklist without its window: the nineteen steps from script to
// schedule with their texts, the rule that steps are checked off in order (the document
// keeps how many are done), and where each step's "Go There" takes the main frame.
#pragma once

#include "document/CTaviDoc.h"

enum { ChecklistStepCount = 19 };

// The step's list text (with its two leading blanks) and its description; empty for any
// other index.
CString ChecklistItemText(int step);
CString ChecklistDescription(int step);

// A check of step `step` turned to `checked` while `progress` steps are done: the new
// progress, or -1 when the change is refused ("Items must be checked in order.").
int ChecklistCheckChange(int progress, int step, bool checked);

// A step's "Go There": the arrangement (0x80 keeps a column as it is), whether the first
// scene becomes the current paragraph, the kind of property sheet to open (0: an open one
// is closed) and the command posted to the frame (0: none). Step 0 arranges nothing: it
// only tells whether revision tracking is on.
struct CHECKLIST_TARGET {
    bool arrange = false;
    VIEW_PRESET preset;
    bool firstScene = false;
    int sheetKind = 0;
    unsigned command = 0;
};
CHECKLIST_TARGET ChecklistTarget(int step);
// Step 0's message.
CString ChecklistTrackingMessage(bool tracking);
