// BIFF5_CELL_REF: a cell address inside workbook formula tokens: a 16-bit row word whose
// two top bits are the relative-column and relative-row flags, and an 8-bit column.
#pragma once

#include "platform/base/Types.h"

struct BIFF5_CELL_REF {
    enum : WORD { RELATIVE_FLAGS = 0xC000, ROW_MASK = 0x3FFF };

    WORD row = RELATIVE_FLAGS; // 0-based row in the low 14 bits
    BYTE column = 0;           // 0-based

    // Row 0, column 0, both relative flags.
    void Reset()
    {
        row = RELATIVE_FLAGS;
        column = 0;
    }
    // Keeps the flags.
    void Set(int newRow, int newColumn)
    {
        row = WORD((row & RELATIVE_FLAGS) | (WORD(newRow) & ROW_MASK));
        column = BYTE(newColumn);
    }
    int GetRow() const { return row & ROW_MASK; }
};
