// The buttons of the main frame's toolbars: each bar's full list of commands, the names the
// Customize dialog shows them by, and the buttons the user took off a bar there, kept in
// the settings (value "ToolbarHidden" + the bar's name: the command ids joined by ",").
#pragma once

#include "platform/base/CString.h"

#include <set>
#include <vector>

class CWinAppEx;

struct TOOLBAR_DEF {
    const char* name;  // the bar's pane name ("Primary")
    const char* title; // what the bar is called when it floats
    std::vector<UINT> tools; // command ids, 0 for a separator
};

// Full Screen, Primary, Bookmarks, Views, in the order the frame makes them.
const std::vector<TOOLBAR_DEF>& FrameToolbars();
const TOOLBAR_DEF* FindToolbar(const char* name);
// The button's name ("New", "Toggle Bookmark"); the id as a number for an unknown one.
CString ToolName(UINT id);
// The bar's tools without the hidden ones; no separator is left at either end or twice in
// a row.
std::vector<UINT> ShownTools(const std::vector<UINT>& tools, const std::set<UINT>& hidden);
// Only ids the bar holds are taken from the settings.
std::set<UINT> LoadHiddenTools(const CWinAppEx& app, const TOOLBAR_DEF& bar);
void SaveHiddenTools(CWinAppEx& app, const TOOLBAR_DEF& bar, const std::set<UINT>& hidden);
