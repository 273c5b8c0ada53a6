// View presets read from the settings or a script file hold bytes of any value: each tab
// index is held to the tabs of its tab set, an unknown split to "not split".
#pragma once

#include "document/CTaviDoc.h"

// The tabs of the frame's sets: explorer, primary, and the lower row of each split mode.
enum { ExplorerTabCount = 5, PrimaryTabCount = 6, DetailTabCount = 8, BreakdownTabCount = 3 };

// The lower row's tab count for a split mode (1 primary, 2 detail, 3 breakdown; 0: none).
int LowerTabCount(int splitMode);
// Out-of-range indexes become 0; explorer split keeps 0, 1 and 0x80 (keep), else 0; the
// split mode keeps 0 to 3 and 0x80, else 0.
void ClampViewPreset(VIEW_PRESET& preset);
