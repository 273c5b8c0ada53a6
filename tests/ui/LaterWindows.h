// The menu walk's table of later windows: the items of the frame's menus, toolbars,
// context menus and keys whose window an open issue builds, so that no handler answers
// them yet. One row per item. Remove your rows as you build the windows; the walk fails
// on a row that a handler answers and on a row whose item the frame no longer offers.
#pragma once

#include <vector>

struct LATER_WINDOW {
    unsigned id;       // the system's command id
    const char* item;  // the item as a user finds it
    const char* issue; // the subject of the issue that builds its window, with its number
};

const std::vector<LATER_WINDOW>& LaterWindows();
