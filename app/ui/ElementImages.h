// The program's shared element pictures (16 x 16, one image per index the explorers and
// lists name: the root, categories, paragraphs, notes, revised paragraphs and each
// element kind, with its selected form) and its four explorer cursors. The pictures are
// drawn by the program itself (no icon theme is assumed). Overlays 1 (a bookmark inside)
// and 4 (an omitted scene) are drawn onto copies of every image: image i with overlay k
// is at index ElementImageWithOverlay(i, k).
#pragma once

#include <wx/cursor.h>
#include <wx/imaglist.h>

enum : int { ELEMENT_IMAGE_COUNT = 48 };

// The image list, made on first use and kept for the run (not owned by any control).
wxImageList& GetElementImageList();
// The index of image i with overlay 0, 1 or 4 (-1 for no image).
int ElementImageWithOverlay(int image, int overlay);
// The program cursors 224 (drag handle), 226 (drop here), 1162 (an item's label or icon)
// and 1163 (no drop here); the standard arrow for any other id.
const wxCursor& GetProgramCursor(int id);
