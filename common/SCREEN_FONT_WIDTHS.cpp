#include "common/SCREEN_FONT_WIDTHS.h"

SCREEN_FONT_WIDTHS::SCREEN_FONT_WIDTHS()
{
    for (int i = 0; i < 256; i++)
        regular[i] = bold[i] = charWidth;
}

SCREEN_FONT_WIDTHS& GetScreenFontWidths()
{
    static SCREEN_FONT_WIDTHS widths;
    return widths;
}
