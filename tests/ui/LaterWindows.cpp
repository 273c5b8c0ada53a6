#include "tests/ui/LaterWindows.h"

// By issue, then in the order a user meets the items.
const std::vector<LATER_WINDOW>& LaterWindows()
{
    static const std::vector<LATER_WINDOW> rows = {
        {33209, "Production > Budget... (F12)", "Budget window (39)"},
        {33203, "Production > Print/Preview Budget...", "Budget window (39)"},
    };
    return rows;
}
