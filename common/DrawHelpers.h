// The drawing helpers every drawing subsystem uses for the screen, the printer and PDF
// alike. Each primitive asks the DC for its PDF operations (CDC::AsPdfDC) and uses them
// when it writes PDF, so charts, strips, reports and pages come out the same there.
// Coordinates are logical units of the DC.
#pragma once

#include "platform/gdi/CDC.h"

// Text-layout flags of DrawTextAligned.
enum : UINT {
    DT_LEFT = 0x0000,
    DT_TOP = 0x0000,
    DT_CENTER = 0x0001,           // centre each line horizontally
    DT_RIGHT = 0x0002,            // align each line to the right
    DT_VCENTER = 0x0004,          // centre the block (or with DT_SINGLELINE the line) vertically
    DT_BOTTOM = 0x0008,           // align the block (or the line) to the bottom
    DT_WORDBREAK = 0x0010,        // wrap at the last blank or control character that fits
    DT_SINGLELINE = 0x0020,       // CR and LF do not break; only the first line is drawn
    DT_EXPANDTABS = 0x0040,       // tabs stop every 8 average character widths
    DT_NOCLIP = 0x0100,           // draw without clipping to the rectangle
    DT_EXTERNALLEADING = 0x0200,  // add the external leading to each line's height
    DT_CALCRECT = 0x0400,         // measure only
    DT_END_ELLIPSIS = 0x8000,     // end the last line shown with an ellipsis when text remains
};

// ---- primitives
// Draws from the current position when it already is one end of the line.
void DcDrawLine(CDC* dc, int x1, int y1, int x2, int y2);
void DcRectangle(CDC* dc, int left, int top, int right, int bottom);
void DcRectangleRect(CDC* dc, const CRect& rect);
void DcEllipse(CDC* dc, int left, int top, int right, int bottom);
void DcEllipseRect(CDC* dc, const CRect& rect);
// The slice from start to start + sweep (radians; y downwards, so the sweep runs
// clockwise on the page) of the circle of diameter min(width, height) centred in rect.
void DcPie(CDC* dc, const CRect& rect, double start, double sweep);
// The four sides from (left, top) clockwise back to it. Note the order of the arguments.
void DcFrameBox(CDC* dc, int left, int right, int top, int bottom);
void DcFrameBoxRect(CDC* dc, const CRect& rect);
void DcFillRect(CDC* dc, const CRect& rect, CBrush* brush);
void DcFillSolidRect(CDC* dc, const CRect& rect, COLORREF color);
// Fills with a shade kind (the low byte: 0 nothing, 1 palette 38, 2 and 6-15 palette 39,
// 3 black, 4 and 5 palette 40, 16-255 that palette entry); devices of 7 colours or fewer
// get black, entry 37 or a hatch instead.
void DcFillShade(CDC* dc, const CRect& rect, int kind);

// ---- colours
// The colour of a shade kind in its palette form (white and black as RGB), or resolved.
COLORREF ShadeColor(int kind, BOOL resolve);
// A palette index becomes the RGB of that program palette entry (black when there is no
// such entry); any other colour loses its top byte.
COLORREF ResolvePaletteColor(COLORREF color);
// Resolves the colour and adds the amount to red, green and blue, each kept in 0-255.
void LightenColor(COLORREF& color, int amount);

// ---- printer pages
// The unprintable margins in device pixels, each at least 1/8 inch; with extraBottom a
// quarter inch more at the bottom (room for the page logo).
void GetPrinterMargins(CDC* dc, CRect& margins, BOOL extraBottom);
// The program's mark and credit line at the foot of a printed page, from x.
void DrawPageLogo(CDC* dc, int x);
// The credit line of the page logo, two lines: the maker, then the program (no web
// address is printed: the program knows none it could vouch for).
extern const char* const PageLogoCredit;

// ---- text
// The widths of the characters first to last; on failure the table stays as it was and
// the failure is reported with the command log ("GETCHARWIDTH").
BOOL GetCharWidthsChecked(CDC* dc, int* widths, UINT first, UINT last);
int TextWidthSum(const char* text, int length, const int* widths);
// Lays text out in rect by the DT_ flags and draws it with explicit advances (nothing
// with DT_CALCRECT). rect.bottom becomes the y after the last line; answers the height
// used. length -1 means up to the terminating 0.
int DrawTextAligned(CDC* dc, const char* text, int length, CRect& rect, UINT flags);
int DrawTextLine(CDC* dc, const char* text, CRect& rect, UINT flags);
