// The screen tables of the default and compressed layouts: a left and a right margin per
// layout slot in pixels and a copy of the script format's type records, computed from the
// view width, the per-type display settings and the format. The script view lays every
// paragraph out with them when the width or the layout mode changes.
#pragma once

#include "format/CPrintSetup.h"

struct PARA_DISPLAY;

// Screen layout modes of the document.
enum { SCREEN_DEFAULT = 0, SCREEN_COMPRESSED = 1, SCREEN_PAGE_LAYOUT = 2 };

struct SCREEN_MARGINS {
    int left[MARGIN_SLOTS] = {};
    int right[MARGIN_SLOTS] = {}; // slot 18 is the caller's (not written here)
    PARA_FORMAT formats[FORMAT_SLOTS];
};

// viewWidth and charWidth in pixels; display: g_Settings.ParaDisplay for types 0..10.
void ComputeScreenMargins(SCREEN_MARGINS& out, int viewWidth, int charWidth, int layoutMode,
                          const PARA_FORMAT* typeRecords, const PARA_DISPLAY* display);
