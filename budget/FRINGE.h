// FRINGE: one payroll charge of a budget (a tax, an insurance, a union contribution),
// a fraction of the wages it applies to, optionally only up to a ceiling per account.
// Reference counted: the fringe list and every undo entry that keeps the record hold one
// reference each; the last holder deletes it.
#pragma once

#include "platform/base/CString.h"

#include <vector>

struct FRINGE;

// A budget's ordered fringes. Names are unique ignoring case.
using CFringeList = std::vector<FRINGE*>;

struct FRINGE {
    CString name;
    CString description;
    double percent = 0.0; // a fraction: 0.0765 is 7.65 percent
    int ceiling = 0;      // per-account ceiling of the fringeable amount; 0 means none
    BYTE enabled = 1;     // a disabled fringe has no base anywhere
    SHORT refCount = 0;
    CFringeList* list = nullptr; // the list that holds it, null when removed
};
