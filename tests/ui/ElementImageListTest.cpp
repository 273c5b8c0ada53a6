// The explorers' image list holds the very pictures the outline rows and printed pages
// draw through a CDC, each also with its bookmark and omitted-scene overlays.
#include "app/ui/ElementImages.h"
#include "platform/gdi/CCairoDC.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The largest difference of a channel between the list's bitmap laid over white and the
// picture drawn through a CDC on white.
int LargestDifference(const wxImage& listed, int image, int overlay)
{
    CCairoDC dc(ScreenCaps(16, 16, 96));
    DrawElementImage(dc, image, 0, 0);
    if (overlay)
        DrawElementImage(dc, overlay, 0, 0);
    int largest = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            const int a = listed.HasAlpha() ? listed.GetAlpha(x, y) : 255;
            auto over = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
            const COLORREF drawn = dc.GetPixel(x, y);
            largest = std::max({largest, std::abs(over(listed.GetRed(x, y)) - int(GetRValue(drawn))),
                                std::abs(over(listed.GetGreen(x, y)) - int(GetGValue(drawn))),
                                std::abs(over(listed.GetBlue(x, y)) - int(GetBValue(drawn)))});
        }
    return largest;
}

} // namespace

TEST(ElementImageList, HoldsTheDrawnPicturesWithTheirOverlays)
{
    wxImageList& list = GetElementImageList();
    ASSERT_EQ(list.GetImageCount(), 3 * ELEMENT_IMAGE_COUNT);
    for (int overlay : {0, int(ELEMENT_OVERLAY_BOOKMARK), int(ELEMENT_OVERLAY_OMITTED)})
        for (int image = 0; image < ELEMENT_IMAGE_COUNT; image++) {
            const int index = ElementImageWithOverlay(image, overlay);
            ASSERT_GE(index, 0);
            const wxImage listed = list.GetBitmap(index).ConvertToImage();
            ASSERT_EQ(listed.GetWidth(), 16);
            EXPECT_LE(LargestDifference(listed, image, overlay), 2) << image << " with overlay " << overlay;
        }
    // Where nothing is drawn the list's picture is clear, so the tree's background shows.
    const wxImage empty = list.GetBitmap(ElementImageWithOverlay(0, 0)).ConvertToImage();
    ASSERT_TRUE(empty.HasAlpha());
    EXPECT_EQ(empty.GetAlpha(8, 8), 0);
    EXPECT_EQ(ElementImageWithOverlay(-1, 0), -1);
    EXPECT_EQ(ElementImageWithOverlay(ELEMENT_IMAGE_COUNT, 1), -1);
}
