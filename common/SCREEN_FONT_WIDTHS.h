// The script view's screen font as the view measured it (pixels): the width of one
// character, the advances of the regular and bold faces, the line height, and the face and
// size they were measured for. Until a view measures, a fixed 8-pixel cell.
#pragma once

#include "platform/base/CString.h"

class CDC;
class CFont;

struct SCREEN_FONT_WIDTHS {
    int charWidth = 8;
    int regular[256];
    int bold[256];
    // Face and point size of the font area in use (the script view's normal or page-layout
    // area); empty until measured.
    CString face;
    int points = 0;
    // Horizontal pixels per inch times the point size: converts the script format's
    // twips to screen pixels (1200 before the first measurement).
    int scale = 1200;
    int lineHeight = 16;
    int boldOverhang = 0; // half the bold face's overhang
    int internalLeading = 0;
    int dpi = 96;
    bool measured = false;
    SCREEN_FONT_WIDTHS();
};

// The one record of the program, which the document lays the script out for the screen by.
SCREEN_FONT_WIDTHS& GetScreenFontWidths();

// Measures face at points on the device (pixels, MM_TEXT) into the record: both width
// tables, the character width (the advance of "x"), the scale and the line height. In the
// page layout the line height is the ascent + 2, raised to formatLineHeight + 1 when that
// is greater. Answers false, leaving the record alone, when the face cannot be made.
bool MeasureScreenFont(CDC& dc, const CString& face, int points, bool pageLayout, int formatLineHeight,
                       SCREEN_FONT_WIDTHS& out = GetScreenFontWidths());

// Makes the screen font of the record with the style bits 0x002 bold and 0x800 italic
// (underline is drawn as a line, never by the font).
bool CreateScreenFont(CFont& font, const SCREEN_FONT_WIDTHS& widths, int style);
