// The program's own toolbar pictures and icons (no icon theme is assumed): 16 x 16 at
// scale 1 unless another side is asked, drawn per command or icon id.
#pragma once

#include <wx/bitmap.h>

wxBitmap ToolbarBitmap(unsigned commandId, double scale, int side = 16);
