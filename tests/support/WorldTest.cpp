// The harness itself: what a test changes in the process-wide state is gone when the
// world is reset, as it is before every test.
#include "common/CAppSettings.h"
#include "common/CAppUiHooks.h"
#include "common/Diagnostics.h"
#include "content/CElement.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(TestWorld, Reset_PutsSettingsRingsSoundsHooksAndIdsBack)
{
    CAppUiHooks hooks;
    g_Settings.Mute = 1;
    g_Settings.CrncySymb = char(0xE9);
    TraceStep("left by an earlier test");
    TraceCommand("COMMAND LOG");
    SuspendSounds(0);
    SetAppUiHooks(&hooks);
    SetNextElementId(5000);
    const std::string home = std::getenv("HOME");

    testenv::ResetWorld();
    EXPECT_EQ(g_Settings.Mute, CAppSettings().Mute);
    EXPECT_EQ(g_Settings.CrncySymb, CAppSettings().CrncySymb);
    EXPECT_STREQ(GetTraceEntry(0), "");
    EXPECT_STREQ(GetCommandEntry(0), "");
    EXPECT_FALSE(IsStartingUp());
    EXPECT_NE(&GetAppUiHooks(), &hooks);
    EXPECT_EQ(GetNextElementId(), 1000);
    EXPECT_NE(std::getenv("HOME"), home);
}
