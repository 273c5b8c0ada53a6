/*
 * Checks a settings store that keeps typed values in sections of a text file, which several stores
 * and processes may share. A write outside a batch goes to disk at once; inside one it waits until
 * the outermost batch ends. If the file has changed meanwhile, the store reads it again and
 * replays its own pending changes over it. Results are therefore often checked through a second
 * store on the same path, which sees only what reached the disk.
 */
#include "platform/base/CSettingsStore.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

const char* const kKey = "Software\\Korvane\\Tavistrel2";

std::string FileText(const std::string& path)
{
    const std::vector<unsigned char> bytes = testenv::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

void WriteText(const std::string& path, const std::string& text)
{
    testenv::WriteFile(path, std::vector<unsigned char>(text.begin(), text.end()));
}

// Answers 0 when the path cannot be examined. The batch test compares inodes to see whether a save
// has put a new file in place of the old one.
ino_t Inode(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Calls FreshHome every time, so a test asks once and hands the same path to all its stores.
std::string StorePath() { return testenv::FreshHome() + "/.config/Korvane/Tavistrel2.ini"; }

} // namespace

TEST(CSettingsStore, KeyPath_MapsToIniFileUnderConfigHome)
{
    const std::string home = testenv::FreshHome();
    CSettingsStore& store = CSettingsStore::ForKey(kKey);
    EXPECT_EQ(store.GetFilePath(), home + "/.config/Korvane/Tavistrel2.ini");
    // Compares addresses: the trailing backslash must lead to the very same store object, not just
    // to another one on the same file.
    EXPECT_EQ(&store, &CSettingsStore::ForKey("Software\\Korvane\\Tavistrel2\\"));

    CString file, section;
    // The first three components name the file and the fourth the section; the trailing backslash
    // adds nothing. A path of two components is refused.
    ASSERT_TRUE(CSettingsStore::SplitKeyPath("Software\\Korvane\\Tavistrel2\\Settings\\", file, section));
    EXPECT_EQ(file, "Software\\Korvane\\Tavistrel2");
    EXPECT_EQ(section, "Settings");
    EXPECT_FALSE(CSettingsStore::SplitKeyPath("Software\\Korvane", file, section));

    // Key components never leave the config folder.
    EXPECT_EQ(CSettingsStore::ForKey("Software\\..\\a/b").GetFilePath(), home + "/.config/_../a_b.ini");
}

TEST(CSettingsStore, TypedValues_RoundTripThroughTheFile)
{
    const std::string path = StorePath();
    // Every byte a code page 1252 text can hold, and the characters the file form uses.
    std::string all;
    // Starts at 1, because a NUL inside a text has its own case below, built with an explicit
    // length since a plain C string would end there.
    for (int c = 1; c < 256; ++c)
        all += char(c);
    const CString texts[] = {"", " - ", "a=b]c[d;e#f", "line1\nline2\r\n\ttab\\n", CString(all), CString("nul\0in", 6)};
    const BYTE blob[] = {0, 1, 0xFF, '\n', '='};
    {
        CSettingsStore writer(path);
        // Declared after the writer and so destroyed before it, while the store it refers to is
        // still alive. The block has to end before the reader can find the values on disk.
        CSettingsBatch batch(writer);
        for (int i = 0; i < int(std::size(texts)); ++i)
            EXPECT_TRUE(writer.SetString("Settings", CString::Formatted("text%d", i), texts[i]));
        EXPECT_TRUE(writer.SetDword("Settings", "count", 0xFFFFFFFEu));
        EXPECT_TRUE(writer.SetValue("Settings", "blob", REG_BINARY, blob, sizeof blob));
        // A DWORD of two bytes is accepted as a raw value; QueryDword refuses it further down.
        EXPECT_TRUE(writer.SetValue("Settings", "short", REG_DWORD, blob, 2));
        EXPECT_TRUE(writer.SetString("odd=name[1]\n", "va]ue", "x"));
    }
    CSettingsStore reader(path);
    for (int i = 0; i < int(std::size(texts)); ++i) {
        SCOPED_TRACE(i);
        CString text;
        // Asked for in capitals although written in small letters: names of values and sections
        // match without regard to case.
        ASSERT_TRUE(reader.QueryString("Settings", CString::Formatted("TEXT%d", i), text));
        EXPECT_EQ(text, texts[i]);
    }
    DWORD value = 0;
    EXPECT_TRUE(reader.QueryDword("settings", "Count", value));
    EXPECT_EQ(value, 0xFFFFFFFEu);
    DWORD type = 0;
    std::string data;
    ASSERT_TRUE(reader.QueryValue("Settings", "blob", type, data));
    EXPECT_EQ(type, DWORD(REG_BINARY));
    EXPECT_EQ(data, std::string(reinterpret_cast<const char*>(blob), sizeof blob));
    CString text;
    EXPECT_TRUE(reader.QueryString("odd=name[1]\n", "va]ue", text));

    // Typed: a string is no DWORD, a DWORD of 2 bytes is none either, a DWORD no string.
    EXPECT_FALSE(reader.QueryDword("Settings", "text1", value));
    EXPECT_FALSE(reader.QueryDword("Settings", "short", value));
    EXPECT_FALSE(reader.QueryString("Settings", "count", text));

    // The file is UTF-8: code page 1252's euro sign is written as U+20AC.
    EXPECT_NE(FileText(path).find("\xE2\x82\xAC"), std::string::npos);
}

TEST(CSettingsStore, DamagedLines_AreSkippedAndTheRestIsRead)
{
    const std::string path = StorePath();
    ::mkdir((testenv::Root()).c_str(), 0700);
    CSettingsStore(path).SetDword("Settings", "seed", 1); // makes the folders
    // The damage is a header with no closing bracket, a value that is not hex, nine hex digits
    // where a DWORD holds eight, a bad hex byte, an empty name and an unknown type. The carriage
    // return after 2a must not spoil E, which is 2 * 16 + 10 = 42.
    WriteText(path, "garbage\n[Settings\nA=dword:zz\nB=dword:123456789\nC=hex:0g\n=sz:x\n"
                    "[Settings]\nD=unknown:1\nE=dword:2a\r\nF=sz:ok\\x4\nG=hex(7):61,00\n");
    CSettingsStore store(path);
    DWORD value = 0;
    for (const char* bad : {"A", "B", "C", "D"})
        EXPECT_FALSE(store.QueryDword("Settings", bad, value)) << bad;
    EXPECT_TRUE(store.QueryDword("Settings", "E", value));
    EXPECT_EQ(value, 42u);
    CString text;
    EXPECT_TRUE(store.QueryString("Settings", "F", text));
    EXPECT_EQ(text, "ok\\x4"); // a broken escape stays as it stands
    DWORD type = 0;
    std::string data;
    EXPECT_TRUE(store.QueryValue("Settings", "G", type, data));
    // The type is the number in the parentheses of hex(7).
    EXPECT_EQ(type, 7u);
}

// Guards against "[]" making an empty-named section that the next save dropped.
TEST(CSettingsStore, EmptySectionHeader_NamesTheKeysOwnValuesAndSurvivesASave)
{
    const std::string path = StorePath();
    CSettingsStore(path).SetDword("Settings", "seed", 1); // makes the folders
    // The empty header stands alone, before a named section and after one. Alone it holds no
    // values, and then no section may be reported.
    for (const char* text : {"[]\n", "[]\nA=dword:7\n[Settings]\nB=dword:8\n", "[Settings]\nB=dword:8\n[]\nA=dword:7\n"}) {
        SCOPED_TRACE(text);
        WriteText(path, text);
        const bool hasA = std::string(text).find("A=") != std::string::npos;
        // The first pass reads the text as given, the second what the store itself saved. The save
        // touches another section, so A survives only if it is carried over.
        for (int save = 0; save < 2; save++) {
            CSettingsStore store(path);
            DWORD value = 0;
            EXPECT_EQ(store.SectionExists(""), hasA);
            EXPECT_EQ(store.QueryDword("", "A", value), hasA);
            if (hasA) {
                EXPECT_EQ(value, 7u);
                EXPECT_TRUE(store.QueryDword("Settings", "B", value));
                EXPECT_EQ(value, 8u);
                EXPECT_FALSE(store.QueryDword("Settings", "A", value));
            }
            EXPECT_TRUE(store.SetDword("Other", "C", DWORD(save))); // a save
        }
    }
}

TEST(CSettingsStore, Batch_WritesTheFileOnceAtTheEnd)
{
    const std::string path = StorePath();
    CSettingsStore store(path);
    store.SetDword("Settings", "first", 1);
    const ino_t before = Inode(path);
    ASSERT_NE(before, 0u);
    store.BeginBatch();
    store.BeginBatch();
    for (int i = 0; i < 200; ++i)
        store.SetDword("Settings", CString::Formatted("v%d", i), DWORD(i));
    EXPECT_TRUE(store.EndBatch());
    EXPECT_EQ(Inode(path), before); // the inner end writes nothing
    DWORD value = 0;
    EXPECT_TRUE(store.QueryDword("Settings", "v199", value)); // pending values read back
    EXPECT_TRUE(store.EndBatch());
    EXPECT_NE(Inode(path), before);
    EXPECT_TRUE(CSettingsStore(path).QueryDword("Settings", "v199", value));
    EXPECT_EQ(value, 199u);
}

TEST(CSettingsStore, Writes_MergeOverAnotherWritersChanges)
{
    const std::string path = StorePath();
    CSettingsStore a(path), b(path);
    a.SetDword("Settings", "shared", 1);
    a.SetString("Settings", "gone", "x");
    DWORD value = 0;
    // From here b knows a state that still has "gone" and lacks "fromA"; writing that back as it
    // is would undo both later changes of a.
    ASSERT_TRUE(b.QueryDword("Settings", "shared", value)); // b has read the file
    a.SetDword("Settings", "fromA", 2);
    a.DeleteValue("Settings", "gone");
    b.SetDword("Settings", "fromB", 3); // must not bring back "gone" nor lose "fromA"

    CSettingsStore fresh(path);
    EXPECT_TRUE(fresh.QueryDword("Settings", "fromA", value));
    EXPECT_TRUE(fresh.QueryDword("Settings", "fromB", value));
    CString text;
    EXPECT_FALSE(fresh.QueryString("Settings", "gone", text));
    // And reads see the other writer's changes without being told.
    EXPECT_TRUE(a.QueryDword("Settings", "fromB", value));
    EXPECT_EQ(value, 3u);

    a.DeleteSection("settings");
    EXPECT_FALSE(b.SectionExists("Settings"));
}

TEST(CSettingsStore, ChangesOfOneValueInABatch_TheLastStandsInItsPlaceOverAnotherWriter)
{
    const std::string path = StorePath();
    CSettingsStore a(path), b(path);
    a.BeginBatch();
    a.SetDword("Settings", "x", 1);
    a.DeleteSection("Settings");
    // This is the same value as x, since case does not count. If the change took the earlier one's
    // place in the order, the section's removal would be replayed after it and wipe it out.
    a.SetDword("Settings", "X", 2); // after the section's removal: it stays
    a.SetDword("Settings", "y", 3);
    a.SetDword("settings", "y", 4);
    b.SetDword("Settings", "other", 5); // on disk before a writes: a re-reads and replays
    EXPECT_TRUE(a.EndBatch());

    CSettingsStore fresh(path);
    DWORD value = 0;
    EXPECT_TRUE(fresh.QueryDword("Settings", "x", value));
    EXPECT_EQ(value, 2u);
    EXPECT_TRUE(fresh.QueryDword("Settings", "y", value));
    EXPECT_EQ(value, 4u);
    EXPECT_FALSE(fresh.QueryDword("Settings", "other", value)); // a's removal of the section replays over it
}

TEST(CSettingsStore, InPlaceEdit_IsSeenByReaders)
{
    const std::string path = StorePath();
    CSettingsStore store(path);
    store.SetDword("Settings", "v", 1);
    // Goes past the store, which has already dealt with v as 1; its next query has to notice that
    // the file changed.
    WriteText(path, "[Settings]\nv=dword:00000002\nw=sz:edited by hand\n");
    DWORD value = 0;
    EXPECT_TRUE(store.QueryDword("Settings", "v", value));
    EXPECT_EQ(value, 2u);
}

TEST(CSettingsStore, TwoProcesses_WritingAtOnce_LoseNoWrite)
{
    const std::string path = StorePath();
    constexpr int kWrites = 300;
    pid_t children[2];
    for (int p = 0; p < 2; ++p) {
        // Each child opens its own store after the fork, so the two meet only in the file. A child
        // leaves with _exit, which skips the exit handlers copied from the test runner and hands
        // its result to the parent as exit status.
        children[p] = ::fork();
        ASSERT_GE(children[p], 0);
        if (children[p] == 0) {
            CSettingsStore store(path);
            bool ok = true;
            // The call stands to the left of && ok, so the remaining writes still run after one
            // has failed.
            for (int i = 0; i < kWrites; ++i)
                ok = store.SetDword("Settings", CString::Formatted("p%d_%d", p, i), DWORD(i)) && ok;
            ::_exit(ok ? 0 : 1);
        }
    }
    // Both children must have ended before the file is read, or writes still to come would count
    // as missing. After that all 2 * 300 = 600 values have to be there.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    CSettingsStore reader(path);
    int missing = 0;
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < kWrites; ++i) {
            DWORD value = 0;
            if (!reader.QueryDword("Settings", CString::Formatted("p%d_%d", p, i), value) || value != DWORD(i))
                ++missing;
        }
    EXPECT_EQ(missing, 0);
}

TEST(CSettingsStore, FailedWrite_ReportsFailureAndKeepsTheChangePending)
{
    const std::string path = StorePath();
    CSettingsStore store(path);
    // This write must succeed, because it makes the folders in which the lock path is turned into
    // a folder below.
    ASSERT_TRUE(store.SetDword("Settings", "a", 1));
    // The lock cannot be taken while its path is a folder.
    ::unlink((path + ".lock").c_str());
    ASSERT_EQ(::mkdir((path + ".lock").c_str(), 0700), 0);
    EXPECT_FALSE(store.SetDword("Settings", "b", 2));
    DWORD value = 0;
    EXPECT_TRUE(store.QueryDword("Settings", "b", value)); // still seen here
    // The change lives only in the first store's memory, so a store reading the disk does not find
    // it.
    EXPECT_FALSE(CSettingsStore(path).QueryDword("Settings", "b", value));
    ::rmdir((path + ".lock").c_str());
    // With the lock path free again, the pending change is written without being set a second
    // time.
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(CSettingsStore(path).QueryDword("Settings", "b", value));
}

TEST(CSettingsStore, UnreadableFile_IsNeverReplaced)
{
    const std::string path = StorePath();
    // Makes the folders, and a file whose place a folder then takes.
    CSettingsStore(path).SetDword("Settings", "seed", 1);
    ::unlink(path.c_str());
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); // something that is no settings file
    CSettingsStore store(path);
    // The store cannot read what stands at its path, so it must refuse to write instead of
    // starting afresh over it; the check below finds the folder still there.
    EXPECT_FALSE(store.SetDword("Settings", "a", 1));
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}
