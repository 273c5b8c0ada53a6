/*
 * Routes each atom name to one of two mechanisms of the platform layer, held atoms or markers, so
 * callers need only the name. IsHeldKind makes that choice for all three public functions, which
 * keeps adding, finding and deleting on the same mechanism.
 */
#include "common/GlobalAtom.h"

#include "platform/base/GlobalAtoms.h"

#include <cstring>

const char* const MainProgramAtom = "1A695D68-8449-4b0f-8CE7-42BB8F2EE346";
const char* const ReportPendingAtom = "1E5046D2-49A8-48dd-B86D-A678873F8EB1";
const char* const InstallerAtom = "2E031BB2-30AD-4f3d-92A9-480F1E2C23E7";
const char* const UninstallerAtom = "34945CC7-9699-4bd0-B3D4-BB5A26229C8F";
const char* const ReportSenderAtom = "2914ED35-55D1-4ed5-992A-55D90F451205";

namespace {

// Compares the text, not the pointer, so a copy of a name matches too. Null matches nothing and is
// handled as a marker.
bool IsHeldKind(const char* name)
{
    for (const char* held : {MainProgramAtom, InstallerAtom, UninstallerAtom, ReportSenderAtom})
        if (name && std::strcmp(name, held) == 0)
            return true;
    return false;
}

} // namespace

WORD SetGlobalAtom(const char* name, BOOL add)
{
    if (IsHeldKind(name))
        return add ? WORD(AddHeldAtom(name)) : WORD(DeleteHeldAtom(name));
    if (add)
        return AddMarkerAtom(name) != MARKER_FAILED ? 1 : 0;
    return WORD(DeleteMarkerAtom(name));
}

BOOL FindGlobalAtom(const char* name) { return IsHeldKind(name) ? FindHeldAtom(name) : FindMarkerAtom(name); }

// A marker name answers FALSE and adds nothing.
BOOL HoldSoleGlobalAtom(const char* name) { return IsHeldKind(name) && AddSoleHeldAtom(name); }
