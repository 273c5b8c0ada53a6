/*
 * Checks how the application object names, stores and reads back its settings. Values are often
 * written through one method and read through another, which fixes the section and the text that
 * each shortcut uses. Each test starts from a fresh home.
 */
#include "common/CWinAppEx.h"

#include "platform/base/CSettingsStore.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

TEST(CWinAppEx, DisplayMetrics_NameTheLayoutAndKeepValuesApart)
{
    testenv::FreshHome();
    CWinAppEx app;
    EXPECT_EQ(app.GetDisplayMetrics(), "m1_p0,0_r1920X1080");
    app.WriteDisplayInt("mainx", 40);

    // The layout starts 1280 left of the origin, and 1280 + 1920 gives its width of 3200.
    DISPLAY_INFO two;
    two.monitors = 2;
    two.left = -1280;
    two.width = 3200;
    CWinAppEx::SetDisplayInfoSource([&] { return two; });
    EXPECT_EQ(app.GetDisplayMetrics(), "m2_p-1280,0_r3200X1080");
    EXPECT_EQ(app.GetDisplayInt("mainx", 100000), 100000); // a new layout has its own values
    app.WriteDisplayString("typface0", "Courier New");

    // The source refers to two itself, so these changes count from the next call; with no monitors
    // the name has the screen size only.
    two.monitors = 0;
    two.screenWidth = 800;
    two.screenHeight = 600;
    EXPECT_EQ(app.GetDisplayMetrics(), "r800X600");
    // The source must go before two leaves scope; the first layout is back and still has its 40.
    CWinAppEx::SetDisplayInfoSource(nullptr);
    EXPECT_EQ(app.GetDisplayInt("mainx", 0), 40);
    EXPECT_EQ(app.GetProfileString("m2_p-1280,0_r3200X1080", "typface0"), "Courier New");
}

TEST(CWinAppEx, ProfileValues_EmptyTextsAndNumbersAsTexts)
{
    testenv::FreshHome();
    CWinAppEx app;
    app.WriteSettingString("LastDoc", "/a.scp");
    app.WriteSettingString("LastDoc", "");
    EXPECT_EQ(app.GetSettingString("LastDoc", "none"), "none"); // removed, not stored empty
    app.WriteProfileString("Call", "call1_u1", "");
    EXPECT_EQ(app.GetProfileString("Call", "call1_u1", "none"), ""); // stored empty
    app.WriteProfileString("Call", "call1_u1", nullptr);
    EXPECT_EQ(app.GetProfileString("Call", "call1_u1", "none"), "none");
    app.WriteProfileInt("Call", "n", 1);
    // A null key removes the whole section, n included.
    app.WriteProfileString("Call", nullptr, nullptr);
    EXPECT_EQ(app.GetProfileInt("Call", "n", 9), 9);

    app.WriteSettingInt("neg", -5);
    EXPECT_EQ(app.GetSettingInt("neg", 0), -5);

    struct Case {
        double value;
        const char* text;
    };
    // Numbers are kept with six significant digits, so 123456789 is stored rounded.
    const Case cases[] = {{0.375, "0.375"}, {1e-7, "1e-07"}, {123456789.0, "1.23457e+08"}, {2.0, "2"}};
    for (const Case& c : cases) {
        app.WriteSettingDouble("rtop", c.value);
        EXPECT_EQ(app.GetSettingString("rtop"), c.text);
    }
    // The locale never turns the decimal point into a comma.
    app.WriteProfileString("Settings", "rtop", "1,5");
    // Reading stops at the comma, which gives 1 and not the default of 9.
    EXPECT_DOUBLE_EQ(app.GetSettingDouble("rtop", 9), 1.0);
    app.WriteProfileString("Settings", "rtop", "");
    EXPECT_DOUBLE_EQ(app.GetSettingDouble("rtop", 9), 9.0);
}

TEST(CWinAppEx, OtherRegistryNames_UseTheirOwnFile)
{
    const std::string home = testenv::FreshHome();
    CWinAppEx app;
    app.SetRegistryNames("Korvane", "Tavistrel2 Installer");
    app.WriteSettingInt("x", 1);
    EXPECT_EQ(app.GetSettingsStore().GetFilePath(), home + "/.config/Korvane/Tavistrel2 Installer.ini");
    // The default names lead to another file, where x was not written.
    CWinAppEx main;
    EXPECT_EQ(main.GetSettingInt("x", 0), 0);
}
