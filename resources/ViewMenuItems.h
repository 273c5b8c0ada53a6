// The entries with which every view's context menu ends, after the view's own entries (and
// a separator when there are any): the view switches, a separator and the view's font.
#pragma once

#include "resources/CommandIds.h"

struct VIEW_MENU_ITEM {
    unsigned id; // 0: a separator
    const char* text;
};

inline constexpr VIEW_MENU_ITEM kViewMenuItems[] = {
    {ID_SPLIT_PRIMARY, "Split View    \tF10"},
    {ID_BREAKDOWN_VIEW, "Breakdown View    \tShift+F10"},
    {ID_DETAIL_VIEW, "Detail View    \tCtrl+F10"},
    {0, ""},
    {ID_VIEW_FONT, "Font..."},
};
