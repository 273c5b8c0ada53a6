#include "tests/ui/LaterWindows.h"

// By issue, then in the order a user meets the items.
const std::vector<LATER_WINDOW>& LaterWindows()
{
    static const std::vector<LATER_WINDOW> rows = {
    };
    return rows;
}
