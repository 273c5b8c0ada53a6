// Screen fonts: the defaults by screen width, the page layout's face from the script
// format, stepping sizes within their bounds, and the script font measured for the layout.
#include "app/CTaviApp.h"
#include "common/CWinAppEx.h"
#include "common/SCREEN_FONT_WIDTHS.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/gdi/CMeasureDC.h"
#include "tests/support/HintRecorder.h"
#include "tests/support/UiRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class AppFontsTest : public ::testing::Test {
protected:
    // Replaces the display the application sees with one of this width. The source is called
    // later, after this function has returned, so the lambda holds the width by value.
    void Screen(int width)
    {
        CWinAppEx::SetDisplayInfoSource([width] {
            DISPLAY_INFO info;
            info.screenWidth = info.width = width;
            return info;
        });
    }
    // The source is static and outlives the fixture, so it is reset here to keep a made-up screen
    // out of other tests.
    void TearDown() override { CWinAppEx::SetDisplayInfoSource({}); }
    CTaviApp app;
};

} // namespace

TEST_F(AppFontsTest, DefaultSizeFollowsTheScreenWidth)
{
    struct CASE {
        int width, size;
    } cases[] = {{1024, 9}, {1280, 11}, {1600, 13}, {640, 8}, {4000, 16}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.width);
        Screen(c.width);
        int size = 0;
        EXPECT_EQ(CTaviApp::DefaultScreenFont(0, size), "Courier New");
        EXPECT_EQ(size, c.size);
    }
}

TEST_F(AppFontsTest, LoadFontInfo_StoresTheDefaultsOfAMissingArea)
{
    Screen(1280);
    int size = 0;
    EXPECT_EQ(app.LoadFontInfo(0, size), "Courier New");
    EXPECT_EQ(size, 11);
    // The fallback of 0 shows that loading wrote the size: a value that was merely returned and
    // not stored would read as 0 here.
    EXPECT_EQ(app.GetDisplayInt("point0", 0), 11);
    EXPECT_EQ(app.GetDisplayString("typface0"), "Courier New");
    app.SaveFontInfo(3, 10, "  Liberation Sans ", false);
    EXPECT_EQ(app.LoadFontInfo(3, size), "Liberation Sans");
    EXPECT_EQ(size, 10);
}

TEST_F(AppFontsTest, PageLayoutArea_TakesTheFormatsFaceWithCourierNewForCourier)
{
    CTaviDoc doc;
    doc.GetPrintSetup().m_face = "Courier";
    int size = 0;
    // The document is not passed in, yet its format decides the face. The second load follows the
    // changed format, so the face of the first load is not kept.
    EXPECT_EQ(app.LoadFontInfo(1, size), "Courier New");
    doc.GetPrintSetup().m_face = "Liberation Serif";
    EXPECT_EQ(app.LoadFontInfo(1, size), "Liberation Serif");
}

TEST_F(AppFontsTest, StepFontSize_StaysWithinItsBoundsAndTellsTheViews)
{
    CTaviDoc doc;
    testsupport::HintRecorder views;
    doc.AddView(&views);
    testsupport::UiRecorder ui;
    // A step is checked only against the bound it moves towards, 30 going up and 4 going down. A
    // stored size of 40 is therefore refused upwards but may come down to 39.
    struct CASE {
        int from, direction, to; // to 0: refused with the error sound
    } cases[] = {{29, 1, 30}, {30, 1, 0}, {4, -1, 0}, {5, -1, 4}, {40, 1, 0}, {40, -1, 39}, {12, -1, 11}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.direction > 0 ? " up" : " down"));
        app.SaveFontInfo(0, c.from, "Courier New", false);
        // The sound recorder keeps adding up over the cases, so the count is taken just before the
        // step; the hints are cleared instead.
        const size_t sounds = ui.sounds.size();
        views.Clear();
        EXPECT_EQ(app.StepFontSize(0, c.direction), c.to);
        int size = 0;
        app.LoadFontInfo(0, size);
        EXPECT_EQ(size, c.to ? c.to : c.from);
        EXPECT_EQ(ui.sounds.size(), sounds + (c.to ? 0 : 1));
        EXPECT_EQ(std::count(views.hints.begin(), views.hints.end(), int(HINT_LAYOUT_OR_FONT)), c.to ? 1 : 0);
    }
    // The recorder is declared after the document and is destroyed first, so it must be taken off
    // before the document can be left with a dangling view.
    doc.RemoveView(&views);
}

TEST_F(AppFontsTest, ScriptFontMetrics_MeasureTheFaceAtTheScreensResolution)
{
    app.SaveFontInfo(0, 12, "Courier New", false);
    CMeasureDC screen(ScreenCaps(1280, 1024, 96));
    ASSERT_TRUE(app.GetScriptFontMetrics(screen, false));
    const SCREEN_FONT_WIDTHS& w = GetScreenFontWidths();
    EXPECT_TRUE(w.measured);
    // The scale is resolution times point size, here 1152. Divided by the 72 points of an inch it
    // gives the 16-pixel em, and 0.6 of that is 9.6, hence the width of about 10 below.
    EXPECT_EQ(w.scale, 96 * 12);
    // A fixed-pitch face: every letter as wide in both faces, 0.6 of the 16-pixel em.
    EXPECT_EQ(w.regular[BYTE('M')], w.regular[BYTE('i')]);
    EXPECT_EQ(w.bold[BYTE('M')], w.regular[BYTE('M')]);
    EXPECT_NEAR(w.charWidth, 10, 1);
    EXPECT_GE(w.lineHeight, 16);
}
