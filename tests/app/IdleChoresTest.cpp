#include "app/IdleChores.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records which chore ran at which count.
struct RecordingHost : IIdleHost {
    bool HasFrameAndDocument() const override { return present; }
    bool IsPreviewBusy() const override { return preview; }
    void FlushDeferredHints() override { log.push_back("hints"); }
    bool CheckIntegrity() override
    {
        log.push_back("integrity");
        return damaged;
    }
    void IdleUpdateExplorers() override { log.push_back("explorers"); }
    void TimingCalc() override { log.push_back("timing"); }
    void ResetSelectionLockAndUpdateFocus() override { log.push_back("focus"); }
    int IdleRepaginate() override
    {
        log.push_back("repaginate");
        return waiting;
    }
    void AutoSaveTick() override { log.push_back("autosave"); }
    void DropStaleSelectionAndCheckMemory() override { log.push_back("stale"); }

    bool present = true, preview = false, damaged = false;
    int waiting = 0;
    std::vector<std::string> log;
};

// Runs the idle calls from count 0 as the loop does, until the chores stop asking.
long RunBurst(RecordingHost& host)
{
    long count = 0;
    while (RunIdleChores(host, count) && count < 100)
        count++;
    return count;
}

} // namespace

TEST(IdleChores, Burst_RunsEachChoreOnceAtItsCountAndStopsAt20)
{
    RecordingHost host;
    EXPECT_EQ(RunBurst(host), 20);
    const std::vector<std::string> expected = {"hints",      "integrity", "explorers", "timing",
                                               "focus",      "repaginate", "autosave", "stale"};
    EXPECT_EQ(host.log, expected);
}

TEST(IdleChores, Gates_StopTheBurst)
{
    struct CASE {
        const char* name;
        bool present, preview, damaged;
        int waiting;
        long stopsAt;
        std::vector<std::string> log;
    };
    const CASE cases[] = {
        {"no frame or document", false, false, false, 0, 0, {}},
        {"print preview", true, true, false, 0, 0, {}},
        // Damage found by the integrity check ends the chores until the next input.
        {"damage", true, false, true, 0, 3, {"hints", "integrity"}},
        // Repagination still waiting for the typing to pause: no auto-save this burst.
        {"repagination waits",
         true,
         false,
         false,
         1,
         20,
         {"hints", "integrity", "explorers", "timing", "focus", "repaginate", "stale"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        host.present = c.present;
        host.preview = c.preview;
        host.damaged = c.damaged;
        host.waiting = c.waiting;
        EXPECT_EQ(RunBurst(host), c.stopsAt);
        EXPECT_EQ(host.log, c.log);
    }
}

// The idle loop runs the quiet counts together with the next one, so a count called quiet
// must be one at which no chore runs, and every count with a chore must not be.
TEST(IdleChores, QuietCounts_AreExactlyThoseWithoutAChore)
{
    for (long count = 0; count <= 25; count++) {
        SCOPED_TRACE(count);
        RecordingHost host;
        RunIdleChores(host, count);
        EXPECT_EQ(IsQuietIdleCount(count), host.log.empty());
    }
}
