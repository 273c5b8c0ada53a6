#include "common/GlobalAtom.h"

#include "platform/base/GlobalAtoms.h"

#include <cstring>

const char* const MainProgramAtom = "1A695D68-8449-4b0f-8CE7-42BB8F2EE346";
const char* const ReportPendingAtom = "1E5046D2-49A8-48dd-B86D-A678873F8EB1";

namespace {

bool IsHeldKind(const char* name) { return name && std::strcmp(name, MainProgramAtom) == 0; }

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
