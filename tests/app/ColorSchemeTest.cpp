// The colour scheme's file, its palette with the story threads, and the dialog's sample.
#include "app/ColorScheme.h"

#include "common/CProgramPalette.h"
#include "document/CTaviDoc.h"
#include "story/CThread.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
CString PathOf(const char* name) { return CString((testenv::Root() + "/" + name).c_str()); }
} // namespace

TEST(ColorScheme, File_SixtyFourBytesRoundTripAndAShortFileReplacesOnlyWhatItHolds)
{
    COLORREF scheme[SCHEME_COLORS];
    SetDefaultSchemeColors(scheme);
    // A value unlike the defaults, so that the bytes checked below can only have come from this
    // slot.
    scheme[3] = PALETTERGB(1, 2, 3);
    ASSERT_TRUE(WriteSchemeFile(PathOf("mine.scm"), scheme));
    const std::vector<unsigned char> bytes = testenv::ReadFile(testenv::Root() + "/mine.scm");
    // Sixteen colours of four bytes each, with no header before them.
    ASSERT_EQ(bytes.size(), 64u);
    // Colour 3 starts at byte 3 x 4 = 12: red, green, blue, then the 2 that PALETTERGB puts into
    // the high byte.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 12, bytes.begin() + 16), (std::vector<unsigned char>{1, 2, 3, 2}));
    COLORREF read[SCHEME_COLORS] = {};
    EXPECT_EQ(ReadSchemeFile(PathOf("mine.scm"), read), 16);
    EXPECT_TRUE(std::equal(scheme, scheme + 16, read));
    ASSERT_TRUE(WriteSchemeFile(PathOf("again.scm"), read));
    EXPECT_EQ(testenv::ReadFile(testenv::Root() + "/again.scm"), bytes);

    // Forty bytes: colours 0-9 replaced, 10-15 kept.
    testenv::WriteFile(testenv::Root() + "/short.scm", std::vector<unsigned char>(40, 0x11));
    COLORREF partly[SCHEME_COLORS];
    SetDefaultSchemeColors(partly);
    EXPECT_EQ(ReadSchemeFile(PathOf("short.scm"), partly), 10);
    // The file's fourth byte was 0x11 too, yet the colour comes back with the high byte of
    // PALETTERGB: the reader sets that byte itself and takes only the three components from the
    // file.
    EXPECT_EQ(partly[9], PALETTERGB(0x11, 0x11, 0x11));
    EXPECT_EQ(partly[10], CProgramPalette::DefaultSchemeColor(10));
    // A file that cannot be opened changes nothing.
    EXPECT_EQ(ReadSchemeFile(PathOf("none.scm"), partly), -1);
    EXPECT_EQ(partly[0], PALETTERGB(0x11, 0x11, 0x11));
    // The folder does not exist, so the failure has to come back as FALSE.
    EXPECT_FALSE(WriteSchemeFile(PathOf("no/such/folder.scm"), scheme));
}

TEST(ColorScheme, Palette_TwoEntriesPerThreadWithTheColoursItInherits)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    COLORREF scheme[SCHEME_COLORS];
    SetDefaultSchemeColors(scheme);
    scheme[11] = PALETTERGB(10, 20, 30);
    CThread* parent = nullptr;
    for (int i = 0; i < 3; i++) {
        // Builds a chain: the first thread carries both colours, and each later one has the thread
        // before it as parent. The third therefore reaches the colours only through the second,
        // which has none either.
        auto* thread = new CThread;
        if (i == 0) {
            thread->SetForeground(RGB(200, 0, 0));
            thread->SetBackground(RGB(0, 0, 200));
        } else
            thread->SetParent(parent);
        parent = thread;
        doc.GetThreadList().AddElement(thread);
    }
    BuildProgramPalette(scheme, doc);
    // Taken once and used again after the second build, which therefore has to refill this same
    // palette object.
    CProgramPalette& palette = GetProgramPalette();
    // 41 fixed entries plus two for each of the three threads: 41 + 3 x 2 = 47. A change to the
    // number of fixed entries moves this count, the 49 below and the index 45.
    EXPECT_EQ(palette.GetEntryCount(), 47);
    PALETTEENTRY e[2];
    // The scheme's own colours keep their index in the palette, so the changed colour 11 is entry
    // 11.
    palette.GetPaletteEntries(11, 1, e);
    EXPECT_EQ(RGB(e[0].peRed, e[0].peGreen, e[0].peBlue), RGB(10, 20, 30));
    // The third thread has no colours of its own: its ancestor's.
    palette.GetPaletteEntries(45, 2, e);
    EXPECT_EQ(RGB(e[0].peRed, e[0].peGreen, e[0].peBlue), RGB(200, 0, 0));
    EXPECT_EQ(RGB(e[1].peRed, e[1].peGreen, e[1].peBlue), RGB(0, 0, 200));
    doc.GetThreadList().AddElement(new CThread);
    BuildProgramPalette(scheme, doc);
    EXPECT_EQ(palette.GetEntryCount(), 49);
}

TEST(ColorScheme, Sample_BackgroundAndTextsOfEachSelectedElement)
{
    struct CASE {
        int element, background, texts[4];
    };
    // A text element is shown on a background that suits it, and a background with texts that go
    // on it, so 4 and 14 give the same sample. 5 and 11 are backgrounds shown with four different
    // texts, 4, 10, 0 and 1; 9 is a text shown on 11.
    const CASE cases[] = {{4, 14, {4, 4, 4, 4}},  {14, 14, {4, 4, 4, 4}}, {12, 12, {6, 6, 6, 6}}, {7, 13, {7, 7, 7, 7}},
                          {5, 5, {4, 10, 0, 1}},  {11, 11, {4, 10, 0, 1}}, {15, 15, {0, 0, 0, 0}}, {9, 11, {9, 9, 9, 9}}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.element);
        const SCHEME_SAMPLE s = SchemeSample(c.element);
        EXPECT_EQ(s.background, c.background);
        EXPECT_TRUE(std::equal(c.texts, c.texts + 4, s.texts));
    }
    // Every element but 15 is offered in exactly one list.
    std::vector<int> offered;
    for (const auto* list : {&SchemeTextItems(), &SchemeBackgroundItems()})
        for (const SCHEME_ITEM& item : *list)
            offered.push_back(item.index);
    // Sorting leaves the order within the two lists free, while an index that is missing or
    // offered twice still breaks the comparison.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}
