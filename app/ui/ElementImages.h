// The explorers' image list: the program's element pictures (common/ElementImages, the
// same the outline rows and printed pages show) as 16 x 16 bitmaps, one per index, each
// also with overlay 1 (a bookmark inside) and 4 (an omitted scene) drawn over it (image
// i with overlay k is at index ElementImageWithOverlay(i, k)); and the explorer cursors.
#pragma once

#include "common/ElementImages.h"

#include <wx/cursor.h>
#include <wx/imaglist.h>

// The image list, made on first use and kept for the run (not owned by any control).
wxImageList& GetElementImageList();
// The index of image i with overlay 0, 1 or 4 (-1 for no image).
int ElementImageWithOverlay(int image, int overlay);
// The program cursors 224 (drag handle), 226 (drop here), 1162 (an item's label or icon)
// and 1163 (no drop here); the standard arrow for any other id.
const wxCursor& GetProgramCursor(int id);
