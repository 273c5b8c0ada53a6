/*
 * Forces the bytes of a view preset into range in place, settling the split mode before the lower
 * tab, whose limit depends on it.
 */
#include "app/ViewPresets.h"

int LowerTabCount(int splitMode)
{
    switch (splitMode) {
    case 1: return PrimaryTabCount;
    case 2: return DetailTabCount;
    case 3: return BreakdownTabCount;
    default: return 0;
    }
}

void ClampViewPreset(VIEW_PRESET& p)
{
    auto hold = [](BYTE& index, int count) {
        if (index >= count)
            index = 0;
    };
    if (p.explorerSplit != 0 && p.explorerSplit != 1 && (signed char)p.explorerSplit != -128)
        p.explorerSplit = 0;
    if (p.splitMode > 3 && p.splitMode != 0x80)
        p.splitMode = 0;
    hold(p.explorerTab, ExplorerTabCount);
    hold(p.lowerExplorerTab, ExplorerTabCount);
    hold(p.primaryTab, PrimaryTabCount);
    // 0x80 has no tab set of its own, so lowerTab has no limit to be held to and stays as it came.
    if (p.splitMode == 0x80)
        return;
    if (const int lower = LowerTabCount(p.splitMode))
        hold(p.lowerTab, lower);
    else
        p.lowerTab = 0;
}
