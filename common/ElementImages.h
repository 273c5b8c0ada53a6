// The program's element pictures (16 x 16), drawn through a CDC so that one set serves a
// view's rows, a printed page and the explorers' image list (drawn from these into
// bitmaps). Indexes are those the elements and the explorers answer (CElement::GetImage):
// 1 a bookmark mark, 4 an omitted-scene mark (both also drawn over another picture as
// its overlay), 5 and 6 the root, 7 and 8 a paragraph or a page, 9 and 10 a scene
// heading, 11 and 12 a sequence heading, 13 and 14 an act heading, 17 thread, 19 and 20
// character, 21 and 22 set, 23 and 24 a category, 25 and 26 resource, 27 and 28
// location, 29 open step or page, 30 checked, 31 end of day, 32 travel day, 33
// off-screen step, 36 and 37 a chronological divider, 40 and 41 a paragraph with a note,
// 44 and 45 a revised paragraph. The second of each pair is the selected form (drawn
// darker). Other indexes draw nothing.
#pragma once

class CDC;

// Indexes below this may have a picture.
enum : int { ELEMENT_IMAGE_COUNT = 48 };
// The overlays drawn over another picture: a bookmark inside, an omitted scene.
enum : int { ELEMENT_OVERLAY_BOOKMARK = 1, ELEMENT_OVERLAY_OMITTED = 4 };

// The picture with its top-left corner at (x, y); scale: device pixels per picture pixel.
void DrawElementImage(CDC& dc, int image, int x, int y, int scale = 1);
// Whether the index has a picture.
bool HasElementImage(int image);
