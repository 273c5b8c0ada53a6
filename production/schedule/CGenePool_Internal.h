// What the gene pool's files share and no caller needs: a resource's record for the
// search and the per-evaluation scratch state of the resources' days.
#pragma once

#include "production/CLocationResource.h"
#include "production/schedule/CGenePool.h"

#include <vector>

struct CGenePool::RESOURCE_SLOT {
    CResource* resource = nullptr;
    int64_t weight = 0;    // the scheduling weight for this run (extras times their quantity)
    int64_t availBase = 0; // what one day outside the availability windows costs at least
    int availOffset = -1;  // into the days-to-availability table; -1 without windows
    int dropOffset = -1;   // into the scratch's drop runs; -1 when no run can become a drop
    int maxDrops = 0;
    int minDropDays = 1;   // at least 1
    bool cast = false;
    bool charged = false;  // engaged days cost: weight above 0 and not run of show
};

// One evaluation's view of the resources: the days they are engaged on (the search
// walks days in increasing order, so first, last and count say it all) and, for cast
// members who may be dropped, their longest idle runs, longest first.
struct CGenePool::SCRATCH {
    std::vector<int> last;
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> dropFilled;
    std::vector<int> drops;
};

// The top of a set's or location's chain of parents (itself without a parent); null for
// no set, which stands for the one pseudo-location of pages without a set.
inline const CLocationResource* TopLocation(const CLocationResource* location)
{
    if (!location)
        return nullptr;
    while (location->GetParent())
        location = location->GetParent();
    return location;
}
