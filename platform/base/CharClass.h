// The character classes of code page 1252: one 16-bit entry of class bits per byte value.
// The table is a constant: every reader indexes it with the character's unsigned value.
#pragma once

#include "platform/base/Types.h"

enum : WORD {
    CC_UPPER = 0x0001,       // upper-case letter: A-Z, 192-221
    CC_LOWER = 0x0002,       // lower-case letter: a-z, 224-255
    CC_DIGIT = 0x0004,       // 0-9
    CC_SENTENCE_END = 0x0008,
    CC_CLAUSE = 0x0010,
    CC_DQUOTE = 0x0020,
    CC_SQUOTE = 0x0040,
    CC_WORD_SEP = 0x0080,
    CC_OPEN = 0x0100,
    CC_CLOSE = 0x0200,
    CC_PLAIN_UPPER = 0x0400, // A-Z only
    CC_LETTER = CC_UPPER | CC_LOWER,
    CC_ALNUM = CC_UPPER | CC_LOWER | CC_DIGIT,
};

extern const WORD g_CharClass[256];

inline WORD CharClassOf(char ch) { return g_CharClass[BYTE(ch)]; }
inline bool IsCharClass(char ch, WORD bits) { return (g_CharClass[BYTE(ch)] & bits) != 0; }
inline bool IsLetterChar(char ch) { return IsCharClass(ch, CC_LETTER); }

// Case changes move a letter by 32 code points, but only between two letters of the
// opposite classes: the multiplication and division signs (215, 247), the sharp s (223)
// and the y with diaeresis (255) keep their case, since their partners are no letters
// of the other case.
char CharToUpper(char ch);
char CharToLower(char ch);
