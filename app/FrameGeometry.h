// The main window's geometry rules: its place on the screen, the explorer column's width
// and the lower rows' heights, each read from the settings and brought back onto the
// screen, so that a stored value from another monitor layout never hides the window.
#pragma once

#include "platform/base/CRect.h"

struct FRAME_PLACEMENT_INPUT {
    int screenWidth, screenHeight; // the primary screen
    CRect area;                    // the allowed area: the primary or the virtual screen
    // Stored values; INT_MIN when missing.
    int x, y, cx, cy;
};

// The default size is the smaller of two thirds of the screen and its 4:3 (3:4) share;
// the default place an eighth of the free room from the top left. A window may reach at
// most 50 pixels beyond any edge of the area, and is never larger than the area.
CRect ComputeFramePlacement(const FRAME_PLACEMENT_INPUT& in);

// The explorer column's width from "vsplitpos" (stored < 0: missing) on a screen W wide:
// default 35% of W, at least max(W / 20, 200), at most min(W - 2 x (W / 20), W - 400).
// The default also leaves the primary column `primaryRoom` pixels where it can (a whole
// page of the page layout: on a 1024-pixel screen 35% cut the page off); a stored width
// is the user's own and stays.
int ClampExplorerWidth(int stored, int screenWidth, int primaryRoom = 0);
// What the primary column needs for the page layout to show a whole page: the page's
// width on the screen, the layout's margin of 20 pixels each side, a scroll bar and the
// splitter's sash.
int PageLayoutRoom(int pagePixels, int scrollBar, int sash);
// What SaveSplitPos writes for a column width: plus 2, down to a multiple of 8.
int StoredExplorerWidth(int columnWidth);

// The lower row's top height of a nested splitter h pixels high from "hsplit%df%d"
// (stored < 0: missing): default h / 2; lo = max(h / 8, 150), hi = min(h - 150, h - h / 8);
// a value below lo gives h / 2 when it also exceeds hi (the bounds cross), else lo;
// a value above hi (and not below lo) gives hi.
int ClampLowerRowHeight(int stored, int height);
