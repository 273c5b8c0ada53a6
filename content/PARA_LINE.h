// PARA_LINE: one laid-out line of a paragraph, in the paragraph's line table. The layout
// writes start, length and x; the flags stay with the record.
#pragma once

#include "platform/base/Types.h"

enum : WORD {
    LINE_REVISED = 0x01,     // revision mark, computed
    LINE_MANUAL_MARK = 0x02, // manual revision mark
    LINE_GAP_MARK = 0x04,    // a mark taken back by hand
    LINE_FORCED_BREAK = 0x08,
};

struct PARA_LINE {
    WORD start;    // offset of the line's first character in the paragraph text
    WORD length;   // characters on the line; 0 for a blank line
    WORD reserved; // kept with the line, never set by the layout
    WORD flags;
    int x;         // horizontal start of the line's text, never negative
};
static_assert(sizeof(PARA_LINE) == 12);
