// The popup menus that the program's controls and views share. Each entry is a system
// command id and its text (id 0: a separator). A picked entry runs through the main
// frame's gate, as a menu command does, whichever control showed the menu.
#pragma once

#include "platform/base/Types.h"

#include <vector>

class wxMenu;
class wxWindow;
struct MENU_ITEM;

struct MENU_ENTRY {
    UINT id;
    const char* text;
};

// Cut, Copy, Paste, then the view-switch entries and "Font..." (edit boxes).
const std::vector<MENU_ENTRY>& EditContextMenu();
// "Split View", "Breakdown View", "Detail View"; with font, a separator and "Font...".
const std::vector<MENU_ENTRY>& ViewSwitchMenu(bool withFont);
// A view's own entries followed by the view-switch entries and "Font...", after a
// separator when the menu already has entries.
void AddViewContextMenuItems(std::vector<MENU_ENTRY>& menu);
// Shows the menu at the pointer over the window; the pick goes to the main frame.
void TrackCommandMenu(wxWindow* window, const std::vector<MENU_ENTRY>& entries);
// Fills a popup from a view's context items: a submenu entry opens a submenu that takes
// the items of level 1 after it; id 1 is a greyed label. The frame's gate enables and
// checks each entry as it does on the menu bar, and its text replaces the item's when it
// gives one; the gate never checks the item gateChecksNot.
void FillContextMenu(wxMenu& menu, const std::vector<MENU_ITEM>& items, UINT gateChecksNot = 0);
