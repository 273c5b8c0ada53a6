/*
 * Sets up divider elements, chooses their pictures and checks that type and divider flag agree.
 */
#include "story/CDivider.h"

#include "common/Diagnostics.h"

CDivider::CDivider(BYTE type)
{
    SetType(type);
    // Added to the flags already set; IsCorrupt reports a divider without it.
    SetFlags(GetFlags() | ELF_DIVIDER);
    SetLevel(3);
}

int CDivider::GetImage(int& selected) const
{
    switch (GetType()) {
    case ET_CHRONO_DIVIDER: selected = 37; return 36;
    case ET_END_OF_DAY: selected = 32; return 31;
    case ET_TRAVEL_DAY: selected = 33; return 32;
    default: selected = 0; return -1;
    }
}

bool CDivider::IsCorrupt() const
{
    if (CElement::IsCorrupt())
        return true;
    TraceStep("CDivider::IsCorrupt");
    if (!HasFlag(ELF_DIVIDER)) {
        ReportCorruptValue(100, "TYP", GetType());
        return true;
    }
    // The range test relies on the three divider types being consecutive, 6 to 8.
    if (GetType() < ET_CHRONO_DIVIDER || GetType() > ET_TRAVEL_DAY) {
        ReportCorruptValue(200, "TYP", GetType());
        return true;
    }
    return false;
}
