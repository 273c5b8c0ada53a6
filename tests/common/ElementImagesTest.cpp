#include "common/ElementImages.h"
#include "platform/gdi/CCairoDC.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every image (and its selected form) the elements and the explorers answer.
struct PAIR {
    int image, selected;
};
constexpr PAIR kAnswered[] = {
    {5, 6},   // root
    {7, 8},   // paragraph, character of one scene
    {9, 10},  // scene heading
    {11, 12}, // sequence heading
    {13, 14}, // act heading
    {17, 17}, // thread
    {19, 20}, // character
    {21, 22}, // set
    {23, 24}, // category
    {25, 26}, // resource
    {27, 28}, // location
    {29, 29}, // open step, unshot page
    {30, 30}, // implemented step, shot page
    {31, 32}, // end of day
    {32, 33}, // travel day
    {33, 33}, // off-screen step
    {36, 37}, // chronological divider
    {40, 41}, // paragraph with a note
    {44, 45}, // revised paragraph
};

// The picture drawn at (8, 8) on a white 48 x 48 screen, as its pixels.
constexpr int kScreen = 48;
std::vector<COLORREF> Drawn(int image, int scale = 1)
{
    CCairoDC dc(ScreenCaps(kScreen, kScreen, 96));
    DrawElementImage(dc, image, 8, 8, scale);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kScreen; y++)
        for (int x = 0; x < kScreen; x++)
            pixels.push_back(dc.GetPixel(x, y));
    return pixels;
}

// Painted pixels inside and outside the 16 x 16 square at (8, 8) scaled by `scale`.
void CountPainted(const std::vector<COLORREF>& pixels, int scale, int& inside, int& outside)
{
    inside = outside = 0;
    for (int y = 0; y < kScreen; y++)
        for (int x = 0; x < kScreen; x++)
            if (pixels[size_t(y * kScreen + x)] != RGB(255, 255, 255)) {
                const bool in = x >= 8 && x < 8 + 16 * scale && y >= 8 && y < 8 + 16 * scale;
                (in ? inside : outside)++;
            }
}

} // namespace

TEST(ElementImages, EveryAnsweredImageHasAPictureInsideItsSquare)
{
    for (const PAIR& pair : kAnswered)
        for (int image : {pair.image, pair.selected}) {
            SCOPED_TRACE(image);
            EXPECT_TRUE(HasElementImage(image));
            int inside = 0, outside = 0;
            CountPainted(Drawn(image), 1, inside, outside);
            EXPECT_GT(inside, 10);
            EXPECT_EQ(outside, 0);
        }
    for (int overlay : {int(ELEMENT_OVERLAY_BOOKMARK), int(ELEMENT_OVERLAY_OMITTED)}) {
        SCOPED_TRACE(overlay);
        EXPECT_TRUE(HasElementImage(overlay));
        int inside = 0, outside = 0;
        CountPainted(Drawn(overlay), 1, inside, outside);
        EXPECT_GT(inside, 10);
        EXPECT_LT(inside, 128) << "an overlay leaves most of the picture below it showing";
    }
}

TEST(ElementImages, SelectedFormsDifferAndDistinctElementsLookApart)
{
    for (const PAIR& pair : kAnswered) {
        if (pair.selected != pair.image) {
            EXPECT_NE(Drawn(pair.image), Drawn(pair.selected)) << pair.image;
        }
    }
    // Headings of the three levels, open and checked steps, plain, noted and revised
    // paragraphs: each tells apart from the others.
    for (const std::vector<int>& group : {std::vector<int>{9, 11, 13}, {29, 30, 33}, {7, 40, 44}, {5, 23}})
        for (size_t i = 0; i < group.size(); i++)
            for (size_t j = i + 1; j < group.size(); j++)
                EXPECT_NE(Drawn(group[i]), Drawn(group[j])) << group[i] << " and " << group[j];
}

TEST(ElementImages, ScaleAndIndexesWithoutAPicture)
{
    int inside = 0, outside = 0;
    CountPainted(Drawn(9, 1), 1, inside, outside);
    const int once = inside;
    CountPainted(Drawn(9, 2), 2, inside, outside);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, once * 3) << "twice the size paints about four times the pixels";
    for (int image : {-1, 0, 2, 3, 15, 34, 47, 48, 1000}) {
        EXPECT_FALSE(HasElementImage(image)) << image;
        CountPainted(Drawn(image), 1, inside, outside);
        EXPECT_EQ(inside + outside, 0) << image;
    }
}
