/*
 * Spreads the idle work over separate counts, so that input can come in between the chores; counts
 * without one just ask for another call until 20 ends the round.
 */
#include "app/IdleChores.h"

bool RunIdleChores(IIdleHost& host, long count)
{
    if (!host.HasFrameAndDocument() || host.IsPreviewBusy())
        return false;
    switch (count) {
    case 2: host.FlushDeferredHints(); break;
    case 3:
        // Damage stops the chores until the next input (the corruption report closes the
        // window).
        if (host.CheckIntegrity())
            return false;
        break;
    case 4: host.IdleUpdateExplorers(); break;
    case 5: host.TimingCalc(); break;
    case 6: host.ResetSelectionLockAndUpdateFocus(); break;
    case 15:
        // While repagination still waits, this round's autosave tick is skipped.
        if (host.IdleRepaginate() != 1)
            host.AutoSaveTick();
        break;
    case 20: host.DropStaleSelectionAndCheckMemory(); return false;
    default: break;
    }
    return count < 20;
}

bool IsQuietIdleCount(long count)
{
    // Must list the same counts as the switch in RunIdleChores, or a chore would be reported as
    // quiet.
    switch (count) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 15:
    case 20: return false;
    default: return true;
    }
}
