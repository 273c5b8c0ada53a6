// The five check boxes of the search dialogs and the find flags they make (FIND_* of
// document/CTaviDoc.h).
#pragma once

#include "platform/base/Types.h"

// The five check boxes of both search dialogs.
struct FIND_CHECKS {
    bool action = true, dialogue = true, scene = true, other = true, matchCase = false;
    void FromStored(int stored);
    DWORD GetFlags(bool forward) const;
};

