/*
 * Checks how a device's fonts become a sorted list of faces, each with a kind and its point sizes.
 * All tests but the last feed the enumerator from a table through the family and face callbacks,
 * so odd devices can be made up at will; the last one uses a measuring device context. Together
 * they fix the rules for adding Courier, leaving out symbol fonts, turning heights into sizes, and
 * keeping the old list when a device reports nothing usable.
 */
#include "format/CFontEnumerator.h"

#include "platform/gdi/CMeasureDC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

// A device's fonts as a table: families, and the text heights (twips) of each face.
class FakeFonts : public CFontFamilySource {
public:
    std::vector<FAMILY> families;
    std::map<CString, std::vector<int>> heights;
    int familyPasses = 0;

    // Stops as soon as the callback returns false, which is how the enumerator ends a pass early.
    void EnumFamilies(const std::function<bool(const FAMILY&)>& callback) override
    {
        familyPasses++;
        for (const FAMILY& f : families)
            if (!callback(f))
                return;
    }
    void EnumFaceFonts(const CString& face, const std::function<bool(int)>& callback) override
    {
        // Indexing the map creates an empty entry for an unknown face, so a face without heights
        // simply reports none.
        for (int h : heights[face])
            if (!callback(h))
                return;
    }
};

// Copies only the first sizeCount values, so comparing the vectors checks the count as well as the
// sizes.
std::vector<int> Sizes(const CFontEnumerator::FONT_ENTRY& e) { return std::vector<int>(e.sizes, e.sizes + e.sizeCount); }

} // namespace

TEST(CFontEnumerator, Enumerate_DeviceWithoutFontsGivesOnlyCourier)
{
    FakeFonts fonts;
    CFontEnumerator list;
    list.Enumerate(fonts);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_STREQ(list.GetEntry(0).face, "Courier");
    EXPECT_EQ(list.GetEntry(0).kind, CFontEnumerator::KIND_RASTER);
    EXPECT_EQ(Sizes(list.GetEntry(0)), std::vector<int>{12});
}

TEST(CFontEnumerator, Enumerate_TrueTypeRasterSymbolAndSorting)
{
    FakeFonts fonts;
    // Symbol, with 2 as its second value, is left out of the list, while the two spellings of
    // Courier New are kept as separate faces.
    fonts.families = {
        {"courier new", 0, true}, {"Arial", 0, true}, {"Symbol", 2, true}, {"Modern", 0, false}, {"Courier New", 0, true},
    };
    // Negative heights are character heights; 24 points ends the face's sizes.
    fonts.heights["Modern"] = {240, -200, 160, 240, 480, 100};
    CFontEnumerator list;
    list.Enumerate(fonts);

    ASSERT_EQ(list.GetCount(), 5);
    // Sorting goes by character code, so the lower-case name comes after Modern.
    const char* order[] = {"Arial", "Courier", "Courier New", "Modern", "courier new"};
    for (int i = 0; i < 5; i++)
        EXPECT_STREQ(list.GetEntry(i).face, order[i]);
    EXPECT_EQ(list.GetTrueTypeCount(), 3);
    // The added Courier has a kind of its own when the device has other fonts; on a device without
    // fonts it counts as a raster font.
    EXPECT_EQ(list.GetEntry(1).kind, CFontEnumerator::KIND_ADDED_COURIER);
    // TrueType faces get the fixed run from 6 to 20 points; no heights were given for Arial.
    EXPECT_EQ(Sizes(list.GetEntry(0)), (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(Sizes(list.GetEntry(3)), (std::vector<int>{8, 10, 12}));
    // Lookup ignores case, although sorting does not.
    EXPECT_EQ(list.FindFont("MODERN"), 3);
    EXPECT_EQ(list.FindFont("Symbol"), -1);
}

TEST(CFontEnumerator, Enumerate_CourierInAnyCaseIsNotAddedAgain)
{
    FakeFonts fonts;
    fonts.families = {{"COURIER", 0, true}};
    CFontEnumerator list;
    list.Enumerate(fonts);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetEntry(0).kind, CFontEnumerator::KIND_TRUETYPE);
}

TEST(CFontEnumerator, Enumerate_DeviceThatNowReportsNothingKeepsTheList)
{
    FakeFonts fonts;
    fonts.families = {{"Arial", 0, true}};
    CFontEnumerator list;
    list.Enumerate(fonts);
    ASSERT_EQ(list.GetCount(), 2);
    // The only family now is a symbol font, so nothing usable remains. The earlier list, Arial and
    // the added Courier, must stay.
    fonts.families = {{"Wingdings", 2, true}};
    list.Enumerate(fonts);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_STREQ(list.GetEntry(0).face, "Arial");
}

TEST(CFontEnumerator, Enumerate_ManyFacesAndLongNamesStayBounded)
{
    FakeFonts fonts;
    // The number stands near the front, so the names still differ after being cut to 32
    // characters.
    for (int i = 0; i < 100; i++)
        fonts.families.push_back({CString::Formatted("Face %03d with a name far longer than thirty-two", i), 0, false});
    for (const auto& f : fonts.families)
        for (int h = 20; h <= 400; h += 20)
            fonts.heights[f.face.Left(32)].push_back(h);
    CFontEnumerator list;
    list.Enumerate(fonts);
    // The hundred faces and the added Courier, which sorts before them.
    ASSERT_EQ(list.GetCount(), 101);
    EXPECT_STREQ(list.GetEntry(0).face, "Courier");
    EXPECT_EQ(std::strlen(list.GetEntry(1).face), 32u);
    EXPECT_EQ(list.GetEntry(1).sizeCount, 20);
}

TEST(CFontEnumerator, Enumerate_DeviceOffersTheProgramFacesAndKeepsItsMappingMode)
{
    CMeasureDC dc;
    // Any mode but the default will do: it shows that the enumeration puts back the mode it found.
    dc.SetMapMode(MM_LOENGLISH);
    CFontEnumerator list;
    list.Enumerate(&dc);
    EXPECT_EQ(dc.GetMapMode(), MM_LOENGLISH);
    for (const char* face : {"Courier New", "Arial", "Times New Roman", "Dark Courier", "Liberation Mono"}) {
        SCOPED_TRACE(face);
        const int at = list.FindFont(face);
        ASSERT_GE(at, 0);
        EXPECT_EQ(list.GetEntry(at).kind, CFontEnumerator::KIND_TRUETYPE);
        EXPECT_EQ(list.GetEntry(at).sizeCount, 15);
    }
    EXPECT_GE(list.FindFont("Courier"), 0);
    // Neighbours must never be in falling order; equal names would be allowed.
    for (int i = 1; i < list.GetCount(); i++)
        EXPECT_LE(std::strcmp(list.GetEntry(i - 1).face, list.GetEntry(i).face), 0);
}
