// PARA_FORMAT: the format record of one format slot, with the slots and the record's
// flags and break styles: what a paragraph's line layout reads of the script format.
// CPrintSetup keeps one per slot.
#pragma once

#include "platform/base/Types.h"

// Format slots: the paragraph types 0..10 (5 and 8 unused), the dual-dialogue columns
// and the parenthetical lines inside dialogue.
enum FormatSlot {
    FMT_ACTION = 0,
    FMT_DIALOGUE = 1,
    FMT_TRANS_IN = 2,
    FMT_TRANS_OUT = 3,
    FMT_SCENE = 4,
    FMT_UNUSED5 = 5,
    FMT_ACT = 6,
    FMT_SEQUENCE = 7,
    FMT_UNUSED8 = 8,
    FMT_CUSTOM = 9,
    FMT_CUE = 10,
    FMT_CUE_LEFT = 11,
    FMT_CUE_RIGHT = 12,
    FMT_DUAL_LEFT = 13,
    FMT_DUAL_RIGHT = 14,
    FMT_PAREN_LEFT = 15,
    FMT_PAREN_RIGHT = 16,
    FMT_PAREN = 17,
    FORMAT_SLOTS = 18,
    // Margin tables have one more entry: the outer edge of the printable area.
    MARGIN_SLOTS = 19,
};

// Flag bits of a PARA_FORMAT (type flags).
enum : int {
    TF_CAPS = 0x001,
    TF_BOLD = 0x002,
    TF_UNDERLINE = 0x004,
    TF_PARENS = 0x008,    // enclose in parentheses
    TF_KEEP_NEXT = 0x010, // don't leave at the bottom of a page
    TF_CENTRED = 0x020,
    TF_PRINT = 0x040,     // "Do Print"; other types are skipped by pagination and printing
    TF_NEW_PAGE = 0x080,  // always begin on a new page
    TF_SENTENCE = 0x100,  // break only between sentences
    TF_MIN_LINES = 0x200, // break only after the minimum number of lines
    TF_PUSH_LEFT = 0x400,
    TF_ITALIC = 0x800,
};

// Break styles of a PARA_FORMAT.
enum : BYTE { BREAK_OKAY = 0, BREAK_AVOID = 1, BREAK_NEVER = 2 };

// The format record of one slot.
struct PARA_FORMAT {
    int blankBefore = 0;    // empty lines above a paragraph (0..9)
    int blankWithin = 0;    // empty lines between the printed lines of one paragraph (0..3)
    int blankAfter = 0;     // empty lines after a paragraph whose type begins a new page (0..25)
    int flags = 0;          // TF_*
    int avoidAllowance = 0; // lines that may stay empty at a page bottom to avoid a break
    int minLines = 0;       // with TF_MIN_LINES: lines that must be on the page before a break
    int pushLeftAnchor = 0; // device value, twips: the slot's own left margin under TF_PUSH_LEFT
    BYTE breakStyle = BREAK_OKAY;
    BYTE reserved = 0;
};
