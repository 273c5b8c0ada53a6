// The global atoms every program of the system shares, by their fixed names. The running
// main program's atom is held by the process (a crash frees it); every other atom, such
// as the pending report, is a marker that lasts until someone deletes it.
#pragma once

#include "platform/base/CString.h"

extern const char* const MainProgramAtom;   // "1A695D68-8449-4b0f-8CE7-42BB8F2EE346"
extern const char* const ReportPendingAtom; // "1E5046D2-49A8-48dd-B86D-A678873F8EB1"
// The companions' own: held while each runs, so a crashed one frees its atom.
extern const char* const InstallerAtom;      // "2E031BB2-30AD-4f3d-92A9-480F1E2C23E7"
extern const char* const UninstallerAtom;    // "34945CC7-9699-4bd0-B3D4-BB5A26229C8F"
extern const char* const ReportSenderAtom;   // "2914ED35-55D1-4ed5-992A-55D90F451205"

// With add: adds the atom (non-zero on success). Without: deletes it when present;
// answers 0 when it is absent.
WORD SetGlobalAtom(const char* name, BOOL add);
BOOL FindGlobalAtom(const char* name);
// A single instance: TRUE when this process now holds the atom and no other process did.
BOOL HoldSoleGlobalAtom(const char* name);
