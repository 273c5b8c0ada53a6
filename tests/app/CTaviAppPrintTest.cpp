// The application's print kinds: the orientation each keeps under its settings value, the
// pages a preview shows side by side, and the page setup of each kind.
#include "app/CTaviApp.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/gdi/DeviceCaps.h"

#include <gtest/gtest.h>

TEST(CTaviAppPrint, OrientationIsKeptPerReportAndForTheOtherKinds)
{
    CTaviApp app;
    // The day-out-of-days is landscape by nature; nothing stored yet.
    app.SetCurrentReport({.kind = 2, .subtype = 19, .orientation = 2});
    EXPECT_GT(app.GetPrinterCaps(1).physicalWidth, app.GetPrinterCaps(1).physicalHeight);
    EXPECT_LT(app.GetPrinterCaps(0).physicalWidth, app.GetPrinterCaps(0).physicalHeight);
    // Turned to portrait for this report: stored under its own key.
    app.ShowPageSetupDialog(1, [](PRINTER_SETUP& s) {
        s.orientation = 1;
        return IDOK;
    });
    EXPECT_EQ(app.GetSettingInt("ORNTRC2", 0), 1);
    EXPECT_LT(app.GetPrinterCaps(1).physicalWidth, app.GetPrinterCaps(1).physicalHeight);
    // The strips keep their own; the script and single pages share "ORNTPG1".
    app.SetCurrentReport({.kind = 0, .subtype = 2, .orientation = 2});
    EXPECT_GT(app.GetPrinterCaps(1).physicalWidth, app.GetPrinterCaps(1).physicalHeight);
    app.ShowPageSetupDialog(2, [](PRINTER_SETUP& s) {
        s.orientation = 2;
        return IDOK;
    });
    EXPECT_EQ(app.GetSettingInt("ORNTPG1", 0), 2);
    EXPECT_GT(app.GetPrinterCaps(0).physicalWidth, app.GetPrinterCaps(0).physicalHeight);
    // A damaged value is the default.
    app.WriteSettingInt("ORNTPG1", 7);
    EXPECT_LT(app.GetPrinterCaps(0).physicalWidth, app.GetPrinterCaps(0).physicalHeight);
    EXPECT_EQ(app.GetPreviewPageCount(2, VirtualPrinterCaps()), 1);
    EXPECT_EQ(app.GetPreviewPageCount(0, VirtualPrinterCaps()), 2);
    EXPECT_EQ(app.GetPreviewPageCount(1, LandscapeCaps(VirtualPrinterCaps())), 1);
}

TEST(CTaviAppPrint, PageSetupShowsTheKindsSampleAndTakesTheMarginsBackOnlyOnOK)
{
    CTaviApp app;
    CTaviApp::PAGE_SETUP seen;
    int answer = IDOK;
    CTaviApp::SetPageSetupDialog([&](CTaviApp::PAGE_SETUP& page) {
        seen = page;
        page.margins[0] = 1250;
        return answer;
    });
    struct CASE {
        int kind;
        CTaviApp::CURRENT_REPORT report;
        int sample, columns, rows;
    };
    const CASE cases[] = {
        {1, {.kind = 3}, 1, 0, 0},
        {1, {.kind = 10, .subtype = 2, .stepList = true}, 2, 0, 0},
        {1, {.kind = 7, .subtype = 6, .columns = 2, .rows = 3}, 3, 2, 3},
        {2, {}, 4, 0, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.sample);
        app.SetCurrentReport(c.report);
        double top = 0.5, bottom = 0.75, left = 1, right = 1.125;
        ASSERT_TRUE(app.DoPageSetup(c.kind, top, bottom, left, right));
        EXPECT_EQ(seen.sample, c.sample);
        EXPECT_EQ(seen.columns, c.columns);
        EXPECT_EQ(seen.rows, c.rows);
        EXPECT_EQ(seen.margins[0], 500);
        EXPECT_EQ(seen.margins[1], 750);
        EXPECT_EQ(seen.margins[3], 1125);
        EXPECT_DOUBLE_EQ(top, 1.25);
    }
    answer = IDCANCEL;
    double top = 0.5, bottom = 0.5, left = 0.5, right = 0.5;
    EXPECT_FALSE(app.DoPageSetup(1, top, bottom, left, right));
    EXPECT_DOUBLE_EQ(top, 0.5);
}
