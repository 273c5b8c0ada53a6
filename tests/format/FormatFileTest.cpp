/*
 * Checks that a format file is either read completely or refused without a trace. FileBytes gives
 * the bytes a setup would be saved as, and LoadBytes reads such bytes into a live setup and
 * answers a result code. Most tests save the live format's bytes first and compare them after a
 * refused load, so a field changed too early shows up. The last test goes through real files,
 * where failures to open or replace one arrive as exceptions instead of result codes.
 */
#include "format/FormatFile.h"

#include "tests/format/FormatTestSupport.h"
#include "format/CPrintSetup.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>

using formattest::FileBytes;
using formattest::LoadBytes;

namespace {

// A live format that differs from the defaults, so that any change a refused load
// made would show in its bytes.
void MakeLiveFormat(CPrintSetup& live)
{
    // The defaults come first, since they would overwrite the values set after them.
    live.SetDefaults();
    live.m_description = "Live format";
    live.m_pointSize = 10;
    live.m_leftMargins[FMT_DIALOGUE] = 2.5f;
    live.m_slug.SetColour(3);
}

} // namespace

TEST(FormatFile, Load_DamagedPayloadIsRefusedAndLeavesTheFormat)
{
    struct CASE {
        const char* name;
        std::function<void(CPrintSetup&)> damage;
    };
    // Each file is complete and well formed, with one value out of range, so the refusal must come
    // from checking values and not from running out of data. A NaN fails every ordered comparison,
    // so a check that only asks whether a margin is too small or too large would let it pass. The
    // spacings 119 and 481 lie one twip outside the range of a 12 point font, 120 to 480.
    const CASE cases[] = {
        {"zero point size", [](CPrintSetup& s) { s.m_pointSize = 0; }},
        {"negative point size", [](CPrintSetup& s) { s.m_pointSize = -12; }},
        {"zero line spacing", [](CPrintSetup& s) { s.m_lineSpacing = 0; }},
        {"margin not a number", [](CPrintSetup& s) { s.m_leftMargins[FMT_ACTION] = std::nanf(""); }},
        {"top margin infinite", [](CPrintSetup& s) { s.m_topMargin = INFINITY; }},
        {"negative blank lines", [](CPrintSetup& s) { s.m_types[FMT_SCENE].blankBefore = -1; }},
        // Values the format sheet never lets a user enter.
        {"point size above 72", [](CPrintSetup& s) { s.m_pointSize = 100; }},
        {"spacing below 10 twips a point", [](CPrintSetup& s) { s.m_lineSpacing = 119; }},
        {"spacing above 40 twips a point", [](CPrintSetup& s) { s.m_lineSpacing = 481; }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CPrintSetup damaged;
        damaged.SetDefaults();
        c.damage(damaged);
        const std::vector<BYTE> bytes = FileBytes(damaged);

        CPrintSetup live;
        MakeLiveFormat(live);
        const std::vector<BYTE> before = FileBytes(live);
        EXPECT_EQ(LoadBytes(bytes, live), FORMAT_FILE_DAMAGED);
        EXPECT_EQ(FileBytes(live), before);
        // The slug's colour is not part of the saved bytes, so the comparison above can't notice
        // its loss and it needs a check of its own.
        EXPECT_EQ(live.m_slug.GetColourIndex(), 3);
    }
}

TEST(FormatFile, Load_TruncatedAnywhereIsRefusedAndLeavesTheFormat)
{
    CPrintSetup source;
    source.SetDefaults();
    const std::vector<BYTE> full = FileBytes(source);
    CPrintSetup live;
    MakeLiveFormat(live);
    const std::vector<BYTE> before = FileBytes(live);
    // Tries each length from 0 up to one byte short of the whole file. The tag is a length byte
    // and ten letters, 11 bytes: with 10 bytes it is incomplete, while with 11 it is known as a
    // format file that lacks the rest. The same live format is used throughout, so the loop stops
    // at the first cut that changes it.
    for (size_t cut = 0; cut < full.size(); cut++) {
        SCOPED_TRACE(cut);
        const std::vector<BYTE> part(full.begin(), full.begin() + long(cut));
        const FormatFileResult result = LoadBytes(part, live);
        ASSERT_NE(result, FORMAT_FILE_OK);
        // Cut inside the tag: no format file at all; later: a damaged one.
        EXPECT_EQ(result, cut < 11 ? FORMAT_FILE_NOT_FORMAT : FORMAT_FILE_DAMAGED);
        ASSERT_EQ(FileBytes(live), before);
    }
}

TEST(FormatFile, Load_OtherFilesAreNotFormatFiles)
{
    struct CASE {
        const char* name;
        std::vector<BYTE> bytes;
    };
    // The tag has to match exactly, in its letters and in their case. Anything else is answered as
    // not being a format file, not as a damaged one, because nothing says it was ever meant to be
    // one.
    const CASE cases[] = {
        {"empty file", {}},
        {"another tag", {9, 'T', 'a', 'v', 'i', 'S', 'e', 't', 'u', 'q', 5, 0}},
        {"tag in other case", {10, 't', 'a', 'v', 'i', 's', 'e', 't', 'u', 'p', '2', 5, 0}},
        {"a document's header", {0x05, 0x00, 0x00, 0x00, 0x53, 0x43, 0x50, 0x00}},
        {"a long string form past the end", {0xFF, 0xFF, 0xFF, 0x10, 0x00, 0x00, 0x01}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CPrintSetup live;
        MakeLiveFormat(live);
        const std::vector<BYTE> before = FileBytes(live);
        EXPECT_EQ(LoadBytes(c.bytes, live), FORMAT_FILE_NOT_FORMAT);
        EXPECT_EQ(FileBytes(live), before);
    }
    EXPECT_STREQ(NotFormatFileMessage, "The file you selected is not a format file.");
}

TEST(FormatFile, Load_EarlierKindIsReadAsSchemaTwoWithoutExtensionBlocks)
{
    CPrintSetup source;
    source.SetDefaults();
    source.m_description = "Old preset";
    std::vector<BYTE> bytes = FileBytes(source);
    // Schema 2 has no extension blocks: drop the slug's (after its 9-character text)
    // and the format's own, and the schema word after the tag.
    const size_t slugBlock = 13 + 28 + 10;
    // The pieces are cut from the back to the front, so that each removal leaves the offsets of
    // the earlier ones valid. Cutting the schema word first would move the slug's block two bytes
    // forward and slugBlock would point past its start.
    bytes.erase(bytes.end() - 8, bytes.end());
    bytes.erase(bytes.begin() + slugBlock, bytes.begin() + slugBlock + 8);
    bytes.erase(bytes.begin() + 11, bytes.begin() + 13);
    bytes.erase(bytes.begin() + 10); // "TaviSetup2" becomes "TaviSetup"
    // The length byte has to follow the shortened tag, from ten letters to nine.
    bytes[0] = 9;

    CPrintSetup loaded;
    loaded.SetDefaults();
    ASSERT_EQ(LoadBytes(bytes, loaded), FORMAT_FILE_OK);
    EXPECT_EQ(loaded.m_description, "Old preset");
    EXPECT_EQ(loaded.m_slug.GetText(), "REVISED %");
    // Both are written in the current form here, so equal bytes mean that no field was lost or
    // shifted in reading the earlier form.
    EXPECT_EQ(FileBytes(loaded), FileBytes(source));
}

TEST(FormatFile, SlugColour_FileCarriesNoColourAndLoadKeepsTheCurrentOne)
{
    CPrintSetup source;
    source.SetDefaults();
    source.m_slug.SetColour(1); // REVISED % (PINK)
    CPrintSetup plain;
    plain.SetDefaults();
    // A pink slug and one without a colour give the same bytes.
    EXPECT_EQ(FileBytes(source), FileBytes(plain));

    CPrintSetup live;
    live.SetDefaults();
    live.m_slug.SetColour(4);
    ASSERT_EQ(LoadBytes(FileBytes(source), live), FORMAT_FILE_OK);
    // The slug's text comes from the file and the colour word from the live format: neither the
    // pink of the source nor a slug without colour is the right outcome.
    EXPECT_EQ(live.m_slug.GetText(), "REVISED % (GOLD)");
    EXPECT_EQ(live.m_slug.GetColourIndex(), 4);
}

TEST(FormatFile, Disk_SaveAndReadBackWithTheRememberedName)
{
    testenv::FreshHome();
    const CString path = CString(testenv::Root().c_str()) + "/Feature.stp";
    CPrintSetup source;
    source.SetDefaults();
    source.m_description = "On disk";
    SaveFormatFile(path, source);
    EXPECT_EQ(testenv::ReadFile(path.GetString()), FileBytes(source));

    CPrintSetup loaded;
    loaded.SetDefaults();
    EXPECT_EQ(ReadFormatFile(path, loaded), FORMAT_FILE_OK);
    EXPECT_EQ(loaded.m_description, "On disk");
    EXPECT_EQ(FormatFileName(path), "Feature");
    // Only the format file's own extension is taken off, so a name ending in ".script" stays
    // whole.
    EXPECT_EQ(FormatFileName("Drama.script"), "Drama.script");
    // A file that can't be opened is reported by an exception; the result codes are for files
    // whose contents could be read.
    EXPECT_THROW(ReadFormatFile(path + ".missing", loaded), CFileException);

    // Guards against the rename of an atomic save replacing a file marked read-only.
    const std::vector<unsigned char> kept = testenv::ReadFile(path.GetString());
    ::chmod(path.GetString(), 0444);
    // Changes the format, so that a file replaced by mistake would differ from the bytes kept
    // above.
    source.m_description = "Not written";
    try {
        SaveFormatFile(path, source);
        ADD_FAILURE() << "a read-only format file was replaced";
    } catch (const CFileException& e) {
        // The caller needs both the cause and the path for its message, so the exception is caught
        // and looked into, not just expected.
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
        EXPECT_EQ(e.m_strFileName, path);
    }
    EXPECT_EQ(testenv::ReadFile(path.GetString()), kept);
}
