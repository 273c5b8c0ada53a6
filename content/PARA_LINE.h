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

enum : WORD { LINE_HAND_MADE = LINE_MANUAL_MARK | LINE_GAP_MARK | LINE_FORCED_BREAK };

struct PARA_LINE {
    WORD start;    // offset of the line's first character in the paragraph text
    WORD length;   // characters on the line; 0 for a blank line
    WORD reserved; // kept with the line, never set by the layout
    WORD flags;
    int x;         // horizontal start of the line's text, never negative
    // The character a hand-made mark or forced break of the line keeps to: whatever the
    // layout (screen, page, printer), the flags go on the line that holds it. 0 while the
    // line carries none, or before one is chosen (its middle then stands for it). Kept in
    // memory only; the file stores the marks by this character.
    WORD anchor;
};
static_assert(sizeof(PARA_LINE) == 16);

// The character that keeps a text line's hand-made flags: its anchor, else its middle
// (1 for a line at the paragraph's start, so that 0 never names one).
inline int HandMarkAnchor(const PARA_LINE& line)
{
    if (line.anchor)
        return line.anchor;
    const int mid = line.start + line.length / 2;
    return mid == 0 && line.length > 0 ? 1 : mid;
}
