/*
 * Checks the stored form of word lists, the letters and short words derived from them, and the
 * parsing of scene headers, with lists held as plain arrays of CStringList indexed by CONV_ or
 * HDR_ constants. The file tests go through SaveWordListFile and LoadWordListFile and compare
 * bytes with fixture files, so a change to the stored form shows up at once. The other tests run
 * tables of cases on lists from HeaderLists, which starts from the defaults and lets a case swap
 * single lists. A test that uses one file several times keeps its path in a variable instead of
 * calling TempPath again.
 */
#include "common/WordLists.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

CStringList Words(std::initializer_list<const char*> words)
{
    CStringList list;
    for (const char* w : words)
        list.AddTail(w);
    return list;
}

// The default scene-header lists, with single lists replaced where a case needs it.
struct HeaderLists {
    CStringList lists[HDR_LIST_COUNT];
    HeaderLists() { ResetHeaderWords(lists); }
    // Replaces the whole list rather than adding to it, so With(HDR_INT, {}) leaves that list
    // empty. It returns a reference to the same object for chaining; started on a temporary, the
    // chain must be copied into a named object, as the cases do, and not bound to a reference.
    HeaderLists& With(int list, std::initializer_list<const char*> words)
    {
        lists[list] = Words(words);
        return *this;
    }
};

std::string TempPath(const char* name) { return testenv::FreshHome() + "/" + name; }

// One row for each kind of file: the fixture, how many lists the file holds, and the function that
// fills an array with the defaults. The array given to fill must have room for count lists.
struct FileForm {
    const char* fixture;
    int count;
    void (*fill)(CStringList*);
};
const FileForm kForms[] = {
    {"conv_default.dat", CONV_LIST_COUNT, DefaultConvWords},
    {"header_default.dat", HDR_LIST_COUNT, ResetHeaderWords},
};

using testenv::FileSizeLimit;

} // namespace

// ---- stored form

TEST(WordListFile, Defaults_MatchGoldenBytesBothWays)
{
    for (const FileForm& form : kForms) {
        SCOPED_TRACE(form.fixture);
        const Bytes golden = testenv::ReadFile(testenv::DataPath(form.fixture));
        // Without this stop, an empty fixture would turn the byte comparisons below into a test of
        // nothing.
        ASSERT_FALSE(golden.empty());

        // Sized for the header form in both rounds; the conversation form uses only the first
        // form.count lists, and the loops and calls below go no further than that.
        CStringList defaults[HDR_LIST_COUNT];
        form.fill(defaults);
        const std::string written = TempPath(form.fixture);
        ASSERT_TRUE(SaveWordListFile(written.c_str(), defaults, form.count));
        EXPECT_EQ(testenv::ReadFile(written), golden);

        CStringList loaded[HDR_LIST_COUNT];
        ASSERT_TRUE(LoadWordListFile(testenv::DataPath(form.fixture).c_str(), loaded, form.count));
        for (int i = 0; i < form.count; ++i)
            EXPECT_EQ(loaded[i], defaults[i]) << "list " << i;
        // Saving what was loaded, not the defaults, shows that a load followed by a save gives the
        // same bytes back.
        const std::string again = TempPath(form.fixture);
        ASSERT_TRUE(SaveWordListFile(again.c_str(), loaded, form.count));
        EXPECT_EQ(testenv::ReadFile(again), golden);
    }
}

TEST(WordListFile, Load_TruncatedAtAnyPoint_FailsWithEmptyLists)
{
    const Bytes golden = testenv::ReadFile(testenv::DataPath("header_default.dat"));
    const std::string path = TempPath("header.dat");
    // The cuts run from 0, an empty file, to one byte short of the full size; the complete file is
    // left out because it must load.
    for (size_t cut = 0; cut < golden.size(); ++cut) {
        SCOPED_TRACE(cut);
        testenv::WriteFile(path, Bytes(golden.begin(), golden.begin() + long(cut)));
        // The lists start out filled with the defaults, so finding them empty afterwards proves
        // that the failed load cleared them, including lists read before the cut.
        HeaderLists lists;
        EXPECT_FALSE(LoadWordListFile(path.c_str(), lists.lists, HDR_LIST_COUNT));
        for (const CStringList& list : lists.lists)
            EXPECT_TRUE(list.IsEmpty());
        // The damaged file stays until a save replaces it.
        EXPECT_TRUE(std::filesystem::exists(path));
    }
}

TEST(WordListFile, Load_HostileCountsAndLengths_AreRefused)
{
    // In the first two cases the last four bytes are the count, low byte first: FF FF FF 7F reads
    // as 0x7FFFFFFF. The loader must refuse such numbers from a file of a few bytes instead of
    // trying to read or reserve that much.
    const std::vector<Bytes> cases = {
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},                   // count 0x7FFFFFFF
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},                   // count 0xFFFFFFFF
        {0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, // one string of 0x7FFFFFFF bytes
        {0x01, 0x00, 0xFF, 0xFE, 0xFF},                         // a wide-string marker
    };
    const std::string path = TempPath("conv.dat");
    for (const Bytes& bytes : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        testenv::WriteFile(path, bytes);
        CStringList lists[CONV_LIST_COUNT];
        EXPECT_FALSE(LoadWordListFile(path.c_str(), lists, CONV_LIST_COUNT));
        EXPECT_TRUE(lists[0].IsEmpty());
    }
}

TEST(WordListFile, Load_MissingFile_Fails)
{
    CStringList lists[CONV_LIST_COUNT];
    // Filled beforehand so that the check below can tell emptied lists from lists that were never
    // touched.
    DefaultConvWords(lists);
    EXPECT_FALSE(LoadWordListFile(TempPath("conv.dat").c_str(), lists, CONV_LIST_COUNT));
    EXPECT_TRUE(lists[CONV_SCENE].IsEmpty());
}

// Guards against a failed save destroying the previous file or the lists in memory.
TEST(WordListFile, Save_FailingMidWrite_KeepsOriginalFileAndLists)
{
    const std::string path = TempPath("header.dat");
    const Bytes original = testenv::ReadFile(testenv::DataPath("header_default.dat"));
    testenv::WriteFile(path, original);

    HeaderLists lists;
    lists.With(HDR_CONTINUITY, {"LATER"});
    // A single entry of 5000 characters makes the stored form larger than the 2000 bytes allowed
    // below, so the save has to fail whatever the default lists add up to.
    lists.lists[HDR_CONTINUITY].AddTail(CString('X', 5000));
    // A full copy taken before the save, for comparing entry by entry afterwards.
    const HeaderLists before = lists;
    {
        // The limit lasts only for this block. The original file was written before it, and the
        // checks come after it, so the save is the one file operation that meets it.
        FileSizeLimit limit(2000);
        EXPECT_FALSE(SaveWordListFile(path.c_str(), lists.lists, HDR_LIST_COUNT));
    }
    EXPECT_EQ(testenv::ReadFile(path), original);
    for (int i = 0; i < HDR_LIST_COUNT; ++i)
        EXPECT_EQ(lists.lists[i], before.lists[i]);
    // Counts the regular files beside the target; adding the bool gives 1 for a file and 0 for a
    // folder. Only header.dat may remain, so the test must put no other file in that folder.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        entries += entry.is_regular_file();
    EXPECT_EQ(entries, 1) << "the temporary file was left behind";
}

TEST(WordListFile, Save_IntoMissingFolder_Fails)
{
    CStringList lists[CONV_LIST_COUNT];
    DefaultConvWords(lists);
    // Only the last folder is missing, which shows that a save does not create the parent folder
    // for its file.
    const std::string path = TempPath("no-such-folder/conv.dat");
    EXPECT_FALSE(SaveWordListFile(path.c_str(), lists, CONV_LIST_COUNT));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(lists[CONV_SCENE], Words({"int.", "ext."}));
}

// The program owns its word lists: a read-only flag on one does not stop its save.
TEST(WordListFile, Save_OverAReadOnlyFile_ClearsTheFlagAndSaves)
{
    const std::string path = TempPath("conv.dat");
    // The file starts with the header lists, not the conversation lists saved below. With equal
    // contents the save could leave the file alone and the read-only flag would never matter.
    testenv::WriteFile(path, testenv::ReadFile(testenv::DataPath("header_default.dat")));
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    CStringList lists[CONV_LIST_COUNT];
    DefaultConvWords(lists);
    ASSERT_TRUE(SaveWordListFile(path.c_str(), lists, CONV_LIST_COUNT));
    EXPECT_EQ(testenv::ReadFile(path), testenv::ReadFile(testenv::DataPath("conv_default.dat")));
    EXPECT_NE(std::filesystem::status(path).permissions() & std::filesystem::perms::owner_write,
              std::filesystem::perms::none);
}

// Saving lists the file already holds leaves it alone (no new file, no flush to disk);
// other lists replace it.
TEST(WordListFile, Save_OfTheListsTheFileHolds_LeavesTheFileAlone)
{
    const std::string path = TempPath("header.dat");
    HeaderLists lists;
    ASSERT_TRUE(SaveWordListFile(path.c_str(), lists.lists, HDR_LIST_COUNT));
    // Gives the file's identity on disk, not its contents. Replacing a file by a new one under the
    // same name changes this number, while leaving it alone keeps it, so two equal results mean
    // that no new file was put in place.
    const auto inode = [&] {
        struct stat st{};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const auto first = inode();
    ASSERT_TRUE(SaveWordListFile(path.c_str(), lists.lists, HDR_LIST_COUNT));
    EXPECT_EQ(inode(), first) << "the same lists were written again";
    // Changing one list is enough to make the contents differ, so the next save must put a new
    // file in place.
    lists.With(HDR_DAY, {"DAYBREAK"});
    ASSERT_TRUE(SaveWordListFile(path.c_str(), lists.lists, HDR_LIST_COUNT));
    EXPECT_NE(inode(), first);
    HeaderLists loaded;
    ASSERT_TRUE(LoadWordListFile(path.c_str(), loaded.lists, HDR_LIST_COUNT));
    EXPECT_EQ(loaded.lists[HDR_DAY], Words({"DAYBREAK"}));
}

// ---- derived letters and short words

TEST(DeriveHeaderAbbreviations, LettersAndShortWords)
{
    struct Case {
        const char* name;
        HeaderLists lists;
        const char* intExt;
        const char* dayNight;
        const char* shortInt;
        const char* shortExt;
    };
    const Case cases[] = {
        {"defaults", HeaderLists(), "IE", "DN", "INT", "EXT"},
        {"short words up to 3 characters", HeaderLists().With(HDR_INT, {"I/E", "INTERIOR"}).With(HDR_EXT, {"EXT"}), "IE",
         "DN", "I/E", "EXT"},
        {"equal first letters", HeaderLists().With(HDR_INT, {"EXT"}).With(HDR_EXT, {"EXTERIOR"}), "IE", "DN", "I", "E"},
        {"own letters", HeaderLists().With(HDR_INT, {"INNEN"}).With(HDR_EXT, {"AUSSEN"}).With(HDR_DAY, {"TAG"}).With(
                            HDR_NIGHT, {"NACHT"}),
         "IA", "TN", "I", "A"},
        {"first of equal length", HeaderLists().With(HDR_INT, {"INTERIOR", "IN", "I2"}).With(HDR_EXT, {"EXT"}), "IE",
         "DN", "IN", "EXT"},
        {"equal day and night letters", HeaderLists().With(HDR_DAY, {"NOON"}), "IE", "DN", "INT", "EXT"},
        {"empty lists keep the fixed letters",
         HeaderLists().With(HDR_INT, {}).With(HDR_EXT, {"OUT"}).With(HDR_DAY, {"SUN"}).With(HDR_NIGHT, {}), "IO", "SN",
         "I", "O"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Exactly two letters with no closing zero, which is why the comparisons below pass the
        // length 2 to std::string.
        char intExt[2] = {0, 0};
        char dayNight[2] = {0, 0};
        CString shortInt, shortExt;
        DeriveHeaderAbbreviations(c.lists.lists, intExt, dayNight, shortInt, shortExt);
        EXPECT_EQ(std::string(intExt, 2), c.intExt);
        EXPECT_EQ(std::string(dayNight, 2), c.dayNight);
        EXPECT_EQ(shortInt, c.shortInt);
        EXPECT_EQ(shortExt, c.shortExt);
    }
}

// ---- word tests

TEST(WordLists, ListMembership)
{
    const HeaderLists h;
    EXPECT_TRUE(MatchWordList(h.lists[HDR_DAY], "MORNING"));
    EXPECT_FALSE(MatchWordList(h.lists[HDR_DAY], "morning")) << "exact case";
    EXPECT_FALSE(MatchWordList(h.lists[HDR_DAY], "MORN"));
    // The list does hold an empty entry here, so the refusal comes from the empty text and not
    // from a failed comparison.
    EXPECT_FALSE(MatchWordList(Words({""}), "")) << "an empty text never matches";

    // Trailing spaces are ignored by these tests, but a trailing full stop is not: INT. stays
    // different from INT.
    EXPECT_TRUE(IsIntWord("INTERIOR  ", h.lists));
    EXPECT_FALSE(IsIntWord("INT.", h.lists));
    EXPECT_TRUE(IsExtWord("EXT ", h.lists));
    EXPECT_FALSE(IsExtWord("INT", h.lists));
    EXPECT_TRUE(IsContinuityWord("MOMENTS LATER", h.lists));
    EXPECT_TRUE(IsTimeOfDayWord("SUNSET", h.lists));
    EXPECT_FALSE(IsTimeOfDayWord("LATER", h.lists));
}

TEST(WordLists, GetTimeOfDayCode_OrsTheFirstListsCode)
{
    // EVENING is put in the dusk list as well, yet its case expects 0x08 and not the 0x20 of DUSK,
    // because a word found in two lists takes the code of the earlier one.
    const HeaderLists h = HeaderLists().With(HDR_DUSK, {"DUSK", "EVENING"});
    const struct {
        const char* text;
        BOOL found;
        WORD flags;
    } cases[] = {
        {"DAY", TRUE, 0x0104}, {"EVENING", TRUE, 0x0108}, {"SUNRISE", TRUE, 0x0110},
        {"DUSK", TRUE, 0x0120}, {"LATER", FALSE, 0x0100}, {"", FALSE, 0x0100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A bit that no list uses is set beforehand. DAY must give 0x0100 | 0x0004 = 0x0104, which
        // a plain assignment would lose, and a word that is not found must leave 0x0100 as it was.
        WORD flags = 0x0100;
        EXPECT_EQ(GetTimeOfDayCode(c.text, flags, h.lists), c.found);
        EXPECT_EQ(flags, c.flags);
    }
}

// A length of -1 takes the text up to its closing zero. With length 7, JOHN (VO) is seen as JOHN
// (V and fails; with 8 it is seen as JOHN (VO and matches, since the end of the range also ends a
// word. AVO VO shows that the search goes on after a hit inside a longer word.
TEST(WordLists, WholeWordSearch)
{
    const HeaderLists h;
    const struct {
        const char* text;
        int length;
        BOOL vo;
    } cases[] = {
        {"JOHN (V.O.)", -1, TRUE}, {"john (vo)", -1, TRUE}, {"JOHN (VOICE)", -1, FALSE}, {"AVO", -1, FALSE},
        {"VO", -1, TRUE},          {"JOHN (VO)", 7, FALSE}, {"JOHN (VO)", 8, TRUE},      {"", -1, FALSE},
        {"AVO VO", -1, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MatchesVoWord(c.text, c.length, h.lists), c.vo);
    }
    EXPECT_FALSE(ContainsWholeWord("ANY", -1, ""));
}

// The result is the length of the word, or 0 when the text does not start with it as a whole word.
// Case is ignored, also for the accented single-byte letters of the last case. A digit ends a
// word, so INT2 gives 3, while the letter after INT in INTERIOR gives 0. A word that itself ends
// in a full stop may be followed directly by a letter.
TEST(WordLists, PrefixWordLength_EndsAtAWordBoundary)
{
    const struct {
        const char* text;
        const char* word;
        int length;
    } cases[] = {
        {"INT. HOUSE", "INT", 3},  {"int house", "INT", 3}, {"INTERIOR", "INT", 0}, {"INT", "INT", 3},
        {"INT.HOUSE", "INT.", 4}, {"IN", "INT", 0},        {"INT", "", 0},         {"INT2", "INT", 3},
        {"\xC9T\xC9 JOUR", "\xE9t\xE9", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.word);
        EXPECT_EQ(PrefixWordLength(c.text, -1, c.word), c.length);
    }
}

// ---- scene-header prefixes and segments

TEST(SceneHeader, IsIntExtHeader)
{
    const HeaderLists h;
    const HeaderLists alternating = HeaderLists().With(HDR_INT, {"I", "INT./EXT"}).With(HDR_EXT, {"INT"});
    // With both lists empty only the fallback argument can find a prefix: INT. HOUSE gives 3 with
    // it and 0 without it.
    const HeaderLists empty = HeaderLists().With(HDR_INT, {}).With(HDR_EXT, {});
    const struct {
        const char* text;
        const HeaderLists* lists;
        BOOL fallback;
        int length;
    } cases[] = {
        {"INTERIOR HOUSE", &h, FALSE, 8},
        {"INT. HOUSE", &h, FALSE, 3},
        {"ext. barn", &h, FALSE, 3},
        {"EXTERIOR", &h, FALSE, 8},
        {"INTO THE WOODS", &h, TRUE, 0},
        {"HOUSE", &h, TRUE, 0},
        {"INT./EXT. CAR", &alternating, FALSE, 3}, // the first exterior word comes before the second interior one
        {"INT. HOUSE", &empty, FALSE, 0},
        {"INT. HOUSE", &empty, TRUE, 3},
        {"EXT. HOUSE", &empty, TRUE, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsIntExtHeader(c.text, -1, c.fallback, c.lists->lists), c.length);
    }
}

// The skip covers the separators after the prefix too: INT./EXT. is 9 characters and its space
// makes 10. A second prefix word is skipped only when a slash or backslash joins it to the first,
// so INT. EXT. BARN stops at 5, before EXT.
TEST(SceneHeader, SkipSceneHeaderPrefix)
{
    const HeaderLists h;
    const struct {
        const char* text;
        int skip;
    } cases[] = {
        {"INT./EXT. BARN - DAY", 10}, {"INT. HOUSE", 5}, {"INT - HOUSE", 6}, {"EXT\\INT HOUSE", 8},
        {"INT./BARN", 5},             {"INT", 3},        {"HOUSE - DAY", 0}, {"INT. EXT. BARN", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SkipSceneHeaderPrefix(c.text, -1, h.lists), c.skip);
    }
}

namespace {

// The segments of a header as texts, each cut where its separator run starts.
std::vector<std::string> Segments(const char* text, const HeaderLists& h)
{
    const int length = int(std::strlen(text));
    std::vector<std::string> out;
    for (int n = 0;; ++n) {
        const int start = SceneHeaderSegmentStart(text, length, n, h.lists);
        // A start at or beyond the length means there is no segment of that number, and this is
        // the only way out of the loop.
        if (start >= length)
            return out;
        // The start of the next segment serves as the end of this one, so for the last segment the
        // call has to return the length of the text.
        const int next = SceneHeaderSegmentStart(text, length, n + 1, h.lists);
        std::string segment(text + start, text + next);
        // Cuts the separators that the range still holds: HOUSE - KITCHEN first gives "HOUSE - "
        // and then HOUSE. If nothing but separators is left, npos + 1 wraps to 0 and the whole
        // text is erased.
        segment.erase(segment.find_last_not_of(" .-/\\,:;") + 1);
        out.push_back(segment);
    }
}

} // namespace

// A slash splits even without spaces, but the hyphen and comma inside NO.5-B,C do not, and neither
// does the full stop in ST. LOUIS.
TEST(SceneHeader, Segments)
{
    const HeaderLists h;
    const struct {
        const char* text;
        std::vector<std::string> segments;
    } cases[] = {
        {"INT. HOUSE - KITCHEN - NIGHT", {"HOUSE", "KITCHEN", "NIGHT"}},
        {"INT. ST. LOUIS", {"ST. LOUIS"}},
        {"EXT. FARM/BARN", {"FARM", "BARN"}},
        {"INT. HOUSE, KITCHEN -- DAY", {"HOUSE", "KITCHEN", "DAY"}},
        {"INT. NO.5-B,C - DAY", {"NO.5-B,C", "DAY"}},
        {"INT./EXT. CAR - MOVING", {"CAR", "MOVING"}},
        {"HOUSE - DAY", {"HOUSE", "DAY"}},
        {"INT. ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Segments(c.text, h), c.segments);
    }
    // Number -1 stands for the prefix before the first segment, which starts at 0.
    EXPECT_EQ(SceneHeaderSegmentStart("INT. HOUSE", -1, -1, h.lists), 0);
}

// The weight adds up over the separator run as far as the position: in " - " the space gives 1,
// the hyphen raises it to 3 and the second space to 4. Inside a segment it is 0, and a separator
// still belongs to the segment on its left. Positions in the prefix give segment -1, and one past
// the end gives the last segment. The control character at position 20 counts as text.
TEST(SceneHeader, SegmentAt_IndexAndRunWeight)
{
    const HeaderLists h;
    const char* text = "INT. HOUSE - KITCHEN\x01 - NIGHT";
    const struct {
        int position;
        int segment;
        int weight;
    } cases[] = {
        {-1, -1, 0}, {0, -1, 0},  {4, -1, 0},  {5, 0, 0},  {9, 0, 0},  {10, 0, 1}, {11, 0, 3},
        {12, 0, 4},  {13, 1, 0},  {20, 1, 0},  {21, 1, 1}, {23, 1, 4}, {24, 2, 0}, {99, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        // Set to a value that no case expects, so an expected 0 proves that the call wrote the
        // weight.
        int weight = -1;
        EXPECT_EQ(SceneHeaderSegmentAt(text, -1, c.position, &weight, h.lists), c.segment);
        EXPECT_EQ(weight, c.weight);
    }
    int weight = -1;
    EXPECT_EQ(SceneHeaderSegmentAt("EXT. FARM/BARN", -1, 9, &weight, h.lists), 0);
    EXPECT_EQ(weight, 5);
}
