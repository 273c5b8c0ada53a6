// The script view's screen font as the view measured it (pixels): the width of one
// character and the advances of the regular and bold faces. Until a view measures, a
// fixed 8-pixel cell.
#pragma once

struct SCREEN_FONT_WIDTHS {
    int charWidth = 8;
    int regular[256];
    int bold[256];
    SCREEN_FONT_WIDTHS();
};

// The one record of the program, which the document lays the script out for the screen by.
SCREEN_FONT_WIDTHS& GetScreenFontWidths();
