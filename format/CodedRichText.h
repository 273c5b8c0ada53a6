// The title page's texts between their coded form and a rich text box. The coded form is
// paragraph text with the in-text codes 1/4 (underline on/off), 2/5 (bold) and 3/6
// (italic), lines ended by "\r\n"; the rich form is the characters a box shows, lines
// ended by "\n", each character with its effects.
#pragma once

#include "platform/base/CString.h"

#include <vector>

// Effects of a rich character.
enum : BYTE { RICH_BOLD = 0x1, RICH_UNDERLINE = 0x2, RICH_ITALIC = 0x4 };

struct RICH_TEXT {
    CString text;              // the characters, "\n" between lines
    std::vector<BYTE> effects; // one RICH_* set per character of text
    bool operator==(const RICH_TEXT& other) const = default;
};

// The characters without the codes 1 to 6 and 30 (and "\r"); counting only the kept
// characters, a span from a 2 to the next 5 is bold, from a 1 to the next 4 underlined,
// from a 3 to the next 6 italic. A span still open at the end gets no effect.
RICH_TEXT CodedToRich(const CString& coded);
// Before each character a code for every effect that changes from the character before,
// in the order bold, underline, italic; after the last character the effects still on
// are closed in that order. "\n" becomes "\r\n". An empty text gives an empty text.
CString RichToCoded(const RICH_TEXT& rich);
