/*
 * Checks the format's default values, its stored file and the rules applied on edit and on load.
 * The file tests store a setup to bytes, look at fixed offsets or patch single bytes, and load the
 * result into a second setup. That second setup often starts with different values, so a field the
 * load skips shows up. The remaining tests cover the packed header and footer text, the margin
 * limits, and the switch between right margins measured from the left and from the right edge.
 */
#include "format/CPrintSetup.h"

#include "tests/format/FormatTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using formattest::FileBytes;
using formattest::LoadBytes;

namespace {

// Copies the bytes because the offsets are not aligned for an int; kPointSize, for example, is
// 143. Nothing checks the range, so at + 4 must not exceed the size of the file.
int ReadInt32(const std::vector<BYTE>& bytes, size_t at)
{
    int v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

float ReadFloat(const std::vector<BYTE>& bytes, size_t at)
{
    float v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// Offsets in a ".stp" file of the default format, counted by hand from the stored form:
// 13 bytes of tag and schema, then the fields in their order.
constexpr size_t kPackedA = 13 + 12;
// The 13 bytes in front are a length byte, the ten characters of the tag and a two-byte schema. A
// field added or resized in the stored form shifts each offset after it, along with
// kDefaultFileSize.
constexpr size_t kPointSize = 13 + 130;
constexpr size_t kPackedB = 13 + 134;
constexpr size_t kLineSpacing = 13 + 138;
constexpr size_t kSwitches = 13 + 202;
constexpr size_t kTypeRecords = 13 + 226;
// The right margin, a float at offset 34, ends the record: 34 + 4 = 38.
constexpr size_t kTypeRecordSize = 38;
constexpr size_t kDefaultFileSize = 13 + 926;

} // namespace

TEST(CPrintSetup, Defaults_TypeRecordsAsFeatureFilm)
{
    CPrintSetup setup;
    setup.SetDefaults();
    struct ROW {
        int slot, before, after, flags, avoid, minLines, breakStyle;
        float left, right;
    };
    // Columns follow ROW: slot, blank lines before and after, flags, avoid allowance, minimum
    // lines, break style, then the margins in inches. Slots 5 and 8 are left out because only
    // their left margin of 100 is checked, further down.
    const ROW rows[] = {
        {0, 1, 0, 0x340, 2, 2, 1, 1.5f, 7.5f},  {1, 0, 0, 0x340, 7, 2, 1, 2.8f, 6.1f},
        {2, 1, 0, 0x351, 2, 2, 2, 1.5f, 7.5f},  {3, 1, 0, 0x741, 2, 2, 2, 5.9f, 7.5f},
        {4, 1, 0, 0x351, 2, 0, 2, 1.5f, 7.5f},  {6, 1, 3, 0x391, 2, 2, 2, 1.5f, 7.5f},
        {7, 1, 3, 0x390, 2, 2, 2, 1.5f, 7.5f},  {9, 1, 0, 0x300, 2, 2, 1, 1.5f, 7.5f},
        {10, 1, 0, 0x351, 2, 2, 2, 4.0f, 7.8f}, {11, 0, 0, 0, 0, 0, 0, 2.5f, 4.9f},
        {12, 0, 0, 0, 0, 0, 0, 5.8f, 8.2f},     {13, 0, 0, 0, 0, 0, 0, 1.7f, 4.7f},
        {14, 0, 0, 0, 0, 0, 0, 5.0f, 8.0f},     {15, 0, 0, 0, 0, 0, 0, 2.0f, 4.4f},
        {16, 0, 0, 0, 0, 0, 0, 5.3f, 7.7f},     {17, 0, 0, 0x350, 2, 2, 2, 3.3f, 5.5f},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.slot);
        const PARA_FORMAT& f = setup.m_types[r.slot];
        EXPECT_EQ(f.blankBefore, r.before);
        EXPECT_EQ(f.blankWithin, 0);
        EXPECT_EQ(f.blankAfter, r.after);
        EXPECT_EQ(f.flags, r.flags);
        EXPECT_EQ(f.avoidAllowance, r.avoid);
        EXPECT_EQ(f.minLines, r.minLines);
        EXPECT_EQ(f.breakStyle, r.breakStyle);
        EXPECT_EQ(setup.m_leftMargins[r.slot], r.left);
        EXPECT_EQ(setup.m_rightMargins[r.slot], r.right);
    }
    EXPECT_EQ(setup.m_leftMargins[5], 100.0f);
    EXPECT_EQ(setup.m_leftMargins[8], 100.0f);
    EXPECT_EQ(setup.m_face, "Courier");
    EXPECT_EQ(setup.m_pointSize, 12);
    EXPECT_EQ(setup.m_lineSpacing, 240);
    EXPECT_EQ(setup.m_slug.GetText(), "REVISED %");
    EXPECT_EQ(setup.m_pageIntegrityWeight, 12);
    // No device has been prepared yet, so there are no metrics to rely on.
    EXPECT_EQ(setup.m_metricsValid, 0);
    // The locked margins do not start from the type's own margin: slot 17 begins at 3.3 inches,
    // which would be 4752, but its locked value is 2160, or 1.5 inches.
    EXPECT_EQ(setup.m_lockedLeft[17], 2160);
    EXPECT_EQ(setup.m_lockedRight[0], 10800);
    EXPECT_EQ(setup.m_lockedBoldWidths[255], 144);
}

TEST(CPrintSetup, Store_DefaultFileHasTheHandCountedLayout)
{
    CPrintSetup setup;
    setup.SetDefaults();
    const std::vector<BYTE> bytes = FileBytes(setup);
    // Stops here on a wrong size, since the reads below use fixed offsets without a range check.
    ASSERT_EQ(bytes.size(), kDefaultFileSize);
    const BYTE head[] = {10, 'T', 'a', 'v', 'i', 'S', 'e', 't', 'u', 'p', '2', 5, 0};
    EXPECT_EQ(std::memcmp(bytes.data(), head, sizeof head), 0);
    // After the mark 0xAB come the revision fudge and the page integrity weight, one byte each.
    const BYTE packedA[] = {0xAB, 2, 12, 0};
    EXPECT_EQ(std::memcmp(bytes.data() + kPackedA, packedA, 4), 0);
    EXPECT_EQ(ReadInt32(bytes, kPointSize), 12);
    const BYTE packedB[] = {3, 1, 2, 0};
    EXPECT_EQ(std::memcmp(bytes.data() + kPackedB, packedB, 4), 0);
    EXPECT_EQ(ReadInt32(bytes, kLineSpacing), 240);
    EXPECT_EQ(ReadInt32(bytes, kSwitches), 2); // right margins from the left edge
    // Scene Header: break style, reserved, after, before, within, flags, ..., left, right.
    const size_t scene = kTypeRecords + 4 * kTypeRecordSize;
    EXPECT_EQ(bytes[scene], 2);
    EXPECT_EQ(ReadInt32(bytes, scene + 2), 0);
    EXPECT_EQ(ReadInt32(bytes, scene + 6), 1);
    EXPECT_EQ(ReadInt32(bytes, scene + 14), 0x351);
    EXPECT_EQ(ReadFloat(bytes, scene + 30), 1.5f);
    EXPECT_EQ(ReadFloat(bytes, scene + 34), 7.5f);
    // The extension block closes the file: two zero counts.
    EXPECT_EQ(ReadInt32(bytes, bytes.size() - 8), 0);
    EXPECT_EQ(ReadInt32(bytes, bytes.size() - 4), 0);
}

TEST(CPrintSetup, Golden_DefaultFileWritesAndReadsBackByteForByte)
{
    const std::vector<BYTE> golden = testenv::ReadFile(testenv::DataPath("format/Default.stp"));
    ASSERT_EQ(golden.size(), kDefaultFileSize);
    CPrintSetup setup;
    setup.SetDefaults();
    EXPECT_EQ(FileBytes(setup), golden);

    CPrintSetup loaded;
    // Two values that differ from the golden file, so the load has to overwrite them.
    loaded.m_description = "something else";
    loaded.m_pointSize = 10;
    ASSERT_EQ(LoadBytes(golden, loaded), FORMAT_FILE_OK);
    EXPECT_EQ(loaded.m_description, "Standard setup for feature film");
    EXPECT_EQ(FileBytes(loaded), golden);
}

TEST(CPrintSetup, Store_EveryFieldSurvivesAStoreAndLoad)
{
    CPrintSetup setup;
    setup.SetDefaults();
    // Values away from the defaults; the loaded setup starts from the defaults, so a field lost on
    // the way would fall back to one.
    setup.m_revisionFudge = 3;
    setup.m_pageIntegrityWeight = 10;
    setup.m_preSubNumbers = 0;
    setup.m_revisionDepth = 3;
    setup.m_boldSceneNumbers = 1;
    setup.m_rightFromLeftEdge = 0;
    setup.m_face = "Courier New";
    setup.m_moreString = "(MORE...)";
    setup.m_types[FMT_CUE].minLines = 5;
    setup.m_types[FMT_CUE].pushLeftAnchor = 5760;
    // 3.125 and 0.75 are exact in binary, so rounding plays no part here.
    setup.m_leftMargins[FMT_PAREN] = 3.125f;
    setup.m_topMargin = 0.75f;
    ASSERT_TRUE(setup.SetHeaderFooter("Blue draft", HF_ALIGN_CENTRE, "Page", HF_ALIGN_RIGHT));
    const std::vector<BYTE> bytes = FileBytes(setup);
    const BYTE packedA[] = {0xAB, 3, 10, 0};
    EXPECT_EQ(std::memcmp(bytes.data() + kPackedA, packedA, 4), 0);

    CPrintSetup loaded;
    loaded.SetDefaults();
    ASSERT_EQ(LoadBytes(bytes, loaded), FORMAT_FILE_OK);
    EXPECT_EQ(loaded.m_revisionFudge, 3);
    EXPECT_EQ(loaded.m_pageIntegrityWeight, 10);
    EXPECT_EQ(loaded.m_preSubNumbers, 0);
    EXPECT_EQ(loaded.m_revisionDepth, 3);
    EXPECT_EQ(loaded.m_boldSceneNumbers, 1);
    EXPECT_EQ(loaded.m_rightFromLeftEdge, 0);
    EXPECT_EQ(loaded.m_headerText, "Blue draft");
    EXPECT_EQ(loaded.m_headerAlign, HF_ALIGN_CENTRE);
    EXPECT_EQ(loaded.m_footerText, "Page");
    EXPECT_EQ(loaded.m_footerAlign, HF_ALIGN_RIGHT);
    // Storing again also covers the fields not checked one by one above, such as the face, the
    // margins and the cue's record.
    EXPECT_EQ(FileBytes(loaded), bytes);
}

TEST(CPrintSetup, Load_UnknownPackedWordsLeaveTheirValuesAndBadDepthBecomesTwo)
{
    CPrintSetup setup;
    setup.SetDefaults();
    std::vector<BYTE> bytes = FileBytes(setup);
    // Without its mark the whole word is ignored. Neither the 4 written next nor the 12 already in
    // the weight byte is taken, so the loaded setup keeps its 1 and 5.
    bytes[kPackedA] = 0x00;
    bytes[kPackedA + 1] = 4;
    // This byte keeps the value it has in a default file; only the depth in the same word is made
    // bad.
    bytes[kPackedB] = 3;
    bytes[kPackedB + 2] = 7; // revision number depth out of range

    CPrintSetup loaded;
    loaded.m_revisionFudge = 1;
    loaded.m_pageIntegrityWeight = 5;
    ASSERT_EQ(LoadBytes(bytes, loaded), FORMAT_FILE_OK);
    EXPECT_EQ(loaded.m_revisionFudge, 1);
    EXPECT_EQ(loaded.m_pageIntegrityWeight, 5);
    EXPECT_EQ(loaded.m_revisionDepth, 2);
}

TEST(CPrintSetup, Serialize_DialogueNeverKeepsTheEncloseBit)
{
    CPrintSetup setup;
    setup.SetDefaults();
    setup.m_types[FMT_DIALOGUE].flags |= TF_PARENS;
    setup.m_types[FMT_ACTION].flags |= TF_PARENS;
    const std::vector<BYTE> bytes = FileBytes(setup);
    // Storing clears the bit in the setup itself, not just in the bytes written.
    EXPECT_EQ(setup.m_types[FMT_DIALOGUE].flags & TF_PARENS, 0);
    EXPECT_EQ(ReadInt32(bytes, kTypeRecords + kTypeRecordSize + 14) & TF_PARENS, 0);

    std::vector<BYTE> patched = bytes;
    // The flags of slot 1 lie at 239 + 38 + 14 = 291. Setting the bit in the file shows that
    // loading strips it too, and only for Dialogue, as Action keeps its own.
    patched[kTypeRecords + kTypeRecordSize + 14] |= TF_PARENS;
    CPrintSetup loaded;
    ASSERT_EQ(LoadBytes(patched, loaded), FORMAT_FILE_OK);
    EXPECT_EQ(loaded.m_types[FMT_DIALOGUE].flags & TF_PARENS, 0);
    EXPECT_NE(loaded.m_types[FMT_ACTION].flags & TF_PARENS, 0);
}

TEST(CPrintSetup, HeaderFooterText_StoredForm)
{
    CPrintSetup setup;
    ASSERT_TRUE(setup.SetHeaderFooter("HELLO", HF_ALIGN_LEFT, "", HF_ALIGN_LEFT));
    const CString stored = setup.BuildHeaderFooterText();
    ASSERT_EQ(stored.GetLength(), 15);
    // Two bytes of mark, two length bytes (5 and 0), five letters and six closing bytes make 15.
    // The size is given because the text holds zero bytes and would otherwise end after the third.
    // A header starting with A to F would be read as part of the hex escape before it.
    EXPECT_EQ(stored.View(), std::string_view("%+\x05\x00HELLO\x01\x01\x01\x00\x01\x00", 15));

    struct CASE {
        const char* name;
        std::string text;
    };
    const CASE refused[] = {
        {"one byte short", std::string("%+\x05\x00HELLO\x01\x01\x01\x00\x01", 14)},
        {"one byte over", std::string("%+\x05\x00HELLO\x01\x01\x01\x00\x01\x00\x00", 16)},
        {"wrong mark", std::string("%-\x05\x00HELLO\x01\x01\x01\x00\x01\x00", 15)},
        {"too short", "%+"},
    };
    for (const CASE& c : refused) {
        SCOPED_TRACE(c.name);
        CPrintSetup parsed;
        // Old values that a refused text must clear: the parse resets both texts and both
        // alignments and keeps nothing from before.
        parsed.m_headerText = "old";
        parsed.m_headerAlign = HF_ALIGN_CENTRE;
        parsed.ParseHeaderFooterText(CString(c.text));
        EXPECT_TRUE(parsed.m_headerText.IsEmpty());
        EXPECT_TRUE(parsed.m_footerText.IsEmpty());
        EXPECT_EQ(parsed.m_headerAlign, HF_ALIGN_LEFT);
        EXPECT_EQ(parsed.m_footerAlign, HF_ALIGN_LEFT);
    }
}

// A text longer than its length byte used to be stored with a wrong length, so the
// next load dropped both texts without a word.
TEST(CPrintSetup, HeaderFooterText_LongerThanItsLengthByteIsRefusedOnEntry)
{
    CPrintSetup setup;
    ASSERT_TRUE(setup.SetHeaderFooter("kept", HF_ALIGN_LEFT, "kept too", HF_ALIGN_LEFT));
    // One byte counts to 255, and 256 would be stored as 0. If either text is too long, neither is
    // changed: the second call brings a valid empty header, yet "kept" stays.
    EXPECT_FALSE(setup.SetHeaderFooter(CString('h', 256), HF_ALIGN_LEFT, "", HF_ALIGN_LEFT));
    EXPECT_FALSE(setup.SetHeaderFooter("", HF_ALIGN_LEFT, CString('f', 256), HF_ALIGN_LEFT));
    EXPECT_EQ(setup.m_headerText, "kept");
    EXPECT_EQ(setup.m_footerText, "kept too");

    // 255 is the longest text allowed, tried for both at once.
    ASSERT_TRUE(setup.SetHeaderFooter(CString('h', 255), HF_ALIGN_RIGHT, CString('f', 255), HF_ALIGN_CENTRE));
    CPrintSetup loaded;
    ASSERT_EQ(LoadBytes(FileBytes(setup), loaded), FORMAT_FILE_OK);
    EXPECT_EQ(loaded.m_headerText, CString('h', 255));
    EXPECT_EQ(loaded.m_footerText, CString('f', 255));
    EXPECT_EQ(loaded.m_footerAlign, HF_ALIGN_CENTRE);
}

TEST(CPrintSetup, ClampMargins_AfterAnEdit)
{
    CPrintSetup setup;
    setup.SetDefaults();
    setup.m_topMargin = 0.1f;
    setup.m_bottomMargin = -1.0f;
    setup.m_leftMargins[FMT_ACTION] = 0.0f;
    setup.m_leftMargins[FMT_CUE] = 4.0f;
    setup.m_rightMargins[FMT_CUE] = 4.1f;
    setup.m_moreAt = 0.0f;
    setup.ClampMargins();
    EXPECT_EQ(setup.m_topMargin, 0.25f);
    EXPECT_EQ(setup.m_bottomMargin, 0.25f);
    EXPECT_EQ(setup.m_leftMargins[FMT_ACTION], 0.1f);
    // The right margin must lie at least 0.3 beyond the left one: 4.0 + 0.3 = 4.3. The sum is made
    // in floats, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(setup.m_rightMargins[FMT_CUE], 4.3f);
    EXPECT_EQ(setup.m_moreAt, 0.1f);
    // This slot starts at 100 inches, and clamping does not pull it back onto the paper.
    EXPECT_EQ(setup.m_rightMargins[FMT_UNUSED5], 100.5f);

    // Measured from the right edge, a right margin only needs 0.1.
    setup.FlipRightMargins();
    ASSERT_EQ(setup.m_rightFromLeftEdge, 0);
    setup.m_rightMargins[FMT_ACTION] = 0.0f;
    // Action's left margin is 0.1 by now, so the rule for left-edge margins would have given 0.1 +
    // 0.3 = 0.4 here.
    setup.ClampMargins();
    EXPECT_EQ(setup.m_rightMargins[FMT_ACTION], 0.1f);
}

TEST(CPrintSetup, FlipRightMargins_ConvertsAndSurvivesStorage)
{
    CPrintSetup setup;
    setup.SetDefaults();
    setup.FlipRightMargins();
    EXPECT_EQ(setup.m_rightFromLeftEdge, 0);
    EXPECT_FLOAT_EQ(setup.m_rightMargins[FMT_ACTION], 1.0f); // 8.5 - 7.5
    // 8.5 - 6.1 = 2.4.
    EXPECT_FLOAT_EQ(setup.m_rightMargins[FMT_DIALOGUE], 2.4f);

    CPrintSetup loaded;
    loaded.SetDefaults();
    ASSERT_EQ(LoadBytes(FileBytes(setup), loaded), FORMAT_FILE_OK);
    // The switch travels with the margins. Without it, the loaded 1.0 would be taken as one inch
    // from the left edge.
    EXPECT_EQ(loaded.m_rightFromLeftEdge, 0);
    EXPECT_FLOAT_EQ(loaded.m_rightMargins[FMT_ACTION], 1.0f);

    // A second flip undoes the first: 8.5 - 1.0 = 7.5.
    loaded.FlipRightMargins();
    EXPECT_EQ(loaded.m_rightFromLeftEdge, 1);
    EXPECT_FLOAT_EQ(loaded.m_rightMargins[FMT_ACTION], 7.5f);
}
