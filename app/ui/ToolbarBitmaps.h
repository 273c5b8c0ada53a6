// The program's own toolbar pictures and icons (no icon theme is assumed): 16 x 16 at
// scale 1 unless another side is asked, drawn per command or icon id.
#pragma once

#include <wx/bitmap.h>

wxBitmap ToolbarBitmap(unsigned commandId, double scale, int side = 16);

// The pictures of the tabs in the preset lists, by tab set (0 explorer, 1 primary,
// 2 detail; 3 the budget window's pages) and tab index; an empty bitmap for an index the
// set does not have.
enum { TAB_IMAGES_EXPLORER = 0, TAB_IMAGES_PRIMARY = 1, TAB_IMAGES_DETAIL = 2, TAB_IMAGES_BUDGET = 3 };
wxBitmap TabImage(int tabSet, int index, double scale);

// The pictures of the options dialog's tree, by image number (13 script, 19 an item under
// another, 21 explorer views, 23 reports, 24 screen fonts, 25 files, 26 timing,
// 27 paragraphs, 28 auto-convert); an empty bitmap for any other.
wxBitmap OptionsTreeImage(int image, double scale);
