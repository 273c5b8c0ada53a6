// Builds the bytes of a read-only dictionary file (mode 0, the form of Main.dct) from a
// word list: the letter tree of the words' codes, minimised so that equal endings and
// equal tails of sibling lists are stored once. The bytes depend only on the set of
// words, never on their order, so a build of the same list gives the same file.
#pragma once

#include "platform/base/CString.h"

#include <string>
#include <vector>

struct SPELL_TREE_RESULT {
    std::vector<unsigned char> bytes; // empty when the tree does not fit the file's 16-bit indexes
    int words = 0;                    // distinct encoded words
    std::vector<CString> refused;     // words that are not words to the encoder (digits, too long)
};

SPELL_TREE_RESULT BuildSpellTree(const std::vector<CString>& words);
