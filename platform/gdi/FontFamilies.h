// The font families installed on this machine, as a device offers them for choosing a
// face: the program's own face names ("Courier New", "Arial", "Times New Roman", "Dark
// Courier") whose serving families are installed, then every installed family.
#pragma once

#include "platform/base/CString.h"

#include <vector>

struct FONT_FAMILY_INFO {
    CString face;
    BYTE charSet = 0;       // 2 (symbol) for a family without Latin letters
    bool scalable = true;   // an outline font usable at any size
    std::vector<int> points; // the sizes of a bitmap family
};

std::vector<FONT_FAMILY_INFO> GetInstalledFontFamilies();
