// The global atoms every program of the system shares, by their fixed names. The running
// main program's atom is held by the process (a crash frees it); every other atom, such
// as the pending report, is a marker that lasts until someone deletes it.
#pragma once

#include "platform/base/CString.h"

extern const char* const MainProgramAtom;   // "1A695D68-8449-4b0f-8CE7-42BB8F2EE346"
extern const char* const ReportPendingAtom; // "1E5046D2-49A8-48dd-B86D-A678873F8EB1"

// With add: adds the atom (non-zero on success). Without: deletes it when present;
// answers 0 when it is absent.
WORD SetGlobalAtom(const char* name, BOOL add);
BOOL FindGlobalAtom(const char* name);
