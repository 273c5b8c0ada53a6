// The program's own toolbar pictures (no icon theme is assumed): 16 x 16 at scale 1,
// drawn once per command id.
#pragma once

#include <wx/bitmap.h>

wxBitmap ToolbarBitmap(unsigned commandId, double scale);
