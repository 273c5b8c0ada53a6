// The pictures of the element image list (16 x 16), drawn through a CDC so that the same
// picture serves a view's rows, a printed page and a tree's image list. Indexes are
// those the elements answer (CElement::GetImage): 1 bookmark, 9 and 10 a scene heading,
// 11 and 12 a sequence heading, 13 and 14 an act heading (plain and selected), 17 thread, 19 character,
// 21 set, 25 resource, 27 location, 29 open step or page, 30 checked, 31 end of day,
// 32 travel day, 33 off-screen step, 36 and 37 a chronological divider (plain and
// selected). Other indexes draw nothing.
#pragma once

class CDC;

// The picture with its top-left corner at (x, y); scale: device pixels per picture pixel.
void DrawElementImage(CDC& dc, int image, int x, int y, int scale = 1);
// Whether the index has a picture.
bool HasElementImage(int image);
