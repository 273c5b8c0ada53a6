// Printable brushes: grey only in the preview of a printer with few colours; the cycle's
// length follows the device.
#include "common/CMyBrush.h"

#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/DeviceCaps.h"

#include <gtest/gtest.h>

namespace {
DEVICE_CAPS MonoPrinter()
{
    DEVICE_CAPS caps = VirtualPrinterCaps();
    caps.numColors = 2;
    return caps;
}
} // namespace

TEST(CMyBrush, PreviewOfAFewColourPrinterIsGreyAndEverythingElseKeepsItsColour)
{
    CRecordingDC screen(ScreenCaps()), mono(MonoPrinter()), preview(ScreenCaps()), colourPreview(ScreenCaps());
    CRecordingDC colourPrinter(VirtualPrinterCaps());
    preview.SetAttribDC(&mono);
    colourPreview.SetAttribDC(&colourPrinter);
    const COLORREF orange = RGB(255, 127, 0);
    // 0.3 x 255 = 76, 0.59 x 127 = 74, 0.11 x 0 = 0, each cut before adding.
    EXPECT_EQ(CMyBrush::ColorForDevice(orange, preview), RGB(150, 150, 150));
    EXPECT_EQ(CMyBrush::ColorForDevice(orange, screen), orange);
    EXPECT_EQ(CMyBrush::ColorForDevice(orange, colourPreview), orange);
    // Drawing straight on the printer (no preview) keeps the colour for the driver.
    EXPECT_EQ(CMyBrush::ColorForDevice(orange, mono), orange);
    CMyBrush brush;
    ASSERT_TRUE(brush.CreateForDevice(RGB(255, 255, 255), preview));
    EXPECT_EQ(brush.GetLogBrush().lbColor, RGB(254, 254, 254)) << "truncation, not rounding";
}

TEST(CMyBrush, CycleHasNineColoursOnTrueColourAndSixGreysInAMonoPreview)
{
    CRecordingDC screen(ScreenCaps()), mono(MonoPrinter()), preview(ScreenCaps());
    preview.SetAttribDC(&mono);
    EXPECT_EQ(CMyBrush::CycleColor(9, screen), CMyBrush::CycleColor(0, screen));
    EXPECT_NE(CMyBrush::CycleColor(8, screen), CMyBrush::CycleColor(0, screen));
    EXPECT_EQ(CMyBrush::CycleColor(0, screen), RGB(228, 26, 28));
    EXPECT_EQ(CMyBrush::CycleColor(6, preview), CMyBrush::CycleColor(0, preview));
    const COLORREF grey = CMyBrush::CycleColor(1, preview);
    EXPECT_EQ(GetRValue(grey), GetGValue(grey));
    EXPECT_EQ(GetGValue(grey), GetBValue(grey));
    EXPECT_EQ(CMyBrush::CycleColor(-1, screen), RGB(0, 0, 0));
}
